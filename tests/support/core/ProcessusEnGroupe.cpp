/*
 * Starts a child as leader of a new process group and finds the group's members by scanning /proc.
 * The members are the entries whose pgrp field matches the group and whose state is neither zombie
 * nor dead. termine asks the group to stop with SIGTERM, polls /proc until it is empty or two
 * seconds pass, then sends SIGKILL and polls again for up to ten seconds. tue sends SIGKILL first
 * and then runs the same steps. groupe_ is set only after a successful start and reset to 0 once
 * the group has been ended, so a second call does nothing.
 */
#include "ProcessusEnGroupe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace {

struct Etat {
    char etat = 0;
    pid_t groupe = 0;
};

// The state and process group in /proc/<pid>/stat, after the program's name
// (which may hold spaces and brackets).
Etat etatDe(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ligne = stat.readAll();
    // The name may hold ")" itself, so the split starts after the last one. "42 (a) b) S 1 42 …"
    // leaves "S 1 42 …": the state is "S" and the pgrp is 42.
    const QList<QByteArray> champs = ligne.mid(ligne.lastIndexOf(')') + 1).simplified().split(' ');
    // state, ppid, pgrp
    if (champs.size() < 3 || champs.at(0).isEmpty())
        return {};
    return {champs.at(0).at(0), pid_t(champs.at(2).toLong())};
}

// A state of 0 means /proc could not be read or parsed, usually because the process is gone. Z and
// X are ended processes.
bool enCours(char etat) { return etat != 0 && etat != 'Z' && etat != 'X'; }

} // namespace

QList<pid_t> processus::duGroupe(pid_t groupe)
{
    QList<pid_t> membres;
    const QStringList entrees = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entree : entrees) {
        bool nombre = false;
        const pid_t pid = pid_t(entree.toLong(&nombre));
        if (!nombre)
            continue;
        const Etat e = etatDe(pid);
        if (e.groupe == groupe && enCours(e.etat))
            membres.append(pid);
    }
    return membres;
}

bool processus::enVie(pid_t pid) { return enCours(etatDe(pid).etat); }

bool ProcessusEnGroupe::demarre(const QString &programme, const QStringList &arguments)
{
    // setpgid(0, 0) runs in the child before exec, which makes the child a group leader, so the
    // group id equals its pid.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    process_.start(programme, arguments);
    if (!process_.waitForStarted(30000))
        return false;
    groupe_ = pid_t(process_.processId());
    return true;
}

bool ProcessusEnGroupe::attendsLaFin(int millisecondes)
{
    const bool fini = process_.state() == QProcess::NotRunning || process_.waitForFinished(millisecondes);
    if (!fini)
        termine();
    return fini;
}

void ProcessusEnGroupe::termine()
{
    if (groupe_ <= 0)
        return;
    // Until none of the group runs, or the time is up; the child is reaped on the way.
    const auto attends = [this](int millisecondes) {
        const QDeadlineTimer fin(millisecondes);
        while (!processus::duGroupe(groupe_).isEmpty() && !fin.hasExpired()) {
            // Waiting on the child lets QProcess reap it and update its state. When it has already
            // ended, or the 20 ms wait fails at once, the sleep keeps the loop from spinning.
            if (process_.state() == QProcess::NotRunning || !process_.waitForFinished(20))
                QThread::msleep(20);
        }
    };
    if (!processus::duGroupe(groupe_).isEmpty()) {
        // Asked first, so that an X server takes its lock file away; then killed.
        ::kill(-groupe_, SIGTERM);
        attends(2000);
        ::kill(-groupe_, SIGKILL);
        attends(10000);
    }
    // A short last wait, so QProcess records the end of a child killed in the loops above.
    process_.waitForFinished(1000);
    groupe_ = 0;
}

void ProcessusEnGroupe::tue()
{
    // After SIGKILL, termine usually finds the group empty or emptying; any process still listed
    // gets SIGTERM and SIGKILL again.
    if (groupe_ > 0)
        ::kill(-groupe_, SIGKILL);
    termine();
}

QByteArray ProcessusEnGroupe::ligne(int millisecondes)
{
    const QDeadlineTimer fin(millisecondes);
    // remainingTime is 0 once the deadline has passed, and -1 would mean wait forever. The floor
    // of 1 ms makes the last wait short and lets the loop end.
    while (!process_.canReadLine() && process_.waitForReadyRead(int(qMax<qint64>(fin.remainingTime(), 1)))) {
    }
    return process_.canReadLine() ? process_.readLine().trimmed() : QByteArray();
}
