// The tabs: each show operation, the shared add button's state per tab, the
// shortcuts, the tab view's selection, resizing and the rights timeline.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "unemployment/Timeline.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/EmployersViewController.h"
#include "datafile/ui/FilesViewController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "kit/forms/LignesModel.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// Enabled state of the add item after each tab's show operation, by index.
const bool addEnabledAfterShowing[] = {true, false, true, true, true, true, false, false, false, true, false};
} // namespace

// Runs once without a dossier and once with one. Settings are cleared between passes so the
// remembered tab of the first pass cannot carry over.
TEST_F(ShellTest, EachTabSetsTheAddButtonAndIsRememberedWithOrWithoutADossier)
{
    TestDossier dossier{TestDossier::Exemple{2, QDate(2025, 5, 15)}};
    for (const bool withDossier : {false, true}) {
        settings::store().clear();
        reopenAtStart(withDossier ? dossier.path() : QString());
        Controller &c = start();
        // One pass for each of the 11 entries of addEnabledAfterShowing, indexed by tab.
        for (int index = 0; index <= 10; ++index) {
            c.afficheTab(index, nullptr);
            EXPECT_EQ(c.ongletsNuvra()->currentIndex(), index) << index;
            EXPECT_EQ(c.isAddEverythingEnabled(), addEnabledAfterShowing[index]) << index << " " << withDossier;
            // Each show records its index as the last tab used.
            EXPECT_EQ(prefs::readInt(QStringLiteral("LastTabUsed")), index);
        }
        c.afficheTabLock(nullptr);
        EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabLock"));
        // After the lock tab is shown, LastTabUsed still reads 10, the value left by the loop's
        // last show.
        EXPECT_EQ(prefs::readInt(QStringLiteral("LastTabUsed")), 10);
        // Destroys the shell so the second pass starts a new one on the dossier.
        controller.reset();
    }
}

// Selects each tab by index, without its show operation. On indexes 1, 6, 7 and 8 validation
// refuses "Nouveau", and a request to turn the add button on leaves it off. Index 10 is off after
// its show in the table above, but validation does not hold it off. "Contrats" validates on every
// tab.
TEST_F(ShellTest, ValidationKeepsTheAddButtonOffOnTheReadingTabs)
{
    Controller &c = start();
    for (int index = 0; index <= 10; ++index) {
        c.ongletsNuvra()->selectTabViewItemAtIndex(index);
        const bool reading = index == 1 || index == 6 || index == 7 || index == 8;
        EXPECT_EQ(c.validateToolbarItem(QStringLiteral("Nouveau")), !reading) << index;
        c.changeStateAddEverythingBttn(true);
        EXPECT_EQ(c.isAddEverythingEnabled(), !reading) << index;
        EXPECT_TRUE(c.validateToolbarItem(QStringLiteral("Contrats")));
    }
}

TEST_F(ShellTest, WithoutADossierNoPopUpIsFilledAndDatesShowToday)
{
    // Today fixed at a known date, so the empty date fields can be compared with it.
    Controller &c = start(QDate(2025, 2, 3));
    c.afficheTabContrats(nullptr);
    EXPECT_EQ(c.contractsTab()->contratsPopUpEmployeur()->count(), 0);
    EXPECT_EQ(c.contractsTab()->contratsPopUpTypesTri()->count(), 0);
    EXPECT_TRUE(c.contractsTab()->periodeListee().isEmpty());
    EXPECT_EQ(c.contractsTab()->modele()->rowCount(), 0);
    c.afficheTabFrais(nullptr);
    EXPECT_EQ(c.chargesTab()->category()->count(), 0);
    // Without a dossier both ends of the expenses period show today.
    EXPECT_EQ(c.chargesTab()->periodFrom()->date(), QDate(2025, 2, 3));
    EXPECT_EQ(c.chargesTab()->periodTo()->date(), QDate(2025, 2, 3));
    c.afficheTabFiscalite(nullptr);
    EXPECT_TRUE(c.fiscaliteTab()->chargesAE()->isHidden());
    EXPECT_TRUE(c.fiscaliteTab()->fiscaliteCheckPrimeEmploi()->isEnabled());
    EXPECT_EQ(c.fiscaliteTab()->fiscalitePeriodeDu()->date(), QDate(2025, 2, 3));
    c.showSecuriteSocialeTab(nullptr);
    EXPECT_EQ(c.securiteSocialeTab()->type()->count(), 0);
    c.showDvTab(nullptr);
    EXPECT_TRUE(c.dvTab()->totalAmount()->isHidden());
    EXPECT_EQ(c.dvTab()->entries()->rowCount(), 0);
    EXPECT_EQ(c.dvTab()->totals()->rowCount(), 0);
    c.afficheTabTDB(nullptr);
    EXPECT_TRUE(c.dashboardTab()->levelJoursIndemnises()->isHidden());
    // Nothing listed, nothing computed without a dossier.
    EXPECT_TRUE(c.dashboardTab()->dataSourceTDB().isEmpty());
    EXPECT_TRUE(c.dashboardTab()->tdbDossierValidable()->text().isEmpty());
}

