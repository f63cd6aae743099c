/*
 * Checks the CSV export of a dossier's tables. It covers number and field formatting, the mapping
 * between sources, titles, short names and output paths, the lines each source writes, and every
 * kind of refusal. The CsvExport fixture builds a fresh dossier and inserts employers, contracts,
 * expenses and history rows in SetUp. Tests export from it through csvexport::exporte and compare
 * the written bytes with expected text that ends with the generated-by comment line. Failure cases
 * check the message, that the dossier and any existing output keep their bytes, and that nothing
 * is left beside them; journal names, pipes and folders get the same refusDeDestination message as
 * dossier creation.
 */
#include "datafile/CsvExport.h"
#include "datafile/Ecriture.h"
#include "datafile/Ouverture.h"

#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include "DossierFixtures.h"
#include "Predecessors.h"
#include "TestDossier.h"
#include "../devtool/EcritureInterrompue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <clocale>
#include <sys/stat.h>

namespace {

// The last line expected in every export while the site setting is at its default.
// TheCommentNamesTheSiteOfTheSettingOnItsOwnLine changes that setting.
const QByteArray comment = "#Généré par Tramelo (https://www.tramelo.fr)\n";

class CsvExport : public ::testing::Test {
protected:
    // The employers inserted here get ids 2 and 3 after the seed employer 1. Employer 99 does not
    // exist, so the third contract stands for a deleted employer. Contracts 1 and 4 and expense 2
    // are the rows later tests alter. The note with an embedded line feed checks multi-line
    // fields.
    void SetUp() override
    {
        dossier.exec(QStringLiteral(
            "INSERT INTO employeurs (e_raison_sociale, e_commune) VALUES ('Théâtre du Soleil, Paris', 'Paris');"
            "INSERT INTO employeurs (e_raison_sociale, e_commune) VALUES ('Le \"Grand\" Cirque', 'Lyon');"
            // Paid, unpaid, paid for a deleted employer, paid again.
            "INSERT INTO contrats (c_employeur_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
            "c_salaire_net, c_salaire_net_a_payer, c_paye) VALUES (2, '2026-03-05 00:00:00.000', "
            "'2026-03-06 00:00:00.000', 24, 1500.0, 1170.5, 1121.85, 1);"
            "INSERT INTO contrats (c_employeur_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
            "c_salaire_net, c_paye) VALUES (2, '2026-04-01 00:00:00.000', '2026-04-01 00:00:00.000', 12, 300, 234, 0);"
            "INSERT INTO contrats (c_employeur_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
            "c_salaire_net, c_paye) VALUES (99, '2026-05-01 00:00:00.000', '2026-05-01 00:00:00.000', 12, 300, 234, 1);"
            "INSERT INTO contrats (c_employeur_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
            "c_salaire_net, c_salaire_net_a_payer, c_paye) VALUES (3, '2025-12-31 00:00:00.000', "
            "'2026-01-02 00:00:00.000', 36, 121.85, 95, 0, 1);"
            "INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_rembourse) VALUES (1, 'Aller, retour', "
            "52.46, '2026-03-05 00:00:00.000', 1);"
            "INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_rembourse) VALUES (2, 'Perruque \"Louis "
            "XIV\"', 80, '2026-03-06 00:00:00.000', 0);"
            "INSERT INTO frais (f_categorie, f_details, f_montant, f_date) VALUES (2, 'Deux lignes\nde note', 10.5, "
            "'2026-03-07 00:00:00.000');"
            "INSERT INTO frais (f_categorie, f_details, f_montant, f_date) VALUES (1, NULL, 0.1, NULL);"
            "INSERT INTO congeshistorique (ch_date, ch_montant) VALUES ('2026-03-05 00:00:00.000', 1500.00);"
            "INSERT INTO fiscalitehistorique (fh_date, fh_montant) VALUES ('2026-06-01 00:00:00.000', -320.4);"));
    }

    // Outputs go in the dossier's own folder, so tests can compare that folder's listing before
    // and after an export.
    QString out(const QString &name) const { return dossier.filePath(name); }

