// The toolbar: the shared add button on each screen, its labels, the image
// themes and the profile photo, the update check's menu item.
#include "ShellTesting.h"
#include "app/browser/WebBrowserWindowController.h"
#include "TestDossier.h"

#include "kit/controls/SegmentedControl.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/profile/ProfileWindowController.h"
#include "app/windows/Assistant.h"
#include "app/MainWindow.h"
#include "app/windows/PdfWindowController.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/windows/SupportWindowController.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/FilesViewController.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QToolButton>

#include <functional>

namespace {
// The add action's label as the toolbar shows it; the tests compare it against "Nouveau",
// "Nouvelle" and "Annuler".
QString addLabel(Controller &c) { return c.tbAddEverything()->text(); }
// The image the toolbar gives the item named "Nouveau", which is the add button; it switches
// between "add" and "annuler" as a form opens and closes.
QString addImage(Controller &c) { return c.tb()->imageName(QStringLiteral("Nouveau")); }
} // namespace

TEST_F(ShellTest, OnTheFileManagerTheAddButtonOpensTheNewFilePage)
{
    Controller &c = start();
    // The assistant is hidden first, so the visibility check after the trigger shows that the add
    // button is what brought it up.
    c.assistant()->hide();
    c.afficheTabFichiers(nullptr);
    EXPECT_TRUE(c.isAddEverythingEnabled());
    c.tbAddEverything()->trigger();
    EXPECT_TRUE(c.assistant()->isVisible());
    // On the file manager the add button leads to the assistant's new-file page instead of opening
    // a form on the screen.
    EXPECT_EQ(c.assistant()->selectedPage(), QStringLiteral("newFileTab"));
}

TEST_F(ShellTest, TheAddButtonOpensAFormAndThenCancelsIt)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();

    // A window wide enough to keep the list's tools beside the form.
    c.mainWindow()->resize(1600, 900);
    c.afficheTabContrats(nullptr);
    // The export button is hidden by hand, so the check after the trigger shows that opening the
    // form at 1600 pixels wide brings it back.
    c.contractsTab()->exportButton()->setHidden(true);
    EXPECT_EQ(addLabel(c), QStringLiteral("Nouveau"));
    c.tbAddEverything()->trigger();
    EXPECT_TRUE(c.contractsTab()->isFormOpen());
    EXPECT_FALSE(c.contractsTab()->exportButton()->isHidden());
    // While a form is open the same button cancels it, labelled "Annuler" with the image
    // "annuler". A second trigger closes the form and restores "Nouveau" and "add".
    EXPECT_EQ(addLabel(c), QStringLiteral("Annuler"));
    EXPECT_EQ(addImage(c), QStringLiteral("annuler"));
    c.tbAddEverything()->trigger();
    EXPECT_FALSE(c.contractsTab()->isFormOpen());
    EXPECT_EQ(addLabel(c), QStringLiteral("Nouveau"));
    EXPECT_EQ(addImage(c), QStringLiteral("add"));

    // Narrower, the form leaves no room for the tools, then for the filters.
    c.mainWindow()->resize(1400, 900);
    // At 1400 pixels the open form hides the export button but keeps the sort panel. Each pair of
    // triggers opens and then closes the form, so the button is back in its add state before the
    // next width.
    c.tbAddEverything()->trigger();
    EXPECT_TRUE(c.contractsTab()->exportButton()->isHidden());
    EXPECT_FALSE(c.contractsTab()->sortPanel()->isHidden());
    c.tbAddEverything()->trigger();
    // At 1300 pixels the open form hides the sort panel as well.
    c.mainWindow()->resize(1300, 900);
    c.tbAddEverything()->trigger();
    EXPECT_TRUE(c.contractsTab()->sortPanel()->isHidden());
    // This closes the form, so the loop below starts with the button in its add state.
    c.tbAddEverything()->trigger();

    // Leaving a tab with its form open gives the button back.
    const struct {
        // Each entry pairs a Controller slot that shows a tab, called through a pointer to member
        // with a null sender, with a check of whether that tab's form is open.
        void (Controller::*show)(QObject *);
        std::function<bool()> open;
    } screens[] = {
        {&Controller::afficheTabEmployeurs, [&c] { return c.employersTab()->isFormOpen(); }},
        {&Controller::afficheTabFrais, [&c] { return c.chargesTab()->isFormOpen(); }},
        {&Controller::showSecuriteSocialeTab, [&c] { return c.securiteSocialeTab()->isFormOpen(); }},
        {&Controller::showDvTab, [&c] { return c.dvTab()->isFormOpen(); }},
    };
    // For each screen the loop opens the form with the add action, checks that the button reads
    // "Annuler", then switches to the leave fund tab. That switch must restore "Nouveau" and the
    // "add" image.
    for (const auto &screen : screens) {
        (c.*screen.show)(nullptr);
        c.addEverything(nullptr);
        EXPECT_TRUE(screen.open());
        EXPECT_EQ(addLabel(c), QStringLiteral("Annuler"));
        c.afficheTabConges(nullptr);
        EXPECT_EQ(addLabel(c), QStringLiteral("Nouveau"));
        EXPECT_EQ(addImage(c), QStringLiteral("add"));
    }
}

