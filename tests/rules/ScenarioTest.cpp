// A simulation run as the unemployment-insurance screen drives it, on a dossier.
#include "DossierRegles.h"

#include "rules/Simulation.h"

#include <gtest/gtest.h>

namespace {

// The steps in the drivers' order, up to the allowance.
void deroule(Simulation &s, bool regles2016)
{
    // The dispatch runs first because every later step reads the hour counts it leaves. The flag
    // picks the 2016 variant of each step that has one, and the other steps are shared by both
    // rule sets.
    regles2016 ? s.dispatcheLesHeures_2016() : s.dispatcheLesHeures();
    // With no hours the run stops after the dispatch, so FenetreSansContrat checks only what the
    // dispatch and the period display give.
    if (s.nbreHeures() == 0)
        return;
    s.setEmploi(QStringLiteral("Artiste"));
    // Its returned date is dropped here. The call comes before the totals, as in the Totaux tests,
    // where the 2016 salary base changes with the last contract's day.
    s.dernierJourDernierContrat();
    s.determineLeProtocole();
    regles2016 ? s.determineDureePeriodeDeReference_2016() : s.determineDureePeriodeDeReference();
    // The tier comes after the annex, protocol and reference period it depends on, which the
    // Palier test sets by hand.
    s.determineLePalier();
    regles2016 ? s.totaux_2016() : s.totaux();
    // A dossier whose contracts give no count in nombreCachetsDuDossier stops after the totals,
    // without the allowance calculations.
    if (s.nombreCachetsDuDossier() != 0)
        regles2016 ? s.calculs_2016() : s.calculs();
}

} // namespace

TEST(Scenario, Simulation2007HeuresManquantes)
{
    DossierRegles dossier(1, QDate(2014, 3, 1), QDate(2015, 2, 28));
    // 467 hours between September 2015 and June 2016, ten contracts.
    for (int i = 0; i < 10; ++i) {
        // Contracts start 28 days apart from 7 September 2015, so the tenth starts on 16 May 2016,
        // inside the window that ends on 30 June.
        const QDate debut = QDate(2015, 9, 7).addDays(28 * i);
        // Nine contracts of 48 hours and a last one of 35: 9 x 48 + 35 = 467.
        dossier.ajoute(ContratTest{debut, debut.addDays(1), i < 9 ? 48 : 35, 900, 2});
    }
    Simulation s(dossier.path(), QDate(2015, 9, 1), QDate(2016, 6, 30));
    s.setTriDesContrats(TriContrats::Effectues);
    deroule(s, false);
    EXPECT_EQ(s.nbreHeures(), 467);
    EXPECT_EQ(s.protocoleAccord(), QStringLiteral("04_2007"));
    EXPECT_EQ(s.PRA_Palier(), 507);
    // The test stops here unless the hours fall short of the tier, since only then does the
    // missing-hours text apply.
    ASSERT_LT(s.nbreHeures(), s.PRA_Palier());
    const QString texte = s.protocole_2007_simulation_HS(QVariant(), s.nbreHeures(), s.dureePeriodeDeReference(),
                                                         s.nbrePeriodesGroupees(), s.dateDebut(), s.dateFin(),
                                                         s.PRA_Palier())
                              .plainText();
    // 507 - 467 = 40 hours missing, counted from the simulation's start.
    EXPECT_TRUE(texte.contains(QStringLiteral("Sur cette période, vous devrez totaliser 507 heures. Au 01/09/2015, il "
                                              "vous manquera 40 heure(s) avant de pouvoir prétendre")));
}

