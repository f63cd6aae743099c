// The monthly declaration: the month's contracts cut by their worked dates,
// the grids, the franchises and the estimate of the next allowance.
#include "DossierRegles.h"

#include "base/Functions.h"
#include "rules/ActualisationMensuelle_v4.h"
#include "rules/JoursIndemnises.h"

#include <gtest/gtest.h>

namespace {

// Worked dates "dd/MM/yyyy" joined by ",", every day from debut to fin.
QString datesDe(const QDate &debut, const QDate &fin)
{
    // The loop runs while d <= fin, so both ends are included, and a debut later than fin gives an
    // empty string.
    QStringList dates;
    for (QDate d = debut; d <= fin; d = d.addDays(1))
        dates.append(Functions::dateAffichee(d));
    return dates.join(QLatin1Char(','));
}

// The day count covers both ends, so a one-day contract has 1 day and 28/02 to 02/03/2017 has 3.
// Every day of the span is marked as worked, and the month split later reads those dates.
ContratTest contrat(const QDate &debut, const QDate &fin, int heures, double brut, int type = 1)
{
    // The braces fill debut, fin, heures, brut, the day count and the type, in that order, which
    // is why the bare ContratTest literals below pass their day count fifth.
    ContratTest c{debut, fin, heures, brut, int(debut.daysTo(fin)) + 1, type};
    // Without worked dates a contract is still listed but counts no hours, gross or days (see
    // SansDatesTravailleesRienNEstCompte), so the helper always fills them.
    c.datesTravaillees = datesDe(debut, fin);
    return c;
}

// Holds the totals read right after one listeContrats call on a fresh object, so each field covers
// only the month that was asked for.
struct Declaration {
    QList<QVariantMap> lignes;
    int nombreCachets = 0;
    int jours = 0;
    int heures = 0;
    int periodesGroupees = 0;
    int heuresAE = 0;
    double bruts = 0;
    double brutsAbattus = 0;
};

// Each call builds a new ActualisationMensuelle_v4, because a second listeContrats on the same
// object adds to its counters (EnJanvierLeMoisPrecedentEstDecembre). Today's date is set before
// the listing because the month argument is read relative to it.
Declaration declare(const DossierRegles &dossier, const QDate &aujourdhui, int mois)
{
    ActualisationMensuelle_v4 a(dossier.path());
    a.setAujourdhui(aujourdhui);
    Declaration d;
    d.lignes = a.listeContrats(mois);
    d.nombreCachets = a.nombreCachets();
    d.jours = a.jours();
    d.heures = a.heures();
    d.periodesGroupees = a.periodesGroupees();
    d.heuresAE = a.nombresHeuresAE();
    d.bruts = a.bruts();
    d.brutsAbattus = a.brutsAbattus();
    return d;
}

// The two values are bound in order to the user row with id 1. The estimate tests use taux as the
// daily rate and srj as the reference wage.
void setProfil(const DossierRegles &dossier, double srj, double taux)
{
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_srj_valide = ?, u_taux_valide = ? WHERE u_id = 1;"),
                 {srj, taux});
}

// Writes the paid-leave and salary franchise totals on the period row with id 1. The monthly
// franchise retentions are drawn from these totals.
void setFranchises(const DossierRegles &dossier, int congesPayes, int salaires)
{
    dossier.exec(QStringLiteral("UPDATE periodes SET p_conges = ?, p_franchise_salaires = ? WHERE p_id = 1;"),
                 {congesPayes, salaires});
}

} // namespace

// ---------------------------------------------------------------- Contracts of the month

