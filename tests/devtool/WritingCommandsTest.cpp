// The commands that write a file or into a dossier: never under the name of
// a dossier's journal, never over what is no plain file, never into a dossier
// they would have to change first; and their refusals say what happened.
#include "DevtoolProcess.h"
#include "DossierTenuAilleurs.h"
#include "EcritureInterrompue.h"
#include "Predecessors.h"
#include "TestDossier.h"

#include "datafile/Ecriture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Sortie = SortieDevtool;

QByteArray empreinte(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

QStringList entrees(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool estUnTube(const QString &path)
{
    struct stat etat {};
    return ::lstat(QFile::encodeName(path).constData(), &etat) == 0 && S_ISFIFO(etat.st_mode);
}

QString quoi(const QStringList &commande) { return commande.join(QLatin1Char(' ')); }

// The commands that write a new file at `cible`, the dossier `d` read by the export.
QList<QStringList> commandesQuiEcrivent(const QString &d, const QString &cible)
{
    return {
        {QStringLiteral("export-csv"), d, QStringLiteral("contracts"), cible},
        {QStringLiteral("new"), cible},
        {QStringLiteral("example"), cible},
        {QStringLiteral("large"), cible, QStringLiteral("--years"), QStringLiteral("1"), QStringLiteral("--today"),
         QStringLiteral("2024-06-15")},
    };
}

} // namespace

TEST(WritingCommands, NoneWritesUnderTheNameOfADossiersJournal)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QByteArray avant = empreinte(dossier.path());
    QList<QStringList> commandes;
    for (const char *suffixe : {"-journal", "-wal", "-shm"})
        commandes += commandesQuiEcrivent(dossier.path(), dossier.path() + QString::fromLatin1(suffixe));
    const QList<Sortie> sorties = lanceDevtools(commandes);
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        const Sortie &s = sorties.at(i);
        ASSERT_TRUE(s.fini) << qPrintable(quoi(commandes.at(i)));
        EXPECT_EQ(s.code, 1) << qPrintable(quoi(commandes.at(i)));
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("est réservé au fichier test.tm4")))
            << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi(commandes.at(i)));
    }
    EXPECT_EQ(entrees(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
    EXPECT_EQ(empreinte(dossier.path()), avant);

    // The journal of a write killed half-way is kept as it is, and the next
    // opening still puts the dossier back.
    const TestDossier interrompu{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    tueeEnEcrivant(interrompu.path(), "UPDATE contrats SET c_note = hex(randomblob(300)); DELETE FROM employeurs;");
    const QString journal = interrompu.path() + QStringLiteral("-journal");
    ASSERT_GT(QFileInfo(journal).size(), 0);
    const QByteArray journalAvant = empreinte(journal);
    const Sortie exporte =
        lanceDevtool({QStringLiteral("export-csv"), dossier.path(), QStringLiteral("contracts"), journal});
    EXPECT_EQ(exporte.code, 1);
    EXPECT_TRUE(exporte.erreur.contains(QStringLiteral("est réservé au fichier test.tm4"))) << qPrintable(exporte.erreur);
    EXPECT_EQ(empreinte(journal), journalAvant);
    const Sortie ouverture = lanceDevtool({QStringLiteral("open"), interrompu.path()});
    EXPECT_EQ(ouverture.code, 0) << qPrintable(ouverture.texte);
    EXPECT_EQ(interrompu.scalarText(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    EXPECT_GT(interrompu.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 0);
}

// The dossier moved away after its write was killed: the names of its
// journal and log are still its own, as given or where a link leads, for
// every dossier extension. Nothing is written there, and the journal put
// back beside its dossier still puts it back.
TEST(WritingCommands, NoneWritesUnderTheNameOfTheJournalOfADossierMovedAway)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    QTemporaryDir dir;
    QTemporaryDir ailleurs;
    const QString d = dir.filePath(QStringLiteral("d.tm4"));
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(d, ailleurs.filePath(QStringLiteral("d.tm4"))));
    const QString journal = d + QStringLiteral("-journal");
    const QByteArray journalAvant = empreinte(journal);
    ASSERT_TRUE(QFile::link(journal, dir.filePath(QStringLiteral("x.csv"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("absent.nv3-wal")), dir.filePath(QStringLiteral("y.csv"))));
    const QStringList avant = entrees(dir.path());

    // A creation says first that a name is taken: it is given only names where nothing is.
    QList<QStringList> commandes;
    for (const char *nom : {"d.tm4-journal", "x.csv", "y.csv"})
        commandes.append(commandesQuiEcrivent(dossier.path(), dir.filePath(QString::fromLatin1(nom))).first());
    for (const char *nom : {"d.tm4-wal", "absent.NVW-journal", "absent.tm4-wal"})
        commandes += commandesQuiEcrivent(dossier.path(), dir.filePath(QString::fromLatin1(nom)));
    const QList<Sortie> sorties = lanceDevtools(commandes);
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        const Sortie &s = sorties.at(i);
        ASSERT_TRUE(s.fini) << qPrintable(quoi(commandes.at(i)));
        EXPECT_EQ(s.code, 1) << qPrintable(quoi(commandes.at(i)));
        EXPECT_TRUE(s.erreur.contains(QStringLiteral(", qu'il sert à remettre en état après une interruption : rien "
                                                     "n'y sera écrit.")))
            << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi(commandes.at(i)));
    }
    EXPECT_EQ(entrees(dir.path()), avant);
    EXPECT_EQ(empreinte(journal), journalAvant);

    ASSERT_TRUE(QFile::rename(ailleurs.filePath(QStringLiteral("d.tm4")), d));
    const Sortie ouverture = lanceDevtool({QStringLiteral("open"), d});
    EXPECT_EQ(ouverture.code, 0) << qPrintable(ouverture.texte);
    EXPECT_FALSE(QFileInfo::exists(journal));
    sql::Connection remis(d, sql::OpenMode::ReadOnly);
    EXPECT_EQ(remis.scalarText(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

// A new dossier's figures are read from it before it takes its name: once
// placed, a reading that may write would play into it a journal that
// appeared beside it meanwhile (linked in here at its first opening), and
// leave it damaged. The run says what a run without that journal says.
TEST(WritingCommands, ACreationCountsWhatItWroteBeforeItTakesItsName)
{
    QTemporaryDir dir;
    QTemporaryDir ailleurs;
    const QString modele = ailleurs.filePath(QStringLiteral("m.tm4"));
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(modele, ailleurs.filePath(QStringLiteral("parti.tm4"))));
    const QString journal = modele + QStringLiteral("-journal");
    const QList<QStringList> commandes = {
        {QStringLiteral("example"), QStringLiteral("CIBLE")},
        {QStringLiteral("large"), QStringLiteral("CIBLE"), QStringLiteral("--years"), QStringLiteral("1"),
         QStringLiteral("--today"), QStringLiteral("2024-06-15")},
        {QStringLiteral("new"), QStringLiteral("CIBLE"), QStringLiteral("--password-stdin")},
    };
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        const QString reference = dir.filePath(QStringLiteral("r%1.tm4").arg(i));
        const QString cible = dir.filePath(QStringLiteral("d%1.tm4").arg(i));
        const QStringList commande = QStringList(commandes.at(i)).replaceInStrings(QStringLiteral("CIBLE"), cible);
        SCOPED_TRACE(qPrintable(quoi(commande)));
        EntreeDevtool sansJournal;
        sansJournal.entree = "secret\n";
        const Sortie attendue =
            lanceDevtool(QStringList(commandes.at(i)).replaceInStrings(QStringLiteral("CIBLE"), reference), sansJournal);
        ASSERT_EQ(attendue.code, 0) << qPrintable(attendue.erreur);
        EntreeDevtool avecJournal = avecBibliotheque(TRAMELO_REMPLACE_EN_LISANT,
                                                     {{QStringLiteral("TRAMELO_REMPLACE_NOM"), cible},
                                                      {QStringLiteral("TRAMELO_REMPLACE_A"), QStringLiteral("1")},
                                                      {QStringLiteral("TRAMELO_REMPLACE_JOURNAL"), journal}});
        avecJournal.entree = "secret\n";
        const Sortie s = lanceDevtool(commande, avecJournal);
        ASSERT_TRUE(s.fini);
        EXPECT_EQ(s.code, 0) << qPrintable(s.erreur);
        EXPECT_EQ(s.texte, QString(attendue.texte).replace(reference, cible));
        // Whatever lies beside it now came after it: the file itself is whole.
        QFile::remove(cible + QStringLiteral("-journal"));
        const sql::Connection db(cible, sql::OpenMode::ReadOnly);
        EXPECT_EQ(db.scalarText(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    }
}

// A write of a dossier killed half-way, the dossier then moved away: its
// journal alone stays under its name. No command creates a dossier there, as
// SQLite would play the journal back into it: each says why, exit 1, and the
// journal still puts the dossier back once the dossier is beside it again.
TEST(WritingCommands, NoneCreatesADossierBesideAnInterruptedWritesJournal)
{
    QTemporaryDir dir;
    QTemporaryDir ailleurs;
    const QString cible = dir.filePath(QStringLiteral("d.tm4"));
    const QString deplace = ailleurs.filePath(QStringLiteral("d.tm4"));
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(cible, deplace));
    // A predecessor's file whose copy would take the name.
    const QString nv3 = dir.filePath(QStringLiteral("d.nv3"));
    {
        sql::Connection db(nv3, sql::OpenMode::ReadWriteCreate);
        ASSERT_TRUE(db.exec(predecessors::version3()));
    }
    const QString journal = cible + QStringLiteral("-journal");
    const QByteArray journalAvant = empreinte(journal);
    const QStringList avant = entrees(dir.path());
    const QString refus = fichiers::refusDuJournal(cible);
    ASSERT_FALSE(refus.isEmpty());

    const QList<QStringList> commandes = {
        {QStringLiteral("new"), cible},
        {QStringLiteral("example"), cible},
        {QStringLiteral("large"), cible, QStringLiteral("--years"), QStringLiteral("1")},
        {QStringLiteral("open"), nv3},
    };
    for (const QStringList &commande : commandes) {
        const Sortie s = lanceDevtool(commande);
        ASSERT_TRUE(s.fini) << qPrintable(quoi(commande));
        EXPECT_EQ(s.code, 1) << qPrintable(quoi(commande));
        EXPECT_TRUE((s.texte + s.erreur).contains(refus)) << qPrintable(quoi(commande)) << ": " << qPrintable(s.erreur);
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("Dossier écrit"))) << qPrintable(quoi(commande));
    }
    EXPECT_EQ(entrees(dir.path()), avant);
    EXPECT_EQ(empreinte(journal), journalAvant);

    ASSERT_TRUE(QFile::rename(deplace, cible));
    const Sortie ouverture = lanceDevtool({QStringLiteral("open"), cible});
    EXPECT_EQ(ouverture.code, 0) << qPrintable(ouverture.texte);
    EXPECT_FALSE(QFileInfo::exists(journal));
}

// A pipe, a folder, or a link to a pipe named as the export's output: told,
// and left as they are.
TEST(WritingCommands, AnExportIsWrittenIntoAPlainFileOnly)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    QTemporaryDir dir;
    const QString tube = dir.filePath(QStringLiteral("ff.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString lien = dir.filePath(QStringLiteral("lien.csv"));
    ASSERT_TRUE(QFile::link(tube, lien));
    const QString rep = dir.filePath(QStringLiteral("rep.csv"));
    ASSERT_TRUE(QDir().mkdir(rep));
    const QStringList avant = entrees(dir.path());
    const struct {
        QString sortie;
        QString erreur;
    } cas[] = {
        {tube, QStringLiteral("« %1 » n'est pas un fichier ordinaire : rien n'y sera écrit.").arg(tube)},
        {lien, QStringLiteral("« %1 » n'est pas un fichier ordinaire : rien n'y sera écrit.").arg(lien)},
        {rep, QStringLiteral("« %1 » est un dossier et non un fichier").arg(rep)},
    };
    for (const auto &c : cas) {
        const Sortie s = lanceDevtool({QStringLiteral("export-csv"), dossier.path(), QStringLiteral("contracts"), c.sortie});
        ASSERT_TRUE(s.fini) << qPrintable(c.sortie);
        EXPECT_EQ(s.code, 1) << qPrintable(c.sortie);
        EXPECT_TRUE(s.erreur.contains(c.erreur)) << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(s.texte);
    }
    EXPECT_TRUE(estUnTube(tube));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(entrees(dir.path()), avant);
}

// Run by a user who may not write the file: it is said so, not that its folder may be missing.
TEST(WritingCommands, AnExportToAReadOnlyFileSaysTheFileCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString dossier = dir.filePath(QStringLiteral("dossier.tm4"));
    {
        const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        ASSERT_TRUE(QFile::copy(exemple.path(), dossier));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), 0644), 0);
    const QString csv = dir.filePath(QStringLiteral("contrats.csv"));
    {
        QFile fichier(csv);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("ancien\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(csv).constData(), 0444), 0);
    const Sortie s = lanceDevtoolSansPrivilege({QStringLiteral("export-csv"), dossier, QStringLiteral("contracts"), csv});
    EXPECT_EQ(s.code, 1) << qPrintable(s.texte);
    EXPECT_TRUE(s.erreur.contains(QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : il est en lecture seule.")
                                      .arg(csv)))
        << qPrintable(s.erreur);
    EXPECT_FALSE(s.erreur.contains(QStringLiteral("Vérifiez que son dossier existe")));
    QFile fichier(csv);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), QByteArray("ancien\n"));
}

