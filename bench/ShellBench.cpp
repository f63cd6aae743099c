// The application shell: start-up to the first painted dashboard on the
// example dossier, and each tab's show operation (with its painting) on the
// example dossier and on a big one of twenty years. Dossiers and the documents
// folder go to TRAMELO_BENCH_DIR.
#include "app/Controller.h"
#include "app/MainWindow.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"
#include "datafile/Fichiers.h"
#include "datafile/LargeDossier.h"
#include "manager/DonneesManagerVolumineuses.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

const QDate benchDay(2025, 6, 30);

QTemporaryDir &folder()
{
    static QTemporaryDir dir(
        QDir(qEnvironmentVariable("TRAMELO_BENCH_DIR", QDir::tempPath())).filePath(QStringLiteral("shell-XXXXXX")));
    return dir;
}

// 0: the example dossier of a performer; 1: twenty years of a big dossier.
QString dossier(int kind)
{
    static QString paths[2];
    if (paths[kind].isEmpty()) {
        const QString path = folder().filePath(kind == 0 ? QStringLiteral("exemple.tm4") : QStringLiteral("gros.tm4"));
        bool made = false;
        if (kind == 0) {
            made = Fichiers().demoV4(0, path, benchDay).ok;
        } else {
            LargeDossier::Options options;
            options.annees = 20;
            options.aujourdhui = benchDay;
            // The manager module's rows too, so that its tab shows a big dossier.
            DonneesManagerVolumineuses::Options manager;
            manager.aujourdhui = benchDay;
            made = LargeDossier::cree(path, options).ok && DonneesManagerVolumineuses::ajoute(path, manager).ok;
        }
        paths[kind] = made ? path : QString();
    }
    return paths[kind];
}

// The preferences of a user who has started the application before.
void preferencesFor(const QString &path)
{
    settings::store().clear();
    prefs::writeInt(QStringLiteral("Launches"), 5);
    prefs::writeText(QStringLiteral("fichierPath"), path);
}

// Both start-up phases, the window shown, on the preferences already set.
std::unique_ptr<Controller> started()
{
    auto controller = std::make_unique<Controller>();
    controller->setDocumentsFolder(folder().path());
    controller->setToday(benchDay);
    controller->awakeFromNib();
    controller->mainWindow()->resize(1280, 800);
    controller->mainWindow()->show();
    controller->applicationDidFinishLaunching();
    return controller;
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
        preferencesFor(path);
        state.ResumeTiming();
        std::unique_ptr<Controller> controller = started();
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
    preferencesFor(path);
    std::unique_ptr<Controller> controller = started();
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
