#pragma once
// A child program in a process group of its own, with everything it starts
// (an X server, a copy of the test program, the engine's helpers): ending it
// ends them all, where killing the child alone would leave its own children
// running, and holding their display, long after the test.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class ProcessusEnGroupe {
public:
    ProcessusEnGroupe() = default;
    // A group still running is ended.
    ~ProcessusEnGroupe() { termine(); }
    ProcessusEnGroupe(const ProcessusEnGroupe &) = delete;
    ProcessusEnGroupe &operator=(const ProcessusEnGroupe &) = delete;

    // Set up its environment and channels here before it starts; read its
    // output and exit code here after.
    QProcess &process() { return process_; }

    // False when the program could not be started.
    bool demarre(const QString &programme, const QStringList &arguments);
    // True when the child ended within the time; otherwise the whole group is
    // ended and false returned.
    bool attendsLaFin(int millisecondes);
    // Every process of the group is asked to end, then killed, and waited for.
    void termine();
    // Every process of the group is killed at once, as a crash or a power cut
    // stops a program, and waited for.
    void tue();
    // The child's next line of output, trimmed; empty when none came in the time.
    QByteArray ligne(int millisecondes);

private:
    QProcess process_;
    pid_t groupe_ = 0;
};

namespace processus {
// The processes of the group that still run (those ended but not yet reaped left out).
QList<pid_t> duGroupe(pid_t groupe);
// True while the process runs (false once it has ended, reaped or not).
bool enVie(pid_t pid);
} // namespace processus
