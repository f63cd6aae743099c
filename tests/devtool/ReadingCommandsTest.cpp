// The commands that read a dossier: they never create or change a file, and
// anything that is not a readable dossier gets a French message and exit 1.
#include "DevtoolProcess.h"
#include "EcritureInterrompue.h"
#include "TestDossier.h"

#include "base/Sqlite.h"
#include "datafile/Lock.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Sortie = SortieDevtool;

Sortie devtool(const QStringList &arguments) { return lanceDevtool(arguments); }

// Gives the SHA-256 of a regular file's bytes, or an empty array for anything else or for a file
// that cannot be opened. A missing path, a directory or a link to one therefore compares equal
// before and after a run.
QByteArray empreinte(const QString &path)
{
    if (!QFileInfo(path).isFile())  // a pipe would block the reading
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Each reading command with the arguments it needs besides the dossier.
QList<QStringList> commandesDeLecture(const QString &dossier, const QString &sortieCsv)
{
    // The order matters: SimulateShowsTheScreensRun takes entry 1 as the simulate command.
    return {
        {QStringLiteral("analyse"), dossier, QStringLiteral("--date"), QStringLiteral("2024-06-15")},
        {QStringLiteral("simulate"), dossier, QStringLiteral("--from"), QStringLiteral("2023-06-16"),
         QStringLiteral("--to"), QStringLiteral("2024-06-15"), QStringLiteral("--date"), QStringLiteral("2024-06-15")},
        {QStringLiteral("declaration"), dossier, QStringLiteral("--month"), QStringLiteral("2024-05")},
        {QStringLiteral("export-csv"), dossier, QStringLiteral("contracts"), sortieCsv},
        // Taxes and expenses
        {QStringLiteral("tax-statement"), dossier, QStringLiteral("--year"), QStringLiteral("2024"),
         QStringLiteral("--today"), QStringLiteral("2024-06-15")},
        {QStringLiteral("ae-block"), dossier, QStringLiteral("--limit"), QStringLiteral("2")},
        {QStringLiteral("expenses"), dossier, QStringLiteral("--period"), QStringLiteral("0")},

        // Social security, paid leave and neighbouring rights
        {QStringLiteral("ss-rights"), dossier, QStringLiteral("--date"), QStringLiteral("2024-06-15")},
        {QStringLiteral("leave"), dossier, QStringLiteral("--today"), QStringLiteral("2024-06-15")},
        {QStringLiteral("dv-totals"), dossier},
    };
}

// Every kind of path that is not a readable dossier is tried with every reading command. Each run
// must exit 1 with the case's French message and print nothing on standard output. The path's
// bytes must be unchanged, and nothing may be created.
TEST(ReadingCommands, RefuseWhatIsNotAReadableDossierWithoutCreatingAnything)
{
    QTemporaryDir dir;
    const QString dossierDeTravail = dir.filePath(QStringLiteral("dossier.tm4"));
    ASSERT_TRUE(QDir().mkdir(dossierDeTravail));
    const QString tube = dir.filePath(QStringLiteral("tube.tm4"));
    // Opening a FIFO for reading waits for a writer, so a tool that opened it would never finish;
    // the fini check below catches that.
    ASSERT_EQ(mkfifo(tube.toLocal8Bit().constData(), 0600), 0);
    const QString texte = dir.filePath(QStringLiteral("notes.tm4"));
    {
        QFile file(texte);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Ceci n'est pas une base de données, mais un texte assez long pour une page.\n");
    }
    const QString vide = dir.filePath(QStringLiteral("vide.tm4"));
    { QFile(vide).open(QIODevice::WriteOnly); }
    // A real SQLite database whose only table is foreign to the tool.
    const TestDossier etranger(QStringLiteral("CREATE TABLE recettes (id INTEGER PRIMARY KEY, nom TEXT);"));
    // A database holding only the securitesociale table must be told apart as the older format,
    // not as a foreign file.
    const TestDossier predecesseur(QStringLiteral("CREATE TABLE securitesociale (ss_id INTEGER PRIMARY KEY);"));
    const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QString tronque = dir.filePath(QStringLiteral("tronque.tm4"));
    {
        QFile source(exemple.path());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile moitie(tronque);
        ASSERT_TRUE(moitie.open(QIODevice::WriteOnly));
        // Only the first half of a valid example's bytes, so the file starts as a database but is
        // cut short.
        moitie.write(source.read(source.size() / 2));
    }
    // A write killed half-way leaves its journal beside the dossier.
    const TestDossier interrompu{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    tueeEnEcrivant(interrompu.path(), "DELETE FROM contrats;");
    const QString lien = dir.filePath(QStringLiteral("lien.tm4"));
    // A symbolic link to the directory must also be refused as not a file.
    ASSERT_TRUE(QFile::link(dossierDeTravail, lien));

    const struct {
        QString path;
        QString message;
    } cas[] = {
        {dir.filePath(QStringLiteral("absent.tm4")), QStringLiteral("est introuvable")},
        {dossierDeTravail, QStringLiteral("n'est pas un fichier")},
        {lien, QStringLiteral("n'est pas un fichier")},
        {tube, QStringLiteral("n'est pas un fichier")},
        {texte, QStringLiteral("n'est pas un dossier Tramelo")},
        {vide, QStringLiteral("n'est pas un dossier Tramelo")},
        {etranger.path(), QStringLiteral("n'est pas un dossier Tramelo")},
        {predecesseur.path(), QStringLiteral("format précédent")},
        {tronque, QStringLiteral("est endommagé")},
        {interrompu.path(), QStringLiteral("n'a pas été fermé correctement")},
    };
    for (const auto &c : cas) {
        const QByteArray avant = empreinte(c.path);
        // The export target out.csv is the same for every case, and it must still be absent once
        // all cases have run.
        for (const QStringList &commande : commandesDeLecture(c.path, dir.filePath(QStringLiteral("out.csv")))) {
            const Sortie sortie = devtool(commande);
            const QString quoi = commande.first() + QLatin1Char(' ') + QFileInfo(c.path).fileName();
            ASSERT_TRUE(sortie.fini) << qPrintable(quoi) << " blocks";
            EXPECT_EQ(sortie.code, 1) << qPrintable(quoi);
            EXPECT_TRUE(sortie.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(sortie.erreur);
            EXPECT_TRUE(sortie.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(sortie.texte);
        }
        // Compared once all commands have run on the path, so a change by any one of them shows.
        EXPECT_EQ(empreinte(c.path), avant) << qPrintable(c.path);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("absent.tm4"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.csv"))));
    // The empty file must still have zero bytes, so no command initialised it as a database.
    EXPECT_EQ(QFileInfo(vide).size(), 0);
}

// On a valid dossier each reading command succeeds and prints something. The dossier keeps the
// same hash after every command.
TEST(ReadingCommands, ReadADossierAndLeaveItByteForByte)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QByteArray avant = empreinte(dossier.path());
    for (const QStringList &commande : commandesDeLecture(dossier.path(), dossier.filePath(QStringLiteral("c.csv")))) {
        const Sortie sortie = devtool(commande);
        ASSERT_TRUE(sortie.fini);
        EXPECT_EQ(sortie.code, 0) << qPrintable(commande.first()) << ": " << qPrintable(sortie.erreur);
        EXPECT_FALSE(sortie.texte.isEmpty()) << qPrintable(commande.first());
        EXPECT_EQ(empreinte(dossier.path()), avant) << qPrintable(commande.first()) << " changed the dossier";
        // A leftover rollback journal beside the database would show that a write had begun.
        EXPECT_FALSE(QFileInfo::exists(dossier.path() + QStringLiteral("-journal")));
    }
}

TEST(ReadingCommands, SimulateShowsTheScreensRun)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // Simulate does not use the export path, so an empty one is passed.
    const Sortie sortie = devtool(commandesDeLecture(dossier.path(), QString()).at(1));
    ASSERT_EQ(sortie.code, 0) << qPrintable(sortie.erreur);
    EXPECT_TRUE(sortie.texte.startsWith(QStringLiteral("run\tsimulation-2016\n"))) << qPrintable(sortie.texte);
    EXPECT_TRUE(sortie.texte.contains(QStringLiteral("heures:Total\t"))) << qPrintable(sortie.texte);
}

// Two arguments swapped: the export never writes its text over a dossier.
TEST(ExportCsvCommand, NeverReplacesADossier)
{
    // b is a byte-for-byte copy of a dossier, given to the export as its output file. The export
    // must refuse it by name and change neither file.
    const TestDossier a{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    QTemporaryDir dir;
    const QString b = dir.filePath(QStringLiteral("b.tm4"));
    ASSERT_TRUE(QFile::copy(a.path(), b));
    const QByteArray avantA = empreinte(a.path());
    const QByteArray avantB = empreinte(b);
    const Sortie sortie = devtool({QStringLiteral("export-csv"), a.path(), QStringLiteral("contracts"), b});
    EXPECT_EQ(sortie.code, 1);
    EXPECT_TRUE(sortie.erreur.contains(QStringLiteral("Le fichier b.tm4 est un dossier : l'export ne le remplacera pas.")))
        << qPrintable(sortie.erreur);
    EXPECT_TRUE(sortie.texte.isEmpty()) << qPrintable(sortie.texte);
    EXPECT_EQ(empreinte(b), avantB);
    EXPECT_EQ(empreinte(a.path()), avantA);
    // Hidden entries are listed too, so a temporary file left beside b would fail this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("b.tm4")});
}

TEST(NewCommand, ALockNeedsAPasswordThatIsNotEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("verrou.tm4"));
    const QStringList nouveau = {QStringLiteral("new"), path};
    const QStringList parLEntree = nouveau + QStringList{QStringLiteral("--password-stdin")};
    // An empty `--password` value is refused with exit 1 before any file is made.
    const Sortie vide = devtool(nouveau + QStringList{QStringLiteral("--password"), QString()});
    EXPECT_EQ(vide.code, 1);
    EXPECT_TRUE(vide.erreur.contains(QStringLiteral("ne peut pas être vide"))) << qPrintable(vide.erreur);
    EXPECT_FALSE(QFileInfo::exists(path));
    // The option without its value is refused as any other.
    const Sortie sansValeur = devtool(nouveau + QStringList{QStringLiteral("--password")});
    // A missing value is a usage error, exit 2, unlike the empty value's 1.
    EXPECT_EQ(sansValeur.code, 2);
    EXPECT_TRUE(sansValeur.erreur.contains(QStringLiteral("L'option --password attend une valeur.")))
        << qPrintable(sansValeur.erreur);
    EXPECT_FALSE(QFileInfo::exists(path));
    // A lone newline on standard input reads as an empty password: exit 1 and no file.
    EXPECT_EQ(lanceDevtool(parLEntree, {{}, QByteArrayLiteral("\n")}).code, 1);
    EXPECT_FALSE(QFileInfo::exists(path));

    // Given off the command line, from standard input or the environment, or
    // with the older option.
    const QList<std::pair<QStringList, EntreeDevtool>> manieres = {
        {parLEntree, {{}, QByteArrayLiteral("Clé\n")}},
        {nouveau, {{{QStringLiteral("TRAMELO_MOT_DE_PASSE"), QStringLiteral("Clé")}}, {}}},
        {nouveau + QStringList{QStringLiteral("--password"), QStringLiteral("Clé")}, {}},
    };
    // Each way must create a locked dossier that reports "locked\t1" and accepts the password
    // "Clé". The file is then removed so that the next way starts from a missing path.
    for (const auto &[arguments, entree] : manieres) {
        const Sortie sortie = lanceDevtool(arguments, entree);
        EXPECT_EQ(sortie.code, 0) << qPrintable(sortie.erreur);
        EXPECT_TRUE(sortie.texte.contains(QStringLiteral("locked\t1"))) << qPrintable(sortie.texte);
        sql::Connection db(path, sql::OpenMode::ReadOnly);
        EXPECT_TRUE(verrou::isPasswordReadOnly(QStringLiteral("Clé"), db)) << qPrintable(arguments.join(QLatin1Char(' ')));
        // The connection is closed before the file is removed.
        db.close();
        EXPECT_TRUE(QFile::remove(path));
    }
}

} // namespace
