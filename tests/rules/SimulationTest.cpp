// Simulation: window, hours dispatch with its caps, annex, tier and totals.
#include "DossierRegles.h"

#include "rules/Simulation.h"

#include <gtest/gtest.h>

namespace {

// QList::value yields a default-constructed row for an index past the end, so a short list makes
// the comparison fail instead of reading out of range.
QString valeur(const QList<LabelValueRow> &rows, int index) { return rows.value(index).texte(); }

// A performer under 50: 400 performance hours, 60 teaching hours for an
// approved employer and 20 for one that is not, 300 training hours.
class Repartition : public ::testing::Test {
protected:
    DossierRegles dossier{1, QDate(2016, 1, 1), QDate(2016, 12, 31)};
    void SetUp() override
    {
        // The false flag marks this employer as not approved. Its id is passed as the eighth value
        // of the 20-hour teaching contract.
        const int ecole = dossier.ajouteEmployeur(QStringLiteral("École privée"), false);
        // The performer is 36 on the simulation day, so the under-50 teaching caps of the age test
        // apply: 55 hours under the 2007 rules and 70 under the 2016 ones.
        dossier.setNaissance(QDate(1980, 5, 12));
        dossier.ajoute(ContratTest{QDate(2016, 2, 1), {}, 400, 8000, 33});
        // The sixth value picks the kind of hours: 2 for teaching here and 3 for training below.
        // The first contract leaves it out and is counted as performance.
        dossier.ajoute(ContratTest{QDate(2016, 3, 1), {}, 60, 1200, 10, 2});
        // These 20 hours, for the non-approved employer, appear in no count or row, not even as
        // rejected.
        dossier.ajoute(ContratTest{QDate(2016, 3, 2), {}, 20, 400, 4, 2, 1, ecole});
        dossier.ajoute(ContratTest{QDate(2016, 4, 1), {}, 300, 3000, 30, 3});
    }
};

} // namespace

TEST_F(Repartition, PlafondsDesEnseignementsEtDesFormations2007)
{
    Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
    simulation.setAujourdhui(QDate(2016, 12, 10));
    // Only the dispatch runs, since the hour counts and the annex tested below need nothing else.
    simulation.dispatcheLesHeures();
    EXPECT_EQ(simulation.nbreHeuresPrestations(), 400);
    // The 60 approved teaching hours are capped at 55 for a performer under 50, and the other 5
    // are rejected.
    EXPECT_EQ(simulation.nbreHeuresEnseignements(), 55);
    EXPECT_EQ(simulation.nbreHeuresEnseignementsRejetees(), 5);
    // 283 = 338 - 55: training is held to what is left of 338 once the counted teaching is taken,
    // and the 17 hours beyond that are rejected.
    EXPECT_EQ(simulation.nbreHeuresFormations(), 283);
    EXPECT_EQ(simulation.nbreHeuresFormationsRejetees(), 17);
    // 400 + 55 + 283 = 738.
    EXPECT_EQ(simulation.nbreHeures(), 738);
    EXPECT_EQ(simulation.no_annexe(), QStringLiteral("10"));
    EXPECT_EQ(simulation.annexe(), QStringLiteral("Artiste"));

    const QList<LabelValueRow> heures = simulation.afficheLesHeures();
    ASSERT_EQ(heures.size(), 7);
    const QStringList libelles = {"Prestations", "Formations", "> rejetées", "Enseignements", "> rejetées",
                                  "Sécurité Sociale", "Total"};
    // Rows show the gross hours, then the rejected ones with a minus sign (300 then - 17, 60 then
    // - 5), with training listed before teaching; the total is the counted 738.
    const QStringList valeurs = {"400 h", "300 h", "- 17 h", "60 h", "- 5 h", "0 h", "738 h"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(heures[i].libelle, libelles[i]);
        // The label is streamed so that a failure names its row.
        EXPECT_EQ(heures[i].texte(), valeurs[i]) << heures[i].libelle.toStdString();
    }
}

