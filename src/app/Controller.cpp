// The main window controller: the main window's construction, the start-up in
// its two phases, quitting, and the dossier handed over by the desktop.
#include "app/Controller.h"

#include "app/MainWindow.h"
#include "app/shell/LockPopOver.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/Rappels.h"
#include "app/shell/TabView.h"
#include "app/shell/ToolbarImages.h"
#include "app/windows/Assistant.h"
#include "app/windows/PdfDossier.h"
#include "base/AppInfo.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Presenter.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "datafile/Chemins.h"
#include "datafile/Lock.h"
#include "datafile/Ouverture.h"
#include "datafile/Sauvegardes.h"
#include "datafile/ui/FilesViewController.h"
#include "datafile/ui/ProtectedViewController.h"
#include "datafile/ui/StartAssistant.h"
#include "kit/Overlay.h"
#include "kit/WindowPlacement.h"
#include "kit/platform/ReglesDesControles.h"
#include "kit/platform/PremierAffichage.h"
#include "kit/controls/Bars.h"
#include "kit/controls/RVBadge.h"
#include "manager/ui/ManagerViewController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The part of the title shown by windowTitleFor when file_ is empty.
const QString noFileTitle = QStringLiteral("Aucun fichier ouvert...");

// Left-bar button: a 36-pixel icon in a fixed 52-pixel square. The image name is also stored as
// the "imageName" property next to the icon made from it.
QToolButton *barButton(QWidget *parent, const QString &name, const QString &image, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(QSize(36, 36));
    button->setFixedSize(52, 52);
    button->setIcon(toolbarimages::icon(image, toolbarimages::leftBarInk()));
    button->setProperty("imageName", image);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The content of the lock item: the way back to the password. Made the first
// time the item is shown.
QWidget *lockPage(Controller *controller)
{
    // The page is made without a parent. installLockPage hands it to the tab view once and reuses
    // it afterwards.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("lockPage"));
    auto *layout = new QVBoxLayout(page);
    // The stretches above and below are 2 and 3, so spare height is split 2:3. For example, 500
    // spare pixels put 200 above and 300 below, which sets the block a little above centre.
    layout->addStretch(2);
    auto *padlock = new QLabel(page);
    padlock->setPixmap(toolbarimages::icon(QStringLiteral("locked")).pixmap(72, 72));
    padlock->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("Ce dossier est verrouillé."), page);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    // The title is bold and one and a half times the label's default size. For example, 10 points
    // becomes 15.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    title->setFont(font);
    auto *hint = new QLabel(QStringLiteral("Saisissez son mot de passe pour afficher ses informations."), page);
    hint->setAlignment(Qt::AlignCenter);
    auto *button = new QPushButton(QStringLiteral("Saisir le mot de passe..."), page);
    button->setObjectName(QStringLiteral("lockPageButton"));
    // A click takes the same path as the left bar's files button, with the page's button passed as
    // the sender.
    QObject::connect(button, &QPushButton::clicked, controller,
                     [controller, button]() { controller->afficheTabFichiers(button); });
    layout->addWidget(padlock);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addSpacing(10);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch(3);
    return page;
}

// The start assistant as the file manager drives it: its delegates, its page,
// its window, built when first asked for. Lives as long as the controller.
class AssistantDuGestionnaire : public QObject, public StartAssistant {
public:
    // Each override forwards to controller_->assistant(), which builds the assistant window on the
    // first call. The file manager can therefore use this object before any window exists.
    explicit AssistantDuGestionnaire(Controller *controller) : QObject(controller), controller_(controller) {}

    // These delegates are the same ones assistant() installs when it builds the window, with the
    // controller protocol passed in from the caller.
    void setDelegates(FilesViewController *filesTab, filesProtocol *controller) override
    {
        Assistant *assistant = controller_->assistant();
        assistant->setDelegateTab(filesTab);
        assistant->setDelegate(filesTab);
        assistant->setDelegate2(controller);
    }
    void setActiveTab(int page) override { controller_->assistant()->setActiveTab(page); }
    void selectPage(const QString &identifier) override { controller_->assistant()->selectPage(identifier); }
    QWidget *window() override { return controller_->assistant(); }
    // Shown with no sender. At launch, awakeFromNib shows the window itself, passing the
    // controller.
    void showWindow() override { controller_->assistant()->showWindow(nullptr); }

private:
    Controller *controller_;
};

} // namespace

