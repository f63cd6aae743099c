// The analysis and simulation runs of the unemployment-insurance screen.
#include "DossierRegles.h"
#include "ScriptedPresenter.h"

#include "base/Functions.h"
#include "rules/PoleEmploiRuns.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// A dossier with the remembered dates the simulations write.
class DossierRuns : public DossierRegles {
public:
    // Both preference rows start with empty dates; simulation_2016 fills them, and
    // LaFenetreEstEnregistreeDansLeDossier reads them back.
    DossierRuns(int emploi, const QDate &ouverture, const QDate &finPeriode)
        : DossierRegles(emploi, ouverture, finPeriode)
    {
        exec(QStringLiteral("INSERT INTO datesPeriodesPreferees (dpp_element, dpp_date) VALUES "
                            "('simulation_debut', ''), ('simulation_fin', '');"));
    }
};

// The contract ends on fin and covers jours days, so it starts on fin − (jours − 1). For example,
// 61 days ending 2015-06-30 start on 2015-05-01. The employer and the remaining fields keep their
// defaults.
ContratTest contrat(const QDate &fin, int heures, double brut, int jours = 1, int type = 1, int emploi = 1)
{
    return ContratTest{fin.addDays(1 - jours), fin, heures, brut, jours, type, emploi};
}

// Only the file and today are set; the contract filter and the window keep their defaults unless a
// test sets them.
ReglagesPoleEmploi reglages(const QString &file, const QDate &aujourdhui)
{
    ReglagesPoleEmploi r;
    r.file = file;
    r.aujourdhui = aujourdhui;
    return r;
}

// A screen that a previous run filled.
void remplis(EcranPoleEmploi &ecran)
{
    // Each part gets a value no run writes, so a test can tell whether a run cleared, replaced or
    // kept it; "1,00 €" in prochaineAllocation marks a kept next-allowance text.
    ecran.report.insertText(QStringLiteral("Rapport précédent"));
    ecran.periode = {LabelValueRow(QStringLiteral("Depuis le"), QStringLiteral("01/01/2000"))};
    ecran.heures = {LabelValueRow(QStringLiteral("Total"), QStringLiteral("1 h"))};
    ecran.montants = {LabelValueRow(QStringLiteral("Salaires bruts"), 1.0)};
    ecran.allocations = {LabelValueRow(QStringLiteral("Allocation brute"), 1.0)};
    ecran.allocationsVisibles = true;
    ecran.prochaineAllocation = QStringLiteral("1,00 €");
}

QList<double> nombres(const QList<LabelValueRow> &rows)
{
    QList<double> valeurs;
    // One number per row, in row order, so a whole grid compares as a list.
    for (const LabelValueRow &row : rows)
        valeurs.append(row.nombre());
    return valeurs;
}

// Rows stepped through by full table scans, summed over every statement of
// every connection the process opens while it lives.
class PasDeBalayage {
public:
    // sqlite3_auto_extension calls surveille on each connection opened from now on, so only
    // connections opened while this object lives are watched. The destructor unregisters it so
    // later tests are not traced.
    PasDeBalayage() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&surveille)); }
    ~PasDeBalayage() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&surveille)); }
    static sqlite3_int64 total;

private:
    static int surveille(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        // SQLITE_TRACE_PROFILE calls termine as each statement finishes; returning SQLITE_OK lets
        // the connection open normally.
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &termine, nullptr);
        return SQLITE_OK;
    }
    static int termine(unsigned, void *, void *statement, void *)
    {
        // The last argument 1 resets the statement's counter after reading it, so a statement
        // stepped again adds only its new full-scan steps.
        total += sqlite3_stmt_status(static_cast<sqlite3_stmt *>(statement), SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        return 0;
    }
};
// Accumulates across every watched statement; a test resets it after installing the hook.
sqlite3_int64 PasDeBalayage::total = 0;

} // namespace

// ---------------------------------------------------------------- The analysis

TEST(RunAnalyse, SansFichierLAlerteSAffiche)
{
    ScriptedPresenter presenter;
    EcranPoleEmploi ecran;
    remplis(ecran);
    // Without a file the run raises one alert and clears the report that remplis filled.
    EXPECT_EQ(PoleEmploiRuns::analyses(reglages(QString(), QDate(2015, 7, 1)), ecran), RunPoleEmploi::AucunFichier);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Analyses"));
    EXPECT_EQ(presenter.alerts.at(0).message, QStringLiteral("Avant toute nouvelle opération, il est nécessaire de "
                                                             "créer un nouveau fichier, ou d'en ouvrir un."));
    EXPECT_EQ(presenter.alerts.at(0).button1, QStringLiteral("Fermer"));
    EXPECT_TRUE(ecran.report.isEmpty());
}

