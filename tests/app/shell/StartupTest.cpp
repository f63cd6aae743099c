// Start-up in its two phases, quitting, and a dossier handed over by the desktop.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "datafile/Sauvegardes.h"
#include "kit/controls/RVBadge.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/windows/Assistant.h"
#include "base/Functions.h"
#include "base/Preferences.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "datafile/ui/FilesViewController.h"
#include "manager/ui/ManagerViewController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>

namespace {

// The presenter records each question's title, message and button texts, and the tests compare
// them as whole strings, so any change to the controller's wording must be made here too.
const QString backupQuestionTitle = QStringLiteral("Gestion des sauvegardes");
const QString plannedBackup =
    QStringLiteral("Vous avez planifié une sauvegarde pour aujourd'hui.\nSouhaitez-vous l'effectuer maintenant ?");
const QString adviceBackup = QStringLiteral(
    "Bien que Tramelo enregistre vos informations automatiquement, il est conseillé d'effectuer régulièrement une "
    "copie de sauvegarde de votre fichier de travail.\n\nSouhaitez-vous en effectuer une maintenant ?");

// Sets the dossier's last backup date by writing the fichiersauvegardes table directly, with the
// day bound as the query's parameter. Every call writes row fs_id 1, so a later call's date is the
// one the next start reads.
void recordBackup(const TestDossier &dossier, const QDate &day)
{
    dossier.exec(QStringLiteral("INSERT OR REPLACE INTO fichiersauvegardes (fs_id, fs_date) VALUES (1, ?);"), {day});
}

} // namespace

// SetUp has emptied the settings store and the documents folder is new. This first start counts
// one launch, creates the application's folder under documents, shows the assistant and stays on
// the file manager with no dossier, no question and the lock button unlocked.
TEST_F(ShellTest, FirstStartOnACleanMachine)
{
    Controller &c = start();
    EXPECT_EQ(prefs::readInt(QStringLiteral("Launches")), 1);
    EXPECT_TRUE(QFileInfo(documents.filePath(QStringLiteral("Tramelo"))).isDir());
    EXPECT_TRUE(c.assistant()->isVisible());
    EXPECT_TRUE(c.file().isEmpty());
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Aucun fichier ouvert..."));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));
    EXPECT_TRUE(presenter.questions.isEmpty());
    EXPECT_TRUE(c.tb()->isVisible());
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("unlocked"));
}