TEST_F(Repartition, PlafondsDesEnseignementsEtDesFormations2016)
{
    Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
    simulation.setAujourdhui(QDate(2016, 12, 10));
    // Under the 2016 rules the under-50 teaching cap is 70, so all 60 hours count. Training then
    // gets 338 - 60 = 278, and 22 hours are rejected.
    simulation.dispatcheLesHeures_2016();
    EXPECT_EQ(simulation.nbreHeuresEnseignements(), 60);
    EXPECT_EQ(simulation.nbreHeuresEnseignementsRejetees(), 0);
    EXPECT_EQ(simulation.nbreHeuresFormations(), 278);
    EXPECT_EQ(simulation.nbreHeuresFormationsRejetees(), 22);
    // The same 738 as under the 2007 rules: 400 + 60 + 278.
    EXPECT_EQ(simulation.nbreHeures(), 738);
}

TEST(RepartitionAge, LePlafondDesEnseignementsMonteA50Ans)
{
    // Each case gives a birth date, the rule set, and how many of the 100 teaching hours are
    // expected to be counted and rejected.
    struct Cas {
        QDate naissance;
        bool regles2016;
        int comptees;
        int rejetees;
    };
    // 100 teaching hours; simulated on 10 December 2016.
    const Cas cas[] = {
        {QDate(1966, 1, 20), false, 90, 10},   {QDate(1966, 1, 20), true, 100, 0},
        {QDate(1966, 12, 10), false, 90, 10},  {QDate(1966, 12, 11), false, 55, 45},
        {QDate(1966, 12, 11), true, 70, 30},   {QDate(), false, 55, 45},
    };
    // A fresh dossier per case, so that one case's contract never reaches another.
    for (const Cas &c : cas) {
        DossierRegles dossier;
        // Someone born on 1966-12-10 turns 50 on the simulation day and gets 90 under 2007 or 100
        // under 2016. Born a day later, they are still 49 and get 55 or 70. An invalid date is
        // treated as under 50.
        dossier.setNaissance(c.naissance);
        dossier.ajoute(ContratTest{QDate(2016, 3, 1), {}, 100, 2000, 10, 2});
        Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
        // The age is taken on this date, not at the window's end, where both December births would
        // already be 50.
        simulation.setAujourdhui(QDate(2016, 12, 10));
        c.regles2016 ? simulation.dispatcheLesHeures_2016() : simulation.dispatcheLesHeures();
        // Streaming the birth date names the failing case.
        EXPECT_EQ(simulation.nbreHeuresEnseignements(), c.comptees) << c.naissance.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(simulation.nbreHeuresEnseignementsRejetees(), c.rejetees);
    }
}

TEST(RepartitionFormations, AuDelaDu338LesHeuresTombentSansEtreRejetees)
{
    DossierRegles dossier;
    dossier.ajoute(ContratTest{QDate(2016, 3, 1), {}, 450, 4500, 40, 3});
    Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
    simulation.dispatcheLesHeures();
    // Training alone stops at 338, and the 112 hours above it are dropped without being counted as
    // rejected.
    EXPECT_EQ(simulation.nbreHeuresFormations(), 338);
    EXPECT_EQ(simulation.nbreHeuresFormationsRejetees(), 0);
    const QList<LabelValueRow> heures = simulation.afficheLesHeures();
    // The training row shows the capped 338, not the 450 entered.
    EXPECT_EQ(valeur(heures, 1), QStringLiteral("338 h"));
    // Nothing taken off: no minus before the zero.
    EXPECT_EQ(valeur(heures, 2), QStringLiteral("0 h"));
    // Row 4, the teaching rejections, shows 0 h with no minus sign, for a dossier without
    // teaching.
    EXPECT_EQ(valeur(heures, 4), QStringLiteral("0 h"));
}

