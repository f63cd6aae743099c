// Start-up of the real binary from exec to its first painted window
// (offscreen), side by side with a bare Qt window (QApplication, QMainWindow,
// show) built for the benchmark, and with the same window showing one label
// (which pays for the fonts, as any window with text does). Each run starts on
// a new account: a home of its own with no preferences, as a new user's first
// start.
#include "BenchDossiers.h"
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The environment of a first start in a new home, ending at the first paint.
QList<QByteArray> environnement(const QString &home)
{
    const auto remplace = [](const QByteArray &line) {
        for (const char *name : {"HOME=", "XDG_", "QT_QPA_PLATFORM=", "TRAMELO_QUIT_AFTER_FIRST_PAINT="})
            if (line.startsWith(name))
                return true;
        return false;
    };
    QList<QByteArray> env;
    for (char **entry = environ; *entry; ++entry)
        if (!remplace(QByteArray(*entry)))
            env.append(QByteArray(*entry));
    const QByteArray h = QFile::encodeName(home);
    env << "HOME=" + h << "XDG_CONFIG_HOME=" + h + "/.config" << "XDG_DATA_HOME=" + h + "/.local/share"
        << "XDG_CACHE_HOME=" + h + "/.cache" << "XDG_RUNTIME_DIR=" + h << "QT_QPA_PLATFORM=offscreen"
        << "TRAMELO_QUIT_AFTER_FIRST_PAINT=1";
    return env;
}

// Milliseconds from exec to the end of the process, which ends at its first paint.
double demarre(const char *programme, const char *argument = nullptr)
{
    QTemporaryDir home = benchdossiers::dossierTemporaire(QStringLiteral("home"));
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QList<QByteArray> env = environnement(home.path());
    std::vector<char *> envp;
    for (const QByteArray &line : env)
        envp.push_back(const_cast<char *>(line.constData()));
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(programme), const_cast<char *>(argument), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer chrono;
    chrono.start();
    pid_t pid = 0;
    int status = 0;
    const bool lance = posix_spawn(&pid, programme, &actions, nullptr, argv, envp.data()) == 0;
    if (lance)
        waitpid(pid, &status, 0);
    const double ms = double(chrono.nsecsElapsed()) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    return lance && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs.empty() ? 0 : valeurs[valeurs.size() / 2];
}

// The programs in turn, so that the load of the machine weighs on all alike;
// the time of the benchmark is Tramelo's, the counters give the medians and
// Tramelo's ratios to the bare window and to the window with a label.
void StartupToFirstPaint(benchmark::State &state)
{
    std::vector<double> nue;
    std::vector<double> etiquette;
    std::vector<double> tramelo;
    for (auto _ : state) {
        const double a = demarre(TRAMELO_BARE_WINDOW);
        const double b = demarre(TRAMELO_BARE_WINDOW, "--label");
        const double c = demarre(TRAMELO_BINARY);
        if (a < 0 || b < 0 || c < 0) {
            state.SkipWithError("a program did not end at its first paint");
            break;
        }
        nue.push_back(a);
        etiquette.push_back(b);
        tramelo.push_back(c);
        state.SetIterationTime(c / 1000.0);
    }
    const double mNue = mediane(nue);
    const double mEtiquette = mediane(etiquette);
    const double mTramelo = mediane(tramelo);
    state.counters["bare_ms"] = mNue;
    state.counters["label_ms"] = mEtiquette;
    state.counters["tramelo_ms"] = mTramelo;
    state.counters["ratio"] = mNue > 0 ? mTramelo / mNue : 0;
    state.counters["ratio_label"] = mEtiquette > 0 ? mTramelo / mEtiquette : 0;
}
BENCHMARK(StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace
