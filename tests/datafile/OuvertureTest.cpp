// The opening of a dossier from end to end: detection, the copy of an "nv3"
// file, the conversion question, the checks, the upgrade and the lock; and
// files that must be refused with a message, without being changed.
#include "AutreProgramme.h"
#include "DossierFixtures.h"
#include "DossierTenuAilleurs.h"
#include "Predecessors.h"
#include "QtPrinters.h"
#include "TestDossier.h"

#include "base/Settings.h"
#include "datafile/Fichiers.h"
#include "datafile/Ouverture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Etat = ResultatOuverture::Etat;
using Origine = OuvertureDossier::Origine;

// Creates a database named name inside dir and runs sql in it. A failed statement only marks the
// test failed, with the connection's error text, and the path is still returned, so the caller
// goes on with whatever file is left.
QString makeFile(const QTemporaryDir &dir, const QString &name, const QString &sql)
{
    const QString path = dir.filePath(name);
    sql::Connection db(path, sql::OpenMode::ReadWriteCreate);
    EXPECT_TRUE(db.exec(sql)) << db.errorMessage().toStdString();
    return path;
}

// Lists plain files, hidden ones included, sorted by name case-sensitively (so upper-case names
// come first). Comparing this list shows any journal, stray copy or converted file left behind in
// the folder.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// One question as the opening asks it: its title, its text, and the labels of the yes and no
// buttons.
struct Question {
    QString titre, message, oui, non;
};

// Answers the questions in order (no once the answers run out) and keeps them.
struct Questions {
    QList<bool> reponses;
    QList<Question> posees;
    // The lambda captures this, so this Questions must outlive every opening that holds the
    // callback. Each call records the question, then consumes the first queued answer; an empty
    // queue answers false, so declining is the default.
    OuvertureDossier::Question callback()
    {
        return [this](const QString &titre, const QString &message, const QString &oui, const QString &non) {
            posees.append({titre, message, oui, non});
            return !reponses.isEmpty() && reponses.takeFirst();
        };
    }
};

class Ouverture : public ::testing::Test {
protected:
    // Settings persist from one test to the next: the known-file list and the reopen path are
    // cleared. Fichiers_RootPath is set to 0, the value under which an Ouverture opening records
    // the dossier; with 1 it does not.
    void SetUp() override
    {
        settings::store().remove(QStringLiteral("Files"));
        settings::store().remove(QStringLiteral("fichierPath"));
        settings::store().setValue(QStringLiteral("Fichiers_RootPath"), 0);
    }

    // Each call builds a fresh OuvertureDossier but shares the fixture's questions. Answers queued
    // in questions.reponses are consumed across calls, and posees accumulates over every opening
    // of a test.
    ResultatOuverture ouvre(const QString &path, Origine origine = Origine::Ouverture)
    {
        OuvertureDossier ouverture;
        ouverture.setQuestion(questions.callback());
        return ouverture.ouvre(path, origine);
    }

    // The Files setting as a list; when the key is absent, the list is empty.
    static QStringList knownFiles() { return settings::store().value(QStringLiteral("Files")).toStringList(); }

    Questions questions;
};