// Built once, on the first call, in the order of onglets(). A position in this list is therefore
// the tab's index everywhere else: in the tab view, in the Affichage menu and in LastTabUsed.
const QStringList &Controller::tabIdentifiers()
{
    static const QStringList identifiers = [] {
        QStringList list;
        for (const Onglet &onglet : onglets())
            list.append(onglet.identifier);
        return list;
    }();
    return identifiers;
}

// Gives an empty string for an index out of range or a tab without a toolbar item. Callers check
// isEmpty() before selecting.
QString Controller::toolbarIdentifierForTab(int index)
{
    return index >= 0 && index < onglets().size() ? onglets().at(index).toolbarItem : QString();
}

// The control rules are installed before buildMainWindow creates any widget. Launching programs,
// opening URLs and finding executables go through the stored callables rather than direct calls.
Controller::Controller(QObject *parent) : QObject(parent)
{
    platform::installeLesReglesDesControles();
    launcher_ = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    urlOpener_ = [](const QString &url) { return QDesktopServices::openUrl(QUrl(url)); };
    programFinder_ = [](const QString &name) { return QStandardPaths::findExecutable(name); };
    buildMainWindow();
}

Controller::~Controller()
{
    // The screens, panes and windows are children of the main window.
    delete mainWindow_;
}

