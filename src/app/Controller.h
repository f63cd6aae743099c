#pragma once
// The main window controller: the application's delegate, the main window's
// and the tab view's delegate, and the one object through which screens, panes
// and the start assistant call back the shell. It holds the path of the open
// dossier ("" when none is open) and hands it to a screen each time its tab is
// shown. It only routes: every screen keeps its own behaviour.
//
// Start-up runs in two phases: awakeFromNib() once the main window is built,
// applicationDidFinishLaunching() once it is shown.

#include "kit/Protocols.h"
#include "kit/Screen.h"

#include <QDate>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class Assistant;
class ChargesViewController;
class CongesSpectaclesViewController;
class ContractsViewController;
class CSVExportWindowController;
class CSVImportWindowController;
class DashboardViewController;
class DroitsVoisinsViewController;
class EmployersViewController;
class FeesCategoryManagementWindowController;
class FilesViewController;
class FiscaliteViewController;
class LeftBar;
class LockPopOver;
class MainToolbar;
class MainWindow;
class ManagerViewController;
class NewPeriodAssistantWindowController;
class PoleEmploiPaymentHistoryWindowController;
class PoleEmploiViewController;
class PdfDossier;
class pdfReportProtocol;
class PdfWindowController;
class PreferencesWindowController;
class UpdateChecker;
class ProfileWindowController;
class ProtectedViewController;
class QAction;
class QMenu;
class QToolButton;
class QWidget;
class RVBadge;
class SecuriteSocialeViewController;
class SupportWindowController;
class TabView;

