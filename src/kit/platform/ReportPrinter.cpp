#include "kit/platform/ReportPrinter.h"

#include "base/TextView.h"

#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>

namespace {

void setUpPage(QPrinter &printer)
{
    const QPageSize letter(QSizeF(TextView::PageWidth, TextView::PageHeight), QPageSize::Point, QString(),
                           QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(letter, QPageLayout::Portrait,
                                      QMarginsF(TextView::PageMargin, TextView::PageMargin, TextView::PageMargin,
                                                TextView::PageMargin),
                                      QPageLayout::Point));
}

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
    if (area.width() > 0 && area.height() > 0)
        copy->setPageSize(QSizeF(width, width * area.height() / area.width()));
    copy->print(&printer);
}

void setHandlers(Handlers replacement) { handlers() = std::move(replacement); }

bool print(const QTextDocument &document, const QString &jobTitle, QWidget *parent)
{
    if (handlers().document)
        return handlers().document(document, jobTitle);
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    printer.setDocName(jobTitle);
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
    setUpPage(printer);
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
    setUpPage(printer);
    printer.setDocName(jobTitle);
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
    setUpPage(printer);
    renderPage(draw, size, printer);
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(path);
        return false;
    }
    return true;
}

} // namespace reportprinter
