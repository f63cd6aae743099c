/*
 * Drives the CSV export and import windows on a new dossier, with a ScriptedPresenter that records
 * each alert and answers open panels as scripted. The export fixture seeds one tax-history row and
 * points the window's desktop at the dossier's folder. Each export test shows the window for a
 * screen's tag, sets the dossier path, then clicks export or calls export_ and checks the alerts,
 * the window's visibility and the bytes on disk. Import tests parse a CSV, choose a field above
 * each column through setColumnMapping, import, and count employer rows. Separator and encoding
 * choices take effect only after changeOption rereads the file.
 */
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "datafile/CsvImport.h"
#include "datafile/Ecriture.h"
#include "kit/controls/DataTableHeaderView.h"
#include "kit/controls/PopUpTableHeaderCell.h"
#include "kit/controls/RVSwitch.h"

#include "../DossierFixtures.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sys/stat.h>

namespace {

// Compared whole against the alert message, so any change to the windows' wording has to be made
// here too.
const QString noFile =
    QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");

class CsvExportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One row in fiscalitehistorique gives the 'Historique Fiscalité' source something to
        // write; the first test reads it back as '2026-03-05 00:00:00.000,1500', the amount 1500.0
        // written without its decimal part.
        dossier.exec(QStringLiteral("INSERT INTO fiscalitehistorique (fh_date, fh_montant) VALUES "
                                    "('2026-03-05 00:00:00.000', 1500.0);"));
        // Every export of these tests lands in the dossier's own folder, so the files can be read
        // back from dossier.folder().
        window.setDesktop(dossier.folder());
    }

    // As the main window shows it for a screen's tag.
    void showForTag(int tag, const QString &file)
    {
        window.show();
        window.source()->setCurrentIndex(tag);
        window.setFile(file);
        // sourceHasChanged runs after both the index and the file are set, so the output path it
        // derives follows the new source, as '<desktop>/<source title>.csv'.
        window.sourceHasChanged();
    }

    TestDossier dossier{TestDossier::Nouveau{}};
    ScriptedPresenter presenter;
    CSVExportWindowController window;
};

} // namespace

TEST_F(CsvExportWindow, ShowsTheSourceOfTheTagAndWritesItOnTheDesktop)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Export CSV"));
    // The source pop-up has five entries; tag 3 selects 'Historique Fiscalité', tag 1 'Frais' and
    // index 0 'Contrats payés', as the paths below show.
    EXPECT_EQ(window.source()->count(), 5);
    showForTag(3, dossier.path());
    EXPECT_EQ(window.source()->currentText(), QStringLiteral("Historique Fiscalité"));
    const QString expected = dossier.folder() + QStringLiteral("/Historique Fiscalité.csv");
    EXPECT_EQ(window.outputPath()->text(), expected);

    // With the header switch off the file holds only the data line, then the generator's trailer
    // line, as the expected bytes show.
    window.addHeader()->setChecked(false);
    window.exportButton()->click();
    // A successful export raises no alert and hides the window; a refused one keeps it shown, as
    // the next tests check.
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(fileBytes(expected), QByteArray("2026-03-05 00:00:00.000,1500\n#Généré par Tramelo (https://www.tramelo.fr)\n"));

    // Shown again for another screen: its own source, the path agreeing with it.
    window.hide();
    showForTag(1, dossier.path());
    EXPECT_EQ(window.outputPath()->text(), dossier.folder() + QStringLiteral("/Frais.csv"));
    window.hide();
    // A plain show, with no tag given, puts the source back at index 0, and the output path
    // follows that source rather than keeping 'Frais.csv'.
    window.show();
    EXPECT_EQ(window.source()->currentIndex(), 0);
    EXPECT_EQ(window.outputPath()->text(), dossier.folder() + QStringLiteral("/Contrats payés.csv"));
    // The grab is written beside the dossier and is not compared with anything.
    ASSERT_TRUE(widgettesting::grabToPng(window, dossier.filePath(QStringLiteral("export.png"))));
}

