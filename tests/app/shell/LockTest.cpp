// The file events, the lock as a gate, the unlock pane and the lock popover.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "datafile/Lock.h"
#include "kit/controls/RVBadge.h"
#include "app/shell/LockPopOver.h"
#include "app/shell/MainToolbar.h"
#include "kit/Overlay.h"

#include <QComboBox>
#include <QLabel>
#include "app/shell/TabView.h"
#include "app/profile/ProfileWindowController.h"
#include "base/Functions.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "contracts/ui/ContratsListeModele.h"

#include <QComboBox>
#include "app/windows/PdfWindowController.h"
#include "app/windows/PreferencesWindowController.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "datafile/ui/FilesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "datafile/ui/ProtectedViewController.h"
#include "unemployment/ui/DashboardViewController.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Colour the popover's fields are expected to turn after a wrong or mismatched password; each test
// compares it with LockPopOver::textColour. The unlock pane is checked against
// ProtectedViewController::wrongPasswordColour() instead, not against this constant.
const QColor orange(255, 128, 0);
// Message every alert must carry when the popover's password or password-change page is asked for
// with no dossier open; WithoutADossierThePopoverAsksForOne checks it on both alerts.
const QString noFile = QStringLiteral(
    "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");

// Makes a fresh test dossier already locked with the password "Secret"; the tests lift its gate by
// typing exactly "Secret", and "secret" must fail. The default names give "Jeanne Martin" on the
// unlock pane.
TestDossier lockedDossier(const QString &prenom = QStringLiteral("Jeanne"), const QString &nom = QStringLiteral("Martin"))
{
    // Designated initialisers: fields of Nouveau not named here keep their defaults, so only the
    // names, the password and the lock flag differ from an ordinary new dossier.
    return TestDossier{TestDossier::Nouveau{.prenom = prenom, .nom = nom, .password = QStringLiteral("Secret"),
                                            .locked = 1}};
}

QString longTitle(const QString &name)
{
    // Expected window title for an open dossier: the fixed prefix, then the file name only, not
    // its path; longTitle("Tournée.tm4") ends in " - Tournée.tm4".
    return QStringLiteral("Tramelo 4.0.0 - %1").arg(name);
}

// What the window draws over the tab view: at every point of a grid over it,
// the widget on top belongs to an unlock pane or to the lock item's page; and
// the password field of the pane on view is on top of it.
void expectOnlyTheLockIsShown(Controller &c)
{
    // Lets queued events run first, so the geometry, stacking and focus sampled below are what the
    // window would now show, not what it showed before the last call.
    QCoreApplication::processEvents();
    // An ASSERT in this void helper returns from the helper only; the calling test goes on to its
    // next line after recording the failure.
    ASSERT_TRUE(c.isGateClosed());
    EXPECT_FALSE(c.tb()->isVisible());
    // The three widgets that count as the lock: the dashboard's unlock pane, the file manager's
    // own pane, and whatever child of the tab view is named "lockPage".
    QList<QWidget *> verrous{c.protectedViewController(), c.filesTab()->protectedPane(),
                             c.ongletsNuvra()->findChild<QWidget *>(QStringLiteral("lockPage"))};
    // Any of the three may be null (findChild gives nullptr when no child has that name); dropping
    // them keeps duVerrou from calling isAncestorOf through a null pointer.
    verrous.removeAll(nullptr);
    // True when the widget hit is one of the lock widgets or lies anywhere inside one, so a label
    // or button of a pane counts as the lock.
    const auto duVerrou = [&verrous](const QWidget *widget) {
        for (const QWidget *verrou : verrous)
            if (widget == verrou || verrou->isAncestorOf(widget))
                return true;
        return false;
    };
    QWidget *onglets = c.ongletsNuvra();
    // A 7×7 grid of 49 interior points at eighths of the tab view, edges left out; on a view 800
    // wide, x runs 100, 200, … 700.
    for (int x = 1; x < 8; ++x) {
        for (int y = 1; y < 8; ++y) {
            const QPoint point(onglets->width() * x / 8, onglets->height() * y / 8);
            // The point is mapped from the tab view into the main window, and childAt gives the
            // deepest visible child there, or null when nothing is drawn at that point.
            QWidget *dessus = c.mainWindow()->childAt(onglets->mapTo(c.mainWindow(), point));
            // On failure the message gives the grid point, the selected tab and the class and
            // object name of what was hit, so the screen showing through can be found.
            EXPECT_TRUE(dessus && duVerrou(dessus))
                << "at " << x << "/8, " << y << "/8 of " << c.ongletsNuvra()->selectedIdentifier().toStdString()
                << ": " << (dessus ? dessus->metaObject()->className() : "nothing") << " "
                << (dessus ? dessus->objectName().toStdString() : std::string());
        }
    }
    // The password field of the pane on top is on view and takes what is typed.
    QLineEdit *champSurLeDessus = nullptr;
    // Only ProtectedViewController panes have a password field; the "lockPage" widget casts to
    // null and is skipped, as is a pane that is hidden.
    for (QWidget *verrou : verrous) {
        auto *pane = qobject_cast<ProtectedViewController *>(verrou);
        if (!pane || !pane->isVisible())
            continue;
        QLineEdit *password = pane->password();
        // The field's centre is probed: if the widget on top there is the field or one of its
        // children, nothing covers it.
        QWidget *dessus = c.mainWindow()->childAt(password->mapTo(c.mainWindow(), password->rect().center()));
        if (dessus == password || password->isAncestorOf(dessus))
            champSurLeDessus = password;
    }
    // At least one visible pane must have its field on top; when several do, the last one found in
    // list order is the one the focus check below expects.
    ASSERT_NE(champSurLeDessus, nullptr) << "no password field on view over "
                                         << c.ongletsNuvra()->selectedIdentifier().toStdString();
    // Keyboard focus must be in that very field, so what the user types goes to it; the first test
    // types into focusWidget() on the strength of this check.
    EXPECT_EQ(QApplication::focusWidget(), champSurLeDessus)
        << "over " << c.ongletsNuvra()->selectedIdentifier().toStdString() << " the keyboard is at "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

} // namespace

