#include "kit/platform/ReglesDesControles.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool changeSousLaMolette(const QObject *objet)
{
    return qobject_cast<const QComboBox *>(objet) || qobject_cast<const QAbstractSpinBox *>(objet);
}

// ---- The wheel: only over a control the user gave the keyboard to.

// Set on a pop-up list or a number field while it holds a focus that the user
// gave it.
const char *const focusDonne = "_tramelo_focusDonneParLUtilisateur";

bool donneeParLUtilisateur(Qt::FocusReason raison)
{
    return raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason || raison == Qt::MouseFocusReason ||
           raison == Qt::ShortcutFocusReason;
}

// The focus comes back as it was: the control's own list closed, its window
// used again after another, the menu bar left.
bool passagere(Qt::FocusReason raison)
{
    return raison == Qt::PopupFocusReason || raison == Qt::ActiveWindowFocusReason ||
           raison == Qt::MenuBarFocusReason;
}

void suitLeFocus(QWidget *controle, QEvent *event)
{
    const auto raison = static_cast<QFocusEvent *>(event)->reason();
    if (event->type() == QEvent::FocusIn) {
        if (donneeParLUtilisateur(raison))
            controle->setProperty(focusDonne, true);
        else if (!passagere(raison))
            controle->setProperty(focusDonne, QVariant());
    } else if (controle->window()->focusWidget() != controle) {
        // Gone to another control. While the control's list is open or
        // another window is used, its window keeps it as its focus.
        controle->setProperty(focusDonne, QVariant());
    }
}

// A click on the control (or on the field inside a number field) gives it
// the focus, even one it had already.
void suitLeClic(QObject *watched)
{
    for (auto *w = qobject_cast<QWidget *>(watched); w; w = w->parentWidget()) {
        if (changeSousLaMolette(w)) {
            if (w->focusPolicy() & Qt::ClickFocus)
                w->setProperty(focusDonne, true);
            return;
        }
        if (w->isWindow())
            return;
    }
}

bool prendLaMolette(const QWidget *controle)
{
    return controle->hasFocus() && controle->property(focusDonne).toBool();
}

// ---- Return presses the focused button.

bool presseLeBoutonFocalise(QObject *watched, QEvent *event)
{
    const auto *touche = static_cast<QKeyEvent *>(event);
    if ((touche->key() != Qt::Key_Return && touche->key() != Qt::Key_Enter) ||
        (touche->modifiers() & ~Qt::KeypadModifier))
        return false;
    // Push and tool buttons, and the buttons drawn by the program (the start
    // assistant's choices); a check box or a radio button keeps the key.
    auto *bouton = qobject_cast<QAbstractButton *>(watched);
    if (!bouton || bouton != QApplication::focusWidget() || !bouton->isEnabled() ||
        !(qobject_cast<QPushButton *>(bouton) || qobject_cast<QToolButton *>(bouton) || !bouton->isCheckable()))
        return false;
    // A dialog's buttons and a default button press themselves.
    if (auto *poussoir = qobject_cast<QPushButton *>(bouton);
        poussoir && (poussoir->autoDefault() || poussoir->isDefault()))
        return false;
    for (const QWidget *w = bouton; w; w = w->parentWidget())
        if (qobject_cast<const QDialog *>(w))
            return false;
    event->accept();
    bouton->click();
    return true;
}

// ---- Tab follows the layout.