TEST(ActualisationContrats, UnContratACheval)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    // The fifth value is the day count (3), not a type. The type stays at its default, which the
    // March line reads back as 1.
    ContratTest c{QDate(2017, 2, 28), QDate(2017, 3, 2), 24, 300, 3};
    c.datesTravaillees = QStringLiteral("28/02/2017,01/03/2017,02/03/2017");
    dossier.ajoute(c);

    // March: the part after the month change, not a contract of the month.
    const Declaration mars = declare(dossier, QDate(2017, 3, 15), ActualisationMensuelle_v4::MoisEnCours);
    // In March 2 of the 3 worked dates fall in the month, so the line takes 2/3 of 24 h = 16 h and
    // 2/3 of 300 = 200. The start is cut to 01/03 and the employer name falls back to "Inconnu".
    // The part that continues from February adds no cachet to March.
    ASSERT_EQ(mars.lignes.size(), 1);
    const QVariantMap ligneMars = mars.lignes.at(0);
    EXPECT_EQ(ligneMars.value(QStringLiteral("Du")).toString(), QStringLiteral("01/03/2017"));
    EXPECT_EQ(ligneMars.value(QStringLiteral("Au")).toString(), QStringLiteral("02/03/2017"));
    EXPECT_EQ(ligneMars.value(QStringLiteral("Heures")).toInt(), 16);
    EXPECT_DOUBLE_EQ(ligneMars.value(QStringLiteral("Bruts")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(ligneMars.value(QStringLiteral("Bruts abattus")).toDouble(), 200);
    EXPECT_EQ(ligneMars.value(QStringLiteral("Type")).toInt(), 1);
    EXPECT_EQ(ligneMars.value(QStringLiteral("Raison sociale")).toString(), QStringLiteral("Inconnu"));
    EXPECT_EQ(mars.jours, 2);
    EXPECT_EQ(mars.heures, 16);
    EXPECT_EQ(mars.nombreCachets, 0);
    EXPECT_DOUBLE_EQ(mars.bruts, 200);

    // February, declared in March: the part before the change, a contract of the month.
    const Declaration fevrier = declare(dossier, QDate(2017, 3, 15), ActualisationMensuelle_v4::MoisPrecedent);
    // For February only the 28th is kept: 1/3 gives 8 h and 100. The contract starts in this
    // month, so it adds 1 cachet here.
    ASSERT_EQ(fevrier.lignes.size(), 1);
    const QVariantMap ligneFevrier = fevrier.lignes.at(0);
    EXPECT_EQ(ligneFevrier.value(QStringLiteral("Du")).toString(), QStringLiteral("28/02/2017"));
    EXPECT_EQ(ligneFevrier.value(QStringLiteral("Au")).toString(), QStringLiteral("28/02/2017"));
    EXPECT_EQ(ligneFevrier.value(QStringLiteral("Heures")).toInt(), 8);
    EXPECT_DOUBLE_EQ(ligneFevrier.value(QStringLiteral("Bruts")).toDouble(), 100);
    EXPECT_EQ(fevrier.jours, 1);
    EXPECT_EQ(fevrier.nombreCachets, 1);

    // The same month as the current one gives the same figures.
    const Declaration fevrierEnCours = declare(dossier, QDate(2017, 2, 10), ActualisationMensuelle_v4::MoisEnCours);
    EXPECT_EQ(fevrierEnCours.jours, 1);
    EXPECT_EQ(fevrierEnCours.heures, 8);
}

TEST(ActualisationContrats, LaPartDHeuresDUnContratACheval)
{
    // Hours shared by the worked dates of each month, rounded half away from
    // zero: 7 h over 12 dates, 6 in each month, are 3.5 h, so 4 h each side;
    // 2 h over 12 dates, 9 in February, are 1.5 h, so 2 h.
    struct Cas {
        int heures;
        QDate debut;
        QDate fin;
        int fevrier;
        int mars;
    };
    // Third case: 26/02 to 03/03 has 3 dates on each side, 5 × 3/6 = 2.5 h, so 3 h in each month.
    // The two halves are rounded on their own and can add up to more than the contract holds (4 +
    // 4 = 8 for 7 h).
    const Cas cas[] = {
        {7, QDate(2017, 2, 23), QDate(2017, 3, 6), 4, 4},
        {2, QDate(2017, 2, 20), QDate(2017, 3, 3), 2, 1},
        {5, QDate(2017, 2, 26), QDate(2017, 3, 3), 3, 3},
    };
    for (const Cas &c : cas) {
        DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
        dossier.ajoute(contrat(c.debut, c.fin, c.heures, 1200));
        // MoisPrecedent and MoisEnCours are read on the same today, 15 March, so together they
        // cover both sides of the month change.
        const Declaration fevrier = declare(dossier, QDate(2017, 3, 15), ActualisationMensuelle_v4::MoisPrecedent);
        const Declaration mars = declare(dossier, QDate(2017, 3, 15), ActualisationMensuelle_v4::MoisEnCours);
        ASSERT_EQ(fevrier.lignes.size(), 1);
        ASSERT_EQ(mars.lignes.size(), 1);
        EXPECT_EQ(fevrier.lignes.at(0).value(QStringLiteral("Heures")).toInt(), c.fevrier) << c.heures;
        EXPECT_EQ(mars.lignes.at(0).value(QStringLiteral("Heures")).toInt(), c.mars) << c.heures;
        EXPECT_EQ(fevrier.heures, c.fevrier);
    }
}

TEST(ActualisationContrats, TroisPassesDansLOrdre)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    // 6 worked dates, 3 of them in May: the line gets 72 × 3/6 = 36 h and 1200 × 3/6 = 600.
    dossier.ajoute(contrat(QDate(2017, 4, 28), QDate(2017, 5, 3), 72, 1200));   // after the month change
    dossier.ajoute(contrat(QDate(2017, 5, 20), QDate(2017, 5, 21), 24, 400));
    dossier.ajoute(contrat(QDate(2017, 5, 10), QDate(2017, 5, 14), 60, 1000));  // five days: grouped
    dossier.ajoute(contrat(QDate(2017, 5, 30), QDate(2017, 6, 2), 48, 800));    // before the month change
    // A contract spanning April to June is neither whole in May nor cut at one month change, so no
    // line comes from it.
    dossier.ajoute(contrat(QDate(2017, 4, 30), QDate(2017, 6, 1), 200, 5000));  // three months: in no pass
    ContratTest prevu = contrat(QDate(2017, 5, 25), QDate(2017, 5, 25), 12, 200);
    // A contract not marked as done (effectue 0) is left out of the listing.
    prevu.effectue = 0;
    dossier.ajoute(prevu);

    const Declaration mai = declare(dossier, QDate(2017, 6, 5), ActualisationMensuelle_v4::MoisPrecedent);
    // The lines come in this order: the part entering May, the contracts inside May by start date
    // (10/05 before 20/05, though 20/05 was added first), then the part cut at 31/05.
    ASSERT_EQ(mai.lignes.size(), 4);
    QStringList du;
    for (const QVariantMap &ligne : mai.lignes)
        du.append(ligne.value(QStringLiteral("Du")).toString());
    EXPECT_EQ(du, (QStringList{QStringLiteral("01/05/2017"), QStringLiteral("10/05/2017"),
                               QStringLiteral("20/05/2017"), QStringLiteral("30/05/2017")}));
    EXPECT_EQ(mai.lignes.at(3).value(QStringLiteral("Au")).toString(), QStringLiteral("31/05/2017"));
    // 3 days of 6, 5, 2, 2 of 4.
    EXPECT_EQ(mai.jours, 3 + 5 + 2 + 2);
    EXPECT_EQ(mai.heures, 36 + 60 + 24 + 24);
    EXPECT_NEAR(mai.bruts, 600 + 1000 + 400 + 400, 1e-9);
    // The three contracts that start in May count as cachets: 10/05, 20/05 and 30/05. The part
    // carried over from April does not.
    EXPECT_EQ(mai.nombreCachets, 3);
    // The grouping uses the contract's full length: the April-May contract counts as six days even
    // though only 3 fall in May.
    EXPECT_EQ(mai.periodesGroupees, 2);  // the five-day and the six-day contracts
}