TEST_F(ShellTest, ALockedDossierAtStartShowsOnlyTheLock)
{
    TestDossier dossier = lockedDossier();
    // The dossier is set to be reopened when the controller starts, so the gate must already be
    // closed when start() returns.
    reopenAtStart(dossier.path());
    Controller &c = start(QDate(2025, 4, 28));
    EXPECT_TRUE(c.isGateClosed());
    EXPECT_FALSE(c.tb()->isVisible());
    // Behind the gate the tab view shows the item identified as "tabLock", and the toolbar's lock
    // button uses the "locked" image.
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabLock"));
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("locked"));
    // The lock item is where the password is typed, the file manager keeps its own pane.
    ProtectedViewController *pane = c.protectedViewController();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(overlay::isLaid(pane));
    // The pane is parented to the view of the "tabLock" item, found through its identifier rather
    // than a fixed index.
    EXPECT_EQ(pane->parentWidget(),
              c.ongletsNuvra()->itemView(c.ongletsNuvra()->indexOfTabViewItemWithIdentifier(QStringLiteral("tabLock"))));
    EXPECT_TRUE(overlay::isLaid(c.filesTab()->protectedPane()));
    // Only the file name is shown, not the full path of the dossier.
    EXPECT_EQ(pane->filenameLabel()->text(), QFileInfo(dossier.path()).fileName());
    EXPECT_EQ(pane->firstLastNameLabel()->text(), QStringLiteral("Jeanne Martin"));
    EXPECT_TRUE(pane->password()->text().isEmpty());
    expectOnlyTheLockIsShown(c);
    // Nothing of the dossier: no screen prepared, no badge, no backup question.
    EXPECT_EQ(c.dashboardTab()->tdbPopUpPeriodes()->count(), 0);
    EXPECT_TRUE(c.dashboardTab()->dataSourceTDB().isEmpty());
    EXPECT_TRUE(c.dashboardTab()->timelineStart()->text().isEmpty());
    EXPECT_TRUE(c.badgeAlertes()->isHidden());
    // No question was put to the user while starting.
    EXPECT_TRUE(presenter.questions.isEmpty());

    // What the user types at once opens it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Secret"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(c.isGateClosed());
    // Once unlocked, the dashboard item is selected, not the lock item.
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
    // From the file manager too, after the lock item.
    c.fileWillClose();
    c.filesTab()->openFile(dossier.path(), false);
    c.afficheTabFichiers(nullptr);
    expectOnlyTheLockIsShown(c);
}

// Started with one locked dossier, quit, started again with another locked
// dossier: the dashboard, built when it is first shown, must not be drawn
// over the unlock pane that covers its tab.
TEST_F(ShellTest, StartedTwiceWithTwoLockedDossiersOnlyTheLockIsShown)
{
    // Two locked dossiers that differ in names, so the second pane's labels can be told from the
    // first.
    TestDossier premier = lockedDossier();
    TestDossier second = lockedDossier(QStringLiteral("Paul"), QStringLiteral("Durand"));
    // tramelo A.tm4 on a new account, then quit.
    {
        // The first run opens A, quits through applicationWillTerminate, and the fixture's
        // controller is reset so the next start() builds a new one.
        Controller &c = start();
        ASSERT_TRUE(c.openFile(premier.path()));
        expectOnlyTheLockIsShown(c);
        c.applicationWillTerminate();
        controller.reset();
    }
    // tramelo B.tm4: A is reopened, locked, then B is handed over.
    Controller &c = start();
    // The second start reopens A, so the gate is already closed before B is handed over.
    ASSERT_TRUE(c.isGateClosed());
    expectOnlyTheLockIsShown(c);
    ASSERT_TRUE(c.openFile(second.path()));
    // file() holds the canonical path, so the comparison goes through canonicalFilePath rather
    // than the path as given.
    EXPECT_EQ(c.file(), QFileInfo(second.path()).canonicalFilePath());
    expectOnlyTheLockIsShown(c);
    // The pane's file label now names B; A's name must not remain.
    EXPECT_EQ(c.protectedViewController()->filenameLabel()->text(), QFileInfo(second.path()).fileName());

    // The window resized, or the dashboard shown again behind the gate: still the lock only.
    c.mainWindow()->resize(c.mainWindow()->size() + QSize(40, 30));
    c.afficheTabTDB(nullptr);
    expectOnlyTheLockIsShown(c);
}

