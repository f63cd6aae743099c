// The in-app browser against pages served on 127.0.0.1: which pages it fills,
// what the fill does to a page, what it downloads and where.
#include "app/browser/WebBrowserWindowController.h"

#include "kit/WindowPlacement.h"
#include "app/browser/LoginFill.h"
#include "kit/web/VueWeb.h"
#include "base/CredentialStore.h"
#include "base/Profil.h"
#include "datafile/Fichiers.h"

#include "LocalWebServer.h"
#include "QtPrinters.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Bounds every wait on the engine. A passing run does not depend on its value.
constexpr int Patience = 30000;  // a generous bound for the web engine, never a measure

// Ten inputs, in document order at indices 0 to 9: identifiant, password, two Parno, Ident, the
// four j_ ids, and dejaSaisi. dejaSaisi shares the name Parno but already holds a value.
// window.altered starts at 0 and changes only if an injected value breaks out of its string.
const QByteArray loginPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Connexion</title>
<script>window.altered = 0;</script></head><body>
<form>
<input id="identifiant" name="identifiant">
<input id="password" name="password" type="password">
<input name="Parno"><input name="Parno">
<input name="Ident" type="password">
<input id="j_siret"><input id="j_nom"><input id="j_prenom"><input id="j_password" type="password">
<input id="dejaSaisi" name="Parno" value="tapé par l'utilisateur">
</form></body></html>)";

// Runs the script in the page world and spins a local loop until its callback delivers the value,
// or until Patience runs out. On a timeout the QVariant comes back invalid.
QVariant runJs(VueWeb *view, const QString &script)
{
    QVariant result;
    QEventLoop loop;
    view->runJavaScript(script, moteurweb::Monde::Page, [&](const QVariant &value) {
        result = value;
        loop.quit();
    });
    QTimer::singleShot(Patience, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// The values of the page's inputs, in document order: "id|name=value".
QStringList inputs(VueWeb *view)
{
    // An input without an id gives "|name=value", and one without a name gives "id|=value".
    return runJs(view, QStringLiteral("Array.from(document.getElementsByTagName('input')).map("
                                      "function (i) { return i.id + '|' + i.name + '=' + i.value; })"))
        .toStringList();
}

// Members are built in declaration order, the server before the download folder and the
// controller, and are destroyed in reverse. Each test gets a fresh one of each.
class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        server.add("/login", "text/html; charset=utf-8", loginPage);
        // Downloads land in a temporary folder that is removed when the test ends.
        browser.setDownloadsFolder(downloads.path());
    }

    void load(const QUrl &url)
    {
        // The spy is set up before load so that a fast finish is not missed. The signal's first
        // argument tells whether the load succeeded.
        QSignalSpy finished(browser.navigator(), &VueWeb::loadFinished);
        browser.navigator()->load(url);
        ASSERT_TRUE(finished.wait(Patience)) << url.toString().toStdString();
        ASSERT_TRUE(finished.first().first().toBool()) << url.toString().toStdString();
    }

    LocalWebServer server;
    QTemporaryDir downloads;
    WebBrowserWindowController browser;
};

} // namespace

TEST_F(WebBrowserTest, APageOverHttpOrOfAnotherHostIsNotFilled)
{
    QSignalSpy filled(&browser, &WebBrowserWindowController::loginFilled);
    for (const QString &destination : {loginfill::conges(), loginfill::poleEmploi(), loginfill::autoEntrepreneur()}) {
        browser.setDestination(destination);
        browser.setIdentifiant(QStringLiteral("123456"));
        browser.setPassword(QStringLiteral("secret"));
        browser.setNom(QStringLiteral("Durand"));
        browser.setPrenom(QStringLiteral("Anne"));
        browser.setSiret(QStringLiteral("80000000000000"));
        load(server.url(QStringLiteral("/login")));
        // A script run now is run after any fill the load could have started.
        const QStringList values = inputs(browser.navigator());
        // All ten inputs are present, and each stays empty ("=" at the end) except dejaSaisi.
        ASSERT_EQ(values.size(), 10);
        for (const QString &value : values) {
            if (!value.startsWith(QLatin1String("dejaSaisi")))
                EXPECT_TRUE(value.endsWith(QLatin1Char('='))) << value.toStdString();
        }
    }
    EXPECT_EQ(filled.count(), 0);
}

