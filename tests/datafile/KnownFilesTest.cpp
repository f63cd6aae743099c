/*
 * Tests the list of known dossier paths kept under the "Files" key of the preferences store, and
 * the check that a connection leads to a dossier. Adding keeps the order of first insertion,
 * ignores repeats and the empty path, and reaches the disk at once; removing drops only the path
 * named. The fixture clears the key before and after each test, so no test sees another's list,
 * and the record base's twins are checked against the same list.
 */
#include "base/Functions.h"
#include "base/Ruvedovazavu.h"
#include "base/Settings.h"

#include "DossierFixtures.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

namespace {

// Yields an empty list when the key is absent, which is what the first check of each test relies
// on.
QStringList filesOnDisk()
{
    // A second reader of the preferences file sees only what was written to disk.
    QSettings disk(settings::store().fileName(), QSettings::IniFormat);
    return disk.value(QStringLiteral("Files")).toStringList();
}

class KnownFiles : public ::testing::Test {
protected:
    // Clearing on both sides also keeps a list left by an earlier run from leaking into these
    // expectations.
    void SetUp() override { settings::store().remove(QStringLiteral("Files")); }
    void TearDown() override { settings::store().remove(QStringLiteral("Files")); }
};

} // namespace

TEST_F(KnownFiles, AddKeepsOrderOnceEachAndWritesAtOnce)
{
    EXPECT_TRUE(settings::store().value(QStringLiteral("Files")).toStringList().isEmpty());
    // Accents, a comma and double quotes all need quoting in the INI file; the list must still
    // come back unchanged.
    const QString first = QStringLiteral("/home/léa/Documents/Tramelo/Dossier, été 2026.tm4");
    const QString second = QStringLiteral("/home/léa/Documents/Tramelo/Autre \"dossier\".tm4");
    Functions::addFileToPreferences(first);
    EXPECT_EQ(filesOnDisk(), QStringList({first}));
    Functions::addFileToPreferences(second);
    // Adding the first path again does not move it to the end, and the empty path adds nothing, so
    // the list stays first, second.
    Functions::addFileToPreferences(first);
    Functions::addFileToPreferences(QString());
    EXPECT_EQ(settings::store().value(QStringLiteral("Files")).toStringList(), QStringList({first, second}));
    EXPECT_EQ(filesOnDisk(), QStringList({first, second}));
}

TEST_F(KnownFiles, RemoveTakesOnlyThatPath)
{
    Functions::addFileToPreferences(QStringLiteral("/a.tm4"));
    Functions::addFileToPreferences(QStringLiteral("/b.tm4"));
    Functions::addFileToPreferences(QStringLiteral("/c.tm4"));
    // Removing a path that is not listed leaves the list as it was.
    Functions::removeFileFromPreferences(QStringLiteral("/absent.tm4"));
    EXPECT_EQ(filesOnDisk(), QStringList({QStringLiteral("/a.tm4"), QStringLiteral("/b.tm4"), QStringLiteral("/c.tm4")}));
    Functions::removeFileFromPreferences(QStringLiteral("/b.tm4"));
    EXPECT_EQ(filesOnDisk(), QStringList({QStringLiteral("/a.tm4"), QStringLiteral("/c.tm4")}));

    // The record base's twins act on the same list.
    Ruvedovazavu record;
    record.removeFileFromPreferences(QStringLiteral("/a.tm4"));
    record.addFileToPreferences(QStringLiteral("/d.tm4"));
    // The removed path goes from the front and the added one is appended, giving c then d.
    EXPECT_EQ(filesOnDisk(), QStringList({QStringLiteral("/c.tm4"), QStringLiteral("/d.tm4")}));
}

TEST(IsDBOpened, OnlyAConnectionToADossier)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    EXPECT_TRUE(Functions::isDBOpened(sql::Connection(dossier.path())));

    // A valid database without the dossier's schema is refused.
    TestDossier other(QStringLiteral("CREATE TABLE autre (id INTEGER PRIMARY KEY);"));
    EXPECT_FALSE(Functions::isDBOpened(sql::Connection(other.path())));

    const QString text = dossier.filePath(QStringLiteral("notes.tm4"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ceci n'est pas une base de données, mais un texte assez long pour en avoir l'air.\n");
    file.close();
    // A text file opened read-only is not a database at all.
    EXPECT_FALSE(Functions::isDBOpened(sql::Connection(text, sql::OpenMode::ReadOnly)));

    // A connection with no file is refused too.
    EXPECT_FALSE(Functions::isDBOpened(sql::Connection()));
    Ruvedovazavu record;
    EXPECT_TRUE(record.isDBOpened(sql::Connection(dossier.path())));
}