QString Controller::documentsFolder() const
{
    // A non-empty documentsFolder_ takes precedence. Otherwise the platform's writable Documents
    // location is used.
    if (!documentsFolder_.isEmpty())
        return documentsFolder_;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QDate Controller::today() const
{
    // While today_ is invalid, the real date is used. A valid today_ fixes the day that the backup
    // reminders compare against.
    return today_.isValid() ? today_ : QDate::currentDate();
}

QWidget *Controller::window() const
{
    return mainWindow_;
}

qint64 Controller::focusedAdvancedControlIndex() const
{
    return prefs::readInt(QStringLiteral("FocusedAdvancedControlIndex"));
}

void Controller::setFocusedAdvancedControlIndex(qint64 index)
{
    prefs::writeInt(QStringLiteral("FocusedAdvancedControlIndex"), int(index));
}

// ---------------------------------------------------------------- The main window

void Controller::buildMainWindow()
{
    // The order is: the window, the toolbar, the left bar with the tab view, then the file
    // manager, the pop-over and the menus. connectToolbar needs all of these to exist.
    mainWindow_ = new MainWindow(this);
    updateWindowTitle();

    tb_ = new MainToolbar(mainWindow_);
    mainWindow_->addToolBar(Qt::TopToolBarArea, tb_);
    // Nouveau, Fichiers, Profil, Préférences and Support are added with false. Tab items are added
    // with true, and only those are left selected after a click (see connectToolbar).
    tb_->addItem(QStringLiteral("Nouveau"), QStringLiteral("Nouveau"), QStringLiteral("add"), false);
    // The three labels the Nouveau item can show.
    tb_->setItemLabels(QStringLiteral("Nouveau"),
                       {QStringLiteral("Nouveau"), QStringLiteral("Nouvelle"), QStringLiteral("Annuler")});
    // A toolbar is out of the Tab chain: the key opens (or cancels) a screen's
    // form, so that a record is entered with the keyboard alone.
    tbAddEverything()->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    tb_->addSeparator();
    tb_->addItem(QStringLiteral("Fichiers"), QStringLiteral("Fichiers"), QStringLiteral("fichiers"), false);
    // Only tabs that have a toolbar item get one, in the order of onglets().
    for (const Onglet &onglet : onglets())
        if (!onglet.toolbarItem.isEmpty())
            tb_->addItem(onglet.toolbarItem, onglet.toolbarItem, QString(), true);
    // The flexible space pushes Profil, Préférences and Support to the far end of the toolbar.
    tb_->addFlexibleSpace();
    tb_->addItem(QStringLiteral("Profil"), QStringLiteral("Profil"), QStringLiteral("profil_couleur"), false);
    tb_->addItem(QStringLiteral("Préférences"), QStringLiteral("Préférences"), QStringLiteral("preferences"), false);
    tb_->addItem(QStringLiteral("Support"), QStringLiteral("Support"), QStringLiteral("support"), false);

    auto *central = new QWidget(mainWindow_);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    leftBar_ = new LeftBar(central);
    leftBar_->setObjectName(QStringLiteral("leftBar"));
    // 68 pixels is the 52-pixel button plus 8 pixels of margin on each side.
    leftBar_->setFixedWidth(68);
    auto *bar = new QVBoxLayout(leftBar_);
    bar->setContentsMargins(8, 12, 8, 12);
    bar->setSpacing(8);
    tbFiles_ = barButton(leftBar_, QStringLiteral("tbFiles"), QStringLiteral("folder"), QStringLiteral("Fichiers"));
    lockButton_ = barButton(leftBar_, QStringLiteral("lockButton"), QStringLiteral("unlocked"),
                            QStringLiteral("Verrouillage du dossier"));
    lockButtonImage_ = QStringLiteral("unlocked");
    bar->addWidget(tbFiles_, 0, Qt::AlignHCenter);
    bar->addWidget(lockButton_, 0, Qt::AlignHCenter);
    bar->addStretch();
    // One item per identifier, in tabIdentifiers() order, so tab view index i is onglets().at(i).
    // installScreens and installLockPage depend on this.
    ongletsNuvra_ = new TabView(central);
    ongletsNuvra_->setObjectName(QStringLiteral("ongletsNuvra"));
    for (const QString &identifier : tabIdentifiers())
        ongletsNuvra_->addItem(identifier);
    connect(ongletsNuvra_, &TabView::didSelectTabViewItem, this, &Controller::tabViewDidSelectTabViewItem);
    row->addWidget(leftBar_);
    row->addWidget(ongletsNuvra_, 1);
    mainWindow_->setCentralWidget(central);

    // The screens call the shell back through its protocols. The file manager
    // is the first screen; the others are built when first shown.
    filesTab_ = new FilesViewController(mainWindow_);
    // The controller serves as all five of the protocols the screens call back.
    filesTab_->setProtocols(ScreenProtocols{this, this, this, this, this});
    filesTab_->hide();
    // Registered as tab 0's screen, so builtScreenOfTab(0) finds it without building anything.
    builtScreens_.insert(0, filesTab_);
    filesTab_->setMainWindow(mainWindow_);

    // Made before connectToolbar, which connects its signals.
    lockPopOver_ = new LockPopOver(mainWindow_);
    buildAlertesMenu();
    buildMenus();
    connectToolbar();
    // The first item is selected from the start: its look too.
    tabViewDidSelectTabViewItem(ongletsNuvra_->selectedIdentifier());
}

void Controller::buildAlertesMenu()
{
    // Built here. applicationDidFinishLaunching later attaches it to the alerts badge.
    alertesMenu_ = new QMenu(QStringLiteral("Alertes"), mainWindow_);
    alertesMenu_->setObjectName(QStringLiteral("alertesMenu"));
    // Each row pairs a title with a Controller member that takes the sender as a QObject pointer.
    const struct {
        const char *title;
        void (Controller::*action)(QObject *);
    } items[] = {
        {"Actualisation mensuelle à effectuer", &Controller::tdbAlertesDeclaMensuelleClick},
        {"Demande annuelle aux Congés Spectacles", &Controller::tdbAlertesCongesSpectaclesClick},
        {"Copie de sauvegarde à effectuer", &Controller::tdbAlertesSauvegardeClick},
        {"Contrats non payés", &Controller::afficheTabContratsNonPayes},
    };
    for (const auto &item : items) {
        QAction *action = alertesMenu_->addAction(QString::fromUtf8(item.title));
        action->setEnabled(false);
        const auto method = item.action;
        // The action itself is passed as the sender, in the same way toolbar clicks pass their
        // item.
        connect(action, &QAction::triggered, this, [this, method, action]() { (this->*method)(action); });
    }
}

void Controller::buildMenus()
{
    QMenuBar *bar = mainWindow_->menuBar();
    // Generic helper: method is any Controller member taking a QObject pointer. An empty key
    // sequence means no shortcut. The action is returned so callers can set more on it, such as an
    // object name.
    auto add = [this](QMenu *menu, const QString &title, auto method, const QKeySequence &keys = {}) {
        QAction *action = menu->addAction(title);
        if (!keys.isEmpty())
            action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, method, action]() { (this->*method)(action); });
        return action;
    };

    appMenu_ = bar->addMenu(QStringLiteral("Tramelo"));
    appMenu_->setObjectName(QStringLiteral("appMenu"));
    add(appMenu_, QStringLiteral("Préférences..."), &Controller::openPreferences, QKeySequence::Preferences);
    add(appMenu_, QStringLiteral("Vérifier les mises à jour..."), &Controller::checkForUpdates);
    appMenu_->addSeparator();
    add(appMenu_, QStringLiteral("Relancer Tramelo"), &Controller::relaunchApp);
    add(appMenu_, QStringLiteral("Quitter Tramelo"), &Controller::quit, QKeySequence::Quit);

    QMenu *fichier = bar->addMenu(QStringLiteral("Fichier"));
    add(fichier, QStringLiteral("Nouveau..."), &Controller::menuNewFile, QKeySequence::New);
    add(fichier, QStringLiteral("Ouvrir..."), &Controller::menuOpenFile, QKeySequence::Open)
        ->setObjectName(QStringLiteral("actionOuvrir"));
    fichier->addSeparator();
    add(fichier, QStringLiteral("Copie de sauvegarde..."), &Controller::showBackupAssistant);
    add(fichier, QStringLiteral("Dossier PDF..."), &Controller::afficheFenetrePDF);
    QAction *import = fichier->addAction(QStringLiteral("Importer des employeurs (CSV)..."));
    connect(import, &QAction::triggered, this, [this]() { showCSVImportAssistant(); });
    QAction *export_ = fichier->addAction(QStringLiteral("Exporter en CSV..."));
    connect(export_, &QAction::triggered, this, [this]() { showCSVExportAssistantForTag(0); });

    QMenu *affichage = bar->addMenu(QStringLiteral("Affichage"));
    // One entry per tab that has a screen. Index 0 is titled "Fichiers" instead of its toolbar
    // item.
    for (int index = 0; index < onglets().size(); ++index) {
        const Onglet &onglet = onglets().at(index);
        if (!onglet.screen)
            continue;
        QAction *action = affichage->addAction(index == 0 ? QStringLiteral("Fichiers") : onglet.toolbarItem);
        action->setShortcut(onglet.shortcut);
        connect(action, &QAction::triggered, this, [this, index, action]() {
            // The toolbar selection follows only for tabs that have a toolbar item. The tab is
            // shown in either case.
            if (!toolbarIdentifierForTab(index).isEmpty())
                selectToolbarForTab(index);
            afficheTab(index, action);
        });
    }

    QMenu *poleEmploi = bar->addMenu(QStringLiteral("Pôle Emploi"));
    add(poleEmploi, QStringLiteral("Actualisation mensuelle"), &Controller::menuActualisationMensuelle);
    add(poleEmploi, QStringLiteral("Analyses"), &Controller::menuAnalyses);
    add(poleEmploi, QStringLiteral("Simulation"), &Controller::menuSimulation);
    poleEmploi->addSeparator();
    add(poleEmploi, QStringLiteral("Nouvelle période..."), &Controller::showNewPeriodWindow);
    add(poleEmploi, QStringLiteral("Historique des versements..."),
        &Controller::afficheFenetrePoleEmploiHistoriqueVersements);

    QMenu *outils = bar->addMenu(QStringLiteral("Outils"));
    add(outils, QStringLiteral("Profil..."), &Controller::openProfile);
    add(outils, QStringLiteral("Catégories de frais..."), &Controller::afficheFenetreFraisCategorie);
    QAction *calculatrice = add(outils, QStringLiteral("Calculatrice"), &Controller::openCalc);
    calculatrice->setObjectName(QStringLiteral("actionCalculatrice"));
    // Offered only when a calculator is there to open; looked for each time, one may have been installed since.
    connect(outils, &QMenu::aboutToShow, this,
            [this, calculatrice]() { calculatrice->setVisible(!calculatriceInstallee().isEmpty()); });

    QMenu *aide = bar->addMenu(QStringLiteral("Aide"));
    add(aide, QStringLiteral("Aide en ligne"), &Controller::aideEnLigne, QKeySequence::HelpContents);
    add(aide, QStringLiteral("Proposer une idée..."), &Controller::proposerUneIdee);
    add(aide, QStringLiteral("Informations et Support"), &Controller::openSupport);
}

