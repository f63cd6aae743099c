// The taxes screen and its tax payments window, offscreen.
#include "taxes/ui/FiscaliteViewController.h"

#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "FakeShell.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"
#include "datafile/LargeDossier.h"
#include "kit/charts/BarChart.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "taxes/ui/GrilleLignes.h"
#include "taxes/FiscaliteVersements.h"
#include "kit/forms/PopOvers.h"
#include "kit/platform/ReportPrinter.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Drives the taxes screen offscreen, calling its handlers directly the way its widgets would and
// checking what it shows, what it stores in preferences and what it hands to the shell. Most tests
// build a dossier (the example one, a new one, or one filled by SQL) and show the screen on it
// with show(). They then change the period, switches, selections or panes and compare the grids,
// charts and printed report with the core's Fiscalite values. The payments window is reached
// through the screen and driven through its pop-over form. Preferences are cleared around every
// test, so a stored period or sort order never carries from one test into the next, and the fixed
// day below is the context's today, which dates every year choice in 2025.
const QDate jour(2025, 5, 15);

// Fixture shared by every test: it clears preferences around each test and holds the shell and
// presenter whose records the tests read back.
class FiscaliteScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing before registering defaults means each test starts from the registered
        // defaults, not from whatever an earlier test wrote.
        settings::store().clear();
        prefs::registerDefaults();
    }
    // Cleared again on the way out so preferences written here, such as the period index or sort
    // order, do not outlive the test.
    void TearDown() override { settings::store().clear(); }

    // The screen as the shell shows it.
    void show(FiscaliteViewController &screen, const QString &path)
    {
        // The same shell object fills both protocol slots, so enabling, hand-offs, opened sites
        // and CSV tags all land in the one object the tests inspect.
        screen.setProtocols({&shell, &shell});
        // A fixed size keeps the layout, the chart label placement and the screenshots the same
        // from run to run.
        screen.resize(1180, 700);
        // The context is the dossier path (empty for none), a flag left false here and the fixed
        // today; the sender is null. The true flag is tried only in the payments window test.
        screen.showScreen({path, false, jour}, nullptr);
    }
    // Looks up the statistics grid row whose "Libellé" equals the label and returns its "Valeur"
    // text. A missing row gives "<absent>", which keeps it apart from a row that is present but
    // empty ("").
    QString stat(const FiscaliteViewController &screen, const QString &label)
    {
        for (const QVariantMap &row : screen.fiscaliteGrilleStats()->lignes())
            if (row.value(QStringLiteral("Libellé")).toString() == label)
                return row.value(QStringLiteral("Valeur")).toString();
        return QStringLiteral("<absent>");
    }
    // The screen on its charts pane, the chosen chart on view.
    void showChart(FiscaliteViewController &screen, const QString &path, int chart)
    {
        // The screen must be shown and on its charts pane (bottom segment 2) before the chart
        // choice, since the bar chart is only drawn once its pane shows.
        show(screen, path);
        screen.show();
        screen.bttnChoiceBottom()->setSelectedSegment(2);
        // Setting a segment is followed by a direct call to its handler with the control as
        // sender, as everywhere in these tests.
        screen.switchBottomViews(screen.bttnChoiceBottom());
        screen.graphChoice()->setSelectedSegment(chart);
        screen.showHide(screen.graphChoice());
        // Lets the chart lay itself out before a test reads bar labels, label rectangles or
        // pixels.
        QApplication::processEvents();
    }
    // Index 0 is the current year ("Revenus de 2025") and index 6 the defined period; the handler
    // is called directly after the index changes.
    void choosePeriod(FiscaliteViewController &screen, int index)
    {
        screen.fiscalitePeriode()->setCurrentIndex(index);
        screen.fiscalitePeriodeChange(screen.fiscalitePeriode());
    }

    // Records what the screen asks of the shell: whether it is enabled, employer hand-offs, opened
    // sites and CSV export tags.
    FakeShell shell;
    // Records the alerts and questions the screen and its windows raise, checked by title and
    // message.
    ScriptedPresenter presenter;
};

} // namespace