    // Each test starts from a new dossier built from default answers.
    TestDossier dossier{TestDossier::Nouveau{}};
};

} // namespace

TEST(CsvExportForm, NumbersAndFields)
{
    // Numbers come out in fixed notation, with a point and no trailing zeros. So 1e7 gives
    // "10000000", 1e-7 gives "0.0000001" and -0.0 gives "0". The double 0.1 + 0.2, which is
    // 0.30000000000000004, gives "0.3", yet 123456789012.34 keeps all 14 digits. The text is
    // rounded short of the double's last bits, not written in full.
    const struct {
        double value;
        const char *text;
    } numbers[] = {{1500.0, "1500"}, {121.85, "121.85"}, {0.0, "0"}, {-12.5, "-12.5"}, {0.1, "0.1"},
                   {52.46, "52.46"}, {1e7, "10000000"}, {1234567.891, "1234567.891"},
                   {1500 * 0.78, "1170"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"}, {1e-7, "0.0000001"},
                   {123456789012.34, "123456789012.34"}, {-1121.85, "-1121.85"}};
    // The locale of the user's session never reaches the file.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    std::setlocale(LC_ALL, "fr_FR.UTF-8");
    for (const auto &n : numbers)
        EXPECT_EQ(csvexport::nombre(n.value), QByteArray(n.text)) << n.text;
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());

    // A field is quoted when it holds a comma, a quote, a line feed or a carriage return, and its
    // quotes are doubled. Leading and trailing spaces are kept unquoted, and an empty text stays
    // empty.
    const struct {
        const char *text;
        const char *field;
    } fields[] = {{"Paris", "Paris"},
                  {"Théâtre", "Théâtre"},
                  {"a,b", "\"a,b\""},
                  {"dit \"oui\"", "\"dit \"\"oui\"\"\""},
                  {"deux\nlignes", "\"deux\nlignes\""},
                  {"retour\r", "\"retour\r\""},
                  {" espaces ", " espaces "},
                  {"", ""},
                  // What a spreadsheet would run as a formula starts with an apostrophe.
                  {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
                  {"+33 6 12", "'+33 6 12"},
                  {"-5 € rendus", "'-5 € rendus"},
                  {"@SOMME(A1:A9)", "'@SOMME(A1:A9)"},
                  {"\tcmd", "'\tcmd"},
                  {"\r=1+1", "\"'\r=1+1\""},
                  {"a=b+c", "a=b+c"},
                  {"Taxi -20 %", "Taxi -20 %"}};
    // Only the first character decides the apostrophe: =, +, -, @, tab or carriage return. "a=b+c"
    // and "Taxi -20 %" are left alone. "\r=1+1" gets both the apostrophe and the quotes its
    // carriage return needs.
    for (const auto &f : fields)
        EXPECT_EQ(csvexport::champ(QString::fromUtf8(f.text)), QByteArray(f.field)) << f.text;

    // Never "inf" nor "nan" in a file; a NUL stored in a text is dropped.
    for (const double pasUnNombre : {qInf(), -qInf(), qQNaN()})
        EXPECT_EQ(csvexport::nombre(pasUnNombre), QByteArray("0")) << pasUnNombre;
    // NULs are removed before the other rules are applied. A NUL followed by "=1+1" still gets the
    // apostrophe, "a," then NUL is quoted for its comma, and three NULs give an empty field.
    const struct {
        QString text;
        QByteArray field;
    } nuls[] = {{QStringLiteral("Th\u00e9\u00e2tre") + QChar(0) + QStringLiteral(" du Soleil"), "Théâtre du Soleil"},
                {QString(QChar(0)) + QStringLiteral("=1+1"), "'=1+1"},
                {QStringLiteral("a,") + QChar(0), "\"a,\""},
                {QString(3, QChar(0)), ""}};
    for (const auto &n : nuls)
        EXPECT_EQ(csvexport::champ(n.text), n.field) << n.field.constData();
}

// Sources are numbered from 0 to nombreDeSources - 1 in the order of titres(). Short names and
// titles both map back to that index, and an unknown short name gives -1. The output path is the
// folder, the title and ".csv".
TEST(CsvExportForm, SourcesTitlesNamesAndPaths)
{
    EXPECT_EQ(csvexport::titres(),
              QStringList({QStringLiteral("Contrats payés"), QStringLiteral("Frais"),
                           QStringLiteral("Historique Congés Spectacles"), QStringLiteral("Historique Fiscalité"),
                           QStringLiteral("Historique Pôle Emploi")}));
    const char *names[] = {"contracts", "expenses", "leave-payments", "tax-payments", "allowances"};
    for (int i = 0; i < csvexport::nombreDeSources; ++i) {
        EXPECT_EQ(csvexport::sourceDepuisNomCourt(QString::fromLatin1(names[i])), i);
        EXPECT_EQ(csvexport::sourceDepuisTitre(csvexport::titres().at(i)), i);
    }
    EXPECT_EQ(csvexport::sourceDepuisNomCourt(QStringLiteral("employers")), -1);
    EXPECT_EQ(csvexport::cheminDeSortie(QStringLiteral("/home/léa/Bureau"), csvexport::Frais),
              QStringLiteral("/home/léa/Bureau/Frais.csv"));
}

// The expected line count covers data rows only, without header or comment. The unpaid contract
// and the paid one for the missing employer 99 are left out, so two contract lines remain. Expense
// category 1 prints as Kilométrage and 2 as Accessoire. An omitted f_rembourse prints 0, and a
// NULL note or date prints an empty field.
TEST_F(CsvExport, EachSourceWritesItsLines)
{
    const struct {
        int source;
        bool header;
        QByteArray expected;
        int lines;
    } cases[] = {
        {csvexport::ContratsPayes, true,
         "Employeur,Date début,Date fin,Heures,Salaire brut,Salaire net,Salaire net à payer\n"
         "\"Théâtre du Soleil, Paris\",2026-03-05 00:00:00.000,2026-03-06 00:00:00.000,24,1500,1170.5,1121.85\n"
         "\"Le \"\"Grand\"\" Cirque\",2025-12-31 00:00:00.000,2026-01-02 00:00:00.000,36,121.85,95,0\n" + comment,
         2},
        {csvexport::Frais, true,
         "Catégorie,Note,Montant,Date,Remboursé\n"
         "Kilométrage,\"Aller, retour\",52.46,2026-03-05 00:00:00.000,1\n"
         "Accessoire,\"Perruque \"\"Louis XIV\"\"\",80,2026-03-06 00:00:00.000,0\n"
         "Accessoire,\"Deux lignes\nde note\",10.5,2026-03-07 00:00:00.000,0\n"
         "Kilométrage,,0.1,,0\n" + comment,
         4},
        {csvexport::Frais, false,
         "Kilométrage,\"Aller, retour\",52.46,2026-03-05 00:00:00.000,1\n"
         "Accessoire,\"Perruque \"\"Louis XIV\"\"\",80,2026-03-06 00:00:00.000,0\n"
         "Accessoire,\"Deux lignes\nde note\",10.5,2026-03-07 00:00:00.000,0\n"
         "Kilométrage,,0.1,,0\n" + comment,
         4},
        {csvexport::HistoriqueCongesSpectacles, true, "Date,Montant\n2026-03-05 00:00:00.000,1500\n" + comment, 1},
        {csvexport::HistoriqueFiscalite, false, "2026-06-01 00:00:00.000,-320.4\n" + comment, 1},
        {csvexport::HistoriquePoleEmploi, true, "Date,Montant\n" + comment, 0},
        {csvexport::HistoriquePoleEmploi, false, comment, 0},
    };
    // Every case writes to the same path, so each export replaces the previous one. The dossier's
    // bytes are compared at the end to show that exporting writes nothing to it.
    const QByteArray before = fileBytes(dossier.path());
    for (const auto &c : cases) {
        const QString path = out(QStringLiteral("export.csv"));
        const csvexport::Resultat result = csvexport::exporte(dossier.path(), c.source, path, c.header);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(result.lignes, c.lines);
        EXPECT_EQ(fileBytes(path), c.expected) << c.source << " " << c.header;
    }
    EXPECT_EQ(fileBytes(dossier.path()), before);
}

// After all expenses are deleted, the second export holds only header and comment. The file is
// rewritten, not appended to.
TEST_F(CsvExport, ASecondExportReplacesTheFile)
{
    const QString path = out(QStringLiteral("Frais.csv"));
    ASSERT_TRUE(csvexport::exporte(dossier.path(), csvexport::Frais, path, true).ok);
    dossier.exec(QStringLiteral("DELETE FROM frais;"));
    ASSERT_TRUE(csvexport::exporte(dossier.path(), csvexport::Frais, path, true).ok);
    EXPECT_EQ(fileBytes(path), "Catégorie,Note,Montant,Date,Remboursé\n" + comment);
}

TEST_F(CsvExport, FailuresAreToldAndLeaveFilesAsTheyWere)
{
    // This file with old content stands as an output that must come through every failure below
    // unchanged.
    const QString existing = out(QStringLiteral("existant.csv"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ancien contenu\n");
    }
    const QByteArray dossierBefore = fileBytes(dossier.path());

    // A dossier without the source's table: nothing written, not even a header.
    TestDossier partial(QStringLiteral("CREATE TABLE contrats (c_id INTEGER PRIMARY KEY);"));
    csvexport::Resultat result = csvexport::exporte(partial.path(), csvexport::Frais, existing, true);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("n'ont pas pu être lues"))) << result.message.toStdString();
    EXPECT_EQ(fileBytes(existing), QByteArray("ancien contenu\n"));

    // A dossier path that names nothing: no dossier is created.
    const QString missing = out(QStringLiteral("absent.tm4"));
    // The missing dossier path must not be created by the attempt to read it.
    result = csvexport::exporte(missing, csvexport::Frais, existing, true);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("introuvable")));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(fileBytes(existing), QByteArray("ancien contenu\n"));

    // An output folder that does not exist (tests run as root: no read-only folder).
    result = csvexport::exporte(dossier.path(), csvexport::Frais, out(QStringLiteral("absent/Frais.csv")), true);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("n'a pas pu être écrit")));

    // The dossier itself is never the output.
    result = csvexport::exporte(dossier.path(), csvexport::Frais, dossier.path(), true);
    EXPECT_FALSE(result.ok);

    // Not a database.
    result = csvexport::exporte(existing, csvexport::Frais, out(QStringLiteral("autre.csv")), true);
    // The failed read leaves no new output file behind.
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("autre.csv"))));

    // None of the attempts changed the fixture's dossier.
    EXPECT_EQ(fileBytes(dossier.path()), dossierBefore);
}

