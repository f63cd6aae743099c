// Renders the main window on each tab and each auxiliary window offscreen, with
// the example dossier, to build/screenshots/shell for a look by eye.
#include "ShellTesting.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include "app/shell/LockPopOver.h"
#include "app/shell/MainToolbar.h"

#include <QToolButton>
#include "app/shell/TabView.h"
#include "app/windows/Assistant.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/profile/ProfileWindowController.h"
#include "app/windows/SupportWindowController.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "datafile/Lock.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>

namespace {
QString shot(const QString &name)
{
    // Every picture lands in the shell folder of the screenshot directory, under the name given.
    return widgettesting::screenshotPath(QStringLiteral("shell"), name);
}

void save(QWidget *widget, const QString &name)
{
    // An assertion inside a void helper ends only the helper, so one missing window fails its
    // picture while the rest are still taken.
    ASSERT_NE(widget, nullptr) << name.toStdString();
    // Pending layout and paint events are run first, so the grab shows the finished window.
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(*widget, shot(name))) << name.toStdString();
}
} // namespace

using ShellScreenshots = ShellTest;

TEST_F(ShellScreenshots, MainWindowOnEachTabWithTheExampleDossier)
{
    TestDossier dossier{TestDossier::Exemple{2, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    // The launch count is written before start, so the controller reads it when it starts.
    prefs::writeInt(QStringLiteral("Launches"), 5);
    Controller &c = start();
    c.mainWindow()->resize(1280, 800);
    for (int index = 0; index <= 10; ++index) {
        // As the user does: the left bar's folder, then each screen's toolbar item.
        if (index == 0)
            c.tbFiles()->click();
        else
            c.tb()->item(Controller::toolbarIdentifierForTab(index))->trigger();
        save(c.mainWindow(), QStringLiteral("main-%1-%2.png")
                                 .arg(index, 2, 10, QLatin1Char('0'))
                                 .arg(Controller::tabIdentifiers().at(index)));
    }
    c.afficheTabFichiers(nullptr);
    c.addEverything(nullptr);
    save(c.assistant(), QStringLiteral("window-assistant.png"));
}

TEST_F(ShellScreenshots, AuxiliaryWindowsAndLock)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    // The password is stored in the dossier before it is reopened, so the lock pop-over has one to
    // check.
    ASSERT_TRUE(verrou::enregistreMotDePasse(QStringLiteral("Secret"), dossier.path()));
    reopenAtStart(dossier.path());
    prefs::writeInt(QStringLiteral("Launches"), 5);
    Controller &c = start();
    c.mainWindow()->resize(1280, 800);

    c.showNewPeriodWindow(nullptr);
    save(c.newPeriodWindow(), QStringLiteral("window-new-period.png"));
    c.afficheFenetreFraisCategorie(nullptr);
    save(c.feesCategoryWindow(), QStringLiteral("window-fees-categories.png"));
    c.afficheFenetrePoleEmploiHistoriqueVersements(nullptr);
    save(c.paymentHistoryWindow(), QStringLiteral("window-payment-history.png"));
    c.showCSVExportAssistantForTag(1);
    save(c.csvExportWindow(), QStringLiteral("window-csv-export.png"));
    c.showCSVImportAssistant();
    save(c.csvImportWindow(), QStringLiteral("window-csv-import.png"));
    c.openPreferences(nullptr);
    save(c.preferencesWindowController(), QStringLiteral("window-preferences.png"));
    c.openProfile(nullptr);
    save(c.profileWindowController(), QStringLiteral("window-profile.png"));
    c.openSupport(nullptr);
    save(c.supportWindowController(), QStringLiteral("window-support.png"));

    c.showLockPopOver(c.lockButton());
    save(c.lockPopOver(), QStringLiteral("lock-popover-1.png"));
    c.showPassword(nullptr);
    save(c.lockPopOver(), QStringLiteral("lock-popover-2.png"));
    // The text typed differs from the stored password, so saving the lock status shows the
    // wrong-password state in the next picture.
    c.lockPopOver()->password()->setText(QStringLiteral("faux"));
    c.saveLockStatus(nullptr);
    save(c.lockPopOver(), QStringLiteral("lock-popover-2-wrong.png"));
    c.showPasswordChange(nullptr);
    save(c.lockPopOver(), QStringLiteral("lock-popover-3.png"));
}

TEST_F(ShellScreenshots, LockedDossierAtStartAndNoDossier)
{
    // The dossier is made with a password and marked locked, so the main window starts in its
    // locked state.
    TestDossier dossier{TestDossier::Nouveau{.prenom = QStringLiteral("Jeanne"), .nom = QStringLiteral("Martin"),
                                             .password = QStringLiteral("secret"), .locked = 1}};
    reopenAtStart(dossier.path());
    prefs::writeInt(QStringLiteral("Launches"), 5);
    Controller &c = start();
    c.mainWindow()->resize(1280, 800);
    save(c.mainWindow(), QStringLiteral("locked-lock-item.png"));
    c.afficheTabFichiers(nullptr);
    save(c.mainWindow(), QStringLiteral("locked-unlock-pane.png"));

    // The first controller is destroyed before the second start, which opens no dossier, so the
    // last picture shows the window with none open.
    controller.reset();
    reopenAtStart(QString());
    Controller &empty = start();
    empty.mainWindow()->resize(1280, 800);
    save(empty.mainWindow(), QStringLiteral("no-dossier.png"));
}
