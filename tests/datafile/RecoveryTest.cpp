// Dossiers as a crash, a power cut or someone else's hands leave them: an
// interrupted write, a path that is no plain file, a crafted schema, the
// hidden files of an interrupted creation. Each is opened or refused with a
// French message, never hangs, and loses nothing.
#include "AutreProgramme.h"
#include "DossierFixtures.h"
#include "DossierTenuAilleurs.h"
#include "Predecessors.h"
#include "TestDossier.h"

#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/Ouverture.h"
#include "datafile/Sauvegardes.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Etat = ResultatOuverture::Etat;
using Origine = OuvertureDossier::Origine;

ResultatOuverture ouvre(const QString &path)
{
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    return ouverture.ouvre(path, Origine::ParChemin);
}

// A write of every contract, its pages spilled to the file before the kill:
// only the journal can give the dossier back.
void ecritureInterrompue(const QString &path)
{
    tueeEnEcrivant(path, "UPDATE contrats SET c_note = hex(randomblob(300)); DELETE FROM employeurs;");
}

int nombreDeNotes(const QString &path)
{
    return sql::Connection(path, sql::OpenMode::ReadOnly)
        .scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_note != '';"));
}

TEST(InterruptedWrite, ADossierKilledDuringAWriteOpensAsItWasBefore)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const int employeurs = dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;"));
    ecritureInterrompue(dossier.path());
    ASSERT_GT(QFileInfo(dossier.path() + QStringLiteral("-journal")).size(), 0);

    const ResultatOuverture r = ouvre(dossier.path());
    ASSERT_EQ(r.etat, Etat::Ouvert) << r.message.toStdString();
    EXPECT_EQ(nombreDeNotes(dossier.path()), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), employeurs);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("PRAGMA quick_check;")), QStringLiteral("ok"));
    EXPECT_FALSE(QFileInfo::exists(dossier.path() + QStringLiteral("-journal")));
}

TEST(InterruptedWrite, ADossierKilledDuringItsUpgradeIsUpgradedAtTheNextOpening)
{
    const TestDossier dossier(predecessors::version3());
    tueeEnMettantANiveau(dossier.path());
    ASSERT_GT(QFileInfo(dossier.path() + QStringLiteral("-journal")).size(), 0);

    const ResultatOuverture r = ouvre(dossier.path());
    ASSERT_EQ(r.etat, Etat::Ouvert) << r.message.toStdString();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM emplois;")), 5);
    EXPECT_EQ(Fichiers().checkVersion(dossier.path()), QStringLiteral("4"));
}

TEST(InterruptedWrite, WhenTheJournalCannotBeReplayedTheUserIsToldHowToRecover)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QString attendu = QStringLiteral("Le fichier %1 n'a pas été fermé correctement")
                                .arg(QFileInfo(dossier.path()).fileName());
    ecritureInterrompue(dossier.path());
    {
        // Another program reading the file.
        const DossierTenuAilleurs lecteur(dossier.path(), DossierTenuAilleurs::Verrou::Lecture);
        ASSERT_TRUE(lecteur.tenu());
        const QByteArray avant = fileBytes(dossier.path());
        const ResultatOuverture occupe = ouvre(dossier.path());
        EXPECT_EQ(occupe.etat, Etat::Echec);
        EXPECT_TRUE(occupe.message.startsWith(attendu)) << occupe.message.toStdString();
        EXPECT_TRUE(occupe.message.contains(QStringLiteral("ouvrez-le à nouveau"))) << occupe.message.toStdString();
        EXPECT_TRUE(occupe.message.contains(QStringLiteral("Il a été laissé tel quel."))) << occupe.message.toStdString();
        EXPECT_EQ(fileBytes(dossier.path()), avant);
    }
    // Once the other program is gone, the next opening puts it back.
    EXPECT_EQ(ouvre(dossier.path()).etat, Etat::Ouvert);
    EXPECT_EQ(nombreDeNotes(dossier.path()), 0);
}

// A copy of the example dossier at path, left by an interrupted write, the
// file of the given mode, in a folder that can no longer be written.
void interrompuDansUnDossierFige(const QString &path, mode_t modeDuFichier)
{
    {
        TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        ASSERT_TRUE(QFile::copy(exemple.path(), path));
    }
    ecritureInterrompue(path);
    ::chmod(QFile::encodeName(path).constData(), modeDuFichier);
    ::chmod(QFile::encodeName(path + QStringLiteral("-journal")).constData(), 0644);
    ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0555);
}

TEST(InterruptedWrite, AReadOnlyFolderKeepsTheJournalAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dossier.tm4"));
    ASSERT_NO_FATAL_FAILURE(interrompuDansUnDossierFige(path, 0644));
    const ResultatOuverture r = ouvreSansPrivilege(path);
    EXPECT_EQ(r.etat, Etat::Echec);
    EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas été fermé correctement"))) << r.message.toStdString();
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(ouvre(path).etat, Etat::Ouvert);
    EXPECT_EQ(nombreDeNotes(path), 0);
}

