// The rules engine as the screens drive it, on a 20-year dossier: one rights
// analysis, one simulation over 12 months and one monthly declaration, each
// with its report composed; and one plain scan of the contract rows, the
// yardstick of the three.
#include "BenchDossiers.h"
#include "base/Sqlite.h"
#include "base/TextView.h"
#include "rules/ActualisationMensuelle_v4.h"
#include "rules/PoleEmploiRuns.h"

#include <benchmark/benchmark.h>


namespace {

// The day the dossier is made and the computations run on.
const QDate aujourdhui(2024, 6, 15);

const QString &bigDossier()
{
    // Runs once at the first call. The connection is a temporary, so it closes at the end of the
    // UPDATE statement, before any benchmark reads the file.
    static const QString path = [] {
        const QString file = benchdossiers::vingtAns(QStringLiteral("regles"), aujourdhui);
        // Franchises on the current period: the declaration walks the months of the rights.
        sql::Connection(file, sql::OpenMode::ReadWrite)
            .exec(QStringLiteral("UPDATE periodes SET p_conges = 24, p_franchise_salaires = 20 "
                                 "WHERE p_id = (SELECT u_periode_en_cours FROM utilisateur WHERE u_id = 1);"));
        return file;
    }();
    return path;
}

void RulesContractScan(benchmark::State &state)
{
    const QString &path = bigDossier();
    for (auto _ : state) {
        // Opening the connection and preparing the query are inside the timing, like the read
        // itself.
        sql::Connection db(path, sql::OpenMode::ReadWrite);
        sql::Statement scan = db.prepare(QStringLiteral(
            "SELECT c_debut_contrat, c_fin_contrat, c_nbre_heures, c_nbre_jours, c_salaire_brut, c_type, c_effectue, "
            "c_emploi_id, c_employeur_id, c_abattement, c_dates_travaillees FROM contrats;"));
        double total = 0;
        // Reading a real, an integer and a text column per row, summed into total, makes SQLite
        // decode those columns; passing total to DoNotOptimize keeps the loop from being dropped.
        while (scan.next())
            total += scan.columnDouble(4) + scan.columnInt(2) + scan.columnText(10).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(RulesContractScan)->Unit(benchmark::kMillisecond);

void RulesAnalysis(benchmark::State &state)
{
    // Only the file and the day are set; the analysis gets no period, unlike the simulation below.
    ReglagesPoleEmploi reglages;
    reglages.file = bigDossier();
    reglages.aujourdhui = aujourdhui;
    for (auto _ : state) {
        EcranPoleEmploi ecran;
        const RunPoleEmploi run = PoleEmploiRuns::analyses(reglages, ecran);
        // A run of any other kind or an empty report marks the benchmark failed, so a run that did
        // no work cannot pass as a fast one.
        if (run != RunPoleEmploi::Analyse2016 || ecran.report.isEmpty())
            state.SkipWithError("no analysis");
        benchmark::DoNotOptimize(ecran.report.document());
    }
}
BENCHMARK(RulesAnalysis)->Unit(benchmark::kMillisecond);

void RulesSimulation12Months(benchmark::State &state)
{
    ReglagesPoleEmploi reglages;
    reglages.file = bigDossier();
    reglages.aujourdhui = aujourdhui;
    // Twelve months ending on the bench day, both ends included: 2024-06-15 minus twelve months is
    // 2023-06-15, plus one day gives 2023-06-16.
    reglages.periodFrom = aujourdhui.addMonths(-12).addDays(1);
    reglages.periodTo = aujourdhui;
    reglages.contracts = TriContrats::Tous;
    for (auto _ : state) {
        EcranPoleEmploi ecran;
        const RunPoleEmploi run = PoleEmploiRuns::lanceSimulation(reglages, ecran);
        if (run != RunPoleEmploi::Simulation2016 || ecran.report.isEmpty())
            state.SkipWithError("no simulation");
        benchmark::DoNotOptimize(ecran.report.document());
    }
}
BENCHMARK(RulesSimulation12Months)->Unit(benchmark::kMillisecond);

void RulesMonthlyDeclaration(benchmark::State &state)
{
    const QString &path = bigDossier();
    for (auto _ : state) {
        // The declaration object is built in each iteration, so its construction from the path is
        // timed too.
        ActualisationMensuelle_v4 declaration(path);
        declaration.setAujourdhui(aujourdhui);
        const QList<QVariantMap> lignes = declaration.listeContrats(ActualisationMensuelle_v4::MoisPrecedent);
        const QList<LabelValueRow> heures = declaration.afficheLesHeures(declaration.heures());
        const QList<LabelValueRow> montants = declaration.afficheLesMontants();
        // The estimate is fed brutsAbattus() and the hours already computed, with 0 passed as it
        // stands.
        const auto estimation = declaration.estimationAllocationMoisSuivant(
            ActualisationMensuelle_v4::MoisPrecedent, declaration.brutsAbattus(), 0, declaration.heures());
        // The report: one line per contract, then the grids and the estimate.
        TextView rapport;
        for (const QVariantMap &ligne : lignes) {
            // One line per contract: for Heures 12 and Bruts 180.5 the tail reads 12 h, a tab,
            // then 180.50, the hours cut to an integer and the pay fixed at two decimals.
            rapport.insertText(QStringLiteral("%1 - %2\t%3\t%4 h\t%5\n")
                                   .arg(ligne.value(QStringLiteral("Du")).toString(),
                                        ligne.value(QStringLiteral("Au")).toString(),
                                        ligne.value(QStringLiteral("Raison sociale")).toString(),
                                        QString::number(ligne.value(QStringLiteral("Heures")).toInt()),
                                        QString::number(ligne.value(QStringLiteral("Bruts")).toDouble(), 'f', 2)));
        }
        // The hours rows come first, then the amounts, each as label, tab, value.
        for (const LabelValueRow &row : heures + montants)
            rapport.insertText(row.libelle + QLatin1Char('\t') + row.valeur.toString() + QLatin1Char('\n'));
        rapport.insertText(QString::number(estimation.montant, 'f', 2));
        // The check comes after the report is composed, so a month without contracts is still
        // timed before being flagged.
        if (lignes.isEmpty())
            state.SkipWithError("no contract in the month");
        benchmark::DoNotOptimize(rapport.document());
    }
}
BENCHMARK(RulesMonthlyDeclaration)->Unit(benchmark::kMillisecond);

} // namespace