TEST_F(Ouverture, ADossierOpensUpgradedAndIsRecordedAsTheFileToReopen)
{
    // A newly made dossier opens without any question and is recorded both in Files and as
    // fichierPath, under its canonical path.
    TestDossier dossier{TestDossier::Nouveau{}};
    const ResultatOuverture r = ouvre(dossier.path());
    ASSERT_EQ(r.etat, Etat::Ouvert) << r.message.toStdString();
    EXPECT_EQ(r.chemin, QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_EQ(r.version, QStringLiteral("4"));
    EXPECT_FALSE(r.verrouille);
    EXPECT_FALSE(r.conversionProposee);
    EXPECT_TRUE(questions.posees.isEmpty());
    // The new column is read through a separate connection, so the upgrade to version 4 was
    // written to disk and not only applied in memory.
    EXPECT_TRUE(sql::Connection(dossier.path()).hasColumn(QStringLiteral("contrats"), QStringLiteral("c_aem_fp")));
    EXPECT_EQ(knownFiles(), QStringList{r.chemin});
    EXPECT_EQ(settings::store().value(QStringLiteral("fichierPath")).toString(), r.chemin);

    // Opened again: the same path once in the list, the file unchanged.
    const QByteArray once = fileBytes(dossier.path());
    // A second opening of an already upgraded dossier writes nothing and does not add the path to
    // Files a second time.
    EXPECT_TRUE(ouvre(dossier.path()).ouvert());
    EXPECT_EQ(knownFiles(), QStringList{r.chemin});
    EXPECT_EQ(fileBytes(dossier.path()), once);
}

TEST_F(Ouverture, ALockedDossierOpensLocked)
{
    TestDossier::Nouveau answers;
    // With the lock flag and a password set, the result reports the dossier as locked (verrouille)
    // but still opened.
    answers.locked = 1;
    answers.password = QStringLiteral("secret");
    TestDossier dossier{answers};
    const ResultatOuverture r = ouvre(dossier.path());
    ASSERT_TRUE(r.ouvert());
    EXPECT_TRUE(r.verrouille);
}

TEST_F(Ouverture, OnlyTheOpenPanelOnTheLocalDiskRecordsTheDossier)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // An opening by path opens the dossier but records nothing, neither in Files nor as
    // fichierPath.
    EXPECT_TRUE(ouvre(dossier.path(), Origine::ParChemin).ouvert());
    EXPECT_TRUE(knownFiles().isEmpty());
    EXPECT_FALSE(settings::store().contains(QStringLiteral("fichierPath")));

    // With Fichiers_RootPath at 1, even an opening from the open panel records nothing.
    settings::store().setValue(QStringLiteral("Fichiers_RootPath"), 1);
    EXPECT_TRUE(ouvre(dossier.path(), Origine::Ouverture).ouvert());
    EXPECT_TRUE(knownFiles().isEmpty());
}

TEST_F(Ouverture, AnNv3FileIsCopiedToATm4FileWhichOpensAndTheNv3FileStaysAsItWas)
{
    QTemporaryDir dir;
    // A lower-case and an upper-case extension, so the nv3 extension is matched in either case.
    for (const char *name : {"dossier.nv3", "AUTRE.NV3"}) {
        const QString nv3 = makeFile(dir, QString::fromLatin1(name), predecessors::version3());
        const QByteArray original = fileBytes(nv3);
        // chopped(4) drops the four-character extension: ".../AUTRE.NV3" gives ".../AUTRE" and
        // then ".../AUTRE.tm4".
        const QString tm4 = nv3.chopped(4) + QStringLiteral(".tm4");

        const ResultatOuverture r = ouvre(nv3);
        ASSERT_EQ(r.etat, Etat::Ouvert) << r.message.toStdString();
        EXPECT_EQ(r.chemin, QFileInfo(tm4).canonicalFilePath());
        // The result reports the version of the source file (3), while the tm4 copy itself checks
        // as version 4.
        EXPECT_EQ(r.version, QStringLiteral("3"));
        EXPECT_EQ(fileBytes(nv3), original);
        EXPECT_EQ(Fichiers().checkVersion(tm4), QStringLiteral("4"));
        EXPECT_EQ(knownFiles().last(), r.chemin);

        // The tm4 file is there now: it opens as it is, without a new copy.
        sql::Connection(tm4).exec(QStringLiteral("UPDATE utilisateur SET u_nom = 'Déjà ouvert';"));
        const QByteArray opened = fileBytes(tm4);
        EXPECT_TRUE(ouvre(nv3).ouvert());
        EXPECT_EQ(fileBytes(tm4), opened);
        EXPECT_EQ(fileBytes(nv3), original);
    }
    // Exactly the two sources and their two copies, with no journal or temporary file left.
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"AUTRE.NV3", "AUTRE.tm4", "dossier.nv3", "dossier.tm4"}));
}

