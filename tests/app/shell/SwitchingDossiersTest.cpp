// Going from one dossier to another as a user does, with the screens' own
// windows open: nothing of the first dossier stays on view or writable.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/windows/Assistant.h"
#include "base/Sqlite.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "datafile/ui/FilesViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "kit/controls/RVSwitch.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/PerformancesManagementWindowController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// A window a screen opens on its dossier: how the user opens it, and the window.
struct FenetreDUnEcran {
    // Label streamed into every failure message, so a broken expectation names the window it
    // concerns.
    const char *nom;
    // Shows the screen's tab, opens the window through the screen's own action and returns the
    // window. The tests keep that pointer across a dossier switch or close to check afterwards
    // that the same window is hidden.
    std::function<QWidget *(Controller &)> ouvre;
};

// Gives every entry of the list the same return type, whatever window controller class a screen
// exposes; the static_cast compiles only for classes that derive from QWidget.
template <typename W>
QWidget *fenetre(W *window)
{
    return static_cast<QWidget *>(window);
}

// Built once, on the first call, and shared by every test. The order here is the order in which
// the windows are opened, and toutesFermees relies on it to name a window by its index.
const QList<FenetreDUnEcran> &fenetresDesEcrans()
{
    static const QList<FenetreDUnEcran> liste = {
        {"versements d'impôts", [](Controller &c) {
             // Each entry shows its tab before touching the screen, so the screen is prepared for
             // the dossier now open before its window opens.
             c.afficheTabFiscalite(nullptr);
             c.fiscaliteTab()->afficheFenetreFiscaliteHistorique(nullptr);
             return fenetre(c.fiscaliteTab()->paymentsWindow());
         }},
        {"catégories de frais", [](Controller &c) {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
             return fenetre(c.chargesTab()->categoriesWindow());
         }},
        {"gestion des périodes", [](Controller &c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpGererPeriodeClick();
             return fenetre(c.dashboardTab()->periodsWindow());
         }},
        {"nouvelle période", [](Controller &c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
             return fenetre(c.dashboardTab()->newPeriodWindow());
         }},
        {"versements de Pôle Emploi", [](Controller &c) {
             c.afficheTabPoleEmploi(nullptr);
             c.poleEmploiTab()->openHistory();
             return fenetre(c.poleEmploiTab()->historyWindow());
         }},
        {"modèles des employeurs", [](Controller &c) {
             // The employers and contracts screens each return their own modelsWindow, so both are
             // listed and checked separately.
             c.afficheTabEmployeurs(nullptr);
             c.employersTab()->afficheFenetreContratsModeles();
             return fenetre(c.employersTab()->modelsWindow());
         }},
        {"modèles des contrats", [](Controller &c) {
             c.afficheTabContrats(nullptr);
             c.contractsTab()->afficheFenetreContratsModeles(nullptr);
             return fenetre(c.contractsTab()->modelsWindow());
         }},
        {"versements des congés", [](Controller &c) {
             c.afficheTabConges(nullptr);
             c.congesTab()->afficheFenetreCongesHistoriqueVersements();
             return fenetre(c.congesTab()->historyWindow());
         }},
        {"catégories des droits voisins", [](Controller &c) {
             c.showDvTab(nullptr);
             c.dvTab()->showCategories();
             return fenetre(c.dvTab()->categoriesWindow());
         }},
        {"catalogue", [](Controller &c) {
             // The catalogue and the discounts are two windows of the same manager screen, each
             // opened by its own action.
             c.showManagerTab(nullptr);
             c.managerTab()->showPerformancesManagement(nullptr);
             return fenetre(c.managerTab()->performancesManagementWindowController());
         }},
        {"remises", [](Controller &c) {
             c.showManagerTab(nullptr);
             c.managerTab()->showDiscountsManagement(nullptr);
             return fenetre(c.managerTab()->discountsManagementWindowController());
         }},
    };
    return liste;
}

} // namespace