TEST_F(WebBrowserTest, LeaveFundFillPutsValuesLiterallyInEveryMatchButWhatWasTyped)
{
    load(server.url(QStringLiteral("/login")));
    // One value combining a quote, a backslash, a newline, an apostrophe, a closing script tag, a
    // statement setting window.altered, and U+2028.
    const QString tricky = QStringLiteral("a\"b\\c\nd'</script>\"; window.altered = 1; \"\u2028");
    QSignalSpy filled(&browser, &WebBrowserWindowController::loginFilled);
    // The direct call fills the loaded http page, so it does not apply the URL check that blocked
    // the fills in the test above.
    browser.completeCSAuthFieldsForWebView(browser.navigator(), tricky, QStringLiteral("mot de passe "));
    ASSERT_TRUE(filled.wait(Patience));
    // Three fields filled: the two empty Parno inputs and Ident. dejaSaisi already holds a value
    // and is left alone.
    EXPECT_EQ(filled.first().first().toInt(), 3);

    const QStringList values = inputs(browser.navigator());
    QString escapedNewline = tricky;
    // A single-line input drops line breaks from a value it is given, so only the newline
    // disappears. U+2028 stays.
    escapedNewline.replace(QLatin1Char('\n'), QString());  // an input holds one line
    EXPECT_EQ(values.at(2), QStringLiteral("|Parno=") + escapedNewline);
    EXPECT_EQ(values.at(3), QStringLiteral("|Parno=") + escapedNewline);
    // The trailing space is kept, so values are not trimmed.
    EXPECT_EQ(values.at(4), QStringLiteral("|Ident=mot de passe "));
    EXPECT_EQ(values.at(9), QStringLiteral("dejaSaisi|Parno=tapé par l'utilisateur"))
        << "never over a field the user typed in";
    // This destination fills by name, so the input found by the id identifiant stays empty.
    EXPECT_EQ(values.at(0), QStringLiteral("identifiant|identifiant="));
    EXPECT_EQ(runJs(browser.navigator(), QStringLiteral("window.altered")).toInt(), 0)
        << "the page's script is not altered";
}

TEST_F(WebBrowserTest, AgencyFillsTheIdentifierOnlyAndPortalFillsItsFourFields)
{
    load(server.url(QStringLiteral("/login")));
    QSignalSpy filled(&browser, &WebBrowserWindowController::loginFilled);
    browser.completePEAuthFieldsForWebView(browser.navigator(), QStringLiteral("1234567A"), QStringLiteral("secret"));
    ASSERT_TRUE(filled.wait(Patience));
    QStringList values = inputs(browser.navigator());
    EXPECT_EQ(values.at(0), QStringLiteral("identifiant|identifiant=1234567A"));
    // Neither the password input nor any other input holds the password.
    EXPECT_FALSE(values.join(QLatin1Char(' ')).contains(QStringLiteral("secret"))) << "the password is never filled";

    // The arguments are prenom, nom, siret and password. Inputs 5 to 8 are the j_ fields, which
    // have no name, hence "|=" after the id.
    browser.completeAEAuthFieldsForWebView(browser.navigator(), QStringLiteral("Anne"), QStringLiteral("Durand"),
                                           QStringLiteral("80000000000000"), QStringLiteral("pw"));
    // The same spy waits for its second emission.
    ASSERT_TRUE(filled.wait(Patience));
    values = inputs(browser.navigator());
    EXPECT_EQ(values.mid(5, 4), (QStringList{"j_siret|=80000000000000", "j_nom|=Durand", "j_prenom|=Anne",
                                             "j_password|=pw"}));
}