TEST(RunAnalyse, SansHeuresDepuisLOuverture)
{
    DossierRuns dossier(1, QDate(2015, 1, 1), QDate(2015, 11, 15));
    // The only contract ends before the opening, so no hours count and the run stops with
    // AucunContrat and its message.
    dossier.ajoute(contrat(QDate(2014, 12, 20), 100, 1000));  // before the opening
    EcranPoleEmploi ecran;
    EXPECT_EQ(PoleEmploiRuns::analyses(reglages(dossier.path(), QDate(2015, 7, 1)), ecran),
              RunPoleEmploi::AucunContrat);
    EXPECT_EQ(ecran.report.plainText(), QStringLiteral("Vous n'avez pas encore enregistré de contrat..."));
}

TEST(RunAnalyse, LeDernierJourChoisitLesRegles)
{
    struct Cas {
        QDate dernierJour;
        RunPoleEmploi run;
    };
    // The rules follow the last worked day. 1 April 2007 and 1 August 2016 are the first days of
    // the later rule sets.
    const Cas cas[] = {
        {QDate(2007, 3, 31), RunPoleEmploi::Analyse2003},
        {QDate(2007, 4, 1), RunPoleEmploi::Analyse2007},
        {QDate(2016, 7, 31), RunPoleEmploi::Analyse2007},
        {QDate(2016, 8, 1), RunPoleEmploi::Analyse2016},
    };
    for (const Cas &c : cas) {
        // The opening is 100 days earlier and the period spans 318 days, so the last day falls
        // inside it; today is ten days after it.
        const QDate ouverture = c.dernierJour.addDays(-100);
        DossierRuns dossier(1, ouverture, ouverture.addDays(318));
        dossier.ajoute(contrat(c.dernierJour, 300, 3000, 5));
        EcranPoleEmploi ecran;
        remplis(ecran);
        const RunPoleEmploi run = PoleEmploiRuns::analyses(reglages(dossier.path(), c.dernierJour.addDays(10)), ecran);
        EXPECT_EQ(run, c.run) << c.dernierJour.toString(Qt::ISODate).toStdString();
        // A 2003 run writes nothing, so the report, grid and next-allowance text remplis set are
        // all still there.
        if (run == RunPoleEmploi::Analyse2003) {
            // The 2003 analysis leaves the screen as it was.
            EXPECT_EQ(ecran.report.plainText(), QStringLiteral("Rapport précédent"));
            EXPECT_EQ(ecran.heures.size(), 1);
            EXPECT_EQ(ecran.prochaineAllocation, QStringLiteral("1,00 €"));
        } else {
            EXPECT_TRUE(ecran.report.plainText().startsWith(
                QStringLiteral("Compte tenu de la répartition de vos heures, vous dépendez de l'annexe 10 "
                               "(Artistes).\n\n")));
            // Later runs replace the hours grid with seven rows and leave the report read-only.
            EXPECT_EQ(ecran.heures.size(), 7);
            EXPECT_FALSE(ecran.reportEditable);
        }
    }
}

TEST(RunAnalyse, DroitsOuvertsSelonLesReglesDe2007)
{
    DossierRuns dossier(1, QDate(2015, 1, 1), QDate(2015, 11, 15));
    // 700 hours over 61 days ending 30 June run from 1 May, matching the window in the report and
    // the third period row, 61.
    dossier.ajoute(contrat(QDate(2015, 6, 30), 700, 15000, 61));
    EcranPoleEmploi ecran;
    ASSERT_EQ(PoleEmploiRuns::analyses(reglages(dossier.path(), QDate(2015, 7, 10)), ecran),
              RunPoleEmploi::Analyse2007);
    const QString texte = ecran.report.plainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Vous avez effectué suffisamment d'heures (700)")));
    EXPECT_TRUE(texte.contains(QStringLiteral("du 01/05/2015 au 30/06/2015")));
    // The five allowance rows chain: the third is the first minus the second, and the fifth is the
    // third minus the fourth. That gives 65.56 − 1.99 − 4.39 = 59.18, which is also the
    // next-allowance text.
    EXPECT_EQ(nombres(ecran.allocations), (QList<double>{65.56, 1.99, 65.56 - 1.99, 4.39, 65.56 - 1.99 - 4.39}));
    EXPECT_TRUE(ecran.allocationsVisibles);
    EXPECT_EQ(ecran.prochaineAllocation, QStringLiteral("59,18 €"));
    EXPECT_EQ(ecran.periode.value(0).texte(), QStringLiteral("01/05/2015"));
    EXPECT_EQ(ecran.periode.value(1).texte(), QStringLiteral("30/06/2015"));
    EXPECT_EQ(ecran.periode.value(2).texte(), QStringLiteral("61"));
    EXPECT_EQ(ecran.heures.value(6).texte(), QStringLiteral("700 h"));
    EXPECT_EQ(nombres(ecran.montants), (QList<double>{15000, 15000}));
    EXPECT_FALSE(ecran.reportEditable);
}

