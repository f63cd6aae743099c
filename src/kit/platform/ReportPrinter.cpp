#include "kit/platform/ReportPrinter.h"

#include "base/TextView.h"

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The page is laid out in points, one unit each (612 units wide), so fonts
// are given in the same unit: a font of 12 points is 12 units high on paper,
// whatever the resolution of the screen the report was composed on. Images
// and tab stops are already in that unit.
void layOutInPoints(QTextDocument &document)
{
    auto inPoints = [](QTextCharFormat &format) {
        if (!format.hasProperty(QTextFormat::FontPointSize))
            return false;
        const int size = std::max(1, qRound(format.fontPointSize()));
        format.clearProperty(QTextFormat::FontPointSize);
        format.setProperty(QTextFormat::FontPixelSize, size);
        return true;
    };
    QFont font = document.defaultFont();
    if (font.pointSizeF() > 0)
        font.setPixelSize(std::max(1, qRound(font.pointSizeF())));
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setUseDesignMetrics(true);
    document.setDefaultTextOption(option);

    struct Change {
        int position;
        int length;
        QTextCharFormat format;
        bool block;
    };
    QList<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCharFormat blockFormat = block.charFormat();
        if (inPoints(blockFormat))
            changes.append({block.position(), 0, blockFormat, true});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (inPoints(format))
                changes.append({fragment.position(), fragment.length(), format, false});
        }
    }
    QTextCursor cursor(&document);
    for (const Change &change : changes) {
        cursor.setPosition(change.position);
        if (change.block) {
            cursor.setBlockCharFormat(change.format);
            continue;
        }
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
}


