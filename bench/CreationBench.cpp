// Creating dossiers: a new one from the start assistant's answers, the
// example one, and the big generated one. Files go to TRAMELO_BENCH_DIR.
#include "BenchDossiers.h"
#include "datafile/Fichiers.h"
#include "datafile/LargeDossier.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A fresh folder for each benchmark inside the scratch folder.
QTemporaryDir scratch() { return benchdossiers::dossierTemporaire(QStringLiteral("creation")); }

void NewDossier(benchmark::State &state)
{
    // The folder lives until the benchmark function returns and is removed with its contents then.
    QTemporaryDir folder = scratch();
    const QString path = folder.filePath(QStringLiteral("nouveau.tm4"));
    for (auto _ : state) {
        Fichiers fichiers(path, 0, 0.0, 1, QDate(2025, 3, 1), 1, QStringLiteral("Jeanne"), QStringLiteral("Martin"),
                          false, QString(), 0);
        // SkipWithError marks the run as failed; the loop then stops at its next check.
        if (!fichiers.nouveauV4().ok)
            state.SkipWithError("creation failed");
        // Removing the file outside the timing lets each creation start with nothing at the path.
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(NewDossier)->Unit(benchmark::kMillisecond);

void ExampleDossier(benchmark::State &state)
{
    QTemporaryDir folder = scratch();
    const QString path = folder.filePath(QStringLiteral("exemple.tm4"));
    for (auto _ : state) {
        Fichiers fichiers;
        // The argument, 0 or 1 as registered below, goes to demoV4 as it stands, giving one run
        // for each value.
        if (!fichiers.demoV4(int(state.range(0)), path).ok)
            state.SkipWithError("creation failed");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(ExampleDossier)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void LargeDossierOf(benchmark::State &state)
{
    QTemporaryDir folder = scratch();
    const QString path = folder.filePath(QStringLiteral("gros.tm4"));
    LargeDossier::Options options;
    // The only argument registered is 20, so the one run makes a twenty-year dossier with
    // 2025-06-30 as its day.
    options.annees = int(state.range(0));
    options.aujourdhui = QDate(2025, 6, 30);
    for (auto _ : state) {
        if (!LargeDossier::cree(path, options).ok)
            state.SkipWithError("creation failed");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(LargeDossierOf)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