TEST(Scenario, Simulation2016DroitsAtteints)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    dossier.setNaissance(QDate(1985, 4, 2));
    // 13 contracts of 4 days (48 hours, 1,000 gross), 624 hours in all, the
    // last ending on 2017-08-20, and a planned one that is left out.
    for (int i = 0; i < 13; ++i) {
        // For i = 12 the start is 2017-08-17 and the end, three days on, is 2017-08-20, the date
        // checked below; each earlier contract starts 25 days before the next.
        const QDate debut = QDate(2017, 8, 17).addDays(-25 * (12 - i));
        dossier.ajoute(ContratTest{debut, debut.addDays(3), 48, 1000, 4});
    }
    // The last value 0 makes this contract planned. Sorting by contracts done leaves it out, so it
    // changes neither the hours nor the last day.
    dossier.ajoute(ContratTest{QDate(2017, 8, 25), QDate(2017, 8, 26), 24, 600, 2, 1, 1, 1, 1, 0});

    Simulation s(dossier.path(), QDate(2016, 9, 1), QDate(2017, 8, 31));
    s.setTriDesContrats(TriContrats::Effectues);
    s.setSecuriteSociale(true);
    deroule(s, true);
    EXPECT_EQ(s.nbreHeures(), 624);
    EXPECT_EQ(s.dernierJourDernierContrat(), QDate(2017, 8, 20));
    EXPECT_EQ(s.protocoleAccord(), QStringLiteral("08_2016"));
    // The stored duration is the 2016 rules' 366, while the text and the period display give the
    // window's own 365 days.
    EXPECT_EQ(s.dureePeriodeDeReference(), 366);
    EXPECT_EQ(s.PRA_Palier(), 507);
    // 13 contracts x 4 = 52.
    EXPECT_EQ(s.nbreJours(), 52);
    // On or after 2017-07-01: the plain gross.
    EXPECT_DOUBLE_EQ(s.salaires_2016(), 13000);
    EXPECT_EQ(s.franchiseCongesPayes(), 6);
    // A: 31.36 x 0.36 x 13000 / 5000; B: 31.36 x 0.26 x 624 / 507; C: 21.952.
    EXPECT_DOUBLE_EQ(s.AJ_2016(), 61.34);

    const QString texte = s.protocole_2016_simulation_OK(QDate(2016, 9, 1), s.nbreHeures(), s.dateFinDeDossier(),
                                                         s.salaireBrutDossierTotal(),
                                                         s.salaireBrutAbattuDossierTotal(), s.nombreCachetsDuDossier(),
                                                         s.nbrePeriodesGroupees(), s.AJ_2016(), s.retCsgRds_2016(),
                                                         s.supAlsaceMoselle_08_2016(), s.retRetraiteComp_08_2016(),
                                                         s.AJ_2016_Net(), s.PRA_Debut(), s.PRA_Fin(), s.PRA_Palier(),
                                                         s.franchiseCongesPayes(), s.differeIndemnisation())
                              .plainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Recherche des heures sur une période de référence de 365 jours, du "
                                                 "01/09/2016 au 31/08/2017.\n\nVous aurez effectué suffisamment "
                                                 "d'heures (624)")));
    EXPECT_TRUE(texte.contains(QStringLiteral("pourra être fixée au 20/08/2017 ou à leur expiration.")));
    // Row 4 of the allocation table holds the net daily allowance.
    EXPECT_DOUBLE_EQ(s.tableauAllocations().value(4).nombre(), s.AJ_2016_Net());
    const QList<LabelValueRow> periode = s.affichePeriode_2016();
    EXPECT_EQ(periode.value(2).texte(), QStringLiteral("365"));
    EXPECT_EQ(periode.value(3).texte(), QStringLiteral("52"));
}

TEST(Scenario, FenetreSansContrat)
{
    DossierRegles dossier;
    Simulation s(dossier.path(), QDate(2016, 9, 1), QDate(2017, 8, 31));
    deroule(s, true);
    EXPECT_EQ(s.nbreHeures(), 0);
    // Even an empty dispatch fills the table with ten zero entries.
    EXPECT_EQ(s.tableauHeures(), QList<int>(10, 0));
    // The first period row still shows the window's start, though the run stopped after the
    // dispatch.
    EXPECT_TRUE(s.affichePeriode().value(0).texte() == QStringLiteral("01/09/2016"));
}
