#include "contracts/PagesCarte.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const ConfigurationCarte configuree{QStringLiteral("https://cartes.example.org/api/js"), QStringLiteral("CLE123")};

// What a script reads from the literal: JSON is a subset of script string syntax.
QString relu(const QString &litteral)
{
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson((QStringLiteral("[") + litteral + QStringLiteral("]")).toUtf8(),
                                                           &erreur);
    EXPECT_EQ(erreur.error, QJsonParseError::NoError) << litteral.toStdString();
    return document.array().at(0).toString();
}

int occurrences(const QString &texte, const QString &motif) { return int(texte.count(motif)); }

} // namespace

TEST(MapPages, WithoutASettingThereIsNoPage)
{
    struct Case {
        const char *adresse, *cle;
        bool configuree;
    } cases[] = {
        {"https://cartes.example.org/api/js", "CLE", true},
        {"https://cartes.example.org/api/js?v=3", "CLE", true},
        {"", "", false},
        {"https://cartes.example.org/api/js", "", false},
        {"https://cartes.example.org/api/js", "   ", false},
        {"", "CLE", false},
        {"http://cartes.example.org/api/js", "CLE", false},
        {"file:///etc/passwd", "CLE", false},
        {"javascript:alert(1)", "CLE", false},
        {"https://", "CLE", false},
        {"https://moi:secret@cartes.example.org/js", "CLE", false},
        {"cartes.example.org/api/js", "CLE", false},
    };
    for (const Case &c : cases) {
        const ConfigurationCarte configuration{QString::fromUtf8(c.adresse), QString::fromUtf8(c.cle)};
        EXPECT_EQ(configuration.estConfiguree(), c.configuree) << c.adresse << " / " << c.cle;
        EXPECT_EQ(cartes::pageVierge(configuration).has_value(), c.configuree) << c.adresse;
        EXPECT_EQ(cartes::pageGeocodage(configuration, QStringLiteral("x")).has_value(), c.configuree) << c.adresse;
        EXPECT_EQ(cartes::pageItineraire(configuration, 0, 0, QStringLiteral("x"), false).has_value(), c.configuree);
    }
    EXPECT_TRUE(cartes::pageNonConfiguree().contains(QStringLiteral("La carte n&#39;est pas configurée.")));
}

TEST(MapPages, TheKeyTravelsAsItsOwnQueryParameter)
{
    const ConfigurationCarte cle{QStringLiteral("https://cartes.example.org/api/js?v=3&key=ancienne"),
                                 QStringLiteral("a&b=c#d+e f")};
    EXPECT_EQ(cle.adresseDuScript(),
              QStringLiteral("https://cartes.example.org/api/js?v=3&key=a%26b%3Dc%23d%2Be%20f"));
    const QString page = *cartes::pageVierge(cle);
    EXPECT_TRUE(page.contains(
        QStringLiteral("<script src=\"https://cartes.example.org/api/js?v=3&amp;key=a%26b%3Dc%23d%2Be%20f\">")));
    // A quote in the address cannot leave the attribute.
    const ConfigurationCarte guillemets{QStringLiteral("https://cartes.example.org/a\"b"), QStringLiteral("K")};
    const std::optional<QString> page2 = cartes::pageVierge(guillemets);
    EXPECT_FALSE(page2 && page2->contains(QStringLiteral("a\"b")));
}