// Two arguments swapped or a name picked in haste: an existing dossier, of
// any format, or any other database of SQLite is never replaced by the export.
TEST_F(CsvExport, AnExportNeverReplacesADossierOrADatabase)
{
    // Six kinds of file stand at the destination. The first three are dossiers and are refused as
    // such: a new dossier, a format-3 predecessor, and a dossier left with a non-empty journal by
    // tueeEnEcrivant. The last three are refused as databases: one with a foreign table, one with
    // no table but a user_version, and a damaged copy of a dossier.
    const TestDossier autre{TestDossier::Nouveau{}};
    const TestDossier predecesseur(predecessors::version3());
    const TestDossier etranger(QStringLiteral("CREATE TABLE notes (texte);"));
    const TestDossier sansTable(QStringLiteral("PRAGMA user_version = 7;"));
    const TestDossier interrompu{TestDossier::Nouveau{}};
    tueeEnEcrivant(interrompu.path(), "UPDATE employeurs SET e_adresse = hex(randomblob(3000));");
    ASSERT_GT(QFileInfo(interrompu.path() + QStringLiteral("-journal")).size(), 0);
    const QString abime = out(QStringLiteral("abime.tm4"));
    {
        QByteArray octets = fileBytes(autre.path());
        // Every byte from offset 100 on becomes 0xee, so only SQLite's 100-byte file header
        // survives. The file is then recognised as a database but no longer as a dossier.
        octets.replace(100, octets.size() - 100, QByteArray(octets.size() - 100, '\xee'));
        QFile fichier(abime);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
    }
    const QString dossierRefus = QStringLiteral("Le fichier test.tm4 est un dossier : l'export ne le remplacera pas.");
    const struct {
        QString path;
        QString message;
    } cas[] = {
        {autre.path(), dossierRefus},
        {predecesseur.path(), dossierRefus},
        {interrompu.path(), dossierRefus},
        {etranger.path(), QStringLiteral("Le fichier test.tm4 est une base de données : l'export ne la remplacera pas.")},
        {sansTable.path(), QStringLiteral("Le fichier test.tm4 est une base de données : l'export ne la remplacera pas.")},
        {abime, QStringLiteral("Le fichier abime.tm4 est une base de données : l'export ne la remplacera pas.")},
    };
    // refusDeRemplacer gives the same message that exporte returns, and the destination keeps its
    // bytes.
    for (const auto &c : cas) {
        const QByteArray avant = fileBytes(c.path);
        ASSERT_FALSE(avant.isEmpty()) << qPrintable(c.path);
        EXPECT_EQ(csvexport::refusDeRemplacer(c.path), c.message) << qPrintable(c.path);
        const csvexport::Resultat result = csvexport::exporte(dossier.path(), csvexport::Frais, c.path, true);
        EXPECT_FALSE(result.ok) << qPrintable(c.path);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(fileBytes(c.path), avant) << qPrintable(c.path);
    }
    // A dossier's journal is refused by its name, whatever it holds.
    const QString journal = interrompu.path() + QStringLiteral("-journal");
    const QString faux = autre.path() + QStringLiteral("-journal");
    {
        QFile fichier(faux);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("x");
    }
    for (const QString &path : {journal, faux}) {
        const QByteArray avant = fileBytes(path);
        const csvexport::Resultat result = csvexport::exporte(dossier.path(), csvexport::Frais, path, true);
        EXPECT_FALSE(result.ok) << qPrintable(path);
        EXPECT_TRUE(result.message.contains(QStringLiteral("est réservé au fichier"))) << qPrintable(result.message);
        EXPECT_EQ(fileBytes(path), avant) << qPrintable(path);
    }
    // Removes the fake journal so nothing later takes it for autre's journal.
    QFile::remove(faux);

    // Text files, an empty file and a new name are written as before.
    const QString texte = out(QStringLiteral("texte.csv"));
    const QString neant = out(QStringLiteral("neant.csv"));
    for (const auto &[path, octets] : {std::pair{texte, QByteArray("Date,Montant\n2026-03-05,1500\n")},
                                       std::pair{neant, QByteArray()}}) {
        QFile fichier(path);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
    }
    for (const QString &path : {texte, neant, out(QStringLiteral("nouveau.csv"))}) {
        EXPECT_TRUE(csvexport::refusDeRemplacer(path).isEmpty()) << qPrintable(path);
        EXPECT_TRUE(csvexport::exporte(dossier.path(), csvexport::HistoriqueCongesSpectacles, path, false).ok);
        EXPECT_EQ(fileBytes(path), "2026-03-05 00:00:00.000,1500\n" + comment) << qPrintable(path);
    }
}

