// Which format a file holds, read without writing or creating anything.
#include "Predecessors.h"
#include "QtPrinters.h"
#include "TestDossier.h"

#include "datafile/Fichiers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Returns an empty array when the path cannot be opened for reading, as with a missing file or a
// folder. Before and after then compare equal without the file being created, since a read-only
// open never makes one.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// what labels a failure; sql builds the file, and an empty string leaves it with no table;
// checkVersion and version are the strings the two detectors must return.
struct DetectionCase {
    const char *what;
    QString sql;
    const char *checkVersion;
    const char *version;
};

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, ReadsTheFormatAndLeavesTheFileAsItWas)
{
    const DetectionCase &c = GetParam();
    TestDossier file(c.sql);
    // Taken before any detection, so that the check at the end catches any byte written while the
    // format is read.
    const QByteArray before = bytesOf(file.path());

    Fichiers fichiers;
    EXPECT_EQ(fichiers.checkVersion(file.path()), QString::fromLatin1(c.checkVersion)) << c.what;
    // The result of checkVersion is also kept on the same object, so this check depends on the
    // call above coming first.
    EXPECT_EQ(fichiers.versionNuvra(), QString::fromLatin1(c.checkVersion));
    // A fresh object, so nothing left by checkVersion can affect what version reads.
    EXPECT_EQ(Fichiers().version(file.path()), QString::fromLatin1(c.version)) << c.what;
    EXPECT_FALSE(fichiers.db().isOpen());
    EXPECT_EQ(bytesOf(file.path()), before);
}

// The two detectors differ. The schema without contrats_frais reads "4" by checkVersion and "3" by
// version. Propositions with securitesociale reads "0" and "3". The four names with frais as a
// view read "0", so only tables count.
INSTANTIATE_TEST_SUITE_P(
    Formats, Detection,
    ::testing::Values(
        DetectionCase{"no table", QString(), "0", "0"},
        // A current dossier is known by the whole set of its tables, as the predecessors are.
        DetectionCase{"only propositions", QStringLiteral("CREATE TABLE propositions (p_id INTEGER PRIMARY KEY);"),
                      "0", "0"},
        DetectionCase{"propositions and securitesociale without the rest",
                      QStringLiteral("CREATE TABLE propositions (a); CREATE TABLE securitesociale (b);"), "0", "3"},
        DetectionCase{"the schema script without one of its tables",
                      Fichiers::schemaScript() + QStringLiteral("DROP TABLE structures;"), "0", "3"},
        DetectionCase{"the schema script without the table the upgrade pass creates",
                      Fichiers::schemaScript() + QStringLiteral("DROP TABLE contrats_frais;"), "4", "3"},
        DetectionCase{"securitesociale before cachets_planifies",
                      QStringLiteral("CREATE TABLE cachets_planifies (a); CREATE TABLE securitesociale (b);"), "3", "3"},
        DetectionCase{"version 3", predecessors::version3(), "3", "3"},
        DetectionCase{"version 2", predecessors::version2(true), "2", "2"},
        DetectionCase{"version 2.5", predecessors::version2(false), "2.5", "2.5"},
        DetectionCase{"version 1", predecessors::version1(), "1", "1"},
        DetectionCase{"another application's file",
                      QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes "
                                     "(body) VALUES ('hello');"),
                      "0", "0"},
        // One common table name is not a predecessor file: only the whole set is.
        DetectionCase{"another application's expenses",
                      QStringLiteral("CREATE TABLE frais (id INTEGER PRIMARY KEY, montant REAL);"), "0", "0"},
        DetectionCase{"three of the oldest format's four tables",
                      QStringLiteral("CREATE TABLE utilisateur (a); CREATE TABLE etablissements (b); CREATE TABLE "
                                     "declarations (c);"),
                      "0", "0"},
        DetectionCase{"planned contracts without the rest of the format",
                      QStringLiteral("CREATE TABLE cachets_planifies (a); CREATE TABLE frais (b);"), "0", "0"},
        DetectionCase{"the four names, one of them a view",
                      QStringLiteral("CREATE TABLE utilisateur (a); CREATE TABLE etablissements (b); CREATE TABLE "
                                     "declarations (c); CREATE VIEW frais AS SELECT 1;"),
                      "0", "0"}));

// version reads a current dossier as "3", so only checkVersion tells format 4 apart.
TEST(Detection, AVersion4DossierReads4ByCheckVersionAnd3ByVersion)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    EXPECT_EQ(Fichiers().checkVersion(dossier.path()), QStringLiteral("4"));
    EXPECT_EQ(Fichiers().version(dossier.path()), QStringLiteral("3"));
}

TEST(Detection, FilesThatAreNoDatabaseReadZeroAndAreNeitherChangedNorCreated)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("vide.tm4"));
    const QString text = dir.filePath(QStringLiteral("texte.tm4"));
    const QString missing = dir.filePath(QStringLiteral("absent.tm4"));
    // Opening for writing creates a zero-byte file, and the temporary QFile closes it at once.
    QFile(empty).open(QIODevice::WriteOnly);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ceci n'est pas un dossier.\n");
    }
    // The folder itself and the missing path both read as empty arrays through bytesOf.
    for (const QString &path : {empty, text, missing, dir.path()}) {
        const QByteArray before = bytesOf(path);
        EXPECT_EQ(Fichiers().checkVersion(path), QStringLiteral("0")) << path.toStdString();
        EXPECT_EQ(bytesOf(path), before);
    }
    // Detection must not create the file it was asked about.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // The empty file must gain no header or content from being examined.
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

} // namespace
