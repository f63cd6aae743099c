// A write of a dossier killed half-way leaves its journal beside its name.
// Once the dossier is moved away, no new file may take that name: SQLite
// would take the journal for the new file's own and play it back into it.
// Every creator and replacer refuses, says so, and leaves the journal, which
// still puts its dossier back once the dossier is back beside it.
#include "../devtool/EcritureInterrompue.h"
#include "DossierFixtures.h"

#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/LargeDossier.h"
#include "datafile/Ouverture.h"
#include "datafile/Sauvegardes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <functional>

namespace {

QStringList entrees(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

ResultatOuverture ouvre(const QString &path)
{
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    return ouverture.ouvre(path, OuvertureDossier::Origine::ParChemin);
}

const QDate jour(2025, 6, 30);

struct Ecrivain {
    const char *nom;
    const char *cible;  // the name it writes in the folder
    // Writes into the folder; the message of its refusal, empty when it wrote.
    std::function<QString(const QDir &)> ecrit;
};

} // namespace

TEST(JournalLaisse, NoWriterPutsAFileUnderANameWithAnInterruptedWritesJournal)
{
    const TestDossier source{TestDossier::Nouveau{}};
    const Ecrivain ecrivains[] = {
        {"new", "d.tm4",
         [](const QDir &dir) {
             Fichiers f(dir.filePath(QStringLiteral("d.tm4")), 0, 0.0, 1, QDate(2024, 1, 1), 1, QStringLiteral("Ana"),
                        QStringLiteral("Lune"), false, QStringLiteral(""), 0);
             return f.nouveauV4(jour).message;
         }},
        {"example", "d.tm4",
         [](const QDir &dir) { return Fichiers().demoV4(0, dir.filePath(QStringLiteral("d.tm4")), jour).message; }},
        {"large", "d.tm4",
         [](const QDir &dir) {
             LargeDossier::Options options;
             options.annees = 1;
             options.aujourdhui = jour;
             return LargeDossier::cree(dir.filePath(QStringLiteral("d.tm4")), options).message;
         }},
        {"conversion", "V4_a.tm4",
         [](const QDir &dir) {
             Fichiers f;
             f.conversionFichier(dir.filePath(QStringLiteral("a.nvw")), QStringLiteral("2.5"), {}, jour);
             return f.erreur();
         }},
        {"conversion's kept copy", "V2.5_a.nvw",
         [](const QDir &dir) {
             Fichiers f;
             f.conversionFichier(dir.filePath(QStringLiteral("a.nvw")), QStringLiteral("2.5"), {}, jour);
             return f.erreur();
         }},
        {"nv3 copy", "b.tm4",
         [](const QDir &dir) { return ouvre(dir.filePath(QStringLiteral("b.nv3"))).message; }},
        {"backup", "s.tm4",
         [&](const QDir &dir) {
             return sauvegardes::copieDuDossier(source.path(), dir.filePath(QStringLiteral("s.tm4"))).message;
         }},
    };
    for (const Ecrivain &e : ecrivains) {
        SCOPED_TRACE(e.nom);
        QTemporaryDir tmp;
        QTemporaryDir ailleurs;
        const QDir dir(tmp.path());
        ASSERT_NO_FATAL_FAILURE(fichiersDesPredecesseurs(dir));
        const QString cible = dir.filePath(QString::fromLatin1(e.cible));
        const QString deplace = ailleurs.filePath(QString::fromLatin1(e.cible));
        ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(cible, deplace));
        const QString journal = cible + QStringLiteral("-journal");
        const QByteArray octets = fileBytes(journal);
        const QStringList avant = entrees(dir.path());
        const QString refus = fichiers::refusDuJournal(cible);
        ASSERT_TRUE(refus.contains(QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(journal)))) << qPrintable(refus);
        EXPECT_TRUE(refus.contains(QStringLiteral("Si ce dossier existe encore, remettez-le à côté de « %1-journal »")
                                       .arg(QString::fromLatin1(e.cible))))
            << qPrintable(refus);

        const QString message = e.ecrit(dir);
        EXPECT_TRUE(message.contains(refus)) << qPrintable(message);
        EXPECT_EQ(entrees(dir.path()), avant);
        EXPECT_EQ(fileBytes(journal), octets);

        // The journal was the moved dossier's: back beside it, it puts it back.
        ASSERT_TRUE(QFile::rename(deplace, cible));
        const ResultatOuverture remis = ouvre(cible);
        EXPECT_EQ(remis.etat, ResultatOuverture::Etat::Ouvert) << qPrintable(remis.message);
        EXPECT_FALSE(QFileInfo::exists(journal));
    }
}