TEST(MapPages, AddressesAreSplicedAsLiteralScriptStrings)
{
    const QString adresses[] = {
        QStringLiteral("12 rue de la Paix 75002 Paris"),
        QStringLiteral("L'Olympia \"salle\" 28 bd des Capucines"),
        QStringLiteral("C:\\chemin\\ 1\n2\r3\t4"),
        QStringLiteral("</script><script>alert('x')</script>"),
        QStringLiteral("<!-- {{SCRIPT}} {{ADRESSE}} -->"),
        QStringLiteral("fin\u2028de\u2029ligne & \x01"),
        QStringLiteral(""),
    };
    const QString modele = *cartes::pageGeocodage(configuree, QStringLiteral("x"));
    for (const QString &adresse : adresses) {
        const QString litteral = cartes::litteralDeScript(adresse);
        EXPECT_EQ(relu(litteral), adresse);
        EXPECT_FALSE(litteral.contains(QLatin1Char('<')) || litteral.contains(QLatin1Char('\n'))
                     || litteral.contains(QLatin1Char('\'')) || litteral.contains(QChar(0x2028)));

        const QString page = *cartes::pageGeocodage(configuree, adresse);
        EXPECT_TRUE(page.contains(QStringLiteral("var adresse = ") + litteral + QStringLiteral(";")));
        // The page's own markup is all there is, and a placeholder in the address stays text: one pass only.
        EXPECT_EQ(occurrences(page, QStringLiteral("</script>")), occurrences(modele, QStringLiteral("</script>")));
        EXPECT_EQ(occurrences(page, QStringLiteral("{{")), occurrences(adresse, QStringLiteral("{{")));
    }
    EXPECT_TRUE(modele.contains(QStringLiteral("<body id=\"body\" lng=\"0\">")));
    EXPECT_TRUE(modele.contains(QStringLiteral("zoom: 13")));
    EXPECT_TRUE(cartes::pageVierge(configuree)->contains(QStringLiteral("zoom: 10")));
    EXPECT_EQ(cartes::adresseComplete(QString(), QString(), QString()), QStringLiteral("  "));
    EXPECT_EQ(cartes::adresseComplete(QStringLiteral("1 rue"), QStringLiteral("69001"), QStringLiteral("Lyon")),
              QStringLiteral("1 rue 69001 Lyon"));
}

TEST(MapPages, RoutePageWritesNumbersWithAPointInAnyLocale)
{
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString page = *cartes::pageItineraire(configuree, 48.8566, 2.3522, QStringLiteral("1 rue \"A\""), true);
    const QString sansTrafic = *cartes::pageItineraire(configuree, -0.5, 1e-7, QString(), false);
    const QString invalide = *cartes::pageItineraire(configuree, qQNaN(), qInf(), QString(), false);
    QLocale::setDefault(avant);

    EXPECT_TRUE(page.contains(QStringLiteral("var latitude = 48.856600;")));
    EXPECT_TRUE(page.contains(QStringLiteral("var longitude = 2.352200;")));
    EXPECT_TRUE(page.contains(QStringLiteral("var domicile = \"1 rue \\\"A\\\"\";")));
    EXPECT_TRUE(page.contains(QStringLiteral("var trafic = true;")));
    EXPECT_TRUE(page.contains(QStringLiteral("CocoaObjetControleur.computeDistanceTime()")));
    EXPECT_TRUE(sansTrafic.contains(QStringLiteral("var trafic = false;")));
    EXPECT_TRUE(sansTrafic.contains(QStringLiteral("var latitude = -0.500000;")));
    EXPECT_TRUE(sansTrafic.contains(QStringLiteral("var longitude = 0.000000;")));
    EXPECT_TRUE(invalide.contains(QStringLiteral("var latitude = 0.000000;")));
    EXPECT_TRUE(invalide.contains(QStringLiteral("var longitude = 0.000000;")));
}

TEST(MapPages, WhatThePagesTellTheUserIsFrench)
{
    const QString geocodage = *cartes::pageGeocodage(configuree, QStringLiteral("1 rue 69001 Lyon"));
    const QString itineraire =
        *cartes::pageItineraire(configuree, 45.76, 4.83, QStringLiteral("1 rue 69001 Lyon"), false);
    const QString localisation =
        QStringLiteral("alert('La localisation de l\\'adresse a échoué pour la raison suivante : ' + status);");
    EXPECT_TRUE(geocodage.contains(localisation)) << geocodage.toStdString();
    EXPECT_TRUE(itineraire.contains(localisation)) << itineraire.toStdString();
    EXPECT_TRUE(itineraire.contains(
        QStringLiteral("alert('Le calcul de la distance a échoué pour la raison suivante : ' + status);")));
    // No alert of either page is left in English.
    static const QRegularExpression alerte(QStringLiteral("alert\\('([^'\\\\]|\\\\.)*'"));
    for (const QString &page : {geocodage, itineraire}) {
        EXPECT_FALSE(page.contains(QStringLiteral("Geocode was")) || page.contains(QStringLiteral("Error was")));
        auto alertes = alerte.globalMatch(page);
        int nombre = 0;
        for (; alertes.hasNext(); ++nombre)
            EXPECT_TRUE(alertes.next().captured(0).contains(QStringLiteral(" a échoué pour la raison suivante : ")));
        EXPECT_GT(nombre, 0);
    }
}