// Both keys are stored before the start. Afterwards SMTP_Serveur is gone and versionNuvra reads 4
// instead of 3, so the start removes and overwrites stored values as well as filling in missing
// ones.
TEST_F(ShellTest, EveryDefaultOfTheStartIsRegistered)
{
    settings::store().setValue(QStringLiteral("SMTP_Serveur"), QStringLiteral("smtp.example.org"));
    settings::store().setValue(QStringLiteral("versionNuvra"), 3);
    start();
    QSettings &store = settings::store();
    // Each key must be in the store and read true. contains() is checked as well, because a
    // default that the reader only computes, and never writes, would still read true.
    const QStringList yes = {
        "SUSendProfileInfo", "Configuration_FichierSauvegardeAuto", "Configuration_FichierSauvegardeNom",
        "Configuration_FichierSauvegardeDate", "Configuration_FichierSauvegardePrefixe", "Configuration_ActiverAlertes",
        "Prefs_Equilibrer_Colonnes", "Prefs_ContratsMemoriserEmployeurParDefaut", "Preferences_DeleteAlerts",
        "Profil_ImpressionsPhoto", "Profil_ImpressionsEtatCivil", "Profil_ImpressionsPersonnelles",
        "Profil_ImpressionsAdministratives", "Profil_IsPhotoOnProfilButton", "Frais_ImpressionsFiltres",
        "Frais_ImpressionsListe", "Contrats_ImpressionsFiltres", "Contrats_ImpressionsCompteRendu",
        "Contrats_ImpressionsListeContrats", "Conges_ImpressionsCompteRendu", "Conges_ImpressionsListeContrats",
        "TDB_ImpressionsCompteRendu", "TDB_ImpressionsJourJ", "TDB_ImpressionsListeContrats",
        "TDB_ImpressionsJoursHeures", "TDB_BloquePeriode", "Fiscalite_ImpressionsCompteRendu",
        "Fiscalite_ImpressionsTotauxParEmployeurs", "Fiscalite_ImpressionsListeContrats",
        "Fiscalite_ImpressionsFraisProfessionnels", "PoleEmploi_Actualisation_ImpressionsCompteRendu",
        "PoleEmploi_Actualisation_ImpressionsListeContrats", "PoleEmploi_Simulation_ImpressionsCompteRendu",
        "PoleEmploi_Simulation_ImpressionsExplications", "PoleEmploi_Analyses_ImpressionsCompteRendu",
        "PoleEmploi_Analyses_ImpressionsExplications", "SecuriteSociale_ImpressionsVerificationDroits",
        "SecuriteSociale_ImpressionsListePeriodes", "PoleEmploi_SecuriteSociale", "Employeurs_ImpressionsCumuls",
        "Employeurs_ImpressionsListe"};
    for (const QString &key : yes) {
        EXPECT_TRUE(store.contains(key)) << key.toStdString();
        EXPECT_TRUE(prefs::readBool(key)) << key.toStdString();
    }
    // Keys are grouped by their expected value. The backup interval of 30 is what the backup tests
    // below rely on: a backup on 1 March is next due 30 days later, on 31 March, and one on 1 May
    // is due on 31 May.
    const QList<std::pair<int, QStringList>> integers = {
        {0, {"Fichiers_RootPath", "ShowAssistant", "profilLimiteAge", "fraisDatesTri", "fraisTous",
             "Contrats_EmployeursTriActif", "Contrats_EmployeursTri", "Contrats_Types", "Contrats_EffectueOuNon",
             "Contrats_PayesOuNon", "Contrats_DatesTri", "Contrats_ModeSaisie", "Conges_DatesTri", "Fiscalite_DatesTri",
             "Fiscalite_ToutArrondir", "Fiscalite_PrimeEmploi", "PoleEmploi_Actualisation_Mois",
             "SecuriteSociale_DatesTri", "PoleEmploi_DatesTri"}},
        {1, {"prefsDemarrage", "fraisCategorie", "fraisCategorie_Nouveau", "Contrats_TypesTri",
             "Contrats_EmployeurParDefaut", "PoleEmploi_Simulation_Contrats"}},
        {28, {"Configuration_AlerteActualisationDebut"}},
        {7, {"Configuration_AlerteActualisationFin"}},
        {30, {"Configuration_FichierSauvegardeJours"}},
        {4, {"versionNuvra"}},
    };
    for (const auto &[value, keys] : integers) {
        for (const QString &key : keys) {
            EXPECT_TRUE(store.contains(key)) << key.toStdString();
            EXPECT_EQ(prefs::readInt(key), value) << key.toStdString();
        }
    }
    // Each sort direction key defaults to the text ASC.
    for (const char *key : {"TDB_Sens", "fraisClassementGrilleFrais", "Contrats_Sens", "CongesHistorique_Sens",
                               "FiscaliteHistorique_Sens", "SecuriteSociale_ClassementGrillePrestations",
                               "PoleEmploiHistorique_Sens"})
        EXPECT_EQ(prefs::readText(QString::fromUtf8(key)), QStringLiteral("ASC")) << key;
    // An empty path means no dossier to reopen, which makes the first start land on the file
    // manager.
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), QStringLiteral(""));
    EXPECT_TRUE(store.contains(QStringLiteral("Fichiers_StockageDropbox")));
    // The storage default is built from the documents folder the test set, so only its ending is
    // fixed: the folder the first start creates there.
    EXPECT_TRUE(prefs::readText(QStringLiteral("prefsStockage")).endsWith(QStringLiteral("/Tramelo")));
    // The colour is compared with a value built from float components, so the stored default must
    // read back as exactly that colour.
    EXPECT_EQ(prefs::readColour(QStringLiteral("couleursContratsGroupes")), QColor::fromRgbF(0.0f, 0.502f, 0.753f, 1.0f));
    EXPECT_FALSE(store.contains(QStringLiteral("SMTP_Serveur")));
    // Read at start without a default of their own.
    for (const QString &key : {"OpenLastTab", "ContractsAlertRate"})
        EXPECT_FALSE(store.contains(key)) << key.toStdString();
    // The theme's reader stores its own default when it first reads it.
    EXPECT_EQ(prefs::readText(QStringLiteral("ToolbarTheme")), QStringLiteral("C"));
}

