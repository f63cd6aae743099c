/*
 * Drives the leave (congés) screen through a real dossier holding two worked contracts, checking
 * what a showing puts in the contracts grid and the seven-row statistics grid, and how the period
 * pop-up and date fields filter both. The screen gets its controller and file-export fakes in
 * SetUp and is shown explicitly by each test, so every test starts from the default period and an
 * unsorted grid. Showing with an empty path is the no-dossier case, which empties the grids and
 * turns the PDF action into an alert. The payments history window is followed across a change of
 * dossier made through updateContext.
 */
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/PopOvers.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/controls/SegmentedControl.h"

#include "Fakes.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "QtPrinters.h"
#include "WidgetTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using protectiontest::FakeController;
using protectiontest::FakeFiles;

namespace {

// The fixed "today" passed to every showing and to the dossier, so the leave year and date
// defaults do not depend on the clock.
const QDate Aujourdhui(2024, 3, 15);

// Inserts one worked, paid contract for employer 1 and job 1, with net pay set to 78% and net to
// pay to 70% of the gross; the seven placeholders bind in the order of the list below.
void contrat(const TestDossier &dossier, const QDate &debut, const QDate &fin, int heures, double brut, int jours)
{
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_nbre_heures, c_salaire_brut, c_salaire_net, c_salaire_net_a_payer, c_nbre_jours, "
                                "c_effectue, c_paye, c_type, c_conges) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1);"),
                 {debut, fin, heures, brut, brut * 0.78, brut * 0.7, jours});
}

// Reads the "Valeur" column of one statistics row as text, which is how every figure is compared.
QString valeur(const LignesModel *grille, int row) { return grille->ligne(row).value(QStringLiteral("Valeur")).toString(); }

class CongesScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the stored period choice to index 0 and clears the stored grid sort, since both
        // persist across showings and would otherwise leak from an earlier test.
        prefs::writeInt(QStringLiteral("Conges_DatesTri"), 0);
        prefs::writeSort(QStringLiteral("gridCongesSortOrder"), {});
        // A May contract of 12 days and a June contract of 25 days; the day counts tell the rows
        // apart once the grid is sorted or filtered.
        contrat(dossier, QDate(2023, 5, 2), QDate(2023, 5, 20), 144, 123.45, 12);
        contrat(dossier, QDate(2023, 6, 1), QDate(2023, 6, 30), 300, 456.78, 25);
        screen.setProtocols({&controller, &files});
        screen.resize(1200, 640);
    }
    TestDossier dossier{TestDossier::Nouveau{.ouverture = QDate(2023, 1, 1), .aujourdhui = Aujourdhui}};
    ScriptedPresenter presenter;
    FakeController controller;
    FakeFiles files;
    CongesSpectaclesViewController screen;
};

} // namespace

TEST_F(CongesScreen, TheLeaveYearEstimateAndNoDossier)
{
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    // With a dossier open, the controller's button is still left disabled on this screen.
    EXPECT_FALSE(controller.enabled);
    EXPECT_EQ(screen.contrats()->rowCount(), 2);
    ASSERT_EQ(screen.statistiques()->rowCount(), 7);
    EXPECT_EQ(valeur(screen.statistiques(), 0), QStringLiteral("01/04/2023"));
    EXPECT_EQ(valeur(screen.statistiques(), 2), Functions::montantEnEuros(579));
    // The figures in rows 2, 4 and 6 come from the two fixture contracts alone.
    EXPECT_EQ(valeur(screen.statistiques(), 4), QStringLiteral("4"));
    EXPECT_EQ(valeur(screen.statistiques(), 6), Functions::montantEnEuros(46));
    // Period index 0 uses the leave year, so the date fields and the play button stay hidden.
    EXPECT_TRUE(screen.periodFrom()->isHidden());
    EXPECT_TRUE(screen.play()->isHidden());

    // The report: the leave year, the summary and the grid's contracts in its order.
    prefs::writeBool(QStringLiteral("Conges_ImpressionsCompteRendu"), true);
    prefs::writeBool(QStringLiteral("Conges_ImpressionsListeContrats"), true);
    // Sorting by gross descending is stored under the grid's sort key straight away, before any
    // report or new showing.
    screen.contrats()->sort(screen.contrats()->colonne(QStringLiteral("Salaire brut")), Qt::DescendingOrder);
    EXPECT_EQ(prefs::readSort(QStringLiteral("gridCongesSortOrder")),
              (prefs::SortDescriptors{{QStringLiteral("Salaire brut"), false}}));
    TextView view;
    screen.composeReport(view);
    const QString texte = view.plainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Du 01/04/2023 au 31/03/2024"))) << texte.toStdString();
    // The report lists contracts in the grid's order, so the 456.78 contract comes before the
    // 123.45 one.
    EXPECT_LT(texte.indexOf(QStringLiteral("salaire brut: 456.78 €")), texte.indexOf(QStringLiteral("salaire brut: 123.45 €")));
    // The stored sort holds at the next showing.
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    // The June contract, with 25 days, has the higher gross, so being first shows the stored sort
    // was applied again.
    EXPECT_EQ(screen.contrats()->ligne(0).value(QStringLiteral("Jours")).toInt(), 25);

    // With no dossier the period returns to index 0 and the date field to today, while the stored
    // choice is left alone.
    screen.showScreen({QString(), false, Aujourdhui}, nullptr);
    EXPECT_EQ(screen.contrats()->rowCount(), 0);
    EXPECT_EQ(screen.congesPeriode()->currentIndex(), 0);
    EXPECT_EQ(screen.periodFrom()->date(), Aujourdhui);
    EXPECT_EQ(valeur(screen.statistiques(), 0), QStringLiteral(""));
    screen.generatePdf();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des PDF"));
}