// Without a dossier the screen still fills its placeholders and lets a switch store its
// preference, but asking for a year or a PDF only raises an alert.
TEST_F(FiscaliteScreen, WithoutADossierPlaceholdersTodayAndSwitchesThatOnlyStore)
{
    FiscaliteViewController screen;
    show(screen, QString());
    // The self-employed charges label stays hidden while no dossier is open.
    EXPECT_TRUE(screen.chargesAE()->isHidden());
    EXPECT_TRUE(screen.fiscaliteCheckPrimeEmploi()->isEnabled());
    // Both pickers start on the context's today when there is no dossier.
    EXPECT_EQ(screen.fiscalitePeriodeDu()->date(), jour);
    EXPECT_EQ(screen.fiscalitePeriodeAu()->date(), jour);
    EXPECT_EQ(screen.fiscalitePeriode()->count(), 7);
    EXPECT_EQ(screen.fiscalitePeriode()->itemText(0), QStringLiteral("Revenus de 2025"));
    EXPECT_EQ(screen.fiscalitePeriode()->itemText(6), QStringLiteral("Période définie"));
    // ASSERT rather than EXPECT: the stat lookups below mean nothing if the grid has not its ten
    // rows.
    ASSERT_EQ(screen.fiscaliteGrilleStats()->lignes().size(), 10);
    EXPECT_EQ(stat(screen, QStringLiteral("Journées")), QStringLiteral(""));
    EXPECT_EQ(screen.listeDroitsVoisins()->lignes().size(), 6);
    // No dossier, so the screen does not enable the shell.
    EXPECT_FALSE(shell.enabled);

    screen.swAEOnly()->setState(true);
    screen.showAEOnly(screen.swAEOnly());
    // The switch is stored as the integer 1 with no alert, even without a dossier.
    EXPECT_EQ(prefs::readInt(QStringLiteral("Fiscalite_AutoEntrepreneur")), 1);
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // Asking for a year without a dossier says what to do.
    choosePeriod(screen, 1);
    // Exactly one alert: the period change itself raised it, since the switch above raised none.
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Fiscalité"));
    EXPECT_EQ(presenter.alerts[0].message,
              QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un."));
    // With no dossier the PDF request ends in an alert titled for PDF handling.
    screen.generatePdf(nullptr);
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des PDF"));
}

TEST_F(FiscaliteScreen, AYearsStatementItsPeriodChoiceAndCharts)
{
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    prefs::writeInt(QStringLiteral("Fiscalite_DatesTri"), 0);
    FiscaliteViewController screen;
    show(screen, dossier.path());
    EXPECT_FALSE(screen.chargesAE()->isHidden());
    EXPECT_TRUE(screen.chargesAE()->text().startsWith(QStringLiteral("Charges à payer : ")));
    // A year choice keeps the date pickers hidden.
    EXPECT_FALSE(screen.fiscalitePeriodeDu()->isVisibleTo(&screen));
    EXPECT_EQ(stat(screen, QStringLiteral("Du")), QStringLiteral("01/01/2025"));
    // What the screen shows is what the core computed.
    const Fiscalite &f = screen.fiscalite();
    // The net taxable amount shown is the core's revenusNet formatted by montantEnEuros, so
    // formatting and value are both checked.
    EXPECT_EQ(stat(screen, QStringLiteral("Net Imp.")), Functions::montantEnEuros(f.revenusNet()));
    EXPECT_EQ(screen.fiscaliteListe()->lignes().size(), f.dataSource().size());
    EXPECT_GT(f.dataSource().size(), 0);
    EXPECT_EQ(screen.fiscaliteTotauxListe()->lignes(), f.dataSourceTotaux());
    EXPECT_EQ(screen.listeAE()->lignes().size(), 4);
    EXPECT_EQ(screen.listeDroitsVoisins()->lignes().last().value(QStringLiteral("Organisme")).toString(),
              QStringLiteral("Frais réels (km)"));

    // The bar chart: one bar per contract, axes from their count and the largest pay.
    EXPECT_TRUE(screen.barChart()->bars().isEmpty());  // drawn when its pane shows
    screen.bttnChoiceBottom()->setSelectedSegment(2);
    screen.switchBottomViews(screen.bttnChoiceBottom());
    EXPECT_EQ(screen.barChart()->bars().size(), f.dsGraphNets().size());
    // The x axis ends at ten units per contract plus five: three contracts would give 35.
    EXPECT_DOUBLE_EQ(screen.xAxisEnd(), f.dsGraphNets().size() * 10.0 + 5);
    // The y axis ends exactly at the largest net pay of the period.
    EXPECT_DOUBLE_EQ(screen.yAxisEnd(), f.maxNets());
    EXPECT_EQ(screen.pieCumuls()->slices().size(), f.dataSourceTotaux().size());
    screen.graphChoice()->setSelectedSegment(2);
    // Switching to chart 2 here runs that handler on a dossier with data before the period changes
    // below.
    screen.showHide(screen.graphChoice());

    // A year without contracts: no bar, the x axis spans 0 to 10.
    choosePeriod(screen, 5);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Fiscalite_DatesTri")), 5);
    EXPECT_TRUE(screen.barChart()->bars().isEmpty());
    EXPECT_DOUBLE_EQ(screen.xAxisEnd() + 5, 10);

    // The defined period shows its pickers and computes between them.
    screen.fiscalitePeriodeDu()->setDate(QDate(2025, 1, 1));
    screen.fiscalitePeriodeAu()->setDate(QDate(2025, 1, 31));
    screen.periodListAndSaveDates(screen.play());
    choosePeriod(screen, 6);
    for (QWidget *w : {static_cast<QWidget *>(screen.fiscalitePeriodeDu()), static_cast<QWidget *>(screen.fiscalitePeriodeAu()),
                       static_cast<QWidget *>(screen.fiscalitePeriodeAuLbl()), static_cast<QWidget *>(screen.play())})
        EXPECT_TRUE(w->isVisibleTo(&screen));
    EXPECT_EQ(screen.fiscalite().typePeriode(), QStringLiteral("PERIODE"));
    // The end date is kept per dossier path under the key "fiscalite_fin".
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_fin"), dossier.path()),
              QDate(2025, 1, 31));

    // The choice comes back at the next showing.
    FiscaliteViewController again;
    show(again, dossier.path());
    EXPECT_EQ(again.fiscalitePeriode()->currentIndex(), 6);
    EXPECT_EQ(again.fiscalitePeriodeDu()->date(), QDate(2025, 1, 1));
    // Nothing in the whole sequence raised an alert.
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(FiscaliteScreen, TheChartOfABusyYearNamesTheBarsThatFitAndTicksRoundAmounts)
{
    // Two hundred contracts in a year: every bar was labelled "…" and the
    // amounts were ticked at 736, 1 473 and 2 209.
    TestDossier dossier{TestDossier::Nouveau{}};
    // Four employers; each contract below picks one of them by id.
    const char *noms[] = {"Théâtre du Vieux Port", "Compagnie des Lucioles", "Festival de la Lune", "Scène Horizon"};
    for (const char *nom : noms)
        dossier.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale) VALUES (?);"), {QString::fromUtf8(nom)});
    // One contract a day from 1 January, 200 in all, paid 150 + i, except contract 50 paid 2896,
    // the year's largest.
    for (int i = 0; i < 200; ++i) {
        const QDate jourDuContrat = QDate(2025, 1, 1).addDays(i);
        // MAX(e_id) - (i % 4) cycles the contracts through the four employers inserted just above.
        dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                    "c_salaire_net, c_nbre_jours, c_nbre_heures, c_annee_encaissement, c_type, c_effectue) "
                                    "VALUES ((SELECT MAX(e_id) FROM employeurs) - ?, 1, ?, ?, ?, 1, 12, 2025, 1, 1);"),
                     {i % 4, jourDuContrat, jourDuContrat, i == 50 ? 2896.0 : 150.0 + i});
    }
    prefs::writeInt(QStringLiteral("Fiscalite_DatesTri"), 0);
    FiscaliteViewController screen;
    showChart(screen, dossier.path(), 0);
    BarChart *chart = screen.barChart();
    ASSERT_EQ(chart->bars().size(), 200);

    auto *amounts = qobject_cast<QValueAxis *>(chart->chart()->axes(Qt::Vertical).first());
    ASSERT_NE(amounts, nullptr);
    // The axis top is the largest pay plus 50: 2896 + 50 = 2946.
    EXPECT_DOUBLE_EQ(amounts->max(), 2896 + 50);
    // Dynamic ticks anchored at 0 every 100 put the ticks on round amounts whatever the top value
    // is.
    EXPECT_EQ(amounts->tickType(), QValueAxis::TicksDynamic);
    EXPECT_DOUBLE_EQ(amounts->tickAnchor(), 0);
    EXPECT_DOUBLE_EQ(amounts->tickInterval(), 100);
    EXPECT_EQ(chart->axisTitles(), (QStringList{QStringLiteral("PÉRIODE"), QStringLiteral("MONTANT")}));

    auto *names = qobject_cast<QBarCategoryAxis *>(chart->chart()->axes(Qt::Horizontal).first());
    ASSERT_NE(names, nullptr);
    // The category axis must not truncate its labels; instead only some bars are named, the others
    // left with an empty string.
    EXPECT_FALSE(names->labelsTruncated());
    const QStringList shown = chart->shownCategories();
    // Named bars are the shown categories that are not empty; between 3 and 49 of the 200 must be
    // named.
    const int named = shown.size() - shown.count(QString());
    EXPECT_GT(named, 2);
    EXPECT_LT(named, 50);
    // Each named position must carry its own bar's category, not a neighbour's.
    for (int i = 0; i < shown.size(); ++i)
        if (!shown.at(i).isEmpty())
            EXPECT_EQ(shown.at(i), chart->bars().at(i).category);
}