TEST_F(Ouverture, AnOlderPredecessorFileIsConvertedWhenTheUserAgreesThenTheNewDossierOpens)
{
    QTemporaryDir dir;
    const QString source = makeFile(dir, QStringLiteral("d.nvw"), predecessors::version2(false));
    const QByteArray original = fileBytes(source);

    // With no answer queued, the conversion question is declined. The result is Annule, with
    // conversionProposee set, and nothing is written beside the source.
    const ResultatOuverture declined = ouvre(source);
    EXPECT_EQ(declined.etat, Etat::Annule);
    EXPECT_TRUE(declined.conversionProposee);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"d.nvw"});
    ASSERT_EQ(questions.posees.size(), 1);
    EXPECT_EQ(questions.posees[0].titre, QStringLiteral("Ouverture de fichier"));
    EXPECT_EQ(questions.posees[0].message,
              QStringLiteral("Ce fichier est issu d'Tramelo 2.5\n\nIl peut être sauvegardé, puis converti dans le "
                             "nouveau format.\n\nSouhaitez-vous le convertir ?"));
    EXPECT_EQ(questions.posees[0].oui, QStringLiteral("Convertir"));
    EXPECT_EQ(questions.posees[0].non, QStringLiteral("Ne rien faire"));

    // This time the one question is answered yes, so the conversion runs and the new dossier
    // opens.
    questions.reponses = {true};
    const ResultatOuverture r = ouvre(source);
    ASSERT_EQ(r.etat, Etat::Ouvert) << r.message.toStdString();
    // The converted dossier goes in the same folder, named "V4_" plus the base name plus ".tm4".
    // chemin is canonical; fichierConverti is the path as built from the folder path.
    EXPECT_EQ(r.chemin, QFileInfo(dir.filePath(QStringLiteral("V4_d.tm4"))).canonicalFilePath());
    EXPECT_EQ(r.fichierConverti, dir.filePath(QStringLiteral("V4_d.tm4")));
    // The version reported is that of the source file, not that of the converted dossier.
    EXPECT_EQ(r.version, QStringLiteral("2.5"));
    EXPECT_EQ(fileBytes(source), original);
    // Opened at once: the planned contract has its worked days and cashing year.
    sql::Connection converted(r.chemin, sql::OpenMode::ReadOnly);
    // The contract not yet done (c_effectue = 0) gets its worked dates and its cashing year filled
    // in by the conversion.
    EXPECT_EQ(converted.scalarText(QStringLiteral("SELECT c_dates_travaillees || ' ' || c_annee_encaissement FROM "
                                                  "contrats WHERE c_effectue = 0;")),
              QStringLiteral("01/05/2012,02/05/2012 2012"));
    EXPECT_EQ(knownFiles(), QStringList{r.chemin});
}

TEST_F(Ouverture, OpenedByPathAConversionAsksTwiceAndTheNewDossierMayStayClosed)
{
    QTemporaryDir dir;
    // With true, the source is identified differently: the question text and its yes label change.
    const QString source = makeFile(dir, QStringLiteral("d.nvw"), predecessors::version2(true));
    // The first answer agrees to convert, the second declines opening the converted file.
    questions.reponses = {true, false};
    const ResultatOuverture r = ouvre(source, Origine::ParChemin);
    // The converted file exists, but the opening still ends as Annule; with no dossier opened,
    // nothing is recorded.
    EXPECT_EQ(r.etat, Etat::Annule);
    EXPECT_EQ(r.fichierConverti, dir.filePath(QStringLiteral("V4_d.tm4")));
    EXPECT_TRUE(QFileInfo::exists(r.fichierConverti));
    ASSERT_EQ(questions.posees.size(), 2);
    EXPECT_EQ(questions.posees[0].message,
              QStringLiteral("Ce fichier est issu de Nuvra 2. Il peut être sauvegardé, puis converti dans le nouveau "
                             "format.\n\nSouhaitez-vous le convertir ?"));
    EXPECT_EQ(questions.posees[0].oui, QStringLiteral("Convertir le fichier"));
    EXPECT_EQ(questions.posees[1].titre, QStringLiteral("Gestion des fichiers"));
    EXPECT_EQ(questions.posees[1].message,
              QStringLiteral("Votre fichier original a été sauvegardé, puis converti au format Tramelo 3.\n\n"
                             "Souhaitez-vous ouvrir le nouveau fichier maintenant ?"));
    EXPECT_EQ(questions.posees[1].oui, QStringLiteral("Ouvrir"));
    EXPECT_EQ(questions.posees[1].non, QStringLiteral("Ne pas ouvrir"));
    EXPECT_TRUE(knownFiles().isEmpty());
}

