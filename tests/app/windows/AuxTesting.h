#pragma once
// What the tests of the auxiliary windows share: fresh preferences with the
// start-up defaults, a scripted presenter, and stand-ins of the main window
// controller and of the file manager screen that record what they are told.

#include "app/windows/Assistant.h"
#include "kit/Protocols.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include <optional>

namespace auxtesting {

// The main window controller as the windows see it: every call is noted.
class FakeController : public filesProtocol, public controllerProtocol, public toolbarProtocol, public pdfProtocol {
public:
    QStringList calls;
    std::optional<DescriptionNouveauFichier> description;
    QString examplePath;
    int exportTag = -1;
    QList<qint64> pdfSections;
    // Runs when the update check is asked for (the support window is then closed).
    std::function<void()> onCheckForUpdates;

    void didCreateNewFile(const DescriptionNouveauFichier &d) override
    {
        calls << QStringLiteral("didCreateNewFile");
        description = d;
    }
    void didCreateExampleFile(const QString &path) override
    {
        calls << QStringLiteral("didCreateExampleFile");
        examplePath = path;
    }
    void didOpenFile(const QString &) override { calls << QStringLiteral("didOpenFile"); }
    void fileWillClose() override { calls << QStringLiteral("fileWillClose"); }
    void fileIsProtected() override { calls << QStringLiteral("fileIsProtected"); }
    void openedFileIsProtected() override { calls << QStringLiteral("openedFileIsProtected"); }
    void fileIsNotProtected() override { calls << QStringLiteral("fileIsNotProtected"); }
    void fileHasBeenUnlocked() override { calls << QStringLiteral("fileHasBeenUnlocked"); }
    void afficheTabTDB(QObject *) override { calls << QStringLiteral("afficheTabTDB"); }
    void showCSVImportAssistant() override { calls << QStringLiteral("showCSVImportAssistant"); }
    void showCSVExportAssistantForTag(int tag) override
    {
        calls << QStringLiteral("showCSVExportAssistantForTag");
        exportTag = tag;
    }
    void updateContractsFiltersFromTaxesWithEmployer(const QString &, const QDate &, const QDate &) override {}

    void changeStateAddEverythingBttn(bool) override {}
    void changeAddEverythingBttnLabel(int) override {}
    void resetAddEverythingBttn() override {}
    void switchAddEverythingBttnToCancel() override {}
    void updateProfilButtonWithState(bool) override {}
    void applyToolbarTheme(QObject *) override { calls << QStringLiteral("applyToolbarTheme"); }
    void checkFormUpdateMenuItemPerformAction() override
    {
        calls << QStringLiteral("checkFormUpdateMenuItemPerformAction");
        if (onCheckForUpdates)
            onCheckForUpdates();
    }
    void openSupport(QObject *) override { calls << QStringLiteral("openSupport"); }

    void willCreatePdfFolder(const QList<qint64> &sections) override
    {
        calls << QStringLiteral("willCreatePdfFolder");
        pdfSections = sections;
    }
};

// The file manager screen as the start assistant sees it.
class FakeFiles : public filesTabProtocol, public AssistantDelegate {
public:
    QStringList calls;
    QString openedPath;
    bool withOpenPanel = false;

    void openFile(const QString &path, bool panel) override
    {
        calls << QStringLiteral("openFile");
        openedPath = path;
        withOpenPanel = panel;
    }
    void backupFile(QObject *) override { calls << QStringLiteral("backupFile"); }
    void ouvertureBaseSQLite(const QString &path) override
    {
        calls << QStringLiteral("ouvertureBaseSQLite");
        openedPath = path;
    }
};

// Every test starts from a first start's preferences.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::store().clear();
        prefs::registerDefaults();
    }
    void TearDown() override { settings::store().clear(); }

    ScriptedPresenter presenter;
};

inline QString screenshot(const QString &name) { return widgettesting::screenshotPath(QStringLiteral("windows"), name); }

} // namespace auxtesting