// Whatever screen was on view, built or not yet, however the locked dossier
// came, and whichever screen is asked for behind the gate (the "Affichage"
// menu still answers), the lock is all the window shows.
TEST_F(ShellTest, ALockedDossierShowsOnlyTheLockWhateverWasShownAndHoweverItCame)
{
    // One unlocked dossier to start on, one locked to start on, and a second locked one that every
    // run opens.
    TestDossier ouvert{TestDossier::Nouveau{}};
    TestDossier verrouille = lockedDossier();
    TestDossier autre = lockedDossier(QStringLiteral("Paul"), QStringLiteral("Durand"));
    // Walks four screens behind the gate; the dashboard comes last a second time, so a screen
    // already shown once is checked as well.
    const auto parcourt = [](Controller &c) {
        for (const char *onglet : {"tabTDB", "tabEmployeurs", "tabFichiers", "tabTDB"}) {
            SCOPED_TRACE(onglet);
            c.afficheTab(c.ongletsNuvra()->indexOfTabViewItemWithIdentifier(QString::fromLatin1(onglet)), nullptr);
            expectOnlyTheLockIsShown(c);
        }
    };
    // Two ways a dossier arrives: the controller's openFile, as from the desktop, and the file
    // manager's openFile.
    const struct {
        const char *voie;
        void (*ouvre)(Controller &, const QString &);
    } voies[] = {
        {"desktop", [](Controller &c, const QString &path) { c.openFile(path); }},
        {"file manager", [](Controller &c, const QString &path) { c.filesTab()->openFile(path, false); }},
    };
    // Three starts: nothing reopened (empty path), the unlocked dossier reopened and its contracts
    // shown, or the locked dossier reopened.
    const struct {
        const char *debut;
        const TestDossier *rouvert;
    } debuts[] = {{"a new start", nullptr}, {"the contracts", &ouvert}, {"a locked start", &verrouille}};
    // 3 starts × 2 ways = 6 runs, each with its own controller, reset at the end of the run.
    for (const auto &debut : debuts) {
        for (const auto &voie : voies) {
            SCOPED_TRACE(std::string(voie.voie) + " after " + debut.debut);
            reopenAtStart(debut.rouvert ? debut.rouvert->path() : QString());
            Controller &c = start();
            // Only the start on the unlocked dossier shows the contracts first, so a built, filled
            // screen is on view when the lock comes.
            if (debut.rouvert == &ouvert)
                c.afficheTabContrats(nullptr);
            // Screens are walked before the other dossier comes only when the start itself left
            // the gate closed.
            if (c.isGateClosed()) {
                expectOnlyTheLockIsShown(c);
                parcourt(c);
            }
            // autre is locked, so whatever was shown, the gate must close over it.
            voie.ouvre(c, autre.path());
            ASSERT_EQ(c.file(), QFileInfo(autre.path()).canonicalFilePath());
            expectOnlyTheLockIsShown(c);
            parcourt(c);
            // Reset so the next run's start() builds a new controller.
            controller.reset();
        }
    }
}

TEST_F(ShellTest, TheUnlockPaneNamesTheUser)
{
    // Expected name line for each pair: both empty shows a fixed placeholder, one part alone is
    // shown alone, both are joined by one space.
    const struct {
        const char *prenom;
        const char *nom;
        const char *shown;
    } cases[] = {{"", "", "Profil incomplet"}, {"", "Martin", "Martin"}, {"Jeanne", "", "Jeanne"},
                 {"Jeanne", "Martin", "Jeanne Martin"}};
    for (const auto &test : cases) {
        // fromUtf8 of "" gives an empty string, the case where a name part is missing.
        TestDossier dossier = lockedDossier(QString::fromUtf8(test.prenom), QString::fromUtf8(test.nom));
        reopenAtStart(dossier.path());
        start();
        // start()'s reference is not kept; the fixture's controller member reaches the same
        // controller.
        EXPECT_EQ(controller->protectedViewController()->firstLastNameLabel()->text(), QString::fromUtf8(test.shown));
        controller.reset();
    }
}

TEST_F(ShellTest, TheGateShowsNothingOfALockedDossier)
{
    TestDossier dossier = lockedDossier();
    reopenAtStart(dossier.path());
    Controller &c = start(QDate(2025, 4, 28));

    // Screens, shortcuts, alert items, windows, exports, imports and backups.
    c.afficheTabContrats(nullptr);
    c.afficheTabContratsNonPayes(nullptr);
    c.menuAnalyses(nullptr);
    c.tdbLanceAnalyse(nullptr);
    for (QAction *item : c.alertesMenu()->actions())
        item->trigger();
    // Nothing of the dossier reached the contracts screen.
    EXPECT_EQ(c.contractsTab()->modele()->rowCount(), 0);
    EXPECT_EQ(c.contractsTab()->contratsPopUpEmployeur()->count(), 0);
    EXPECT_TRUE(c.contractsTab()->periodeListee().isEmpty());
    // Still on the lock item after all those requests.
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabLock"));
    // Each window and assistant of the dossier is asked for while locked.
    c.showNewPeriodWindow(nullptr);
    c.afficheFenetreFraisCategorie(nullptr);
    c.afficheFenetrePoleEmploiHistoriqueVersements(nullptr);
    c.showCSVExportAssistantForTag(0);
    c.showCSVImportAssistant();
    c.openProfile(nullptr);
    c.openPreferences(nullptr);
    c.showBackupAssistant(nullptr);
    // Each accessor gives null: none of these windows was created behind the gate.
    EXPECT_EQ(c.newPeriodWindow(), nullptr);
    EXPECT_EQ(c.feesCategoryWindow(), nullptr);
    EXPECT_EQ(c.paymentHistoryWindow(), nullptr);
    EXPECT_EQ(c.csvExportWindow(), nullptr);
    EXPECT_EQ(c.csvImportWindow(), nullptr);
    EXPECT_EQ(c.profileWindowController(), nullptr);
    // No save panel opened and no alert shown for any of the requests.
    EXPECT_EQ(presenter.savePanels, 0);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    // The lock popover does not open behind the gate.
    c.showLockPopOver(c.window());
    EXPECT_FALSE(c.lockPopOver()->isVisible());
    // The file manager shows that a dossier is open, not which.
    EXPECT_TRUE(c.filesTab()->isDossierVerrouille());
    // Quitting leaves the locked dossier alone.
    EXPECT_TRUE(c.applicationShouldTerminate());
    EXPECT_TRUE(presenter.questions.isEmpty());
}

