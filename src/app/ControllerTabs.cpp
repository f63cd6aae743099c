// The main window controller: the table of the tab view's items, the show
// operation of each tab, the shortcuts that open a screen in a given state,
// the tab view's selection and the reactions to resizing. A show operation is
// one call of the screen's showScreen(): the screen prepares itself again from
// the open dossier; nothing is kept between two showings.
#include "app/Controller.h"

#include "app/MainWindow.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/shell/ToolbarImages.h"
#include "base/Settings.h"
#include "base/PreferenceKeys.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "datafile/ui/FilesViewController.h"
#include "datafile/ui/ProtectedViewController.h"
#include "kit/Overlay.h"
#include "kit/WindowPlacement.h"
#include "manager/ui/ManagerViewController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QLineEdit>
#include <QToolButton>

// Returns one table built on the first call and shared by every later call. An item's place in the
// table is its tab index: buildScreen, afficheOnglet and the stored LastTabUsed all rely on it.
// For example "tabContrats" sits at 3, contractsTab() builds at 3 and afficheTabContrats shows 3.
// Moving an item means changing all three together.
const QList<Controller::Onglet> &Controller::onglets()
{
    using C = const Controller &;
    // Qt's digit keys follow one another, so ctrl(3) gives Ctrl+3 and the ten shortcuts run from
    // Ctrl+0 (file manager) to Ctrl+9 (Droits Voisins).
    const auto ctrl = [](int digit) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + digit)); };
    // Fields in order: identifier, toolbar item, shortcut, screen getter, show operation,
    // synchronise. Only the first two items have synchronise set, so only their storing flushes
    // the settings at once. The file manager and lock have no toolbar item, so selecting them
    // clears the toolbar's selection.
    static const QList<Onglet> table = {
        {QStringLiteral("tabFichiers"), QString(), ctrl(0), [](C c) -> Screen * { return c.filesTab(); },
         &Controller::afficheTabFichiers, true},
        {QStringLiteral("tabTDB"), QStringLiteral("Tableau de bord"), ctrl(1),
         [](C c) -> Screen * { return c.dashboardTab(); }, &Controller::afficheTabTDB, true},
        {QStringLiteral("tabEmployeurs"), QStringLiteral("Employeurs"), ctrl(2),
         [](C c) -> Screen * { return c.employersTab(); }, &Controller::afficheTabEmployeurs, false},
        {QStringLiteral("tabContrats"), QStringLiteral("Contrats"), ctrl(3),
         [](C c) -> Screen * { return c.contractsTab(); }, &Controller::afficheTabContrats, false},
        {QStringLiteral("tabFrais"), QStringLiteral("Frais"), ctrl(4), [](C c) -> Screen * { return c.chargesTab(); },
         &Controller::afficheTabFrais, false},
        {QStringLiteral("tabSecuriteSociale"), QStringLiteral("Sécurité Sociale"), ctrl(5),
         [](C c) -> Screen * { return c.securiteSocialeTab(); }, &Controller::showSecuriteSocialeTab, false},
        {QStringLiteral("tabConges"), QStringLiteral("Congés"), ctrl(6), [](C c) -> Screen * { return c.congesTab(); },
         &Controller::afficheTabConges, false},
        {QStringLiteral("tabFiscalite"), QStringLiteral("Fiscalité"), ctrl(7),
         [](C c) -> Screen * { return c.fiscaliteTab(); }, &Controller::afficheTabFiscalite, false},
        {QStringLiteral("tabPoleEmploi"), QStringLiteral("Pôle Emploi"), ctrl(8),
         [](C c) -> Screen * { return c.poleEmploiTab(); }, &Controller::afficheTabPoleEmploi, false},
        {QStringLiteral("tabDroitsVoisins"), QStringLiteral("Droits Voisins"), ctrl(9),
         [](C c) -> Screen * { return c.dvTab(); }, &Controller::showDvTab, false},
        {QStringLiteral("tabPropositions"), QStringLiteral("Manager"), QKeySequence(),
         [](C c) -> Screen * { return c.managerTab(); }, &Controller::showManagerTab, false},
        // The lock item keeps its own content and is never remembered.
        {QStringLiteral("tabLock"), QString(), QKeySequence(), nullptr, &Controller::afficheTabLock, false},
    };
    return table;
}