namespace {
// Points of the chart's middle band drawn in another colour than its background.
int inkInTheMiddle(PieChart &pie)
{
    const QImage image = pie.grab().toImage();
    const QColor background = image.pixelColor(2, 2);
    int ink = 0;
    // The band runs from two fifths to three fifths of the height: a 300 pixel grab scans rows 120
    // to 179.
    for (int y = image.height() * 2 / 5; y < image.height() * 3 / 5; ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixelColor(x, y) != background;
    return ink;
}
} // namespace

TEST_F(FiscaliteScreen, ThePiesNameEverySliceAndAnEmptyOneSaysSo)
{
    // Many employers, one taking most of the year's net pay: the small
    // slices cannot hold their names, which go beside the pie.
    TestDossier dossier{TestDossier::Nouveau{}};
    // Employers 101 to 114, each with one contract on 1 February; employer 101 earns 9000, the
    // others 42 to 54, so thirteen slices are thin.
    for (int i = 1; i <= 14; ++i) {
        dossier.exec(QStringLiteral("INSERT INTO employeurs (e_id, e_raison_sociale) VALUES (?, ?);"),
                     {100 + i, QStringLiteral("Compagnie numéro %1").arg(i)});
        dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                    "c_salaire_net, c_nbre_jours, c_nbre_heures, c_annee_encaissement, c_type, c_effectue) "
                                    "VALUES (?, 1, '2025-02-01 00:00:00.000', '2025-02-01 00:00:00.000', ?, 1, 12, 2025, "
                                    "1, 1);"),
                     {100 + i, i == 1 ? 9000.0 : 40.0 + i});
    }
    prefs::writeInt(QStringLiteral("Fiscalite_DatesTri"), 0);
    FiscaliteViewController screen;
    showChart(screen, dossier.path(), 1);

    PieChart *cumuls = screen.pieCumuls();
    // One slice per employer with pay in the year.
    ASSERT_EQ(cumuls->slices().size(), 14);
    const QList<PieChart::SliceLabel> labels = cumuls->sliceLabels();
    ASSERT_EQ(labels.size(), 14);
    // Each label must carry its slice's own text, and no two label rectangles may overlap, checked
    // over every pair.
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels.at(i).text, cumuls->slices().at(i).label);
        for (int j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels.at(i).rect.intersects(labels.at(j).rect)) << i << " " << j;
    }

    // No self-employed activity: the chart says there is nothing to draw.
    screen.graphChoice()->setSelectedSegment(2);
    screen.showHide(screen.graphChoice());
    QApplication::processEvents();
    PieChart *ae = screen.pieAE();
    EXPECT_TRUE(ae->slices().isEmpty());
    EXPECT_EQ(ae->emptyText(), QStringLiteral("Rien à afficher pour la période choisie."));
    // More than 50 ink pixels across the middle band means the empty text was actually drawn, not
    // only set.
    EXPECT_GT(inkInTheMiddle(*ae), 50);

    // Without a dossier it says nothing.
    screen.showScreen({QString(), false, jour}, nullptr);
    EXPECT_TRUE(ae->emptyText().isEmpty());
}