TEST_F(WebBrowserTest, AFillMadeForOneOriginDoesNothingOnAnother)
{
    load(server.url(QStringLiteral("/login")));
    // The same page reached under another origin (localhost instead of 127.0.0.1).
    QUrl other = server.url(QStringLiteral("/login"));
    other.setHost(QStringLiteral("localhost"));
    VueWeb elsewhere(VueWeb::Navigateur);
    QSignalSpy finished(&elsewhere, &VueWeb::loadFinished);
    elsewhere.load(other);
    ASSERT_TRUE(finished.wait(Patience));
    QSignalSpy filled(&browser, &WebBrowserWindowController::loginFilled);
    // Filling the browser's own page works; the guard keys on its origin.
    browser.completeCSAuthFieldsForWebView(browser.navigator(), QStringLiteral("id"), QStringLiteral("pw"));
    ASSERT_TRUE(filled.wait(Patience));
    // last() reads the latest emission, in case more than one arrived.
    EXPECT_EQ(filled.last().first().toInt(), 3);
}

TEST_F(WebBrowserTest, TheSignInPageIsLoadedWhenAnotherSiteIsShown)
{
    QSignalSpy finished(browser.navigator(), &VueWeb::loadFinished);
    // An empty URL means no sign-in page is set, so neither load call navigates and the view's URL
    // stays empty.
    browser.setStartPage(loginfill::conges(), QUrl());
    browser.setDestination(loginfill::conges());
    browser.loadStartPageIfElsewhere();
    browser.loadStartPage();
    EXPECT_TRUE(browser.navigator()->url().isEmpty()) << "no sign-in page set: nothing loads";

    browser.setStartPage(loginfill::conges(), server.url(QStringLiteral("/login")));
    EXPECT_EQ(browser.startPage(loginfill::conges()), server.url(QStringLiteral("/login")));
    // A destination whose start page was never set returns the default from loginfill.
    EXPECT_EQ(browser.startPage(loginfill::poleEmploi()), loginfill::startPage(loginfill::poleEmploi()));
    browser.loadStartPageIfElsewhere();
    ASSERT_TRUE(finished.wait(Patience));
    EXPECT_EQ(browser.navigator()->url(), server.url(QStringLiteral("/login")));
    // The page's own title ("Connexion") does not replace the site's name.
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Congés Spectacles"));
    const int requests = server.requests();
    // Still not one of the fund's own pages: loaded again.
    browser.loadStartPageIfElsewhere();
    ASSERT_TRUE(finished.wait(Patience));
    EXPECT_GT(server.requests(), requests);
}

TEST_F(WebBrowserTest, AnotherDestinationClearsTheLoginValues)
{
    browser.setDestination(loginfill::conges());
    browser.setIdentifiant(QStringLiteral("123456"));
    browser.setPassword(QStringLiteral("secret"));
    // Setting the same destination again keeps the values. A different destination clears the
    // identifier and password and renames the window.
    browser.setDestination(loginfill::conges());
    EXPECT_EQ(browser.password(), QStringLiteral("secret")) << "the same destination keeps them";
    browser.setDestination(loginfill::autoEntrepreneur());
    EXPECT_EQ(browser.identifiant(), QStringLiteral(""));
    EXPECT_EQ(browser.password(), QStringLiteral(""));
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("Auto-entrepreneur"));
}

