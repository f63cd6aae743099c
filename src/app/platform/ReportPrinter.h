#pragma once
// Prints a composed report: a letter page of 612 by 792 points with margins
// of 20 points, through the print dialog or straight to a PDF file.

#include <QString>

class QTextDocument;
class QWidget;

namespace reportprinter {

// The job title: the report's name and the date.
QString jobTitle(const QString &reportName);
// Shows the print dialog; true when the report was printed.
bool print(const QTextDocument &document, const QString &reportName, QWidget *parent);
// Writes the report as a PDF file; false (with a reason) when it cannot be written.
bool printToPdf(const QTextDocument &document, const QString &path, QString *error = nullptr);

} // namespace reportprinter