TEST_F(ShellTest, OnlyTheRightPasswordLiftsTheGate)
{
    TestDossier dossier = lockedDossier();
    reopenAtStart(dossier.path());
    Controller &c = start(QDate(2025, 4, 28));
    ProtectedViewController *pane = c.protectedViewController();

    // Same letters in lower case: the password check is case sensitive, so the gate stays closed
    // and the field turns the pane's wrong-password colour.
    pane->password()->setText(QStringLiteral("secret"));
    pane->unlock(nullptr);
    EXPECT_TRUE(c.isGateClosed());
    EXPECT_EQ(LockPopOver::textColour(pane->password()), ProtectedViewController::wrongPasswordColour());
    EXPECT_TRUE(overlay::isLaid(pane));

    // A failed opening, or the same dossier opened again, leaves the gate closed.
    const QString text = documents.filePath(QStringLiteral("texte.tm4"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("rien");
    file.close();
    c.didOpenFile(text);
    EXPECT_TRUE(c.isGateClosed());
    // The failed opening did not replace the open dossier.
    EXPECT_EQ(c.file(), QFileInfo(dossier.path()).canonicalFilePath());
    // Reopening the same locked dossier keeps the gate closed and the toolbar hidden.
    c.filesTab()->openFile(dossier.path(), false);
    EXPECT_TRUE(c.isGateClosed());
    EXPECT_FALSE(c.tb()->isVisible());
    // fileIsNotProtected, called while the gate is closed, must not bring the toolbar back.
    c.fileIsNotProtected();
    EXPECT_FALSE(c.tb()->isVisible());
    // Cancelling the open panel changes nothing either.
    c.filesTab()->openFile(QString(), true);
    EXPECT_TRUE(c.isGateClosed());

    // The exact password opens the gate: toolbar shown, dashboard selected, pane lifted,
    // "unlocked" image, alert badge back, and other screens reachable.
    pane->password()->setText(QStringLiteral("Secret"));
    pane->unlock(nullptr);
    EXPECT_FALSE(c.isGateClosed());
    EXPECT_TRUE(c.tb()->isVisible());
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
    EXPECT_FALSE(overlay::isLaid(pane));
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("unlocked"));
    EXPECT_FALSE(c.badgeAlertes()->isHidden());
    // After unlocking, asking for the contracts really selects them.
    c.afficheTabContrats(nullptr);
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabContrats"));
}

TEST_F(ShellTest, OpeningALockedDossierCoversTheDashboard)
{
    // Starts on an unlocked dossier so a filled dashboard is on view when the locked one is opened
    // over it.
    TestDossier open{TestDossier::Nouveau{}};
    TestDossier locked = lockedDossier();
    reopenAtStart(open.path());
    Controller &c = start();

    c.filesTab()->openFile(locked.path(), false);
    EXPECT_TRUE(c.isGateClosed());
    EXPECT_EQ(c.file(), QFileInfo(locked.path()).canonicalFilePath());
    EXPECT_FALSE(c.tb()->isVisible());
    EXPECT_TRUE(overlay::isLaid(c.protectedViewController()));
    // The dashboard's pane is parented to the view of tab item 1.
    EXPECT_EQ(c.protectedViewController()->parentWidget(), c.ongletsNuvra()->itemView(1));
    EXPECT_TRUE(overlay::isLaid(c.filesTab()->protectedPane()));
    // The title names the locked dossier even behind the gate.
    EXPECT_EQ(c.mainWindow()->windowTitle(), longTitle(QFileInfo(locked.path()).fileName()));

    // The file manager's own pane lifts both.
    c.filesTab()->protectedPane()->password()->setText(QStringLiteral("Secret"));
    c.filesTab()->protectedPane()->unlock(nullptr);
    EXPECT_FALSE(c.isGateClosed());
    EXPECT_FALSE(overlay::isLaid(c.protectedViewController()));
    EXPECT_TRUE(c.tb()->isVisible());

    // Opening another, unlocked dossier from the file manager.
    c.filesTab()->openFile(open.path(), false);
    EXPECT_FALSE(c.isGateClosed());
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
}

// Opened from the assistant while another screen is shown, a locked dossier
// must not leave that screen (emptied, its buttons live) in place of the pane.
TEST_F(ShellTest, OpeningALockedDossierFromAnotherScreenShowsTheUnlockPane)
{
    TestDossier open{TestDossier::Nouveau{}};
    TestDossier locked = lockedDossier();
    reopenAtStart(open.path());
    Controller &c = start();

    // Each pass opens the same locked dossier from another screen, and unlocks at the end so the
    // next pass starts with the gate open.
    for (const char *onglet : {"tabPoleEmploi", "tabContrats", "tabFichiers"}) {
        SCOPED_TRACE(onglet);
        c.afficheTab(c.ongletsNuvra()->indexOfTabViewItemWithIdentifier(QString::fromLatin1(onglet)), nullptr);
        ASSERT_EQ(c.ongletsNuvra()->selectedIdentifier(), QString::fromLatin1(onglet));

        c.filesTab()->openFile(locked.path(), false);
        ASSERT_TRUE(c.isGateClosed());
        // The file manager keeps its own pane; any other screen gives way to the dashboard's.
        const QString attendu = QString::fromLatin1(onglet) == QLatin1String("tabFichiers")
                                    ? QStringLiteral("tabFichiers")
                                    : QStringLiteral("tabTDB");
        EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), attendu);
        // The dashboard's pane is laid in every case, even when the files screen stays selected.
        EXPECT_TRUE(overlay::isLaid(c.protectedViewController()));

        c.protectedViewController()->password()->setText(QStringLiteral("Secret"));
        c.protectedViewController()->unlock(nullptr);
        ASSERT_FALSE(c.isGateClosed());
    }
}