class Controller : public QObject,
                   public filesProtocol,
                   public controllerProtocol,
                   public tabsProtocol,
                   public toolbarProtocol,
                   public pdfProtocol {
    Q_OBJECT
public:
    // One item of the tab view, by index: its identifier, the toolbar item that
    // shows it (none for the file manager, which the left bar's button shows,
    // and for the lock), its shortcut in the "Affichage" menu, its screen, its
    // show operation, and whether "LastTabUsed" is written to disk at once.
    struct Onglet {
        QString identifier;
        QString toolbarItem;
        QKeySequence shortcut;
        Screen *(*screen)(const Controller &);  // none for the lock item
        void (Controller::*show)(QObject *sender);
        bool synchronise = false;
    };
    static const QList<Onglet> &onglets();

    // Identifiers of the tab items, by index.
    static const QStringList &tabIdentifiers();
    // Identifiers of the toolbar items that show a screen (none for the file
    // manager's tab 0, which the left bar's button shows).
    static QString toolbarIdentifierForTab(int index);
    static QString productName() { return QStringLiteral("Tramelo"); }
    // The main window's title with that dossier open ("" for none).
    static QString windowTitleFor(const QString &path);

    explicit Controller(QObject *parent = nullptr);
    ~Controller() override;

    // ---- What the machine offers, replaceable by tests
    // The user's documents folder, where the folder "Tramelo" lives.
    QString documentsFolder() const;
    void setDocumentsFolder(const QString &folder) { documentsFolder_ = folder; }
    // Today's calendar day (the clock's unless set).
    QDate today() const;
    void setToday(const QDate &day) { today_ = day; }
    // Starts a program; the default starts it detached.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // Opens a web page in the user's browser.
    using UrlOpener = std::function<bool(const QString &url)>;
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    // Where programs are looked for (the PATH unless set).
    void setProgramFinder(std::function<QString(const QString &)> finder) { programFinder_ = std::move(finder); }

    // ---- Start-up and shutdown
    // Phase A. False when the user chose to quit at the folder question.
    bool awakeFromNib();
    // Phase B.
    void applicationDidFinishLaunching();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    // Before quitting: the forms holding input not yet saved ask whether to
    // save it (false: the user stays, nothing else is asked), then the backup
    // offer, which never cancels quitting.
    bool applicationShouldTerminate();
    // Stores the open dossier as the one to reopen. Runs once.
    void applicationWillTerminate();
    // A dossier handed over by the desktop or the command line.
    bool openFile(const QString &path);
    // The dossiers named by the program's arguments, as their bytes came
    // (paths or file URLs; options left out), each opened by openFile. A name
    // whose bytes do not come back from its text (not UTF-8) would open
    // another file: it opens nothing and the user is told why.
    void openFilesFromArguments(const QList<QByteArray> &arguments);
    // True once the user asked to quit during start-up.
    bool terminateRequested() const { return terminateRequested_; }
    // True when quitting is to start the application again.
    bool relaunchRequested() const { return relaunchRequested_; }

    // ---- The open dossier
    const QString &file() const { return file_; }
    // The open dossier is locked and its password has not been given yet.
    bool isGateClosed() const { return gateClosed_; }
    qint64 focusedAdvancedControlIndex() const;
    void setFocusedAdvancedControlIndex(qint64 index);

    // ---- Screens, windows and views (the main window description)
    MainWindow *mainWindow() const { return mainWindow_; }
    QWidget *window() const;
    TabView *ongletsNuvra() const { return ongletsNuvra_; }
    MainToolbar *tb() const { return tb_; }
    LeftBar *leftBar() const { return leftBar_; }
    QToolButton *tbFiles() const { return tbFiles_; }
    QToolButton *lockButton() const { return lockButton_; }
    RVBadge *badgeAlertes() const { return badgeAlertes_; }
    int nombreAlertes() const { return nombreAlertes_; }
    QMenu *alertesMenu() const { return alertesMenu_; }
    QMenu *appMenu() const { return appMenu_; }
    LockPopOver *lockPopOver() const { return lockPopOver_; }
    ProtectedViewController *protectedViewController() const { return protectedViewController_; }
    // The start assistant, built the first time it is needed (not with the window).
    Assistant *assistant();

    // The file manager is built with the window; every other screen the first
    // time it is asked for (its tab shown, a call of the shell), installed in
    // its tab then.
    FilesViewController *filesTab() const { return filesTab_; }
    DashboardViewController *dashboardTab() const;
    EmployersViewController *employersTab() const;
    ContractsViewController *contractsTab() const;
    ChargesViewController *chargesTab() const;
    SecuriteSocialeViewController *securiteSocialeTab() const;
    CongesSpectaclesViewController *congesTab() const;
    FiscaliteViewController *fiscaliteTab() const;
    PoleEmploiViewController *poleEmploiTab() const;
    DroitsVoisinsViewController *dvTab() const;
    ManagerViewController *managerTab() const;

    // The add item: enabled, label and image.
    QAction *tbAddEverything() const;
    bool isAddEverythingEnabled() const;

    // ---- Tabs (the show operations and their shortcuts)
    void afficheTabFichiers(QObject *sender);
    void afficheTabTDB(QObject *sender) override;
    void afficheTabEmployeurs(QObject *sender);
    void afficheTabContrats(QObject *sender);
    void afficheTabFrais(QObject *sender);
    void showSecuriteSocialeTab(QObject *sender);
    void afficheTabConges(QObject *sender);
    void afficheTabFiscalite(QObject *sender);
    void afficheTabPoleEmploi(QObject *sender);
    void showDvTab(QObject *sender);
    void showManagerTab(QObject *sender);
    void afficheTabLock(QObject *sender);
    void afficheTabContratsNonPayes(QObject *sender);
    // Shows the tab at that index of the tab view, as its toolbar item does.
    void afficheTab(int index, QObject *sender);
    // The screen of a tab, built when it was not yet; none for the lock item.
    Screen *screenOfTab(int index) const;
    // The same, only when it has been built already.
    Screen *builtScreenOfTab(int index) const { return builtScreens_.value(index, nullptr); }
    // What a screen is handed: the open dossier, its gate and today.
    ScreenContext screenContext() const;
    // Input not yet saved: before the tab shown is left (or shown again) its
    // screen's form asks whether to save it; before the dossier changes or the
    // application quits, every screen's does, the one shown first. False when
    // the user chose to stay.
    bool confirmLeaveTab();
    bool confirmLeaveDossier();

    void menuActualisationMensuelle(QObject *sender);
    void menuAnalyses(QObject *sender);
    void menuSimulation(QObject *sender);
    void menuNewFile(QObject *sender);
    void menuOpenFile(QObject *sender);
    void tdbLanceAnalyse(QObject *sender) override;
    void updateContractsFiltersFromTaxesWithEmployer(const QString &employer, const QDate &from,
                                                     const QDate &to) override;

    void tabViewDidSelectTabViewItem(const QString &identifier);
    void windowDidResize();
    void windowDidEndLiveResize();
    void refreshTimeline();

    // ---- Toolbar and the shared add button
    void addEverything(QObject *sender);
    bool validateToolbarItem(const QString &identifier) const;
    void changeStateAddEverythingBttn(bool enabled) override;
    void changeAddEverythingBttnLabel(int feminine) override;
    void resetAddEverythingBttn() override;
    void switchAddEverythingBttnToCancel() override;
    void updateProfilButtonWithState(bool state) override;
    void applyToolbarTheme(QObject *sender) override;
    void checkFormUpdateMenuItemPerformAction() override;
    void openSupport(QObject *sender) override;

    // ---- Alerts
    void calculeAlertes();
    void windowDidBecomeKey();
    void tdbAlertesDeclaMensuelleClick(QObject *sender);
    void tdbAlertesCongesSpectaclesClick(QObject *sender);
    void tdbAlertesSauvegardeClick(QObject *sender);

    // ---- File events
    void didCreateNewFile(const DescriptionNouveauFichier &description) override;
    void didCreateExampleFile(const QString &path) override;
    void didOpenFile(const QString &path) override;
    void didOpenFile(const ResultatOuverture &ouverture) override;
    void fileWillClose() override;
    bool fileMayClose() override { return confirmLeaveDossier(); }
    void fileIsProtected() override;
    void openedFileIsProtected() override;
    void fileIsNotProtected() override;
    void fileHasBeenUnlocked() override;

    // ---- Lock popover
    void showLockPopOver(QWidget *sender);
    void showPassword(QObject *sender);
    void showPasswordChange(QObject *sender);
    void backHome(QObject *sender);
    void saveLockStatus(QObject *sender);
    void changePassword(QObject *sender);
    void controlTextDidChange();
    // The image the lock indicator shows: "locked" or "unlocked".
    QString lockButtonImage() const { return lockButtonImage_; }

    // ---- Auxiliary windows and services
    void showNewPeriodWindow(QObject *sender);
    void afficheFenetreFraisCategorie(QObject *sender);
    void afficheFenetrePoleEmploiHistoriqueVersements(QObject *sender);
    void showCSVImportAssistant() override;
    void showCSVExportAssistantForTag(int tag) override;
    // Paid leave
    void showWebSite(const QString &destination, QWidget *profileWindow = nullptr) override;
    void showBackupAssistant(QObject *sender);
    // The first calculator of the desktop found ("gnome-calculator", "kcalc",
    // "galculator"); without one, the menu leaves the item out and says so if reached.
    void openCalc(QObject *sender);
    QString calculatriceInstallee() const;
    void aideEnLigne(QObject *sender);
    void proposerUneIdee(QObject *sender);
    void openProfile(QObject *sender) override;
    void openPreferences(QObject *sender);
    // The application menu's "Vérifier les mises à jour...": reads the update
    // feed and tells of a newer version (UpdateChecker).
    void checkForUpdates(QObject *sender);
    // The PDF dossier window, and the writing of the sections it hands over.
    void afficheFenetrePDF(QObject *sender);
    void willCreatePdfFolder(const QList<qint64> &sections) override;
    void chargesCallBack(const QString &) override {}
    // The parameters added to the update feed's request: one, "shortVersion".
    QList<QVariantMap> feedParametersForUpdater(bool sendingSystemProfile) const;
    void alerteAvecTitre(const QString &titre, const QString &message, const QString &bouton1,
                         const QString &bouton2, int style, QObject *fenetre,
                         std::function<void(int)> selecteur = {});
    // Asks to start the application again once it has quit, then quits.
    void relaunchApp(QObject *sender);
    // Starts the application again when relaunchApp asked for it; called once
    // the run loop has ended, so that the new process reads what this one stored.
    bool performRelaunch();
    // Closes the main window, which quits; false when the user stayed (a form
    // whose input is not yet saved).
    bool quit(QObject *sender);

    NewPeriodAssistantWindowController *newPeriodWindow() const { return newPeriodWindow_; }
    FeesCategoryManagementWindowController *feesCategoryWindow() const { return feesCategoryWindow_; }
    PoleEmploiPaymentHistoryWindowController *paymentHistoryWindow() const { return paymentHistoryWindow_; }
    CSVImportWindowController *csvImportWindow() const { return csvImportWindow_; }
    CSVExportWindowController *csvExportWindow() const { return csvExportWindow_; }
    PreferencesWindowController *preferencesWindowController();
    // The profile window while it is open; none once it has been closed.
    ProfileWindowController *profileWindowController() const;
    SupportWindowController *supportWindowController();
    PdfWindowController *pdfWindowController() const { return pdfWindowController_; }
    // The PDF dossier: screens that write a section register with it.
    PdfDossier &pdfDossier();
    UpdateChecker *updateChecker();

    // A web page of the product's site: the address set in the preferences
    // followed by the path; empty when no address is set.
    static QString pageDuSite(const QString &path);

    // Moves a window so that it is centred over the main window.
    void centreOverMainWindow(QWidget *window) const;

private:
    void buildMainWindow();
    void buildMenus();
    void buildAlertesMenu();
    void connectToolbar();
    void installScreens();
    // The lock item's page, made the first time it is needed.
    QWidget *installLockPage();
    // Behind the gate, the keyboard to the password of the unlock pane on view.
    void giveKeyboardToLock();
    // The one call of every show operation: the screen prepares itself, then
    // its tab is selected and remembered.
    void afficheOnglet(int index, QObject *sender);
    // True when the tab at that index is the one shown (a show operation the
    // user cancelled at the question about input not yet saved leaves it).
    bool isTabShown(int index) const;
    // The toolbar shows the item of the tab shown.
    void selectToolbarForShownTab();
    // The open dossier or its gate changed: every screen is told.
    void handDossierToScreens();
    // The same change for the auxiliary windows: those that show or export
    // the dossier close, the preferences' security pane gets the dossier anew
    // (none behind the gate).
    void regateAuxiliaryWindows();
    // Writes the open dossier to disk at once as the one to reopen, so that
    // an abrupt end reopens it, not the one before.
    void retientLeDossierOuvert();
    void updateWindowTitle();
    void showPlannedBackupQuestion();
    void prepareProtectedPane(bool withName);
    void layProtectedPane(QWidget *over);
    void removeProtectedPane();
    void selectToolbarForTab(int index);
    void storeLastTab(const QString &identifier, bool synchronise);
    void applyAddEverythingState();
    void setLockButtonImage(const QString &name);
    void alertNoFile(const QString &title);
    // False, after telling nothing, while the open dossier is locked.
    bool gateOpen() const { return !gateClosed_; }
    void placeBadge();

    QString file_;
    bool gateClosed_ = false;
    QString documentsFolder_;
    QDate today_;
    Launcher launcher_;
    UrlOpener urlOpener_;
    std::function<QString(const QString &)> programFinder_;
    bool terminateRequested_ = false;
    bool relaunchRequested_ = false;
    bool terminated_ = false;
    bool alertsComputed_ = false;

    MainWindow *mainWindow_ = nullptr;
    TabView *ongletsNuvra_ = nullptr;
    MainToolbar *tb_ = nullptr;
    LeftBar *leftBar_ = nullptr;
    QToolButton *tbFiles_ = nullptr;
    QToolButton *lockButton_ = nullptr;
    QString lockButtonImage_;
    RVBadge *badgeAlertes_ = nullptr;
    int nombreAlertes_ = 0;
    QMenu *alertesMenu_ = nullptr;
    QMenu *appMenu_ = nullptr;
    LockPopOver *lockPopOver_ = nullptr;
    ProtectedViewController *protectedViewController_ = nullptr;
    Assistant *assistant_ = nullptr;
    // The dossier the assistant is given when built (none behind the gate).
    QString assistantFile_;
    bool addEnabled_ = true;

    FilesViewController *filesTab_ = nullptr;
    mutable DashboardViewController *dashboardTab_ = nullptr;
    mutable EmployersViewController *employersTab_ = nullptr;
    mutable ContractsViewController *contractsTab_ = nullptr;
    mutable ChargesViewController *chargesTab_ = nullptr;
    mutable SecuriteSocialeViewController *securiteSocialeTab_ = nullptr;
    mutable CongesSpectaclesViewController *congesTab_ = nullptr;
    mutable FiscaliteViewController *fiscaliteTab_ = nullptr;
    mutable PoleEmploiViewController *poleEmploiTab_ = nullptr;
    mutable DroitsVoisinsViewController *dvTab_ = nullptr;
    mutable ManagerViewController *managerTab_ = nullptr;
    mutable QHash<int, Screen *> builtScreens_;
    // A screen just built: the shell's protocols, the dossier, its tab.
    void installScreen(Screen *screen, int index);
    template <typename T>
    T *buildScreen(T *&screen, int index) const;

    NewPeriodAssistantWindowController *newPeriodWindow_ = nullptr;
    FeesCategoryManagementWindowController *feesCategoryWindow_ = nullptr;
    PoleEmploiPaymentHistoryWindowController *paymentHistoryWindow_ = nullptr;
    CSVImportWindowController *csvImportWindow_ = nullptr;
    CSVExportWindowController *csvExportWindow_ = nullptr;
    PreferencesWindowController *preferencesWindowController_ = nullptr;
    QPointer<ProfileWindowController> profileWindowController_;
    SupportWindowController *supportWindowController_ = nullptr;
    PdfWindowController *pdfWindowController_ = nullptr;
    std::unique_ptr<PdfDossier> pdfDossier_;
    std::unique_ptr<pdfReportProtocol> profilPdfReport_;
    UpdateChecker *updateChecker_ = nullptr;
};

// The controller's name as the screens' operations name it.
using controller = Controller;