TEST(RunAnalyse, LesContratsSontLusUnNombreBorneDeFois)
{
    // A run of the screen reads the contracts a few times, not once more for
    // each mention of the last day in its report.
    DossierRuns dossier(1, QDate(2015, 1, 1), QDate(2016, 12, 31));
    const int nombre = 300;   // one a day from 2 January 2015
    // The recursive CTE counts i from 0 up to the bound nombre − 1, so it inserts exactly 300
    // contracts. There is one per day from 2 January 2015, in the stored day format with a zero
    // time.
    dossier.exec(QStringLiteral(
        "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
        "c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_effectue, c_paye, c_type, c_dates_travaillees) "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "SELECT 1, 1, date('2015-01-02', '+' || i || ' days') || ' 00:00:00.000', "
        "date('2015-01-02', '+' || i || ' days') || ' 00:00:00.000', 12, 150, 120, 1, 1, 1, 0, 1, '' FROM n;"),
        {nombre - 1});
    // Full-scan steps per contract; a pass repeated for each mention in the report would make this
    // grow with the number of contracts.
    sqlite3_int64 parContrat = 0;
    {
        // The inner scope removes the hook before the check. total is reset after the hook is in
        // place, so only this run's steps count.
        const PasDeBalayage balayage;
        PasDeBalayage::total = 0;
        EcranPoleEmploi ecran;
        ASSERT_EQ(PoleEmploiRuns::analyses(reglages(dossier.path(), QDate(2016, 1, 10)), ecran),
                  RunPoleEmploi::Analyse2007);
        ASSERT_TRUE(ecran.allocationsVisibles);
        // Integer division, so 2,400 steps over 300 contracts give 8, the most allowed.
        parContrat = PasDeBalayage::total / nombre;
    }
    // Seven passes today: hours, last day, hours by job, last counting day,
    // then the walk, its hours and its figures.
    EXPECT_LE(parContrat, 8);
}

TEST(RunAnalyse, HeuresManquantesCacheLesAllocations)
{
    // Technicien opened under the 2016 rules: 200 hours with 307 missing means 507 are needed.
    DossierRuns dossier(3, QDate(2016, 9, 1), QDate(2017, 8, 31));
    dossier.ajoute(contrat(QDate(2017, 3, 10), 200, 2500, 25, 1, 3));
    EcranPoleEmploi ecran;
    remplis(ecran);
    ASSERT_EQ(PoleEmploiRuns::analyses(reglages(dossier.path(), QDate(2017, 4, 1)), ecran),
              RunPoleEmploi::Analyse2016);
    const QString texte = ecran.report.plainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Compte tenu de la répartition de vos heures, vous dépendez de "
                                                "l'annexe 8 (Techniciens).\n\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Il vous manque à ce jour 307 heure(s)")));
    EXPECT_FALSE(ecran.allocationsVisibles);
    // The allowance grid is hidden but keeps remplis' row, and the next-allowance text is not
    // rewritten.
    EXPECT_EQ(ecran.allocations.size(), 1);  // the rows stay, hidden
    EXPECT_EQ(ecran.prochaineAllocation, QStringLiteral("1,00 €"));
    EXPECT_EQ(ecran.periode.value(0).texte(), QStringLiteral("01/09/2016"));
    EXPECT_EQ(ecran.heures.value(0).texte(), QStringLiteral("200 h"));
    EXPECT_EQ(nombres(ecran.montants), (QList<double>{2500, 2500}));
}

