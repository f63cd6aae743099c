/*
 * Sets up a printer for a page sized from TextView's page constants in points, with the same
 * margin on all four sides, and prints a rich-text document on it, either through the system print
 * dialog or straight into a PDF file.
 */
#include "app/platform/ReportPrinter.h"

#include "base/TextView.h"

#include <QDate>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

void setUpPage(QPrinter &printer)
{
    // ExactMatch keeps the width and height exactly as given instead of letting Qt round them to
    // the nearest standard paper size.
    const QPageSize letter(QSizeF(TextView::PageWidth, TextView::PageHeight), QPageSize::Point, QString(),
                           QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(letter, QPageLayout::Portrait,
                                      QMarginsF(TextView::PageMargin, TextView::PageMargin, TextView::PageMargin,
                                                TextView::PageMargin),
                                      QPageLayout::Point));
}

void render(const QTextDocument &document, QPrinter &printer)
{
    // The printer draws a clone, owned here and deleted on return, not the caller's document.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->print(&printer);
}

} // namespace

namespace reportprinter {

QString jobTitle(const QString &reportName)
{
    // The name, one space, then today's date as two-digit day, two-digit month and four-digit year
    // joined by dashes.
    return QStringLiteral("%1 %2").arg(reportName, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
}

bool print(const QTextDocument &document, const QString &reportName, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    printer.setDocName(jobTitle(reportName));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(reportName);
    // A cancelled dialog prints nothing and returns false.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    render(document, printer);
    return true;
}

bool printToPdf(const QTextDocument &document, const QString &path, QString *error)
{
    const QFileInfo target(path);
    // The folder that would hold the file is checked first, so an unwritable place gets its own
    // message before any printing starts.
    if (!QFileInfo(target.absolutePath()).isWritable()) {
        if (error)
            *error = QStringLiteral("Le dossier %1 n'est pas accessible en écriture.").arg(target.absolutePath());
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPage(printer);
    render(document, printer);
    // QTextDocument::print reports nothing, so success is judged afterwards: a missing or
    // zero-byte file counts as a failure.
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(path);
        return false;
    }
    return true;
}

} // namespace reportprinter