// The file may be written, its folder not: SQLite would put the old pages
// back into the file, then fail to remove the journal. Nothing is touched,
// and the message says so.
TEST(InterruptedWrite, AFolderThatCannotBeWrittenLeavesEvenAWritableFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dossier.tm4"));
    ASSERT_NO_FATAL_FAILURE(interrompuDansUnDossierFige(path, 0666));
    const QByteArray avant = fileBytes(path);
    const QByteArray journal = fileBytes(path + QStringLiteral("-journal"));

    const ResultatOuverture r = ouvreSansPrivilege(path);
    EXPECT_EQ(r.etat, Etat::Echec);
    for (const QString &morceau : {QStringLiteral("n'a pas été fermé correctement"),
                                   QStringLiteral("vous ne pouvez pas écrire dans le dossier qui le contient"),
                                   QStringLiteral("Il a été laissé tel quel.")})
        EXPECT_TRUE(r.message.contains(morceau)) << r.message.toStdString();
    EXPECT_EQ(fileBytes(path), avant);
    EXPECT_EQ(fileBytes(path + QStringLiteral("-journal")), journal);

    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(ouvre(path).etat, Etat::Ouvert);
    EXPECT_EQ(nombreDeNotes(path), 0);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

TEST(NonRegularPaths, AreRefusedWithAMessageAndNeverBlock)
{
    QTemporaryDir dir;
    const QString dossierDuDisque = dir.filePath(QStringLiteral("dossier.tm4"));
    ASSERT_TRUE(QDir().mkdir(dossierDuDisque));
    const QString tube = dir.filePath(QStringLiteral("tube.tm4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString lienVersDossier = dir.filePath(QStringLiteral("lien.tm4"));
    ASSERT_TRUE(QFile::link(dossierDuDisque, lienVersDossier));
    const QString lienVersTube = dir.filePath(QStringLiteral("lien-tube.tm4"));
    ASSERT_TRUE(QFile::link(tube, lienVersTube));
    const QString lienMort = dir.filePath(QStringLiteral("mort.tm4"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("parti.tm4")), lienMort));

    const struct {
        QString path;
        QString message;
    } cas[] = {
        {dossierDuDisque, QStringLiteral("dossier.tm4 est un dossier et non un fichier. Il ne sera pas ouvert par Tramelo.")},
        {lienVersDossier, QStringLiteral("lien.tm4 est un dossier et non un fichier. Il ne sera pas ouvert par Tramelo.")},
        {tube, QStringLiteral("tube.tm4 n'est pas un fichier ordinaire. Il ne sera pas ouvert par Tramelo.")},
        {lienVersTube, QStringLiteral("lien-tube.tm4 n'est pas un fichier ordinaire. Il ne sera pas ouvert par Tramelo.")},
        {lienMort, QStringLiteral("Le fichier mort.tm4 est introuvable.")},
    };
    for (const auto &c : cas) {
        auto resultat = std::async(std::launch::async, [&] { return ouvre(c.path); });
        if (resultat.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let the blocked reader go before failing.
            const int fd = ::open(QFile::encodeName(tube).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            FAIL() << c.path.toStdString() << " blocks the opening";
        }
        const ResultatOuverture r = resultat.get();
        EXPECT_EQ(r.etat, Etat::Echec) << c.path.toStdString();
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_TRUE(fichiers::refusNonOrdinaire(dir.filePath(QStringLiteral("absent.tm4"))).isEmpty());
}

TEST(HostileSchema, TriggersAndViewsAreRefusedAndTheFileLeftAsItWas)
{
    const struct {
        const char *quoi;
        QString sql;
    } cas[] = {
        // Would loop for ever when the upgrade pass adds its rows.
        {"a looping trigger",
         QStringLiteral("CREATE TRIGGER boucle AFTER INSERT ON emplois BEGIN SELECT COUNT(*) FROM (WITH RECURSIVE "
                        "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); END;")},
        {"a view", QStringLiteral("CREATE VIEW resume AS SELECT COUNT(*) FROM contrats;")},
        {"a trigger that rewrites contracts",
         QStringLiteral("CREATE TRIGGER efface AFTER UPDATE ON contrats BEGIN DELETE FROM contrats; END;")},
    };
    for (const auto &c : cas) {
        const TestDossier dossier(predecessors::version3());
        dossier.exec(c.sql);
        const QByteArray avant = fileBytes(dossier.path());
        auto resultat = std::async(std::launch::async, [&] { return ouvre(dossier.path()); });
        ASSERT_EQ(resultat.wait_for(std::chrono::seconds(20)), std::future_status::ready) << c.quoi;
        const ResultatOuverture r = resultat.get();
        EXPECT_EQ(r.etat, Etat::Echec) << c.quoi;
        EXPECT_TRUE(r.message.contains(QStringLiteral("contient des déclencheurs ou des vues"))) << c.quoi;
        EXPECT_EQ(fileBytes(dossier.path()), avant) << c.quoi;
    }
    // A predecessor file to convert is refused the same way, before any copy.
    QTemporaryDir dir;
    const QString ancien = dir.filePath(QStringLiteral("ancien.nvw"));
    {
        sql::Connection db(ancien, sql::OpenMode::ReadWriteCreate);
        ASSERT_TRUE(db.exec(predecessors::version2(true)));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE VIEW v AS SELECT * FROM frais;")));
    }
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    ouverture.setQuestion([](const QString &, const QString &, const QString &, const QString &) { return true; });
    EXPECT_EQ(ouverture.ouvre(ancien, Origine::Ouverture).etat, Etat::Echec);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ancien.nvw")});
}

TEST(HostileSchema, AnUpgradeThatRunsTooLongIsRolledBackWithAMessage)
{
    const TestDossier dossier(predecessors::version3());
    const QByteArray avant = fileBytes(dossier.path());
    Fichiers::setDureeMaximaleMiseAJour(0);
    const ResultatOuverture r = ouvre(dossier.path());
    Fichiers::setDureeMaximaleMiseAJour(20000);
    EXPECT_EQ(r.etat, Etat::Echec);
    EXPECT_TRUE(r.message.contains(QStringLiteral("parce qu'elle durait trop longtemps"))) << r.message.toStdString();
    EXPECT_EQ(fileBytes(dossier.path()), avant);
    EXPECT_EQ(ouvre(dossier.path()).etat, Etat::Ouvert);
}

TEST(HostileSchema, EveryConnectionIsDefensiveAndDistrustsTheSchema)
{
    const TestDossier dossier{TestDossier::Nouveau{}};
    for (const sql::OpenMode mode : {sql::OpenMode::ReadWriteCreate, sql::OpenMode::ReadWrite,
                                     sql::OpenMode::ReadOnly, sql::OpenMode::Untrusted}) {
        const sql::Connection db(dossier.path(), mode);
        int defensif = -1;
        int confiance = -1;
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensif);
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &confiance);
        EXPECT_EQ(defensif, 1) << int(mode);
        EXPECT_EQ(confiance, 0) << int(mode);
    }
}

TEST(Leftovers, AnInterruptedCreationOrCopyIsCleanedAtTheNextAttemptAndNeverListed)
{
    QTemporaryDir dir;
    const QStringList nosRestes = {QStringLiteral(".Mon dossier.tm4.tramelo-tmp-aB3dE9"),
                                   QStringLiteral(".Mon dossier.tm4.tramelo-tmp-aB3dE9-journal"),
                                   QStringLiteral(".Mon dossier.tm4.tramelo-tmp-Zz0000-wal"),
                                   QStringLiteral(".copie.tm4.tramelo-tmp-Q1w2E3"),
                                   QStringLiteral(".sauvegarde.tm4.tramelo-tmp-x1Y2z3"),
                                   QStringLiteral(".sauvegarde.tm4.tramelo-tmp-x1Y2z3-journal")};
    // Files of the user, or of other names, that look alike.
    const QStringList autres = {QStringLiteral(".Mon dossier.tm4.notes"),
                                QStringLiteral(".Autre.tm4.tramelo-tmp-aB3dE9"),
                                QStringLiteral("Mon dossier.tm4.tramelo-tmp-aB3dE9"),
                                QStringLiteral(".sauvegarde-perso.tm4")};
    for (const QString &nom : nosRestes + autres) {
        QFile f(dir.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("reste");
    }
    for (const QString &nom : nosRestes)
        EXPECT_TRUE(fichiers::estFichierTemporaire(nom)) << nom.toStdString();
    for (const QString &nom : autres.mid(0, 1) + autres.mid(2))
        EXPECT_FALSE(fichiers::estFichierTemporaire(nom)) << nom.toStdString();

    Fichiers nouveau(dir.filePath(QStringLiteral("Mon dossier.tm4")), 0, 0.0, 1, QDate(2024, 1, 1), 1,
                     QStringLiteral("Ana"), QStringLiteral("Lune"), false, QStringLiteral(""), 0);
    ASSERT_TRUE(nouveau.nouveauV4().ok);
    QString raison;
    ASSERT_TRUE(fichiers::copieFichier(dir.filePath(QStringLiteral("Mon dossier.tm4")),
                                       dir.filePath(QStringLiteral("copie.tm4")), &raison));
    ASSERT_TRUE(sauvegardes::copieDuDossier(dir.filePath(QStringLiteral("Mon dossier.tm4")),
                                            dir.filePath(QStringLiteral("sauvegarde.tm4")))
                    .ok);

    QStringList attendus = autres;
    attendus << QStringLiteral("Mon dossier.tm4") << QStringLiteral("copie.tm4") << QStringLiteral("sauvegarde.tm4");
    attendus.sort();
    QStringList restants = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    restants.sort();
    EXPECT_EQ(restants, attendus);
}

} // namespace
