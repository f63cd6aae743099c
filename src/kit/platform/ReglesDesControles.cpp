#include "kit/platform/ReglesDesControles.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace platform {

namespace {

bool changeSousLaMolette(const QObject *objet)
{
    return qobject_cast<const QComboBox *>(objet) || qobject_cast<const QAbstractSpinBox *>(objet);
}

class FiltreDesControles : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && changeSousLaMolette(watched)) {
            // Qt gives these controls the focus as the wheel passes over them.
            auto *controle = static_cast<QWidget *>(watched);
            if (controle->focusPolicy() == Qt::WheelFocus)
                controle->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Polish) {
            // Polish comes once a view is set up, before it is first shown.
            if (auto *vue = qobject_cast<QAbstractItemView *>(watched);
                vue && vue->editTriggers() == QAbstractItemView::NoEditTriggers)
                vue->setTabKeyNavigation(false);
        } else if (event->type() == QEvent::Wheel && changeSousLaMolette(watched) &&
                   !static_cast<QWidget *>(watched)->hasFocus()) {
            // Ignored and kept from the control, the wheel goes on to its parents.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installeLesReglesDesControles()
{
    static QPointer<FiltreDesControles> filtre;
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || filtre)
        return;
    filtre = new FiltreDesControles(application);
    application->installEventFilter(filtre);
}

} // namespace platform
