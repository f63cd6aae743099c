#pragma once
// A write killed half-way, as a crash or a power cut leaves it: the dossier
// with its journal beside it, which only an opening in Tramelo replays.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the statements in a transaction of a child process killed before it
// commits; its tiny cache spills their pages into the file first.
inline void tueeEnEcrivant(const QString &path, const char *instructions)
{
    if (const pid_t pid = ::fork(); pid == 0) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, (QByteArrayLiteral("PRAGMA cache_size = 2; BEGIN; ") + instructions).constData(), nullptr,
                     nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
    } else {
        ::waitpid(pid, nullptr, 0);
    }
}
