// Opening a big dossier (20 years, about 4000 contracts) as the main window
// does at every opening: detection, the checks of the file, the upgrade pass
// (which finds nothing left to add) and the lock. Files go to TRAMELO_BENCH_DIR.
#include "BenchDossiers.h"
#include "datafile/Fichiers.h"
#include "datafile/NombresFinis.h"
#include "datafile/Ouverture.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

QTemporaryDir scratch() { return benchdossiers::dossierTemporaire(QStringLiteral("ouverture")); }

// A big dossier opened once, so that later openings are the everyday ones.
QString bigDossier(const QTemporaryDir &folder, benchmark::State &state)
{
    const QString path = folder.filePath(QStringLiteral("gros.tm4"));
    if (!benchdossiers::creeVingtAns(path, QDate(2025, 6, 30))) {
        state.SkipWithError("creation failed");
        return QString();
    }
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    if (!ouverture.ouvre(path, OuvertureDossier::Origine::ParChemin).ouvert())
        state.SkipWithError("first opening failed");
    return path;
}

void OpeningABigDossier(benchmark::State &state)
{
    QTemporaryDir folder = scratch();
    const QString path = bigDossier(folder, state);
    for (auto _ : state) {
        OuvertureDossier ouverture;
        ouverture.setEnregistrement(false);
        if (!ouverture.ouvre(path, OuvertureDossier::Origine::ParChemin).ouvert())
            state.SkipWithError("opening failed");
    }
}
BENCHMARK(OpeningABigDossier)->Unit(benchmark::kMillisecond);

void DetectingABigDossier(benchmark::State &state)
{
    QTemporaryDir folder = scratch();
    const QString path = bigDossier(folder, state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Fichiers().checkVersion(path));
}
BENCHMARK(DetectingABigDossier)->Unit(benchmark::kMillisecond);

void UpgradePassOnABigDossier(benchmark::State &state)
{
    QTemporaryDir folder = scratch();
    const QString path = bigDossier(folder, state);
    for (auto _ : state) {
        Fichiers fichiers;
        fichiers.openV4(path);
        if (!fichiers.erreur().isEmpty())
            state.SkipWithError("upgrade failed");
    }
}
BENCHMARK(UpgradePassOnABigDossier)->Unit(benchmark::kMillisecond);

// The opening's search for a number that is not finite, every number column read.
void NumbersCheckOfABigDossier(benchmark::State &state)
{
    QTemporaryDir folder = scratch();
    const QString path = bigDossier(folder, state);
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    for (auto _ : state)
        if (fichiers::premierNombreNonFini(db))
            state.SkipWithError("a number is not finite");
}
BENCHMARK(NumbersCheckOfABigDossier)->Unit(benchmark::kMillisecond);

} // namespace