void Controller::connectToolbar()
{
    // Dispatches on the item's identifier. Identifiers that are not fixed items are matched
    // against each tab's toolbar item.
    connect(tb_, &MainToolbar::itemTriggered, this, [this](const QString &identifier) {
        QAction *item = tb_->item(identifier);
        if (identifier == QLatin1String("Nouveau"))
            addEverything(item);
        else if (identifier == QLatin1String("Fichiers"))
            afficheTabFichiers(item);
        else if (identifier == QLatin1String("Profil"))
            openProfile(item);
        else if (identifier == QStringLiteral("Préférences"))
            openPreferences(item);
        else if (identifier == QLatin1String("Support"))
            openSupport(item);
        else
            for (int index = 0; index < onglets().size(); ++index)
                if (!onglets().at(index).toolbarItem.isEmpty() && onglets().at(index).toolbarItem == identifier)
                    afficheTab(index, item);
        // Only the tab shown stays selected; the other items only act.
        if (tb_->item(identifier) && !tb_->item(identifier)->isCheckable())
            tb_->releaseItem(identifier);
    });
    // The left bar's buttons pass themselves as the sender. The lock button opens the pop-over,
    // whose requests are routed below.
    connect(tbFiles_, &QToolButton::clicked, this, [this]() { afficheTabFichiers(tbFiles_); });
    connect(lockButton_, &QToolButton::clicked, this, [this]() { showLockPopOver(lockButton_); });
    connect(lockPopOver_, &LockPopOver::showPasswordRequested, this, [this]() { showPassword(lockPopOver_); });
    connect(lockPopOver_, &LockPopOver::showPasswordChangeRequested, this,
            [this]() { showPasswordChange(lockPopOver_); });
    connect(lockPopOver_, &LockPopOver::backHomeRequested, this, [this]() { backHome(lockPopOver_); });
    connect(lockPopOver_, &LockPopOver::saveLockStatusRequested, this, [this]() { saveLockStatus(lockPopOver_); });
    connect(lockPopOver_, &LockPopOver::changePasswordRequested, this, [this]() { changePassword(lockPopOver_); });
    // Text changes in the pop-over's fields go straight to controlTextDidChange.
    connect(lockPopOver_, &LockPopOver::controlTextDidChange, this, &Controller::controlTextDidChange);
}