TEST_F(FiscaliteScreen, LeavingTheDefinedPeriodForAYearShowsTheYear)
{
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    // Preference 6 makes the screen open on the defined period, so the pickers show from the
    // start.
    prefs::writeInt(QStringLiteral("Fiscalite_DatesTri"), 6);
    FiscaliteViewController screen;
    show(screen, dossier.path());
    screen.show();
    // The window must be active for the picker to hold keyboard focus, which the steps below rely
    // on.
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The start date is set after the end date; the steps below check only that the year is then
    // shown.
    screen.fiscalitePeriodeDu()->setDate(QDate(2025, 6, 1));
    screen.fiscalitePeriodeAu()->setDate(QDate(2025, 3, 31));
    screen.periodListAndSaveDates(screen.play());
    // The keyboard is in a picker when the year is chosen: the picker then hides, and
    // its editing ends when the choice's pop-up has closed, after the year's statement.
    choosePeriod(screen, 6);
    // Choosing the defined period again leaves the keyboard in the start picker.
    ASSERT_TRUE(screen.fiscalitePeriodeDu()->hasFocus());
    choosePeriod(screen, 0);
    // The picker's editing ends only after the year was chosen; the checks below require the
    // year's statement to survive that late signal.
    emit screen.fiscalitePeriodeDu()->editingFinished();
    EXPECT_EQ(screen.fiscalite().typePeriode(), QStringLiteral("COMPLET"));
    EXPECT_EQ(stat(screen, QStringLiteral("Du")), QStringLiteral("01/01/2025"));
    // The net amount must match the core's value for the full year, not a stale period.
    EXPECT_EQ(stat(screen, QStringLiteral("Net Imp.")), Functions::montantEnEuros(screen.fiscalite().revenusNet()));
    EXPECT_GT(screen.fiscaliteListe()->lignes().size(), 0);
    // Closed with the keyboard in a picker: nothing is recomputed on the way out.
    choosePeriod(screen, 6);
}

