// The auxiliary windows the main window opens and its small services.
#include "ShellTesting.h"
#include "WidgetTesting.h"
#include "TestDossier.h"

#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {
// The window's centre is the main window's, within the rounding of odd sizes
// and as far as the screen leaves room for it.
void expectCentred(const QWidget *window, const QWidget *main)
{
    // Each axis of the offset of the window's centre from the main window's frame may be off by up
    // to 2 pixels either way, so an offset of (-1, 2) passes and (3, 0) fails.
    const QPoint ecart = widgettesting::offCentre(*window, main->frameGeometry());
    EXPECT_LE(std::abs(ecart.x()), 2) << ecart.x();
    EXPECT_LE(std::abs(ecart.y()), 2) << ecart.y();
}
} // namespace

TEST_F(ShellTest, AuxiliaryWindowsAreMadeOnceAndCentredEachTime)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // Placing the main window at (40, 30) here and at (300, 200) later checks that centring
    // follows where the main window is at each showing, not where it was when the auxiliary window
    // was made.
    c.mainWindow()->move(40, 30);
    c.showNewPeriodWindow(nullptr);
    NewPeriodAssistantWindowController *window = c.newPeriodWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The new window is handed the dossier the controller holds open and reports to the dashboard
    // tab.
    EXPECT_EQ(window->file(), c.file());
    EXPECT_EQ(window->delegate(), c.dashboardTab());
    expectCentred(window, c.mainWindow());

    c.mainWindow()->move(300, 200);
    // The second showing must give back the same object, yet centre it again on the moved main
    // window.
    c.showNewPeriodWindow(nullptr);
    EXPECT_EQ(c.newPeriodWindow(), window);
    expectCentred(window, c.mainWindow());

    c.afficheFenetrePoleEmploiHistoriqueVersements(nullptr);
    ASSERT_NE(c.paymentHistoryWindow(), nullptr);
    // The payment history window's delegate is the controller itself, so the comparison casts the
    // controller to its filesProtocol base to match the pointer type the delegate returns.
    EXPECT_EQ(c.paymentHistoryWindow()->delegateFiles(), static_cast<filesProtocol *>(&c));
    expectCentred(c.paymentHistoryWindow(), c.mainWindow());

    c.afficheFenetreFraisCategorie(nullptr);
    ASSERT_NE(c.feesCategoryWindow(), nullptr);
    EXPECT_EQ(c.feesCategoryWindow()->delegate(), c.chargesTab());
    // Each showing hands the dossier open at that moment.
    TestDossier other{TestDossier::Nouveau{}};
    // Opening a second dossier after the first showing means the window's file can only match the
    // controller's again if the next showing passes the file anew.
    EXPECT_TRUE(c.openFile(other.path()));
    c.afficheFenetreFraisCategorie(nullptr);
    EXPECT_EQ(c.feesCategoryWindow()->file(), c.file());
}

TEST_F(ShellTest, TheCsvWindowsWorkOnTheOpenDossierWithTheSourceAsked)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // The tag becomes the index of the source combo box, so tag 3 selects index 3.
    c.showCSVExportAssistantForTag(3);
    ASSERT_NE(c.csvExportWindow(), nullptr);
    EXPECT_EQ(c.csvExportWindow()->source()->currentIndex(), 3);
    EXPECT_EQ(c.csvExportWindow()->file(), c.file());
    expectCentred(c.csvExportWindow(), c.mainWindow());
    CSVExportWindowController *window = c.csvExportWindow();
    // A second request reuses the window and only moves its source selection, here from 3 to 1.
    c.showCSVExportAssistantForTag(1);
    EXPECT_EQ(c.csvExportWindow(), window);
    EXPECT_EQ(window->source()->currentIndex(), 1);

    // Not the preference: the dossier the main window holds open.
    prefs::writeText(QStringLiteral("fichierPath"), QStringLiteral("/ailleurs/autre.tm4"));
    c.showCSVImportAssistant();
    ASSERT_NE(c.csvImportWindow(), nullptr);
    // The import window takes the controller's open dossier, whatever path the preference now
    // holds.
    EXPECT_EQ(c.csvImportWindow()->file(), c.file());
}

TEST_F(ShellTest, ABackupWithoutADossierIsRefusedWithItsAlert)
{
    // No dossier is opened at start here, so the backup request meets an empty controller.
    Controller &c = start();
    c.showBackupAssistant(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Gestion des Sauvegardes"));
    EXPECT_EQ(presenter.alerts[0].message,
              QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou "
                             "d'en ouvrir un."));
    EXPECT_EQ(presenter.alerts[0].button1, QStringLiteral("Fermer"));
    // The refusal comes before any save panel is shown.
    EXPECT_EQ(presenter.savePanels, 0);

    TestDossier dossier{TestDossier::Nouveau{}};
    EXPECT_TRUE(c.openFile(dossier.path()));
    const QString copy = documents.filePath(QStringLiteral("sauvegarde.tm4"));
    // The queued answer is the path the next save panel returns; with a dossier open, the backup
    // writes a copy there, and the file check below finds it.
    presenter.answerSavePanels({copy});
    c.showBackupAssistant(nullptr);
    EXPECT_EQ(presenter.savePanels, 1);
    EXPECT_TRUE(QFileInfo(copy).isFile());
}