TEST_F(ShellTest, WindowsOfTheDossierCloseWhenItsGateClosesAgainOrAnotherOpens)
{
    TestDossier locked = lockedDossier();
    TestDossier other{TestDossier::Nouveau{.nom = QStringLiteral("Autre")}};
    reopenAtStart(locked.path());
    Controller &c = start();
    ASSERT_TRUE(c.isGateClosed());
    c.protectedViewController()->password()->setText(QStringLiteral("Secret"));
    c.protectedViewController()->unlock(nullptr);
    ASSERT_FALSE(c.isGateClosed());

    // Opens nine windows of the dossier; the profile is read before preferences, which are checked
    // through their file() rather than visibility.
    const auto ouvreLesFenetres = [&c] {
        c.showCSVExportAssistantForTag(0);
        c.showCSVImportAssistant();
        c.openProfile(nullptr);
        c.afficheFenetrePoleEmploiHistoriqueVersements(nullptr);
        c.afficheFenetreFraisCategorie(nullptr);
        c.showNewPeriodWindow(nullptr);
        c.afficheFenetrePDF(nullptr);
        c.openPreferences(nullptr);
        c.employersTab()->afficheFenetreContratsModeles();
    };
    // The eight windows checked for visibility; read afresh each time since an accessor may give
    // null once a window is gone.
    const auto fenetres = [&c] {
        return QList<QWidget *>{c.csvExportWindow(),      c.csvImportWindow(),    c.profileWindowController(),
                                c.paymentHistoryWindow(), c.feesCategoryWindow(), c.newPeriodWindow(),
                                c.pdfWindowController(),  c.employersTab()->modelsWindow()};
    };
    ouvreLesFenetres();
    // All eight must exist and be on view before the gate closes.
    for (QWidget *fenetre : fenetres())
        ASSERT_TRUE(fenetre && fenetre->isVisible());

    // The same dossier opened again: its gate closes, and nothing of it stays on screen.
    EXPECT_TRUE(c.openFile(locked.path()));
    ASSERT_TRUE(c.isGateClosed());
    for (QWidget *fenetre : fenetres())
        EXPECT_TRUE(!fenetre || !fenetre->isVisible()) << fenetre->objectName().toStdString();
    // Preferences forget the dossier while it is locked.
    EXPECT_TRUE(c.preferencesWindowController()->file().isEmpty());
    // Nor can the export write it.
    const QString export_ = c.csvExportWindow()->outputPath()->text();
    QFile::remove(export_);
    c.csvExportWindow()->export_();
    EXPECT_FALSE(QFileInfo::exists(export_)) << export_.toStdString();

    // Unlocked again, then another dossier: the windows of the first one close too.
    c.protectedViewController()->password()->setText(QStringLiteral("Secret"));
    c.protectedViewController()->unlock(nullptr);
    ouvreLesFenetres();
    EXPECT_TRUE(c.openFile(other.path()));
    EXPECT_FALSE(c.isGateClosed());
    for (QWidget *fenetre : fenetres())
        EXPECT_TRUE(!fenetre || !fenetre->isVisible()) << fenetre->objectName().toStdString();
    // Preferences now follow the dossier open now.
    EXPECT_EQ(c.preferencesWindowController()->file(), c.file());
    // Opened again, the profile shows the dossier open now.
    c.openProfile(nullptr);
    ASSERT_NE(c.profileWindowController(), nullptr);
    // A profile window opened after the switch shows the new dossier, not the first.
    EXPECT_EQ(c.profileWindowController()->file(), c.file());
}

TEST_F(ShellTest, TheTitleNamesTheDossierOpenedAfterItOpened)
{
    TestDossier first{TestDossier::Nouveau{}};
    TestDossier second{TestDossier::Nouveau{}};
    // The second dossier is renamed to a non-ASCII file name, which must appear as is in the
    // title.
    const QString named = second.filePath(QStringLiteral("Tournée.tm4"));
    ASSERT_TRUE(QFile::rename(second.path(), named));
    Controller &c = start();
    c.didOpenFile(first.path());
    EXPECT_EQ(c.mainWindow()->windowTitle(), longTitle(QFileInfo(first.path()).fileName()));
    c.didOpenFile(named);
    EXPECT_EQ(c.mainWindow()->windowTitle(), longTitle(QStringLiteral("Tournée.tm4")));
    EXPECT_EQ(c.file(), QFileInfo(named).canonicalFilePath());

    // A path that does not exist changes neither the title nor the open dossier.
    c.didOpenFile(documents.filePath(QStringLiteral("absent.tm4")));
    EXPECT_EQ(c.mainWindow()->windowTitle(), longTitle(QStringLiteral("Tournée.tm4")));
    EXPECT_EQ(c.file(), QFileInfo(named).canonicalFilePath());

    // Closing the dossier clears the file, the stored path and the title, and shows the files
    // screen.
    c.fileWillClose();
    EXPECT_TRUE(c.file().isEmpty());
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), QStringLiteral(""));
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Aucun fichier ouvert..."));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));
}