TEST_F(CsvExportWindow, NoDossierOrAFailedWriteIsToldAndTheWindowStays)
{
    // An empty dossier path means no dossier is open: export_ alerts once with the no-file text
    // under the window's title and writes nothing.
    showForTag(0, QString());
    window.export_();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Export CSV"));
    EXPECT_EQ(presenter.alerts.first().message, noFile);
    EXPECT_EQ(presenter.alerts.first().button1, QStringLiteral("Fermer"));
    EXPECT_FALSE(QFileInfo::exists(dossier.folder() + QStringLiteral("/Contrats payés.csv")));

    // A desktop folder that cannot be made: a regular file stands in its way
    // (as root, no read-only folder can be made).
    {
        // The inner scope closes the QFile, so an empty regular file exists on disk before a
        // desktop folder is asked for beneath it.
        QFile obstacle(dossier.filePath(QStringLiteral("obstacle")));
        ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    }
    // Making '<obstacle>/Bureau' fails because 'obstacle' is a file; the alert quotes the full
    // desktop path and says no file was written.
    window.setDesktop(dossier.filePath(QStringLiteral("obstacle/Bureau")));
    window.setFile(dossier.path());
    window.export_();
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.at(1).message,
              QStringLiteral("Le dossier « %1 » n'a pas pu être créé : aucun fichier n'a été écrit.")
                  .arg(dossier.filePath(QStringLiteral("obstacle/Bureau"))));
    EXPECT_TRUE(window.isVisible());

    // A dossier path that names nothing.
    window.setDesktop(dossier.folder());
    // A dossier path that names nothing: the alert mentions 'introuvable', and the export must not
    // create the dossier file while trying to read it.
    window.setFile(dossier.filePath(QStringLiteral("absent.tm4")));
    window.export_();
    ASSERT_EQ(presenter.alerts.size(), 3);
    EXPECT_TRUE(presenter.alerts.at(2).message.contains(QStringLiteral("introuvable")));
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("absent.tm4"))));
    EXPECT_FALSE(QFileInfo::exists(dossier.folder() + QStringLiteral("/Contrats payés.csv")));
    // exportToFile reports the same failure through its ok flag when called directly with a
    // source's name.
    EXPECT_FALSE(window.exportToFile(QStringLiteral("Employeurs")).ok);
}

