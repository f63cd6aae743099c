#pragma once
// A write killed half-way, as a crash or a power cut leaves it: the dossier
// with its journal beside it, which only an opening in Tramelo replays.

#include "AutreProgramme.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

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

// The journal of a write of the dossier at path killed half-way, left alone
// under that name: the dossier itself was moved to `deplace`, as a user moves
// or loses a file, so that nothing stands at path but its journal.
inline void journalLaisseSeul(const QString &path, const QString &deplace)
{
    {
        const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        ASSERT_TRUE(QFile::copy(exemple.path(), path));
    }
    tueeEnEcrivant(path, "UPDATE contrats SET c_note = hex(randomblob(300));");
    ASSERT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
    ASSERT_TRUE(QFile::rename(path, deplace));
}
