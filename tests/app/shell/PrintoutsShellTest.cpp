// The printouts of a real dossier: the whole PDF dossier written by the main
// window controller, and every screen's report through its print menu.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/windows/PdfDossier.h"
#include "kit/Screen.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/platform/ReportPrinter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

namespace {

// Reads a whole file. A file that cannot be opened gives an empty array, which then fails the PDF
// header check below instead of stopping the test.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(ShellTest, TheWholePdfDossierOfTheExampleIsWrittenOnA4Pages)
{
    const QDate day(2025, 5, 15);
    TestDossier dossier{TestDossier::Exemple{0, day}};
    reopenAtStart(dossier.path());
    Controller &c = start(day);
    // The controller must have opened the test dossier, since the folder name checked below is
    // derived from that file's name.
    ASSERT_EQ(c.file(), dossier.path());
    // A storage folder gone since start-up: it is made again, with its parents.
    const QString storage = documents.filePath(QStringLiteral("Stockage/Dossiers PDF"));
    // The preference is set after start-up, so the write must take the storage path from it at the
    // time the dossier is written.
    prefs::writeText(QStringLiteral("prefsStockage"), storage);

    // A list of SectionCount entries, each 1, is passed. The folder is then expected to hold
    // exactly one file per section of PdfDossier::sections().
    c.willCreatePdfFolder(QList<qint64>(PdfDossier::SectionCount, 1));

    // The files go in a subfolder named after the dossier file, which completeBaseName strips of
    // its last extension only.
    const QDir folder(QDir(storage).filePath(QFileInfo(dossier.path()).completeBaseName()));
    QStringList expected;
    for (const PdfDossier::Section &section : PdfDossier::sections())
        expected << section.fileName;
    expected.sort();
    // Hidden files are listed too, so a stray temporary file left by the write would make the two
    // sorted lists differ.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    for (const QString &name : expected) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray pdf = contents(folder.filePath(name));
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        // Every page is an A4 page, in points.
        const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[([^\\]]*)\\]"));
        int pages = 0;
        // The bytes are read as Latin-1, so each byte maps to one character and every MediaBox
        // entry can be matched as text; each match counts as one page.
        for (const QRegularExpressionMatch &match : mediaBox.globalMatch(QString::fromLatin1(pdf))) {
            ++pages;
            // 595 by 842 points is A4 at 72 points per inch; simplified() collapses the whitespace
            // inside the brackets before comparing.
            EXPECT_EQ(match.captured(1).simplified(), QStringLiteral("0 0 595.000000 842.000000"));
        }
        EXPECT_GE(pages, 1);
    }
    // The finished folder is opened exactly once, as a file URL, and nothing else is opened.
    EXPECT_EQ(openedUrls, QStringList{QUrl::fromLocalFile(folder.path()).toString()});
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ShellTest, EveryScreenPrintsItsReportUnderItsJobTitle)
{
    const QDate day(2025, 5, 15);
    TestDossier dossier{TestDossier::Exemple{0, day}};
    reopenAtStart(dossier.path());
    Controller &c = start(day);
    QStringList titles;
    QStringList firstLines;
    // The print handler is replaced, so each report is captured instead of printed: its job title
    // and the first line of its plain text are recorded. Returning true reports the print as done.
    reportprinter::setHandlers({[&](const QTextDocument &document, const QString &title) {
                                    titles << title;
                                    firstLines << document.toPlainText().section(QLatin1Char('\n'), 0, 0);
                                    return true;
                                },
                                {}});
    // Tabs are walked in table order, so the expected lists below follow that order. A tab with no
    // screen, or whose screen has no print menu, is skipped and leaves no entry.
    for (int index = 0; index < Controller::onglets().size(); ++index) {
        Screen *screen = Controller::onglets().at(index).screen ? c.screenOfTab(index) : nullptr;
        if (!screen || !screen->printMenu())
            continue;
        (c.*(Controller::onglets().at(index).show))(nullptr);
        screen->printMenu()->printAction()->trigger();
    }
    // The default handlers come back, so later tests print the usual way.
    reportprinter::setHandlers({});

    // Each title is the report's name followed by the day passed to start(). The monthly update is
    // the exception: its title carries a year and a month.
    EXPECT_EQ(titles, QStringList({QStringLiteral("Activité dans la période de référence 2025 5 15"),
                                   QStringLiteral("Employeurs 2025 5 15"), QStringLiteral("Liste des contrats 2025 5 15"),
                                   QStringLiteral("Frais professionnels 2025 5 15"),
                                   QStringLiteral("Sécurité Sociale 2025 5 15"),
                                   QStringLiteral("Congés Spectacles 2025 5 15"), QStringLiteral("Fiscalité 2025 5 15"),
                                   QStringLiteral("Actualisation mensuelle 2025 4"),
                                   QStringLiteral("Droits voisins 2025 5 15")}));
    // No employer is selected when the tab is first shown: the list comes first.
    EXPECT_EQ(firstLines,
              QStringList({QStringLiteral("Activité dans la période de référence"),
                           QStringLiteral("Liste des employeurs"), QStringLiteral("Liste des contrats"),
                           QStringLiteral("Frais professionnels"), QStringLiteral("Compte rendu de Sécurité Sociale"),
                           QStringLiteral("Congés Spectacles"), QStringLiteral("Fiscalité"),
                           QStringLiteral("Actualisation mensuelle"), QStringLiteral("Droits voisins")}));
    // No alert was raised by any of the prints.
    EXPECT_TRUE(presenter.alerts.isEmpty());
}