// The controller serves as all five of the screen's protocols. The screen is recorded in
// builtScreens_ and its view placed in the tab view, both at the same index. It then gets the
// current context right away, so a screen built late starts from the open dossier and gate state
// like the others.
void Controller::installScreen(Screen *screen, int index)
{
    screen->setProtocols(ScreenProtocols{this, this, this, this, this});
    screen->hide();
    builtScreens_.insert(index, screen);
    ongletsNuvra_->setView(index, screen->view());
    screen->updateContext(screenContext());
}

// The getters are const, hence the const_cast to install. The pointer is taken by reference so the
// member is set on the first call and every later call returns the same screen.
template <typename T>
T *Controller::buildScreen(T *&screen, int index) const
{
    // A screen is built when first needed, not at start-up: the first window
    // shows sooner, and a screen never visited costs nothing.
    if (!screen) {
        screen = new T(mainWindow_);
        const_cast<Controller *>(this)->installScreen(screen, index);
    }
    return screen;
}

// Each index here must equal the item's position in onglets().
DashboardViewController *Controller::dashboardTab() const { return buildScreen(dashboardTab_, 1); }
EmployersViewController *Controller::employersTab() const { return buildScreen(employersTab_, 2); }
ContractsViewController *Controller::contractsTab() const { return buildScreen(contractsTab_, 3); }
ChargesViewController *Controller::chargesTab() const { return buildScreen(chargesTab_, 4); }
SecuriteSocialeViewController *Controller::securiteSocialeTab() const { return buildScreen(securiteSocialeTab_, 5); }
CongesSpectaclesViewController *Controller::congesTab() const { return buildScreen(congesTab_, 6); }
FiscaliteViewController *Controller::fiscaliteTab() const { return buildScreen(fiscaliteTab_, 7); }
DroitsVoisinsViewController *Controller::dvTab() const { return buildScreen(dvTab_, 9); }
ManagerViewController *Controller::managerTab() const { return buildScreen(managerTab_, 10); }

// Pôle Emploi is item 8 in the table even though it is written last here.
PoleEmploiViewController *Controller::poleEmploiTab() const { return buildScreen(poleEmploiTab_, 8); }

// Builds the screen if it does not exist yet. Returns nullptr for an index out of range and for
// the lock item, whose getter is null.
Screen *Controller::screenOfTab(int index) const
{
    if (index < 0 || index >= onglets().size() || !onglets().at(index).screen)
        return nullptr;
    return onglets().at(index).screen(*this);
}

// A snapshot by value: the dossier path, the gate flag and today's date as of this call.
ScreenContext Controller::screenContext() const { return {file_, gateClosed_, today()}; }

bool Controller::confirmLeaveTab()
{
    // Behind the gate the screens show nothing of the dossier and hold no input.
    if (gateClosed_)
        return true;
    // builtScreenOfTab does not build: a screen never built has no input to lose, so nothing is
    // asked and the answer is yes.
    Screen *shown = builtScreenOfTab(ongletsNuvra_->currentIndex());
    return !shown || shown->confirmLeave(Screen::Leave::Tab);
}

// Asks the shown screen first, then every other built screen, and stops at the first one whose
// user stays. The loop skips the current index so that screen is not asked twice.
bool Controller::confirmLeaveDossier()
{
    if (gateClosed_)
        return true;
    const int current = ongletsNuvra_->currentIndex();
    if (Screen *shown = builtScreenOfTab(current); shown && !shown->confirmLeave(Screen::Leave::Dossier))
        return false;
    for (int index = 0; index < onglets().size(); ++index)
        if (Screen *screen = builtScreenOfTab(index); screen && index != current
            && !screen->confirmLeave(Screen::Leave::Dossier))
            return false;
    return true;
}

void Controller::handDossierToScreens()
{
    // Computed once so every screen receives the same date and state. Screens not built yet get
    // theirs in installScreen.
    const ScreenContext context = screenContext();
    for (int index = 0; index < onglets().size(); ++index)
        if (Screen *screen = builtScreenOfTab(index))
            screen->updateContext(context);
    regateAuxiliaryWindows();
}

void Controller::storeLastTab(const QString &identifier, bool synchronise)
{
    // The tab view's index is stored, not the identifier; afficheTab reads it back and falls back
    // to 0 when it is out of range.
    prefs::writeInt(QStringLiteral("LastTabUsed"), ongletsNuvra_->indexOfTabViewItemWithIdentifier(identifier));
    if (synchronise)
        settings::sync();
}

void Controller::selectToolbarForTab(int index)
{
    tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(index));
}

void Controller::afficheTab(int index, QObject *sender)
{
    // A stale or negative index, for example a stored LastTabUsed from a table that has shrunk,
    // opens the file manager.
    if (index < 0 || index >= onglets().size())
        index = 0;
    (this->*onglets().at(index).show)(sender);
}