TEST(RunAnalyse, EgaliteEntreMetiersArreteLAnalyseEtLaSimulation)
{
    // As many performer hours as technician hours: no annex, no tier, no allowance.
    for (const QDate &ouverture : {QDate(2015, 1, 1), QDate(2016, 9, 1)}) {
        DossierRuns dossier(1, ouverture, ouverture.addDays(318));
        // 300 artiste hours and 300 technicien hours tie, so no annex can be chosen. The two
        // openings give one case under the 2007 rules and one under the 2016 rules.
        dossier.ajoute(contrat(ouverture.addDays(68), 300, 3000, 5, 1, 1));
        dossier.ajoute(contrat(ouverture.addDays(99), 300, 3000, 5, 1, 3));
        const bool regles2016 = ouverture >= QDate(2016, 8, 1);
        ReglagesPoleEmploi r = reglages(dossier.path(), ouverture.addDays(180));
        r.periodFrom = ouverture;
        r.periodTo = ouverture.addDays(364);
        // Both entry points run with the same settings through this table and must give the same
        // tie message and the same cleared grids.
        const struct {
            RunPoleEmploi (*lance)(const ReglagesPoleEmploi &, EcranPoleEmploi &);
            RunPoleEmploi attendu;
        } runs[] = {
            {&PoleEmploiRuns::analyses, regles2016 ? RunPoleEmploi::Analyse2016 : RunPoleEmploi::Analyse2007},
            {&PoleEmploiRuns::lanceSimulation,
             regles2016 ? RunPoleEmploi::Simulation2016 : RunPoleEmploi::Simulation2007},
        };
        for (const auto &run : runs) {
            EcranPoleEmploi ecran;
            remplis(ecran);
            EXPECT_EQ(run.lance(r, ecran), run.attendu);
            EXPECT_EQ(ecran.report.plainText(),
                      QStringLiteral("Vos heures se répartissent à égalité entre plusieurs emplois : l'annexe dont vous "
                                     "dépendez ne peut pas être déterminée.\n"));
            EXPECT_TRUE(ecran.periode.isEmpty());
            EXPECT_TRUE(ecran.heures.isEmpty());
            EXPECT_TRUE(ecran.montants.isEmpty());
            EXPECT_TRUE(ecran.allocations.isEmpty());
            EXPECT_FALSE(ecran.allocationsVisibles);
            // Only the next-allowance text keeps what remplis put there.
            EXPECT_EQ(ecran.prochaineAllocation, QStringLiteral("1,00 €"));
            EXPECT_TRUE(ecran.reportVisible);
        }
    }
}

// ---------------------------------------------------------------- The simulation

TEST(RunSimulation, LeDernierJourDeLaFenetreChoisitLesRegles)
{
    struct Cas {
        QDate dernierJour;
        RunPoleEmploi run;
    };
    const Cas cas[] = {
        {QDate(2007, 3, 31), RunPoleEmploi::Aucun},
        {QDate(2007, 4, 1), RunPoleEmploi::Simulation2007},
        {QDate(2016, 7, 31), RunPoleEmploi::Simulation2007},
        {QDate(2016, 8, 1), RunPoleEmploi::Simulation2016},
    };
    for (const Cas &c : cas) {
        DossierRuns dossier(1, QDate(2005, 1, 1), QDate(2005, 11, 15));
        // The contract starting last in the window ends on the day tested.
        dossier.ajoute(contrat(c.dernierJour.addDays(-60), 300, 3000, 5));
        // This 3-day contract starts two days before the tested day, inside a window that ends the
        // day before. The window's last day is therefore its end, past periodTo.
        dossier.ajoute(contrat(c.dernierJour, 300, 3000, 3));
        ReglagesPoleEmploi r = reglages(dossier.path(), c.dernierJour.addDays(30));
        r.periodFrom = c.dernierJour.addDays(-200);
        r.periodTo = c.dernierJour.addDays(-1);
        // dernierJourDeLaFenetre returns that contract end, not periodTo.
        EXPECT_EQ(PoleEmploiRuns::dernierJourDeLaFenetre(r), c.dernierJour);
        EcranPoleEmploi ecran;
        remplis(ecran);
        EXPECT_EQ(PoleEmploiRuns::lanceSimulation(r, ecran), c.run) << c.dernierJour.toString(Qt::ISODate).toStdString();
        // Before 1 April 2007 no simulation runs and the screen keeps the old report.
        if (c.run == RunPoleEmploi::Aucun) {
            EXPECT_EQ(ecran.report.plainText(), QStringLiteral("Rapport précédent"));
        } else {
            EXPECT_TRUE(ecran.report.plainText().startsWith(QStringLiteral(
                "Compte tenu de la répartition de vos heures, vous dépendrez de l'annexe 10 (Artistes).\n\n")));
            // The simulation report, written in the future tense, stays editable and visible.
            EXPECT_TRUE(ecran.reportEditable);
            EXPECT_TRUE(ecran.reportVisible);
        }
    }
}

