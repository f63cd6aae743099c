// The two ways to the dossier: a class-level helper opens, queries and closes
// the file for each call; a record object keeps its connection open.
#include "base/Functions.h"
#include "base/Ruvedovazavu.h"
#include "datafile/LargeDossier.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// One 20-year dossier for the whole run.
const QString &bigDossier()
{
    static QTemporaryDir folder(QDir(qEnvironmentVariable("TRAMELO_BENCH_DIR", QDir::tempPath()))
                                    .filePath(QStringLiteral("base-XXXXXX")));
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("grand.tm4"));
        LargeDossier::Options options;
        options.annees = 20;
        LargeDossier::cree(file, options);
        return file;
    }();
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