// controller.reset() between starts destroys the controller, so the next start() builds a fresh
// one against the same settings store, as a relaunch would. The assistant shows at the first
// launch, not at the second, and comes back once ShowAssistant is set to 1.
TEST_F(ShellTest, TheLaunchCountGrowsAndTheAssistantFollowsItsPreference)
{
    start();
    EXPECT_TRUE(controller->assistant()->isVisible());
    controller.reset();
    start();
    EXPECT_EQ(prefs::readInt(QStringLiteral("Launches")), 2);
    EXPECT_FALSE(controller->assistant()->isVisible());
    controller.reset();
    prefs::writeInt(QStringLiteral("ShowAssistant"), 1);
    start();
    EXPECT_EQ(prefs::readInt(QStringLiteral("Launches")), 3);
    EXPECT_TRUE(controller->assistant()->isVisible());
}

// A predecessor's folder with a file in it is created under documents. The first start is refused,
// then accepted, and a third start checks that nothing is asked again.
TEST_F(ShellTest, ThePredecessorsFolderIsRenamedOrTheApplicationQuits)
{
    QDir(documents.path()).mkdir(QStringLiteral("Nuvra"));
    QFile kept(documents.filePath(QStringLiteral("Nuvra/dossier.nv3")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();

    // Scripts the answer to the next question: false stands for the cancel button, so awakeFromNib
    // must fail, ask the application to end, and leave both folders as they were.
    presenter.answerQuestions({false});
    Controller &refused = make();
    EXPECT_FALSE(refused.awakeFromNib());
    EXPECT_TRUE(refused.terminateRequested());
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions[0].title, QStringLiteral("Version précédente détectée"));
    EXPECT_EQ(presenter.questions[0].message,
              QStringLiteral("Pour un meilleur fonctionnement de l'application, le dossier 'Nuvra', pouvant contenir "
                             "des fichiers de travail, sera renommé en 'Tramelo'."));
    EXPECT_EQ(presenter.questions[0].proceed, QStringLiteral("Continuer"));
    EXPECT_EQ(presenter.questions[0].cancel, QStringLiteral("Fermer l'application"));
    EXPECT_TRUE(QFileInfo(documents.filePath(QStringLiteral("Nuvra"))).isDir());
    EXPECT_FALSE(QFileInfo(documents.filePath(QStringLiteral("Tramelo"))).exists());

    // The old controller is destroyed before make() builds the next one. Otherwise the assignment
    // in make() would construct the new controller while the old one still exists.
    controller.reset();
    presenter.answerQuestions({true});
    Controller &accepted = make();
    EXPECT_TRUE(accepted.awakeFromNib());
    EXPECT_FALSE(QFileInfo(documents.filePath(QStringLiteral("Nuvra"))).exists());
    // The rename moves the folder's contents with it, not just the name.
    EXPECT_TRUE(QFileInfo(documents.filePath(QStringLiteral("Tramelo/dossier.nv3"))).isFile());

    // Asked once: the next start finds the new folder.
    controller.reset();
    start();
    // Only the refused and the accepted starts asked, so the count stays at 2.
    EXPECT_EQ(presenter.questions.size(), 2);
}

// Three starts: reopening by default, reopening turned off by prefsDemarrage 0, and reopening
// turned on but pointed at a file that does not exist.
TEST_F(ShellTest, TheLastDossierIsReopenedOnlyWhenWantedAndStillThere)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    start();
    // The controller holds the canonical path, so the test's path is made canonical before
    // comparing.
    EXPECT_EQ(controller->file(), QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_EQ(controller->mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - ") + QFileInfo(dossier.path()).fileName());
    EXPECT_EQ(controller->ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
    EXPECT_EQ(controller->tb()->selectedItemIdentifier(), QStringLiteral("Tableau de bord"));
    EXPECT_EQ(controller->assistant()->file(), controller->file());

    controller.reset();
    prefs::writeInt(QStringLiteral("prefsDemarrage"), 0);
    start();
    EXPECT_TRUE(controller->file().isEmpty());
    EXPECT_EQ(controller->ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));

    controller.reset();
    prefs::writeInt(QStringLiteral("prefsDemarrage"), 1);
    // parti.tm4 is never created. With the saved path missing, the start opens nothing and shows
    // no alert.
    reopenAtStart(dossier.filePath(QStringLiteral("parti.tm4")));
    start();
    EXPECT_TRUE(controller->file().isEmpty());
    EXPECT_EQ(controller->mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Aucun fichier ouvert..."));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

// The last tab index maps to a tab and a toolbar item. Index 0, as well as the out-of-range
// indexes 11 and -1, fall back to the file manager with no toolbar item selected.
TEST_F(ShellTest, TheTabShownAtStartFollowsTheLastTabUsed)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const struct {
        int lastTab;
        const char *tab;
        const char *item;
    } cases[] = {
        {3, "tabContrats", "Contrats"},       {1, "tabTDB", "Tableau de bord"},
        {10, "tabPropositions", "Manager"},   {8, "tabPoleEmploi", "Pôle Emploi"},
        {0, "tabFichiers", ""},               {11, "tabFichiers", ""},
        {-1, "tabFichiers", ""},
    };
    for (const auto &test : cases) {
        // Clearing the store each round resets the launch count and every preference, so each case
        // starts like the previous one. The reopen path and the two tab preferences must therefore
        // be written again after clearing.
        settings::store().clear();
        reopenAtStart(dossier.path());
        prefs::writeBool(QStringLiteral("OpenLastTab"), true);
        prefs::writeInt(QStringLiteral("LastTabUsed"), test.lastTab);
        start();
        EXPECT_EQ(controller->ongletsNuvra()->selectedIdentifier(), QString::fromUtf8(test.tab)) << test.lastTab;
        EXPECT_EQ(controller->tb()->selectedItemIdentifier(), QString::fromUtf8(test.item)) << test.lastTab;
        controller.reset();
    }
}

TEST_F(ShellTest, ThePlannedBackupIsOfferedOnThePlannedDayItself)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // With the 30-day default and a backup on 1 March, the planned day is 31 March. The day before
    // and the day after must not ask.
    recordBackup(dossier, QDate(2025, 3, 1));
    const struct {
        QDate day;
        bool asked;
    } cases[] = {{QDate(2025, 3, 31), true}, {QDate(2025, 3, 30), false}, {QDate(2025, 4, 1), false}};
    for (const auto &test : cases) {
        // The presenter outlives the controllers, so its recorded questions are cleared before
        // each start.
        presenter.questions.clear();
        reopenAtStart(dossier.path());
        start(test.day);
        // Only the first question is examined, and only the planned backup's message counts, so
        // another question asked at that start does not count as this one.
        const bool asked = !presenter.questions.isEmpty() && presenter.questions[0].message == plannedBackup;
        EXPECT_EQ(asked, test.asked) << test.day.toString(Qt::ISODate).toStdString();
        if (asked) {
            EXPECT_EQ(presenter.questions[0].title, backupQuestionTitle);
            EXPECT_EQ(presenter.questions[0].proceed, QStringLiteral("Oui"));
            EXPECT_EQ(presenter.questions[0].cancel, QStringLiteral("Non"));
        }
        controller.reset();
    }

    // "Oui" leads to the file manager, where the copy is made.
    reopenAtStart(dossier.path());
    // Answering yes to the planned backup switches to the file manager tab instead of making the
    // copy at start.
    presenter.answerQuestions({true});
    start(QDate(2025, 3, 31));
    EXPECT_EQ(controller->ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));
    controller.reset();

    // Automatic backups off: never asked.
    presenter.questions.clear();
    // The store is not cleared here, so this write is kept for the next start and turns the
    // automatic backup offer off.
    prefs::writeBool(QStringLiteral("Configuration_FichierSauvegardeAuto"), false);
    reopenAtStart(dossier.path());
    start(QDate(2025, 3, 31));
    EXPECT_TRUE(presenter.questions.isEmpty());
}

TEST_F(ShellTest, QuittingAsksForABackupOnlyWhenOneIsDue)
{
    // No dossier: nothing asked, nothing to reopen.
    start();
    // With no dossier open, quitting goes ahead without any question, and nothing is saved to
    // reopen.
    EXPECT_TRUE(controller->applicationShouldTerminate());
    controller->applicationWillTerminate();
    EXPECT_TRUE(presenter.questions.isEmpty());
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), QStringLiteral(""));
    controller.reset();

    // Never backed up: the advice, always; "Non" quits all the same.
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    start();
    // The dossier has never been backed up, so quitting always gives the advice. Answering no
    // still lets the application quit, and no save panel is opened.
    presenter.answerQuestions({false});
    EXPECT_TRUE(controller->applicationShouldTerminate());
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions[0].title, backupQuestionTitle);
    EXPECT_EQ(presenter.questions[0].message, adviceBackup);
    EXPECT_EQ(presenter.savePanels, 0);

    // "Oui" makes the copy through the save panel.
    const QString copy = documents.filePath(QStringLiteral("copie.tm4"));
    presenter.answerQuestions({true});
    // The save panel is scripted to return the copy's path. After the copy, the dossier itself
    // records a valid last backup date.
    presenter.answerSavePanels({copy});
    EXPECT_TRUE(controller->applicationShouldTerminate());
    EXPECT_EQ(presenter.savePanels, 1);
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_TRUE(sauvegardes::dateDerniereSauvegardeFromFile(dossier.path()).isValid());

    // Stored as the dossier to reopen.
    controller->applicationWillTerminate();
    // applicationWillTerminate stores the open dossier, in its canonical form, as the one to
    // reopen.
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), controller->file());
    controller.reset();

    // Backed up, the planned day not come: nothing asked.
    presenter.questions.clear();
    // With a backup on 1 May, the next one is due on 31 May, so quitting on 15 May asks nothing.
    // The second call shows that asking again still asks nothing.
    recordBackup(dossier, QDate(2025, 5, 1));
    reopenAtStart(dossier.path());
    start(QDate(2025, 5, 15));
    EXPECT_TRUE(controller->applicationShouldTerminate());
    EXPECT_TRUE(presenter.questions.isEmpty());
    EXPECT_TRUE(controller->applicationShouldTerminate());

    // On the planned day: the planned backup's question.
    controller.reset();
    reopenAtStart(dossier.path());
    start(QDate(2025, 5, 31));
    // On 31 May the start itself offers the planned backup, so the questions are cleared after
    // start(). This way only the question asked at quitting is counted.
    presenter.questions.clear();
    EXPECT_TRUE(controller->applicationShouldTerminate());
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions[0].message, plannedBackup);

    // Closing the dossier before quitting leaves nothing to reopen.
    controller->fileWillClose();
    controller->applicationWillTerminate();
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), QStringLiteral(""));
}

