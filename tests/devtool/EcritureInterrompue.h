#pragma once
// A write killed half-way, as a crash or a power cut leaves it: the dossier
// with its journal beside it, which only an opening in Tramelo replays.

#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <signal.h>
#include <sys/stat.h>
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

// A dossier at path in the folder, left by an interrupted write, that may be
// written by anyone in a folder nobody may write any longer.
inline void interrompuDansUnDossierFige(const QTemporaryDir &dir, const QString &path)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    {
        const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        ASSERT_TRUE(QFile::copy(exemple.path(), path));
    }
    tueeEnEcrivant(path, "UPDATE contrats SET c_note = hex(randomblob(300));");
    ASSERT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
    ::chmod(QFile::encodeName(path).constData(), 0666);
    ::chmod(QFile::encodeName(path + QStringLiteral("-journal")).constData(), 0644);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
}