TEST(RunSimulation, SansFichierAlerteEtRienNEstEnregistre)
{
    ScriptedPresenter presenter;
    EcranPoleEmploi ecran;
    remplis(ecran);
    ReglagesPoleEmploi r = reglages(QString(), QDate(2017, 1, 1));
    r.periodFrom = QDate(2016, 1, 1);
    r.periodTo = QDate(2016, 12, 31);
    EXPECT_EQ(PoleEmploiRuns::lanceSimulation(r, ecran), RunPoleEmploi::AucunFichier);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Simulation"));
    // The alert carries the same text as messageAucunFichier.
    EXPECT_EQ(presenter.alerts.at(0).message, PoleEmploiRuns::messageAucunFichier());
    EXPECT_TRUE(ecran.report.isEmpty());
}

TEST(RunSimulation, LaFenetreEstEnregistreeDansLeDossier)
{
    DossierRuns dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    ReglagesPoleEmploi r = reglages(dossier.path(), QDate(2017, 1, 1));
    r.periodFrom = QDate(2016, 10, 3);
    r.periodTo = QDate(2017, 9, 30);
    EcranPoleEmploi ecran;
    // Called directly, without the rule choice, simulation_2016 still stores the window's two
    // dates in the dossier's preference rows.
    PoleEmploiRuns::simulation_2016(r, ecran);
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("simulation_debut"), dossier.path()),
              QDate(2016, 10, 3));
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("simulation_fin"), dossier.path()),
              QDate(2017, 9, 30));
    // No contract in the window: the message is appended to the report.
    EXPECT_EQ(ecran.report.plainText(), QStringLiteral("Vous n'avez pas encore enregistré de contrat sur cette période..."));
}

TEST(RunSimulation, SansHeuresLeMessageSAjouteSiLeRapportEstModifiable)
{
    DossierRuns dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    ReglagesPoleEmploi r = reglages(dossier.path(), QDate(2017, 1, 1));
    r.periodFrom = QDate(2016, 10, 1);
    r.periodTo = QDate(2017, 9, 30);

    EcranPoleEmploi modifiable;
    remplis(modifiable);
    // With an editable report the message is appended right after the old text, with no separator,
    // and the grids and allocation visibility stay as remplis left them.
    PoleEmploiRuns::simulation_2016(r, modifiable);
    EXPECT_EQ(modifiable.report.plainText(),
              QStringLiteral("Rapport précédentVous n'avez pas encore enregistré de contrat sur cette période..."));
    EXPECT_EQ(modifiable.heures.size(), 1);
    EXPECT_TRUE(modifiable.allocationsVisibles);

    EcranPoleEmploi lectureSeule;
    remplis(lectureSeule);
    // With a read-only report the same run leaves the text unchanged.
    lectureSeule.reportEditable = false;
    PoleEmploiRuns::simulation_2016(r, lectureSeule);
    EXPECT_EQ(lectureSeule.report.plainText(), QStringLiteral("Rapport précédent"));
}

TEST(RunSimulation, DesHeuresSansJourTravaille)
{
    DossierRuns dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    // 40 hours with jours 0, so the contract has no worked day.
    dossier.ajoute(ContratTest{QDate(2017, 2, 1), QDate(2017, 2, 1), 40, 500, 0});
    ReglagesPoleEmploi r = reglages(dossier.path(), QDate(2017, 3, 1));
    r.periodFrom = QDate(2016, 10, 1);
    r.periodTo = QDate(2017, 9, 30);
    EcranPoleEmploi ecran;
    remplis(ecran);
    EXPECT_EQ(PoleEmploiRuns::lanceSimulation(r, ecran), RunPoleEmploi::Simulation2016);
    // The report is replaced by this message, while the grids keep what remplis put there.
    EXPECT_EQ(ecran.report.plainText(), QStringLiteral("Il n'y a rien à vérifier.\n"));
    EXPECT_EQ(ecran.heures.size(), 1);  // the grids keep what they showed
    EXPECT_TRUE(ecran.reportVisible);
}

