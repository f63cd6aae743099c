// The application shell: start-up to the first painted dashboard on the
// example dossier, and each tab's show operation (with its painting) on the
// example dossier and on a big one of twenty years. Dossiers and the documents
// folder go to TRAMELO_BENCH_DIR.
#include "BenchDossiers.h"
#include "app/Controller.h"
#include "app/MainWindow.h"
#include "datafile/Fichiers.h"
#include "manager/DonneesManagerVolumineuses.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include <memory>

namespace {

const QDate benchDay(2025, 6, 30);

const QString &folder()
{
    static const QString dir = benchdossiers::dossierDuLancement(QStringLiteral("shell"));
    return dir;
}

// 0: the example dossier of a performer; 1: twenty years of a big dossier.
QString dossier(int kind)
{
    static QString paths[2];
    if (paths[kind].isEmpty()) {
        const QString path =
            QDir(folder()).filePath(kind == 0 ? QStringLiteral("exemple.tm4") : QStringLiteral("gros.tm4"));
        bool made = false;
        if (kind == 0) {
            made = Fichiers().demoV4(0, path, benchDay).ok;
        } else {
            // The manager module's rows too, so that its tab shows a big dossier.
            DonneesManagerVolumineuses::Options manager;
            manager.aujourdhui = benchDay;
            made = benchdossiers::creeVingtAns(path, benchDay) && DonneesManagerVolumineuses::ajoute(path, manager).ok;
        }
        paths[kind] = made ? path : QString();
    }
    return paths[kind];
}

void StartupToFirstPaintedDashboard(benchmark::State &state)
{
    const QString path = dossier(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        benchdossiers::preferencesPour(path);
        state.ResumeTiming();
        std::unique_ptr<Controller> controller = benchdossiers::fenetreDemarree(folder(), benchDay);
        benchmark::DoNotOptimize(controller->mainWindow()->grab());
        state.PauseTiming();
        controller.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToFirstPaintedDashboard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ShowTab(benchmark::State &state)
{
    const QString path = dossier(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    benchdossiers::preferencesPour(path);
    std::unique_ptr<Controller> controller = benchdossiers::fenetreDemarree(folder(), benchDay);
    const int tab = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        // From another tab, as the user comes to it.
        controller->afficheTab(tab == 1 ? 3 : 1, nullptr);
        state.ResumeTiming();
        controller->afficheTab(tab, nullptr);
        benchmark::DoNotOptimize(controller->mainWindow()->grab());
    }
}
BENCHMARK(ShowTab)->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, 10, 1)})->Unit(benchmark::kMillisecond);

} // namespace
