// The contributions of a self-employed side activity.
#include "rules/RVTMAutoEntrepreneur.h"

#include <gtest/gtest.h>

// Each row sets the year, the withholding option, category, activity, both region flags and the
// three turnovers, then compares the total within 1e-9; expected totals are written as sums, so
// each part of a charge can be read off its own term.
TEST(AutoEntrepreneur, CotisationsSelonLAnneeLaCategorieEtLaRegion)
{
    struct Cas {
        int annee;
        bool liberatoire;
        int categorie;
        int activite;
        bool alsace;
        bool moselle;
        double ventes;
        double servicesBIC;
        double servicesBNC;
        double charges;
    };
    // In the rows with 1000 on every turnover, the three terms line up with sales, BIC services
    // and BNC services in that order, e.g. 140 + 246 + 246 for 2013.
    const Cas cas[] = {
        {2017, false, 3, 1, false, false, 0, 0, 1000, 231 + 2 + 0.44},
        {2014, true, 1, 3, false, false, 1000, 0, 0, 152.15},
        {2015, false, 2, 2, true, false, 0, 2000, 0, 474.4},
        {2015, false, 2, 2, true, true, 0, 2000, 0, 458 + 3.4 + 16.6},    // Moselle's chamber fee
        {2015, false, 2, 4, false, true, 0, 2000, 0, 458 + 6 + 7.4},      // the levy keeps 0.3 in Moselle
        {2013, false, 0, 0, false, false, 1000, 1000, 1000, 140 + 246 + 246},
        {2012, false, 0, 0, false, false, 1000, 1000, 1000, 120 + 213 + 213},
        {1999, true, 0, 0, false, false, 1000, 1000, 1000, 130 + 230 + 235},
        {2030, false, 0, 0, false, false, 1000, 1000, 1000, 134 + 231 + 231},
        {2016, true, 0, 0, false, false, 1000, 1000, 1000, 144 + 248 + 253},
        {2016, false, 1, 5, false, false, 1000, 1000, 1000, 134 + 231 + 231 + 3 + 0.21},
        {2016, false, 3, 1, false, false, 0, 0, 0, 0},
        // Refunds past the invoices owe nothing, and take nothing off the other turnovers.
        {2017, false, 3, 1, false, false, 0, 0, -5, 0},
        {2017, false, 3, 1, false, false, -500, 0, 1000, 231 + 2 + 0.44},
    };
    for (const Cas &c : cas) {
        // A new calculator per row keeps any setting of one case from reaching the next.
        RVTMAutoEntrepreneur calculateur;
        calculateur.setAnnee(c.annee);
        calculateur.setIsPrelevementLiberatoire(c.liberatoire);
        calculateur.setIdCategoriePro(c.categorie);
        calculateur.setIdActivite(c.activite);
        calculateur.setIsAlsace(c.alsace);
        calculateur.setIsMoselle(c.moselle);
        calculateur.setCaVentesDeMarchandisesBIC(c.ventes);
        calculateur.setCaPrestationsDeServicesBIC(c.servicesBIC);
        calculateur.setCaPrestationsDeServicesBNC(c.servicesBNC);
        EXPECT_NEAR(calculateur.calculeLesCharges(), c.charges, 1e-9)
            << c.annee << " catégorie " << c.categorie << " activité " << c.activite;
    }
}

// For 1000 of BNC turnover the expected 236.2 is 231 of contributions, plus 3 from the 0.3 % CFE
// rate and 2.2 from the 0.22 % chamber-fee rate checked just below.
TEST(AutoEntrepreneur, UneCategorieInconnueGardeLesTauxPrecedents)
{
    RVTMAutoEntrepreneur calculateur;
    calculateur.setAnnee(2016);
    calculateur.setIdCategoriePro(2);
    calculateur.setIdActivite(4);
    calculateur.setCaPrestationsDeServicesBNC(1000);
    EXPECT_NEAR(calculateur.calculeLesCharges(), 231 + 3 + 2.2, 1e-9);
    EXPECT_DOUBLE_EQ(calculateur.tauxCFE(), 0.3);
    EXPECT_DOUBLE_EQ(calculateur.tauxFraisDeChambre(), 0.22);

    // The same calculator, given category 7 and activity 0, must keep the rates it had, so the
    // total stays at 236.2.
    calculateur.setIdCategoriePro(7);
    calculateur.setIdActivite(0);
    EXPECT_NEAR(calculateur.calculeLesCharges(), 231 + 3 + 2.2, 1e-9);
}