TEST_F(Ouverture, TheExampleDossierOpensAndAnUnrecognisedOneIsToldWithTheWindowsHint)
{
    TestDossier example{TestDossier::Exemple{}};
    // The example dossier opens at version 3 and, opened as the example, is not added to Files.
    const ResultatOuverture r = ouvre(example.path(), Origine::Exemple);
    EXPECT_TRUE(r.ouvert()) << r.message.toStdString();
    EXPECT_EQ(r.version, QStringLiteral("3"));
    EXPECT_TRUE(knownFiles().isEmpty());

    QTemporaryDir dir;
    // A database without any dossier table, opened as the example. The refusal takes another
    // title, splits its message into paragraphs, and adds a hint about converting a Windows file.
    const QString junk = makeFile(dir, QStringLiteral("exemple.tm4"), QStringLiteral("CREATE TABLE t (x);"));
    const ResultatOuverture refused = ouvre(junk, Origine::Exemple);
    EXPECT_EQ(refused.etat, Etat::Echec);
    EXPECT_EQ(refused.titre, QStringLiteral("Gestion des fichiers"));
    EXPECT_EQ(refused.message,
              QStringLiteral("Le fichier exemple.tm4 n'est pas reconnu.\n\nIl ne sera pas ouvert par Tramelo.\n\nSi "
                             "vous utilisiez ce fichier avec Nuvra 2 pour Windows, il sera nécessaire de le convertir "
                             "au préalable au format Mac."));
}

