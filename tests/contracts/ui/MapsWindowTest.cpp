// The route window against the stub maps service.
#include "contracts/ui/MapsWindowController.h"

#include "base/PreferenceKeys.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"

#include "CarteTesting.h"
#include "ScriptedPresenter.h"
#include "WidgetTesting.h"

#include <QLabel>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace cartetesting;

namespace {

// Each test gets its own ServiceBouchon, ScriptedPresenter and window; SetUp writes the map
// preferences and TearDown blanks them, so one test's configuration never carries into the next.
class MapsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ConfigurationCarte configuration = ServiceBouchon::configuration();
        prefs::writeText(QStringLiteral("AdresseScriptCarte"), configuration.adresseScript);
        prefs::writeText(QStringLiteral("CleCarte"), configuration.cle);
        // A dossier path is needed because mapChoice refuses to act without one; latitude 45.75
        // and longitude 4.85 come back from the page as the centre "45.75,4.85@7".
        fenetre.setFile(QStringLiteral("/dossiers/test.tm4"));
        fenetre.setLatitude(45.75);
        fenetre.setLongitude(4.85);
        fenetre.setAdresseDomicile(QStringLiteral("1 rue A 75001 Paris"));
        fenetre.setAdresseDestination(QStringLiteral("2 quai B 69002 Lyon"));
    }
    // With both keys blanked, the next window sees the map as not configured unless its SetUp
    // writes them again.
    void TearDown() override
    {
        prefs::writeText(QStringLiteral("AdresseScriptCarte"), QString());
        prefs::writeText(QStringLiteral("CleCarte"), QString());
    }
    // Polls for the route result in 20 ms rounds, up to Patience / 20 of them, so about Patience
    // milliseconds in all, and stops as soon as the time label has text. If Patience is under 20
    // there are no rounds and only the final check runs. Only the time label is watched.
    bool labelsRemplis()
    {
        for (int i = 0; i < Patience / 20 && fenetre.timeLabel()->text().isEmpty(); ++i) {
            // Each round runs a local event loop that quits after 20 ms, so the page and its
            // callbacks can run while the wait stays bounded.
            QEventLoop boucle;
            QTimer::singleShot(20, &boucle, &QEventLoop::quit);
            boucle.exec();
        }
        return !fenetre.timeLabel()->text().isEmpty();
    }

    // Members are built in declaration order and destroyed in reverse, so the service and
    // presenter exist for the window's whole life.
    ServiceBouchon service;
    ScriptedPresenter presenter;
    MapsWindowController fenetre;
};

} // namespace

TEST_F(MapsWindowTest, TheRouteShowsItsDistanceAndTime)
{
    // Becoming key gives the first page load and fills the labels; it also selects segment 1, the
    // route.
    fenetre.windowDidBecomeKey();
    ASSERT_TRUE(attendChargement(*fenetre.webView(), 1));
    ASSERT_TRUE(labelsRemplis());
    EXPECT_EQ(fenetre.distanceLabel()->text(), QStringLiteral("12,3 km"));
    EXPECT_EQ(fenetre.timeLabel()->text(), QStringLiteral("15 min"));
    EXPECT_EQ(fenetre.labelTrajets()->text(), QStringLiteral("Destination : 2 quai B 69002 Lyon"));
    EXPECT_EQ(fenetre.bttnChoice()->selectedSegment(), 1);
    EXPECT_EQ(evalue(fenetre.webView(), QStringLiteral("window.stubAdresses.join('|')")).toString(),
              QStringLiteral("1 rue A 75001 Paris"));
    EXPECT_EQ(evalue(fenetre.webView(), QStringLiteral("window.stubCentres[0]")).toString(),
              QStringLiteral("45.75,4.85@7"));
    EXPECT_FALSE(evalue(fenetre.webView(), QStringLiteral("window.stubTrafic === true")).toBool());
}

