#include "app/browser/WebBrowserWindowController.h"

#include "kit/WindowPlacement.h"
#include "app/browser/LoginFill.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/platform/Entier.h"
#include "kit/web/VueWeb.h"
#include "base/Profil.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>

namespace {

QString orEmpty(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// scheme://host[:port], as the page's location.origin gives it.
QString originOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

// The fill script runs only on the document of the origin it was made for:
// a navigation between the decision and the run fills nothing.
QString guarded(const QString &origin, const QString &script)
{
    return QStringLiteral("(window.location.origin === %1) ? %2 : 0;")
        .arg(loginfill::jsStringLiteral(origin), script.trimmed().chopped(1));
}

} // namespace

WebBrowserWindowController::WebBrowserWindowController(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("WebBrowserWindowController"));
    // A profile of the window's own, kept in memory: its cookies and its
    // downloads concern this window only.
    navigator_ = new VueWeb(VueWeb::Navigateur, this);
    navigator_->setTelechargement(
        [this](const moteurweb::DemandeTelechargement &download) { return downloadRequested(download); });
    setCentralWidget(navigator_);

    auto *bar = new QToolBar(this);
    bar->setMovable(false);
    bar->setFloatable(false);
    auto *row = new QWidget(bar);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 2, 8, 2);
    address_ = new QLabel(row);
    address_->setTextFormat(Qt::PlainText);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    address_->setMinimumWidth(200);
    address_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(address_, 1);
    openInBrowserButton_ = new RVBSButtonCell(QStringLiteral("Ouvrir dans le navigateur"), row);
    openInBrowserButton_->setStyle(QStringLiteral("Primary"));
    openInBrowserButton_->setMinimumSize(190, 26);
    layout->addWidget(openInBrowserButton_);
    bar->addWidget(row);
    addToolBar(Qt::TopToolBarArea, bar);
    statusBar()->setSizeGripEnabled(true);

    connect(openInBrowserButton_, &QPushButton::clicked, this, &WebBrowserWindowController::openInBrowser);
    connect(navigator_, &VueWeb::loadStarted, this, &WebBrowserWindowController::loadStarted);
    connect(navigator_, &VueWeb::loadFinished, this, &WebBrowserWindowController::loadFinished);
    connect(navigator_, &VueWeb::urlChanged, this, [this](const QUrl &url) {
        address_->setText(url.isEmpty() ? QString() : url.toDisplayString());
    });
    connect(navigator_, &VueWeb::downloadFinished, this, &WebBrowserWindowController::downloadFinished);

    // Closed from the keyboard as the other windows are, but for Escape,
    // which the pages use themselves (their menus, their dialogs).
    windowplacement::closesFromKeyboard(*this, /*escape=*/false);

    resize(1024, 760);
    updateTitle();
}

WebBrowserWindowController::~WebBrowserWindowController()
{
    // The view reports its page's end (its address, its load) as it goes,
    // when this window is already half destroyed.
    navigator_->disconnect(this);
}

namespace {
QPointer<WebBrowserWindowController> instance;
} // namespace

WebBrowserWindowController *WebBrowserWindowController::existing()
{
    return instance.data();
}

void WebBrowserWindowController::oublieLeDossier()
{
    close();
    for (QString *value : {&identifiant_, &password_, &zipCode_, &nom_, &prenom_, &siret_})
        *value = QStringLiteral("");
    // A signed-in page would show the previous dossier's account at the next opening.
    if (!navigator_->url().isEmpty())
        navigator_->setHtml(QString());
}

WebBrowserWindowController *WebBrowserWindowController::shared()
{
    if (!instance) {
        instance = new WebBrowserWindowController;
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, instance.data(),
                             [] { delete instance.data(); });
    }
    return instance.data();
}

void WebBrowserWindowController::setDestination(const QString &destination)
{
    if (destination != destination_) {
        // The login of one site never goes to another.
        for (QString *value : {&identifiant_, &password_, &zipCode_, &nom_, &prenom_, &siret_})
            *value = QStringLiteral("");
    }
    destination_ = destination;
    updateTitle();
}

void WebBrowserWindowController::setLoginFromProfile(const QString &file)
{
    for (QString *value : {&identifiant_, &password_, &zipCode_, &nom_, &prenom_, &siret_})
        *value = QStringLiteral("");
    // A dossier that is gone is not created again by reading it.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const auto profil = Profil::initDepuisLaTableV4(file);
    if (destination_ == loginfill::poleEmploi()) {
        identifiant_ = orEmpty(profil->identifiantPoleEmploi());
        password_ = orEmpty(profil->pePassword());
        zipCode_ = orEmpty(profil->codePostal());
    } else if (destination_ == loginfill::conges()) {
        identifiant_ = orEmpty(profil->identifiantCongesSpectacles());
        password_ = orEmpty(profil->csPassword());
    } else if (destination_ == loginfill::autoEntrepreneur()) {
        nom_ = orEmpty(profil->nom());
        prenom_ = orEmpty(profil->prenom());
        siret_ = orEmpty(profil->aeSiret());
        password_ = orEmpty(profil->aePassword());
    }
}