QWidget *Controller::installLockPage()
{
    // The lock item is found by its "tabLock" identifier. Its page is built on the first call
    // only, and the same view is returned afterwards.
    const int index = ongletsNuvra_->indexOfTabViewItemWithIdentifier(QStringLiteral("tabLock"));
    if (!ongletsNuvra_->installedView(index))
        ongletsNuvra_->setView(index, lockPage(this));
    return ongletsNuvra_->itemView(index);
}

void Controller::installScreens()
{
    // The screens' views in the tab view's order; the lock item keeps its own.
    // A screen not built yet is installed when it is.
    for (int index = 0; index < onglets().size(); ++index)
        if (Screen *screen = builtScreenOfTab(index))
            ongletsNuvra_->setView(index, screen->view());
}

// ---------------------------------------------------------------- Titles

QString Controller::windowTitleFor(const QString &path)
{
    // However the dossier came to be open, or none is: the product, its
    // version and the dossier's name.
    return QStringLiteral("%1 %2 - %3")
        .arg(productName(), appinfo::bundleVersion(), path.isEmpty() ? noFileTitle : QFileInfo(path).fileName());
}

void Controller::updateWindowTitle() { mainWindow_->setWindowTitle(windowTitleFor(file_)); }

// ---------------------------------------------------------------- Start-up