// Covers both ways a dossier leaves the shell: another one opened over it, and the dossier closed.
// In either case no window opened on it may stay visible.
TEST_F(ShellTest, TheScreensWindowsCloseWhenAnotherDossierOpensOrTheDossierCloses)
{
    TestDossier premier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    TestDossier second{TestDossier::Nouveau{}};
    // Must come before start(), so the shell opens the first dossier at startup, as when the
    // program reopens the last one.
    reopenAtStart(premier.path());
    Controller &c = start();

    // Uses EXPECT rather than ASSERT, so one window that fails to open does not stop the others. A
    // null result is still appended, which keeps each index aligned with fenetresDesEcrans.
    const auto ouvreToutes = [&c] {
        QList<QWidget *> ouvertes;
        for (const FenetreDUnEcran &f : fenetresDesEcrans()) {
            QWidget *w = f.ouvre(c);
            EXPECT_TRUE(w && w->isVisible()) << f.nom;
            ouvertes.append(w);
        }
        return ouvertes;
    };
    // Indexes follow fenetresDesEcrans, so the message names the right window. A null entry
    // passes, because the && stops before isVisible is called.
    const auto toutesFermees = [](const QList<QWidget *> &ouvertes, const char *quand) {
        for (int i = 0; i < ouvertes.size(); ++i)
            EXPECT_FALSE(ouvertes.at(i) && ouvertes.at(i)->isVisible())
                << fenetresDesEcrans().at(i).nom << " " << quand;
    };

    // Another dossier opened from the file manager, with every window open on the first.
    const QList<QWidget *> surLePremier = ouvreToutes();
    // The path a dossier takes when it is opened from the file manager.
    c.didOpenFile(second.path());
    // ASSERT, so the closing checks run only once the shell really is on the second dossier.
    ASSERT_EQ(c.file(), second.path());
    toutesFermees(surLePremier, "after another dossier was opened");

    // Opened again on the second dossier, they work on it; closing it closes them.
    const QList<QWidget *> surLeSecond = ouvreToutes();
    // Closing is checked on windows opened on the second dossier, after the switch has hidden the
    // first set.
    c.fileWillClose();
    toutesFermees(surLeSecond, "after the dossier was closed");
}

// Each window is reopened for each key sequence, because the previous pass has hidden it.
TEST_F(ShellTest, EscapeAndCtrlWCloseTheScreensWindows)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    for (const QKeySequence &touches : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        for (const FenetreDUnEcran &f : fenetresDesEcrans()) {
            QWidget *w = f.ouvre(c);
            ASSERT_TRUE(w && w->isVisible()) << f.nom;
            // Window shortcuts only match in the active window, so each window is made active
            // before the keys are sent.
            QApplication::setActiveWindow(w);
            QTest::keySequence(w, touches);
            EXPECT_FALSE(w->isVisible()) << f.nom << " " << touches.toString().toStdString();
        }
    }
}

// Covers the windows the shell controller owns itself, rather than those of the screens. After a
// switch they must be hidden, and anything saved from them must land in the new dossier.
TEST_F(ShellTest, TheShellsWindowsFollowTheDossierOpenAndNeverWriteIntoTheOneBefore)
{
    TestDossier premier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    TestDossier second{TestDossier::Nouveau{}};
    reopenAtStart(premier.path());
    Controller &c = start();

    c.afficheFenetreFraisCategorie(nullptr);
    c.afficheFenetrePoleEmploiHistoriqueVersements(nullptr);
    c.showNewPeriodWindow(nullptr);
    c.showCSVExportAssistantForTag(0);
    c.showCSVImportAssistant();
    // Collected after opening, and reused after the switch to check that the same windows are now
    // hidden.
    const QList<QWidget *> fenetres = {c.feesCategoryWindow(), c.paymentHistoryWindow(), c.newPeriodWindow(),
                                       c.csvExportWindow(), c.csvImportWindow()};
    for (QWidget *w : fenetres)
        ASSERT_TRUE(w && w->isVisible());

    c.didOpenFile(second.path());
    for (QWidget *w : fenetres)
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    // The CSV windows keep a file path of their own, which must follow the switch and not keep
    // pointing at the first dossier.
    EXPECT_EQ(c.csvExportWindow()->file(), second.path());
    EXPECT_EQ(c.csvImportWindow()->file(), second.path());

    // What is written from them now goes to the dossier open.
    const auto compte = [](const TestDossier &d, const char *sql) { return d.scalarInt(QString::fromUtf8(sql)); };
    // Count taken before the save, so the check on the first dossier compares it with itself.
    const int categories = compte(premier, "SELECT COUNT(*) FROM fraistypes;");
    FeesCategoryManagementWindowController *frais = c.feesCategoryWindow();
    // Goes through the new button's popover, as a user does, before filling in the name and
    // saving.
    frais->showPopOver(frais->nwButton());
    frais->category()->setText(QStringLiteral("Costumes"));
    frais->save(nullptr);
    // The first dossier keeps its count, and the second holds exactly one row with the typed name.
    EXPECT_EQ(compte(premier, "SELECT COUNT(*) FROM fraistypes;"), categories);
    EXPECT_EQ(compte(second, "SELECT COUNT(*) FROM fraistypes WHERE ft_type = 'Costumes';"), 1);

    const int versements = compte(premier, "SELECT COUNT(*) FROM assedichistorique;");
    PoleEmploiPaymentHistoryWindowController *historique = c.paymentHistoryWindow();
    historique->showPopOver(historique->nwButton());
    historique->amount()->setText(QStringLiteral("812"));
    historique->save();
    EXPECT_EQ(compte(premier, "SELECT COUNT(*) FROM assedichistorique;"), versements);
    // Exactly one payment row in the second dossier after a single save through the history
    // window.
    EXPECT_EQ(compte(second, "SELECT COUNT(*) FROM assedichistorique;"), 1);

    const int periodes = compte(premier, "SELECT COUNT(*) FROM periodes;");
    // Only the first dossier is checked here: creating a period must leave its count unchanged.
    c.newPeriodWindow()->createNewPeriod(nullptr);
    EXPECT_EQ(compte(premier, "SELECT COUNT(*) FROM periodes;"), periodes);
}