// The stamp ends a report after twelve tabs, on a line of its own. A report's
// stops are set for its columns and may carry those tabs past the right margin:
// the stamp then wrapped under a line left empty, often onto a page of its own.
// On the stamp's line the tabs keep the default stops, which put it at 336 points.
void stampOnDefaultStops(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool stamp = false;
        for (auto it = block.begin(); !it.atEnd() && !stamp; ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            stamp = format.isImageFormat() &&
                    format.toImageFormat().name().endsWith(QLatin1String("tampon.png"));
        }
        if (!stamp || block.blockFormat().tabPositions().isEmpty())
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(QTextFormat::TabPositions);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Where a paragraph's lines are laid out: the top of its first and the bottom
// of its last (a line moved to the next page leaves its paragraph's own box
// on the page before).
qreal topOfLines(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout->position().y() + (layout->lineCount() > 0 ? layout->lineAt(0).y() : 0);
}

qreal bottomOfLines(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return layout->position().y();
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    return layout->position().y() + line.y() + line.height();
}

// A run of paragraphs marked to stay with the one before them (a letter's
// signature and closing line) that a page break would split moves whole to
// the next page, so that no page holds only its last lines. A run taller than
// a page is left to break.
void keepRunsTogether(QTextDocument &document)
{
    const qreal pageHeight = document.pageSize().height();
    if (pageHeight <= 0)
        return;
    auto kept = [](const QTextBlock &block) {
        return block.isValid() && block.blockFormat().boolProperty(TextView::KeepWithPrevious);
    };
    for (QTextBlock first = document.begin(); first.isValid(); first = first.next()) {
        if (kept(first) || !kept(first.next()))
            continue;
        QTextBlock last = first.next();
        while (kept(last.next()))
            last = last.next();
        const qreal top = topOfLines(first);
        const qreal bottom = bottomOfLines(last);
        // Page breaks fall on whole 64ths, as lines do: a run ending on the edge is on that page.
        const qreal tolerance = 1.0 / 128;
        if (std::floor(top / pageHeight) != std::floor((bottom - tolerance) / pageHeight) &&
            bottom - top <= pageHeight) {
            QTextBlockFormat format = first.blockFormat();
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(first).setBlockFormat(format);
        }
        first = last;
    }
}

// Lays the copy out on pages of the given size. Qt lays a new document out in
// steps, and a step that resumes next to a page's edge may leave a line across
// it, printed on both pages. Once the steps are done, a change to the whole
// text lays it out again in one pass, with every line on one page.
void layOutOnPages(QTextDocument &document, const QSizeF &page)
{
    document.setPageSize(page);
    document.pageCount();
    document.markContentsDirty(0, document.characterCount());
    keepRunsTogether(document);
}

// Draws the pages of a copy laid out for the printer, as QTextDocument::print
// does, but with each page's lines only: a line laid out at the top of a page
// also touches the bottom edge of the page before, where Qt drew it a second
// time (hidden by the clip on paper, yet in the PDF's text).
void printPages(const QTextDocument &document, QPrinter &printer)
{
    const QSizeF page = document.pageSize();
    if (page.width() <= 0 || page.height() <= 0)
        return;
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    painter.scale(printer.width() / page.width(), printer.height() / page.height());
    const QPageRanges ranges = printer.pageRanges();
    const int count = document.pageCount();
    const int from = ranges.isEmpty() ? 1 : std::max(1, ranges.firstPage());
    const int to = ranges.isEmpty() ? count : std::min(count, ranges.lastPage());
    // A line never starts within half a unit of a page's edge unless it starts on it.
    const qreal edge = 0.5;
    bool first = true;
    for (int number = from; number <= to; ++number) {
        if (!ranges.isEmpty() && !ranges.contains(number))
            continue;
        if (!first && !printer.newPage())
            return;
        first = false;
        const QRectF view(0, (number - 1) * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view.adjusted(0, edge, 0, -edge);
        // The platform's text colour may be light; reports are black on white.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

reportprinter::Handlers &handlers()
{
    static reportprinter::Handlers installed;
    return installed;
}

void renderPage(const reportprinter::PageDrawer &draw, const QSizeF &size, QPrinter &printer)
{
    QPainter painter(&printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution()).toRectF();
    // Points to device pixels, then fitted to the width of the printable area
    // (and to its height, so that the page never runs over).
    qreal scale = size.width() > 0 ? area.width() / size.width() : 1.0;
    if (size.height() > 0)
        scale = std::min(scale, area.height() / size.height());
    painter.scale(scale, scale);
    draw(painter);
}

} // namespace

namespace reportprinter {

// Reports are French pages: A4 whatever the locale or the paper the printer held.
void setUp(QPrinter &printer, const QString &jobTitle)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(TextView::PageMargin, TextView::PageMargin, TextView::PageMargin,
                                                TextView::PageMargin),
                                      QPageLayout::Point));
    if (!jobTitle.isNull())
        printer.setDocName(jobTitle);
}

QString jobTitle(const QString &name, const QDate &date)
{
    return QStringLiteral("%1 %2 %3 %4").arg(name).arg(date.year()).arg(date.month()).arg(date.day());
}

void printOn(const QTextDocument &document, QPrinter &printer)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    layOutInPoints(*copy);
    stampOnDefaultStops(*copy);
    // Each page of the copy is stretched onto the printable area: its height
    // follows the paper chosen (A4 as well as letter), so that the report is
    // fitted to the width and never drawn taller or narrower than it is.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    const qreal width = copy->pageSize().width() > 0 ? copy->pageSize().width() : area.width();
    // The text layout places lines in 64ths of a unit: a page height of whole
    // 64ths keeps its page breaks where the pages are drawn, however many.
    if (area.width() > 0 && area.height() > 0)
        layOutOnPages(*copy, QSizeF(width, std::floor(width * area.height() / area.width() * 64) / 64));
    printPages(*copy, printer);
}

void setHandlers(Handlers replacement) { handlers() = std::move(replacement); }

bool print(const QTextDocument &document, const QString &jobTitle, QWidget *parent)
{
    if (handlers().document)
        return handlers().document(document, jobTitle);
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, jobTitle);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(jobTitle);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printOn(document, printer);
    return true;
}

bool printToPdf(const QTextDocument &document, const QString &path, QString *error)
{
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isWritable()) {
        if (error)
            *error = QStringLiteral("Le dossier %1 n'est pas accessible en écriture.").arg(target.absolutePath());
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUp(printer);
    printOn(document, printer);
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(path);
        return false;
    }
    return true;
}

bool printPage(const PageDrawer &draw, const QSizeF &size, const QString &jobTitle, const QString &dialogTitle,
               QWidget *parent)
{
    if (handlers().page)
        return handlers().page(draw, size, jobTitle);
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, jobTitle);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(dialogTitle);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    renderPage(draw, size, printer);
    return true;
}

bool printPageToPdf(const PageDrawer &draw, const QSizeF &size, const QString &path, QString *error)
{
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isWritable()) {
        if (error)
            *error = QStringLiteral("Le dossier %1 n'est pas accessible en écriture.").arg(target.absolutePath());
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUp(printer);
    renderPage(draw, size, printer);
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(path);
        return false;
    }
    return true;
}

} // namespace reportprinter