Assistant *Controller::assistant()
{
    // Built on the first call only. Every start-assistant route, including
    // AssistantDuGestionnaire, goes through here.
    if (!assistant_) {
        assistant_ = new Assistant(mainWindow_);
        windowplacement::closesFromKeyboard(*assistant_);
        // Left with no dossier open, the window shows where one is made or opened.
        connect(assistant_, &Assistant::windowWillClose, this, [this]() {
            // Does nothing while a dossier is open or while the files tab is already selected.
            if (!file_.isEmpty() || ongletsNuvra_->selectedIdentifier() == QLatin1String("tabFichiers"))
                return;
            tb_->setSelectedItemIdentifier(QStringLiteral("Fichiers"));
            afficheTabFichiers(nullptr);
        });
        assistant_->setDelegateTab(filesTab_);
        assistant_->setDelegate(filesTab_);
        assistant_->setDelegate2(this);
        // assistantFile_ is kept so that a window built later still starts with the current
        // dossier. awakeFromNib also updates a window that is already built.
        assistant_->setFile(assistantFile_);
        centreOverMainWindow(assistant_);
    }
    return assistant_;
}

bool Controller::awakeFromNib()
{
    // Launch count and every default, before any screen reads a preference.
    prefs::registerDefaults();
    // Start-up begins with no dossier and an open gate; both are set again below.
    file_ = QStringLiteral("");
    gateClosed_ = false;

    // The dossier folder, and once the predecessor's.
    const QString documents = documentsFolder();
    const QString ancien = documents + QStringLiteral("/Nuvra");
    const QString nouveau = documents + QStringLiteral("/Tramelo");
    // Runs only when the Tramelo folder does not exist yet. With neither folder, Tramelo is
    // created. With Nuvra alone, it is renamed after the user agrees. If the user refuses, the
    // start stops here with terminateRequested_ set, before any dossier is opened.
    if (!QFileInfo(nouveau).exists()) {
        if (!QFileInfo(ancien).exists()) {
            QDir().mkpath(nouveau);
        } else if (Presenter::current().question(
                       QStringLiteral("Version précédente détectée"),
                       QStringLiteral("Pour un meilleur fonctionnement de l'application, le dossier 'Nuvra', "
                                      "pouvant contenir des fichiers de travail, sera renommé en 'Tramelo'."),
                       QStringLiteral("Continuer"), QStringLiteral("Fermer l'application"), nullptr)) {
            QDir().rename(ancien, nouveau);
        } else {
            terminateRequested_ = true;
            return false;
        }
    }

    // The last dossier, when the user wants it back and it is still there.
    const Preferences preferences;
    const QString last = preferences.litCheminDuFichier();
    // All three must hold: a remembered path, a regular file still at that path, and the
    // open-at-start preference equal to 1.
    if (!last.isEmpty() && QFileInfo(last).isFile() && preferences.litOuvertureFichierAuDemarrage() == 1) {
        // An empty result means nothing was opened. file_ then stays empty and the gate stays
        // open.
        file_ = filesTab_->ouvertureSQLite_v4(last, QString());
        gateClosed_ = !file_.isEmpty() && verrou::isFileLocked(file_);
    }
    filesTab_->setFile(file_);
    filesTab_->setDossierVerrouille(gateClosed_);

    // The one start assistant: built when first needed, over the main window
    // once that one shows when it is shown at launch. A locked dossier is not
    // offered for a copy until its password is given.
    if (!filesTab_->assistant())
        filesTab_->setAssistant(new AssistantDuGestionnaire(this));
    assistantFile_ = gateClosed_ ? QString() : file_;
    if (assistant_)
        assistant_->setFile(assistantFile_);
    // Shown only after the main window's first paint, so it can be centred over a window that is
    // already placed.
    if (Assistant::isShownAtLaunch())
        platform::apresPremierAffichage(*mainWindow_, [this] { assistant()->showWindow(this); });

    updateWindowTitle();

    // The tab to show. A locked dossier shows nothing until its password is given.
    if (!file_.isEmpty() && !gateClosed_) {
        // With OpenLastTab off, tab 1 is shown. With it on, LastTabUsed is used when it lies
        // between 1 and 10. A stored 0 or 11, for example, falls back to the files tab.
        if (!prefs::readBool(QStringLiteral("OpenLastTab"))) {
            tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(1));
            afficheTabTDB(tb_->item(toolbarIdentifierForTab(1)));
        } else {
            const int last = prefs::readInt(QStringLiteral("LastTabUsed"));
            if (last >= 1 && last <= 10) {
                tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(last));
                afficheTab(last, tb_->item(toolbarIdentifierForTab(last)));
            } else {
                afficheTabFichiers(tbFiles_);
            }
        }
        // Asked only for an open, unlocked dossier. A locked one gets no backup question.
        showPlannedBackupQuestion();
    } else if (file_.isEmpty()) {
        tb_->setSelectedItemIdentifier(QStringLiteral("Fichiers"));
        afficheTabFichiers(nullptr);
    }

    if (gateClosed_) {
        fileIsProtected();
        prepareProtectedPane(true);
        // The lock item, shown once the window is up, is where the password is
        // typed at once; the file manager lays its own pane over itself.
        layProtectedPane(installLockPage());
        afficheTabFichiers(nullptr);
    } else {
        fileIsNotProtected();
    }

    // Alerts and the toolbar look are updated last, once the dossier state and the tab are
    // settled.
    calculeAlertes();
    applyToolbarTheme(nullptr);
    return true;
}