TEST_F(CongesScreen, TheChosenPeriodIsRememberedInTheDossier)
{
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    // Choosing index 1 stores it in the preferences, reveals the date fields and filters on them;
    // from 1 to 31 May only the 12-day contract is left.
    screen.congesPeriode()->setCurrentIndex(1);
    screen.congesPeriodeChange(nullptr);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Conges_DatesTri")), 1);
    EXPECT_FALSE(screen.periodFrom()->isHidden());
    EXPECT_FALSE(screen.play()->isHidden());
    screen.periodFrom()->setDate(QDate(2023, 5, 1));
    screen.periodTo()->setDate(QDate(2023, 5, 31));
    // Each date set in a field is saved in the dossier under its own key.
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_debut"), dossier.path()),
              QDate(2023, 5, 1));
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_fin"), dossier.path()),
              QDate(2023, 5, 31));
    EXPECT_EQ(screen.contrats()->rowCount(), 1);
    EXPECT_EQ(valeur(screen.statistiques(), 3), QStringLiteral("12"));

    // Shown again: the dossier's dates and the chosen period come back.
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    EXPECT_EQ(screen.congesPeriode()->currentIndex(), 1);
    EXPECT_EQ(screen.periodFrom()->date(), QDate(2023, 5, 1));
    EXPECT_EQ(screen.contrats()->rowCount(), 1);
    // Going back to index 0 hides the fields again and brings back both contracts.
    screen.congesPeriode()->setCurrentIndex(0);
    screen.congesPeriodeChange(nullptr);
    EXPECT_TRUE(screen.periodFrom()->isHidden());
    EXPECT_EQ(screen.contrats()->rowCount(), 2);

    EXPECT_EQ(screen.pdfReportNames(), (QStringList{QStringLiteral("congesencours"), QStringLiteral("congesprecedente")}));
}

TEST_F(CongesScreen, TheSiteAndThePaymentsWindow)
{
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    screen.openWebsite();
    // The site is the shell's; the screen only asks for it.
    screen.afficheFenetreCongesHistoriqueVersements();
    ASSERT_NE(screen.historyWindow(), nullptr);
    EXPECT_EQ(screen.historyWindow()->file(), dossier.path());
    screen.historyWindow()->exportCSV();
    // The export reaches the file fakes with tag 2.
    EXPECT_EQ(files.csvTags, (QList<int>{2}));

    // Another dossier opened: the window and its form, still on the first one, close.
    LeavePaymentHistoryWindowController *fenetre = screen.historyWindow();
    screen.afficheFenetreCongesHistoriqueVersements();
    fenetre->showPopOver(fenetre->nwButton());
    ASSERT_TRUE(fenetre->isVisible());
    ASSERT_TRUE(fenetre->addPopOver()->isVisible());
    const TestDossier autre{TestDossier::Nouveau{.aujourdhui = Aujourdhui}};
    // A different path closes the window and its add form, both still tied to the first dossier.
    screen.updateContext({autre.path(), false, Aujourdhui});
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_FALSE(fenetre->addPopOver()->isVisible());
    screen.afficheFenetreCongesHistoriqueVersements();
    EXPECT_EQ(fenetre->file(), autre.path());
    // A second update with the same path leaves the reopened window visible.
    screen.updateContext({autre.path(), false, Aujourdhui});
    EXPECT_TRUE(fenetre->isVisible());

    screen.showScreen({QString(), false, Aujourdhui}, nullptr);
    // With no dossier the window stays but points at no file.
    EXPECT_EQ(screen.historyWindow()->file(), QString());
}

TEST_F(CongesScreen, Screenshots)
{
    contrat(dossier, QDate(2023, 9, 12), QDate(2023, 9, 14), 36, 612.3, 3);
    contrat(dossier, QDate(2024, 1, 8), QDate(2024, 1, 19), 120, 1840.0, 10);
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    screen.show();
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("conges-contracts.png"))));
    // Segment 1 shows the statistics and segment 2 the rule; index 1 is chosen last so the date
    // fields appear in the rule screenshot.
    screen.bttnChoiceBottom()->setSelectedSegment(1);
    screen.switchBottomViews(nullptr);
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("conges-statistics.png"))));
    screen.bttnChoiceBottom()->setSelectedSegment(2);
    screen.switchBottomViews(nullptr);
    screen.congesPeriode()->setCurrentIndex(1);
    screen.congesPeriodeChange(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("conges-rule.png"))));
}