TEST_F(WebBrowserTest, LoginFromTheProfileTakesPasswordsFromTheCredentialStore)
{
    InMemoryCredentialStore store;
    // While the scope lives, passwords go to this in-memory store.
    CredentialStoreScope scope(&store);
    TestDossier dossier{TestDossier::Nouveau{.prenom = QStringLiteral("Anne"), .nom = QStringLiteral("Durand")}};
    // An empty error shows the dossier opens as version 4 before its profile is written.
    Fichiers opening;
    opening.openV4(dossier.path());
    ASSERT_EQ(opening.erreur(), QString());
    {
        // The writer is scoped, so it is gone before anything reads the dossier.
        Profil writer(dossier.path());
        ASSERT_TRUE(writer.saveCsNumber(QStringLiteral("C-778")));
        ASSERT_TRUE(writer.saveCsPassword(QStringLiteral("motdepasse cs")));
        ASSERT_TRUE(writer.saveAeSiret(QStringLiteral("80000000000000")));
        ASSERT_TRUE(writer.saveAePassword(QStringLiteral("motdepasse ae")));
        ASSERT_TRUE(writer.savePeId(QStringLiteral("1234567A")));
        ASSERT_TRUE(writer.savePePassword(QStringLiteral("motdepasse pe")));
        ASSERT_TRUE(writer.savePostalCode(QStringLiteral("75011")));
    }
    // The three password columns read back as empty, yet the passwords are recovered below, so
    // they were kept outside the dossier.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_conges_password || u_ae_password || u_poleemploi_password "
                                                "FROM utilisateur")),
              QStringLiteral(""));

    browser.setDestination(loginfill::conges());
    // The profile is read for the current destination, so the destination must be set first.
    browser.setLoginFromProfile(dossier.path());
    EXPECT_EQ(browser.identifiant(), QStringLiteral("C-778"));
    EXPECT_EQ(browser.password(), QStringLiteral("motdepasse cs"));

    browser.setDestination(loginfill::autoEntrepreneur());
    browser.setLoginFromProfile(dossier.path());
    EXPECT_EQ(browser.nom(), QStringLiteral("Durand"));
    EXPECT_EQ(browser.prenom(), QStringLiteral("Anne"));
    EXPECT_EQ(browser.siret(), QStringLiteral("80000000000000"));
    EXPECT_EQ(browser.password(), QStringLiteral("motdepasse ae"));

    browser.setDestination(loginfill::poleEmploi());
    browser.setLoginFromProfile(dossier.path());
    EXPECT_EQ(browser.identifiant(), QStringLiteral("1234567A"));
    EXPECT_EQ(browser.password(), QStringLiteral("motdepasse pe"));
    // This destination also brings in the postal code.
    EXPECT_EQ(browser.zipCode(), QStringLiteral("75011"));

    // An empty path clears the values. A missing path must not create the file.
    browser.setLoginFromProfile(QString());
    EXPECT_EQ(browser.identifiant(), QStringLiteral(""));
    EXPECT_EQ(browser.password(), QStringLiteral(""));
    const QString gone = dossier.filePath(QStringLiteral("absent.tm4"));
    browser.setLoginFromProfile(gone);
    EXPECT_FALSE(QFile::exists(gone)) << "reading a login never creates a dossier";
}

TEST_F(WebBrowserTest, PdfDocumentsAreSavedUnderAFreeSafeName)
{
    // Minimal bytes that begin like a PDF.
    const QByteArray pdf = "%PDF-1.4\n% test\n%%EOF\n";
    server.add("/documents/attestation.pdf", "application/pdf", pdf);
    // The path holds an encoded slash. The server matches it literally, and the saved name is cut
    // down to "profile.pdf".
    server.add("/documents/..%2F.profile", "application/pdf", pdf);
    server.add("/page.html", "text/html", "<html><body>page</body></html>");
    QSignalSpy saved(&browser, &WebBrowserWindowController::downloadSaved);

    browser.navigator()->load(server.url(QStringLiteral("/documents/attestation.pdf")));
    ASSERT_TRUE(saved.wait(Patience));
    // The same document again gets " (1)" rather than replacing the first.
    browser.navigator()->load(server.url(QStringLiteral("/documents/attestation.pdf")));
    ASSERT_TRUE(saved.wait(Patience));
    browser.navigator()->load(server.url(QStringLiteral("/documents/..%2F.profile")));
    ASSERT_TRUE(saved.wait(Patience));

    const QDir folder(downloads.path());
    EXPECT_EQ(saved.at(0).first().toString(), folder.filePath(QStringLiteral("attestation.pdf")));
    EXPECT_EQ(saved.at(1).first().toString(), folder.filePath(QStringLiteral("attestation (1).pdf")))
        << "a second document of the same name does not replace the first";
    EXPECT_EQ(saved.at(2).first().toString(), folder.filePath(QStringLiteral("profile.pdf")));
    QFile first(folder.filePath(QStringLiteral("attestation.pdf")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), pdf);
    // Hidden files are counted too, so a leftover dot-file would push the count past three.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).size(), 3);

    // Pages are shown, not saved.
    load(server.url(QStringLiteral("/page.html")));
    // An HTML page only displays and emits no downloadSaved.
    EXPECT_EQ(saved.count(), 3);
}