TEST(ActualisationContrats, AutoEntrepreneurEtAbattements)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    struct Cas {
        int type;
        int abattement;
        double brutsAbattus;
    };
    // Each contract has 10 h and 1000 gross. Only the deduction code and the type change, and the
    // expected bruts abattus are listed for each pair.
    const Cas cas[] = {{100, 1, 290}, {101, 1, 500}, {102, 1, 660}, {103, 1, 660}, {1, 2, 800}, {4, 3, 750}};
    int jour = 1;
    for (const Cas &c : cas) {
        // Contracts fall on the 1st, 3rd, 5th and so on, so no two share or touch a day.
        ContratTest contratDuMois = contrat(QDate(2017, 5, jour), QDate(2017, 5, jour), 10, 1000, c.type);
        contratDuMois.abattement = c.abattement;
        dossier.ajoute(contratDuMois);
        jour += 2;
    }
    const Declaration mai = declare(dossier, QDate(2017, 5, 31), ActualisationMensuelle_v4::MoisEnCours);
    ASSERT_EQ(mai.lignes.size(), 6);
    double total = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(mai.lignes.at(i).value(QStringLiteral("Bruts abattus")).toDouble(), cas[i].brutsAbattus)
            << cas[i].type;
        total += cas[i].brutsAbattus;
    }
    EXPECT_DOUBLE_EQ(mai.brutsAbattus, total);
    // The four types from 100 to 103 make up heuresAE: 4 × 10 = 40. All six contracts, those four
    // included, make heures = 60.
    EXPECT_EQ(mai.heuresAE, 40);
    EXPECT_EQ(mai.heures, 60);
}

