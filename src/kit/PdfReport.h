#pragma once
// What a screen answers for the PDF dossier: its report for the given
// dossier, either composed as text into the view, or drawn as one page (the
// profile sheet). Answering neither skips the section. The report names are
// those of the PDF dossier's sections ("contrats", "employeurs"...).

#include "kit/platform/ReportPrinter.h"

#include <QSizeF>
#include <QString>

class TextView;

class pdfReportProtocol {
public:
    virtual ~pdfReportProtocol() = default;
    // False when the report is not composed as text.
    virtual bool composePdfReport(const QString &reportName, const QString &file, TextView &view)
    {
        (void)reportName, (void)file, (void)view;
        return false;
    }
    // The page and its size in points; an empty drawer when the report is not drawn.
    virtual reportprinter::PageDrawer drawPdfReport(const QString &reportName, const QString &file, QSizeF *size)
    {
        (void)reportName, (void)file, (void)size;
        return {};
    }
};
