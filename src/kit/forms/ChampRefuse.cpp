#include "kit/forms/ChampRefuse.h"

#include "base/Functions.h"
#include "base/Presenter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace champrefuse {

namespace {

void choisitLeTexte(QWidget *champ)
{
    if (auto *ligne = qobject_cast<QLineEdit *>(champ))
        ligne->selectAll();
    else if (auto *nombre = qobject_cast<QAbstractSpinBox *>(champ))
        nombre->selectAll();
    else if (auto *menu = qobject_cast<QComboBox *>(champ); menu && menu->lineEdit())
        menu->lineEdit()->selectAll();
    else if (auto *texte = qobject_cast<QTextEdit *>(champ))
        texte->selectAll();
    else if (auto *simple = qobject_cast<QPlainTextEdit *>(champ))
        simple->selectAll();
}

// A one-line field deselects its text when its window is activated while it
// has not the keyboard yet, as when the window comes back from under the
// alert: the text is chosen again as the field takes the keyboard back, until
// the user types or gives the field the keyboard by Tab or a click.
class TexteChoisi : public QObject {
public:
    explicit TexteChoisi(QWidget *champ) : QObject(champ), champ_(champ)
    {
        setObjectName(QStringLiteral("champrefuse_TexteChoisi"));
        champ->installEventFilter(this);
    }
    void arme() { arme_ = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != champ_ || !arme_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            arme_ = false;
        } else if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason raison = static_cast<QFocusEvent *>(event)->reason();
            if (raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason) {
                // After what the field and its window do as the window comes back.
                QPointer<QWidget> champ(champ_);
                QTimer::singleShot(0, champ_, [this, champ] {
                    if (champ && arme_ && champ->hasFocus())
                        choisitLeTexte(champ);
                });
            } else if (raison != Qt::OtherFocusReason) {
                arme_ = false;
            }
        }
        return false;
    }

private:
    QWidget *champ_;
    bool arme_ = true;
};

} // namespace

QWidget *nomme(const QString &nom, std::initializer_list<std::pair<QString, QWidget *>> champs)
{
    if (nom.isEmpty())
        return nullptr;
    for (const auto &[libelle, champ] : champs)
        if (libelle == nom)
            return champ;
    return nullptr;
}

void rendLeClavier(QWidget *champ)
{
    if (!champ)
        return;
    // A field on a page of tabs not shown would take no keyboard.
    for (QWidget *page = champ; page; page = page->parentWidget()) {
        auto *pile = qobject_cast<QStackedWidget *>(page->parentWidget());
        auto *onglets = pile ? qobject_cast<QTabWidget *>(pile->parentWidget()) : nullptr;
        if (onglets && onglets->indexOf(page) >= 0)
            onglets->setCurrentWidget(page);
    }
    champ->setFocus(Qt::OtherFocusReason);
    for (QWidget *parent = champ->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *zone = qobject_cast<QScrollArea *>(parent); zone && zone->widget())
            zone->ensureWidgetVisible(champ);
    choisitLeTexte(champ);
    auto *choisi = static_cast<TexteChoisi *>(
        champ->findChild<QObject *>(QStringLiteral("champrefuse_TexteChoisi"), Qt::FindDirectChildrenOnly));
    if (!choisi)
        choisi = new TexteChoisi(champ);
    choisi->arme();
}

namespace {

// The field's window, when it is on the screen to take the keyboard back.
QWidget *fenetreDuChamp(QWidget *champ) { return champ && champ->window()->isVisible() ? champ->window() : nullptr; }

} // namespace

void alerte(QWidget *champ, const QString &titre, const QString &message, const QString &bouton, QObject *sansChamp)
{
    QWidget *fenetre = fenetreDuChamp(champ);
    if (fenetre)
        rendLeClavier(champ);
    Functions::alerteAvecTitre(titre, message, bouton, QString(), Presenter::Warning,
                               fenetre ? static_cast<QObject *>(fenetre) : sansChamp);
}

void alerteEnSortant(QWidget *champ, const QString &titre, const QString &message, const QString &bouton)
{
    Functions::alerteAvecTitre(titre, message, bouton, QString(), Presenter::Warning, fenetreDuChamp(champ));
    if (!champ)
        return;
    // Given now, the keyboard would be taken back by the move still going on.
    QPointer<QWidget> garde(champ);
    QTimer::singleShot(0, champ, [garde] {
        if (fenetreDuChamp(garde))
            rendLeClavier(garde);
    });
}

} // namespace champrefuse
