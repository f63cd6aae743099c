// The map pages in a real web engine, against a stub of the maps service.
#include "CarteTesting.h"

#include "ScriptedPresenter.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

using namespace cartetesting;

namespace {

// Each test gets its own ServiceBouchon and ScriptedPresenter. The views are locals of the test
// bodies, so they are destroyed before these members.
class VueCarteTest : public ::testing::Test {
protected:
    ServiceBouchon service;
    ScriptedPresenter presenter;
};

// The position the view reads from its page, once it has read it.
std::pair<std::optional<double>, std::optional<double>> position(VueCarte &vue)
{
    // The start value -1, -1 differs from every expected result, so a callback that left it
    // untouched would fail the checks.
    std::pair<std::optional<double>, std::optional<double>> lue{-1.0, -1.0};
    QEventLoop boucle;
    // litCoordonnees answers through a callback, and the local loop blocks until the callback
    // quits it, so the helper returns only after the view has read its page.
    vue.litCoordonnees([&](std::optional<double> latitude, std::optional<double> longitude) {
        lue = {latitude, longitude};
        boucle.quit();
    });
    boucle.exec();
    return lue;
}

} // namespace

TEST_F(VueCarteTest, GeocodingTakesTheAddressLiterallyAndLeavesThePositionInThePage)
{
    VueCarte vue(false);
    // The address mixes an apostrophe, double quotes, a backslash, a newline, accented text and
    // script tags. stubAdresses must show it unchanged, so none of it was interpreted on the way
    // into the page.
    const QString adresse = QStringLiteral("L'Olympia \"salle\" C:\\x\n2e étage </script><script>alert(1)</script>");
    vue.afficheGeocodage(ServiceBouchon::configuration(), adresse);
    ASSERT_TRUE(attendChargement(vue, 1));
    // The page sets a "lat" attribute on the element with id "body" once it has a result; waiting
    // for it keeps the later read from racing the page.
    ASSERT_TRUE(attend(&vue, QStringLiteral("document.getElementById('body').hasAttribute('lat')")));
    EXPECT_EQ(evalue(&vue, QStringLiteral("window.stubAdresses.join('|')")).toString(), adresse);
    // stubCentres records the opening centre "48.853,2.35@13" and then the found point, which is
    // also what position reads back.
    EXPECT_EQ(evalue(&vue, QStringLiteral("window.stubCentres.join(' ')")).toString(),
              QStringLiteral("48.853,2.35@13 48.8566,2.3522"));
    EXPECT_TRUE(presenter.alerts.isEmpty());

    const auto [lat, lng] = position(vue);
    EXPECT_DOUBLE_EQ(lat.value_or(0), 48.8566);
    EXPECT_DOUBLE_EQ(lng.value_or(0), 2.3522);
}

// What the page holds off the globe is no position: the employer keeps the
// one it had, and no save writes what the opening would refuse.
// A view destroyed before its page answered: the engine answers what is
// pending as it goes, after the view's own destructor. The reader is told
// once that there is no position, and nothing more is asked of the view.
TEST_F(VueCarteTest, AViewGoneBeforeItsPageAnsweredTellsNoPositionOnce)
{
    // Heap-made so reset can destroy the view while its read is still pending.
    auto vue = std::make_unique<VueCarte>(false);
    vue->afficheGeocodage(ServiceBouchon::configuration(), QStringLiteral("Paris"));
    ASSERT_TRUE(attendChargement(*vue, 1));
    ASSERT_TRUE(attend(vue.get(), QStringLiteral("document.getElementById('body').hasAttribute('lat')")));
    int fois = 0;
    std::pair<std::optional<double>, std::optional<double>> lue{1.0, 1.0};
    // The callback counts its calls and overwrites the 1.0, 1.0 start, so a missing call, a second
    // call and a real position all show.
    vue->litCoordonnees([&](std::optional<double> latitude, std::optional<double> longitude) {
        ++fois;
        lue = {latitude, longitude};
    });
    // reset runs straight after the request; after 200 ms of events the callback must have run
    // exactly once, with neither coordinate.
    vue.reset();
    QTest::qWait(200);
    EXPECT_EQ(fois, 1);
    EXPECT_EQ(lue.first, std::nullopt);
    EXPECT_EQ(lue.second, std::nullopt);
}