// A backup over a file whose write was interrupted: the file would take the
// copy's place with its journal still beside it, and be damaged by it.
TEST(JournalLaisse, ABackupNeverReplacesAFileWhoseJournalWaits)
{
    const TestDossier source{TestDossier::Nouveau{}};
    QTemporaryDir tmp;
    QTemporaryDir ailleurs;
    const QString cible = QDir(tmp.path()).filePath(QStringLiteral("s.tm4"));
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(cible, ailleurs.filePath(QStringLiteral("s.tm4"))));
    ASSERT_TRUE(QFile::rename(ailleurs.filePath(QStringLiteral("s.tm4")), cible));
    const QByteArray dossier = fileBytes(cible);
    const QByteArray journal = fileBytes(cible + QStringLiteral("-journal"));
    const QStringList avant = entrees(tmp.path());

    const sauvegardes::Resultat copie = sauvegardes::copieDuDossier(source.path(), cible);
    EXPECT_FALSE(copie.ok);
    EXPECT_EQ(copie.message, fichiers::refusDuJournal(cible));
    // The dossier is still there: it is named, to be opened first.
    EXPECT_TRUE(copie.message.contains(QStringLiteral("Ouvrez d'abord « s.tm4 » dans Tramelo"))) << qPrintable(copie.message);
    EXPECT_EQ(fileBytes(cible), dossier);
    EXPECT_EQ(fileBytes(cible + QStringLiteral("-journal")), journal);
    EXPECT_EQ(entrees(tmp.path()), avant);
}

// The name is checked again when the finished file takes it: a journal that
// appeared while the file was written stops it there, and the journal, what
// was there and the other files are left as they were.
TEST(JournalLaisse, AJournalThatAppearsDuringTheWriteIsSeenAtTheRename)
{
    QTemporaryDir tmp;
    QTemporaryDir ailleurs;
    const QDir dir(tmp.path());
    const QString modele = dir.filePath(QStringLiteral("modele.tm4"));
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(modele, ailleurs.filePath(QStringLiteral("modele.tm4"))));
    const QByteArray octets = fileBytes(modele + QStringLiteral("-journal"));
    // Brings a hot journal beside the name while its file is being written.
    const auto apparait = [&](const QString &cible) {
        return QFile::copy(modele + QStringLiteral("-journal"), cible + QStringLiteral("-journal"));
    };

    const QString nouveau = dir.filePath(QStringLiteral("nouveau.tm4"));
    Fichiers f(nouveau, 0, 0.0, 1, QDate(2024, 1, 1), 1, QString(), QString(), false, QString(), 0);
    QStringList avant = entrees(dir.path()) << QStringLiteral("nouveau.tm4-journal");
    avant.sort();
    const Fichiers::Resultat cree = f.creeFichier(nouveau, [&](const sql::Connection &db) {
        return apparait(nouveau) && f.ecritNouveauDossier(db, jour);
    });
    EXPECT_FALSE(cree.ok);
    EXPECT_EQ(cree.message, fichiers::refusDuJournal(nouveau));
    EXPECT_EQ(entrees(dir.path()), avant);
    EXPECT_EQ(fileBytes(nouveau + QStringLiteral("-journal")), octets);

    // The writers that replace a file, and the copy, at their last step.
    for (const QString &nom : {QStringLiteral("remplace.csv"), QStringLiteral("place.tm4")}) {
        const QString cible = dir.filePath(nom);
        QTemporaryFile temporaire(dir.filePath(QStringLiteral("XXXXXX")));
        ASSERT_TRUE(temporaire.open());
        temporaire.write("fini");
        temporaire.close();
        ASSERT_TRUE(apparait(cible));
        QString refus;
        const bool place = nom.endsWith(QStringLiteral(".csv"))
                               ? fichiers::remplaceAvec(temporaire.fileName(), cible, &refus)
                               : fichiers::placeSansRemplacer(temporaire.fileName(), cible, &refus);
        EXPECT_FALSE(place) << qPrintable(nom);
        EXPECT_EQ(refus, fichiers::refusDuJournal(cible)) << qPrintable(nom);
        EXPECT_FALSE(QFileInfo::exists(cible)) << qPrintable(nom);
        EXPECT_EQ(fileBytes(temporaire.fileName()), QByteArray("fini")) << qPrintable(nom);
        EXPECT_EQ(fileBytes(cible + QStringLiteral("-journal")), octets) << qPrintable(nom);
    }
}