TEST_F(ShellTest, OnTheManagerTheAddButtonFollowsTheBottomSegment)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.showManagerTab(nullptr);
    ManagerViewController *screen = c.managerTab();
    // The manager opens on its first bottom segment. There the add button is disabled and the
    // quotes editor is hidden.
    EXPECT_FALSE(c.isAddEverythingEnabled());
    EXPECT_TRUE(screen->propositionsEdit()->isHidden());

    // On the employees and structures nothing opens.
    c.addEverything(nullptr);
    EXPECT_EQ(screen->newPropositionWindowController(), nullptr);
    // presenter.alerts gathers the alerts the shell raises. None may appear when the add action
    // has nothing to open.
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // Segment 1 is the quotes pane. The button becomes enabled and reads "Nouvelle", and the add
    // action opens the quote window as a new quote.
    screen->bttnChoiceBottom()->setSelectedSegment(1);
    screen->switchBottomViews(nullptr);
    EXPECT_TRUE(c.isAddEverythingEnabled());
    EXPECT_EQ(addLabel(c), QStringLiteral("Nouvelle"));
    c.addEverything(nullptr);
    ASSERT_NE(screen->newPropositionWindowController(), nullptr);
    EXPECT_TRUE(screen->newPropositionWindowController()->isVisible());
    EXPECT_TRUE(screen->newPropositionWindowController()->isNew());
    screen->newPropositionWindowController()->close();

    // On segment 2 the button reads "Nouveau". An event id held in edit mode, 7 here, is reset to
    // 0 by the add action.
    screen->bttnChoiceBottom()->setSelectedSegment(2);
    screen->switchBottomViews(nullptr);
    EXPECT_EQ(addLabel(c), QStringLiteral("Nouveau"));
    screen->setEvenementIdInEditionMode(7);
    c.addEverything(nullptr);
    EXPECT_EQ(screen->evenementIdInEditionMode(), 0);
    // A new dossier has no structure yet: the event pop-over says so.
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Gestion des structures"));

    // The label is chosen by segment index: 1 gives "Nouvelle". The test expects the index 7,
    // which matches no pane, to leave the label at "Nouvelle".
    c.changeAddEverythingBttnLabel(1);
    c.changeAddEverythingBttnLabel(7);
    EXPECT_EQ(addLabel(c), QStringLiteral("Nouvelle"));
}

TEST_F(ShellTest, ToolbarThemesSetTheirImages)
{
    Controller &c = start();
    MainToolbar *tb = c.tb();
    // The Profil image is read before any theme is applied. The next checks show that reading
    // another item ("Tableau de bord" gives "dashboard") does not change it.
    const QString before = tb->imageName(QStringLiteral("Profil"));
    EXPECT_EQ(tb->imageName(QStringLiteral("Tableau de bord")), QStringLiteral("dashboard"));
    EXPECT_EQ(tb->imageName(QStringLiteral("Profil")), before);

    // Each case writes a theme code, reapplies the theme and checks one item's image. Under "M"
    // and "C" the "Profil" item gets "profil", and "Z" gives "Fiscalité" the same "marianne" image
    // as "C".
    const struct {
        const char *theme;
        const char *item;
        const char *image;
    } cases[] = {
        {"M", "Tableau de bord", "tdb_mono"},   {"M", "Pôle Emploi", "tb_poleemploi_mono"},
        {"M", "Droits Voisins", "cd"},          {"M", "Profil", "profil"},
        {"X", "Pôle Emploi", "pole_emploi"},    {"X", "Manager", "manager_mono"},
        {"X", "Sécurité Sociale", "cpam"},      {"C", "Employeurs", "badge"},
        {"C", "Fiscalité", "marianne"},         {"C", "Profil", "profil"},
        {"Z", "Fiscalité", "marianne"},
    };
    for (const auto &test : cases) {
        // The theme is read from the ToolbarTheme preference, so applyToolbarTheme has to run
        // after each write for it to take effect.
        prefs::writeText(QStringLiteral("ToolbarTheme"), QString::fromUtf8(test.theme));
        c.applyToolbarTheme(nullptr);
        // The theme and item are streamed into the failure message so a failing case can be told
        // apart.
        EXPECT_EQ(tb->imageName(QString::fromUtf8(test.item)), QString::fromUtf8(test.image))
            << test.theme << " " << test.item;
    }
}

