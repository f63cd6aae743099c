// The behaviour pane's settings of the employer map: written as typed (trimmed),
// the key never shown, and a note that says whether the map can be shown.
#include "app/preferences/ComportementPrefsViewController.h"
#include "app/windows/PreferencesWindowController.h"
#include "contracts/PagesCarte.h"
#include "base/PreferenceKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The address and key are written before the view loads, so loadViewIfNeeded shows the stored
// address and puts the key field in password echo.
TEST(MapSettings, TheBehaviourPaneWritesTheMapsServiceSettings)
{
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), QStringLiteral("https://cartes.example.org/js"));
    prefs::writeText(QStringLiteral("CleCarte"), QStringLiteral("S3CRET"));
    ComportementPrefsViewController pane;
    pane.loadViewIfNeeded();
    EXPECT_EQ(pane.mapScriptAddress()->text(), QStringLiteral("https://cartes.example.org/js"));
    EXPECT_EQ(pane.mapKey()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(pane.mapNote()->text(), QStringLiteral("Les employeurs sont situés sur la carte de ce service."));

    // Each case types both fields and saves. The stored values must equal the typed ones trimmed
    // (" K2 " is stored as "K2"). The note must match the case: an http address gets the https
    // warning, and two empty fields get the not-shown note.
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
        // On failure, the case's address is printed to identify it.
        EXPECT_EQ(pane.mapNote()->text(), QString::fromUtf8(c.note)) << c.adresse;
    }
    // This plain TEST has no fixture clearing the preferences, so both map values are emptied at
    // the end.
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), QString());
    prefs::writeText(QStringLiteral("CleCarte"), QString());
}

// The map's "not configured" text leads to the settings: the preferences'
// pane it names, as the window labels it, holds them under the section named.
TEST(MapSettings, TheNotConfiguredTextNamesThePaneThatHoldsTheMapSettings)
{
    // The message must name a pane after "Préférences › " and a section between « ». Capture 1 is
    // the pane label and capture 2 the section title.
    const QRegularExpression forme(QStringLiteral("Préférences › (.+), rubrique « (.+) »"));
    const QRegularExpressionMatch nomme = forme.match(cartes::messageNonConfiguree);
    ASSERT_TRUE(nomme.hasMatch()) << cartes::messageNonConfiguree.toStdString();
    PreferencesWindowController fenetre(nullptr, QString());
    QStringList tenantLaCarte;
    // Each pane's view is loaded so findChild can reach its fields. A pane counts only if it has
    // both line edits named mapScriptAddress and mapKey.
    for (ToolbarPane *pane : fenetre.panes()) {
        pane->loadViewIfNeeded();
        if (pane->findChild<QLineEdit *>(QStringLiteral("mapScriptAddress")) &&
            pane->findChild<QLineEdit *>(QStringLiteral("mapKey")))
            tenantLaCarte << pane->toolbarItemLabel();
    }
    // Exactly one pane holds the map fields, and its toolbar label is the one the message names.
    EXPECT_EQ(tenantLaCarte, QStringList{nomme.captured(1)});
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Préférences"));
    QStringList titres;
    // The section the message names must be the text of some label in the behaviour pane. On
    // failure, every label text is printed, joined by |.
    for (const QLabel *label : fenetre.comportement()->findChildren<QLabel *>())
        titres << label->text();
    EXPECT_TRUE(titres.contains(nomme.captured(2))) << titres.join(u'|').toStdString();
}