bool Controller::isTabShown(int index) const
{
    // Used after a show operation to learn whether the tab really came up: the user may have
    // stayed on the previous one, or the gate may have kept it unselected.
    return ongletsNuvra_->selectedIdentifier() == onglets().at(index).identifier;
}

void Controller::selectToolbarForShownTab()
{
    // Maps the selected identifier back to its index so the toolbar item follows the tab actually
    // shown.
    selectToolbarForTab(int(tabIdentifiers().indexOf(ongletsNuvra_->selectedIdentifier())));
}

void Controller::afficheOnglet(int index, QObject *sender)
{
    // Showing a tab prepares its screen again and leaves the one shown: input
    // not yet saved is not dropped without a word. The user who stays keeps
    // the tab, and its toolbar item, as they were.
    if (!confirmLeaveTab()) {
        selectToolbarForShownTab();
        return;
    }
    const Onglet &onglet = onglets().at(index);
    // The index always has a screen getter here: every show operation that comes here passes a tab
    // other than the lock.
    Screen *screen = screenOfTab(index);
    // The screen prepares itself before its item is selected; didAppear comes only after
    // selection, so it sees itself on view.
    screen->showScreen(screenContext(), sender);
    // Behind the gate a screen only clears itself: no tab, nothing remembered.
    if (gateClosed_ && !screen->showsBehindGate()) {
        giveKeyboardToLock();
        return;
    }
    // Reached only when the gate is open or the screen shows behind it; only then are the tab
    // selected and the last tab stored.
    ongletsNuvra_->selectTabViewItemWithIdentifier(onglet.identifier);
    screen->didAppear(sender);
    storeLastTab(onglet.identifier, onglet.synchronise);
    giveKeyboardToLock();
}