TEST(RepartitionAnnexe, LEmploiLePlusFortDecideEtUneEgaliteNeDecideRien)
{
    struct Cas {
        // Each case gives the hours for employment codes 1, 2 and 3, passed as the contracts'
        // seventh value, then the expected annex number and name.
        int artiste, ouvrier, technicien;
        const char *noAnnexe;
        const char *annexe;
    };
    // The largest of the three decides: artist gives annex 10, while worker and technician both
    // give 8. A tie at the top, even with a zero beside it, leaves both empty.
    const Cas cas[] = {
        {300, 100, 200, "10", "Artiste"}, {100, 200, 300, "8", "Technicien"}, {100, 300, 200, "8", "Ouvrier"},
        {300, 0, 300, "", ""},            {0, 250, 250, "", ""},
    };
    for (const Cas &c : cas) {
        DossierRegles dossier;
        dossier.ajoute(ContratTest{QDate(2016, 3, 1), {}, c.artiste, 1000, 10, 1, 1});
        dossier.ajoute(ContratTest{QDate(2016, 3, 2), {}, c.ouvrier, 1000, 10, 1, 2});
        dossier.ajoute(ContratTest{QDate(2016, 3, 3), {}, c.technicien, 1000, 10, 1, 3});
        Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
        simulation.dispatcheLesHeures();
        EXPECT_EQ(simulation.no_annexe(), QString::fromLatin1(c.noAnnexe));
        EXPECT_EQ(simulation.annexe(), QString::fromLatin1(c.annexe));
        // Without an annex the reference period stays 0 and the user is told.
        simulation.determineDureePeriodeDeReference();
        // The annex is empty only in the two tie cases.
        if (QByteArray(c.annexe).isEmpty()) {
            EXPECT_EQ(simulation.dureePeriodeDeReference(), 0);
            // Without an annex there is no length, just a single warning.
            EXPECT_EQ(simulation.avertissements().size(), 1);
        } else {
            EXPECT_GT(simulation.dureePeriodeDeReference(), 0);
            EXPECT_TRUE(simulation.avertissements().isEmpty());
        }
    }
}

TEST(RepartitionSecuriteSociale, LesPeriodesCreditentDesHeuresEtAllongentLaPeriode)
{
    DossierRegles dossier;
    dossier.ajoute(ContratTest{QDate(2016, 3, 1), {}, 400, 4000, 30});
    // With the flag on, each row's second value is credited at 5 hours, the constant checked in
    // TablesLegalesTest: 10 x 5 + 4 x 5 = 70.
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 5, 1), 10, 20, 600, 2});
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 6, 1), 4, 5, 0, 1});
    for (const bool compte : {true, false}) {
        Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
        simulation.setSecuriteSociale(compte);
        simulation.dispatcheLesHeures_2016();
        // 400 + 70 = 470 with the flag, and 400 without it.
        EXPECT_EQ(simulation.nbreHeures(), compte ? 470 : 400);
        // The extension sums the third values, 20 + 5 = 25, and is 0 when the flag is off.
        EXPECT_EQ(simulation.allongementPRA(), compte ? 25 : 0);
        // Maternity, paternity and long illness (types 2 to 4) whatever the flag.
        EXPECT_EQ(simulation.nbreMaterPaterALD(), 10);
        // Row 5 shows the credited 70 h only when the flag is on, and row 6 the total either way.
        EXPECT_EQ(valeur(simulation.afficheLesHeures(), 5), compte ? QStringLiteral("70 h") : QStringLiteral("0 h"));
        EXPECT_EQ(valeur(simulation.afficheLesHeures(), 6), compte ? QStringLiteral("470 h") : QStringLiteral("400 h"));
    }
}