TEST_F(ShellTest, WithADossierTheScreensArePreparedFromIt)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.afficheTabContrats(nullptr);
    // More than one employer item, so the pop-up holds entries read from the dossier.
    EXPECT_GT(c.contractsTab()->contratsPopUpEmployeur()->count(), 1);
    EXPECT_GE(c.contractsTab()->contratsPopUpTypesTri()->findText(QStringLiteral("Prestations")), 0);
    EXPECT_EQ(c.contractsTab()->periodeListee(), QStringLiteral("tous"));
    EXPECT_EQ(c.contractsTab()->file(), c.file());
    c.afficheTabFrais(nullptr);
    EXPECT_GT(c.chargesTab()->category()->count(), 0);
    // The category pop-up and the sorting pop-up are filled from the same list, so their counts
    // match.
    EXPECT_EQ(c.chargesTab()->category()->count(), c.chargesTab()->sortedCategory()->count());
    c.showSecuriteSocialeTab(nullptr);
    EXPECT_EQ(c.securiteSocialeTab()->type()->itemText(0), QStringLiteral("Accident du travail"));
    EXPECT_EQ(c.securiteSocialeTab()->type()->itemText(1), QStringLiteral("Maladie"));
    c.afficheTabFiscalite(nullptr);
    EXPECT_FALSE(c.fiscaliteTab()->chargesAE()->isHidden());
    EXPECT_EQ(c.fiscaliteTab()->fiscalitePeriode()->count(), 7);
    // The performer's prime-for-employment switch: enabled for "Artiste" only.
    EXPECT_TRUE(c.fiscaliteTab()->fiscaliteCheckPrimeEmploi()->isEnabled());
    c.afficheTabTDB(nullptr);
    EXPECT_FALSE(c.dashboardTab()->levelJoursIndemnises()->isHidden());
    // The performers' length the shell hands over, chosen again by today's rules at the refresh.
    EXPECT_EQ(c.dashboardTab()->periodeDeReference(), 366);
    EXPECT_EQ(c.dashboardTab()->dataSourceTDBStats().size(), 2);
    EXPECT_EQ(c.dashboardTab()->dataSourceTDBStats()[0].value(QStringLiteral("Libellé")), QStringLiteral("Ce mois-ci"));
    // Default arrow image. After TDB_Sens is set to "DESC", showing the tab again gives the other
    // image, so the direction preference is read on each show.
    EXPECT_EQ(c.dashboardTab()->tdbSensImage(), QStringLiteral("down.png"));
    prefs::writeText(QStringLiteral("TDB_Sens"), QStringLiteral("DESC"));
    c.afficheTabTDB(nullptr);
    EXPECT_EQ(c.dashboardTab()->tdbSensImage(), QStringLiteral("up.png"));
}