// Files that are not dossiers, or damaged ones: refused with a message, and
// left exactly as they were.
TEST_F(Ouverture, BadFilesAreRefusedWithAMessageAndLeftAsTheyWere)
{
    QTemporaryDir dir;
    // The QFile closes when the lambda returns, so the bytes are on disk before the path is used.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    TestDossier dossier{TestDossier::Nouveau{}};
    // This opening upgrades the dossier first, so the truncated and overwritten copies come from
    // an upgraded file.
    ASSERT_TRUE(ouvre(dossier.path(), Origine::ParChemin).ouvert());
    QByteArray truncated = fileBytes(dossier.path());
    truncated.truncate(truncated.size() / 2);
    // Contracts fill the last pages; overwritten, the table list still reads.
    dossier.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                "INSERT INTO contrats (c_note) SELECT 'contrat ' || i FROM n;"));
    QByteArray overwritten = fileBytes(dossier.path());
    overwritten.replace(overwritten.size() - 8192, 8192, QByteArray(8192, 'x'));

    struct Case {
        QString path;
        QString message;
    };
    // Opened from the panel, the refusal is one line, whereas the example opening splits it into
    // paragraphs.
    const QString notRecognised = QStringLiteral("Le fichier %1 n'est pas reconnu. Il ne sera pas ouvert par Tramelo.");
    // An empty file, plain text, a truncated and an overwritten dossier, a database with an
    // unrelated table, and a database with only a propositions table.
    const Case cases[] = {
        {write(QStringLiteral("vide.tm4"), QByteArray()), notRecognised.arg(QStringLiteral("vide.tm4"))},
        {write(QStringLiteral("texte.tm4"), "Mes contrats de 2024\n"), notRecognised.arg(QStringLiteral("texte.tm4"))},
        {write(QStringLiteral("tronque.tm4"), truncated),
         QStringLiteral("Le fichier tronque.tm4 est endommagé. Il ne sera pas ouvert par Tramelo.")},
        {write(QStringLiteral("ecrase.tm4"), overwritten),
         QStringLiteral("Le fichier ecrase.tm4 est endommagé. Il ne sera pas ouvert par Tramelo.")},
        {makeFile(dir, QStringLiteral("autre.tm4"),
                  QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, texte TEXT); INSERT INTO notes (texte) "
                                 "VALUES ('rien');")),
         notRecognised.arg(QStringLiteral("autre.tm4"))},
        {makeFile(dir, QStringLiteral("propositions.tm4"),
                  QStringLiteral("CREATE TABLE propositions (p_id INTEGER PRIMARY KEY);")),
         notRecognised.arg(QStringLiteral("propositions.tm4"))},
    };
    // Each case fails under the same title with its own message, returns no path, and leaves its
    // bytes unchanged.
    for (const Case &c : cases) {
        const QByteArray before = fileBytes(c.path);
        const ResultatOuverture r = ouvre(c.path);
        EXPECT_EQ(r.etat, Etat::Echec) << c.path.toStdString();
        EXPECT_EQ(r.titre, QStringLiteral("Ouverture de fichier"));
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(fileBytes(c.path), before) << c.path.toStdString();
        EXPECT_TRUE(r.chemin.isEmpty());
    }
    // None of the refused files is recorded, and the dossier opened by path earlier is not
    // recorded either.
    EXPECT_TRUE(knownFiles().isEmpty());

    // A path that is not there, in a folder that is not there either:
    // nothing is created.
    for (const QString &missing : {dir.filePath(QStringLiteral("absent.tm4")),
                                   dir.filePath(QStringLiteral("sans-dossier/absent.tm4"))}) {
        // The message names the file by its name only, not by its folder.
        const ResultatOuverture r = ouvre(missing);
        EXPECT_EQ(r.etat, Etat::Echec);
        EXPECT_EQ(r.message, QStringLiteral("Le fichier absent.tm4 est introuvable."));
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    // Opening a path in a missing folder does not create that folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sans-dossier"))));
}