TEST(ActualisationContrats, PeriodesGroupeesACinqJours)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    dossier.ajoute(contrat(QDate(2017, 5, 1), QDate(2017, 5, 5), 60, 1000));
    dossier.ajoute(contrat(QDate(2017, 5, 10), QDate(2017, 5, 13), 48, 800));
    // Month argument 1 asks for the current month, as in the January test where 0 gives December.
    // The five-day contract is grouped and the four-day one is not, so the count is 1.
    EXPECT_EQ(declare(dossier, QDate(2017, 5, 31), 1).periodesGroupees, 1);
}

TEST(ActualisationContrats, SansDatesTravailleesRienNEstCompte)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    // No worked dates are set, and the fifth value 4 is the day count.
    ContratTest sansDates{QDate(2017, 5, 30), QDate(2017, 6, 2), 48, 800, 4};
    dossier.ajoute(sansDates);
    const Declaration mai = declare(dossier, QDate(2017, 5, 31), 1);
    ASSERT_EQ(mai.lignes.size(), 1);
    EXPECT_EQ(mai.lignes.at(0).value(QStringLiteral("Heures")).toInt(), 0);
    EXPECT_DOUBLE_EQ(mai.lignes.at(0).value(QStringLiteral("Bruts")).toDouble(), 0);
    EXPECT_EQ(mai.jours, 0);
    EXPECT_EQ(mai.heures, 0);
}

TEST(ActualisationContrats, EnJanvierLeMoisPrecedentEstDecembre)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    dossier.ajoute(contrat(QDate(2016, 12, 1), QDate(2016, 12, 1), 12, 200));
    dossier.ajoute(contrat(QDate(2016, 12, 31), QDate(2016, 12, 31), 12, 200));
    dossier.ajoute(contrat(QDate(2017, 1, 1), QDate(2017, 1, 1), 12, 200));
    ActualisationMensuelle_v4 a(dossier.path());
    a.setAujourdhui(QDate(2017, 1, 3));
    // Month 0 is the previous month and crosses the year: on 2017-01-03 it starts on 2016-12-01.
    EXPECT_EQ(a.premierJourDuMois(0), QDate(2016, 12, 1));
    EXPECT_EQ(a.listeContrats(0).size(), 2);
    EXPECT_EQ(a.jours(), 2);
    // A second call adds to the counters.
    a.listeContrats(1);
    // The January contract adds its day to the two December days: 2 + 1 = 3.
    EXPECT_EQ(a.jours(), 3);
}

