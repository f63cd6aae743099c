// The employers screen's figures on a big dossier (60 employers, twenty
// years of contracts): the list, one employer's cumulated figures, the pie
// data, and the import of those 60 employers into a new dossier. Dossiers go
// to TRAMELO_BENCH_DIR.
#include "BenchDossiers.h"
#include "contracts/EmployeursImport.h"
#include "contracts/EmployeursListe.h"
#include "datafile/Fichiers.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

const QString &dossiers()
{
    // One folder kept for the whole run holds the big dossier, the blank one and the import
    // target, so all four benchmarks share it.
    static const QString dir = benchdossiers::dossierDuLancement(QStringLiteral("employeurs"));
    return dir;
}

QString grosDossier()
{
    // Generated once, at the first call; the path is empty when generation fails.
    static const QString path = [] {
        const QString file = QDir(dossiers()).filePath(QStringLiteral("gros.tm4"));
        return benchdossiers::creeVingtAns(file, QDate(2025, 6, 30)) ? file : QString();
    }();
    return path;
}

void EmployersList(benchmark::State &state)
{
    const QString path = grosDossier();
    for (auto _ : state)
        benchmark::DoNotOptimize(employeurs::listeLesEmployeurs(path));
}
BENCHMARK(EmployersList)->Unit(benchmark::kMillisecond);

void EmployerCumuls(benchmark::State &state)
{
    const QString path = grosDossier();
    for (auto _ : state)
        benchmark::DoNotOptimize(employeurs::cumulsPour(path, 2));
}
BENCHMARK(EmployerCumuls)->Unit(benchmark::kMillisecond);

void EmployersPie(benchmark::State &state)
{
    const QString path = grosDossier();
    for (auto _ : state)
        benchmark::DoNotOptimize(employeurs::donneesDuCamembert(path));
}
BENCHMARK(EmployersPie)->Unit(benchmark::kMillisecond);

void ImportSixtyEmployers(benchmark::State &state)
{
    const QString source = grosDossier();
    const QString vierge = QDir(dossiers()).filePath(QStringLiteral("vierge.tm4"));
    // The blank dossier is made only if absent, so it is created at most once per folder and then
    // copied for every iteration.
    if (!QFile::exists(vierge))
        Fichiers(vierge, 0, 0, 1, QDate(2025, 1, 1), 1, QStringLiteral("A"), QStringLiteral("B"), false, QString(), 0)
            .nouveauV4(QDate(2025, 6, 30));
    const QString cible = QDir(dossiers()).filePath(QStringLiteral("cible.tm4"));
    for (auto _ : state) {
        // The old target is removed before the copy because QFile::copy does not overwrite an
        // existing file; both steps are untimed, so each timed import starts from the same blank
        // file.
        state.PauseTiming();
        QFile::remove(cible);
        QFile::copy(vierge, cible);
        state.ResumeTiming();
        const ResultatImport resultat = employeurs::importationDepuis(cible, source);
        // Fewer than the sixty employers this benchmark expects marks the run failed.
        if (resultat.importes < 60)
            state.SkipWithError("the employers were not imported");
    }
}
BENCHMARK(ImportSixtyEmployers)->Unit(benchmark::kMillisecond);

} // namespace
