#pragma once
// Prints a composed report on A4 paper with margins of 20 points, through the
// print dialog or straight to a PDF file.

#include <QDate>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace reportprinter {

// Sets a printer up for a report: A4 in portrait with margins of 20 points,
// whatever paper it held, and the job title when one is given. The print
// dialog opens on a printer set up so.
void setUp(QPrinter &printer, const QString &jobTitle = QString());
// The job title of a printed report: its name and the day as "Y M D"
// without leading zeros ("Employeurs 2024 5 7").
QString jobTitle(const QString &name, const QDate &date);
// Shows the print dialog for the report under that job title; true when it
// was printed.
bool print(const QTextDocument &document, const QString &jobTitle, QWidget *parent);
// Prints the report on a printer already set up, on whatever paper it holds.
void printOn(const QTextDocument &document, QPrinter &printer);
// Writes the report as a PDF file; false (with a reason) when it cannot be written.
bool printToPdf(const QTextDocument &document, const QString &path, QString *error = nullptr);

// A page drawn by the caller on a painter whose unit is the point (origin at
// the top-left corner), scaled to fit the page width within the margins.
using PageDrawer = std::function<void(QPainter &)>;
// Shows the print dialog under the given job title; true when it was printed.
bool printPage(const PageDrawer &draw, const QSizeF &size, const QString &jobTitle, const QString &dialogTitle,
               QWidget *parent);
bool printPageToPdf(const PageDrawer &draw, const QSizeF &size, const QString &path, QString *error = nullptr);

// Where print() and printPage() hand a report instead of showing the print
// dialog (tests keep it, or write it to a PDF file); unset, the dialog.
struct Handlers {
    std::function<bool(const QTextDocument &document, const QString &jobTitle)> document;
    std::function<bool(const PageDrawer &draw, const QSizeF &size, const QString &jobTitle)> page;
};
void setHandlers(Handlers handlers);

} // namespace reportprinter
