// The main window controller with the real auxiliary windows: the PDF dossier,
// the preferences and support windows, and the update check of its menu.
#include "../shell/ShellTesting.h"
#include "TestDossier.h"

#include "kit/controls/RVSwitch.h"
#include "app/shell/MainToolbar.h"
#include "kit/controls/SegmentedControl.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/support/SupportPanes.h"
#include "app/UpdateChecker.h"
#include "app/windows/PdfDossier.h"
#include "app/windows/PdfWindowController.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/windows/SupportWindowController.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QAction>
#include <QUrl>

using namespace Qt::StringLiterals;

TEST_F(ShellTest, ThePdfDossierWritesTheProfileSheetOfTheOpenDossier)
{
    // With no dossier open, asking for the PDF window creates no window and raises exactly one
    // alert, titled Export PDF. The controller is then reset before the second start.
    Controller &none = start();
    none.afficheFenetrePDF(nullptr);
    EXPECT_EQ(none.pdfWindowController(), nullptr);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, u"Export PDF"_s);
    controller.reset();

    TestDossier::Nouveau answers;
    answers.nom = u"Tarnelle"_s;
    TestDossier dossier{answers};
    // The dossier is set to reopen at start, so the controller that start() builds already has it
    // open.
    reopenAtStart(dossier.path());
    Controller &c = start();
    QTemporaryDir storage;
    // The PDF folder goes under the storage preference. That preference points at a temporary
    // directory, which QTemporaryDir deletes when the test ends.
    prefs::writeText(u"prefsStockage"_s, storage.path());
    c.afficheFenetrePDF(nullptr);
    PdfWindowController *window = c.pdfWindowController();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());

    // Selects the second scope segment, tells the window the scope changed, and turns on the
    // information switch before generating.
    window->scopeButton()->setSelectedSegment(1);
    window->scopeHasChanged();
    window->informations()->setOn(true);
    window->generate();

    // The expected folder is named after the dossier file minus only its last suffix
    // (completeBaseName: a file a.b.c gives folder a.b), inside the storage directory.
    const QString folder = QDir(storage.path()).filePath(QFileInfo(dossier.path()).completeBaseName());
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(u"Relevé d'informations.pdf"_s)).size() > 0);
    // After writing, the folder is opened, and the fixture records that as a URL string in
    // openedUrls.
    EXPECT_TRUE(openedUrls.contains(QUrl::fromLocalFile(folder).toString()));
    // The count is still the one alert from the first part, so generating raised none.
    EXPECT_EQ(presenter.alerts.size(), 1);
}

TEST_F(ShellTest, ThePreferencesWindowWorksOnTheDossierOpenEachTime)
{
    // Two separate new dossiers, so the window's security pane can be checked against each path in
    // turn.
    TestDossier first{TestDossier::Nouveau{}};
    TestDossier second{TestDossier::Nouveau{}};
    reopenAtStart(first.path());
    Controller &c = start();
    // The toolbar's item opens it.
    c.tb()->item(u"Préférences"_s)->trigger();
    PreferencesWindowController *window = c.preferencesWindowController();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->security()->file(), first.path());
    // The second dossier must open. Opening preferences again then reuses the same window object,
    // and its security pane now follows the dossier open at that moment.
    ASSERT_TRUE(c.openFile(second.path()));
    c.openPreferences(nullptr);
    EXPECT_EQ(c.preferencesWindowController(), window);
    EXPECT_EQ(window->security()->file(), second.path());
}

TEST_F(ShellTest, TheUpdateCheckOfTheMenuTellsItsResult)
{
    Controller &c = start();
    // From the support window: the window goes, then the menu's check runs.
    c.openSupport(nullptr);
    SupportWindowController *support = c.supportWindowController();
    support->selectPane(u"SupportAboutViewController"_s);
    // The about pane's check first hides the support window. It then raises one alert titled Mises
    // à jour, carrying UpdateChecker::messageSansAdresse().
    support->about()->checkForUpdate();
    EXPECT_FALSE(support->isVisible());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, u"Mises à jour"_s);
    EXPECT_EQ(presenter.alerts.first().message, UpdateChecker::messageSansAdresse());
    // The feed hears of the short version only.
    ASSERT_EQ(c.feedParametersForUpdater(true).size(), 1);
    EXPECT_EQ(c.feedParametersForUpdater(true).first().value(u"key"_s).toString(), u"shortVersion"_s);
}
