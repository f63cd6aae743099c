// The monthly totals of a year: salaries, allowances received or estimated,
// self-employed turnover and contributions, total.
#include "DossierTdb.h"
#include "QtPrinters.h"

#include "rules/RVTMAutoEntrepreneur.h"
#include "unemployment/CumulsRevenus.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CumulsRevenus, JoursNonIndemnisesParEmploi)
{
    // Each case gives a job, the hours worked and the number of days without allowance expected.
    // Zero hours give zero days.
    const struct {
        const char *emploi;
        double heures;
        int jours;
    } cas[] = {
        {"Artiste", 100, 13},    {"Artiste", 0, 0},          {"Technicien", 200, 35},
        {"Technicien", 360, 63},  // 62.99999999999999 reads 63.00
        {"Ouvrier", 8, 1},       {"Régime Général", 80, 14}, {"Auto Entrepreneur", 80, 14},
    };
    for (const auto &c : cas)
        EXPECT_EQ(CumulsRevenus::joursNonIndemnises(c.heures, QString::fromUtf8(c.emploi)), c.jours)
            << c.emploi << " " << c.heures;
    // This pins the floating-point fact behind the technician case of 360 hours. The raw product
    // falls just below 63, so an expected 63 shows the result is not a plain truncation of that
    // product.
    EXPECT_EQ(360 * 1.4 / 8, 62.99999999999999);
}

TEST(CumulsRevenus, EstimationDuMois)
{
    // For an artist, 100 hours cost 13 days, so a 30-day month pays (30 - 13) × 50 = 850. With no
    // hours, all 31 days are paid.
    EXPECT_DOUBLE_EQ(CumulsRevenus::estimation(100, 30, QStringLiteral("Artiste"), 50), 850);
    EXPECT_DOUBLE_EQ(CumulsRevenus::estimation(0, 31, QStringLiteral("Artiste"), 50), 1550);
    // For a technician, 200 hours cost 35 days, more than the 31 days of the month, and the
    // estimate stops at 0 instead of going negative. A rate of 0 also gives 0.
    EXPECT_EQ(CumulsRevenus::estimation(200, 31, QStringLiteral("Technicien"), 50), 0);
    EXPECT_EQ(CumulsRevenus::estimation(100, 30, QStringLiteral("Artiste"), 0), 0);
}

TEST(CumulsRevenus, DouzeMoisEstimesDepuisLeMoisPrecedent)
{
    DossierTdb dossier(1);
    dossier.setTaux(50);
    dossier.ajoute(Contrat{QDate(2023, 12, 31), QDate(2024, 1, 2), 60, 600});  // counts for January's estimate
    dossier.ajoute(Contrat{QDate(2024, 3, 31), {}, 100, 1000});                 // last day of March
    dossier.ajoute(Contrat{QDate(2024, 3, 5), {}, 12, 100, 1, 1, 1, 0});        // planned: nothing

    const QList<CumulMensuel> rows = CumulsRevenus::cumulsDesMontantsParMois(dossier.path(), 2024, 0, 0);
    // There is one row per month of the year, named in lowercase French, with "aout" written
    // without its accent.
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.at(0).mois, QStringLiteral("janvier"));
    EXPECT_EQ(rows.at(7).mois, QStringLiteral("aout"));
    EXPECT_EQ(rows.at(11).mois, QStringLiteral("décembre"));

    // January: 60 h in December -> 7 days without allowance out of 31.
    EXPECT_DOUBLE_EQ(rows.at(0).allocations, (31 - 7) * 50.0);
    // The contract dated 31 December belongs to December, so January has no hours of its own.
    EXPECT_EQ(rows.at(0).heuresAnnexes, 0);
    // March holds the contract of its last day; April is estimated on it: 30 - 13 days.
    EXPECT_EQ(rows.at(2).heuresAnnexes, 100);
    EXPECT_DOUBLE_EQ(*rows.at(2).annexes, 1000);
    // April is estimated from March's 100 hours: (30 - 13) × 50 = 850. With no hours of its own,
    // this is also April's whole total.
    EXPECT_DOUBLE_EQ(rows.at(3).allocations, 850);
    EXPECT_DOUBLE_EQ(rows.at(3).total, 850);
    // March adds its 1000 of pay to a full 31-day allowance, because February had no hours.
    EXPECT_DOUBLE_EQ(rows.at(2).total, 1000 + 31 * 50.0);
    // A month without hours before it is paid whole.
    EXPECT_DOUBLE_EQ(rows.at(5).allocations, 30 * 50.0);

    // The map uses the display labels as keys. The allowance and self-employed charges columns are
    // present even when nothing feeds them.
    const QVariantMap map = rows.at(2).toMap();
    EXPECT_EQ(map.value(QStringLiteral("Mois")), QStringLiteral("mars"));
    EXPECT_EQ(map.value(QStringLiteral("Heures Annexes")), 100);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("Annexes")).toDouble(), 1000);
    EXPECT_TRUE(map.contains(QStringLiteral("Allocations Pôle Emploi")));
    EXPECT_TRUE(map.contains(QStringLiteral("AE - Charges")));
}

