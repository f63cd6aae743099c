// The rules engine on a 20-year dossier: a simulation over one year and over
// the whole dossier, the hours table of the contracts screen, the compensated
// days since the opening of rights and the pay above the daily ceiling.
#include "BenchDossiers.h"
#include "base/Functions.h"
#include "rules/FiltreContrats.h"
#include "rules/JoursIndemnises.h"
#include "rules/PoleEmploi.h"
#include "rules/PoleEmploiRuns.h"
#include "rules/TablesLegales.h"

#include <benchmark/benchmark.h>


namespace {

const QDate aujourdhui(2024, 6, 15);

const QString &grandDossier()
{
    static const QString path = benchdossiers::vingtAns(QStringLiteral("regles"), aujourdhui);
    return path;
}

// A simulation run as the unemployment-insurance screen runs it, report included.
void simule(benchmark::State &state, const QString &path, const QDate &debut, const QDate &fin)
{
    ReglagesPoleEmploi reglages;
    reglages.file = path;
    reglages.aujourdhui = aujourdhui;
    reglages.periodFrom = debut;
    reglages.periodTo = fin;
    reglages.contracts = TriContrats::Tous;
    EcranPoleEmploi ecran;
    if (PoleEmploiRuns::lanceSimulation(reglages, ecran) != RunPoleEmploi::Simulation2016)
        state.SkipWithError("no simulation");
    benchmark::DoNotOptimize(ecran.report.document());
}

void SimulationSurUnAn(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state)
        simule(state, path, aujourdhui.addYears(-1), aujourdhui);
}
BENCHMARK(SimulationSurUnAn)->Unit(benchmark::kMillisecond);

void SimulationSurVingtAns(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state)
        simule(state, path, aujourdhui.addYears(-20), aujourdhui);
}
BENCHMARK(SimulationSurVingtAns)->Unit(benchmark::kMillisecond);

void TableauDesHeuresDesContrats(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state)
        benchmark::DoNotOptimize(regles::compteHeuresParEmploiEtParType(
            QStringLiteral("contrats"), aujourdhui, aujourdhui, FiltreContrats(TriContrats::Effectues), path));
}
BENCHMARK(TableauDesHeuresDesContrats)->Unit(benchmark::kMillisecond);

void JoursIndemnisesDepuisOuverture(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state)
        benchmark::DoNotOptimize(regles::nombreJoursIndemnisesFromStartToNowFromFile(path, aujourdhui));
}
BENCHMARK(JoursIndemnisesDepuisOuverture)->Unit(benchmark::kMillisecond);

void MontantAuDessusDuPlafondSurVingtAns(benchmark::State &state)
{
    PoleEmploi engine(grandDossier());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.montantTotalAuDessusPlafondsMensuelsDu(aujourdhui.addYears(-20), aujourdhui, TriContrats::Tous));
}
BENCHMARK(MontantAuDessusDuPlafondSurVingtAns)->Unit(benchmark::kMillisecond);

} // namespace
