// The main window controller: the auxiliary windows it opens for the screens
// and the start assistant, and its small services (backup, calculator, web
// pages, update feed, alerts, relaunching, quitting).
#include "app/Controller.h"

#include "app/MainWindow.h"
#include "app/browser/WebBrowserWindowController.h"
#include "kit/WindowPlacement.h"
#include "app/UpdateChecker.h"
#include "app/windows/Assistant.h"
#include "app/windows/PdfDossier.h"
#include "app/windows/PdfWindowController.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/browser/LoginFill.h"
#include "app/browser/WebBrowserWindowController.h"
#include "app/profile/ProfileImages.h"
#include "app/profile/ProfilePane.h"
#include "app/profile/ProfileWindowController.h"
#include "app/windows/SupportWindowController.h"
#include "base/AppInfo.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "datafile/ui/FilesViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QUrl>

namespace {
void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void Controller::centreOverMainWindow(QWidget *window) const
{
    if (!window || !mainWindow_)
        return;
    // A window never sized yet takes its own size first, so that it is that size that is centred.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    windowplacement::centreOver(*window, mainWindow_);
}

// ---------------------------------------------------------------- Auxiliary windows

void Controller::showNewPeriodWindow(QObject *sender)
{
    if (gateClosed_)
        return;
    if (!newPeriodWindow_) {
        newPeriodWindow_ = new NewPeriodAssistantWindowController(mainWindow_);
        windowplacement::closesFromKeyboard(*newPeriodWindow_);
    }
    newPeriodWindow_->setFile(file_);
    newPeriodWindow_->setDelegate(dashboardTab());
    centreOverMainWindow(newPeriodWindow_);
    bringToFront(newPeriodWindow_);
    newPeriodWindow_->showWindow(sender);
}

void Controller::afficheFenetreFraisCategorie(QObject *)
{
    if (gateClosed_)
        return;
    if (!feesCategoryWindow_) {
        feesCategoryWindow_ = new FeesCategoryManagementWindowController(mainWindow_);
        windowplacement::closesFromKeyboard(*feesCategoryWindow_);
        // Placed once; afterwards it stays where the user leaves it.
        centreOverMainWindow(feesCategoryWindow_);
    }
    feesCategoryWindow_->setFile(file_);
    feesCategoryWindow_->setDelegate(chargesTab());
    bringToFront(feesCategoryWindow_);
}

void Controller::afficheFenetrePoleEmploiHistoriqueVersements(QObject *sender)
{
    if (gateClosed_)
        return;
    if (!paymentHistoryWindow_) {
        paymentHistoryWindow_ = new PoleEmploiPaymentHistoryWindowController(mainWindow_);
        windowplacement::closesFromKeyboard(*paymentHistoryWindow_);
    }
    paymentHistoryWindow_->setFile(file_);
    paymentHistoryWindow_->setDelegateFiles(this);
    centreOverMainWindow(paymentHistoryWindow_);
    bringToFront(paymentHistoryWindow_);
    paymentHistoryWindow_->showWindow(sender);
}

void Controller::showCSVImportAssistant()
{
    if (gateClosed_)
        return;
    if (!csvImportWindow_) {
        csvImportWindow_ = new CSVImportWindowController(mainWindow_);
        windowplacement::closesFromKeyboard(*csvImportWindow_);
    }
    // The employers go to the dossier the main window holds open.
    csvImportWindow_->setFile(file_);
    centreOverMainWindow(csvImportWindow_);
    bringToFront(csvImportWindow_);
}

void Controller::showCSVExportAssistantForTag(int tag)
{
    if (gateClosed_)
        return;
    if (!csvExportWindow_) {
        csvExportWindow_ = new CSVExportWindowController(mainWindow_);
        windowplacement::closesFromKeyboard(*csvExportWindow_);
    }
    centreOverMainWindow(csvExportWindow_);
    bringToFront(csvExportWindow_);
    if (tag >= 0 && tag < csvExportWindow_->source()->count())
        csvExportWindow_->source()->setCurrentIndex(tag);
    csvExportWindow_->setFile(file_);
    csvExportWindow_->sourceHasChanged();
}

// Paid leave: the fund's member site; taxes: the self-employed portal;
// unemployment insurance: the agency's site. The login is read from the open
// dossier.
void Controller::showWebSite(const QString &destination, QWidget *profileWindow)
{
    if (gateClosed_)
        return;
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    browser->setDestination(destination);
    browser->setLoginFromProfile(file_);
    if (profileWindow) {
        browser->present(profileWindow, windowplacement::NormalLevel);
        browser->loadStartPageIfElsewhere();
        return;
    }
    // The portal stays above the statement whose figures the user copies into it.
    const bool portail = destination == loginfill::autoEntrepreneur();
    browser->present(mainWindow_, portail ? windowplacement::FloatingLevel : windowplacement::NormalLevel);
    if (portail)
        browser->setWindowTitle(QStringLiteral("Auto Entrepreneurs"));
    // The monthly declaration is made on the agency's site.
    if (destination == loginfill::poleEmploi())
        browser->setWindowTitle(QStringLiteral("Actualisation mensuelle auprès de Pôle Emploi"));
    browser->loadStartPage();
}

void Controller::openProfile(QObject *sender)
{
    if (gateClosed_)
        return;
    (void)sender;
    if (!profileWindowController_) {
        // Built with the dossier open now; it lets itself go once closed.
        // The employment-agency pane is the dashboard subsystem's.
        const ProfileWindowController::PaneFactory agencyPane = [this](const QString &file) -> ToolbarPane * {
            auto *pane = new ProfilPoleEmploiViewController;
            pane->setFile(file);
            pane->setFixedWidth(ProfilePane::PaneWidth);
            pane->setToolbarItemImage(profileimages::icon(QStringLiteral("tb_poleemploi_mono.png")));
            pane->setDelegateFiles(this);
            return pane;
        };
        profileWindowController_ = new ProfileWindowController(file_, agencyPane, mainWindow_);
        windowplacement::closesFromKeyboard(*profileWindowController_);
        connect(profileWindowController_, &ProfileWindowController::applyToolbarTheme, this,
                [this]() { applyToolbarTheme(nullptr); });
        connect(profileWindowController_, &ProfileWindowController::updateProfilButtonWithState, this,
                [this](bool state) { updateProfilButtonWithState(state); });
    }
    profileWindowController_->centreOver(mainWindow_);
    profileWindowController_->show();
    profileWindowController_->raise();
    profileWindowController_->activateWindow();
}

ProfileWindowController *Controller::profileWindowController() const
{
    return profileWindowController_.data();
}

PreferencesWindowController *Controller::preferencesWindowController()
{
    if (!preferencesWindowController_) {
        preferencesWindowController_ = new PreferencesWindowController(this, file_, mainWindow_);
        windowplacement::closesFromKeyboard(*preferencesWindowController_);
        connect(preferencesWindowController_, &PreferencesWindowController::checkForUpdatesRequested, this,
                [this]() { checkForUpdates(nullptr); });
    }
    centreOverMainWindow(preferencesWindowController_);
    return preferencesWindowController_;
}

void Controller::openPreferences(QObject *sender)
{
    if (gateClosed_)
        return;
    PreferencesWindowController *window = preferencesWindowController();
    // The security pane works on the dossier open now.
    window->setFile(file_);
    window->showWindow(sender);
}

SupportWindowController *Controller::supportWindowController()
{
    if (!supportWindowController_) {
        supportWindowController_ = new SupportWindowController(this, mainWindow_);
        windowplacement::closesFromKeyboard(*supportWindowController_);
        supportWindowController_->setUrlOpener([this](const QUrl &url) { return urlOpener_(url.toString()); });
    }
    centreOverMainWindow(supportWindowController_);
    return supportWindowController_;
}

PdfDossier &Controller::pdfDossier()
{
    if (!pdfDossier_) {
        pdfDossier_ = std::make_unique<PdfDossier>();
        pdfDossier_->setWindow(mainWindow_);
        pdfDossier_->setFolderOpener([this](const QUrl &url) { return urlOpener_(url.toString()); });
        profilPdfReport_ = std::make_unique<ProfilPdfReport>();
        pdfDossier_->setReportProvider(QStringLiteral("profil"), profilPdfReport_.get());
        // Each screen composes the sections it names.
        for (int index = 0; index < onglets().size(); ++index)
            if (Screen *screen = screenOfTab(index))
                for (const QString &reportName : screen->pdfReportNames())
                    pdfDossier_->setReportProvider(reportName, screen);
    }
    // Nothing of a locked dossier is written.
    pdfDossier_->setFile(gateClosed_ ? QString() : file_);
    return *pdfDossier_;
}

void Controller::afficheFenetrePDF(QObject *)
{
    if (gateClosed_)
        return;
    if (file_.isEmpty()) {
        alertNoFile(QStringLiteral("Export PDF"));
        return;
    }
    if (!pdfWindowController_) {
        pdfWindowController_ = new PdfWindowController(mainWindow_);
        windowplacement::closesFromKeyboard(*pdfWindowController_);
    }
    pdfDossier().afficheFenetrePDF(*pdfWindowController_, mainWindow_);
    // The window hands its choice to the controller, which writes through the dossier.
    pdfWindowController_->setDelegate(this);
}

void Controller::willCreatePdfFolder(const QList<qint64> &sections)
{
    pdfDossier().willCreatePdfFolder(sections);
}

UpdateChecker *Controller::updateChecker()
{
    if (!updateChecker_) {
        updateChecker_ = new UpdateChecker(this);
        updateChecker_->setUrlOpener([this](const QUrl &url) { return urlOpener_(url.toString()); });
    }
    return updateChecker_;
}

void Controller::regateAuxiliaryWindows()
{
    // A window opened on the dossier before keeps its file: left open, it
    // would go on showing or exporting a dossier that is locked or no longer open.
    const QList<QWidget *> fenetres = {newPeriodWindow_, feesCategoryWindow_, paymentHistoryWindow_,
                                       csvImportWindow_, csvExportWindow_,    pdfWindowController_};
    for (QWidget *fenetre : fenetres)
        if (fenetre && fenetre->isVisible())
            fenetre->close();
    // Closed, they keep no dossier either: each is handed it again when shown.
    const QString dossier = gateClosed_ ? QString() : file_;
    if (newPeriodWindow_)
        newPeriodWindow_->setFile(dossier);
    if (feesCategoryWindow_)
        feesCategoryWindow_->setFile(dossier);
    if (paymentHistoryWindow_)
        paymentHistoryWindow_->setFile(dossier);
    if (csvImportWindow_)
        csvImportWindow_->setFile(dossier);
    if (csvExportWindow_)
        csvExportWindow_->setFile(dossier);
    // The profile window is built on its dossier and goes on the next turn of
    // the loop once closed: the next one is built anew, on the dossier open then.
    if (profileWindowController_)
        profileWindowController_->close();
    profileWindowController_.clear();
    if (preferencesWindowController_)
        preferencesWindowController_->setFile(dossier);
    // The assistant copies the dossier open now, and never replaces it; not
    // built yet, it is given it when built.
    assistantFile_ = dossier;
    if (assistant_)
        assistant_->setFile(dossier);
    if (pdfDossier_)
        pdfDossier_->setFile(dossier);
    // The contract templates window, shared by the employers and contracts screens.
    ContractsModelsManagementWindowController::suitLeDossier(dossier);
    // The browser holds the dossier's logins for its accounts' sites.
    if (WebBrowserWindowController *browser = WebBrowserWindowController::existing())
        browser->oublieLeDossier();
}

// ---------------------------------------------------------------- Services

void Controller::showBackupAssistant(QObject *sender)
{
    if (gateClosed_)
        return;
    if (file_.isEmpty()) {
        alertNoFile(QStringLiteral("Gestion des Sauvegardes"));
        return;
    }
    filesTab_->setFile(file_);
    filesTab_->backupFile(sender);
}

QString Controller::calculatriceInstallee() const
{
    for (const QString &name : {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator")}) {
        const QString program = programFinder_(name);
        if (!program.isEmpty())
            return program;
    }
    return QString();
}

void Controller::openCalc(QObject *)
{
    const QString program = calculatriceInstallee();
    if (program.isEmpty()) {
        alerteAvecTitre(QStringLiteral("Calculatrice"),
                        QStringLiteral("Aucune calculatrice n'est installée sur cet ordinateur."),
                        QStringLiteral("Fermer"), QString(), Presenter::Warning, mainWindow_);
        return;
    }
    launcher_(program, {});
}

QString Controller::pageDuSite(const QString &path)
{
    QString site = prefs::readText(QStringLiteral("AdresseSiteWeb")).trimmed();
    if (site.isEmpty())
        return QString();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + path;
}

void Controller::aideEnLigne(QObject *)
{
    const QString page = pageDuSite(QStringLiteral("/help.php"));
    if (!page.isEmpty())
        urlOpener_(page);
}

void Controller::proposerUneIdee(QObject *)
{
    const QString page = pageDuSite(QStringLiteral("/idea.php"));
    if (!page.isEmpty())
        urlOpener_(page);
}

QList<QVariantMap> Controller::feedParametersForUpdater(bool sendingSystemProfile) const
{
    QList<QVariantMap> parameters;
    for (const UpdateChecker::FeedParameter &p : UpdateChecker::feedParametersForUpdater(sendingSystemProfile))
        parameters.append(QVariantMap{{QStringLiteral("key"), p.key},
                                      {QStringLiteral("displayKey"), p.displayKey},
                                      {QStringLiteral("value"), p.value},
                                      {QStringLiteral("displayValue"), p.displayValue}});
    return parameters;
}

void Controller::alerteAvecTitre(const QString &titre, const QString &message, const QString &bouton1,
                                 const QString &bouton2, int style, QObject *fenetre, std::function<void(int)> selecteur)
{
    Presenter::current().alert(titre, message, bouton1, bouton2, style, fenetre ? fenetre : mainWindow_,
                               std::move(selecteur));
}

void Controller::relaunchApp(QObject *sender)
{
    relaunchRequested_ = true;
    // The user stayed on a form not yet saved: nothing is started again.
    if (!quit(sender))
        relaunchRequested_ = false;
}

bool Controller::performRelaunch()
{
    if (!relaunchRequested_)
        return false;
    relaunchRequested_ = false;
    return launcher_(QCoreApplication::applicationFilePath(), {});
}

bool Controller::quit(QObject *)
{
    return mainWindow_->close();
}