TEST_F(ShellTest, ANewDossierIsCreatedOpenedAndLeadsToItsScreen)
{
    Controller &c = start();
    DescriptionNouveauFichier description;
    // A new dossier described in full: ecranSuivant 0 leads to the contracts, with a password and
    // the lock flag set.
    description.chemin = documents.filePath(QStringLiteral("Nouveau dossier.tm4"));
    description.emploiId = 1;
    description.ouvertureDesDroits = QDate(2025, 1, 6);
    description.civiliteId = 2;
    description.prenom = QStringLiteral("Lucie");
    description.nom = QStringLiteral("Bernard");
    description.autoEntrepreneur = true;
    description.ecranSuivant = 0;
    description.motDePasse = QStringLiteral("clé");
    description.verrouille = 1;
    c.didCreateNewFile(description);
    // The created file is opened at once, compared by canonical path.
    EXPECT_EQ(c.file(), QFileInfo(description.chemin).canonicalFilePath());
    EXPECT_EQ(c.mainWindow()->windowTitle(), longTitle(QStringLiteral("Nouveau dossier.tm4")));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabContrats"));
    EXPECT_EQ(c.tb()->selectedItemIdentifier(), QStringLiteral("Contrats"));
    // Its settings are written to the file: self-employed, locked, and the chosen password
    // verifies.
    EXPECT_TRUE(Functions::isAutoEntrepreneurFromFile(c.file()));
    EXPECT_TRUE(verrou::isFileLocked(c.file()));
    EXPECT_TRUE(verrou::isPassword(QStringLiteral("clé"), c.file()));
    // Its creator has just chosen the password: no gate now.
    EXPECT_FALSE(c.isGateClosed());
    // The new dossier joins the stored list of files.
    EXPECT_TRUE(prefs::readList(QStringLiteral("Files")).contains(c.file()));

    // Item 8 at 1: the dashboard and the profile window.
    description.chemin = documents.filePath(QStringLiteral("Second.tm4"));
    description.autoEntrepreneur = false;
    description.ecranSuivant = 1;
    c.didCreateNewFile(description);
    EXPECT_FALSE(Functions::isAutoEntrepreneurFromFile(c.file()));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
    ASSERT_NE(c.profileWindowController(), nullptr);
    EXPECT_EQ(c.profileWindowController()->file(), c.file());

    // A creation that cannot be made: told why, the open dossier kept.
    const QString kept = c.file();
    c.didCreateNewFile(description);
    EXPECT_FALSE(presenter.alerts.isEmpty());
    EXPECT_EQ(c.file(), kept);

    // An empty path creates nothing, leaves no dossier and still applies item 8.
    description.chemin = QString();
    description.ecranSuivant = 0;
    c.didCreateNewFile(description);
    EXPECT_TRUE(c.file().isEmpty());
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Aucun fichier ouvert..."));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabContrats"));
}

TEST_F(ShellTest, TheLockPopoverLocksAndUnlocksWithTheExactPassword)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Stores the password without locking: the file reads as unlocked until the popover locks it.
    ASSERT_TRUE(verrou::enregistreMotDePasse(QStringLiteral("Secret"), dossier.path()));
    reopenAtStart(dossier.path());
    Controller &c = start();
    LockPopOver *popover = c.lockPopOver();

    // The popover opens on its first page with the lock offered.
    c.showLockPopOver(c.window());
    EXPECT_EQ(popover->lockTabView()->currentIndex(), 0);
    EXPECT_EQ(popover->lockLabel()->text(), QStringLiteral("Activer le verrouillage"));
    EXPECT_EQ(popover->lockUnlockImage(), QStringLiteral("locked"));
    // The words beside the padlock lead on as the padlock does, to a field that takes the keyboard.
    QTest::mouseClick(popover->lockLabel(), Qt::LeftButton);
    EXPECT_EQ(popover->lockTabView()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), popover->password());

    // The same letters in another case: orange and said in words, nothing changed.
    popover->password()->setText(QStringLiteral("secret"));
    c.saveLockStatus(nullptr);
    EXPECT_EQ(LockPopOver::textColour(popover->password()), orange);
    EXPECT_EQ(popover->passwordMessage()->text(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_FALSE(popover->passwordMessage()->isHidden());
    EXPECT_FALSE(verrou::isFileLocked(dossier.path()));
    EXPECT_TRUE(popover->isVisible());
    // Any edit restores black text and hides the message.
    c.controlTextDidChange();
    EXPECT_EQ(LockPopOver::textColour(popover->password()), QColor(Qt::black));
    EXPECT_TRUE(popover->passwordMessage()->isHidden());

    // The exact password locks the file, switches the image and closes the popover; the gate stays
    // open until the next opening.
    popover->password()->setText(QStringLiteral("Secret"));
    c.saveLockStatus(nullptr);
    EXPECT_TRUE(verrou::isFileLocked(dossier.path()));
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("locked"));
    EXPECT_FALSE(popover->isVisible());
    // Locking changes the file only: the gate closes at the next opening.
    EXPECT_FALSE(c.isGateClosed());

    // Shown again on a locked file, the popover offers unlocking; showPassword clears the field
    // before it is typed in.
    c.showLockPopOver(c.window());
    EXPECT_EQ(popover->lockLabel()->text(), QStringLiteral("Désactiver le verrouillage"));
    EXPECT_EQ(popover->lockUnlockImage(), QStringLiteral("unlocked"));
    c.showPassword(nullptr);
    EXPECT_TRUE(popover->password()->text().isEmpty());
    popover->password()->setText(QStringLiteral("Secret"));
    c.saveLockStatus(nullptr);
    EXPECT_FALSE(verrou::isFileLocked(dossier.path()));
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("unlocked"));

    // backHome returns to the first page.
    c.backHome(nullptr);
    EXPECT_EQ(popover->lockTabView()->currentIndex(), 0);
}