// A pipe or a folder under the name of the dossier's journal, or of the
// dossier's link's target: told at once, naming it, and left as it was. A
// pipe would hold SQLite for ever: should the opening wait on it, the test
// gives it a writer that closes at once, and fails.
TEST_F(Ouverture, WhatLiesUnderTheNameOfTheJournalAndIsNoFileIsToldAtOnce)
{
    // The journal name is taken first by a named pipe, then by a folder.
    for (const bool tube : {true, false}) {
        QTemporaryDir dir;
        const TestDossier source{TestDossier::Nouveau{}};
        // A copy in a fresh folder, so the journal name beside it can be occupied without touching
        // the fixture's own files.
        const QString dossier = dir.filePath(QStringLiteral("d.tm4"));
        ASSERT_TRUE(QFile::copy(source.path(), dossier));
        const QString lien = dir.filePath(QStringLiteral("lien.tm4"));
        // A symbolic link to the dossier. The journal checked is the one beside the target
        // (d.tm4-journal), while the message names the link by its own file name.
        ASSERT_TRUE(QFile::link(dossier, lien));
        const QString voisin = dossier + QStringLiteral("-journal");
        if (tube)
            ASSERT_EQ(::mkfifo(QFile::encodeName(voisin).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkdir(voisin));
        const QByteArray avant = fileBytes(dossier);
        for (const QString &path : {dossier, lien}) {
            SCOPED_TRACE(path.toStdString());
            // The opening runs on another thread so that a read blocked on the pipe can be timed.
            // The reference captures stay valid because get() is called before path and this go
            // out of scope.
            auto ouverture = std::async(std::launch::async, [&] { return ouvre(path, Origine::ParChemin); });
            // aTemps records whether the opening finished within 10 seconds; the test fails on it
            // even if the opening ends later.
            const bool aTemps = ouverture.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            // Each reading that waits on the pipe is let go.
            while (tube && ouverture.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                ::close(::open(QFile::encodeName(voisin).constData(), O_WRONLY | O_NONBLOCK));
            const ResultatOuverture r = ouverture.get();
            EXPECT_TRUE(aTemps);
            EXPECT_EQ(r.etat, Etat::Echec);
            // %1 is the name that was opened (d.tm4 or lien.tm4); %2 says what lies under the
            // journal name.
            EXPECT_EQ(r.message, QStringLiteral("Le fichier %1 ne sera pas ouvert par Tramelo : à côté de lui, "
                                                "d.tm4-journal %2. Sous ce nom, Tramelo attend la trace d'un "
                                                "enregistrement interrompu de %1.\n\nDéplacez d.tm4-journal "
                                                "ailleurs ou renommez-le, puis recommencez.")
                                     .arg(QFileInfo(path).fileName(),
                                          tube ? QStringLiteral("n'est pas un fichier ordinaire")
                                               : QStringLiteral("est un dossier et non un fichier")));
        }
        EXPECT_EQ(fileBytes(dossier), avant);
        // The pipe or the folder is still in place after both openings.
        EXPECT_TRUE(tube ? QFileInfo(voisin).exists() && !QFileInfo(voisin).isFile() : QFileInfo(voisin).isDir());
    }
    EXPECT_TRUE(knownFiles().isEmpty());
}

TEST_F(Ouverture, UnexpectedNullsAndWrongTypesInADossierOpenWithoutChangingIt)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ASSERT_TRUE(ouvre(dossier.path()).ouvert());
    // Nulls, text where numbers are expected and the reverse, a blob date, and an empty periodes
    // table, all written in one transaction.
    dossier.exec(QStringLiteral(R"(
BEGIN;
UPDATE file SET f_locked = NULL, f_password = NULL;
UPDATE utilisateur SET u_nom = NULL, u_emploi_id = 'abc', u_date_debut_dossier = 42, u_periode_en_cours = NULL;
DELETE FROM periodes;
INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_dates_travaillees, c_annee_encaissement) VALUES (NULL, NULL, '', NULL);
INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_dates_travaillees, c_annee_encaissement) VALUES ('demain', 12, '', 'deux mille');
INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_dates_travaillees, c_nbre_heures) VALUES (X'01', 3.5, NULL, 'beaucoup');
INSERT INTO emplois (e_emploi) VALUES (NULL);
INSERT INTO droitsvoisinsorganismes (dvo_nom) VALUES (7);
COMMIT;
)"));
    // The bytes are taken after the earlier opening has upgraded the dossier, so this opening has
    // nothing left to upgrade.
    const QByteArray before = fileBytes(dossier.path());
    const ResultatOuverture r = ouvre(dossier.path());
    ASSERT_EQ(r.etat, Etat::Ouvert) << r.message.toStdString();
    EXPECT_FALSE(r.verrouille);
    // The opening copes with these values without writing any change back to the file.
    EXPECT_EQ(fileBytes(dossier.path()), before);
}

// The tests run as root, whom file permissions do not stop: the opening runs
// as an unprivileged user. Returns 0 when the opening failed with a message
// beginning with the one expected.
int openUnprivileged(const QString &path, const QString &expected)
{
    const ResultatOuverture r = ouvreSansPrivilege(path);
    // 1 means the dossier opened; 2 means it failed, but with a message other than the one
    // expected.
    return r.etat == Etat::Echec && r.message.startsWith(expected) ? 0 : (r.ouvert() ? 1 : 2);
}