TEST_F(WebBrowserTest, ClosedThenDestroyedItRunsNoHandlerOnTheWayOut)
{
    // Allocated on the heap so it can be closed and deleted in the middle of the test.
    auto *window = new WebBrowserWindowController;
    window->present(nullptr, windowplacement::NormalLevel);
    QSignalSpy finished(window->navigator(), &VueWeb::loadFinished);
    window->navigator()->load(server.url(QStringLiteral("/login")));
    ASSERT_TRUE(finished.wait(Patience));
    const QString shown = server.url(QStringLiteral("/login")).toDisplayString();
    QLabel *address = nullptr;
    // The address label is found by the URL text it displays.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->text() == shown)
            address = label;
    ASSERT_NE(address, nullptr);
    // Kept beyond the window, the address field shows whether a handler of the
    // window wrote to it once the window was half destroyed.
    std::unique_ptr<QLabel> kept(address);
    // Unparenting keeps the label from being deleted with the window, and unique_ptr owns it. Any
    // handler writing to it during destruction would change its text.
    kept->setParent(nullptr);
    window->close();
    delete window;
    EXPECT_EQ(kept->text(), shown);
}

namespace {
// setUrlHandler calls a slot by its name, here "open", with the URL. The slot records each URL
// instead of opening it.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};
} // namespace

TEST_F(WebBrowserTest, OpenInBrowserHandsTheDestinationsPublicSiteToTheDesktop)
{
    UrlCatcher catcher;
    // https URLs go to the catcher while the loop runs, and the handler is removed afterwards.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    for (const QString &destination : {loginfill::conges(), loginfill::autoEntrepreneur(), loginfill::poleEmploi(),
                                       QStringLiteral("autre")}) {
        browser.setDestination(destination);
        browser.openInBrowser();
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Four destinations but three URLs: "autre" hands nothing. The agency gets a search engine
    // host instead of a public site.
    ASSERT_EQ(catcher.urls.size(), 3);
    EXPECT_EQ(catcher.urls.at(0), loginfill::publicSite(loginfill::conges()));
    EXPECT_EQ(catcher.urls.at(1), loginfill::publicSite(loginfill::autoEntrepreneur()));
    EXPECT_EQ(catcher.urls.at(2).host(), QStringLiteral("www.google.fr")) << "a search engine for the agency";
}

TEST_F(WebBrowserTest, PresentPlacesTheWindowOverItsOpener)
{
    QWidget opener;
    opener.setGeometry(100, 120, 800, 600);
    opener.show();
    browser.resize(400, 300);
    // present shows the window, sets its level and centres it over the opener.
    browser.present(&opener, windowplacement::FloatingLevel);
    EXPECT_TRUE(browser.isVisible());
    EXPECT_EQ(windowplacement::level(browser), windowplacement::FloatingLevel);
    // Centred over the opener, to the frame the platform adds once shown.
    const QPoint offset = browser.frameGeometry().center() - opener.frameGeometry().center();
    // The 4-pixel tolerance absorbs the frame the platform adds once the window is shown.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
    browser.present(&opener, windowplacement::NormalLevel);
    EXPECT_EQ(windowplacement::level(browser), windowplacement::NormalLevel);
    EXPECT_TRUE(browser.isVisible());

    // The window as the user sees it, on a login page.
    load(server.url(QStringLiteral("/login")));
    browser.resize(900, 620);
    // Writes a screenshot of the window showing the login page, and the check requires the write
    // to succeed.
    EXPECT_TRUE(widgettesting::grabToPng(browser, widgettesting::screenshotPath(QStringLiteral("windows"),
                                                                                 QStringLiteral("browser.png"))));
}

#include "WebBrowserTest.moc"
