// Social security, paid leave and neighbouring rights on a dossier of twenty
// years: the entitlement check, the leave estimate and the totals per body.
#include "BenchDossiers.h"
#include "protection/CongesSpectacles.h"
#include "protection/DroitsVoisins.h"
#include "protection/SecuriteSociale.h"

#include <benchmark/benchmark.h>


namespace {

// One day serves both to generate the dossier and as the date of every computation below.
const QDate aujourdhui(2024, 6, 15);

const QString &grandDossier()
{
    static const QString path = benchdossiers::vingtAns(QStringLiteral("protection"), aujourdhui);
    return path;
}

void VerificationDesDroits(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state) {
        // The SecuriteSociale object is built inside the loop, so its construction from the path
        // is timed along with the check.
        SecuriteSociale ss(path);
        benchmark::DoNotOptimize(ss.verifieLesDroits(aujourdhui));
    }
}
BENCHMARK(VerificationDesDroits)->Unit(benchmark::kMillisecond);


void EstimationDesConges(benchmark::State &state)
{
    const QString &path = grandDossier();
    for (auto _ : state) {
        // The estimate and its statistics grid are both timed; the text and empty arguments are
        // passed as they stand.
        const conges::Estimation e = conges::congesSpectacles(path, QStringLiteral("COMPLET"), {}, {}, aujourdhui);
        benchmark::DoNotOptimize(conges::grilleStatistiques(e));
    }
}
BENCHMARK(EstimationDesConges)->Unit(benchmark::kMillisecond);

void TotauxDroitsVoisins(benchmark::State &state)
{
    const QString &path = grandDossier();
    // Both the per-body statistics and their grand total are computed in each iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(droitsvoisins::totalGeneral(droitsvoisins::stats(path)));
}
BENCHMARK(TotauxDroitsVoisins)->Unit(benchmark::kMillisecond);

} // namespace
