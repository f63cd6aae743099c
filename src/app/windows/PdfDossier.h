#pragma once
// The PDF dossier: the printable reports of the open dossier gathered into one
// folder, named after the data file, inside the storage folder. Each of the
// sixteen sections is one report; the screen that owns a report composes it
// (pdfReportProtocol) and the dossier prints it to a PDF file.
//
// The main window controller keeps one PdfDossier, hands it the open file and
// the screens that provide reports, and forwards the window's choice to it
// (willCreatePdfFolder). While the open dossier is locked, it is handed no file.

#include "kit/PdfReport.h"
#include "kit/Protocols.h"
#include "app/WebPages.h"
#include "kit/platform/ReportPrinter.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>

class PdfWindowController;
class TextView;
class QWidget;

// The profile sheet as the "profil" section of the PDF dossier.
class ProfilPdfReport : public pdfReportProtocol {
public:
    reportprinter::PageDrawer drawPdfReport(const QString &reportName, const QString &file, QSizeF *size) override;
};

class PdfDossier : public pdfProtocol {
public:
    static constexpr int SectionCount = 16;

    struct Section {
        const char *switchName;   // the window's switch
        const char *flagName;     // the controller's flag
        QString label;            // the section, as messages name it
        QString switchLabel;      // the switch's label, under its group's title
        bool firstState;          // the switch when the window is first loaded
        QString reportName;       // the report asked of its screen
        QString fileName;         // the file written in the dossier folder
    };
    // The sixteen sections, in the order of the choice the window hands over.
    static const std::array<Section, SectionCount> &sections();
    // Indexes of the sections in the order they are written.
    static const QList<int> &writingOrder();

    PdfDossier();

    // The open dossier ("" when none is open or while it is locked).
    void setFile(const QString &file) { file_ = file; }
    const QString &file() const { return file_; }
    // The storage folder; unset, the dossier folder preference "prefsStockage".
    void setStorageFolder(const QString &folder) { storageFolder_ = folder; }
    QString storageFolder() const;
    // The folder of the dossier: the storage folder and the data file's name
    // without its extension.
    QString dossierFolder() const;

    // The screen that composes a report, by report name; not owned.
    void setReportProvider(const QString &reportName, pdfReportProtocol *provider);
    pdfReportProtocol *reportProvider(const QString &reportName) const;

    // The window the alerts are shown on.
    void setWindow(QWidget *window) { window_ = window; }
    // Shows the dossier folder in the file browser; the desktop's by default.
    void setFolderOpener(webpages::Opener opener) { folderOpener_ = std::move(opener); }

    // The last choice handed over: one flag per section.
    const std::array<bool, SectionCount> &flags() const { return flags_; }

    // Opens the window (made once by the caller): with a dossier open, it is
    // given this dossier as delegate, centred over the main window and shown;
    // otherwise the alert "Export PDF" tells that a dossier must be open.
    bool afficheFenetrePDF(PdfWindowController &pdfWindow, QWidget *mainWindow);

    // pdfProtocol: keeps the sixteen choices, then writes the dossier.
    void willCreatePdfFolder(const QList<qint64> &sections) override;
    void chargesCallBack(const QString &) override {}

    // Writes every chosen section that a screen provides. The number of files
    // written; problems are told to the user, naming the section.
    int exportPDFDossier();
    // Writes one section's report into the dossier folder (mode 2, the only
    // destination of the dossier). False when it was not written: the reason,
    // naming the section, is added to *problem.
    bool exportPDF(const QString &reportName, int mode, const QString &fileName, QString *problem = nullptr);

private:
    QString file_;
    QString storageFolder_;
    QMap<QString, pdfReportProtocol *> providers_;
    std::array<bool, SectionCount> flags_{};
    QPointer<QWidget> window_;
    webpages::Opener folderOpener_ = webpages::desktopOpener();
};