// A dossier whose header was damaged can still be mended, and a dossier's
// name is never given to a text file: neither is the export's to write.
TEST_F(CsvExport, AnExportNeverTakesADamagedDossierNorADossiersName)
{
    const TestDossier exemple{TestDossier::Exemple{}};
    const QByteArray sain = fileBytes(exemple.path());
    QByteArray abime = sain;
    // Zeroing the first 16 bytes removes the "SQLite format 3" string that begins every SQLite
    // file, while the rest of the dossier stays whole.
    abime.replace(0, 16, QByteArray(16, '\0'));
    const QString texte = QStringLiteral("Date,Montant\n2026-03-05,1500\n");
    const QString lien = out(QStringLiteral("lien.csv"));
    // lien.csv is a symbolic link to a cible.tm4 that does not exist. z.tm4 below links to a
    // missing t.csv.
    ASSERT_TRUE(QFile::link(out(QStringLiteral("cible.tm4")), lien));
    // The other way round: the name given is the dossier's, not the one its link reaches.
    ASSERT_TRUE(QFile::link(out(QStringLiteral("t.csv")), out(QStringLiteral("z.tm4"))));
    const auto dossierRefus = [](const char *nom) {
        return QStringLiteral("Le fichier %1 est un dossier : l'export ne le remplacera pas.").arg(QLatin1String(nom));
    };
    const auto nomRefus = [](const char *nom) {
        return QStringLiteral("Le nom %1 est celui d'un dossier : l'export n'écrira rien sous ce nom.")
            .arg(QLatin1String(nom));
    };
    // Damaged bytes under a dossier extension, matched in any case, are refused as a dossier;
    // under .csv they are refused as a database. The magic string alone is enough to make
    // magique.csv a database. A dossier extension is refused even on text, an empty file or no
    // file at all. A link is refused under its target's dossier name, cible.tm4, and z.tm4 under
    // its own.
    const struct {
        const char *nom;
        QByteArray octets;  // absent when null
        QString message;
    } cas[] = {
        {"hdr.tm4", abime, dossierRefus("hdr.tm4")},
        {"HDR.NVW", abime, dossierRefus("HDR.NVW")},
        {"hdr.csv", abime,
         QStringLiteral("Le fichier hdr.csv est une base de données : l'export ne la remplacera pas.")},
        {"magique.csv", QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x'),
         QStringLiteral("Le fichier magique.csv est une base de données : l'export ne la remplacera pas.")},
        {"texte.tm4", texte.toUtf8(), nomRefus("texte.tm4")},
        {"vide.nv3", QByteArray(""), nomRefus("vide.nv3")},
        {"nouveau.TM4", QByteArray(), nomRefus("nouveau.TM4")},
        {"ancien.nvw", QByteArray(), nomRefus("ancien.nvw")},
        {"lien.csv", QByteArray(), nomRefus("cible.tm4")},
        {"z.tm4", QByteArray(), nomRefus("z.tm4")},
    };
    for (const auto &c : cas) {
        const QString path = out(QString::fromLatin1(c.nom));
        // A null byte array means no file is written, so the case tests a name alone.
        if (!c.octets.isNull()) {
            QFile fichier(path);
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
            fichier.write(c.octets);
        }
        // Listing the folder before and after shows that a refused export leaves no temporary file
        // or link target behind.
        const QStringList avant = QDir(dossier.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        EXPECT_EQ(csvexport::refusDeRemplacer(path).toStdString(), c.message.toStdString()) << c.nom;
        const csvexport::Resultat result = csvexport::exporte(dossier.path(), csvexport::ContratsPayes, path, true);
        EXPECT_FALSE(result.ok) << c.nom;
        EXPECT_EQ(result.message.toStdString(), c.message.toStdString()) << c.nom;
        EXPECT_TRUE(fileBytes(path) == c.octets) << c.nom;
        const QStringList apres = QDir(dossier.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        EXPECT_EQ(apres.join(u'|').toStdString(), avant.join(u'|').toStdString()) << c.nom;
    }
    // Neither link's target was created by the refused exports.
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("cible.tm4"))));
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("t.csv"))));

    // What was refused is a whole dossier once its header is mended.
    const QString repare = out(QStringLiteral("hdr.tm4"));
    {
        QFile fichier(repare);
        ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
        fichier.write(sain.left(16));
    }
    const sql::Connection db(repare, sql::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalarText(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")),
              exemple.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")));
}

// Each case copies the dossier and puts an infinite value in one exported column. 1e309 overflows
// a double to infinity, and the texts '-1e999 euros' and '1e309' are reported as infinite too.
// Exporting to an existing file or to a new name fails with a message naming the copy and the
// column header. Neither output appears or changes, and the copy keeps its bytes.
TEST_F(CsvExport, ANumberThatIsNotOneIsRefusedAndNothingIsWritten)
{
    const QString existing = out(QStringLiteral("existant.csv"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ancien contenu\n");
    }
    const struct {
        const char *sql;
        int source;
        const char *colonne;
    } cases[] = {
        {"UPDATE contrats SET c_salaire_brut = 1e309 WHERE c_id = 4;", csvexport::ContratsPayes, "Salaire brut"},
        {"UPDATE contrats SET c_nbre_heures = -1e309 WHERE c_id = 1;", csvexport::ContratsPayes, "Heures"},
        {"UPDATE frais SET f_montant = '-1e999 euros' WHERE f_id = 2;", csvexport::Frais, "Montant"},
        {"INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2026-01-05 00:00:00.000', '1e309');",
         csvexport::HistoriquePoleEmploi, "Montant"},
    };
    for (const auto &c : cases) {
        const QString abime = out(QStringLiteral("abime.tm4"));
        // QFile::copy does not overwrite, so the previous case's copy is removed first. Each case
        // then starts from the fixture's rows alone.
        QFile::remove(abime);
        ASSERT_TRUE(QFile::copy(dossier.path(), abime));
        ASSERT_TRUE(sql::Connection(abime).exec(QString::fromLatin1(c.sql))) << c.sql;
        const QByteArray before = fileBytes(abime);
        for (const QString &path : {existing, out(QStringLiteral("nouveau.csv"))}) {
            const csvexport::Resultat result = csvexport::exporte(abime, c.source, path, true);
            EXPECT_FALSE(result.ok) << c.sql;
            EXPECT_EQ(result.message,
                      QStringLiteral("Le dossier « %1 » contient dans « %2 » une valeur infinie, qui n'est pas un "
                                     "nombre valable : aucun fichier n'a été écrit.")
                          .arg(abime, QString::fromUtf8(c.colonne)));
        }
        EXPECT_EQ(fileBytes(existing), QByteArray("ancien contenu\n"));
        EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("nouveau.csv"))));
        EXPECT_EQ(fileBytes(abime), before);
    }
}