TEST_F(ShellTest, ClosingTheMainWindowQuitsAfterTheBackupOffer)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    start();
    presenter.questions.clear();
    // Closing the window is accepted, and it goes through the same backup offer as quitting. A new
    // dossier was never backed up, so exactly one question is asked and the dossier is stored for
    // the next start.
    EXPECT_TRUE(controller->mainWindow()->close());
    EXPECT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), controller->file());
}

TEST_F(ShellTest, LaunchingInstallsTheScreensInTheirOrder)
{
    Controller &c = start();
    // There are twelve tab identifiers but only eleven screens are checked. tabLock comes last,
    // and no view is compared for it.
    const QStringList expected = {"tabFichiers",      "tabTDB",    "tabEmployeurs", "tabContrats",
                                  "tabFrais",         "tabSecuriteSociale", "tabConges", "tabFiscalite",
                                  "tabPoleEmploi",    "tabDroitsVoisins",   "tabPropositions", "tabLock"};
    EXPECT_EQ(c.ongletsNuvra()->identifiers(), expected);
    const QList<QWidget *> screens = {c.filesTab(),      c.dashboardTab(), c.employersTab(),
                                      c.contractsTab(),   c.chargesTab(),   c.securiteSocialeTab(),
                                      c.congesTab(),      c.fiscaliteTab(), c.poleEmploiTab(),
                                      c.dvTab(),          c.managerTab()};
    // Each screen must be installed at the same index as its identifier above.
    for (int index = 0; index < screens.size(); ++index)
        EXPECT_EQ(c.ongletsNuvra()->installedView(index), screens.at(index)) << index;
    // The alert badge must exist and carry the controller's alerts menu.
    ASSERT_NE(c.badgeAlertes(), nullptr);
    EXPECT_EQ(c.badgeAlertes()->menu(), c.alertesMenu());
}