void WebBrowserWindowController::completePEAuthFieldsForWebView(VueWeb *view, const QString &identifiant,
                                                                const QString &password)
{
    runFill(view, loginfill::fillScript(loginfill::targets(loginfill::poleEmploi(), identifiant, password, {}, {}, {})));
}

void WebBrowserWindowController::completeCSAuthFieldsForWebView(VueWeb *view, const QString &identifiant,
                                                                const QString &password)
{
    runFill(view, loginfill::fillScript(loginfill::targets(loginfill::conges(), identifiant, password, {}, {}, {})));
}

void WebBrowserWindowController::completeAEAuthFieldsForWebView(VueWeb *view, const QString &prenom,
                                                                const QString &nom, const QString &siret,
                                                                const QString &password)
{
    runFill(view,
            loginfill::fillScript(loginfill::targets(loginfill::autoEntrepreneur(), {}, password, nom, prenom, siret)));
}

void WebBrowserWindowController::runFill(VueWeb *view, const QString &script)
{
    if (!view)
        return;
    const QString origin = originOf(view->url());
    // Answered by the page, a child of the window, also as it goes.
    const Entier<WebBrowserWindowController> self(this);
    // The application's own world: the page's scripts cannot see or change ours.
    view->runJavaScript(guarded(origin, script), moteurweb::Monde::Application, [self](const QVariant &result) {
        if (self)
            emit self.get()->loginFilled(result.toInt());
    });
}

void WebBrowserWindowController::loadStarted() { filledThisLoad_ = false; }

void WebBrowserWindowController::loadFinished(bool ok)
{
    // Once per load, in the top frame, and only on the destination's own https hosts.
    if (!ok || filledThisLoad_ || !loginfill::shouldFill(destination_, navigator_->url()))
        return;
    filledThisLoad_ = true;
    if (destination_ == loginfill::poleEmploi())
        completePEAuthFieldsForWebView(navigator_, identifiant_, password_);
    else if (destination_ == loginfill::conges())
        completeCSAuthFieldsForWebView(navigator_, identifiant_, password_);
    else if (destination_ == loginfill::autoEntrepreneur())
        completeAEAuthFieldsForWebView(navigator_, prenom_, nom_, siret_, password_);
}

void WebBrowserWindowController::openInBrowser()
{
    const QUrl site = loginfill::publicSite(destination_);
    if (site.isValid())
        QDesktopServices::openUrl(site);
}

QUrl WebBrowserWindowController::startPage(const QString &destination) const
{
    return startPages_.contains(destination) ? startPages_.value(destination) : loginfill::startPage(destination);
}

void WebBrowserWindowController::loadStartPage()
{
    const QUrl start = startPage(destination_);
    if (start.isValid())
        navigator_->load(start);
}

void WebBrowserWindowController::loadStartPageIfElsewhere()
{
    const QUrl start = startPage(destination_);
    if (!start.isValid())
        return;
    if (loginfill::shouldFill(destination_, navigator_->url()))
        return;
    navigator_->load(start);
}

void WebBrowserWindowController::present(QWidget *over, int level)
{
    windowplacement::setLevel(*this, level);
    // Centred at the size it will be shown with, never larger than the screen
    // it opens on, its title bar included.
    resize(size().expandedTo(minimumSizeHint()));
    if (const QScreen *ecran = over ? over->screen() : screen())
        resize(size().boundedTo(ecran->availableGeometry().size() - QSize(0, 40)));
    windowplacement::centreOver(*this, over);
    show();
    raise();
    activateWindow();
}

QString WebBrowserWindowController::downloadsFolder() const
{
    if (!downloadsFolder_.isEmpty())
        return downloadsFolder_;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return folder.isEmpty() ? QDir::home().filePath(QStringLiteral("Downloads")) : folder;
}

QString WebBrowserWindowController::downloadRequested(const moteurweb::DemandeTelechargement &download)
{
    if (download.typeMime != QLatin1String("application/pdf"))
        return QString();
    QString suggested = download.adresse.fileName();
    if (suggested.isEmpty())
        suggested = download.nomPropose;
    const QString folder = downloadsFolder();
    QDir().mkpath(folder);
    const QString path = loginfill::freeDownloadPath(folder, loginfill::safeDownloadName(suggested), pendingDownloads_);
    pendingDownloads_.insert(path);
    return path;
}

void WebBrowserWindowController::downloadFinished(const QString &path, bool ok)
{
    pendingDownloads_.remove(path);
    if (ok) {
        statusBar()->showMessage(
            QStringLiteral("Document enregistré dans les téléchargements : %1").arg(QFileInfo(path).fileName()));
        emit downloadSaved(path);
    } else {
        statusBar()->showMessage(
            QStringLiteral("Le document %1 n'a pas pu être téléchargé.").arg(QFileInfo(path).fileName()));
        emit downloadFailed(path);
    }
}

void WebBrowserWindowController::updateTitle()
{
    // The window keeps the name of the site, or the title its opener gives it,
    // whatever page of the site is shown.
    const QString site = loginfill::title(destination_);
    setWindowTitle(site.isEmpty() ? QStringLiteral("Navigateur") : site);
}