TEST_F(FiscaliteScreen, SelectingAnEmployerMovesNoTable)
{
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    prefs::writeInt(QStringLiteral("Fiscalite_DatesTri"), 0);
    FiscaliteViewController screen;
    show(screen, dossier.path());
    screen.show();
    QApplication::processEvents();
    // Top edges of the totals grid and the statistics grid, in screen coordinates, read before and
    // after the selection.
    const auto hauts = [&] {
        return QList<int>{screen.fiscaliteTotauxListe()->mapTo(&screen, QPoint()).y(),
                          screen.fiscaliteGrilleStats()->mapTo(&screen, QPoint()).y()};
    };
    const QList<int> avant = hauts();
    // Row 1 must exist for the selection below.
    ASSERT_GT(screen.fiscaliteTotauxListe()->lignes().size(), 1);
    screen.fiscaliteTotauxListe()->selectRow(1);
    QApplication::processEvents();
    // Selecting an employer reveals the contracts button; the test requires that this moves
    // neither grid.
    ASSERT_TRUE(screen.contrats()->isVisible());
    EXPECT_EQ(hauts(), avant);
}

TEST_F(FiscaliteScreen, SwitchesRecomputeAndAnEmployersContractsAreHandedOver)
{
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    FiscaliteViewController screen;
    show(screen, dossier.path());
    // The hours are read first so the test can show the prime emploi switch changes them to "0".
    const QString heures = stat(screen, QStringLiteral("Heures"));
    ASSERT_NE(heures, QStringLiteral("0"));
    screen.fiscaliteCheckPrimeEmploi()->setState(true);
    screen.fiscalitePrimeEmploi(screen.fiscaliteCheckPrimeEmploi());
    // The switch is stored as 1, and the statement is recomputed at once.
    EXPECT_EQ(prefs::readInt(QStringLiteral("Fiscalite_PrimeEmploi")), 1);
    EXPECT_EQ(stat(screen, QStringLiteral("Heures")), QStringLiteral("0"));

    // The contracts button shows while an employer is selected.
    EXPECT_FALSE(screen.contrats()->isVisibleTo(&screen));
    ASSERT_GT(screen.fiscaliteTotauxListe()->lignes().size(), 1);
    screen.fiscaliteTotauxListe()->selectRow(1);
    EXPECT_TRUE(screen.contrats()->isVisibleTo(&screen));
    // The selected employer is the "Employeurs" value of the selected totals row.
    const QString employer = screen.fiscaliteTotauxListe()->lignes().at(1).value(QStringLiteral("Employeurs")).toString();
    EXPECT_EQ(screen.selectedEmployer(), employer);
    // The hand-off carries that employer and the bounds of the chosen year, 1 January to 31
    // December 2025.
    screen.showContracts(screen.contrats());
    ASSERT_EQ(shell.handOffs.size(), 1);
    EXPECT_EQ(shell.handOffs[0].employer, employer);
    EXPECT_EQ(shell.handOffs[0].from, QDate(2025, 1, 1));
    EXPECT_EQ(shell.handOffs[0].to, QDate(2025, 12, 31));
    // Clearing the selection hides the contracts button again.
    screen.fiscaliteTotauxListe()->clearSelection();
    EXPECT_FALSE(screen.contrats()->isVisibleTo(&screen));

    // A header click sorts the totals and the order is kept.
    screen.fiscaliteTotauxListe()->cliqueEnTete(2);
    screen.fiscaliteTotauxListe()->cliqueEnTete(2);
    const prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridFiscaliteTotauxEmployeursSortOrder"));
    ASSERT_EQ(tri.size(), 1);
    EXPECT_EQ(tri[0].key, QStringLiteral("Montants"));
    EXPECT_FALSE(tri[0].ascending);
    const QList<QVariantMap> &rows = screen.fiscaliteTotauxListe()->lignes();
    // Rows must be in non-increasing order of amount, compared as numbers.
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i - 1].value(QStringLiteral("Montants")).toDouble(), rows[i].value(QStringLiteral("Montants")).toDouble());

    // The self-employed site is asked of the shell under the name "autoentrepreneur".
    screen.openAeWebsite(nullptr);
    EXPECT_EQ(shell.sites, QStringList{QStringLiteral("autoentrepreneur")});

    // The dossier closes: nothing of it stays on the screen.
    screen.updateContext({QString(), false, jour});
    EXPECT_TRUE(screen.fiscaliteListe()->lignes().isEmpty());
    EXPECT_TRUE(screen.fiscaliteTotauxListe()->lignes().isEmpty());
    EXPECT_TRUE(screen.barChart()->bars().isEmpty());
    EXPECT_TRUE(screen.chargesAE()->text().isEmpty());
    EXPECT_EQ(stat(screen, QStringLiteral("Net Imp.")), QStringLiteral(""));
}

