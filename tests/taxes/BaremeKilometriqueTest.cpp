/*
 * Tests the mileage allowance scale through BaremeKilometrique. fraisKm is checked against
 * expected euros by year, vehicle, power and distance, and lignes() is checked to hold exactly one
 * row per year, vehicle, class and bracket. The calculators that read the vehicle from a
 * DossierTaxes profile are run, along with the parsing of a typed distance and its messages, and
 * the vehicle and power refusals.
 */
#include "taxes/BaremeKilometrique.h"

#include "DossierTaxes.h"

#include "base/Functions.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(BaremeKilometrique, AllowanceByYearVehicleAndDistance)
{
    struct Case {
        int annee, vehicule, puissance;
        double km;
        double euros;
    };
    // The cases trace the brackets. At 4000 km, 0.543 × 4000 = 2172. At 12000 km, 0.305 × 12000 +
    // 1188 = 4848. At 25000 km, 0.364 × 25000 = 9100. The limits are 5000 km and 20000 km: each
    // still belongs to the lower bracket, and half a kilometre more falls into the next one.
    // Powers 1 and 3 give the same amount, and power 0 gives the class 5 rate. An unknown vehicle
    // or power still returns a value, 0.
    const Case cases[] = {
        {2014, 1, 5, 4000, 2172},      {2014, 1, 5, 12000, 4848},  {2014, 1, 5, 25000, 9100},
        {2014, 2, 0, 4000, 1269},      {2013, 3, 0, 2500, 567.5},  {2013, 3, 9, 2500, 567.5},  // a moped ignores the power
        {2014, 1, 5, 5000, 2715},      {2014, 1, 5, 5000.5, 0.305 * 5000.5 + 1188},
        {2014, 1, 5, 20000, 0.305 * 20000 + 1188},                  {2014, 1, 5, 20000.5, 0.364 * 20000.5},
        {2014, 1, 0, 1000, 543},       {2014, 1, 1, 1000, 410},    {2014, 1, 3, 1000, 410},
        {2014, 1, 4, 1000, 493},       {2014, 1, 6, 1000, 568},    {2014, 1, 7, 1000, 595},
        {2014, 2, 1, 1000, 338},       {2014, 2, 2, 1000, 338},    {2014, 2, 3, 1000, 400},
        {2014, 2, 6, 1000, 518},       {2014, 2, 7, 7000, 0.292 * 7000},
        {2012, 2, 5, 3000, 0.395 * 3000},                           {2012, 3, 0, 6000, 0.144 * 6000},
        {2015, 1, 5, 4000, 2172},      // the 2014 scale
        {2014, 1, 8, 4000, 0},         {2014, 1, -1, 4000, 0},     {2014, 2, 8, 4000, 0},
        {2014, 4, 5, 4000, 0},         {2014, 0, 5, 4000, 0},
    };
    for (const Case &c : cases) {
        // ASSERT stops the loop at the first case that returns no value, so the later cases are
        // never reached.
        const std::optional<double> got = BaremeKilometrique::fraisKm(c.annee, c.vehicule, c.puissance, c.km);
        ASSERT_TRUE(got) << c.annee;
        EXPECT_NEAR(*got, c.euros, 1e-9) << c.annee << " " << c.vehicule << " " << c.puissance << " " << c.km;
    }
    // Years with no scale of their own and no fallback return no value, unlike an unknown vehicle.
    for (int annee : {2011, 2016, 2024})
        EXPECT_FALSE(BaremeKilometrique::fraisKm(annee, 1, 5, 4000)) << annee;
}

TEST(BaremeKilometrique, EveryYearHasEveryClassAndBracket)
{
    // Per year there are 5 car classes, 3 motorcycle classes and 1 moped class, each with 3
    // brackets. That makes 27 combinations per year and 81 over the three years. Only the
    // uniqueness of each combination is checked, not the total count.
    const std::pair<int, QList<int>> classes[] = {{1, {3, 4, 5, 6, 7}}, {2, {2, 5, 6}}, {3, {0}}};
    for (int annee : {2012, 2013, 2014})
        for (const auto &[vehicule, liste] : classes)
            for (int classe : liste)
                for (int tranche = 0; tranche < 3; ++tranche) {
                    const auto n = std::count_if(BaremeKilometrique::lignes().begin(), BaremeKilometrique::lignes().end(),
                                                 [&](const BaremeKilometrique::Ligne &l) {
                                                     return l.annee == annee && l.vehicule == vehicule &&
                                                            l.classe == classe && l.tranche == tranche;
                                                 });
                    EXPECT_EQ(n, 1) << annee << " " << vehicule << " " << classe << " " << tranche;
                }
}