TEST_F(CsvExport, ReadOnlyDossierExportsAsUsual)
{
    // With an UnwritableDossier held over the dossier's path, the export still succeeds and writes
    // the usual lines.
    UnwritableDossier readOnly(dossier.path());
    const csvexport::Resultat result =
        csvexport::exporte(dossier.path(), csvexport::HistoriqueCongesSpectacles, out(QStringLiteral("c.csv")), false);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(fileBytes(out(QStringLiteral("c.csv"))), "2026-03-05 00:00:00.000,1500\n" + comment);
}

TEST_F(CsvExport, NotesCannotBecomeFormulasAndTheFileIsTheOwnersOnly)
{
    // The note "=1+1" gets an apostrophe and, having no comma, no quotes.
    dossier.exec(QStringLiteral("DELETE FROM frais; INSERT INTO frais (f_categorie, f_details, f_montant, f_date) "
                                "VALUES (1, '=1+1', -12.5, '2026-03-05 00:00:00.000');"));
    const QString path = out(QStringLiteral("Frais.csv"));
    // An existing file open to everyone is replaced by the owner's only.
    {
        QFile existant(path);
        ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
        // 0x6666 sets read and write for owner, user, group and others in Qt's permission flags.
        // After the export the mode bits are 0600, so the earlier permissions are not kept.
        existant.setPermissions(QFileDevice::Permissions(0x6666));
    }
    ASSERT_TRUE(csvexport::exporte(dossier.path(), csvexport::Frais, path, false).ok);
    EXPECT_EQ(fileBytes(path), "Kilométrage,'=1+1,-12.5,2026-03-05 00:00:00.000,0\n" + comment);
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
}