// The name the window writes to holds a dossier: it is told, and kept.
TEST_F(CsvExportWindow, AnExistingDossierIsNeverReplaced)
{
    const QString frais = dossier.folder() + QStringLiteral("/Frais.csv");
    // A dossier copy sits at the very path the tag 1 export writes, 'Frais.csv'.
    ASSERT_TRUE(QFile::copy(dossier.path(), frais));
    // Bytes kept before the click, to show the refused export left the copy untouched.
    const QByteArray avant = fileBytes(frais);
    showForTag(1, dossier.path());
    window.exportButton()->click();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Export CSV"));
    EXPECT_EQ(presenter.alerts.first().message,
              QStringLiteral("Le fichier Frais.csv est un dossier : l'export ne le remplacera pas."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(fileBytes(frais), avant);
}

// A pipe or a folder of the export's name on the desktop: told, and left as it is.
TEST_F(CsvExportWindow, WhatIsNoPlainFileIsNeverReplaced)
{
    const QString frais = dossier.folder() + QStringLiteral("/Frais.csv");
    // mkfifo returns 0 on success: a named pipe now sits where the tag 1 export would write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(frais).constData(), 0600), 0);
    const QString historique = dossier.folder() + QStringLiteral("/Historique Fiscalité.csv");
    // A directory takes the name of the tag 3 export.
    ASSERT_TRUE(QDir().mkdir(historique));
    // The alerts are cleared in each pass, so exactly one alert is expected per refused
    // destination; its text is whatever fichiers::refusDeDestination builds for that path.
    for (const auto &[tag, path] : {std::pair{1, frais}, std::pair{3, historique}}) {
        presenter.alerts.clear();
        showForTag(tag, dossier.path());
        window.exportButton()->click();
        ASSERT_EQ(presenter.alerts.size(), 1) << qPrintable(path);
        EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Export CSV"));
        EXPECT_EQ(presenter.alerts.first().message, fichiers::refusDeDestination(path));
        EXPECT_TRUE(window.isVisible());
    }
    struct stat etat {};
    // stat afterwards shows the path is still a FIFO, so the export neither removed nor replaced
    // the pipe.
    ASSERT_EQ(::stat(QFile::encodeName(frais).constData(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
    EXPECT_TRUE(QFileInfo(historique).isDir());
}

namespace {

class CsvImportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the dossier is set here; the CSV file comes later through an open panel, parse or
        // setCSVFile.
        window.setFile(dossier.path());
    }

    // EXPECT_TRUE, not ASSERT_TRUE, because gtest's ASSERT macros cannot be used in a function
    // that returns a value. The bytes are written as given, so each test picks its own encoding,
    // and the QFile closes when it leaves scope, before the path is used.
    QString writeCsv(const QString &name, const QByteArray &bytes)
    {
        const QString path = dossier.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A new dossier already holds one employer: the count is 4 after three are imported and stays
    // 1 when an import writes nothing.
    int employers() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")); }

    TestDossier dossier{TestDossier::Nouveau{}};
    ScriptedPresenter presenter;
    CSVImportWindowController window;
};

// A names' line of three fields, then four lines: a quoted name holding a comma and an address
// with doubled quotes and a newline, a line of two fields, one of one field, one of four. The
// widest line sets the grid to four columns, the fourth titled Col_3, and missing fields read as
// empty cells.
const QByteArray ragged = "Nom,Ville,Adresse\n"
                          "\"Théâtre, du Soleil\",Paris,\"Route du \"\"Champ\"\"\nde Manœuvre\"\n"
                          "Cirque d'Hiver,Paris\n"
                          "Sans ville\n"
                          "Opéra,Lyon,Place de la Comédie,en trop\n";

} // namespace

TEST_F(CsvImportWindow, ReadsChoosesAndImports)
{
    // The names-on-first-line switch starts on, so the first line is taken as names and is not a
    // row.
    EXPECT_TRUE(window.areColumnsOnFirstLine()->isOn());
    // The open panel that open() shows is answered with the path of the CSV just written.
    presenter.answerOpenPanels({writeCsv(QStringLiteral("employeurs.csv"), ragged)});
    window.open();
    EXPECT_EQ(window.CSVFile(), dossier.filePath(QStringLiteral("employeurs.csv")));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    // The names' line is not shown: the grid holds what the import adds.
    QAbstractItemModel *model = window.list()->model();
    // Four rows because the names' line is left out; four columns because the widest line has four
    // fields.
    ASSERT_EQ(model->rowCount(), 4);
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Col_3"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("Route du \"Champ\"\nde Manœuvre"));
    // 'Cirque d'Hiver,Paris' has no third field, shown as an empty cell.
    EXPECT_EQ(model->index(1, 2).data().toString(), QString());
    for (int column = 0; column < 4; ++column) {
        // Every column gets a pop-up header cell listing the ignore entry, then the eight employer
        // fields.
        ASSERT_NE(window.header()->headerCell(column), nullptr);
        EXPECT_EQ(window.header()->headerCell(column)->itemTitles(),
                  QStringList({QStringLiteral("- Ne pas importer -"), QStringLiteral("Raison Sociale"),
                               QStringLiteral("Adresse"), QStringLiteral("Code Postal"), QStringLiteral("Commune"),
                               QStringLiteral("E-mail"), QStringLiteral("Interlocuteur"),
                               QStringLiteral("Téléphone"), QStringLiteral("Fax")}));
    }
    // Every column starts on the ignore entry until a field is chosen.
    EXPECT_EQ(window.columnMapping(), QStringList(4, QStringLiteral("- Ne pas importer -")));

    ASSERT_TRUE(window.setColumnMapping(0, QStringLiteral("Raison Sociale")));
    ASSERT_TRUE(window.setColumnMapping(1, QStringLiteral("Commune")));
    ASSERT_TRUE(window.setColumnMapping(2, QStringLiteral("Adresse")));
    // Théâtre, Cirque d'Hiver and Opéra have both a name and a town and are imported; 'Sans ville'
    // has no town and is counted as ignored. Opéra's fourth field is in an unmapped column and is
    // dropped.
    window.importButton()->click();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Importation CSV"));
    EXPECT_EQ(presenter.alerts.first().message,
              QStringLiteral("3 employeurs ont été importés. 1 ligne a été ignorée : il lui manque la raison sociale "
                             "ou la commune."));
    EXPECT_EQ(employers(), 4);
    // The quoted address keeps one quote for each doubled pair and its newline.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_adresse FROM employeurs WHERE e_raison_sociale = ?;"),
                                 {QStringLiteral("Théâtre, du Soleil")}),
              QStringLiteral("Route du \"Champ\"\nde Manœuvre"));
    ASSERT_TRUE(widgettesting::grabToPng(window, dossier.filePath(QStringLiteral("import.png"))));
}