void Controller::showPlannedBackupQuestion()
{
    // The reminder check gets the auto-backup setting and its interval in days from the
    // preferences. If no backup is due, nothing is asked.
    if (!rappels::sauvegardePrevueLe(file_, today(), prefs::readBool(QStringLiteral("Configuration_FichierSauvegardeAuto")),
                                     prefs::readInt(QStringLiteral("Configuration_FichierSauvegardeJours"))))
        return;
    if (Presenter::current().question(QStringLiteral("Gestion des sauvegardes"),
                                      QStringLiteral("Vous avez planifié une sauvegarde pour aujourd'hui.\n"
                                                     "Souhaitez-vous l'effectuer maintenant ?"),
                                      QStringLiteral("Oui"), QStringLiteral("Non"), nullptr)) {
        // Agreeing moves to the files tab and selects its toolbar item.
        tb_->setSelectedItemIdentifier(QStringLiteral("Fichiers"));
        afficheTabFichiers(tb_->item(QStringLiteral("Fichiers")));
    }
}

// Second phase, after awakeFromNib: the screens get the dossier and their views are installed,
// then the alerts badge is made.
void Controller::applicationDidFinishLaunching()
{
    filesTab_->setFile(file_);
    handDossierToScreens();
    installScreens();

    badgeAlertes_ = RVBadge::customBadgeWithString(QStringLiteral("0"), Qt::white, Functions::orange(), false,
                                                   Qt::white, 1.0, false, leftBar_);
    badgeAlertes_->setObjectName(QStringLiteral("badgeAlertes"));
    badgeAlertes_->setMenu(alertesMenu_);
    badgeAlertes_->setToolTip(QStringLiteral("Alertes"));
    badgeAlertes_->setCursor(Qt::PointingHandCursor);
    // The badge is a square as wide as the left bar, 68 by 68 pixels.
    badgeAlertes_->resize(leftBar_->width(), leftBar_->width());
    windowDidBecomeKey();

    // With a locked dossier the lock item is shown and the toolbar hidden, so no screen can be
    // reached from the toolbar.
    if (gateClosed_) {
        afficheTabLock(nullptr);
        tb_->setVisible(false);
    } else {
        tb_->setVisible(true);
    }
}

// ---------------------------------------------------------------- Quitting

bool Controller::applicationShouldTerminate()
{
    // terminated_ is set by applicationWillTerminate, so once that has run, quitting asks nothing
    // more.
    if (terminated_)
        return true;
    // The backup question says the dossier is saved as it is typed: the forms
    // holding input not yet saved are asked about first, and the user may stay.
    if (!confirmLeaveDossier())
        return false;
    // A locked dossier is not touched, and the question is asked once.
    if (file_.isEmpty() || gateClosed_)
        return true;
    // With automatic backups turned off, quitting never asks about a copy.
    if (!prefs::readBool(QStringLiteral("Configuration_FichierSauvegardeAuto")))
        return true;
    bool ask = false;
    QString message;
    // A dossier that has never been backed up takes precedence over the planned-day check. That
    // check is passed true because the setting was confirmed above.
    if (rappels::jamaisSauvegarde(file_)) {
        ask = true;
        message = QStringLiteral("Bien que Tramelo enregistre vos informations automatiquement, il est conseillé "
                                 "d'effectuer régulièrement une copie de sauvegarde de votre fichier de travail.\n\n"
                                 "Souhaitez-vous en effectuer une maintenant ?");
    } else if (rappels::sauvegardePrevueLe(file_, today(), true,
                                           prefs::readInt(QStringLiteral("Configuration_FichierSauvegardeJours")))) {
        ask = true;
        message = QStringLiteral("Vous avez planifié une sauvegarde pour aujourd'hui.\n"
                                 "Souhaitez-vous l'effectuer maintenant ?");
    }
    if (ask && Presenter::current().question(QStringLiteral("Gestion des sauvegardes"), message,
                                             QStringLiteral("Oui"), QStringLiteral("Non"), nullptr))
        sauvegardes::copieDeSauvegardeWithFile(file_, QString(), mainWindow_);
    return true;
}