TEST(Palier, HeuresRequisesSelonLaLongueurDeLaFenetre)
{
    struct Cas {
        const char *annexe;
        const char *protocole;
        int longueur;
        int allongement;
        bool transitoire;
        int attendu;
    };
    // Under 04_2007 an artist needs 507 hours up to 319 days, 531 from 320 to 335, 579 from 336 to
    // 365, then 627 at 395 and 675 at 425. Past that the tier is 0, unless the transitional flag
    // gives 507. The extension is taken off the length first: 339 - 20 = 319 gives 507, and 355 -
    // 20 = 335 gives 531.
    const Cas cas[] = {
        {"Artiste", "04_2007", 319, 0, false, 507},    {"Artiste", "04_2007", 320, 0, false, 531},
        {"Artiste", "04_2007", 330, 0, false, 531},    {"Artiste", "04_2007", 335, 0, false, 531},
        {"Artiste", "04_2007", 336, 0, false, 579},    {"Artiste", "04_2007", 365, 0, false, 579},
        {"Artiste", "04_2007", 395, 0, false, 627},    {"Artiste", "04_2007", 425, 0, false, 675},
        {"Artiste", "04_2007", 426, 0, false, 0},      {"Artiste", "04_2007", 426, 0, true, 507},
        {"Technicien", "04_2007", 330, 0, false, 557}, {"Technicien", "04_2007", 304, 0, false, 507},
        {"Ouvrier", "04_2007", 305, 0, false, 557},    {"Ouvrier", "04_2007", 425, 0, false, 707},
        {"Artiste", "04_2007", 339, 20, false, 507},   {"Artiste", "04_2007", 355, 20, false, 531},
        {"Artiste", "08_2016", 366, 0, false, 507},    {"Technicien", "08_2016", 367, 0, false, 549},
        {"Artiste", "08_2016", 425, 0, false, 591},    {"Artiste", "08_2016", 455, 0, false, 633},
        {"Artiste", "08_2016", 485, 0, false, 675},    {"Artiste", "08_2016", 486, 0, false, 0},
        {"Artiste", "08_2016", 486, 0, true, 507},     {"Artiste", "06_2003", 600, 0, false, 507},
        {"", "04_2007", 100, 0, false, 0},             {"", "04_2007", 0, 0, false, 507},
        {"Artiste", "04_2007", -5, 0, false, 507},
    };
    for (const Cas &c : cas) {
        const QDate debut(2015, 9, 1);
        // The window is longueur days counted inclusively, since its end is the start plus
        // longueur minus one; no dossier is needed.
        Simulation simulation(QString(), debut, debut.addDays(c.longueur - 1));
        simulation.setAnnexe(QString::fromLatin1(c.annexe));
        // Only 08_2016 takes the 2016 parameters. An artist then needs 507 at 366 days, 591 at
        // 425, 633 at 455, 675 at 485 and 0 past that, while a technician needs 549 at 367.
        // 06_2003 stays at 507 even at 600 days.
        if (QByteArray(c.protocole) == "08_2016")
            simulation.determineDureePeriodeDeReference_2016();
        else
            simulation.determineDureePeriodeDeReference();
        // The protocol is set after the period parameters are loaded and before the tier is asked
        // for.
        simulation.setProtocoleAccord(QString::fromLatin1(c.protocole));
        simulation.setAllongementPRA(c.allongement);
        simulation.setAllocationTransitoire(c.transitoire);
        // The tier is both returned and kept in PRA_Palier. An empty annex gives 0 at 100 days,
        // yet 507 at a length of 0 and for an end before the start (-5).
        EXPECT_EQ(simulation.determineLePalier(), c.attendu)
            << c.annexe << " " << c.protocole << " " << c.longueur << " " << c.allongement;
        EXPECT_EQ(simulation.PRA_Palier(), c.attendu);
    }
}

TEST(PeriodeDeReference, ParametresDeLAnnexe)
{
    Simulation simulation;
    simulation.setAnnexe(QStringLiteral("Technicien"));
    // A technician under 2007 gets 304 days, and palier4 gives the 707 of the 425-day worker case
    // above.
    simulation.determineDureePeriodeDeReference();
    EXPECT_EQ(simulation.dureePeriodeDeReference(), 304);
    EXPECT_EQ(simulation.palier4(), 707);
    // The 2016 call overwrites the 2007 values: 366 days and tiers from 549 to 675.
    simulation.determineDureePeriodeDeReference_2016();
    EXPECT_EQ(simulation.dureePeriodeDeReference(), 366);
    EXPECT_EQ(simulation.palier1(), 549);
    EXPECT_EQ(simulation.palier4(), 675);
    simulation.setAnnexe(QStringLiteral("Artiste"));
    simulation.determineDureePeriodeDeReference();
    EXPECT_EQ(simulation.dureePeriodeDeReference(), 319);
    EXPECT_EQ(simulation.palier1(), 531);
    // This is still 507, though determineLePalier was never called.
    EXPECT_EQ(simulation.PRA_Palier(), 507);
}

