// The taxes and expenses sections of the PDF dossier, composed by the two screens.
#include "app/windows/PdfDossier.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"

#include "ScriptedPresenter.h"
#include "TestDossier.h"

#include "base/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

TEST(TaxesPdfSections, TheStatementAndTheThreeExpenseReportsAreWritten)
{
    // Clearing the settings store and registering the defaults again gives the test known
    // preferences, and the clear at the end keeps them from leaking into later tests.
    settings::store().clear();
    prefs::registerDefaults();
    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    QTemporaryDir storage;
    PdfDossier pdf;
    pdf.setFile(dossier.path());
    pdf.setStorageFolder(storage.path());
    // The opener only reports success, so creating the folder never launches a real file browser.
    pdf.setFolderOpener([](const QUrl &) { return true; });
    FiscaliteViewController taxes;
    ChargesViewController expenses;
    // Each screen is registered as the provider of every report name it declares. The casts give
    // the initializer list a single element type.
    for (Screen *screen : {static_cast<Screen *>(&taxes), static_cast<Screen *>(&expenses)})
        for (const QString &name : screen->pdfReportNames())
            pdf.setReportProvider(name, screen);

    // One flag per section, all zero except sections 3 to 6, so four reports are requested and
    // exactly four files are expected.
    QList<qint64> choice(PdfDossier::SectionCount, 0);
    for (int section : {3, 4, 5, 6})
        choice[section] = 1;
    pdf.willCreatePdfFolder(choice);

    // The reports are written into a subfolder of the storage folder, named after the complete
    // base name of the dossier file.
    const QDir folder(QDir(storage.path()).filePath(QFileInfo(dossier.path()).completeBaseName()));
    const QStringList written = folder.entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written.size(), 4) << written.join(QStringLiteral(", ")).toStdString();
    for (const QString &name : written) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Every written file must begin with the PDF header bytes.
        EXPECT_TRUE(file.read(4).startsWith("%PDF")) << name.toStdString();
    }
    // An empty alert list shows that generating the reports raised nothing for the user.
    EXPECT_TRUE(presenter.alerts.isEmpty());
    settings::store().clear();
}