void Controller::applicationWillTerminate()
{
    if (terminated_)
        return;
    // Set first, so the path is stored once even if this is called again.
    terminated_ = true;
    // file_ may be empty. At the next start, awakeFromNib skips an empty remembered path and opens
    // nothing.
    Preferences().enregistreCheminDuFichier(file_);
}

// ---------------------------------------------------------------- A dossier from the desktop

void Controller::openFilesFromArguments(const QList<QByteArray> &arguments)
{
    // Empty arguments and anything starting with '-' are taken as options, not files, and skipped.
    for (const QByteArray &argument : arguments) {
        if (argument.isEmpty() || argument.startsWith('-'))
            continue;
        // An empty optional means the bytes do not give a usable name. Such an argument gets an
        // information box instead of an open.
        std::optional<QString> texte = chemins::nomDesOctets(argument);
        QByteArray octets = argument;
        // A file URL names its file by the bytes it percent-encodes.
        if (texte) {
            const QUrl url(*texte);
            if (url.isLocalFile()) {
                octets = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
                texte = chemins::nomDesOctets(octets);
            }
        }
        if (!texte) {
            Presenter::current().information(OuvertureDossier::titreOuverture(), chemins::refusDuNom(octets),
                                             QStringLiteral("Fermer"), mainWindow_);
            // When no dossier is open, the title and the files tab are refreshed so the window
            // does not stay empty.
            if (file_.isEmpty()) {
                updateWindowTitle();
                afficheTabFichiers(nullptr);
            }
            continue;
        }
        // A relative argument is made absolute against the current directory before opening.
        openFile(QFileInfo(*texte).absoluteFilePath());
    }
}

bool Controller::openFile(const QString &path)
{
    // Every path through this returns true. An empty path and a refused leave both do nothing.
    if (path.isEmpty())
        return true;
    // The user who stays on a form not yet saved keeps the dossier open.
    if (!confirmLeaveDossier())
        return true;
    const QString previous = file_;
    // The previous dossier is passed along with the new path to the opening routine.
    const QString opened = filesTab_->ouvertureSQLite_v4(path, previous);
    if (opened.isEmpty()) {
        // Nothing was opened: what was open stays open.
        if (file_.isEmpty()) {
            updateWindowTitle();
            afficheTabFichiers(nullptr);
        }
        return true;
    }
    // Computed before file_ is overwritten, since the comparison needs the previous path.
    const bool same = chemins::memeFichier(opened, previous);
    file_ = opened;
    // Opened from the desktop or the command line, it is a dossier the user
    // works on, as one opened from the list: reopened next time, and known
    // when stored on the local disk.
    retientLeDossierOuvert();
    // The dossier is added to the preferences list, and the list shown again, only when
    // litRootPath() is 0.
    if (Preferences().litRootPath() == 0) {
        Functions::addFileToPreferences(file_);
        filesTab_->listFiles();
    }
    // Reopening the same dossier while its gate is closed keeps the gate closed, even if it is no
    // longer locked. A different dossier's gate depends only on its own lock.
    gateClosed_ = verrou::isFileLocked(file_) || (same && gateClosed_);
    filesTab_->setFile(file_);
    filesTab_->setDossierVerrouille(gateClosed_);
    handDossierToScreens();
    updateWindowTitle();
    if (gateClosed_) {
        openedFileIsProtected();
    } else {
        removeProtectedPane();
        fileIsNotProtected();
        // For an unlocked dossier, tab 1's toolbar item is selected. afficheTabTDB below runs in
        // both cases.
        tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(1));
    }
    afficheTabTDB(nullptr);
    return true;
}