// A widget that Tab may give the keyboard to (itself or, through its focus
// proxy, the control it stands for), as Qt's own walk sees it.
bool prendTab(const QWidget *w)
{
    const QWidget *cible = w;
    while (cible->focusProxy())
        cible = cible->focusProxy();
    return (cible->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

QWidget *procurationInterieure(QWidget *w)
{
    QWidget *cible = w->focusProxy();
    if (!cible)
        return nullptr;
    while (cible->focusProxy())
        cible = cible->focusProxy();
    return w->isAncestorOf(cible) ? cible : nullptr;
}

// One stop of the chain: the widget put in its place, and the one after which
// the next stop goes. A widget whose focus goes to a child of its own (a tab
// widget to its tab bar) is put in place whole; the next stop follows that child.
struct Arret {
    QWidget *place;
    QWidget *suite;
};

struct Bloc {
    QRect rect;
    std::vector<Arret> arrets;
};

// Two boxes on one row: they share at least half the height of the lower one.
bool memeLigne(const QRect &a, const QRect &b)
{
    const int commun = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return 2 * commun >= std::max(1, std::min(a.height(), b.height()));
}

// Read before: on one row, the one on the left; otherwise the one above.
bool luAvant(const QRect &a, const QRect &b)
{
    if (memeLigne(a, b))
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    return a.top() < b.top();
}

// The blocks in reading order: each one once every block read before it is
// placed (rows need not line up across a container, so this is no plain sort);
// among several ready, or none, the highest, then the leftmost.
void ordonne(std::vector<Bloc> &blocs)
{
    const std::size_t n = blocs.size();
    if (n < 2)
        return;
    std::vector<int> avant(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && luAvant(blocs[j].rect, blocs[i].rect))
                ++avant[i];
    std::vector<bool> pris(n, false);
    std::vector<Bloc> ordre;
    ordre.reserve(n);
    const auto plusHaut = [&](std::size_t a, std::size_t b) {
        const QRect &x = blocs[a].rect;
        const QRect &y = blocs[b].rect;
        return x.top() != y.top() ? x.top() < y.top() : x.left() < y.left();
    };
    for (std::size_t rang = 0; rang < n; ++rang) {
        std::size_t choix = n;
        bool pret = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (pris[i])
                continue;
            const bool iPret = avant[i] == 0;
            if (choix == n || (iPret && !pret) || (iPret == pret && plusHaut(i, choix))) {
                choix = i;
                pret = iPret;
            }
        }
        pris[choix] = true;
        for (std::size_t j = 0; j < n; ++j)
            if (!pris[j] && luAvant(blocs[choix].rect, blocs[j].rect))
                --avant[j];
        ordre.push_back(std::move(blocs[choix]));
    }
    blocs = std::move(ordre);
}

void arretsDuWidget(QWidget *w, bool racine, std::vector<const QWidget *> &representees, std::vector<Arret> &sortie);

void blocsDuLayout(QLayout *layout, std::vector<const QWidget *> &representees, std::vector<Bloc> &blocs,
                   QSet<const QWidget *> &places);

// A layout read as one block: its own blocks in reading order, one after the
// other. Nothing is added when it holds no stop.
void ajouteLeLayout(QLayout *layout, std::vector<const QWidget *> &representees, std::vector<Bloc> &blocs,
                    QSet<const QWidget *> &places)
{
    Bloc bloc{layout->geometry(), {}};
    std::vector<Bloc> sousBlocs;
    blocsDuLayout(layout, representees, sousBlocs, places);
    ordonne(sousBlocs);
    for (Bloc &sous : sousBlocs)
        bloc.arrets.insert(bloc.arrets.end(), sous.arrets.begin(), sous.arrets.end());
    if (!bloc.arrets.empty())
        blocs.push_back(std::move(bloc));
}

// The blocks of a layout: its widgets and its inner layouts (a column of a
// row...), each a block of its own. The widgets it places are noted.
void blocsDuLayout(QLayout *layout, std::vector<const QWidget *> &representees, std::vector<Bloc> &blocs,
                   QSet<const QWidget *> &places)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *enfant = item->widget()) {
            places.insert(enfant);
            if (enfant->isWindow() || enfant->isHidden())
                continue;
            Bloc bloc{enfant->geometry(), {}};
            arretsDuWidget(enfant, false, representees, bloc.arrets);
            if (!bloc.arrets.empty())
                blocs.push_back(std::move(bloc));
        } else if (QLayout *interieur = item->layout()) {
            ajouteLeLayout(interieur, representees, blocs, places);
        }
    }
}