TEST(ActualisationContrats, JoursTravaillesLusDesDates)
{
    // Only the day-of-month of each entry is kept, and the space before the third entry is
    // tolerated. An empty string gives no days, and an unreadable entry such as "x" is dropped
    // while the others are kept.
    EXPECT_EQ(ActualisationMensuelle_v4::joursTravailles(QStringLiteral("28/02/2017,01/03/2017, 02/03/2017")),
              (QList<int>{28, 1, 2}));
    EXPECT_EQ(ActualisationMensuelle_v4::joursTravailles(QStringLiteral("")), QList<int>{});
    EXPECT_EQ(ActualisationMensuelle_v4::joursTravailles(QStringLiteral("x,5")), QList<int>{5});
}

TEST(ActualisationGrilles, HeuresEtMontants)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    dossier.ajoute(contrat(QDate(2017, 5, 2), QDate(2017, 5, 3), 24, 500));
    ActualisationMensuelle_v4 a(dossier.path());
    a.setAujourdhui(QDate(2017, 5, 31));
    a.listeContrats(1);
    // The hours grid always has seven rows. The only contract is a performance, so every row but
    // Total has empty text and Total reads "24 h".
    const QList<LabelValueRow> heures = a.afficheLesHeures(a.heures());
    ASSERT_EQ(heures.size(), 7);
    const QStringList libelles{QStringLiteral("Prestations"),   QStringLiteral("Formations"),
                               QStringLiteral("> rejetées"),    QStringLiteral("Enseignements"),
                               QStringLiteral("> rejetées"),    QStringLiteral("Sécurité Sociale"),
                               QStringLiteral("Total")};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(heures.at(i).libelle, libelles.at(i));
        EXPECT_EQ(heures.at(i).texte(), i == 6 ? QStringLiteral("24 h") : QString());
    }
    // With the contract's default deduction code the retained amount equals the gross, 500 in both
    // rows.
    const QList<LabelValueRow> montants = a.afficheLesMontants();
    ASSERT_EQ(montants.size(), 2);
    EXPECT_EQ(montants.at(0).libelle, QStringLiteral("Salaires bruts"));
    EXPECT_DOUBLE_EQ(montants.at(0).nombre(), 500);
    EXPECT_EQ(montants.at(1).libelle, QStringLiteral("Bruts abattus retenus"));
    EXPECT_DOUBLE_EQ(montants.at(1).nombre(), 500);
}

// ---------------------------------------------------------------- Franchises

