// The dashboard and the allowances received on a 20-year dossier: the
// dashboard model (list and statistics), a year's monthly totals and a
// payments listing with its sum.
#include "BenchDossiers.h"
#include "unemployment/CumulsRevenus.h"
#include "unemployment/PoleEmploiVersements.h"
#include "unemployment/SituationDesDroits.h"
#include "unemployment/TableauDeBord_v4.h"

#include <benchmark/benchmark.h>


namespace {

// The fixed day that every benchmark here treats as today, so results do not drift with the
// calendar. It is also the day the twenty-year dossier is built up to.
const QDate aujourdhui(2024, 6, 15);

// The dossier is made on the first call only, through the function-local static. Each benchmark
// calls this before its timed loop, so making the dossier is never timed.
const QString &grandDossier()
{
    static const QString path = benchdossiers::vingtAns(QStringLiteral("tableau"), aujourdhui);
    return path;
}

void ModeleTableauDeBord(benchmark::State &state)
{
    const QString &path = grandDossier();
    // The model is built inside the loop, so its construction is timed along with the list and the
    // statistics.
    for (auto _ : state) {
        TableauDeBord_v4 modele(path);
        modele.setAujourdhui(aujourdhui);
        // Argument 1 runs with setBloquePeriode(true) and argument 0 with false, giving one result
        // for each setting.
        modele.setBloquePeriode(state.range(0) == 1);
        benchmark::DoNotOptimize(modele.listeContrats(QStringLiteral("ASC")));
        // stats.value(1) is the second statistics row. If there are fewer than two rows, value()
        // gives an empty map and the hours passed on become 0.
        const QList<QVariantMap> stats = modele.statistiques();
        benchmark::DoNotOptimize(TableauDeBordSituation::calcule(
            path, stats.value(1).value(QStringLiteral("Heures")).toInt(), 366, aujourdhui));
    }
}
BENCHMARK(ModeleTableauDeBord)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void CumulsDUneAnnee(benchmark::State &state)
{
    const QString &path = grandDossier();
    // The year before today's is asked for, 2023 here. The benchmark argument, 0 or 1, is passed
    // unchanged as the last parameter.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CumulsRevenus::cumulsDesMontantsParMois(path, aujourdhui.year() - 1, 0, int(state.range(0))));
}
BENCHMARK(CumulsDUneAnnee)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void VersementsEtCumul(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state) {
        PoleEmploiVersements versements(path);
        versements.setAujourdhui(aujourdhui);
        // Empty bounds with Mode::Tous list the whole history, and the cumulative total is then
        // computed on the same object.
        benchmark::DoNotOptimize(versements.listeLesVersementsDu({}, {}, PoleEmploiVersements::Mode::Tous));
        benchmark::DoNotOptimize(versements.cumulAssedic());
    }
}
BENCHMARK(VersementsEtCumul)->Unit(benchmark::kMillisecond);

} // namespace