TEST_F(ShellTest, ChangingThePasswordChecksBothFieldsAndStoresAHash)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ASSERT_TRUE(verrou::enregistreMotDePasse(QStringLiteral("Secret"), dossier.path()));
    reopenAtStart(dossier.path());
    Controller &c = start();
    LockPopOver *popover = c.lockPopOver();
    c.showLockPopOver(c.window());
    c.showPasswordChange(nullptr);
    EXPECT_EQ(popover->lockTabView()->currentIndex(), 2);
    // The stored value before any change, to prove failed changes leave it alone.
    const QString before = dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;"));

    // Wrong current password: only the current field turns orange, the confirmation stays black.
    popover->actualPassword()->setText(QStringLiteral("faux"));
    popover->changedPassword()->setText(QStringLiteral("Nouveau"));
    popover->confirmPassword()->setText(QStringLiteral("Nouveau"));
    c.changePassword(nullptr);
    EXPECT_EQ(LockPopOver::textColour(popover->actualPassword()), orange);
    EXPECT_EQ(LockPopOver::textColour(popover->confirmPassword()), QColor(Qt::black));
    EXPECT_EQ(popover->changeMessage()->text(), QStringLiteral("Mot de passe incorrect."));

    // Right current password but a confirmation one letter off: only the confirmation turns
    // orange, nothing stored.
    c.controlTextDidChange();
    popover->actualPassword()->setText(QStringLiteral("Secret"));
    popover->confirmPassword()->setText(QStringLiteral("Nouvau"));
    c.changePassword(nullptr);
    EXPECT_EQ(LockPopOver::textColour(popover->actualPassword()), QColor(Qt::black));
    EXPECT_EQ(LockPopOver::textColour(popover->confirmPassword()), orange);
    EXPECT_EQ(popover->changeMessage()->text(), QStringLiteral("Les deux mots de passe tapés ne sont pas identiques."));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;")), before);

    // An empty new password is refused in words.
    c.controlTextDidChange();
    // Both new fields emptied: refused with a message, the popover stays open, nothing stored.
    popover->changedPassword()->clear();
    popover->confirmPassword()->clear();
    c.changePassword(nullptr);
    EXPECT_EQ(popover->changeMessage()->text(), QStringLiteral("Le mot de passe ne peut pas être vide."));
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;")), before);
    popover->changedPassword()->setText(QStringLiteral("Nouveau"));

    // Both fields agree: the change is made and the popover closes.
    popover->confirmPassword()->setText(QStringLiteral("Nouveau"));
    c.changePassword(nullptr);
    EXPECT_FALSE(popover->isVisible());
    // The stored value starts with '$' and is neither the plain text nor its base64; the new
    // password verifies and the old one no longer does.
    const QString stored = dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;"));
    EXPECT_TRUE(stored.startsWith(QLatin1Char('$')));
    EXPECT_FALSE(stored.contains(QStringLiteral("Nouveau")));
    EXPECT_NE(stored, QString::fromLatin1(QByteArray("Nouveau").toBase64()));
    EXPECT_TRUE(verrou::isPassword(QStringLiteral("Nouveau"), dossier.path()));
    EXPECT_FALSE(verrou::isPassword(QStringLiteral("Secret"), dossier.path()));
}

// "Modifier" is the popover's default button: Return in any of the three
// fields changes the password, as after correcting a mistyped current one.
TEST_F(ShellTest, ReturnInAnyPasswordChangeFieldChangesThePassword)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // One dossier over three runs; the password is reset to "Secret" each time, since the run
    // before changed it.
    for (int champ = 0; champ < 3; ++champ) {
        SCOPED_TRACE(champ);
        ASSERT_TRUE(verrou::enregistreMotDePasse(QStringLiteral("Secret"), dossier.path()));
        reopenAtStart(dossier.path());
        Controller &c = start();
        LockPopOver *popover = c.lockPopOver();
        c.showLockPopOver(c.window());
        c.showPasswordChange(nullptr);
        popover->actualPassword()->setText(QStringLiteral("Secret"));
        popover->changedPassword()->setText(QStringLiteral("Nouveau"));
        popover->confirmPassword()->setText(QStringLiteral("Nouveau"));
        QLineEdit *champs[] = {popover->actualPassword(), popover->changedPassword(), popover->confirmPassword()};
        // Return in field 0, 1 or 2 triggers the change alike.
        QTest::keyClick(champs[champ], Qt::Key_Return);
        EXPECT_FALSE(popover->isVisible());
        EXPECT_TRUE(verrou::isPassword(QStringLiteral("Nouveau"), dossier.path()));
    }
}

