// The behaviour pane's settings of the employer map: written as typed (trimmed),
// the key never shown, and a note that says whether the map can be shown.
#include "app/preferences/ComportementPrefsViewController.h"
#include "base/PreferenceKeys.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

TEST(MapSettings, TheBehaviourPaneWritesTheMapsServiceSettings)
{
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), QStringLiteral("https://cartes.example.org/js"));
    prefs::writeText(QStringLiteral("CleCarte"), QStringLiteral("S3CRET"));
    ComportementPrefsViewController pane;
    pane.loadViewIfNeeded();
    EXPECT_EQ(pane.mapScriptAddress()->text(), QStringLiteral("https://cartes.example.org/js"));
    EXPECT_EQ(pane.mapKey()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(pane.mapNote()->text(), QStringLiteral("Les employeurs sont situés sur la carte de ce service."));

    struct Case {
        const char *adresse, *cle, *note;
    } cases[] = {
        {" http://cartes.example.org/js ", "K",
         "L'adresse du script doit commencer par « https:// » : la carte n'est pas affichée."},
        {"", "", "Sans adresse ni clé, la carte des employeurs n'est pas affichée."},
        {"https://autre.example.org/js", " K2 ", "Les employeurs sont situés sur la carte de ce service."},
    };
    for (const Case &c : cases) {
        pane.mapScriptAddress()->setText(QString::fromUtf8(c.adresse));
        pane.mapKey()->setText(QString::fromUtf8(c.cle));
        pane.saveMapSettings();
        EXPECT_EQ(prefs::readText(QStringLiteral("AdresseScriptCarte")), QString::fromUtf8(c.adresse).trimmed());
        EXPECT_EQ(prefs::readText(QStringLiteral("CleCarte")), QString::fromUtf8(c.cle).trimmed());
        EXPECT_EQ(pane.mapNote()->text(), QString::fromUtf8(c.note)) << c.adresse;
    }
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), QString());
    prefs::writeText(QStringLiteral("CleCarte"), QString());
}