TEST_F(CsvImportWindow, ThePreviewShowsTheLinesTheImportAddsAsTheFirstLineSwitchSays)
{
    window.resize(900, 600);
    window.show();
    window.parse(writeCsv(QStringLiteral("e.csv"), ragged));
    ASSERT_TRUE(window.setColumnMapping(0, QStringLiteral("Raison Sociale")));
    ASSERT_TRUE(window.setColumnMapping(1, QStringLiteral("Commune")));
    const QStringList mapping = window.columnMapping();

    struct Case {
        bool namesOnFirstLine;
        int rows;
        QString firstName;
    };
    // The user's clicks on the switch, off then on again.
    const Case cases[] = {{false, 5, QStringLiteral("Nom")}, {true, 4, QStringLiteral("Théâtre, du Soleil")}};
    for (const Case &c : cases) {
        QTest::mouseClick(window.areColumnsOnFirstLine(), Qt::LeftButton);
        ASSERT_EQ(window.areColumnsOnFirstLine()->isOn(), c.namesOnFirstLine);
        const QAbstractItemModel *model = window.list()->model();
        // The model and dataSource agree on the row count, so the grid holds exactly the lines the
        // import will read.
        ASSERT_EQ(model->rowCount(), c.rows) << c.namesOnFirstLine;
        EXPECT_EQ(window.dataSource().size(), c.rows);
        EXPECT_EQ(model->index(0, 0).data().toString(), c.firstName);
        EXPECT_EQ(model->columnCount(), 4);
        // The fields chosen above the columns stay chosen.
        EXPECT_EQ(window.columnMapping(), mapping);
    }

    // The grid's rows are the lines the import counts: the one without a town is left.
    window.import();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().message,
              QStringLiteral("3 employeurs ont été importés. 1 ligne a été ignorée : il lui manque la raison sociale "
                             "ou la commune."));
    // After the second click the switch is on again, so 'Nom' is read as the names' line and never
    // becomes an employer.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = 'Nom';")), 0);
}

TEST_F(CsvImportWindow, RefusedMappingsWriteNothing)
{
    window.parse(writeCsv(QStringLiteral("e.csv"), ragged));
    window.setColumnMapping(0, QStringLiteral("Raison Sociale"));
    // Two columns mapped to 'Raison Sociale' make the next import alert with the different-header
    // message and write nothing.
    window.setColumnMapping(1, QStringLiteral("Raison Sociale"));
    window.setColumnMapping(2, QStringLiteral("Commune"));
    window.import();
    window.setColumnMapping(1, QStringLiteral("Adresse"));
    // With the town column back to ignore, no Commune is chosen, so the second import is refused
    // with the other message.
    window.setColumnMapping(2, QStringLiteral("- Ne pas importer -"));
    window.import();
    EXPECT_EQ(presenter.alertMessages(),
              QStringList({QStringLiteral("Veuillez choisir une en-tête DIFFERENTE pour chacune des colonnes à importer."),
                           QStringLiteral("Pour importer des employeurs, vous devez sélectionner au moins une Raison "
                                          "Sociale et une Commune.")}));
    // With the dossier path cleared, the import alerts with the no-file text even once the mapping
    // below is valid again.
    window.setFile(QString());
    window.setColumnMapping(2, QStringLiteral("Commune"));
    window.import();
    ASSERT_EQ(presenter.alerts.size(), 3);
    EXPECT_EQ(presenter.alerts.at(2).title, QStringLiteral("Export PDF"));
    EXPECT_EQ(presenter.alerts.at(2).message, noFile);
    // None of the three attempts wrote a row: only the new dossier's employer is left.
    EXPECT_EQ(employers(), 1);
}