TEST_F(ShellTest, TheDashboardGetsNoReferencePeriodForAJobOutsideTheAnnexes)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Changes the user's job id in the dossier before the shell opens it, so the dashboard is
    // prepared from that job.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_emploi_id = 4 WHERE u_id = 1;"));
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.afficheTabTDB(nullptr);
    EXPECT_EQ(c.dashboardTab()->periodeDeReference(), 0);
    // The refresh ran: the re-examination message is there.
    EXPECT_FALSE(c.dashboardTab()->tdbDossierValidable()->text().isEmpty());

    TestDossier technicien{TestDossier::Nouveau{.emploiId = 3}};
    // Opening another dossier updates the dashboard without showing its tab again, and the length
    // goes from 0 to 366.
    EXPECT_TRUE(c.openFile(technicien.path()));
    EXPECT_EQ(c.dashboardTab()->periodeDeReference(), 366);
    // Not a performer: the prime-for-employment switch is off limits.
    c.afficheTabFiscalite(nullptr);
    EXPECT_FALSE(c.fiscaliteTab()->fiscaliteCheckPrimeEmploi()->isEnabled());
}

TEST_F(ShellTest, TheUnpaidContractsShortcutSetsTheFiltersAndListsThem)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();

    // From another tab: switches to the contracts and selects their item.
    c.afficheTabFrais(nullptr);
    // Started from the expenses tab, so the shortcut itself must switch to the contracts tab and
    // its toolbar item.
    c.afficheTabContratsNonPayes(nullptr);
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabContrats"));
    EXPECT_EQ(c.tb()->selectedItemIdentifier(), QStringLiteral("Contrats"));
    // The filter preferences the shortcut writes. The segmented control shows the same value, 2,
    // as the stored payment filter.
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_PayesOuNon")), 2);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_EffectueOuNon")), 1);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_DatesTri")), 0);
    EXPECT_FALSE(prefs::readBool(QStringLiteral("Contrats_Emplois")));
    EXPECT_EQ(c.contractsTab()->scPayes()->selectedSegment(), 2);
    EXPECT_FALSE(c.contractsTab()->contratsEmploisTri()->isOn());

    // From the contracts tab: listed again for "tous", the pop-ups left as they are.
    c.contractsTab()->contratsPopUpEmployeur()->addItem(QStringLiteral("ajouté par le test"));
    const int employers = c.contractsTab()->contratsPopUpEmployeur()->count();
    c.afficheTabContratsNonPayes(nullptr);
    EXPECT_EQ(c.contractsTab()->periodeListee(), QStringLiteral("tous"));
    EXPECT_EQ(c.contractsTab()->contratsPopUpEmployeur()->count(), employers);
    // The list holds the done contracts not yet paid, and only them.
    const QList<LigneContrat> &lignes = c.contractsTab()->modele()->lignes();
    EXPECT_FALSE(lignes.isEmpty());
    for (const LigneContrat &ligne : lignes) {
        EXPECT_EQ(ligne.effectue, 1);
        EXPECT_EQ(ligne.paye, 0);
    }
}