TEST(ActualisationFranchises, RetenuesMoisParMois)
{
    struct Cas {
        int congesPayes;
        int salaires;
        QList<int> retenuesCP;
        QList<int> retenuesSalaires;
    };
    // One month's retention is read for each of the seven months from September. Ten days at 2 a
    // month run out after five months. Twenty salary days at 3 a month leave 2 for the seventh
    // month (6 × 3 + 2). Twenty-four days at 2 a month are not used up within the seven months.
    const Cas cas[] = {
        {10, 0, {2, 2, 2, 2, 2, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {25, 20, {3, 3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3, 2}},
        {24, 0, {2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Cas &c : cas) {
        DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
        setFranchises(dossier, c.congesPayes, c.salaires);
        QList<int> cp, salaires;
        // A new object is built for each month so that counters from an earlier month are not
        // carried over. Today is moved one month at a time from 15 September 2016.
        for (int k = 0; k < 7; ++k) {
            ActualisationMensuelle_v4 a(dossier.path());
            a.setAujourdhui(QDate(2016, 9, 15).addMonths(k));
            cp.append(a.franchiseCongesPayesForMonth(1));
            salaires.append(a.franchiseSalairesForMonth(1));
        }
        EXPECT_EQ(cp, c.retenuesCP) << c.congesPayes;
        EXPECT_EQ(salaires, c.retenuesSalaires) << c.salaires;
    }
}

TEST(ActualisationFranchises, UnMoisSansJourIndemniseReporteLeQuota)
{
    DossierRegles dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    setFranchises(dossier, 10, 0);
    // 240 hours in October: 31 days without allowance for a performer.
    dossier.ajoute(contrat(QDate(2016, 10, 3), QDate(2016, 10, 22), 240, 4000));
    QList<int> retenues;
    for (int k = 0; k < 5; ++k) {
        ActualisationMensuelle_v4 a(dossier.path());
        // Argument 0 reads the month before today, so k = 0 gives September and k = 4 gives
        // January.
        a.setAujourdhui(QDate(2016, 10, 15).addMonths(k));
        retenues.append(a.franchiseCongesPayesForMonth(0));
    }
    // September 2, October nothing (2 carried), November 2 + 2, December 2, then none left.
    EXPECT_EQ(retenues, (QList<int>{2, 0, 4, 2, 0}));
}

// ---------------------------------------------------------------- Estimate of the next allowance

TEST(ActualisationEstimation, JoursNonIndemnisesSelonLeMetier)
{
    struct Cas {
        int emploi;
        int heures;
        double montant;
    };
    // April 2017 (30 days), a daily rate of 40, no franchise.
    const Cas cas[] = {{1, 100, 17 * 40}, {3, 100, 13 * 40}, {2, 0, 30 * 40}, {1, 300, 0}, {3, 240, 0}};
    for (const Cas &c : cas) {
        DossierRegles dossier(c.emploi, QDate(2016, 9, 1), QDate(2017, 8, 31));
        setProfil(dossier, 0, 40);
        ActualisationMensuelle_v4 a(dossier.path());
        a.setAujourdhui(QDate(2017, 4, 20));
        // The arguments are the month, bruts abattus, reference wage and hours. Here only the
        // hours change.
        const auto estimation = a.estimationAllocationMoisSuivant(1, 0, 0, c.heures);
        EXPECT_DOUBLE_EQ(estimation.montant, c.montant) << c.emploi << " " << c.heures;
    }
}

TEST(ActualisationEstimation, SansTauxPasDEstimation)
{
    DossierRegles sansTaux(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    setProfil(sansTaux, 120, 0);
    ActualisationMensuelle_v4 a(sansTaux.path());
    a.setAujourdhui(QDate(2017, 4, 20));
    const auto estimation = a.estimationAllocationMoisSuivant(1, 1000, 120, 50);
    // With no daily rate the estimate is the marker aucuneEstimation and both franchises are 0.
    EXPECT_EQ(estimation.montant, ActualisationMensuelle_v4::aucuneEstimation);
    EXPECT_EQ(estimation.franchiseCongesPayes, 0);
    EXPECT_EQ(estimation.franchiseSalaires, 0);

    // Rights opened before 2007-04-01 also need the reference wage.
    DossierRegles avant2007(1, QDate(2006, 9, 1), QDate(2007, 7, 31));
    setProfil(avant2007, 0, 40);
    ActualisationMensuelle_v4 b(avant2007.path());
    b.setAujourdhui(QDate(2007, 3, 20));
    EXPECT_EQ(b.estimationAllocationMoisSuivant(1, 1000, 0, 50).montant, ActualisationMensuelle_v4::aucuneEstimation);

    setProfil(avant2007, 100, 40);
    ActualisationMensuelle_v4 c(avant2007.path());
    c.setAujourdhui(QDate(2007, 3, 20));
    // 1000 / 100 = 10 days without allowance in March's 31.
    EXPECT_DOUBLE_EQ(c.estimationAllocationMoisSuivant(1, 1000, 100, 50).montant, 21 * 40);
}

TEST(ActualisationEstimation, PlafondDuSalaireEtDeLAllocation)
{
    struct Cas {
        QDate ouverture;
        QDate aujourdhui;
        double brutsAbattus;
        double montant;
    };
    // No hours, a daily rate of 40: 30 or 31 days of allowance before the cap.
    const Cas cas[] = {
        {QDate(2016, 9, 1), QDate(2017, 4, 20), 3000, 1.18 * 3269 - 3000},
        {QDate(2016, 9, 1), QDate(2017, 4, 20), 4000, 0},
        {QDate(2016, 9, 1), QDate(2017, 4, 20), 1000, 1200},
        {QDate(2015, 1, 1), QDate(2015, 6, 20), 4000, 1.4 * 3170 - 4000},
        {QDate(2015, 1, 1), QDate(2015, 6, 20), 5000, 0},
        {QDate(2014, 1, 1), QDate(2014, 6, 20), 10000, 1200},
        // The cap follows today's date, the switch day taking the new rule.
        {QDate(2014, 1, 1), QDate(2014, 6, 30), 4000, 1200},
        {QDate(2014, 1, 1), QDate(2014, 7, 1), 4000, 1.4 * 3129 - 4000},
        {QDate(2016, 1, 1), QDate(2016, 7, 31), 3000, 31 * 40},
        {QDate(2016, 1, 1), QDate(2016, 8, 1), 3000, 1.18 * 3218 - 3000},
    };
    for (const Cas &c : cas) {
        // The rights close a year after the opening, so today is always inside them.
        DossierRegles dossier(1, c.ouverture, c.ouverture.addDays(365));
        setProfil(dossier, 0, 40);
        ActualisationMensuelle_v4 a(dossier.path());
        a.setAujourdhui(c.aujourdhui);
        EXPECT_NEAR(a.estimationAllocationMoisSuivant(1, c.brutsAbattus, 0, 0).montant, c.montant, 1e-9)
            << c.aujourdhui.toString(Qt::ISODate).toStdString() << " " << c.brutsAbattus;
    }
}

TEST(ActualisationEstimation, FranchisesRetenuesDepuis2016)
{
    DossierRegles technicien(3, QDate(2016, 9, 1), QDate(2017, 8, 31));
    setProfil(technicien, 0, 40);
    setFranchises(technicien, 10, 16);
    ActualisationMensuelle_v4 a(technicien.path());
    a.setAujourdhui(QDate(2016, 11, 20));
    const auto estimation = a.estimationAllocationMoisSuivant(1, 0, 0, 0);
    // Each franchise takes 2 days in November. For a technician with rights opened from
    // 2016-08-01, both are taken off November's 30 days.
    EXPECT_EQ(estimation.franchiseCongesPayes, 2);
    EXPECT_EQ(estimation.franchiseSalaires, 2);
    EXPECT_DOUBLE_EQ(estimation.montant, (30 - 4) * 40);

    // Rights opened the day before 2016-08-01: the franchises are told, not taken off the days.
    DossierRegles avant2016(3, QDate(2016, 7, 31), QDate(2017, 7, 30));
    setProfil(avant2016, 0, 40);
    setFranchises(avant2016, 10, 16);
    ActualisationMensuelle_v4 veille(avant2016.path());
    veille.setAujourdhui(QDate(2016, 11, 20));
    const auto estimationVeille = veille.estimationAllocationMoisSuivant(1, 0, 0, 0);
    EXPECT_EQ(estimationVeille.franchiseCongesPayes, 2);
    EXPECT_EQ(estimationVeille.franchiseSalaires, 2);
    EXPECT_DOUBLE_EQ(estimationVeille.montant, 30 * 40);

    // A performer keeps the salary franchise out of the days.
    DossierRegles artiste(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    setProfil(artiste, 0, 40);
    setFranchises(artiste, 10, 16);
    ActualisationMensuelle_v4 b(artiste.path());
    b.setAujourdhui(QDate(2016, 11, 20));
    // For a performer only the paid-leave franchise leaves the days: 30 − 2 = 28 paid days.
    EXPECT_DOUBLE_EQ(b.estimationAllocationMoisSuivant(1, 0, 0, 0).montant, (30 - 2) * 40);

    // Days without allowance beyond the month: nothing, the franchises still told.
    const auto rien = b.estimationAllocationMoisSuivant(1, 0, 0, 300);
    EXPECT_DOUBLE_EQ(rien.montant, 0);
    EXPECT_EQ(rien.franchiseCongesPayes, 2);
    EXPECT_EQ(rien.franchiseSalaires, 2);
}

TEST(ActualisationDossierReel, UnNouveauDossier)
{
    TestDossier dossier(TestDossier::Nouveau{3, QDate(2017, 1, 9), 0, 42.5});
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_nbre_heures, c_salaire_brut, c_abattement, c_nbre_jours, c_effectue, c_type, "
                                "c_dates_travaillees) VALUES (1, 3, ?, ?, 32, 640, 1, 4, 1, 1, ?);"),
                 {QDate(2017, 3, 30), QDate(2017, 4, 2), QStringLiteral("30/03/2017,31/03/2017,01/04/2017,02/04/2017")});
    ActualisationMensuelle_v4 a(dossier.path());
    a.setAujourdhui(QDate(2017, 4, 12));
    // The contract runs 30/03 to 02/04, and the March line is cut to 31/03 with 2 of its 4 dates:
    // 16 h and 320.
    const QList<QVariantMap> lignes = a.listeContrats(0);
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes.at(0).value(QStringLiteral("Au")).toString(), QStringLiteral("31/03/2017"));
    EXPECT_EQ(a.heures(), 16);
    EXPECT_DOUBLE_EQ(a.brutsAbattus(), 320);
    // Month 0 is March, the same month as the listing, so March's 31 days are used.
    const auto estimation = a.estimationAllocationMoisSuivant(0, a.brutsAbattus(), 0, a.heures());
    // 16 hours of a technician: 2.8 days, 2 whole days without allowance in March's 31.
    EXPECT_DOUBLE_EQ(estimation.montant, 29 * 42.5);
}

TEST(ActualisationFranchises, JoursIndemnisesDesMoisEnUneLecture)
{
    // The months read at once count as each month read alone: the opening's
    // month from its day, the current month up to today.
    for (int emploi : {1, 3, 4}) {
        // The opening falls on the 12th. The first contract ends before it and the last starts
        // after today, so both ends of the range are exercised.
        DossierRegles dossier(emploi, QDate(2016, 9, 12), QDate(2017, 9, 11));
        dossier.ajoute(contrat(QDate(2016, 9, 10), QDate(2016, 9, 11), 24, 300));  // before the opening
        dossier.ajoute(contrat(QDate(2016, 9, 20), QDate(2016, 9, 22), 36, 400));
        dossier.ajoute(contrat(QDate(2016, 10, 30), QDate(2016, 11, 2), 48, 600));
        dossier.ajoute(contrat(QDate(2016, 12, 5), QDate(2016, 12, 25), 252, 5000));
        dossier.ajoute(contrat(QDate(2017, 2, 14), QDate(2017, 2, 14), 12, 200));
        dossier.ajoute(contrat(QDate(2017, 2, 26), QDate(2017, 2, 27), 24, 300));  // after today
        const QDate aujourdhui(2017, 2, 20);
        const QList<int> ensemble =
            regles::nombreJoursIndemnisesParMois(QDate(2016, 9, 12), aujourdhui, dossier.path(), aujourdhui);
        QList<int> unParUn;
        // The single-month loop starts at the opening's month and stops at today's month,
        // September to February, which is the 6 values expected from the range call.
        for (QDate mois(2016, 9, 1); mois <= aujourdhui; mois = mois.addMonths(1))
            unParUn.append(regles::nombreJoursIndemnisesDansLeMois(mois.month(), mois.year(), dossier.path(),
                                                                      aujourdhui));
        EXPECT_EQ(ensemble, unParUn) << "emploi " << emploi;
        EXPECT_EQ(ensemble.size(), 6);
    }
    // A start after the end gives an empty list.
    EXPECT_TRUE(regles::nombreJoursIndemnisesParMois(QDate(2017, 3, 1), QDate(2017, 2, 1), QString(),
                                                        QDate(2017, 3, 1))
                    .isEmpty());
}