// The comment takes its site from the AdresseSiteWeb setting. A trailing slash is dropped, and a
// line feed becomes a space so the comment stays on one line. An empty setting gives the comment
// without parentheses.
TEST_F(CsvExport, TheCommentNamesTheSiteOfTheSettingOnItsOwnLine)
{
    const struct {
        const char *setting;
        QByteArray comment;
    } cases[] = {{"https://www.exemple.org/", "#Généré par Tramelo (https://www.exemple.org)\n"},
                 {"https://a.fr\n2026-01-01,5", "#Généré par Tramelo (https://a.fr 2026-01-01,5)\n"},
                 {"", "#Généré par Tramelo\n"}};
    const QString path = out(QStringLiteral("h.csv"));
    for (const auto &c : cases) {
        prefs::writeText(QStringLiteral("AdresseSiteWeb"), QString::fromUtf8(c.setting));
        ASSERT_TRUE(csvexport::exporte(dossier.path(), csvexport::HistoriquePoleEmploi, path, false).ok);
        EXPECT_EQ(fileBytes(path), c.comment) << c.setting;
    }
    // Removing the setting brings back the default comment and leaves the settings as other tests
    // expect them.
    settings::store().remove(QStringLiteral("AdresseSiteWeb"));
    ASSERT_TRUE(csvexport::exporte(dossier.path(), csvexport::HistoriquePoleEmploi, path, false).ok);
    EXPECT_EQ(fileBytes(path), comment);
}