TEST_F(ShellTest, TheProfilePhotoShowsOnlyWithADossierOpen)
{
    // A 40 by 40 red image is saved in the test documents folder and recorded as the photo of user
    // 1 in the dossier.
    const QString photo = documents.filePath(QStringLiteral("photo.png"));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo));
    TestDossier dossier{TestDossier::Nouveau{}};
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_photo = ? WHERE u_id = 1;"), {photo});

    // Started without the dossier reopened, the Profil item keeps a named theme image even though
    // the dossier has a photo.
    Controller &c = start();
    c.applyToolbarTheme(nullptr);
    EXPECT_FALSE(c.tb()->imageName(QStringLiteral("Profil")).isEmpty());
    // The controller is reset so that the next start() begins from a new controller, which reads
    // the dossier and the preferences again.
    controller.reset();

    reopenAtStart(dossier.path());
    start();
    // With the dossier open the photo is shown, and the item's image name is then empty. An empty
    // name is how the test sees that the photo is in place.
    EXPECT_TRUE(controller->tb()->imageName(QStringLiteral("Profil")).isEmpty());

    // A photo that does not load leaves the theme's image.
    controller.reset();
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_photo = ? WHERE u_id = 1;"),
                 {documents.filePath(QStringLiteral("absente.png"))});
    start();
    EXPECT_EQ(controller->tb()->imageName(QStringLiteral("Profil")), QStringLiteral("profil_couleur"));

    // Switched off in the preferences.
    controller.reset();
    // The photo is set back to the one that loads. The non-empty name below then comes only from
    // the preference being switched off.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_photo = ? WHERE u_id = 1;"), {photo});
    prefs::writeBool(QStringLiteral("Profil_IsPhotoOnProfilButton"), false);
    start();
    EXPECT_FALSE(controller->tb()->imageName(QStringLiteral("Profil")).isEmpty());
}

TEST_F(ShellTest, TheUpdateCheckIsAMenuItemAndTheFeedGetsTheShortVersion)
{
    Controller &c = start();
    bool found = false;
    // The update item is found by its French label anywhere in the application menu, not by its
    // position.
    for (QAction *action : c.appMenu()->actions())
        found = found || action->text() == QStringLiteral("Vérifier les mises à jour...");
    EXPECT_TRUE(found);
    // Triggering the menu item turns on the SUSendProfileInfo preference.
    c.checkFormUpdateMenuItemPerformAction();
    EXPECT_TRUE(prefs::readBool(QStringLiteral("SUSendProfileInfo")));

    // When asked for profile info, the updater gets exactly one parameter: the short version, with
    // the same key and value for display.
    const QList<QVariantMap> parameters = c.feedParametersForUpdater(true);
    ASSERT_EQ(parameters.size(), 1);
    EXPECT_EQ(parameters[0].value(QStringLiteral("key")), QStringLiteral("shortVersion"));
    EXPECT_EQ(parameters[0].value(QStringLiteral("displayKey")), QStringLiteral("Short Version"));
    EXPECT_EQ(parameters[0].value(QStringLiteral("value")), QStringLiteral("4.0.0"));
    EXPECT_EQ(parameters[0].value(QStringLiteral("displayValue")), QStringLiteral("4.0.0"));
}