TEST_F(VueCarteTest, APositionOffTheGlobeReadsAsNone)
{
    VueCarte vue(false);
    vue.afficheGeocodage(ServiceBouchon::configuration(), QStringLiteral("Paris"));
    ASSERT_TRUE(attendChargement(vue, 1));
    ASSERT_TRUE(attend(&vue, QStringLiteral("document.getElementById('body').hasAttribute('lat')")));
    // Each case writes both attributes as raw text, then reads them back. Latitude must lie within
    // -90..90 and longitude within -180..180, bounds included. 91, 500, 1e300 and -180.0001 each
    // fail only their own axis; -90/180 and 90/-180 pass as given.
    const struct {
        const char *lat, *lng;
        std::optional<double> latitude, longitude;
    } cas[] = {
        {"91", "2.35", std::nullopt, 2.35},
        {"48.85", "500", 48.85, std::nullopt},
        {"1e300", "-180.0001", std::nullopt, std::nullopt},
        {"-90", "180", -90.0, 180.0},
        {"90", "-180", 90.0, -180.0},
    };
    for (const auto &c : cas) {
        // The trailing "true" gives the script a value to return; only its effect on the two
        // attributes matters.
        evalue(&vue, QStringLiteral("var b = document.getElementById('body'); b.setAttribute('lat', '%1'); "
                                    "b.setAttribute('lng', '%2'); true;")
                         .arg(QLatin1String(c.lat), QLatin1String(c.lng)));
        const auto [lat, lng] = position(vue);
        EXPECT_EQ(lat, c.latitude) << c.lat;
        EXPECT_EQ(lng, c.longitude) << c.lng;
    }
}