// A dossier locked with a password keeps the shell behind its gate. Creating the example from
// there must open it unlocked and must not put a copy of the locked dossier in storage.
TEST_F(ShellTest, TheExampleDossierMadeFromALockedOneOpensUnlockedWithoutCopyingTheLockedOne)
{
    TestDossier verrouille{TestDossier::Nouveau{.password = QStringLiteral("Secret"), .locked = 1}};
    reopenAtStart(verrouille.path());
    QTemporaryDir stockage;
    // Points the storage preference at an empty temporary folder, so the final check can see
    // whether anything was copied there.
    prefs::writeText(QStringLiteral("prefsStockage"), stockage.path());
    Controller &c = start();
    ASSERT_TRUE(c.isGateClosed());

    Assistant *assistant = c.assistant();
    c.menuNewFile(nullptr);
    assistant->sampleFile();
    // Behind the gate, the locked dossier is not offered for a copy.
    EXPECT_FALSE(assistant->sampleBackup()->isOn());
    assistant->setSampleFolder(documents.path());
    assistant->sampleFilename()->setText(QStringLiteral("Exemple"));
    // ASSERT, because everything below describes the dossier that was just created.
    ASSERT_TRUE(assistant->createSampleFile());

    EXPECT_EQ(c.file(), documents.filePath(QStringLiteral("Exemple.tm4")));
    EXPECT_FALSE(c.isGateClosed());
    EXPECT_TRUE(c.tb()->isVisible());
    EXPECT_EQ(c.lockButtonImage(), QStringLiteral("unlocked"));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
    // An empty listing means no copy of the locked dossier was written to storage.
    EXPECT_EQ(QDir(stockage.path()).entryList(QDir::Files), QStringList());
}

// Two checks: an example whose name and folder match the open dossier is refused even when
// confirmed, and the backup made first is a copy of the dossier open now rather than the one
// opened at startup.
TEST_F(ShellTest, TheExampleCopiesAndNeverReplacesTheDossierOpenNow)
{
    TestDossier premier{TestDossier::Nouveau{.nom = QStringLiteral("Premier")}};
    TestDossier second{TestDossier::Nouveau{.nom = QStringLiteral("Second")}};
    reopenAtStart(premier.path());
    QTemporaryDir stockage;
    prefs::writeText(QStringLiteral("prefsStockage"), stockage.path());
    Controller &c = start();
    c.didOpenFile(second.path());
    ASSERT_EQ(c.file(), second.path());

    Assistant *assistant = c.assistant();
    c.menuNewFile(nullptr);
    assistant->sampleFile();
    // An example named as the dossier open now would replace it: refused.
    assistant->setSampleFolder(QFileInfo(second.path()).absolutePath());
    assistant->sampleFilename()->setText(QFileInfo(second.path()).completeBaseName());
    // Queues a yes to the confirmation question, so the refusal below comes from the shell and not
    // from a declined question.
    presenter.answerQuestions({true});
    EXPECT_FALSE(assistant->createSampleFile());
    // The open dossier still holds its own user name, so it was not overwritten.
    EXPECT_EQ(second.scalarText(QStringLiteral("SELECT u_nom FROM utilisateur WHERE u_id = 1;")), QStringLiteral("Second"));

    // The copy made first is of the dossier open now.
    ASSERT_TRUE(assistant->sampleBackup()->isOn());
    assistant->setSampleFolder(documents.path());
    assistant->sampleFilename()->setText(QStringLiteral("Exemple"));
    ASSERT_TRUE(assistant->createSampleFile());
    // Name the copy is expected to take in storage: "Copie de " followed by the open dossier's
    // file name.
    const QString copie = QDir(stockage.path()).filePath(QStringLiteral("Copie de ") + QFileInfo(second.path()).fileName());
    ASSERT_TRUE(QFileInfo::exists(copie));
    // Opened read-only, so the check cannot change the copy it inspects.
    sql::Connection db(copie, sql::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalarText(QStringLiteral("SELECT u_nom FROM utilisateur WHERE u_id = 1;")), QStringLiteral("Second"));
}

