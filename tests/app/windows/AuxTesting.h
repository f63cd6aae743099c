#pragma once
// What the tests of the auxiliary windows share: fresh preferences with the
// start-up defaults, a scripted presenter, and stand-ins of the main window
// controller and of the file manager screen that record what they are told.

#include "app/windows/Assistant.h"
#include "kit/Protocols.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include "FakeShell.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include <functional>
#include <optional>

namespace auxtesting {

// The main window controller as the windows see it: every call is noted.
class FakeController : public FakeShell, public toolbarProtocol, public pdfProtocol {
public:
    QList<qint64> pdfSections;
    // Runs when the update check is asked for (the support window is then closed).
    std::function<void()> onCheckForUpdates;

    // One answer for the toolbar and the add button's protocols.
    void applyToolbarTheme(QObject *sender) override { FakeShell::applyToolbarTheme(sender); }
    void checkFormUpdateMenuItemPerformAction() override
    {
        FakeShell::checkFormUpdateMenuItemPerformAction();
        if (onCheckForUpdates)
            onCheckForUpdates();
    }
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
