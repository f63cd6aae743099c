// The 2007 and 2016 daily allowances as pure functions of plain values.
#include "rules/Allocations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace allocations;

namespace {

// A performer with a last day of 2015-06-30, whose deferral inputs equal the main hours and wages.
// Each test below starts from this and changes one field.
Entree2007 artiste2015()
{
    Entree2007 e;
    e.annexe = Annexe::Artiste;
    e.heures = 700;
    e.salaires = 15000;
    e.smicHoraire = 9.61;
    e.plafondCsgCrds = 49.0;
    e.plafondAllocation = 141.55;
    e.dernierJour = QDate(2015, 6, 30);
    e.salairesDiffere = 15000;
    e.heuresDiffere = 700;
    return e;
}

} // namespace

TEST(Allocation2007Pure, APerformerOf2015)
{
    // AJ is the sum of the three terms, 31.86 + 11.75 + 21.95 = 65.56. The net is 65.56 − 1.99 −
    // 4.39 = 59.18. SJR is 15000 over 700 / 10 = 70 units, which is 214.29.
    const Resultat2007 r = calcule2007(artiste2015());
    EXPECT_DOUBLE_EQ(r.NHT_Prop, 190);
    EXPECT_DOUBLE_EQ(r.SR_Prop, 4950);
    EXPECT_NEAR(r.A, 31.86, 0.005);
    EXPECT_NEAR(r.B, 11.75, 0.005);
    EXPECT_DOUBLE_EQ(r.C, 21.95);
    EXPECT_DOUBLE_EQ(r.AJ, 65.56);
    EXPECT_NEAR(r.SJR, 214.29, 0.005);
    EXPECT_DOUBLE_EQ(r.retRetraiteComp, 1.99);
    EXPECT_DOUBLE_EQ(r.retCsgRds, 4.39);
    EXPECT_NEAR(r.AJ_Net, 59.18, 1e-9);
    EXPECT_TRUE(r.avertissements.isEmpty());
}

TEST(Allocation2007Pure, DeductionsByAmountTransitionalCapAndAlsaceMoselle)
{
    // Thresholds of the hours and wage terms hold either way.
    Entree2007 e = artiste2015();
    // At 600 h and 12000 the hours and wage terms come to 180 and 4800. The technician's wage term
    // at these values is 6000.
    e.heures = 600;
    e.salaires = 12000;
    EXPECT_DOUBLE_EQ(calcule2007(e).NHT_Prop, 180);
    EXPECT_DOUBLE_EQ(calcule2007(e).SR_Prop, 4800);
    e.annexe = Annexe::OuvrierTechnicien;
    EXPECT_DOUBLE_EQ(calcule2007(e).SR_Prop, 6000);

    // The transitional allowance keeps it at 45 before the deductions.
    e = artiste2015();
    e.allocationTransitoire = true;
    // With the transitional allowance AJ is 45 whatever the terms give. This is under the CSG
    // threshold of 49, so only the pension deduction applies.
    const Resultat2007 transitoire = calcule2007(e);
    EXPECT_DOUBLE_EQ(transitoire.AJ, 45.0);
    EXPECT_NEAR(transitoire.AJ_Net, 45.0 - 1.99, 1e-9);  // under the CSG threshold: the pension only

    // Alsace-Moselle takes its surcharge whatever the amount.
    e = artiste2015();
    e.alsaceMoselle = true;
    e.tauxAlsaceMoselle = 1.5;
    const Resultat2007 alsace = calcule2007(e);
    // 1.5 % of 65.56 is 0.9834, kept as 0.98, and the whole of it comes off the net.
    EXPECT_DOUBLE_EQ(alsace.supAlsaceMoselle, 0.98);
    EXPECT_NEAR(alsace.AJ_Net, 59.18 - 0.98, 1e-9);

    // No annex: the parts stay at 0 and nothing is deducted.
    e = artiste2015();
    e.annexe = Annexe::Aucune;
    const Resultat2007 aucune = calcule2007(e);
    EXPECT_DOUBLE_EQ(aucune.AJ, 0);
    EXPECT_DOUBLE_EQ(aucune.AJ_Net, 0);
}

