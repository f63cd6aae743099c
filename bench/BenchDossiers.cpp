/*
 * Makes the folders and dossiers the benchmarks share, each folder a QTemporaryDir under
 * TRAMELO_BENCH_DIR or, when that variable is unset, under the system's temporary folder. vingtAns
 * joins a run-long folder from dossierDuLancement to creeVingtAns, which has LargeDossier generate
 * twenty years. preferencesPour clears the settings and writes the dossier to reopen;
 * fenetreDemarree, which the header says needs those preferences already set, then starts a
 * Controller.
 */
#include "BenchDossiers.h"

#include "app/Controller.h"
#include "app/MainWindow.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"
#include "datafile/LargeDossier.h"

#include <QDir>

#include <memory>
#include <vector>

namespace benchdossiers {

namespace {
QString base() { return qEnvironmentVariable("TRAMELO_BENCH_DIR", QDir::tempPath()); }
} // namespace

QTemporaryDir dossierTemporaire(const QString &name)
{
    // QTemporaryDir turns the trailing XXXXXX into random characters, so two calls with one name
    // get different folders.
    return QTemporaryDir(QDir(base()).filePath(name + QStringLiteral("-XXXXXX")));
}

QString dossierDuLancement(const QString &name)
{
    // Removed when the run ends, with the static objects.
    static std::vector<std::unique_ptr<QTemporaryDir>> dossiers;
    // Held in the static vector, the folder outlives this call and is removed only at static
    // destruction.
    dossiers.push_back(std::make_unique<QTemporaryDir>(QDir(base()).filePath(name + QStringLiteral("-XXXXXX"))));
    return dossiers.back()->path();
}

bool creeVingtAns(const QString &path, const QDate &aujourdhui)
{
    LargeDossier::Options options;
    options.annees = 20;
    if (aujourdhui.isValid())
        options.aujourdhui = aujourdhui;
    return LargeDossier::cree(path, options).ok;
}

QString vingtAns(const QString &name, const QDate &aujourdhui, const QString &fichier)
{
    const QString path = QDir(dossierDuLancement(name)).filePath(fichier);
    return creeVingtAns(path, aujourdhui) ? path : QString();
}

void preferencesPour(const QString &path)
{
    settings::store().clear();
    prefs::writeInt(QStringLiteral("Launches"), 5);
    prefs::writeText(QStringLiteral("fichierPath"), path);
}

std::unique_ptr<Controller> fenetreDemarree(const QString &documents, const QDate &aujourdhui)
{
    auto controller = std::make_unique<Controller>();
    controller->setDocumentsFolder(documents);
    controller->setToday(aujourdhui);
    controller->awakeFromNib();
    controller->mainWindow()->resize(1280, 800);
    controller->mainWindow()->show();
    controller->applicationDidFinishLaunching();
    return controller;
}

} // namespace benchdossiers