TEST_F(ShellTest, TheNeighbouringRightsFilterKeepsTheStoredBodyOrAnAgreeingDefault)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Replaces the bodies with three known ids, so both the default and the restored filter can be
    // named.
    dossier.exec(QStringLiteral("DELETE FROM droitsvoisinsorganismes;"));
    dossier.exec(QStringLiteral("INSERT INTO droitsvoisinsorganismes (dvo_id, dvo_nom) VALUES (1, 'SPEDIDAM'), "
                                "(2, 'ADAMI'), (3, 'SACEM');"));
    reopenAtStart(dossier.path());
    Controller &c = start();

    c.showDvTab(nullptr);
    QComboBox *filtre = c.dvTab()->sortedOrganization();
    // With no stored body the filter shows SPEDIDAM, and the preference is written as its id, 1.
    EXPECT_EQ(filtre->currentText(), QStringLiteral("SPEDIDAM"));
    EXPECT_EQ(prefs::readInt(QStringLiteral("DvSortedOrganism")), 1);
    EXPECT_FALSE(c.dvTab()->totalAmount()->isHidden());

    // Stores body 3 with sorting by body on, then adds one entry for body 1 and one for body 3.
    prefs::writeInt(QStringLiteral("DvSortedOrganism"), 3);
    prefs::writeInt(QStringLiteral("DvIsSortedByOrganisms"), 1);
    dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                "dv_organisme_id) VALUES (1, '', 10, '2024-01-01 00:00:00.000', 1), "
                                "(1, '', 20, '2024-01-02 00:00:00.000', 3);"));
    c.showDvTab(nullptr);
    EXPECT_EQ(filtre->currentText(), QStringLiteral("SACEM"));
    EXPECT_EQ(prefs::readInt(QStringLiteral("DvSortedOrganism")), 3);
    // The categories, the list and the totals, read after the filter is restored.
    EXPECT_GT(c.dvTab()->category()->count(), 0);
    // Only the entry of body 3 is listed, so the filter was restored before the list was read.
    ASSERT_EQ(c.dvTab()->entries()->rowCount(), 1);
    EXPECT_EQ(c.dvTab()->entries()->ligne(0).value(QStringLiteral("Organism")).toString(), QStringLiteral("SACEM"));
    EXPECT_EQ(c.dvTab()->totals()->rowCount(), 3);
    // Turns sorting by body back off after the checks.
    prefs::writeInt(QStringLiteral("DvIsSortedByOrganisms"), 0);
}

TEST_F(ShellTest, ThePoleEmploiTabRestoresItsRememberedAction)
{
    TestDossier dossier{TestDossier::Nouveau{.autoEntrepreneur = true}};
    // A daily rate: an estimate to add to the payments received.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_taux_valide = 50;"));
    reopenAtStart(dossier.path());
    Controller &c = start();
    PoleEmploiViewController *screen = c.poleEmploiTab();

    c.afficheTabPoleEmploi(nullptr);
    // Without the memo preference the action pop-up starts at index 0, and both buttons are shown.
    EXPECT_EQ(screen->actionType()->currentIndex(), 0);
    EXPECT_FALSE(screen->bttnAjouterHistorique()->isHidden());
    EXPECT_FALSE(screen->bttnAttestationHonneur()->isHidden());
    // The monthly declaration was computed.
    EXPECT_FALSE(screen->ecran().periode.value(0).texte().isEmpty());

    // With the memo on, the stored index 2 is restored at the next show, and the history and "plus
    // de douze" buttons are hidden.
    prefs::writeBool(QStringLiteral("PoleEmploi_MemoAction"), true);
    prefs::writeInt(QStringLiteral("PoleEmploi_ActionMenuIndex"), 2);
    c.afficheTabPoleEmploi(nullptr);
    EXPECT_EQ(screen->actionType()->currentIndex(), 2);
    EXPECT_TRUE(screen->bttnAjouterHistorique()->isHidden());
    EXPECT_TRUE(screen->bttnPlusDeDouze()->isHidden());

    // The analyses menu selects action 1 and stores that index as the remembered action.
    c.menuAnalyses(nullptr);
    EXPECT_EQ(screen->actionType()->currentIndex(), 1);
    EXPECT_EQ(prefs::readInt(QStringLiteral("PoleEmploi_ActionMenuIndex")), 1);

    // Launching the analysis from the dashboard also moves the toolbar selection to the Pôle
    // Emploi item.
    c.tdbLanceAnalyse(nullptr);
    EXPECT_EQ(c.tb()->selectedItemIdentifier(), QStringLiteral("Pôle Emploi"));
    EXPECT_EQ(screen->actionType()->currentIndex(), 1);
    // The analysis ran: without contracts it says so.
    EXPECT_TRUE(screen->ecran().report.plainText().startsWith(QStringLiteral("Vous n'avez pas encore enregistré")));

    // Not self-employed: the self-employed buttons are hidden.
    TestDossier salarie{TestDossier::Nouveau{}};
    // Opening a salaried dossier, then showing the tab again, hides the self-employed buttons.
    EXPECT_TRUE(c.openFile(salarie.path()));
    c.afficheTabPoleEmploi(nullptr);
    EXPECT_TRUE(screen->bttnAttestationHonneur()->isHidden());
    EXPECT_TRUE(screen->bttnRappelDeclarationAE()->isHidden());
}

