#pragma once
// The main window controller under test: preferences emptied, a documents
// folder of the test's own, a fixed day, a scripted presenter, and nothing
// started or opened outside the test.

#include "app/Controller.h"
#include "app/MainWindow.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include "QtPrinters.h"
#include "ScriptedPresenter.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include <memory>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::store().clear();
        settings::store().sync();
        ASSERT_TRUE(documents.isValid());
    }
    void TearDown() override { controller.reset(); }

    // A controller on the test's documents folder and day, not yet started.
    Controller &make(const QDate &day = QDate(2025, 5, 15))
    {
        controller = std::make_unique<Controller>();
        controller->setDocumentsFolder(documents.path());
        controller->setToday(day);
        controller->setLauncher([this](const QString &program, const QStringList &arguments) {
            launched.append(QStringList{program} + arguments);
            return true;
        });
        controller->setUrlOpener([this](const QString &url) {
            openedUrls.append(url);
            return true;
        });
        controller->setProgramFinder([this](const QString &name) {
            return installedPrograms.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        });
        return *controller;
    }

    // Both start-up phases, the window shown in between.
    Controller &start(const QDate &day = QDate(2025, 5, 15))
    {
        Controller &c = make(day);
        if (c.awakeFromNib()) {
            c.mainWindow()->show();
            c.applicationDidFinishLaunching();
        }
        return c;
    }

    // The dossier to reopen at the next start.
    static void reopenAtStart(const QString &path) { prefs::writeText(QStringLiteral("fichierPath"), path); }

    QTemporaryDir documents;
    ScriptedPresenter presenter;
    std::unique_ptr<Controller> controller;
    QList<QStringList> launched;
    QStringList openedUrls;
    QStringList installedPrograms;
};