// Two creations of one new name at once: one dossier, whole, and the other
// run says that the file already exists.
TEST(WritingCommands, OfTwoExamplesOfOneNameTheSecondSaysTheFileExists)
{
    for (int tour = 0; tour < 8; ++tour) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("exemple.tm4"));
        const QStringList exemple = {QStringLiteral("example"), path};
        const QList<Sortie> sorties = lanceDevtools({exemple, exemple});
        ASSERT_EQ(sorties.size(), 2);
        const int gagnants = (sorties.at(0).code == 0) + (sorties.at(1).code == 0);
        EXPECT_EQ(gagnants, 1) << "tour " << tour;
        for (const Sortie &s : sorties) {
            if (s.code != 0)
                EXPECT_TRUE(s.erreur.contains(QStringLiteral("existe déjà"))) << "tour " << tour << ": "
                                                                              << qPrintable(s.erreur);
        }
        const Sortie format = lanceDevtool({QStringLiteral("detect"), path});
        EXPECT_EQ(format.texte, QStringLiteral("4\n")) << qPrintable(format.erreur);
        EXPECT_EQ(entrees(dir.path()), QStringList{QStringLiteral("exemple.tm4")}) << "tour " << tour;
    }
}

// A dossier, or an import's source, left by an interrupted write in a folder
// this user cannot write: the commands that write give the opening's reason
// and touch nothing, as the readers do.
TEST(WritingCommands, AnInterruptedWriteInAFolderThatCannotBeWrittenIsLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dossier.tm4"));
    ASSERT_NO_FATAL_FAILURE(interrompuDansUnDossierFige(dir, path));
    const QByteArray avant = empreinte(path);
    const QByteArray journal = empreinte(path + QStringLiteral("-journal"));
    QTemporaryDir autre;
    ASSERT_EQ(::chmod(QFile::encodeName(autre.path()).constData(), 0777), 0);
    const QString sain = autre.filePath(QStringLiteral("sain.tm4"));
    {
        const TestDossier nouveau{TestDossier::Nouveau{}};
        ASSERT_TRUE(QFile::copy(nouveau.path(), sain));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(sain).constData(), 0666), 0);
    const QByteArray sainAvant = empreinte(sain);

    const Sortie ouverture = lanceDevtoolSansPrivilege({QStringLiteral("open"), path});
    const QString raison = ouverture.texte.trimmed();
    ASSERT_TRUE(raison.contains(QStringLiteral("vous ne pouvez pas écrire dans le dossier qui le contient")))
        << qPrintable(raison);
    const QList<QStringList> commandes = {
        {QStringLiteral("manager-large"), path, QStringLiteral("--seed"), QStringLiteral("1")},
        {QStringLiteral("import-employers"), path, sain},
        {QStringLiteral("import-employers"), sain, path},
    };
    QList<Sortie> sorties;
    for (const QStringList &commande : commandes)
        sorties.append(lanceDevtoolSansPrivilege(commande));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        const Sortie &s = sorties.at(i);
        EXPECT_EQ(s.code, 1) << qPrintable(quoi(commandes.at(i)));
        EXPECT_TRUE(s.erreur.contains(raison)) << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(s.erreur);
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("qui le remettra en état"))) << qPrintable(quoi(commandes.at(i)));
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("a échoué"))) << qPrintable(quoi(commandes.at(i)));
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi(commandes.at(i)));
    }
    EXPECT_EQ(empreinte(path), avant);
    EXPECT_EQ(empreinte(path + QStringLiteral("-journal")), journal);
    EXPECT_EQ(empreinte(sain), sainAvant);
}

// Another program reading or about to write the dossier: its lock lets the
// import read, not write. The import says the dossier is in use, as every
// save does, and changes nothing.
TEST(WritingCommands, AnImportIntoADossierAnotherProgramHoldsSaysItIsInUse)
{
    const TestDossier source{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    for (const DossierTenuAilleurs::Verrou verrou :
         {DossierTenuAilleurs::Verrou::Reserve, DossierTenuAilleurs::Verrou::Lecture}) {
        const TestDossier cible{TestDossier::Nouveau{}};
        const QByteArray avant = empreinte(cible.path());
        Sortie s;
        {
            DossierTenuAilleurs autreProgramme(cible.path(), verrou);
            ASSERT_TRUE(autreProgramme.tenu());
            s = lanceDevtool({QStringLiteral("import-employers"), cible.path(), source.path()});
        }
        EXPECT_EQ(s.code, 1) << int(verrou);
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("est utilisé par un autre programme")))
            << int(verrou) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty());
        EXPECT_EQ(empreinte(cible.path()), avant) << int(verrou);
    }
}