// The stops of a widget and of what it holds, in reading order: the widget
// first, then the blocks of its layout and the children it does not place (a
// pop-over laid over the form). Only what is shown counts: a page or a form
// shown later is ordered when Tab is next pressed.
void arretsDuWidget(QWidget *w, bool racine, std::vector<const QWidget *> &representees, std::vector<Arret> &sortie)
{
    QWidget *procuration = procurationInterieure(w);
    if (!racine && prendTab(w) && std::find(representees.begin(), representees.end(), w) == representees.end())
        sortie.push_back({w, procuration ? procuration : w});
    // A list's cells and the fields typed into them are its own business.
    if (qobject_cast<QAbstractItemView *>(w))
        return;
    if (procuration)
        representees.push_back(procuration);
    std::vector<Bloc> blocs;
    QSet<const QWidget *> places;
    if (QLayout *layout = w->layout())
        ajouteLeLayout(layout, representees, blocs, places);
    for (QObject *objet : w->children()) {
        auto *enfant = qobject_cast<QWidget *>(objet);
        if (!enfant || enfant->isWindow() || enfant->isHidden() || places.contains(enfant))
            continue;
        Bloc bloc{enfant->geometry(), {}};
        arretsDuWidget(enfant, false, representees, bloc.arrets);
        if (!bloc.arrets.empty())
            blocs.push_back(std::move(bloc));
    }
    if (procuration)
        representees.pop_back();
    ordonne(blocs);
    for (Bloc &bloc : blocs)
        sortie.insert(sortie.end(), bloc.arrets.begin(), bloc.arrets.end());
}

// Qt's own windows (its dialogs, menus, the lists of pop-up menus) keep their order.
bool fenetreDuProgramme(const QWidget *fenetre)
{
    const QMetaObject *classe = fenetre->metaObject();
    if (classe == &QWidget::staticMetaObject || classe == &QFrame::staticMetaObject ||
        classe == &QDialog::staticMetaObject || classe == &QMainWindow::staticMetaObject)
        return true;
    return !QByteArray(classe->className()).startsWith('Q');
}

bool fenetreDuProgrammeVue(const QObject *objet)
{
    return objet->isWidgetType() && static_cast<const QWidget *>(objet)->isWindow() &&
           fenetreDuProgramme(static_cast<const QWidget *>(objet));
}

// Puts the window's chain in reading order, just before Qt walks it.
// Returns the first stop.
QWidget *suitLaDisposition(QWidget *fenetre)
{
    if (!fenetre || !fenetreDuProgramme(fenetre))
        return nullptr;
    std::vector<const QWidget *> representees;
    std::vector<Arret> arrets;
    arretsDuWidget(fenetre, true, representees, arrets);
    for (std::size_t i = 1; i < arrets.size(); ++i)
        QWidget::setTabOrder(arrets[i - 1].suite, arrets[i].place);
    return arrets.empty() ? nullptr : arrets.front().place;
}

// ---- Where the keyboard goes as a window is shown again.

// What each program window had as its focus when it was hidden.
QHash<const QWidget *, QPointer<QWidget>> &clavierAuMasquage()
{
    static QHash<const QWidget *, QPointer<QWidget>> clavier;
    return clavier;
}

void retientLeClavier(QWidget *fenetre)
{
    QWidget *focus = fenetre->focusWidget();
    if (focus)
        clavierAuMasquage().insert(fenetre, focus);
    else
        clavierAuMasquage().remove(fenetre);
}

// The field left as the window hid is not where it opens again: unless the
// program chose another meanwhile, the window opens in its first control.
void oublieLeClavier(QWidget *fenetre)
{
    const QPointer<QWidget> avant = clavierAuMasquage().take(fenetre);
    if (avant && avant == fenetre->focusWidget())
        avant->clearFocus();
}

// ---- A control that is not shown keeps no keyboard.

bool cache(const QObject *watched)
{
    return watched->isWidgetType() && !static_cast<const QWidget *>(watched)->isVisible();
}

