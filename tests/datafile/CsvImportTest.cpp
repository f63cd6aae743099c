/*
 * Tests reading CSV text and files and importing the rows as employers into a dossier. lisTexte
 * splits text on a chosen separator into ragged rows and reports the widest row as the column
 * count. lis first decodes a file in the encoding picked by its pop-up index, and refuses bytes
 * that do not fit it. importeEmployeurs then takes such rows and a heading per column, checks the
 * mapping, and writes every row that has both a name and a town in one transaction. The reading
 * tests share writeFile, and the import tests share a fixture holding a new dossier and five rows.
 */
#include "datafile/CsvImport.h"

#include "DossierFixtures.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

using Lines = QList<QStringList>;

// Opening with WriteOnly truncates, so reusing one name in a loop replaces the previous bytes. A
// failed open is only recorded, so the later read reports its own failure. The file closes on
// return, before the caller reads it.
QString writeFile(const TestDossier &where, const QString &name, const QByteArray &bytes)
{
    const QString path = where.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// R and C are the two headings every import needs; N marks a column left out, and unlike the
// others it may be given to several columns.
const QString R = QStringLiteral("Raison Sociale");
const QString C = QStringLiteral("Commune");
const QString N = QStringLiteral("- Ne pas importer -");

} // namespace

TEST(CsvRead, FieldsQuotesSeparatorsAndRaggedLines)
{
    // Cases cover several rules. The count is the widest row, so "a,b,c\n1,2" gives 3 and the
    // short row stays short. Blank lines are skipped, and a trailing separator yields an empty
    // field. Spaces are kept. Outside quotes a backslash takes the next character as it stands.
    // Inside quotes a newline and a doubled quote survive. '#' starts no comment, and empty text
    // reads fine with no rows and 0 columns.
    const struct {
        const char *text;
        char separator;
        Lines lines;
        int columns;
    } cases[] = {
        {"a,b,c\n1,2\n", ',', {{"a", "b", "c"}, {"1", "2"}}, 3},
        {"\"Théâtre, du Soleil\",\"dit \"\"oui\"\"\",\"deux\nlignes\"\n", ',',
         {{"Théâtre, du Soleil", "dit \"oui\"", "deux\nlignes"}}, 3},
        {"a;b\r\nc;d\r\n", ';', {{"a", "b"}, {"c", "d"}}, 2},
        {"  espaces ;x\n", ';', {{"  espaces ", "x"}}, 2},
        {"a\tb\t\tc", '\t', {{"a", "b", "", "c"}}, 4},
        {"a,b,\n\n\nc\n", ',', {{"a", "b", ""}, {"c"}}, 3},
        {"a\\,b,c\\\"d,\\\\e,\\x\n", ',', {{"a,b", "c\"d", "\\e", "x"}}, 4},
        {"\"q\\\"uote\",z\n", ',', {{"q\"uote", "z"}}, 2},
        {"#pas un commentaire,1\n", ',', {{"#pas un commentaire", "1"}}, 2},
        {"", ',', {}, 0},
    };
    for (const auto &c : cases) {
        const csvimport::Lecture lecture = csvimport::lisTexte(QString::fromUtf8(c.text), QLatin1Char(c.separator));
        EXPECT_TRUE(lecture.ok) << c.text;
        EXPECT_EQ(lecture.lignes, c.lines) << c.text;
        EXPECT_EQ(lecture.colonnes, c.columns) << c.text;
    }
}

TEST(CsvRead, QuoteNeverClosedKeepsTheLinesBefore)
{
    // The quote opened on the third line is never closed, so it swallows the rest of the text:
    // only the two complete rows before it come back, and "g,h" is lost with "e,f".
    const csvimport::Lecture lecture =
        csvimport::lisTexte(QStringLiteral("a,b\nc,d\n\"e,f\ng,h\n"), QLatin1Char(','));
    EXPECT_FALSE(lecture.ok);
    EXPECT_TRUE(lecture.message.contains(QStringLiteral("guillemet")));
    EXPECT_EQ(lecture.lignes, Lines({{"a", "b"}, {"c", "d"}}));

    // Newline, quote and '#' cannot serve as a separator, whatever the text.
    for (const char refused : {'\n', '"', '#'})
        EXPECT_FALSE(csvimport::lisTexte(QStringLiteral("a"), QLatin1Char(refused)).ok);
}