TEST_F(FiscaliteScreen, TheReportPrintsEveryAmountTheStatementShows)
{
    // The screen shows the year's neighbouring rights and mileage allowance
    // under the statement; the printed report stopped at "Congés Spectacles",
    // and a worker filling the return from it missed that income.
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, dv_organisme_id) "
                                "VALUES (1, '', 312.40, '2025-03-10 00:00:00.000', 1);"));
    prefs::writeInt(QStringLiteral("Fiscalite_DatesTri"), 0);
    FiscaliteViewController screen;
    show(screen, dossier.path());
    QString printed;
    // The print handler captures the report's plain text and returns true; the second handler is
    // left empty, and both are reset after the PDF so later tests print normally.
    reportprinter::setHandlers({[&](const QTextDocument &document, const QString &) {
                                    printed = document.toPlainText();
                                    return true;
                                },
                                {}});
    screen.generatePdf(nullptr);
    reportprinter::setHandlers({});

    // A value too wide for its column (a year without a mileage scale) has a space before its tab.
    const QString compteRendu =
        printed.section(QStringLiteral("Cumuls par employeur"), 0, 0).replace(QStringLiteral(" \t"), QStringLiteral("\t"));
    QStringList shown;
    // The statistics rows from the third on, each as label, tab, value.
    for (const QVariantMap &row : screen.fiscaliteGrilleStats()->lignes().mid(2))
        shown << row.value(QStringLiteral("Libellé")).toString() + QLatin1Char('\t') +
                     row.value(QStringLiteral("Valeur")).toString();
    // Neighbouring-rights rows with no organisme are left out, as the report does not print them.
    for (const QVariantMap &row : screen.listeDroitsVoisins()->lignes())
        if (!row.value(QStringLiteral("Organisme")).toString().isEmpty())
            shown << row.value(QStringLiteral("Organisme")).toString() + QLatin1Char('\t') +
                         row.value(QStringLiteral("Montant")).toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Adami\t") + Functions::montantEnEuros(312.40)));
    // Every shown line, each followed by a newline, must appear in the report in the same order as
    // one unbroken run.
    EXPECT_TRUE(compteRendu.contains(shown.join(QLatin1Char('\n')) + QLatin1Char('\n'))) << compteRendu.toStdString();
}