TEST(CumulsRevenus, SegmentsDesSalairesEtVersementsRecus)
{
    DossierTdb dossier(3);
    dossier.ajoute(Contrat{QDate(2024, 5, 10), {}, 10, 1000, 1, 1, 1, 1, 780, 700});
    dossier.ajouteVersement(QDate(2024, 5, 1), 300);
    dossier.ajouteVersement(QDate(2024, 5, 31), 200.25);
    dossier.ajouteVersement(QDate(2024, 6, 1), 50);

    const struct {
        int segment;
        std::optional<double> annexes;
    } cas[] = {{0, 1000.0}, {1, 780.0}, {2, 700.0}, {-1, std::nullopt}};
    for (const auto &c : cas) {
        // With 1 as the last argument, the allocations are the payments recorded in each month,
        // not an estimate.
        const QList<CumulMensuel> rows = CumulsRevenus::cumulsDesMontantsParMois(dossier.path(), 2024, c.segment, 1);
        const CumulMensuel &mai = rows.at(4);
        EXPECT_EQ(mai.annexes, c.annexes) << c.segment;
        // The payments on 1 May and 31 May both fall in May, so 300 + 200.25 = 500.25. The payment
        // on 1 June goes to June.
        EXPECT_DOUBLE_EQ(mai.allocations, 500.25);
        EXPECT_DOUBLE_EQ(mai.total, c.annexes.value_or(0) + 500.25) << c.segment;
        // When a month has no pay value, its map leaves out the "Annexes" key rather than storing
        // an empty value.
        EXPECT_EQ(mai.toMap().contains(QStringLiteral("Annexes")), c.annexes.has_value());
        EXPECT_DOUBLE_EQ(rows.at(5).allocations, 50);
    }
}

TEST(CumulsRevenus, AutoEntrepreneurDansSesColonnesSeulement)
{
    DossierTdb dossier(1);
    // Types 100, 101 and 102 feed the purchase-resale, BIC and BNC turnover columns. Their hours
    // are left out of the hours column.
    dossier.ajoute(Contrat{QDate(2024, 9, 2), {}, 10, 1000, 1, 100});
    dossier.ajoute(Contrat{QDate(2024, 9, 3), {}, 10, 2000, 1, 101});
    dossier.ajoute(Contrat{QDate(2024, 9, 4), {}, 10, 3000, 1, 102});
    dossier.ajoute(Contrat{QDate(2024, 9, 5), {}, 7, 400, 1, 103});  // no column of its own
    dossier.ajoute(Contrat{QDate(2024, 9, 6), {}, 12, 500, 1, 1});

    const CumulMensuel sept = CumulsRevenus::cumulsDesMontantsParMois(dossier.path(), 2024, 0, 1).at(8);
    // The hours and pay come from the type 103 contract and the type 1 contract only: 7 + 12 = 19
    // hours and 400 + 500 = 900.
    EXPECT_EQ(sept.heuresAnnexes, 19);
    EXPECT_DOUBLE_EQ(*sept.annexes, 900);
    EXPECT_DOUBLE_EQ(sept.aeAchatRevente, 1000);
    EXPECT_DOUBLE_EQ(sept.aeBIC, 2000);
    EXPECT_DOUBLE_EQ(sept.aeBNC, 3000);

    // The calculator is given the same three turnovers and year, so its charges can be compared
    // with the column.
    RVTMAutoEntrepreneur calculateur;
    calculateur.setIdCategoriePro(1);
    calculateur.setIdActivite(1);
    calculateur.setCaVentesDeMarchandisesBIC(1000);
    calculateur.setCaPrestationsDeServicesBIC(2000);
    calculateur.setCaPrestationsDeServicesBNC(3000);
    calculateur.setAnnee(2024);
    const double charges = calculateur.calculeLesCharges();
    ASSERT_NE(charges, std::floor(charges));  // the fixture must show the rounding down
    // The charges column holds the calculator's result rounded down to a whole number.
    EXPECT_EQ(sept.aeCharges, std::floor(charges));
    // The total adds the pay, an allowance of 0 because no payment is recorded, and the three
    // turnovers, then subtracts the rounded-down charges.
    EXPECT_DOUBLE_EQ(sept.total, 900 + 0 + 1000 + 2000 + 3000 - std::floor(charges));

    // A month without turnover owes nothing.
    EXPECT_EQ(CumulsRevenus::cumulsDesMontantsParMois(dossier.path(), 2024, 0, 1).at(7).aeCharges, 0);
}

TEST(CumulsRevenus, SansFichierRien)
{
    // An empty path gives an empty list, not twelve rows of zeros.
    EXPECT_TRUE(CumulsRevenus::cumulsDesMontantsParMois(QString(), 2024, 0, 0).isEmpty());
}