TEST(DernierJour, FinDuContratQuiCommenceLeDernier)
{
    DossierRegles dossier;
    const int ecole = dossier.ajouteEmployeur(QStringLiteral("École"), false);
    dossier.ajoute(ContratTest{QDate(2016, 3, 1), QDate(2016, 3, 9), 40, 400, 4});
    dossier.ajoute(ContratTest{QDate(2016, 3, 5), QDate(2016, 3, 6), 24, 400, 2, 3});
    // Not counted: teaching for a non-approved employer, general scheme,
    // self-employed, a planned contract, and a contract after the window.
    dossier.ajoute(ContratTest{QDate(2016, 3, 10), QDate(2016, 3, 12), 10, 100, 1, 2, 1, ecole});
    dossier.ajoute(ContratTest{QDate(2016, 3, 11), QDate(2016, 3, 13), 10, 100, 1, 4});
    dossier.ajoute(ContratTest{QDate(2016, 3, 12), QDate(2016, 3, 14), 10, 100, 1, 103});
    dossier.ajoute(ContratTest{QDate(2016, 3, 20), QDate(2016, 3, 25), 10, 100, 1, 1, 1, 1, 1, 0});
    dossier.ajoute(ContratTest{QDate(2016, 5, 1), QDate(2016, 5, 2), 10, 100});

    Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 4, 30));
    simulation.setTriDesContrats(TriContrats::Effectues);
    // The contract starting on the 5th is the last one started, so its end, the 6th, is returned
    // even though an earlier contract ends on the 9th.
    EXPECT_EQ(simulation.dernierJourDernierContrat(), QDate(2016, 3, 6));
    simulation.setTriDesContrats(TriContrats::Tous);
    // Sorting over all contracts brings in the planned one, which starts latest of those in the
    // window.
    EXPECT_EQ(simulation.dernierJourDernierContrat(), QDate(2016, 3, 25));

    Simulation vide(dossier.path(), QDate(2017, 1, 1), QDate(2017, 4, 30));
    // With no contract in the window, the window's end is returned.
    EXPECT_EQ(vide.dernierJourDernierContrat(), QDate(2017, 4, 30));
}

