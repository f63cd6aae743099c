#include "kit/platform/PremierAffichage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

const char *const dejaPeinte = "tramelo_painted";
const char *const nomDuGuetteur = "tramelo_firstPaintWatcher";

// Watches the window's paint events; the works wait for the first one.
class Guetteur : public QObject {
public:
    explicit Guetteur(QWidget &fenetre) : QObject(&fenetre), fenetre_(&fenetre)
    {
        setObjectName(QLatin1String(nomDuGuetteur));
    }
    static Guetteur *de(QWidget &fenetre)
    {
        return static_cast<Guetteur *>(
            fenetre.findChild<QObject *>(QLatin1String(nomDuGuetteur), Qt::FindDirectChildrenOnly));
    }
    void ajoute(std::function<void()> travail) { travaux_.append(std::move(travail)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A paint before the event loop runs (show() itself may paint, off
        // screen) is not the window the user sees come up.
        // Any widget of the window counts: the window itself is covered by them.
        auto *widget = event->type() == QEvent::Paint ? qobject_cast<QWidget *>(watched) : nullptr;
        if (widget && fenetre_ && widget->window() == fenetre_ && QThread::currentThread()->loopLevel() > 0) {
            fenetre_->setProperty(dejaPeinte, true);
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the painting of this event ends first.
            QTimer::singleShot(0, fenetre_, [travaux = std::move(travaux_), self = QPointer<Guetteur>(this)] {
                for (const auto &travail : travaux)
                    travail();
                if (self)
                    self->deleteLater();
            });
            travaux_.clear();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> fenetre_;
    QList<std::function<void()>> travaux_;
};

} // namespace

void guettePremierAffichage(QWidget &fenetre)
{
    if (fenetre.property(dejaPeinte).toBool() || Guetteur::de(fenetre))
        return;
    QCoreApplication::instance()->installEventFilter(new Guetteur(fenetre));
}

void apresPremierAffichage(QWidget &fenetre, std::function<void()> travail)
{
    Guetteur *guetteur = Guetteur::de(fenetre);
    if (!guetteur || fenetre.property(dejaPeinte).toBool()) {
        travail();
        return;
    }
    guetteur->ajoute(std::move(travail));
}

void quitteApresPremierAffichage(QWidget &fenetre)
{
    if (qEnvironmentVariableIsEmpty("TRAMELO_QUIT_AFTER_FIRST_PAINT"))
        return;
    apresPremierAffichage(fenetre, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

} // namespace platform