// The pop-up's index selects the encoding: the first six keep theirs, the
// spreadsheets' Windows-1252 (Latin-1) comes after them.
TEST(CsvRead, Encodings)
{
    // The second field holds characters outside Latin-1, so each single-byte case must go through
    // its own table and not plain Latin-1.
    const QString text = QStringLiteral("Théâtre;Montréal € ŒUVRE\n");
    TestDossier where;
    const struct {
        int index;
        const char *label;
        QByteArray bytes;
    } cases[] = {
        {1, "UTF-8", text.toUtf8()},
        {1, "UTF-8", "\xEF\xBB\xBF" + text.toUtf8()},
        {0, "Mac OS Roman", "Th\x8E\x89tre;Montr\x8E" "al \xDB \xCEUVRE\n"},
        {2, "UTF-16 (big-endian)", QStringEncoder(QStringEncoder::Utf16BE).encode(text)},
        {3, "UTF-16 (little-endian)", QStringEncoder(QStringEncoder::Utf16LE).encode(text)},
        {4, "UTF-32 (big-endian)", QStringEncoder(QStringEncoder::Utf32BE).encode(text)},
        {5, "UTF-32 (little-endian)", QStringEncoder(QStringEncoder::Utf32LE).encode(text)},
        {6, "Windows-1252 (Latin-1)", "Th\xE9\xE2tre;Montr\xE9" "al \x80 \x8CUVRE\n"},
    };
    // Seven labels, so indexes 0 to 6 are all valid; value() returns an empty string for a missing
    // index, which fails the comparison instead of crashing.
    EXPECT_EQ(csvimport::encodages().size(), 7);
    for (const auto &c : cases) {
        EXPECT_EQ(csvimport::encodages().value(c.index), QString::fromUtf8(c.label));
        const QString path = writeFile(where, QStringLiteral("e.csv"), c.bytes);
        // With ';' as the separator, the spaces inside the second field keep it whole.
        const csvimport::Lecture lecture = csvimport::lis(path, QLatin1Char(';'), c.index);
        EXPECT_TRUE(lecture.ok) << c.index << lecture.message.toStdString();
        EXPECT_EQ(lecture.lignes, Lines({{QStringLiteral("Théâtre"), QStringLiteral("Montréal € ŒUVRE")}}))
            << c.index;
    }
}