// Once the program is done (it may show the control right after giving it the
// keyboard), a control still hidden lets go of it.
void lacheSiCache(QWidget *controle)
{
    QTimer::singleShot(0, controle, [controle] {
        if (controle->hasFocus() && !controle->isVisible())
            controle->clearFocus();
    });
}

bool estTab(const QEvent *event)
{
    const auto *touche = static_cast<const QKeyEvent *>(event);
    return (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab) &&
           !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

class FiltreDesControles : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (changeSousLaMolette(watched)) {
                // Qt gives these controls the focus as the wheel passes over them.
                auto *controle = static_cast<QWidget *>(watched);
                if (controle->focusPolicy() == Qt::WheelFocus)
                    controle->setFocusPolicy(Qt::StrongFocus);
            } else if (auto *vue = qobject_cast<QAbstractItemView *>(watched);
                       vue && vue->editTriggers() == QAbstractItemView::NoEditTriggers) {
                // Polish comes once a view is set up, before it is first shown.
                vue->setTabKeyNavigation(false);
            }
            break;
        case QEvent::FocusIn:
            if (cache(watched))
                lacheSiCache(static_cast<QWidget *>(watched));
            [[fallthrough]];
        case QEvent::FocusOut:
            if (changeSousLaMolette(watched))
                suitLeFocus(static_cast<QWidget *>(watched), event);
            break;
        case QEvent::MouseButtonPress:
            suitLeClic(watched);
            break;
        case QEvent::Hide:
            // Shown again (its window reopened, its page chosen again), it has
            // the focus only because it had it before.
            if (!event->spontaneous() && changeSousLaMolette(watched))
                watched->setProperty(focusDonne, QVariant());
            if (!event->spontaneous() && fenetreDuProgrammeVue(watched))
                retientLeClavier(static_cast<QWidget *>(watched));
            break;
        case QEvent::Show:
            if (!event->spontaneous() && fenetreDuProgrammeVue(watched))
                oublieLeClavier(static_cast<QWidget *>(watched));
            // A window shown without a control of its own to give the keyboard
            // to gives it to the first of its chain as it becomes active. The
            // chain is a ring: put in order, it may still start elsewhere.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() &&
                !static_cast<QWidget *>(watched)->focusWidget())
                if (QWidget *premier = suitLaDisposition(static_cast<QWidget *>(watched)))
                    premier->setFocus(Qt::ActiveWindowFocusReason);
            break;
        case QEvent::Wheel:
            if (changeSousLaMolette(watched) && !prendLaMolette(static_cast<QWidget *>(watched))) {
                // Ignored and kept from the control, the wheel goes on to its parents.
                event->ignore();
                return true;
            }
            break;
        case QEvent::ShortcutOverride:
            // A hidden field does not keep the window's shortcuts for itself.
            if (watched == QApplication::focusWidget() && cache(watched))
                return true;
            break;
        case QEvent::KeyPress:
            // Typed into a form the user no longer sees, a key would change
            // or save it unseen.
            if (watched == QApplication::focusWidget() && cache(watched)) {
                static_cast<QWidget *>(watched)->clearFocus();
                return true;
            }
            // Only as the key reaches the control that has the keyboard, not
            // as it goes on to the control's parents.
            if (watched->isWidgetType() && watched == QApplication::focusWidget()) {
                if (presseLeBoutonFocalise(watched, event))
                    return true;
                if (estTab(event))
                    suitLaDisposition(static_cast<QWidget *>(watched)->window());
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QList<QWidget *> ordreDeLecture(QWidget *conteneur)
{
    QList<QWidget *> ordre;
    if (!conteneur)
        return ordre;
    std::vector<const QWidget *> representees;
    std::vector<Arret> arrets;
    arretsDuWidget(conteneur, true, representees, arrets);
    for (const Arret &arret : arrets) {
        QWidget *cible = arret.place;
        while (cible->focusProxy())
            cible = cible->focusProxy();
        // A field inside a number or date field stands for it.
        if (cible->isVisible() && cible->isEnabled() && !ordre.contains(cible))
            ordre.append(cible);
    }
    return ordre;
}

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