TEST_F(ShellTest, TheTaxesScreenSendsTheContractsOfAnEmployerAndPeriod)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    ContractsViewController *screen = c.contractsTab();
    c.afficheTabContrats(nullptr);
    // Employer taken from index 1 of the contracts screen's employer-sorting pop-up, once the tab
    // has filled it from the dossier.
    const QString employer = screen->contratsPopUpEmployeursTri()->itemText(1);
    c.afficheTabFiscalite(nullptr);
    // Called while the taxes tab is shown, so the switch to the contracts tab is part of what is
    // checked.
    c.updateContractsFiltersFromTaxesWithEmployer(employer, QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabContrats"));
    EXPECT_EQ(c.tb()->selectedItemIdentifier(), QStringLiteral("Contrats"));
    // Period pop-up at index 3, with its two dates set to the range that was passed.
    EXPECT_EQ(screen->contratsPeriode()->currentIndex(), 3);
    EXPECT_EQ(screen->contratsPeriodeDu()->date(), QDate(2024, 1, 1));
    EXPECT_EQ(screen->contratsPeriodeAu()->date(), QDate(2024, 12, 31));
    EXPECT_TRUE(screen->contratsEmployeursTri()->isOn());
    EXPECT_EQ(screen->contratsPopUpEmployeursTri()->currentText(), employer);
    // The list holds that employer's contracts of the period, and only them.
    EXPECT_EQ(screen->periodeListee(), QStringLiteral("periode"));
    // Each row has that employer and a start date inside the range; the dates compared are
    // inclusive at both ends.
    for (const LigneContrat &ligne : screen->modele()->lignes()) {
        EXPECT_EQ(ligne.employeur, employer);
        EXPECT_GE(ligne.debut, QDate(2024, 1, 1));
        EXPECT_LE(ligne.debut, QDate(2024, 12, 31));
    }
}

TEST_F(ShellTest, SelectingTheFileManagerLightsItsFolderAndClearsTheToolbar)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // Selects a toolbar item first, so the click below has a selection to clear.
    c.tb()->item(QStringLiteral("Contrats"))->trigger();
    EXPECT_EQ(c.tb()->selectedItemIdentifier(), QStringLiteral("Contrats"));
    EXPECT_EQ(c.tbFiles()->property("imageName").toString(), QStringLiteral("folder"));
    c.tbFiles()->click();
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));
    // The folder button switches to its lit image while the file manager tab is selected.
    EXPECT_EQ(c.tbFiles()->property("imageName").toString(), QStringLiteral("folder_on"));
    EXPECT_TRUE(c.tb()->selectedItemIdentifier().isEmpty());
}

TEST_F(ShellTest, AfterAResizeTheExpensesCategoriesButtonFollowsTheLeftAreaWidth)
{
    Controller &c = start();
    c.afficheTabFrais(nullptr);
    QWidget *left = c.chargesTab()->leftView();
    // 700 hides the button and 701 shows it, so 701 is the smallest width that shows it. 400 then
    // checks that it hides again after being shown.
    for (const auto &[width, hidden] : {std::pair{700, true}, std::pair{701, false}, std::pair{400, true}}) {
        left->resize(width, 300);
        // The button is updated when the live resize ends, not by the resize itself.
        c.windowDidEndLiveResize();
        EXPECT_EQ(c.chargesTab()->categoriesButton()->isHidden(), hidden) << width;
    }
    c.afficheTabEmployeurs(nullptr);
    c.employersTab()->hostView()->resize(400, 500);
    c.windowDidEndLiveResize();
    // The employers' pie chart radius is recomputed for the 400 by 500 host view at the end of the
    // resize.
    EXPECT_DOUBLE_EQ(c.employersTab()->pieChartRadius(), 150.0);
}