// The export is written into a plain file only: never over the journal that
// an interrupted write left beside a dossier (the dossier could no longer be
// put back), nor under such a name, nor over a pipe or a folder.
TEST_F(CsvExport, AnExportNeverTakesTheNameOfAJournalNorThePlaceOfWhatIsNoFile)
{
    const TestDossier interrompu{TestDossier::Nouveau{}};
    // The employers' addresses are read before the killed write, so the rollback can be checked
    // against them at the end.
    const QString adresses = interrompu.scalarText(QStringLiteral("SELECT group_concat(e_adresse) FROM employeurs;"));
    tueeEnEcrivant(interrompu.path(), "UPDATE employeurs SET e_adresse = hex(randomblob(3000));");
    const QString journal = interrompu.path() + QStringLiteral("-journal");
    ASSERT_GT(QFileInfo(journal).size(), 0);
    const QByteArray journalAvant = fileBytes(journal);
    const QString tube = out(QStringLiteral("tube.csv"));
    // A named pipe, a link to it and a folder stand for destinations that are not plain files.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString lienTube = out(QStringLiteral("lien.csv"));
    ASSERT_TRUE(QFile::link(tube, lienTube));
    const QString rep = out(QStringLiteral("rep.csv"));
    ASSERT_TRUE(QDir().mkdir(rep));
    const QStringList avant = QDir(dossier.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    // The journal's name of a dossier moved away is still that dossier's.
    const QString journalDUnAbsent = out(QStringLiteral("parti.nv3-wal"));
    // The destinations are the real journal, the fixture dossier's own -journal and -wal names
    // (which need not exist), the -wal name of a missing .nv3 dossier, the pipe, its link and the
    // folder. Every one gets the refusDeDestination message.
    for (const QString &path : {journal, dossier.path() + QStringLiteral("-journal"), dossier.path() + QStringLiteral("-wal"),
                                journalDUnAbsent, tube, lienTube, rep}) {
        const csvexport::Resultat result = csvexport::exporte(dossier.path(), csvexport::Frais, path, true);
        EXPECT_FALSE(result.ok) << qPrintable(path);
        EXPECT_FALSE(result.message.isEmpty()) << qPrintable(path);
        EXPECT_EQ(result.message, fichiers::refusDeDestination(path)) << qPrintable(path);
    }
    // The journal keeps its bytes, the pipe is still a pipe rather than a regular file, and the
    // folder listing is unchanged.
    EXPECT_EQ(fileBytes(journal), journalAvant);
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(tube).constData(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
    EXPECT_EQ(QDir(dossier.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), avant);

    // The interrupted write is still undone at the next opening.
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    EXPECT_EQ(ouverture.ouvre(interrompu.path(), OuvertureDossier::Origine::ParChemin).etat,
              ResultatOuverture::Etat::Ouvert);
    EXPECT_EQ(interrompu.scalarText(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    EXPECT_EQ(interrompu.scalarText(QStringLiteral("SELECT group_concat(e_adresse) FROM employeurs;")), adresses);
}