// The dossier to reopen is on disk as soon as another one is open: a program
// ended abruptly afterwards (a crash, a power cut) reopens the last one, not
// the one before it, whatever the storage and however the dossier came.
TEST_F(ShellTest, TheDossierToReopenIsOnDiskAsSoonAsItChanges)
{
    TestDossier premier{TestDossier::Nouveau{.nom = QStringLiteral("Premier")}};
    TestDossier second{TestDossier::Nouveau{.nom = QStringLiteral("Second")}};
    // What a new start would read, the file as it is on disk now.
    const auto surLeDisque = [this] {
        const QString copie = documents.filePath(QStringLiteral("lu.ini"));
        // QFile::copy does not overwrite an existing file, so the previous case's copy is removed
        // first.
        QFile::remove(copie);
        if (!QFile::copy(settings::store().fileName(), copie))
            return QStringLiteral("(aucun fichier de préférences)");
        return QSettings(copie, QSettings::IniFormat).value(QStringLiteral("fichierPath")).toString();
    };
    const auto exemple = [this](Controller &c) {
        Assistant *assistant = c.assistant();
        c.menuNewFile(nullptr);
        assistant->sampleFile();
        assistant->setSampleFolder(documents.path());
        assistant->sampleFilename()->setText(QStringLiteral("Exemple"));
        // Backup switched off, so creating the example does not also copy the first dossier.
        assistant->sampleBackup()->setOn(false);
        ASSERT_TRUE(assistant->createSampleFile());
    };
    const auto nouveau = [this](Controller &c) {
        DescriptionNouveauFichier description;
        description.chemin = documents.filePath(QStringLiteral("Nouveau.tm4"));
        description.emploiId = 1;
        description.ouvertureDesDroits = QDate(2025, 1, 6);
        description.civiliteId = 1;
        description.ecranSuivant = 2;
        // Same path as completing the new-dossier assistant, given a description already filled
        // in.
        c.didCreateNewFile(description);
    };
    // How a dossier opened from the desktop reaches the shell.
    const auto bureau = [&second](Controller &c) { c.openFile(second.path()); };
    const auto gestionnaire = [&second](Controller &c) { c.filesTab()->openFile(second.path(), false); };
    const struct {
        const char *voie;
        int stockage;  // "Fichiers_RootPath": 0 the local disk, 1 a cloud folder
        std::function<void(Controller &)> ouvre;
    } cas[] = {
        {"example", 0, exemple},       {"example", 1, exemple}, {"new", 1, nouveau},
        {"desktop", 1, bureau},        {"file manager", 1, gestionnaire},
    };
    // Here c is the case, and the shell under test is shell.
    for (const auto &c : cas) {
        SCOPED_TRACE(std::string(c.voie) + (c.stockage ? " in a cloud folder" : " on the local disk"));
        // Each case starts from cleared settings and without the files an earlier case created, so
        // creation does not meet an existing file and only the first dossier is recorded.
        settings::store().clear();
        QFile::remove(documents.filePath(QStringLiteral("Exemple.tm4")));
        QFile::remove(documents.filePath(QStringLiteral("Nouveau.tm4")));
        reopenAtStart(premier.path());
        prefs::writeInt(QStringLiteral("Fichiers_RootPath"), c.stockage);
        // Written to disk before start(), so the shell starts with this case's storage choice.
        settings::store().sync();
        Controller &shell = start();
        // Compared with the canonical path, the form the shell reports for its file.
        ASSERT_EQ(shell.file(), QFileInfo(premier.path()).canonicalFilePath());
        c.ouvre(shell);
        ASSERT_NE(shell.file(), QFileInfo(premier.path()).canonicalFilePath());
        // Read right after the open, with no sync from the test, so the shell itself must have
        // written the path to disk.
        EXPECT_EQ(surLeDisque(), shell.file());
        // Closed, nothing is reopened.
        shell.fileWillClose();
        // An empty value, not the marker: the file exists and no dossier is left to reopen.
        EXPECT_EQ(surLeDisque(), QString());
        // Destroys the shell before the next case starts a new one.
        controller.reset();
    }
}
