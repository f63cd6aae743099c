// The rules engine on a 20-year dossier: a simulation over one year and over
// the whole dossier, the hours table of the contracts screen, the compensated
// days since the opening of rights and the pay above the daily ceiling.
#include "base/Functions.h"
#include "datafile/LargeDossier.h"
#include "rules/FiltreContrats.h"
#include "rules/JoursIndemnises.h"
#include "rules/Simulation.h"
#include "rules/TablesLegales.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

const QDate aujourdhui(2024, 6, 15);

const QString &grandDossier()
{
    static QTemporaryDir folder(QDir(qEnvironmentVariable("TRAMELO_BENCH_DIR", QDir::tempPath()))
                                    .filePath(QStringLiteral("regles-XXXXXX")));
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("grand.tm4"));
        LargeDossier::Options options;
        options.annees = 20;
        options.aujourdhui = aujourdhui;
        LargeDossier::cree(file, options);
        return file;
    }();
    return path;
}

// The steps of the 2016 simulation driver, report included.
void simule(const QString &path, const QDate &debut, const QDate &fin)
{
    Simulation s(path, debut, fin);
    s.setTriDesContrats(TriContrats::Tous);
    s.dispatcheLesHeures_2016();
    if (s.nbreHeures() == 0)
        return;
    s.dernierJourDernierContrat();
    s.determineLeProtocole();
    s.determineDureePeriodeDeReference_2016();
    s.determineLePalier();
    s.totaux_2016();
    if (s.nombreCachetsDuDossier() != 0)
        s.calculs_2016();
    benchmark::DoNotOptimize(s.protocole_2016_simulation_OK(
        debut, s.nbreHeures(), s.dateFinDeDossier(), s.bruts(), s.brutsAbattus(), s.nbreJours(), 0, s.AJ_2016(),
        s.retCsgRds_2016(), s.supAlsaceMoselle_08_2016(), s.retRetraiteComp_08_2016(), s.AJ_2016_Net(), debut, fin,
        s.PRA_Palier(), s.franchiseCongesPayes(), s.differeIndemnisation()));
    benchmark::DoNotOptimize(s.afficheLesHeures());
}

void SimulationSurUnAn(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state)
        simule(path, aujourdhui.addYears(-1), aujourdhui);
}
BENCHMARK(SimulationSurUnAn)->Unit(benchmark::kMillisecond);

void SimulationSurVingtAns(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state)
        simule(path, aujourdhui.addYears(-20), aujourdhui);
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