TEST(BaremeKilometrique, FromTheProfileOfTheFile)
{
    DossierTaxes d;
    // Writes the vehicle type and power into the profile row u_id = 1, which the calculators read
    // through the path.
    d.vehicule(1, 5);
    EXPECT_DOUBLE_EQ(BaremeKilometrique::calculeFraisKmReelsAnnee(2014, 4000, d.path()), 2172);
    EXPECT_DOUBLE_EQ(BaremeKilometrique::calculeFraisKmReels2015(4000, d.path()), 2172);
    // 2012 has its own car rate, 0.536 per km, where 2014 has 0.543.
    EXPECT_DOUBLE_EQ(BaremeKilometrique::calculeFraisKmReels2012(4000, d.path()), 0.536 * 4000);
    // Through the profile calculators, a year with no scale gives 0 rather than no value.
    EXPECT_EQ(BaremeKilometrique::calculeFraisKmReelsAnnee(2011, 4000, d.path()), 0);
    EXPECT_EQ(BaremeKilometrique::calculeFraisKmReelsAnnee(2016, 4000, d.path()), 0);
    d.vehicule(3, 0);
    EXPECT_DOUBLE_EQ(BaremeKilometrique::calculeFraisKmReels2013(2500, d.path()), 567.5);
    // No readable profile: no vehicle, no allowance.
    EXPECT_EQ(BaremeKilometrique::calculeFraisKmReelsAnnee(2014, 4000, QString()), 0);
    // With the profile row deleted, the calculator finds no vehicle and returns 0, just as it does
    // for an empty path.
    d.dossier.exec(QStringLiteral("DELETE FROM utilisateur;"));
    EXPECT_EQ(BaremeKilometrique::calculeFraisKmReelsAnnee(2014, 4000, d.path()), 0);
}

TEST(BaremeKilometrique, ADistanceTypedIsReadAsAnAmountAndNeverBelowZero)
{
    const QString negatif = QStringLiteral("« Kilométrage » ne peut pas être négatif.");
    const QString pasUnNombre = QStringLiteral("« Kilométrage » doit être un nombre.");
    struct Case {
        const char *texte;
        std::optional<double> km;
    };
    // Both a comma and a point are read as the decimal mark, and a grouping blank is accepted. An
    // exponent is accepted too. An empty text reads as 0, and "-0" reads as 0 with no sign bit.
    const Case cases[] = {
        {"4000", 4000},  {"1 234,5", 1234.5}, {"12.75", 12.75}, {"", 0},          {"0", 0},
        {"-0", 0},       {"-5", std::nullopt}, {"-0,01", std::nullopt}, {"abc", std::nullopt},
        {"12,3,4", std::nullopt}, {"inf", std::nullopt}, {"1e3", 1000}, {"-1e3", std::nullopt},
    };
    for (const Case &c : cases) {
        QString message;
        const std::optional<double> lu = BaremeKilometrique::lisDistance(QString::fromUtf8(c.texte), &message);
        ASSERT_EQ(lu.has_value(), c.km.has_value()) << c.texte;
        if (c.km) {
            EXPECT_EQ(*lu, *c.km) << c.texte;
            EXPECT_FALSE(std::signbit(*lu)) << c.texte;
            EXPECT_TRUE(message.isEmpty()) << c.texte;
        } else {
            // The expected message depends only on a leading minus, so "-1e3" is refused as
            // negative, not as non-numeric.
            EXPECT_EQ(message, QString::fromUtf8(c.texte).startsWith(QLatin1Char('-')) ? negatif : pasUnNombre) << c.texte;
        }
    }
}

TEST(BaremeKilometrique, ADistanceTooLargeIsSaidToBeSo)
{
    // 1e308 is a finite double but still refused, and 1e400 overflows a double. The last case
    // shows that an exponent is taken after a comma decimal.
    for (const char *texte : {"1e308", "1e400", "2,5E15"}) {
        QString message;
        EXPECT_FALSE(BaremeKilometrique::lisDistance(QString::fromUtf8(texte), &message).has_value()) << texte;
        EXPECT_EQ(message, QStringLiteral("« Kilométrage » est trop grand.")) << texte;
    }
}

TEST(BaremeKilometrique, OnlyTheVehiclesOfTheProfileAreTaken)
{
    const QString vehicule =
        QStringLiteral("Le véhicule doit être une automobile (1), une motocyclette (2) ou un cyclomoteur (3).");
    const QString puissance = QStringLiteral(
        "La puissance fiscale doit être de 1 à 7 CV (7 pour « 7 CV et plus »), ou 0 quand elle n'est pas indiquée.");
    // An empty refusal means the pair is accepted. The cases show that power 0 to 7 is valid for
    // each of the three vehicles.
    const struct {
        int vehicule, puissance;
        QString refus;
    } cas[] = {
        {1, 0, {}}, {1, 7, {}}, {2, 5, {}}, {3, 1, {}},
        {1, -5, puissance}, {2, 8, puissance}, {3, -1, puissance},
        {0, 5, vehicule}, {4, 5, vehicule},
    };
    for (const auto &c : cas)
        EXPECT_EQ(BaremeKilometrique::refusDuVehicule(c.vehicule, c.puissance), c.refus) << c.vehicule << " " << c.puissance;
}
