// Compensated days by month, since the opening of rights, and the end of rights.
#include "DossierRegles.h"

#include "base/Functions.h"
#include "rules/JoursIndemnises.h"

#include <gtest/gtest.h>

namespace {
constexpr int artiste = 1;
constexpr int technicien = 3;
constexpr int regimeGeneral = 4;
} // namespace

TEST(JoursIndemnisesDansLeMois, LesHeuresDuMoisRetirentDesJours)
{
    struct Cas {
        int emploi;
        int heures;
        int attendu;
    };
    // A month of 31 days that is neither the opening's nor the current month.
    const Cas cas[] = {
        {artiste, 100, 18},        // 31 - floor(100 / 10 x 1.3)
        {technicien, 100, 14},     // 31 - floor(100 / 8 x 1.4)
        {technicien, 40, 24},      // 31 - 7: exactly 7, not 6.999...
        {regimeGeneral, 100, 31},  // no allowance days taken
        {artiste, 300, -8},        // more days taken than the month holds
    };
    for (const Cas &c : cas) {
        DossierRegles dossier(c.emploi, QDate(2015, 1, 10), QDate(2015, 12, 31));
        dossier.ajoute(ContratTest{QDate(2015, 3, 5), QDate(2015, 3, 6), c.heures, 1000, 2});
        dossier.ajoute(ContratTest{QDate(2015, 3, 20), {}, 50, 500, 1, 1, 1, 1, 1, 0});  // planned: not counted
        EXPECT_EQ(regles::nombreJoursIndemnisesDansLeMois(3, 2015, dossier.path(), QDate(2015, 6, 15)), c.attendu)
            << "emploi " << c.emploi << " heures " << c.heures;
    }
}

TEST(JoursIndemnisesDansLeMois, MoisDOuvertureEtMoisCourant)
{
    DossierRegles dossier(artiste, QDate(2015, 3, 10), QDate(2016, 3, 9));
    dossier.ajoute(ContratTest{QDate(2015, 3, 5), {}, 100, 1000});   // before the opening: not counted
    dossier.ajoute(ContratTest{QDate(2015, 3, 12), {}, 10, 100});    // 1 day taken
    dossier.ajoute(ContratTest{QDate(2015, 5, 20), {}, 10, 100});    // 1 day taken
    dossier.ajoute(ContratTest{QDate(2015, 5, 25), {}, 100, 1000});  // after today: not counted
    // March: 31 - 9 days before the opening - 1.
    EXPECT_EQ(regles::nombreJoursIndemnisesDansLeMois(3, 2015, dossier.path(), QDate(2015, 5, 20)), 21);
    // May, the current month: 31 - 11 days after today - 1.
    EXPECT_EQ(regles::nombreJoursIndemnisesDansLeMois(5, 2015, dossier.path(), QDate(2015, 5, 20)), 19);
}

TEST(JoursIndemnisesDepuisOuverture, SansContratLeTotalEtLaFinDeDroits)
{
    struct Cas {
        QDate ouverture;
        QDate aujourdhui;
        int jours;
        QDate fin;
    };
    const Cas cas[] = {
        // 2016 rules: 365 days from the opening.
        {QDate(2017, 1, 10), QDate(2017, 3, 20), 21 + 28 + 20, QDate(2018, 1, 10)},
        {QDate(2017, 1, 10), QDate(2017, 3, 5), 21 + 28, QDate(2018, 1, 10)},
        // Before 2016-08-01: 243 days, the rest counted from today.
        {QDate(2015, 3, 10), QDate(2015, 5, 20), 21 + 30 + 20, QDate(2015, 5, 20).addDays(172)},
        // Opened in the current month: the days after today are not compensated yet.
        {QDate(2015, 9, 1), QDate(2015, 9, 10), 30 - 1 - 20, QDate(2015, 9, 10).addDays(243 - 9)},
        {QDate(2015, 9, 10), QDate(2015, 9, 10), 0, QDate(2015, 9, 10).addDays(243)},
        // An opening after today: nothing counted yet.
        {QDate(2016, 8, 1), QDate(2016, 7, 1), 0, QDate(2016, 8, 1).addDays(365)},
        {QDate(2016, 7, 31), QDate(2016, 7, 1), 0, QDate(2016, 7, 31).addDays(243)},
    };
    for (const Cas &c : cas) {
        DossierRegles dossier(artiste, c.ouverture, c.ouverture.addDays(400));
        const JoursIndemnises resultat =
            regles::nombreJoursIndemnisesFromStartToNowFromFile(dossier.path(), c.aujourdhui);
        EXPECT_EQ(resultat.jours, c.jours) << c.ouverture.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(resultat.finDeDroits, c.fin) << c.ouverture.toString(Qt::ISODate).toStdString();
    }
}

TEST(JoursIndemnisesDepuisOuverture, LesDroitsEpuisesFixentLaFinDansLeMois)
{
    // Opened 2015-01-10 under the 243-day rules, walked on 2016-03-20 without
    // any contract: January 21, then full months until 243 is reached in
    // September (21+28+31+30+31+30+31+31+30 = 263), the end moved back by 20.
    DossierRegles dossier(artiste, QDate(2015, 1, 10), QDate(2016, 1, 9));
    const JoursIndemnises resultat =
        regles::nombreJoursIndemnisesFromStartToNowFromFile(dossier.path(), QDate(2016, 3, 20));
    EXPECT_EQ(resultat.jours, 263);
    EXPECT_EQ(resultat.finDeDroits, QDate(2015, 9, 30).addDays(243 - 263));
}

TEST(JoursIndemnisesDepuisOuverture, LesMoisAvecContratsComptentLeursHeuresSurPlusDUnAn)
{
    // Opened 2016-09-15 (365 days), walked on 2017-11-20: 15 months listed.
    DossierRegles dossier(technicien, QDate(2016, 9, 15), QDate(2017, 9, 14));
    dossier.ajoute(ContratTest{QDate(2016, 10, 3), {}, 80, 1000, 10});   // 14 days taken
    dossier.ajoute(ContratTest{QDate(2017, 10, 3), {}, 40, 500, 5});     // after the rights ran out
    const JoursIndemnises resultat =
        regles::nombreJoursIndemnisesFromStartToNowFromFile(dossier.path(), QDate(2017, 11, 20));
    // Sep 2016: 30 - 15 = 15; Oct 2016: 31 - 14 = 17; Nov 2016 .. Sep 2017: 334;
    // total 366 reaches 365 in September 2017.
    EXPECT_EQ(resultat.jours, 15 + 17 + 30 + 31 + 31 + 28 + 31 + 30 + 31 + 30 + 31 + 31 + 30);
    EXPECT_EQ(resultat.finDeDroits, QDate(2017, 9, 30).addDays(365 - resultat.jours));
    EXPECT_EQ(regles::dateDeFinDeDroitsFromFile(QString()), QDate());
}