// The usual export of a French spreadsheet on Linux or Windows: refused in
// UTF-8, misread in Mac OS Roman, read right in Windows-1252, every Latin-1
// character as it stands.
TEST(CsvRead, ALatin1SpreadsheetIsReadInWindows1252)
{
    TestDossier where;
    const QString path = writeFile(where, QStringLiteral("tableur.csv"),
                                   QStringLiteral("Théâtre Gérard,Besançon\nÇà et là,Besançon\n").toLatin1());
    // A Latin-1 'é' is a lone byte above 0x7F, which is invalid UTF-8, so the whole read is
    // refused.
    EXPECT_FALSE(csvimport::lis(path, QLatin1Char(','), csvimport::UTF8).ok);
    // Mac OS Roman decodes any byte, so the read succeeds but gives other characters; value(0)
    // yields an empty list if no row came back, which still differs.
    EXPECT_NE(csvimport::lis(path, QLatin1Char(','), csvimport::MacOSRoman).lignes.value(0),
              QStringList({QStringLiteral("Théâtre Gérard"), QStringLiteral("Besançon")}));
    const csvimport::Lecture lecture = csvimport::lis(path, QLatin1Char(','), csvimport::Windows1252);
    ASSERT_TRUE(lecture.ok) << lecture.message.toStdString();
    EXPECT_EQ(lecture.lignes, Lines({{QStringLiteral("Théâtre Gérard"), QStringLiteral("Besançon")},
                                     {QStringLiteral("Çà et là"), QStringLiteral("Besançon")}}));

    // Bytes 0xA0 to 0xFF, 96 of them, where Windows-1252 and Latin-1 agree; 0x80 to 0x9F are left
    // out because there they differ.
    QByteArray latin1;
    for (int b = 0xA0; b <= 0xFF; ++b)
        latin1.append(char(b));
    bool ok = false;
    const QString decoded = csvimport::decode(latin1, csvimport::Windows1252, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(decoded, QString::fromLatin1(latin1));
}

TEST(CsvRead, WrongEncodingOrMissingFileIsRefused)
{
    TestDossier where;
    const QString latin1 = writeFile(where, QStringLiteral("latin1.csv"), QStringLiteral("Théâtre;Nîmes\n").toLatin1());
    const QString utf8 = writeFile(where, QStringLiteral("utf8.csv"), QStringLiteral("Théâtre;Nîmes\n").toUtf8());
    // "Théâtre;Nîmes\n" in UTF-8 is 17 bytes, an odd count, so it cannot be UTF-16. "abc" is 3
    // bytes, not a multiple of 4, so it cannot be UTF-32.
    const QString odd = writeFile(where, QStringLiteral("odd.csv"), QByteArray("abc"));
    const struct {
        QString path;
        int encoding;
        const char *expected;
    } cases[] = {
        {latin1, csvimport::UTF8, "n'est pas un texte en UTF-8"},
        {utf8, csvimport::UTF16LE, "n'est pas un texte en UTF-16"},
        {odd, csvimport::UTF32BE, "n'est pas un texte en UTF-32"},
        {where.filePath(QStringLiteral("absent.csv")), csvimport::UTF8, "n'a pas pu être ouvert"},
        {where.folder(), csvimport::UTF8, "n'a pas pu être ouvert"},
    };
    for (const auto &c : cases) {
        const csvimport::Lecture lecture = csvimport::lis(c.path, QLatin1Char(';'), c.encoding);
        EXPECT_FALSE(lecture.ok) << c.expected;
        EXPECT_TRUE(lecture.message.contains(QString::fromUtf8(c.expected))) << lecture.message.toStdString();
        // A refused file yields no rows at all, not a partial read.
        EXPECT_TRUE(lecture.lignes.isEmpty());
    }
    // Trying to read an absent file must not create it.
    EXPECT_FALSE(QFileInfo::exists(where.filePath(QStringLiteral("absent.csv"))));
}

namespace {

class CsvImport : public ::testing::Test {
protected:
    // A new dossier already holds one employer, so 1 is the count after any refused import.
    int employers() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")); }

    TestDossier dossier{TestDossier::Nouveau{}};
    // A heading row and four data rows: "Sans ville" has an empty town, the last row has no name,
    // and "Cirque d'Hiver" has only two fields.
    const Lines lines = {
        {"Raison sociale", "Ville", "Adresse", "Téléphone"},
        {"Théâtre du Soleil", "Paris", "Cartoucherie", "01 43 74 24 08"},
        {"Sans ville", "", "1 rue"},
        {"Cirque d'Hiver", "Paris"},
        {"", "Lyon", "2 rue"},
    };
};

} // namespace

// Each case passes the checks before the one it targets. For example, {R, R, C} names both
// required headings but is still refused for the repeat, so the duplicate check runs before the
// required-heading check.
TEST_F(CsvImport, MappingChecksInOrder)
{
    const struct {
        QStringList mapping;
        Lines lines;
        QString dossier;
        const char *title;
        const char *message;
    } cases[] = {
        {{R, R, C}, lines, "x", "Importation CSV",
         "Veuillez choisir une en-tête DIFFERENTE pour chacune des colonnes à importer."},
        {{R, R, N}, lines, "x", "Importation CSV",
         "Veuillez choisir une en-tête DIFFERENTE pour chacune des colonnes à importer."},
        {{R, N, N}, lines, "x", "Importation CSV",
         "Pour importer des employeurs, vous devez sélectionner au moins une Raison Sociale et une Commune."},
        {{N, C, QStringLiteral("Adresse")}, lines, "x", "Importation CSV",
         "Pour importer des employeurs, vous devez sélectionner au moins une Raison Sociale et une Commune."},
        {{}, {}, "x", "Importation CSV",
         "Pour importer des employeurs, vous devez sélectionner au moins une Raison Sociale et une Commune."},
        {{R, C}, {}, "x", "Importation CSV", "Aucune donnée à importer..."},
        {{R, C}, {{"En-tête", "seule"}}, "x", "Importation CSV", "Aucune donnée à importer..."},
        {{R, C}, lines, "", "Export PDF",
         "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un."},
    };
    for (const auto &c : cases) {
        // Any non-empty marker means the fixture's dossier; an empty one passes a null path.
        const QString target = c.dossier.isEmpty() ? QString() : dossier.path();
        const csvimport::Resultat result = csvimport::importeEmployeurs(target, c.lines, c.mapping, true);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.titre, QString::fromUtf8(c.title));
        EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.mapping.join(QLatin1Char('|')).toStdString();
    }
    // None of the refused imports wrote anything.
    EXPECT_EQ(employers(), 1);
}