TEST(Allocation2007Pure, NothingIsDividedByZero)
{
    // A deferral before 2014-07-01 without a minimum wage, and no hours at all.
    Entree2007 e = artiste2015();
    // A last day before 2014-07-01 together with a zero minimum wage gives a deferral of 0, a term
    // A of 0 and two warnings, with a finite net.
    e.dernierJour = QDate(2013, 6, 30);
    e.smicHoraire = 0;
    const Resultat2007 sansSmic = calcule2007(e);
    EXPECT_DOUBLE_EQ(sansSmic.differe, 0);
    EXPECT_DOUBLE_EQ(sansSmic.A, 0);
    EXPECT_TRUE(std::isfinite(sansSmic.AJ_Net));
    EXPECT_EQ(sansSmic.avertissements.size(), 2);

    e = artiste2015();
    e.heures = 0;
    e.heuresDiffere = 0;
    const Resultat2007 sansHeures = calcule2007(e);
    EXPECT_DOUBLE_EQ(sansHeures.SJR, 0);
    EXPECT_DOUBLE_EQ(sansHeures.differe, 0);
    EXPECT_TRUE(std::isfinite(sansHeures.AJ_Net));
    EXPECT_FALSE(sansHeures.avertissements.isEmpty());
}

TEST(Allocation2016Pure, APerformerTheFranchiseAndBothPrecisions)
{
    Entree2016 e;
    e.annexe = Annexe::Artiste;
    e.salaires = 10000;
    e.heures = 507;
    e.joursTravailles = 48;
    e.smicHoraire = 9.67;
    e.plafondCsgCrds = 49.0;
    e.plafondAllocation = 145.58;
    // AJ is the rounded sum: 22.5792 + 8.1536 + 21.952 = 52.6848, kept as 52.68.
    Resultat2016 r = calcule2016(e);
    EXPECT_NEAR(r.A, 22.5792, 1e-9);
    EXPECT_NEAR(r.B, 8.1536, 1e-4);
    EXPECT_NEAR(r.C, 21.952, 1e-9);
    EXPECT_DOUBLE_EQ(r.AJ, 52.68);
    EXPECT_EQ(r.franchiseCongesPayes, 5);

    const struct {
        int jours;
        int franchise;
    } franchises[] = {{0, 0}, {48, 5}, {50, 6}, {600, 30}, {-3, 0}};
    for (const auto &f : franchises) {
        e.joursTravailles = f.jours;
        EXPECT_EQ(calcule2016(e).franchiseCongesPayes, f.franchise) << f.jours;
    }
}

TEST(Allocation2016Pure, TheMinimumAndNoAnnex)
{
    Entree2016 e;
    e.annexe = Annexe::OuvrierTechnicien;
    e.salaires = 1000;
    e.heures = 100;
    e.smicHoraire = 9.67;
    e.plafondCsgCrds = 49.0;
    e.plafondAllocation = 145.58;
    // A technician with 1000 for 100 h gets an AJ of 38, the lowest value these tests expect under
    // the 2016 rules.
    EXPECT_DOUBLE_EQ(calcule2016(e).AJ, 38);

    e.annexe = Annexe::Aucune;
    // With no annex the pension deduction and the deferral stay at 0, and one warning is given.
    const Resultat2016 aucune = calcule2016(e);
    EXPECT_DOUBLE_EQ(aucune.retRetraiteComp, 0);
    EXPECT_DOUBLE_EQ(aucune.differe, 0);
    EXPECT_TRUE(std::isfinite(aucune.AJ_Net));
    EXPECT_EQ(aucune.avertissements.size(), 1);
}