TEST_F(VueCarteTest, AnAddressNotFoundIsToldByThePageAndReadsAsZero)
{
    VueCarte vue(false);
    vue.afficheGeocodage(ServiceBouchon::configuration(), QStringLiteral("INTROUVABLE"));
    ASSERT_TRUE(attendChargement(vue, 1));
    ASSERT_TRUE(attend(&vue, QStringLiteral("window.stubAdresses.length == 1")));
    // The not-found alert comes from the page asynchronously, so the test polls up to 200 rounds
    // of 10 ms, about 2 s, until the presenter holds one.
    for (int i = 0; i < 200 && presenter.alerts.isEmpty(); ++i) {
        QEventLoop boucle;
        QTimer::singleShot(10, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().message,
              QStringLiteral("La localisation de l'adresse a échoué pour la raison suivante : ZERO_RESULTS"));
    // derniereAlerte holds the same text the presenter showed.
    EXPECT_EQ(vue.derniereAlerte(), presenter.alerts.first().message);

    // The page found nothing: "lng" holds its "0", "lat" nothing; the blank map has no position at all.
    VueCarte vierge(false);
    // A blank map, built against the same configuration, for comparison with the failed search.
    vierge.afficheCarteVierge(ServiceBouchon::configuration());
    ASSERT_TRUE(attendChargement(vierge, 1));
    struct Attendu {
        VueCarte *vue;
        std::optional<double> lat, lng;
    } attendus[] = {{&vue, std::nullopt, 0.0}, {&vierge, std::nullopt, std::nullopt}};
    for (const Attendu &a : attendus) {
        const auto [lat, lng] = position(*a.vue);
        EXPECT_EQ(lat, a.lat);
        EXPECT_EQ(lng, a.lng);
    }
}

TEST_F(VueCarteTest, TheRoutePageCallsBackThroughItsOnlyBridgeMethod)
{
    VueCarte vue(true);
    // The spy records each computeDistanceTime emission; the page triggers it through its bridge
    // object.
    QSignalSpy appels(&vue, &VueCarte::computeDistanceTime);
    vue.afficheItineraire(ServiceBouchon::configuration(), 45.75, 4.85, QStringLiteral("1 rue A 75001 Paris"), true);
    ASSERT_TRUE(attendChargement(vue, 1));
    // The signal may already have fired while the load was awaited, so the test waits only if
    // nothing has been recorded yet; exactly one call is expected.
    if (appels.isEmpty())
        ASSERT_TRUE(appels.wait(Patience));
    EXPECT_EQ(appels.size(), 1);
    // The final true argument shows up as stubTrafic; the centre keeps the "@7" zoom seen in the
    // window test.
    EXPECT_EQ(evalue(&vue, QStringLiteral("window.stubCentres[0]")).toString(), QStringLiteral("45.75,4.85@7"));
    EXPECT_TRUE(evalue(&vue, QStringLiteral("window.stubTrafic === true")).toBool());

    QString distance, temps;
    QEventLoop boucle;
    // As with position, the read answers through a callback and a local loop waits for it; the
    // values match what the window shows.
    vue.litDistanceEtTemps([&](const QString &d, const QString &t) {
        distance = d;
        temps = t;
        boucle.quit();
    });
    boucle.exec();
    EXPECT_EQ(distance, QStringLiteral("12,3 km"));
    EXPECT_EQ(temps, QStringLiteral("15 min"));

    // The page sees one method and no channel; it cannot replace the bridge.
    EXPECT_EQ(evalue(&vue, QStringLiteral("Object.keys(window.CocoaObjetControleur).join(',')")).toString(),
              QStringLiteral("computeDistanceTime"));
    EXPECT_EQ(evalue(&vue, QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
    // The page script overwrites and then deletes the bridge, yet computeDistanceTime is still a
    // function afterwards, so the page cannot unset it.
    evalue(&vue, QStringLiteral("window.CocoaObjetControleur = null; try { delete window.CocoaObjetControleur; } "
                                "catch (e) {} true"));
    EXPECT_EQ(evalue(&vue, QStringLiteral("typeof window.CocoaObjetControleur.computeDistanceTime")).toString(),
              QStringLiteral("function"));
}

TEST_F(VueCarteTest, ThePageCannotLeaveNorReadLocalFiles)
{
    VueCarte vue(true);
    vue.afficheCarteVierge(ServiceBouchon::configuration());
    ASSERT_TRUE(attendChargement(vue, 1));
    const QUrl adresse = vue.url();
    // Both a navigation and a popup are attempted; after 300 ms the URL and the load count (still
    // 1) must be unchanged.
    evalue(&vue, QStringLiteral("window.location.href = 'https://ailleurs.example.org/'; true"));
    evalue(&vue, QStringLiteral("window.open('https://ailleurs.example.org/') === null"));
    QEventLoop boucle;
    QTimer::singleShot(300, &boucle, &QEventLoop::quit);
    boucle.exec();
    EXPECT_EQ(vue.url(), adresse);
    EXPECT_EQ(vue.chargements(), 1);

    // window.lu starts as "pas encore" so the wait can tell when the fetch settled. "refusé" means
    // the rejection handler ran: the file URL could not be read.
    evalue(&vue, QStringLiteral("window.lu = 'pas encore'; fetch('file:///etc/hostname').then(function (r) { "
                                "return r.text(); }).then(function (t) { window.lu = t; }, function () { "
                                "window.lu = 'refusé'; }); true"));
    ASSERT_TRUE(attend(&vue, QStringLiteral("window.lu != 'pas encore'")));
    EXPECT_EQ(evalue(&vue, QStringLiteral("window.lu")).toString(), QStringLiteral("refusé"));
}

TEST_F(VueCarteTest, WithoutSettingsThePageSaysSo)
{
    VueCarte vue(false);
    // An empty ConfigurationCarte gives the not-configured page, and requetes() at 0 shows the
    // service was never contacted.
    vue.afficheGeocodage(ConfigurationCarte{}, QStringLiteral("1 rue A"));
    ASSERT_TRUE(attendChargement(vue, 1));
    EXPECT_EQ(evalue(&vue, QStringLiteral("document.body.innerText.trim()")).toString(),
              QStringLiteral("La carte n'est pas configurée. Indiquez l'adresse du script de cartes et la clé "
                             "du service dans Préférences › Comportement, rubrique « Carte des employeurs »."));
    EXPECT_EQ(service.requetes(), 0);
}