TEST_F(CsvImport, AddsTheLinesWithANameAndATownInOneGo)
{
    const QStringList mapping = {R, C, QStringLiteral("Adresse"), QStringLiteral("Téléphone")};
    // The first row is taken as headings. Rows 2 and 4 have a name and a town and are imported;
    // rows 3 and 5 are ignored, giving 2 and 2.
    const csvimport::Resultat result = csvimport::importeEmployeurs(dossier.path(), lines, mapping, true);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.importes, 2);
    EXPECT_EQ(result.ignores, 2);
    EXPECT_EQ(result.titre, QStringLiteral("Importation CSV"));
    EXPECT_EQ(result.message, QStringLiteral("2 employeurs ont été importés. 2 lignes ont été ignorées : il leur "
                                             "manque la raison sociale ou la commune."));

    sql::Connection db(dossier.path());
    sql::Statement rows = db.prepare(QStringLiteral(
        "SELECT e_raison_sociale, e_commune, e_adresse, e_telephone, e_codepostal, e_email, e_contratmodele_id, "
        "e_conventionne, typeof(e_adresse), typeof(e_telephone), typeof(e_codepostal) FROM employeurs "
        "WHERE e_id > 1 ORDER BY e_id;"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.columnText(0), QStringLiteral("Théâtre du Soleil"));
    EXPECT_EQ(rows.columnText(1), QStringLiteral("Paris"));
    EXPECT_EQ(rows.columnText(2), QStringLiteral("Cartoucherie"));
    EXPECT_EQ(rows.columnText(3), QStringLiteral("01 43 74 24 08"));
    EXPECT_EQ(rows.columnText(10), QStringLiteral("text"));  // a field mapped to no column: the empty text
    // Fields the CSV never feeds, the model contract and the agreement flag, are stored as 0.
    EXPECT_EQ(rows.columnInt(6), 0);
    EXPECT_EQ(rows.columnInt(7), 0);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.columnText(0), QStringLiteral("Cirque d'Hiver"));
    // Mapped columns that the short line lacks: no value.
    EXPECT_EQ(rows.columnText(8), QStringLiteral("null"));
    EXPECT_EQ(rows.columnText(9), QStringLiteral("null"));
    EXPECT_FALSE(rows.next());
}

TEST_F(CsvImport, TheFirstLineIsImportedWhenItHoldsNoColumnNames)
{
    // With false, the heading row counts as data with a name and a town, so 3 rows are imported
    // while the same 2 are ignored; it gets e_id 2, the first new id.
    const csvimport::Resultat result = csvimport::importeEmployeurs(dossier.path(), lines, {R, C}, false);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.importes, 3);
    EXPECT_EQ(result.message, QStringLiteral("3 employeurs ont été importés. 2 lignes ont été ignorées : il leur "
                                             "manque la raison sociale ou la commune."));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_raison_sociale FROM employeurs WHERE e_id = 2;")),
              QStringLiteral("Raison sociale"));

    const csvimport::Resultat single =
        csvimport::importeEmployeurs(dossier.path(), {{"Seul", "Nice"}}, {R, C}, false);
    EXPECT_EQ(single.message, QStringLiteral("1 employeur a été importé."));
}

TEST_F(CsvImport, AFailedRowUndoesTheWholeImport)
{
    // The trigger aborts only the insert of "Cirque d'Hiver", which comes after "Théâtre du
    // Soleil" has been written.
    dossier.exec(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON employeurs WHEN NEW.e_raison_sociale = "
                                "'Cirque d''Hiver' BEGIN SELECT RAISE(ABORT, 'refus'); END;"));
    const csvimport::Resultat result = csvimport::importeEmployeurs(dossier.path(), lines, {R, C}, true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.importes, 0);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("L'importation a échoué : aucun employeur n'a été ajouté")));
    // The row written before the failing one was taken back.
    EXPECT_EQ(employers(), 1);
}

TEST_F(CsvImport, UnwritableMissingOrForeignDossier)
{
    const QByteArray before = fileBytes(dossier.path());
    {
        // The dossier stays unwritable only inside this block; the checks after it see it
        // restored, and its bytes must be unchanged.
        UnwritableDossier readOnly(dossier.path());
        const csvimport::Resultat result = csvimport::importeEmployeurs(dossier.path(), lines, {R, C}, true);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("L'importation a échoué")));
    }
    EXPECT_EQ(employers(), 1);
    EXPECT_EQ(fileBytes(dossier.path()), before);

    // The folder does not exist either, and the refusal must not create the file.
    const QString missing = dossier.filePath(QStringLiteral("absent/dossier.tm4"));
    csvimport::Resultat result = csvimport::importeEmployeurs(missing, lines, {R, C}, true);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("introuvable")));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A database without an employeurs table is refused and left byte for byte as it was.
    TestDossier other(QStringLiteral("CREATE TABLE autre (id INTEGER);"));
    const QByteArray otherBefore = fileBytes(other.path());
    result = csvimport::importeEmployeurs(other.path(), lines, {R, C}, true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(fileBytes(other.path()), otherBefore);
}