TEST_F(CsvImportWindow, WrongEncodingIsToldAndAnotherEncodingRereads)
{
    // Latin-1 bytes for 'Théâtre;Nîmes', which are not valid UTF-8.
    const QString latin1 = writeCsv(QStringLiteral("latin1.csv"), QStringLiteral("Théâtre;Nîmes\n").toLatin1());
    // The file's one line is an employer, not the columns' names.
    window.areColumnsOnFirstLine()->setOn(false);
    window.setCSVFile(latin1);
    // Index 1 splits on ';': the rereading below yields two columns for this one line.
    window.separator()->setCurrentIndex(1);
    // changeOption rereads the file; with the default encoding, index 1, the bytes are refused as
    // not UTF-8, one alert is raised and the grid stays empty.
    window.changeOption();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Importation CSV"));
    EXPECT_TRUE(presenter.alerts.first().message.contains(QStringLiteral("n'est pas un texte en UTF-8")));
    EXPECT_EQ(window.list()->model()->rowCount(), 0);

    // With no rows read the import raises a second alert and adds nothing.
    window.import();
    EXPECT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(employers(), 1);

    // Mac OS Roman reads every byte: a reading without alert, and the mapping
    // starts again from "- Ne pas importer -".
    window.encoding()->setCurrentIndex(0);
    window.changeOption();
    EXPECT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(window.list()->model()->rowCount(), 1);
    EXPECT_EQ(window.columnMapping(), QStringList(2, QStringLiteral("- Ne pas importer -")));
    window.setColumnMapping(0, QStringLiteral("Raison Sociale"));
    // Leaving index 0 and coming back rereads the file each time, so the chosen 'Raison Sociale'
    // is lost even though the encoding ends where it was.
    window.encoding()->setCurrentIndex(1);
    window.changeOption();
    window.encoding()->setCurrentIndex(0);
    window.changeOption();
    EXPECT_EQ(window.columnMapping(), QStringList(2, QStringLiteral("- Ne pas importer -")));
}

// A French spreadsheet's Latin-1 export, read in the encoding after the
// first six, whose places in the pop-up are kept.
TEST_F(CsvImportWindow, ALatin1SpreadsheetIsImportedInWindows1252)
{
    // The encoding pop-up starts at index 1 and lists exactly csvimport::encodages(), in order,
    // seven entries.
    EXPECT_EQ(window.encoding()->currentIndex(), 1);
    ASSERT_EQ(window.encoding()->count(), 7);
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(window.encoding()->itemText(index), csvimport::encodages().at(index));
    EXPECT_EQ(window.encoding()->itemText(6), QStringLiteral("Windows-1252 (Latin-1)"));

    // Latin-1 bytes with accents; Windows-1252 decodes them to the same characters, so no alert
    // follows.
    window.setCSVFile(writeCsv(QStringLiteral("tableur.csv"),
                               QStringLiteral("Nom;Ville\nThéâtre Gérard;Besançon\n").toLatin1()));
    window.separator()->setCurrentIndex(1);
    window.encoding()->setCurrentIndex(6);
    window.changeOption();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    window.setColumnMapping(0, QStringLiteral("Raison Sociale"));
    window.setColumnMapping(1, QStringLiteral("Commune"));
    window.import();
    // The town read back from the dossier shows 'ç' survived the decoding.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_commune FROM employeurs WHERE e_raison_sociale = ?;"),
                                 {QStringLiteral("Théâtre Gérard")}),
              QStringLiteral("Besançon"));
}

TEST_F(CsvImportWindow, UnwritableDossierIsToldAndKeptAsItWas)
{
    window.parse(writeCsv(QStringLiteral("e.csv"), ragged));
    window.setColumnMapping(0, QStringLiteral("Raison Sociale"));
    window.setColumnMapping(1, QStringLiteral("Commune"));
    {
        // The import runs while readOnly is alive; the closing brace ends it before the alerts and
        // the count are checked.
        UnwritableDossier readOnly(dossier.path());
        window.import();
    }
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().message.startsWith(QStringLiteral("L'importation a échoué")));
    // The failed write leaves the employer count at the new dossier's one.
    EXPECT_EQ(employers(), 1);

    // A dossier path that names nothing is reported as 'introuvable', and the import does not
    // create the file.
    window.setFile(dossier.filePath(QStringLiteral("absent.tm4")));
    window.import();
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_TRUE(presenter.alerts.at(1).message.contains(QStringLiteral("introuvable")));
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("absent.tm4"))));
}

TEST_F(CsvExportWindow, AMissingDesktopFolderIsMadeForTheExport)
{
    // A new account whose desktop folder was never made.
    const QString bureau = dossier.filePath(QStringLiteral("maison/Bureau"));
    // Neither 'maison' nor 'Bureau' exists; export_ makes both levels before writing the file of
    // source 0.
    window.setDesktop(bureau);
    showForTag(0, dossier.path());
    window.export_();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    // isFile, not only exists: a regular file named after the default source is written in the new
    // folder.
    EXPECT_TRUE(QFileInfo(bureau + QStringLiteral("/Contrats payés.csv")).isFile());
    EXPECT_FALSE(window.isVisible());
}
