#pragma once
// Prints a composed report: a letter page of 612 by 792 points with margins
// of 20 points, through the print dialog or straight to a PDF file.

#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QTextDocument;
class QWidget;

namespace reportprinter {

// The job title: the report's name and the date.
QString jobTitle(const QString &reportName);
// Shows the print dialog; true when the report was printed.
bool print(const QTextDocument &document, const QString &reportName, QWidget *parent);
// Writes the report as a PDF file; false (with a reason) when it cannot be written.
bool printToPdf(const QTextDocument &document, const QString &path, QString *error = nullptr);

// A page drawn by the caller on a painter whose unit is the point (origin at
// the top-left corner), scaled to fit the page width within the margins.
using PageDrawer = std::function<void(QPainter &)>;
// Shows the print dialog under the given job title; true when it was printed.
bool printPage(const PageDrawer &draw, const QSizeF &size, const QString &jobTitle, const QString &dialogTitle,
               QWidget *parent);
bool printPageToPdf(const PageDrawer &draw, const QSizeF &size, const QString &path, QString *error = nullptr);

} // namespace reportprinter