TEST(Timeline, BarsShareTheWidthByCalendarDays)
{
    const QDate ouverture(2025, 1, 1);
    const QDate fin(2025, 12, 31);  // 364 days
    const struct {
        QDate today;
        double payes;
        double restants;
    } cases[] = {
        {QDate(2025, 1, 1), 0, 400},
        {QDate(2025, 7, 2), 400.0 * 182 / 364, 400 - 400.0 * 182 / 364},
        {QDate(2025, 12, 31), 400, 0},  // rights ended: the whole width paid
        {QDate(2026, 3, 1), 400, 0},
        {QDate(2024, 6, 1), 0, 400},    // not begun
    };
    for (const auto &test : cases) {
        // A 440 wide panel gives bars that share 400, as the first and last cases show. On
        // 2025-07-02, 182 of 364 days have passed, so paid is 400 × 182 / 364 = 200 and remaining
        // is 200.
        const timeline::Largeurs l = timeline::calcule(ouverture, fin, test.today, 440);
        EXPECT_DOUBLE_EQ(l.payes, test.payes) << test.today.toString(Qt::ISODate).toStdString();
        EXPECT_DOUBLE_EQ(l.restants, test.restants) << test.today.toString(Qt::ISODate).toStdString();
    }
    // Across the spring clock change a day is a day.
    const timeline::Largeurs spring = timeline::calcule(QDate(2025, 3, 29), QDate(2025, 4, 2), QDate(2025, 3, 31), 140);
    EXPECT_DOUBLE_EQ(spring.payes, 50);
    // No length, or a panel narrower than its margins: nothing negative, nothing undefined.
    const timeline::Largeurs empty = timeline::calcule(fin, fin, QDate(2025, 6, 1), 440);
    EXPECT_DOUBLE_EQ(empty.payes, 400);
    EXPECT_DOUBLE_EQ(empty.restants, 0);
    // A 10 wide panel is narrower than the 40 taken by the margins, so both bars come out 0.
    const timeline::Largeurs narrow = timeline::calcule(ouverture, fin, QDate(2025, 7, 2), 10);
    EXPECT_DOUBLE_EQ(narrow.payes, 0);
    EXPECT_DOUBLE_EQ(narrow.restants, 0);
}

TEST_F(ShellTest, TheTabTableInstallsEachScreenAtItsIndex)
{
    Controller &c = start();
    // Walks the tab table. Each entry's identifier must match the identifier list and the tab
    // view's index at the same position.
    for (int index = 0; index < Controller::onglets().size(); ++index) {
        const Controller::Onglet &onglet = Controller::onglets().at(index);
        EXPECT_EQ(Controller::tabIdentifiers().at(index), onglet.identifier);
        EXPECT_EQ(c.ongletsNuvra()->indexOfTabViewItemWithIdentifier(onglet.identifier), index);
        // Only tabs with a screen are checked for the installed view and for their add state
        // against the table above.
        if (Screen *screen = c.screenOfTab(index)) {
            EXPECT_EQ(c.ongletsNuvra()->installedView(index), screen->view()) << index;
            EXPECT_EQ(screen->addEnabledOnShow(), addEnabledAfterShowing[index]) << index;
        }
    }
    // Index 11 is past the last tab, and no screen is returned for it.
    EXPECT_EQ(c.screenOfTab(11), nullptr);
}

TEST_F(ShellTest, ClosingTheDossierClearsWhatTheScreensShowed)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.afficheTabContrats(nullptr);
    c.afficheTabEmployeurs(nullptr);
    ASSERT_GT(c.contractsTab()->contratsPopUpEmployeur()->count(), 0);
    // Both screens are filled from the dossier first, so the emptying below is observable.
    ASSERT_GT(c.employersTab()->qualite()->count(), 0);

    // Neither screen is shown again: the closing alone empties them.
    c.fileWillClose();
    EXPECT_EQ(c.contractsTab()->contratsPopUpEmployeur()->count(), 0);
    EXPECT_EQ(c.employersTab()->qualite()->count(), 0);
    // The contracts screen also drops its file path, so it keeps no handle on the closed dossier.
    EXPECT_TRUE(c.contractsTab()->file().isEmpty());
}
