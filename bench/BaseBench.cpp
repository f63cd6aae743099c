// The two ways to the dossier: a class-level helper opens, queries and closes
// the file for each call; a record object keeps its connection open.
#include "BenchDossiers.h"
#include "base/Functions.h"
#include "base/Ruvedovazavu.h"

#include <benchmark/benchmark.h>


namespace {

// One 20-year dossier for the whole run.
const QString &bigDossier()
{
    static const QString path = benchdossiers::vingtAns(QStringLiteral("base"));
    return path;
}

void FunctionsLookup(benchmark::State &state)
{
    const QString &path = bigDossier();
    for (auto _ : state)
        benchmark::DoNotOptimize(Functions::retrouveEmployeurDepuisId(42, path));
}
BENCHMARK(FunctionsLookup)->Unit(benchmark::kMicrosecond);

void RecordObjectLookup(benchmark::State &state)
{
    Ruvedovazavu record(bigDossier());
    for (auto _ : state)
        benchmark::DoNotOptimize(record.retrouveEmployeurDepuisId(42));
}
BENCHMARK(RecordObjectLookup)->Unit(benchmark::kMicrosecond);

// A record object made for one lookup, as screens do for one refresh.
void RecordObjectCreatedForOneLookup(benchmark::State &state)
{
    const QString &path = bigDossier();
    for (auto _ : state) {
        Ruvedovazavu record(path);
        benchmark::DoNotOptimize(record.retrouveEmployeurDepuisId(42));
    }
}
BENCHMARK(RecordObjectCreatedForOneLookup)->Unit(benchmark::kMicrosecond);

} // namespace
