// The pages a report prints on, read back from the PDF file as a reader gets
// them: their paper, and the text each one holds.
#include "kit/platform/ReportPrinter.h"

#include "base/Couleurs.h"
#include "base/TextView.h"

#include "TextePdf.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace {

const QSizeF a4(595, 842);

QString writes(const TextView &view, const QTemporaryDir &folder, const QString &name = QStringLiteral("rapport.pdf"))
{
    const QString path = folder.filePath(name);
    EXPECT_TRUE(reportprinter::printToPdf(*view.document(), path));
    return path;
}

void lines(TextView &view, int count, const QString &text, qreal size = 12)
{
    const TextAttributes attributes = makeTextAttributes(QStringLiteral("Lucida Grande"), size, Qt::black);
    for (int i = 1; i <= count; ++i)
        view.insertText(text.arg(i) + QStringLiteral("\n"), attributes);
}

} // namespace

TEST(PrintedPages, ReportsAndDrawnPagesAreA4WhateverTheLocale)
{
    // Where the locale is not French the paper is not A4 by default: each
    // report asks for it. A US locale is the furthest from it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir folder;
    TextView view;
    lines(view, 120, QStringLiteral("Ligne %1"));
    const QString report = writes(view, folder);
    const QString page = folder.filePath(QStringLiteral("fiche.pdf"));
    EXPECT_TRUE(reportprinter::printPageToPdf([](QPainter &painter) { painter.drawText(QPointF(20, 40), QStringLiteral("Fiche")); },
                                              QSizeF(TextView::PageWidth, TextView::PageHeight), page));
    QLocale::setDefault(before);

    for (const QString &path : {report, page}) {
        const QList<QSizeF> sizes = textepdf::tailles(path);
        ASSERT_FALSE(sizes.isEmpty()) << path.toStdString();
        for (const QSizeF &size : sizes)
            EXPECT_EQ(size, a4) << path.toStdString();
    }
    EXPECT_EQ(textepdf::tailles(report).size(), 3);
}

TEST(PrintedPages, APrinterHoldingLetterPaperIsSetUpForA4)
{
    // The print dialog opens on the printer's own paper, letter in many
    // places: the report's set-up turns it into A4 with the report's margins.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lettre.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(5, 5, 5, 5),
                                      QPageLayout::Point));
    ASSERT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);

    reportprinter::setUp(printer, QStringLiteral("Employeurs 2025 5 7"));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Point),
              QMarginsF(TextView::PageMargin, TextView::PageMargin, TextView::PageMargin, TextView::PageMargin));
    EXPECT_EQ(printer.docName(), QStringLiteral("Employeurs 2025 5 7"));

    TextView view;
    lines(view, 120, QStringLiteral("Ligne %1"));
    reportprinter::printOn(*view.document(), printer);
    const QList<QSizeF> sizes = textepdf::tailles(path);
    ASSERT_EQ(sizes.size(), 3);
    for (const QSizeF &size : sizes)
        EXPECT_EQ(size, a4);
}

TEST(PrintedPages, EachLineIsPrintedOnceWhereverThePagesBreak)
{
    // A line that begins a page touched the bottom edge of the page before and
    // was drawn there too, under the clip: on paper once, in the PDF's text
    // twice. Wrapped paragraphs and table rows break across pages as lines do.
    struct Case {
        const char *report;
        std::function<void(TextView &)> compose;
        int count;
        QString line;
    };
    const Case cases[] = {
        {"lines", [](TextView &view) { lines(view, 400, QStringLiteral("Ligne %1 du rapport")); }, 400,
         QStringLiteral("Ligne %1 du rapport")},
        {"large titles", [](TextView &view) { lines(view, 120, QStringLiteral("Titre %1"), 22); }, 120,
         QStringLiteral("Titre %1")},
        {"table rows",
         [](TextView &view) {
             QTextTableFormat format;
             format.setBorder(0);
             format.setCellPadding(0);
             format.setCellSpacing(0);
             QTextTable *table = view.cursor().insertTable(300, 2, format);
             for (int row = 0; row < 300; ++row)
                 table->cellAt(row, 0).firstCursorPosition().insertText(QStringLiteral("Rang %1").arg(row + 1));
         },
         300, QStringLiteral("Rang %1")},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.report);
        TextView view;
        c.compose(view);
        const QStringList pages = textepdf::pages(writes(view, folder));
        ASSERT_GE(pages.size(), 3);
        for (int i = 1; i <= c.count; ++i)
            EXPECT_EQ(textepdf::occurrences(pages, c.line.arg(i)), 1) << c.line.arg(i).toStdString();
    }
}

TEST(PrintedPages, ALongReportKeepsEachLineOnOnePage)
{
    // Qt lays a long text out in steps; where a step began next to a page's
    // edge it left a line across it, printed at the foot of one page and the
    // head of the next (a contract list of twenty years, page 286).
    TextView view;
    lines(view, 9000, QStringLiteral("%1 au %1 Contrat numéro %1"));
    QTemporaryDir folder;
    const QStringList pages = textepdf::pages(writes(view, folder));
    ASSERT_GE(pages.size(), 100);
    QHash<QString, int> counts;
    for (const QString &page : pages)
        for (const QString &line : page.split(QLatin1Char('\n')))
            ++counts[line.simplified()];
    QStringList twice;
    for (int i = 1; i <= 9000; ++i) {
        const QString line = QStringLiteral("%1 au %1 Contrat numéro %1").arg(i);
        if (counts.value(line) != 1)
            twice << QStringLiteral("%1 (%2)").arg(line).arg(counts.value(line));
    }
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QStringLiteral(", ")).toStdString();
}

TEST(PrintedPages, ARunKeptWithItsFirstParagraphMovesWholeToTheNextPage)
{
    // A letter's signature: a name, then its address and a closing line kept
    // with it. Where the page ends under the name, the run goes to the next
    // page together; a run taller than a page breaks as any text.
    struct Case {
        int before;
        int kept;
        bool together;
    };
    const TextAttributes attributes = makeTextAttributes(QStringLiteral("Lucida Grande"), 12, Qt::black);
    QTemporaryDir folder;
    for (const Case c : {Case{57, 3, true}, Case{58, 3, true}, Case{20, 3, true}, Case{40, 70, false}}) {
        SCOPED_TRACE(testing::Message() << c.before << " lines, then " << c.kept << " kept");
        TextView view;
        lines(view, c.before, QStringLiteral("Ligne %1"));
        view.insertText(QStringLiteral("Signature\n"), attributes);
        QTextBlockFormat kept = view.cursor().blockFormat();
        kept.setProperty(TextView::KeepWithPrevious, true);
        view.setParagraphAttributes(kept);
        for (int i = 1; i <= c.kept; ++i)
            view.insertText(QStringLiteral("Suite %1").arg(i) + (i < c.kept ? QStringLiteral("\n") : QString()),
                            attributes);
        const QStringList pages = textepdf::pages(writes(view, folder));
        ASSERT_FALSE(pages.isEmpty());
        int page = 0;
        while (page < pages.size() && !pages.at(page).contains(QStringLiteral("Signature")))
            ++page;
        ASSERT_LT(page, pages.size());
        const bool together = pages.at(page).contains(QStringLiteral("Suite %1").arg(c.kept));
        EXPECT_EQ(together, c.together);
        for (int i = 1; i <= c.kept; ++i)
            EXPECT_EQ(textepdf::occurrences(pages, QStringLiteral("Suite %1").arg(i)), 1) << i;
        EXPECT_EQ(textepdf::occurrences(pages, QStringLiteral("Ligne %1").arg(c.before)), 1);
    }
}