TEST_F(Ouverture, ADossierThatCannotBeWrittenIsRefusedAndLeftAsItWas)
{
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions readWrite =
        readOnly | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The execute bits let the folder be entered even when it cannot be written.
    const QFileDevice::Permissions traverse = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QString cannotSave =
        QStringLiteral("Tramelo ne pourrait pas y enregistrer vos modifications. Il ne sera pas ouvert.");
    struct Case {
        bool folderWritable;
        bool fileWritable;
        QString sql;
        QString name;
        QString expected;
    };
    // A read-only file, then a read-only folder for a tm4 file, then a read-only folder for an nv3
    // file. In the last case only the message's start is fixed, since the tm4 copy cannot be
    // created there.
    const Case cases[] = {
        {true, false, predecessors::version3(), QStringLiteral("test.tm4"),
         QStringLiteral("Le fichier test.tm4 est en lecture seule : ") + cannotSave},
        {false, true, predecessors::version3(), QStringLiteral("test.tm4"),
         QStringLiteral("Le dossier qui contient le fichier test.tm4 est en lecture seule : ") + cannotSave},
        {false, true, predecessors::version3(), QStringLiteral("test.nv3"),
         QStringLiteral("Le fichier test.nv3 n'a pas pu être copié au format Tramelo : ")},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = makeFile(dir, c.name, c.sql);
        const QByteArray before = fileBytes(path);
        // The file's permissions are set before the folder's, while the folder is still writable.
        QFile::setPermissions(path, c.fileWritable ? readWrite : readOnly);
        QFile::setPermissions(dir.path(), (c.folderWritable ? readWrite : readOnly) | traverse);

        EXPECT_EQ(openUnprivileged(path, c.expected), 0) << c.expected.toStdString();

        // Owner rights are restored so the bytes can be read and the temporary folder can be
        // removed.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(fileBytes(path), before);
        // No copy and no journal is left beside the file.
        EXPECT_EQ(filesIn(dir.path()), QStringList{c.name});
    }
}

// Another program writing to a good dossier: the opening waits a moment, then
// says so, whether the other program keeps readers out or only writers. The
// dossier is left as it was and opens once it is free.
TEST_F(Ouverture, ADossierHeldByAnotherProgramIsSaidToBeInUseAndLeftAsItWas)
{
    const QString enUsage = QStringLiteral("Le dossier test.tm4 est utilisé par un autre programme. Réessayez quand il "
                                           "l'aura libéré.");
    const struct {
        DossierTenuAilleurs::Verrou verrou;
        Origine origine;
    } cas[] = {
        {DossierTenuAilleurs::Verrou::Exclusif, Origine::Ouverture},
        {DossierTenuAilleurs::Verrou::Exclusif, Origine::Exemple},
        // Readers still read: the upgrade pass is the one refused.
        {DossierTenuAilleurs::Verrou::Reserve, Origine::ParChemin},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(int(c.origine));
        TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        const QByteArray avant = fileBytes(dossier.path());
        // The other program takes its lock before the opening starts, and keeps it until libere().
        DossierTenuAilleurs autreProgramme(dossier.path(), c.verrou);
        ASSERT_TRUE(autreProgramme.tenu());
        QElapsedTimer temps;
        temps.start();
        const ResultatOuverture r = ouvre(dossier.path(), c.origine);
        EXPECT_EQ(r.etat, Etat::Echec);
        EXPECT_EQ(r.titre, QStringLiteral("Ouverture de fichier"));
        EXPECT_EQ(r.message, enUsage);
        // The opening waits for the file to be freed, but gives up in under three times
        // attenteFichierOccupe.
        EXPECT_LT(temps.elapsed(), 3 * sql::attenteFichierOccupe);
        EXPECT_FALSE(knownFiles().contains(QFileInfo(dossier.path()).canonicalFilePath()));
        // The lock is released before checking the bytes, the folder listing and the reopening.
        autreProgramme.libere();
        EXPECT_EQ(fileBytes(dossier.path()), avant);
        EXPECT_EQ(filesIn(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
        // Once freed, the same dossier opens normally.
        EXPECT_EQ(ouvre(dossier.path()).etat, Etat::Ouvert);
    }
}

} // namespace