void Controller::giveKeyboardToLock()
{
    // A screen cleared behind the gate may have taken the keyboard for one of
    // its hidden fields: what the user types goes to the password on view.
    if (!gateClosed_)
        return;
    // The global unlock pane is tried first, then the file manager's own pane. The first visible
    // one takes the focus; if neither is visible, the focus is left as it is.
    for (ProtectedViewController *pane : {protectedViewController_, filesTab_->protectedPane()}) {
        if (pane && pane->isVisible()) {
            pane->password()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// ---------------------------------------------------------------- Show operations

void Controller::afficheTabFichiers(QObject *sender) { afficheOnglet(0, sender); }

void Controller::afficheTabTDB(QObject *sender)
{
    // afficheOnglet has already returned if the user stayed; the code below only decides what is
    // on view once the gate is closed.
    afficheOnglet(1, sender);
    if (!gateClosed_)
        return;
    // Behind the gate nothing of the dossier is read: the dashboard's item is
    // shown only while the unlock pane covers it (a locked dossier just
    // opened); otherwise (since start-up the pane covers the lock item) the
    // lock item is.
    const QWidget *dashboard = ongletsNuvra_->itemView(ongletsNuvra_->indexOfTabViewItemWithIdentifier(
        QStringLiteral("tabTDB")));
    // Both conditions are needed: the pane must be laid as an overlay and also hosted by the
    // dashboard's view, not the lock item's.
    if (protectedViewController_ && overlay::isLaid(protectedViewController_)
        && protectedViewController_->parentWidget() == dashboard)
        ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabTDB"));
    else
        afficheTabLock(sender);
    giveKeyboardToLock();
}

void Controller::afficheTabEmployeurs(QObject *sender) { afficheOnglet(2, sender); }

void Controller::afficheTabContrats(QObject *sender) { afficheOnglet(3, sender); }

void Controller::afficheTabFrais(QObject *sender) { afficheOnglet(4, sender); }

void Controller::showSecuriteSocialeTab(QObject *sender) { afficheOnglet(5, sender); }

void Controller::afficheTabConges(QObject *sender) { afficheOnglet(6, sender); }

void Controller::afficheTabFiscalite(QObject *sender) { afficheOnglet(7, sender); }

void Controller::afficheTabPoleEmploi(QObject *sender) { afficheOnglet(8, sender); }

void Controller::showDvTab(QObject *sender) { afficheOnglet(9, sender); }

void Controller::showManagerTab(QObject *sender) { afficheOnglet(10, sender); }

void Controller::afficheTabLock(QObject *)
{
    // The lock page is installed before its item is selected so the item never shows empty.
    installLockPage();
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabLock"));
    giveKeyboardToLock();
}

void Controller::afficheTabContratsNonPayes(QObject *sender)
{
    if (gateClosed_ || !confirmLeaveTab())
        return;
    // The add button is enabled before the screen is prepared, and stays so even if the user then
    // refuses to leave.
    changeStateAddEverythingBttn(true);
    contractsTab()->prepareContratsNonPayes(sender);
    // When contracts are already on view, the list is only refilled with "tous" and the screen is
    // not shown again.
    if (ongletsNuvra_->selectedIdentifier() == QLatin1String("tabContrats")) {
        contractsTab()->contratsListeLesContrats(QStringLiteral("tous"));
    } else {
        afficheTabContrats(sender);
        // The toolbar item is set only if the contracts tab actually came up.
        if (isTabShown(3))
            tb_->setSelectedItemIdentifier(QStringLiteral("Contrats"));
    }
}

// ---------------------------------------------------------------- Shortcuts

void Controller::menuActualisationMensuelle(QObject *sender)
{
    // Each shortcut opens Pôle Emploi and then picks an action: 0 here, 1 for analyses, 2 for the
    // simulation.
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    // The user stayed on an unsaved form: no action is chosen.
    if (!isTabShown(8))
        return;
    poleEmploiTab()->selectAction(0, sender);
}

void Controller::menuAnalyses(QObject *sender)
{
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    if (!isTabShown(8))
        return;
    poleEmploiTab()->selectAction(1, sender);
}

void Controller::menuSimulation(QObject *sender)
{
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    if (!isTabShown(8))
        return;
    poleEmploiTab()->selectAction(2, sender);
}

void Controller::menuNewFile(QObject *sender)
{
    // Opening and creating both go through the assistant. Neither checks the gate, so both work on
    // a locked dossier.
    filesTab_->showAssistant(sender);
}

void Controller::menuOpenFile(QObject *sender)
{
    filesTab_->showAssistant(sender);
}

void Controller::tdbLanceAnalyse(QObject *sender)
{
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    if (!isTabShown(8))
        return;
    // Selects action 1 (analyses) and then starts it at once.
    tb_->setSelectedItemIdentifier(QStringLiteral("Pôle Emploi"));
    poleEmploiTab()->selectAction(1, sender);
    poleEmploiTab()->poleEmploiGoClick(sender);
}

void Controller::updateContractsFiltersFromTaxesWithEmployer(const QString &employer, const QDate &from,
                                                             const QDate &to)
{
    if (gateClosed_)
        return;
    // The controller itself is passed as the sender.
    afficheTabContrats(this);
    if (!isTabShown(3))
        return;
    tb_->setSelectedItemIdentifier(QStringLiteral("Contrats"));
    contractsTab()->filtreEmployeurEtPeriode(employer, from, to, this);
}

// ---------------------------------------------------------------- Tab view and window

void Controller::tabViewDidSelectTabViewItem(const QString &identifier)
{
    // The folder icon turns "on" only for the file manager, and the image name is kept as a
    // property next to the icon.
    const bool files = identifier == QLatin1String("tabFichiers");
    const QString image = files ? QStringLiteral("folder_on") : QStringLiteral("folder");
    tbFiles_->setIcon(toolbarimages::icon(image, toolbarimages::leftBarInk()));
    tbFiles_->setProperty("imageName", image);
    // The toolbar shows the tab shown, whatever showed it: none for the file
    // manager and the lock.
    QString item;
    // An identifier matching no item, like those with an empty toolbar item, leaves item empty and
    // clears the toolbar's selection.
    for (const Onglet &onglet : onglets())
        if (onglet.identifier == identifier)
            item = onglet.toolbarItem;
    tb_->setSelectedItemIdentifier(item);
    // Reapplies the add button's state for the new current index, as well as its image and label.
    resetAddEverythingBttn();
}

void Controller::windowDidResize()
{
    // screenOfTab builds the current screen if needed. The lock item gives nullptr and is skipped.
    if (Screen *screen = screenOfTab(ongletsNuvra_->currentIndex()))
        screen->windowDidResize();
    placeBadge();
}

void Controller::windowDidEndLiveResize()
{
    if (Screen *screen = screenOfTab(ongletsNuvra_->currentIndex()))
        screen->windowDidEndLiveResize();
}

void Controller::refreshTimeline()
{
    // Needs an open dossier, an open gate and the dashboard on view; otherwise the dashboard is
    // not touched, and so not built.
    if (file_.isEmpty() || gateClosed_ || ongletsNuvra_->selectedIdentifier() != QLatin1String("tabTDB"))
        return;
    dashboardTab()->refreshTimeline();
}