TEST(Totaux, JoursSalairesPeriodesGroupeesEtIndemnites)
{
    DossierRegles dossier;
    // 5 days from the 10th to the 14th is a grouped period, 4 days is not.
    dossier.ajoute(ContratTest{QDate(2016, 3, 10), QDate(2016, 3, 14), 60, 1000, 5});
    // The ninth value 3 makes this gross count at three quarters, so 2000 gives 1500 in the
    // reduced totals.
    dossier.ajoute(ContratTest{QDate(2016, 3, 20), QDate(2016, 3, 23), 48, 2000, 4, 1, 1, 1, 3});
    // A month at 500 a day for one employer: 5 x (500 - 398.6) above the ceiling.
    dossier.ajoute(ContratTest{QDate(2016, 4, 4), QDate(2016, 4, 8), 60, 2500, 5});
    // With sixth value 4 this contract is left out of the days, hours, gross and the dossier end.
    dossier.ajoute(ContratTest{QDate(2016, 4, 20), {}, 12, 5000, 1, 4});
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 5, 1), 0, 0, 300});

    Simulation simulation(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
    simulation.dispatcheLesHeures();
    simulation.dernierJourDernierContrat();
    simulation.totaux();
    // 5 + 4 + 5 = 14 days; the type-4 contract adds none.
    EXPECT_EQ(simulation.nbreJours(), 14);
    EXPECT_DOUBLE_EQ(simulation.totalIJ(), 300);
    // 1000 + 2000 + 2500, plus the 300 of the Sécurité Sociale row; the 5000 of the type-4
    // contract is left out.
    EXPECT_DOUBLE_EQ(simulation.bruts(), 5800);
    EXPECT_DOUBLE_EQ(simulation.brutsAbattus(), 1000 + 1500 + 2500 + 300);
    // Only the two five-day contracts count as grouped periods.
    EXPECT_EQ(simulation.nbrePeriodesGroupees(), 2);
    // This is the end of the April contract, the last one counted.
    EXPECT_EQ(simulation.dateFinDeDossier(), QDate(2016, 4, 8));
    EXPECT_EQ(simulation.nombreCachetsDuDossier(), 14);
    // 60 + 48 + 60 = 168.
    EXPECT_EQ(simulation.nombreHeuresDuDossier(), 168);
    EXPECT_DOUBLE_EQ(simulation.salaireBrutDossierTotal(), 5800);
    // The dossier total also takes off the excess over 398.6 a day: 5 x 101.4 = 507, so 5300 - 507
    // = 4793, while brutsAbattus keeps 5300.
    EXPECT_NEAR(simulation.salaireBrutAbattuDossierTotal(), 5300 - 5 * (500 - 398.6), 1e-9);

    const QList<LabelValueRow> stats = simulation.statistiques();
    ASSERT_EQ(stats.size(), 2);
    EXPECT_EQ(stats[0].libelle, QStringLiteral("Salaires bruts"));
    EXPECT_DOUBLE_EQ(stats[0].nombre(), 5800);
    EXPECT_EQ(stats[1].libelle, QStringLiteral("Bruts abattus retenus"));
    EXPECT_DOUBLE_EQ(stats[1].nombre(), 5300);
    EXPECT_EQ(stats[0].nombre(), simulation.bruts());
    EXPECT_EQ(stats[1].nombre(), simulation.brutsAbattus());

    const QList<LabelValueRow> periode = simulation.affichePeriode();
    EXPECT_EQ(valeur(periode, 0), QStringLiteral("01/01/2016"));
    EXPECT_EQ(valeur(periode, 1), QStringLiteral("08/04/2016"));
    // 31 + 29 + 31 + 8 = 99 days, with both ends counted.
    EXPECT_EQ(valeur(periode, 2), QStringLiteral("99"));  // leap year, across the clock change
    EXPECT_EQ(valeur(periode, 3), QStringLiteral("14"));
    EXPECT_EQ(valeur(periode, 4), QStringLiteral("2"));
    const QList<LabelValueRow> periode2016 = simulation.affichePeriode_2016();
    // The 2016 display ends at the window's end, not the dossier's, which gives 366 days for 2016.
    EXPECT_EQ(valeur(periode2016, 1), QStringLiteral("31/12/2016"));
    EXPECT_EQ(valeur(periode2016, 2), QStringLiteral("366"));

    simulation.setSecuriteSociale(false);
    simulation.totaux_2016();
    // 5800 - 300: with the flag off, the Sécurité Sociale amount is left out.
    EXPECT_DOUBLE_EQ(simulation.bruts(), 5500);
    // The 2016 totals report no grouped periods for these contracts.
    EXPECT_EQ(simulation.nbrePeriodesGroupees(), 0);
}

TEST(Totaux2016, BaseSalarialeSelonLeDernierJourAu1erJuillet2017)
{
    // A one-day contract with ninth value 3: ending on 30 June 2017, its 1000 counts as 750, and
    // from 1 July 2017 the full 1000 counts.
    for (const auto &[dernier, attendu] : {std::pair{QDate(2017, 6, 30), 750.0}, std::pair{QDate(2017, 7, 1), 1000.0}}) {
        DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
        dossier.ajoute(ContratTest{dernier, dernier, 12, 1000, 1, 1, 1, 1, 3});
        Simulation simulation(dossier.path(), QDate(2016, 9, 1), QDate(2017, 8, 31));
        simulation.dispatcheLesHeures_2016();
        simulation.dernierJourDernierContrat();
        simulation.totaux_2016();
        EXPECT_DOUBLE_EQ(simulation.salaires_2016(), attendu) << dernier.toString(Qt::ISODate).toStdString();
    }
}