TEST_F(ShellTest, TheSelectedItemIsAlwaysTheTabShownAndWindowItemsNeverStaySelected)
{
    TestDossier first{TestDossier::Nouveau{}};
    TestDossier second{TestDossier::Nouveau{}};
    reopenAtStart(first.path());
    Controller &c = start();
    MainToolbar *tb = c.tb();

    tb->item(QStringLiteral("Droits Voisins"))->trigger();
    // This is an ASSERT because the checks that follow depend on the tab being shown.
    ASSERT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabDroitsVoisins"));
    EXPECT_EQ(tb->selectedItemIdentifier(), QStringLiteral("Droits Voisins"));
    // Opening a dossier shows the dashboard: its item is the one selected.
    EXPECT_TRUE(c.openFile(second.path()));
    ASSERT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
    EXPECT_EQ(tb->selectedItemIdentifier(), QStringLiteral("Tableau de bord"));
    // Reopening the first dossier from the file manager also leaves the dashboard item selected.
    c.filesTab()->openFile(first.path(), false);
    EXPECT_EQ(tb->selectedItemIdentifier(), QStringLiteral("Tableau de bord"));
    c.afficheTabFichiers(nullptr);
    // Showing the file manager tab leaves no toolbar item selected.
    EXPECT_TRUE(tb->selectedItemIdentifier().isEmpty());
    c.afficheTabContrats(nullptr);
    EXPECT_EQ(tb->selectedItemIdentifier(), QStringLiteral("Contrats"));

    // The items that open a window act, and leave the tab's item selected.
    for (const char *name : {"Profil", "Préférences", "Support"}) {
        // Profil, Préférences and Support each open a window instead of a tab.
        const QString identifier = QString::fromUtf8(name);
        auto *button = qobject_cast<QToolButton *>(tb->widgetForAction(tb->item(identifier)));
        ASSERT_NE(button, nullptr);
        // The button is marked as under the mouse, so the checks after the trigger show that
        // hover, pressed and checked state are all cleared while the tab's item stays selected.
        button->setAttribute(Qt::WA_UnderMouse, true);
        tb->item(identifier)->trigger();
        EXPECT_FALSE(button->underMouse()) << name;
        EXPECT_FALSE(button->isDown()) << name;
        EXPECT_FALSE(button->isChecked()) << name;
        EXPECT_EQ(tb->selectedItemIdentifier(), QStringLiteral("Contrats")) << name;
    }
}

TEST_F(ShellTest, EscapeAndCtrlWCloseTheAuxiliaryWindows)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // Each lambda opens one auxiliary window through its controller slot and returns it as a
    // QWidget, so the key sequence can be sent to it.
    const QList<std::function<QWidget *()>> ouvertures = {
        [&c] { c.openPreferences(nullptr); return static_cast<QWidget *>(c.preferencesWindowController()); },
        [&c] { c.openSupport(nullptr); return static_cast<QWidget *>(c.supportWindowController()); },
        [&c] { c.openProfile(nullptr); return static_cast<QWidget *>(c.profileWindowController()); },
        [&c] { c.showCSVExportAssistantForTag(0); return static_cast<QWidget *>(c.csvExportWindow()); },
        [&c] { c.afficheFenetrePDF(nullptr); return static_cast<QWidget *>(c.pdfWindowController()); },
    };
    // Both Escape and Ctrl+W are tried on every window, and each lambda reopens its window before
    // every key.
    for (const QKeySequence &touches : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        for (const auto &ouvre : ouvertures) {
            QWidget *fenetre = ouvre();
            ASSERT_TRUE(fenetre && fenetre->isVisible());
            // The window is made the active one before the key is sent, as it would be when the
            // user types in it.
            QApplication::setActiveWindow(fenetre);
            QTest::keySequence(fenetre, touches);
            EXPECT_FALSE(fenetre->isVisible()) << fenetre->metaObject()->className() << " "
                                                << touches.toString().toStdString();
        }
    }
    // The in-app browser closes with Ctrl+W; Escape stays the page's.
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    // An empty URL records the destination without loading a page.
    browser->setStartPage(QStringLiteral("conges"), QUrl());
    c.showWebSite(QStringLiteral("conges"));
    ASSERT_TRUE(browser->isVisible());
    QApplication::setActiveWindow(browser);
    // Only Ctrl+W is sent to the browser, since Escape is left to the page.
    QTest::keySequence(browser, QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_FALSE(browser->isVisible());
    browser->hide();
}