TEST_F(FiscaliteScreen, TheTaxPaymentsWindow)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    FiscaliteViewController screen;
    show(screen, dossier.path());
    // The window is created by this call; paymentsWindow() is null before it.
    screen.afficheFenetreFiscaliteHistorique(nullptr);
    TaxPaymentHistoryWindowController *w = screen.paymentsWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->list()->lignes().isEmpty());
    // The delete button stays hidden while no row is selected.
    EXPECT_FALSE(w->delSelectedButton()->isVisibleTo(w));

    // Each entry opens the form through the new button, fills date, amount and credit switch, then
    // saves with a null sender.
    auto add = [&](const QDate &date, const QString &amount, bool credit) {
        w->showPopOver(w->nwButton());
        w->date()->setDate(date);
        w->amount()->setText(amount);
        w->credit()->setState(credit);
        w->save(nullptr);
    };
    // A comma decimal is accepted and rounded to two places: 12,346 becomes 12.35.
    add(QDate(2024, 3, 1), QStringLiteral("12,346"), false);
    // Spaces and a euro sign are accepted in an amount.
    add(QDate(2024, 1, 1), QStringLiteral("1 000 €"), true);
    // A non-numeric amount raises a single alert and adds no row.
    add(QDate(2024, 2, 1), QStringLiteral("abc"), false);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Gestion des versements"));
    EXPECT_EQ(presenter.alerts[0].message, QStringLiteral("« Montant » doit être un nombre."));
    ASSERT_EQ(w->list()->lignes().size(), 2);
    // The list is by date ascending, so the 1 January credit comes before the 1 March payment.
    EXPECT_EQ(w->list()->lignes()[0].value(QStringLiteral("Date")).toString(), QStringLiteral("01/01/2024"));
    EXPECT_DOUBLE_EQ(w->list()->lignes()[1].value(QStringLiteral("Montant")).toDouble(), 12.35);
    // A credit row stays black, a payment takes the colour of amounts, in every column.
    const QColor montants = prefs::readColour(QStringLiteral("couleursMontantsNegatifs"));
    // The colour is checked in every column: row 0 is the credit, row 1 the payment.
    for (int column = 0; column < w->list()->model()->columnCount(); ++column) {
        auto colour = [&](int row) {
            return w->list()->model()->data(w->list()->model()->index(row, column), Qt::ForegroundRole).value<QColor>();
        };
        EXPECT_EQ(colour(0), QColor(Qt::black)) << column;
        EXPECT_EQ(colour(1), montants) << column;
    }

    // After a header click by amount a save lists by date again; a new entry after a credit row is a credit.
    w->list()->cliqueEnTete(1);
    ASSERT_EQ(w->list()->lignes()[0].value(QStringLiteral("Date")).toString(), QStringLiteral("01/03/2024"));
    // Selecting the 1000 credit turns the form's credit switch on, and the new entry below keeps
    // it.
    w->list()->selectRow(1);
    ASSERT_TRUE(w->credit()->isOn());
    w->showPopOver(w->nwButton());
    w->date()->setDate(QDate(2024, 2, 1));
    w->amount()->setText(QStringLiteral("7"));
    w->save(nullptr);
    ASSERT_EQ(w->list()->lignes().size(), 3);
    // After the save the list is again by date: 1 January, 1 February, 1 March.
    EXPECT_EQ(w->list()->lignes()[1].value(QStringLiteral("Date")).toString(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(w->list()->lignes()[1].value(QStringLiteral("Crédit")).toInt(), 1);
    EXPECT_EQ(w->list()->lignes()[2].value(QStringLiteral("Date")).toString(), QStringLiteral("01/03/2024"));

    // "DESC" lists the newest first.
    prefs::writeText(QStringLiteral("FiscaliteHistorique_Sens"), QStringLiteral("DESC"));
    w->listItems();
    EXPECT_EQ(w->list()->lignes()[0].value(QStringLiteral("Date")).toString(), QStringLiteral("01/03/2024"));

    // Modifying the selected row.
    w->list()->selectRow(0);
    EXPECT_TRUE(w->modifButton()->isVisibleTo(w));
    // Selecting a row fills the form with its amount formatted to two decimals.
    EXPECT_EQ(w->amount()->text(), Functions::nombre(12.35, 2));
    w->showPopOver(w->modifButton());
    w->amount()->setText(QStringLiteral("15"));
    // Saving through the modify button changes the selected row in place rather than adding one.
    w->save(nullptr);
    EXPECT_DOUBLE_EQ(w->list()->lignes()[0].value(QStringLiteral("Montant")).toDouble(), 15);

    // Two rows: no modify, both deleted at once without a question.
    w->list()->selectAll();
    EXPECT_FALSE(w->modifButton()->isVisibleTo(w));
    EXPECT_TRUE(w->delSelectedButton()->isVisibleTo(w));
    w->deleteSelectedItems(w->delSelectedButton());
    EXPECT_TRUE(w->list()->lignes().isEmpty());
    EXPECT_TRUE(presenter.questions.isEmpty());

    // Escape closes it as any auxiliary window.
    w->show();
    // The window is made active so the Escape key press reaches it.
    QApplication::setActiveWindow(w);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());

    w->show();
    // The export hands tag 3 to the shell and hides the window.
    w->exportCSV(nullptr);
    EXPECT_EQ(shell.csvTags, QList<int>{3});
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FiscaliteScreen, ThePaymentsWindowFollowsTheDossierTheMainWindowHoldsOpen)
{
    TestDossier first{TestDossier::Nouveau{}};
    TestDossier second{TestDossier::Nouveau{}};
    // One payment of 420 is written straight into the first dossier before the screen opens.
    FiscaliteVersements(first.path(), QDate(2024, 3, 1), 420, 0).enregistreFiscaliteVersement();
    FiscaliteViewController screen;
    show(screen, first.path());
    screen.afficheFenetreFiscaliteHistorique(nullptr);
    TaxPaymentHistoryWindowController *w = screen.paymentsWindow();
    ASSERT_EQ(w->list()->lignes().size(), 1);

    // Another dossier opened while a payment is being typed: the window and its form close, and the
    // window shows and writes that dossier when it opens again.
    w->show();
    w->showPopOver(w->nwButton());
    // The new context closes the window and its form and empties the list, even while a payment is
    // being typed.
    screen.updateContext({second.path(), false, jour});
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->addPopOver()->isVisible());
    EXPECT_TRUE(w->list()->lignes().isEmpty());
    // Reopened, the window reads and writes the second dossier: the 35 lands there, and the first
    // still holds its one row.
    screen.afficheFenetreFiscaliteHistorique(nullptr);
    w->showPopOver(w->nwButton());
    w->amount()->setText(QStringLiteral("35"));
    w->save(nullptr);
    EXPECT_EQ(second.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fiscalitehistorique;")), 1);
    EXPECT_EQ(first.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fiscalitehistorique;")), 1);

    // Closed, or behind its gate: nothing of it stays and nothing is written.
    for (const ScreenContext &context : {ScreenContext{QString(), false, jour}, ScreenContext{second.path(), true, jour}}) {
        screen.updateContext({second.path(), false, jour});
        ASSERT_EQ(w->list()->lignes().size(), 1);
        screen.updateContext(context);
        EXPECT_TRUE(w->list()->lignes().isEmpty());
        w->save(nullptr);
        EXPECT_EQ(second.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fiscalitehistorique;")), 1);
    }
}

TEST_F(FiscaliteScreen, Screenshots)
{
    // Example dossier variant 2, rendered for the screenshots.
    TestDossier dossier{TestDossier::Exemple{2, jour}};
    FiscaliteViewController screen;
    show(screen, dossier.path());
    screen.show();
    const char *names[] = {"taxes-declaration.png", "taxes-contracts.png", "taxes-charts.png"};
    // Panes 0 to 2 in turn, each grabbed after the layout settles; chart 0 is on view in the
    // charts pane.
    for (int pane = 0; pane < 3; ++pane) {
        screen.bttnChoiceBottom()->setSelectedSegment(pane);
        screen.switchBottomViews(nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("taxes"),
                                                                                  QString::fromLatin1(names[pane]))));
    }
    // Charts 1 and 2 are grabbed on the charts pane left from the loop above.
    for (int chart = 1; chart < 3; ++chart) {
        screen.graphChoice()->setSelectedSegment(chart);
        screen.showHide(nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(widgettesting::grabToPng(
            screen, widgettesting::screenshotPath(QStringLiteral("taxes"),
                                                  QStringLiteral("taxes-charts-%1.png").arg(chart))));
    }
    // Twenty years of contracts, and a new dossier without self-employed activity.
    const QString large = QDir(QFileInfo(dossier.path()).absolutePath()).filePath(QStringLiteral("vingt-ans.tm4"));
    LargeDossier::Options options;
    options.aujourdhui = jour;
    ASSERT_TRUE(LargeDossier::cree(large, options).ok);
    TestDossier nouveau{TestDossier::Nouveau{}};
    // Each dossier gets its own controller: the cumuls pie for twenty years, the self-employed pie
    // for the new dossier, which has no such activity.
    for (const auto &[path, name] : {std::pair{large, QStringLiteral("taxes-charts-cumuls-20-years.png")},
                                     std::pair{nouveau.path(), QStringLiteral("taxes-charts-ae-none.png")}}) {
        FiscaliteViewController other;
        showChart(other, path, path == large ? 1 : 2);
        EXPECT_TRUE(widgettesting::grabToPng(other, widgettesting::screenshotPath(QStringLiteral("taxes"), name)));
    }

    // Two payments are written before the window opens, so its list has rows to show.
    FiscaliteVersements(dossier.path(), QDate(2025, 4, 15), 420, 0).enregistreFiscaliteVersement();
    FiscaliteVersements(dossier.path(), QDate(2024, 9, 1), 180.5, 1).enregistreFiscaliteVersement();
    screen.afficheFenetreFiscaliteHistorique(nullptr);
    screen.paymentsWindow()->show();
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(*screen.paymentsWindow(),
                                         widgettesting::screenshotPath(QStringLiteral("taxes"), QStringLiteral("taxes-payments.png"))));
    // The form is grabbed on its own after the new button opens it.
    screen.paymentsWindow()->showPopOver(screen.paymentsWindow()->nwButton());
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(*screen.paymentsWindow()->addPopOver(),
                                         widgettesting::screenshotPath(QStringLiteral("taxes"), QStringLiteral("taxes-payments-form.png"))));
}