TEST_F(MapsWindowTest, ChoosingAnAddressGeocodesItAndBecomingKeyBringsTheRouteBack)
{
    // Traffic is turned on first so the test can show that a single-address choice turns it back
    // off.
    fenetre.switchTraffic()->setOn(true);
    // Segment 2 shows the destination alone and segment 0 the home address; each choice reloads
    // the page, so the load count goes 1, 2, 3.
    fenetre.bttnChoice()->setSelectedSegment(2);
    fenetre.mapChoice();
    ASSERT_TRUE(attendChargement(*fenetre.webView(), 1));
    ASSERT_TRUE(attend(fenetre.webView(), QStringLiteral("window.stubAdresses.length == 1")));
    EXPECT_EQ(evalue(fenetre.webView(), QStringLiteral("window.stubAdresses[0]")).toString(),
              QStringLiteral("2 quai B 69002 Lyon"));
    EXPECT_FALSE(fenetre.switchTraffic()->isOn());
    EXPECT_TRUE(fenetre.timeLabel()->text().isEmpty());  // no route, no distance

    fenetre.bttnChoice()->setSelectedSegment(0);
    fenetre.mapChoice();
    ASSERT_TRUE(attendChargement(*fenetre.webView(), 2));
    ASSERT_TRUE(attend(fenetre.webView(), QStringLiteral("window.stubAdresses.length == 1")));
    EXPECT_EQ(evalue(fenetre.webView(), QStringLiteral("window.stubAdresses[0]")).toString(),
              QStringLiteral("1 rue A 75001 Paris"));

    // Becoming key puts the selection back on segment 1 before the third load, and the route's
    // time fills the label again.
    fenetre.windowDidBecomeKey();
    EXPECT_EQ(fenetre.bttnChoice()->selectedSegment(), 1);
    ASSERT_TRUE(attendChargement(*fenetre.webView(), 3));
    ASSERT_TRUE(labelsRemplis());
}

TEST_F(MapsWindowTest, WithoutADossierTheChoiceIsRefused)
{
    // An empty path counts as no dossier: the choice gives exactly one alert, with this title,
    // message and button.
    fenetre.setFile(QString());
    fenetre.bttnChoice()->setSelectedSegment(0);
    fenetre.mapChoice();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Trajets"));
    EXPECT_EQ(presenter.alerts.first().message, QStringLiteral("Avant toute nouvelle opération, il est nécessaire de "
                                                               "créer un nouveau fichier, ou d'en ouvrir un."));
    EXPECT_EQ(presenter.alerts.first().button1, QStringLiteral("Fermer"));
}

TEST_F(MapsWindowTest, ScreenshotsOfTheRouteWindowNotConfigured)
{
    // TearDown is called early to blank the keys SetUp wrote, so the window opens on the
    // not-configured page. gtest calls it again at the end, which only writes the same empty
    // values.
    TearDown();
    fenetre.windowDidBecomeKey();
    ASSERT_TRUE(attendChargement(*fenetre.webView(), 1));
    EXPECT_EQ(evalue(fenetre.webView(), QStringLiteral("document.body.innerText.trim()")).toString(),
              QStringLiteral("La carte n'est pas configurée. Indiquez l'adresse du script de cartes et la clé "
                             "du service dans Préférences › Comportement, rubrique « Carte des employeurs »."));
    // The 300 ms loop lets the shown window paint before it is grabbed to the PNG path.
    fenetre.show();
    QEventLoop boucle;
    QTimer::singleShot(300, &boucle, &QEventLoop::quit);
    boucle.exec();
    EXPECT_TRUE(widgettesting::grabToPng(fenetre, widgettesting::screenshotPath(QStringLiteral("employeurs"),
                                                                               QStringLiteral("trajets-non-configure.png"))));
}

// A window closed for good while its page reads the route: the page, going
// with it, answers; the window that is going takes nothing of it.
TEST_F(MapsWindowTest, AWindowGoneWhileItReadsTheRouteTakesNothingOfIt)
{
    // Built on the heap so it can be destroyed with reset while a request is pending.
    auto autre = std::make_unique<MapsWindowController>();
    autre->setFile(QStringLiteral("/dossiers/test.tm4"));
    autre->setLatitude(45.75);
    autre->setLongitude(4.85);
    autre->setAdresseDomicile(QStringLiteral("1 rue A 75001 Paris"));
    autre->setAdresseDestination(QStringLiteral("2 quai B 69002 Lyon"));
    autre->windowDidBecomeKey();
    ASSERT_TRUE(attendChargement(*autre->webView(), 1));
    // computeDistanceTime starts reading the route from the page, and reset destroys the window at
    // once, before the answer comes.
    autre->computeDistanceTime();
    autre.reset();
    // 200 ms of events let any late answer arrive after the window is gone; it must raise no
    // alert.
    QTest::qWait(200);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}