TEST(RunSimulation, HeuresEgalesAuPalierOuvrentLesDroits)
{
    DossierRuns dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    // Three 169-hour contracts, 30 days apart, total 507, exactly the threshold, and that is
    // enough to open rights.
    for (int i = 0; i < 3; ++i)
        dossier.ajoute(contrat(QDate(2017, 3, 10).addDays(30 * i), 169, 3000, 14));
    ReglagesPoleEmploi r = reglages(dossier.path(), QDate(2017, 6, 1));
    r.periodFrom = QDate(2016, 9, 1);
    r.periodTo = QDate(2017, 8, 31);
    EcranPoleEmploi ecran;
    ASSERT_EQ(PoleEmploiRuns::lanceSimulation(r, ecran), RunPoleEmploi::Simulation2016);
    EXPECT_EQ(ecran.heures.value(6).texte(), QStringLiteral("507 h"));
    EXPECT_TRUE(ecran.allocationsVisibles);
    ASSERT_EQ(ecran.allocations.size(), 5);
    // The next allowance is the fifth allowance row formatted in euros.
    EXPECT_EQ(ecran.prochaineAllocation, Functions::montantEnEuros(ecran.allocations.at(4).nombre()));
    EXPECT_TRUE(ecran.report.plainText().contains(QStringLiteral("Vous aurez effectué suffisamment d'heures (507)")));
}

TEST(RunSimulation, HeuresManquantesSelonLesReglesDe2016)
{
    DossierRuns dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    // 300 of the 507 needed hours leave 207 missing, so allowances are hidden and the
    // next-allowance text stays as remplis set it.
    dossier.ajoute(contrat(QDate(2017, 3, 10), 300, 3000, 14));
    ReglagesPoleEmploi r = reglages(dossier.path(), QDate(2017, 6, 1));
    r.periodFrom = QDate(2016, 9, 1);
    r.periodTo = QDate(2017, 8, 31);
    EcranPoleEmploi ecran;
    remplis(ecran);
    ASSERT_EQ(PoleEmploiRuns::lanceSimulation(r, ecran), RunPoleEmploi::Simulation2016);
    EXPECT_TRUE(ecran.report.plainText().contains(
        QStringLiteral("Sur cette période, vous devrez totaliser 507 heures. Au 01/09/2016, il vous manquera 207 "
                       "heure(s)")));
    EXPECT_FALSE(ecran.allocationsVisibles);
    EXPECT_EQ(ecran.prochaineAllocation, QStringLiteral("1,00 €"));
    EXPECT_EQ(ecran.heures.value(0).texte(), QStringLiteral("300 h"));
}

TEST(RunSimulation, LeFiltreDesContrats)
{
    DossierRuns dossier(1, QDate(2016, 9, 1), QDate(2017, 8, 31));
    dossier.ajoute(contrat(QDate(2017, 2, 10), 120, 1500, 10));
    // 48 planned hours beside the 120 done hours.
    ContratTest prevu = contrat(QDate(2017, 5, 10), 48, 600, 4);
    prevu.effectue = 0;
    dossier.ajoute(prevu);
    struct Cas {
        std::optional<TriContrats> tri;
        const char *heures;
    };
    const Cas cas[] = {
        {TriContrats::Tous, "168 h"},
        {TriContrats::Effectues, "120 h"},
        {TriContrats::NonEffectues, "48 h"},
        {std::nullopt, "168 h"},  // the engine's own filter
    };
    for (const Cas &c : cas) {
        ReglagesPoleEmploi r = reglages(dossier.path(), QDate(2017, 6, 1));
        r.periodFrom = QDate(2016, 9, 1);
        r.periodTo = QDate(2017, 8, 31);
        // nullopt leaves the choice to the engine, which here counts both kinds like Tous: 120 +
        // 48 = 168.
        r.contracts = c.tri;
        EcranPoleEmploi ecran;
        ASSERT_EQ(PoleEmploiRuns::lanceSimulation(r, ecran), RunPoleEmploi::Simulation2016);
        EXPECT_EQ(ecran.heures.value(0).texte(), QString::fromUtf8(c.heures));
    }
}
