#pragma once
// The in-app browser: one window with a web view in which the application
// opens the official sites on which the user has an account (the employment
// agency, the paid-leave fund, the self-employed portal). After each load of a
// page of the destination's own https hosts it fills the site's login fields
// with the values handed by the opener. PDF documents served by a site are
// saved in the user's downloads folder instead of being shown.
//
// One window serves the whole application (shared()); openers set the
// destination and the login values, then present it:
//
//   auto *browser = WebBrowserWindowController::shared();
//   browser->setDestination(QStringLiteral("conges"));
//   browser->setLoginFromProfile(file);
//   browser->present(profileWindow, windowplacement::FloatingLevel);
//
// The login values live in memory only and are cleared when the window is
// opened for another destination or the dossier changes.

#include "kit/web/MoteurWeb.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QUrl>

class QLabel;
class RVBSButtonCell;
class VueWeb;

class WebBrowserWindowController : public QMainWindow {
    Q_OBJECT
public:
    explicit WebBrowserWindowController(QWidget *parent = nullptr);
    ~WebBrowserWindowController() override;

    // The application's one browser window, created on first use and kept
    // until the application quits.
    static WebBrowserWindowController *shared();
    // The window if one was made, without making it.
    static WebBrowserWindowController *existing();

    // Another dossier was opened, or its gate closed: the window closes and
    // keeps neither the accounts' login values nor the page of an account.
    void oublieLeDossier();

    VueWeb *navigator() const { return navigator_; }

    const QString &destination() const { return destination_; }
    // A destination other than the current one clears every login value.
    void setDestination(const QString &destination);
    const QString &identifiant() const { return identifiant_; }
    void setIdentifiant(const QString &v) { identifiant_ = v; }
    const QString &password() const { return password_; }
    void setPassword(const QString &v) { password_ = v; }
    const QString &zipCode() const { return zipCode_; }
    void setZipCode(const QString &v) { zipCode_ = v; }
    const QString &nom() const { return nom_; }
    void setNom(const QString &v) { nom_ = v; }
    const QString &prenom() const { return prenom_; }
    void setPrenom(const QString &v) { prenom_ = v; }
    const QString &siret() const { return siret_; }
    void setSiret(const QString &v) { siret_ = v; }

    // Reads the destination's login from the profile of the dossier (passwords
    // from the credential store) and sets it; a missing value is "". With no
    // dossier ("") the values are emptied.
    void setLoginFromProfile(const QString &file);

    // Fills the login fields of the page shown in the view, for each destination.
    // The agency's password is never filled.
    void completePEAuthFieldsForWebView(VueWeb *view, const QString &identifiant, const QString &password);
    void completeCSAuthFieldsForWebView(VueWeb *view, const QString &identifiant, const QString &password);
    void completeAEAuthFieldsForWebView(VueWeb *view, const QString &prenom, const QString &nom,
                                        const QString &siret, const QString &password);

    // Opens the destination's public site in the user's own browser.
    void openInBrowser();
    // Loads the destination's sign-in page (the screens' openers).
    void loadStartPage();
    // Loads it unless a page of the destination's own hosts is shown (the profile panes).
    void loadStartPageIfElsewhere();
    // The sign-in page of a destination; an invalid address loads nothing.
    QUrl startPage(const QString &destination) const;
    void setStartPage(const QString &destination, const QUrl &page) { startPages_.insert(destination, page); }
    // Window level, centred over the opener's window, in front and key.
    void present(QWidget *over, int level);

    // Where PDF documents are saved: the user's downloads folder, unless set.
    QString downloadsFolder() const;
    void setDownloadsFolder(const QString &folder) { downloadsFolder_ = folder; }

signals:
    // The login was filled into a page that finished loading (count of inputs filled).
    void loginFilled(int inputs);
    // A PDF document was saved (the path), or could not be.
    void downloadSaved(const QString &path);
    void downloadFailed(const QString &path);

private:
    void loadStarted();
    void loadFinished(bool ok);
    void runFill(VueWeb *view, const QString &script);
    QString downloadRequested(const moteurweb::DemandeTelechargement &download);
    void downloadFinished(const QString &path, bool ok);
    void updateTitle();

    VueWeb *navigator_;
    QLabel *address_;
    RVBSButtonCell *openInBrowserButton_;
    QString destination_;
    QString identifiant_, password_, zipCode_, nom_, prenom_, siret_;
    bool filledThisLoad_ = false;
    QString downloadsFolder_;
    QSet<QString> pendingDownloads_;
    QHash<QString, QUrl> startPages_;
};
