// The calculators of the tool take what the screens' forms take, and refuse
// the rest in the forms' words: the self-employed contributions, and the
// mileage allowance of a vehicle of the profile.
#include "DevtoolProcess.h"

#include <gtest/gtest.h>

TEST(DevtoolFormRules, TheCalculatorsTakeWhatTheFormsTakeInTheirWords)
{
    const auto charges = [](const char *annee, const char *chiffre) {
        return mots({"ae-charges", "--kind", "101", "--year", annee, "--turnover", chiffre});
    };
    const auto kilometres = [](const char *vehicule, const char *puissance, const char *km) {
        return mots({"mileage", "--year", "2014", "--vehicle", vehicule, "--power", puissance, "--km", km});
    };
    const QString puissance = QStringLiteral(
        "La puissance fiscale doit être de 1 à 7 CV (7 pour « 7 CV et plus »), ou 0 quand elle n'est pas indiquée.");
    const struct {
        QStringList arguments;
        int code;
        QString attendu;  // a line of the output, or the refusal
    } cas[] = {
        // A refund owes no contribution.
        {charges("2017", "-5"), 0, QStringLiteral("charges\t0.00")},
        {charges("2017", "1000"), 0, QStringLiteral("charges\t231.00")},
        {charges("99999", "1000"), 1,
         QStringLiteral("Les cotisations de 99999 ne peuvent pas être calculées : choisissez une année de 1753 à 9999.")},
        {charges("1752", "1000"), 1, QStringLiteral("Les cotisations de 1752 ne peuvent pas être calculées")},
        {charges("2017", "1e308"), 1, QStringLiteral("« Montant facturé » est trop grand.")},
        {kilometres("1", "-5", "4000"), 1, puissance},
        {kilometres("2", "8", "4000"), 1, puissance},
        {kilometres("4", "5", "4000"), 1,
         QStringLiteral("Le véhicule doit être une automobile (1), une motocyclette (2) ou un cyclomoteur (3).")},
        {kilometres("1", "5", "1e308"), 1, QStringLiteral("« Kilométrage » est trop grand.")},
        {kilometres("1", "5", "-1"), 1, QStringLiteral("« Kilométrage » doit être un nombre positif.")},
        {kilometres("1", "5", "4000"), 0, QStringLiteral("fraisReels\t2172.00")},
        {kilometres("3", "0", "2500"), 0, QStringLiteral("fraisReels\t569.50")},
    };
    QList<QStringList> lancements;
    for (const auto &c : cas)
        lancements.append(c.arguments);
    const QList<SortieDevtool> sorties = lanceDevtools(lancements);
    for (qsizetype i = 0; i < lancements.size(); ++i) {
        const auto &c = cas[i];
        const SortieDevtool &s = sorties.at(i);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, c.code) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        if (c.code == 0) {
            EXPECT_TRUE(s.lignes.contains(c.attendu)) << qPrintable(quoi) << ": " << qPrintable(s.texte);
        } else {
            EXPECT_TRUE(s.erreur.contains(c.attendu)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
            EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte);
        }
    }
}