TEST_F(ShellTest, ADossierFromTheDesktopIsTheOneOpened)
{
    TestDossier first{TestDossier::Nouveau{}};
    TestDossier second{TestDossier::Nouveau{}};
    // The second dossier is renamed to a name with a space, to check that the title is built from
    // the file name as it stands.
    const QString renamed = second.filePath(QStringLiteral("Saison 2025.tm4"));
    ASSERT_TRUE(QFile::rename(second.path(), renamed));
    reopenAtStart(first.path());
    Controller &c = start();

    // An empty path is accepted and changes nothing: the dossier that was reopened stays open.
    EXPECT_TRUE(c.openFile(QString()));
    EXPECT_EQ(c.file(), QFileInfo(first.path()).canonicalFilePath());

    EXPECT_TRUE(c.openFile(renamed));
    EXPECT_EQ(c.file(), QFileInfo(renamed).canonicalFilePath());
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Saison 2025.tm4"));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
    // It joins the known dossiers, and is the one reopened at the next start.
    EXPECT_TRUE(prefs::readList(QStringLiteral("Files")).contains(c.file()));
    // The opened file is also the path that Preferences reads back, which makes it the dossier
    // reopened at the next start.
    EXPECT_EQ(Preferences().litCheminDuFichier(), c.file());
    EXPECT_TRUE(c.filesTab()->filesList()->model()->rowCount() >= 1);

    // Something that is not a dossier: told why, and what was open stays open.
    const QString text = documents.filePath(QStringLiteral("notes.tm4"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("pas un dossier");
    notes.close();
    // A file with the dossier extension but other content still returns true. The user gets
    // exactly one information message, and the dossier already open keeps its file and title.
    EXPECT_TRUE(c.openFile(text));
    EXPECT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(c.file(), QFileInfo(renamed).canonicalFilePath());
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Saison 2025.tm4"));

    // With nothing open, a failure leaves the file manager and no title.
    controller.reset();
    // The settings are not cleared within this test, so the saved path from the earlier open is
    // overwritten with an empty one. The next start then opens nothing.
    reopenAtStart(QString());
    Controller &empty = start();
    EXPECT_TRUE(empty.openFile(text));
    EXPECT_TRUE(empty.file().isEmpty());
    EXPECT_EQ(empty.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Aucun fichier ouvert..."));
    EXPECT_EQ(empty.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));
}

// No dead end at the first start: the assistant dismissed, or its open panel
// cancelled, with no dossier open, the window shows the file manager, where a
// dossier is made or opened; never an empty dashboard with nothing to click.
TEST_F(ShellTest, WithNoDossierTheDismissedAssistantLeavesTheFileManager)
{
    // Three exits from the assistant. The first two have no dossier open and must end on the file
    // manager with its add button enabled; the third has a dossier open and must leave the current
    // tab in place.
    Controller &c = start();
    ASSERT_TRUE(c.assistant()->isVisible());

    // "Ouvrir un fichier", then Escape in the file panel.
    presenter.answerOpenPanels({QString()});
    c.assistant()->openFile(nullptr);
    EXPECT_EQ(presenter.openPanels, 1);
    EXPECT_FALSE(c.assistant()->isVisible());
    EXPECT_TRUE(c.file().isEmpty());
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));
    EXPECT_TRUE(c.isAddEverythingEnabled());

    // Shown from the menu over another tab, then closed: back to the file manager.
    c.afficheTabTDB(nullptr);
    // menuNewFile shows the assistant over the dashboard. Closing it without a dossier must return
    // to the file manager.
    c.menuNewFile(nullptr);
    ASSERT_TRUE(c.assistant()->isVisible());
    c.assistant()->close();
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));
    EXPECT_TRUE(c.isAddEverythingEnabled());

    // With a dossier open, closing the assistant leaves the tab shown.
    TestDossier dossier{TestDossier::Nouveau{}};
    // With a dossier open, the assistant is shown over the contracts tab and then closed. The
    // contracts tab stays selected.
    ASSERT_TRUE(c.openFile(dossier.path()));
    c.afficheTabContrats(nullptr);
    c.menuNewFile(nullptr);
    c.assistant()->close();
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabContrats"));
}