TEST_F(ShellTest, TheCalculatorIsLookedForAndTheWebPagesComeFromTheSetting)
{
    Controller &c = start();
    QMenu *outils = nullptr;
    // The Outils menu is picked by title among the menu bar's QMenu descendants, the last match
    // winning.
    for (QMenu *menu : c.mainWindow()->menuBar()->findChildren<QMenu *>())
        if (menu->title() == QStringLiteral("Outils"))
            outils = menu;
    ASSERT_NE(outils, nullptr);
    QAction *calculatrice = outils->findChild<QAction *>(QStringLiteral("actionCalculatrice"));
    ASSERT_NE(calculatrice, nullptr);
    // The action found by object name must also be among the menu's own actions, not just any
    // descendant of it.
    ASSERT_TRUE(outils->actions().contains(calculatrice));

    // None installed: the menu leaves the item out, and reached all the same it says so.
    emit outils->aboutToShow();
    EXPECT_FALSE(calculatrice->isVisible());
    c.openCalc(nullptr);
    EXPECT_TRUE(launched.isEmpty());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Calculatrice"));
    EXPECT_EQ(presenter.alerts[0].message, QStringLiteral("Aucune calculatrice n'est installée sur cet ordinateur."));

    // One installed since: offered at the next opening of the menu, and opened.
    installedPrograms = {QStringLiteral("kcalc"), QStringLiteral("galculator")};
    emit outils->aboutToShow();
    EXPECT_TRUE(calculatrice->isVisible());
    // With kcalc listed first, the launch is that program's path alone, and the alert count
    // staying at 1 shows the launch raised no new alert.
    calculatrice->trigger();
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched[0], QStringList{QStringLiteral("/usr/bin/kcalc")});
    EXPECT_EQ(presenter.alerts.size(), 1);

    c.aideEnLigne(nullptr);
    c.proposerUneIdee(nullptr);
    EXPECT_EQ(openedUrls, (QStringList{QStringLiteral("https://www.tramelo.fr/help.php"),
                                       QStringLiteral("https://www.tramelo.fr/idea.php")}));
    // The page address is the setting's base followed by help.php or idea.php; a base ending in a
    // slash gets the page name appended straight after it.
    prefs::writeText(QStringLiteral("AdresseSiteWeb"), QStringLiteral("https://aide.example.org/"));
    c.aideEnLigne(nullptr);
    EXPECT_EQ(openedUrls.last(), QStringLiteral("https://aide.example.org/help.php"));
    prefs::writeText(QStringLiteral("AdresseSiteWeb"), QString());
    c.proposerUneIdee(nullptr);
    // With the setting emptied, proposing an idea opens nothing, so the count stays at 3.
    EXPECT_EQ(openedUrls.size(), 3);
}

TEST_F(ShellTest, RelaunchingQuitsThenStartsTheApplicationAgain)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // Before any relaunch is asked for, performing one does nothing and returns false.
    EXPECT_FALSE(c.performRelaunch());
    c.relaunchApp(nullptr);
    EXPECT_FALSE(c.mainWindow()->isVisible());
    // What the new process reads is stored before it starts.
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), c.file());
    // Asking to relaunch hides the main window but launches nothing yet; the launch waits for
    // performRelaunch.
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_TRUE(c.performRelaunch());
    ASSERT_EQ(launched.size(), 1);
    // The relaunch starts this same executable once, with no arguments, and the second call
    // returning false shows the request is used up.
    EXPECT_EQ(launched[0], QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_FALSE(c.performRelaunch());
}

TEST_F(ShellTest, TheUserWhoStaysOnAFormNotSavedIsNotRelaunched)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.afficheTabFrais(nullptr);
    c.addEverything(nullptr);
    // Typing a note into the charges form leaves it unsaved, so relaunching must ask the user
    // first.
    c.chargesTab()->note()->setText(QStringLiteral("Saisie du test"));
    // Whether the window shows or not (hidden here) says nothing of the answer.
    c.mainWindow()->hide();
    presenter.answerChoices({2});  // "Annuler"
    c.relaunchApp(nullptr);
    ASSERT_EQ(presenter.choices.size(), 1);
    // Cancelling the one choice asked drops the relaunch request entirely.
    EXPECT_FALSE(c.performRelaunch());
    EXPECT_TRUE(launched.isEmpty());

    // Quitting answers whether it quit.
    presenter.answerChoices({2});
    EXPECT_FALSE(c.quit(nullptr));
    presenter.answerChoices({1});  // "Ne pas enregistrer"
    presenter.answerQuestions({false});
    // Answering "Ne pas enregistrer", then false to the following question, lets quit go through,
    // and the relaunch cancelled earlier stays cancelled.
    EXPECT_TRUE(c.quit(nullptr));
    EXPECT_FALSE(c.performRelaunch());
}

TEST_F(ShellTest, TheControllerAlertGoesThroughThePresenter)
{
    Controller &c = start();
    int answer = 0;
    // Alerts are answered with the second button, and the callback is checked right after the
    // call, so the presenter must deliver the answer before the call returns.
    presenter.answerAlertsWith(Presenter::SecondButton);
    c.alerteAvecTitre(QStringLiteral("Export PDF"), QStringLiteral("Message"), QStringLiteral("Oui"),
                      QStringLiteral("Non"), 0, nullptr, [&answer](int code) { answer = code; });
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Export PDF"));
    EXPECT_EQ(presenter.alerts[0].button2, QStringLiteral("Non"));
    EXPECT_EQ(answer, Presenter::SecondButton);
}