TEST_F(ShellTest, AnOlderBase64PasswordAndNoPasswordStillWork)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Stores the base64 of the UTF-8 text "Fée", the older form of a password.
    dossier.exec(QStringLiteral("UPDATE file SET f_password = ? WHERE f_id = 1;"),
                 {QString::fromLatin1(QStringLiteral("Fée").toUtf8().toBase64())});
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.showLockPopOver(c.window());
    c.showPassword(nullptr);
    // Typing the plain text still matches the base64 value; after locking, the stored value is
    // rewritten in the '$' form.
    c.lockPopOver()->password()->setText(QStringLiteral("Fée"));
    c.saveLockStatus(nullptr);
    EXPECT_TRUE(verrou::isFileLocked(dossier.path()));
    EXPECT_TRUE(dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;")).startsWith(QLatin1Char('$')));

    // A dossier locked by an older version without a password opens with the empty text.
    TestDossier old{TestDossier::Nouveau{}};
    // Locked with no stored password: the empty text lifts the gate.
    old.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = NULL WHERE f_id = 1;"));
    EXPECT_TRUE(c.openFile(old.path()));
    ASSERT_TRUE(c.isGateClosed());
    c.protectedViewController()->password()->clear();
    c.protectedViewController()->unlock(nullptr);
    EXPECT_FALSE(c.isGateClosed());
}

TEST_F(ShellTest, LockingADossierWithoutPasswordAsksForANewOneTwice)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // With no password stored, asking for the password page makes the presenter request a new one.
    const auto lock = [&c] {
        c.showLockPopOver(c.window());
        c.showPassword(nullptr);
    };
    // The empty text, then two texts that differ, then a cancel: never locked.
    presenter.answerPasswords({QStringLiteral("")});
    lock();
    // Two different answers: refused after the second.
    presenter.answerPasswords({QStringLiteral("Neuf"), QStringLiteral("neuf")});
    lock();
    // A cancel: nothing happens and no message is given.
    presenter.answerPasswords({std::nullopt});
    lock();
    EXPECT_FALSE(verrou::isFileLocked(dossier.path()));
    EXPECT_TRUE(verrou::isPassword(QString(), dossier.path()));
    // Two messages only: the empty text and the mismatch; the cancel gives none.
    ASSERT_EQ(presenter.informations.size(), 2);
    EXPECT_EQ(presenter.informations[0].message,
              QStringLiteral("Le mot de passe ne peut pas être vide. Le dossier n'a pas été verrouillé."));
    EXPECT_EQ(presenter.informations[1].message,
              QStringLiteral("Les deux mots de passe tapés ne sont pas identiques. Le dossier n'a pas été verrouillé."));
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("unlocked"));

    presenter.answerPasswords({QStringLiteral("Neuf"), QStringLiteral("Neuf")});
    lock();
    // Requests so far: 1 for the empty text, 2 for the mismatch, 1 for the cancel, 2 for the
    // accepted pair: 6.
    EXPECT_EQ(presenter.passwordRequests.size(), 6);
    EXPECT_TRUE(verrou::isFileLocked(dossier.path()));
    EXPECT_TRUE(verrou::isPassword(QStringLiteral("Neuf"), dossier.path()));
    // The empty text no longer verifies once "Neuf" is stored.
    EXPECT_FALSE(verrou::isPassword(QString(), dossier.path()));
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("locked"));
    EXPECT_FALSE(c.lockPopOver()->isVisible());

    // Unlocking it again asks for that password as usual.
    c.showLockPopOver(c.window());
    c.showPassword(nullptr);
    // With a password stored, showPassword moves to page 1 and asks the presenter nothing more.
    EXPECT_EQ(c.lockPopOver()->lockTabView()->currentIndex(), 1);
    c.lockPopOver()->password()->setText(QStringLiteral("Neuf"));
    c.saveLockStatus(nullptr);
    EXPECT_FALSE(verrou::isFileLocked(dossier.path()));
}

TEST_F(ShellTest, WithoutADossierThePopoverAsksForOne)
{
    Controller &c = start();
    c.showLockPopOver(c.window());
    // Each request with no dossier gives one alert: two in all, none for showing the popover, and
    // the popover stays on page 0.
    c.showPassword(nullptr);
    c.showPasswordChange(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 2);
    for (const RecordedAlert &alert : presenter.alerts) {
        EXPECT_EQ(alert.title, QStringLiteral("Protection des données"));
        EXPECT_EQ(alert.message, noFile);
        EXPECT_EQ(alert.button1, QStringLiteral("Fermer"));
    }
    EXPECT_EQ(c.lockPopOver()->lockTabView()->currentIndex(), 0);
}

TEST_F(ShellTest, ALockThatCannotBeWrittenIsNotReportedAsDone)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ASSERT_TRUE(verrou::enregistreMotDePasse(QStringLiteral("Secret"), dossier.path()));
    reopenAtStart(dossier.path());
    Controller &c = start();
    // Another program holds the dossier for writing.
    sql::Connection writer(dossier.path(), sql::OpenMode::ReadWrite);
    ASSERT_TRUE(writer.exec(QStringLiteral("BEGIN IMMEDIATE;")));
    c.showLockPopOver(c.window());
    c.showPassword(nullptr);
    c.lockPopOver()->password()->setText(QStringLiteral("Secret"));
    c.saveLockStatus(nullptr);
    // The transaction is released before the checks, so the file is free again for what follows.
    writer.exec(QStringLiteral("ROLLBACK;"));
    // The failed save leaves the image unlocked, shows one alert and keeps the popover open.
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("unlocked"));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Protection des données"));
    EXPECT_TRUE(c.lockPopOver()->isVisible());
}
