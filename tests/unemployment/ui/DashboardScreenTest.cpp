// The dashboard screen: what a showing fills from the dossier, its period
// actions, the blank year, the bottom panes, the windows it opens and printing.
#include "EcransTesting.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/charts/BarChart.h"
#include "kit/controls/RVPanel.h"
#include "kit/controls/RVRoundedProgressView.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

using namespace ecranstesting;

namespace {

// One fixed day serves both to build the example dossier and as the day each showing works from,
// so the dates asserted below, such as 17/10/2024 or 31/08/2025, do not move with the day the
// tests run.
const QDate jour(2025, 5, 15);

// Each test gets a fresh example dossier, upgraded as the application does it, and a dashboard
// wired to a fake shell that records what the screen asks of it.
class Tableau : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults are registered before the screen reads any preference, so tests can count
        // on values set by nothing else, such as TDB_Sens reading "ASC" until a click with a
        // dossier turns it.
        prefs::registerDefaults();
        ouvreCommeLApplication(dossier);
        // Two of the five protocol slots get the fake shell and the other three stay null. Calls
        // the screen makes through those two land in the shell's record, which LesActionsDePeriode
        // checks after tdbLanceAnalyse.
        ecran.setProtocols({nullptr, &shell, &shell, nullptr, nullptr});
        // A fixed size set before any showing, so the widths and positions checked later, such as
        // the days-indemnified bar's, come from the same layout each run.
        ecran.resize(1200, 700);
    }
    // The default word stands for the fixture's own dossier path. Any other string is passed on as
    // the file to show, and the tests call montre(QString()) to show the screen with no dossier.
    void montre(const QString &file = QStringLiteral("dossier"))
    {
        // showScreen and then didAppear, in that order, before the tests read anything the screen
        // has filled.
        ecran.showScreen({file == QLatin1String("dossier") ? dossier.path() : file, false, jour}, nullptr);
        ecran.didAppear(nullptr);
    }

    // The members are destroyed in reverse order, so the screen goes first and the presenter,
    // dossier and shell it may still use outlive it.
    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    FauxShell shell;
    DashboardViewController ecran;
};

} // namespace

TEST_F(Tableau, UneMontreeRemplitToutDepuisLeDossierEtSansDossierToutSEfface)
{
    montre();
    // The example dossier holds one period, whose id is 1; the pop-up lists it, is enabled and
    // selects it.
    EXPECT_EQ(ecran.tdbPopUpPeriodes()->count(), 1);
    EXPECT_TRUE(ecran.tdbPopUpPeriodes()->isEnabled());
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(ecran.tdbPopUpPeriodes()), 1);
    EXPECT_FALSE(ecran.dataSourceTDB().isEmpty());
    // One list row for each entry of the dashboard's data source, and one chart bar for each entry
    // of the graph data below.
    EXPECT_EQ(ecran.tdbListeContrats()->model()->rowCount(), ecran.dataSourceTDB().size());
    EXPECT_EQ(ecran.chart()->bars().size(), ecran.dsGraph().size());
    // The chart's value axis runs to the largest month and 50 more.
    EXPECT_GT(ecran.yAxisEnd(), 0);
    // With no dossier the same rule gives 0 + 50 = 50, which the second half of this test checks.
    EXPECT_DOUBLE_EQ(ecran.chart()->maximum(), ecran.yAxisEnd() + 50);
    EXPECT_EQ(ecran.chart()->axisTitles(), (QStringList{QStringLiteral("PERIODE"), QStringLiteral("MONTANT")}));
    // Both rings draw the logo blue over white.
    for (const RVRoundedProgressView *anneau : {ecran.praProgressView(), ecran.heuresProgressView()}) {
        EXPECT_EQ(anneau->progressLineColor(), Functions::blueFromLogoColor());
        EXPECT_EQ(anneau->backgroundLineColor(), QColor(Qt::white));
    }
    EXPECT_EQ(ecran.dataSourceTDBStats().size(), 2);
    EXPECT_EQ(ecran.tdbDossierValidable()->text(), QStringLiteral("Vous pouvez prétendre à une réouverture de droits."));
    EXPECT_FALSE(ecran.tdbDossierValidable()->isHidden());
    // The rights in the example dossier open on 17/10/2024. The situation text ends with the hours
    // done over the 507 required.
    EXPECT_EQ(ecran.timelineStart()->text(), QStringLiteral("Ouverture des droits au 17/10/2024"));
    EXPECT_TRUE(ecran.timelineSituation()->text().endsWith(QStringLiteral("heures\nsur 507")));
    EXPECT_EQ(ecran.periodeDeReference(), 366);
    EXPECT_GT(ecran.levelJoursIndemnises()->width(), 0);
    // The remaining-days bar starts exactly where the indemnified-days bar ends, x + width, so the
    // two touch with no gap and no overlap.
    EXPECT_EQ(ecran.levelJoursIndemnisesRestants()->x(),
              ecran.levelJoursIndemnises()->x() + ecran.levelJoursIndemnises()->width());
    // "down.png" goes with the default ascending sort; LesActionsDePeriode shows "up.png" once the
    // sort is descending.
    EXPECT_EQ(ecran.tdbSensImage(), QStringLiteral("down.png"));
    // The year pop-up runs from 2023 to 2026, with 2024 chosen at the first showing.
    EXPECT_EQ(ecran.anneePourCumuls()->itemText(0), QStringLiteral("2023"));
    EXPECT_EQ(ecran.anneePourCumuls()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(ecran.anneePourCumuls()->itemText(ecran.anneePourCumuls()->count() - 1), QStringLiteral("2026"));

    // The same screen is shown again with no file: each part filled above must be emptied, not
    // left over from the previous dossier.
    montre(QString());
    EXPECT_EQ(ecran.tdbPopUpPeriodes()->count(), 0);
    EXPECT_FALSE(ecran.tdbPopUpPeriodes()->isEnabled());
    EXPECT_TRUE(ecran.dataSourceTDB().isEmpty());
    EXPECT_TRUE(ecran.chart()->bars().isEmpty());
    EXPECT_DOUBLE_EQ(ecran.chart()->maximum(), 50);
    EXPECT_TRUE(ecran.timelineStart()->text().isEmpty());
    EXPECT_TRUE(ecran.levelJoursIndemnises()->isHidden());
}

TEST_F(Tableau, LaListeDistingueSesTroisSortesDeLignes)
{
    // A sickness period named 'Grippe', 5 to 7 November 2024, which falls inside the rights opened
    // on 17/10/2024, so it shows among the dashboard's rows.
    dossier.exec(QStringLiteral(
        "INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, ss_nbre_jours, "
        "ss_nbre_jours_suspendus, ss_incidence_heures, ss_incidence_periode) VALUES ('2024-11-05 00:00:00.000', "
        "'2024-11-07 00:00:00.000', 2, 'Grippe', 0, 3, 0, 3, 0);"));
    montre();
    const QAbstractItemModel *m = ecran.tdbListeContrats()->model();
    // Finds a column by its header title, or -1 when no header matches, so the test does not
    // depend on column order.
    auto colonne = [&](const QString &titre) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titre)
                return c;
        return -1;
    };
    const int paye = colonne(QStringLiteral("Payé"));
    const int guso = colonne(QStringLiteral("GUSO"));
    const int heures = colonne(QStringLiteral("Heures"));
    ASSERT_GE(paye, 0);
    ASSERT_GE(guso, 0);
    int entete = -1, totaux = -1, maladie = -1, contrat = -1;
    // A row is sorted by the keys it holds. Without "Date Fin" it is a totals row; with it but
    // without "Raison Sociale" it is a month heading; a "Raison Sociale" of "Grippe" is the
    // sickness row; any other is a contract. The first of each kind is kept, except the sickness
    // row, where the last wins.
    for (int i = 0; i < ecran.dataSourceTDB().size(); ++i) {
        const QVariantMap &row = ecran.dataSourceTDB().at(i);
        if (!row.contains(QStringLiteral("Date Fin")))
            totaux = totaux < 0 ? i : totaux;
        else if (!row.contains(QStringLiteral("Raison Sociale")))
            entete = entete < 0 ? i : entete;
        else if (row.value(QStringLiteral("Raison Sociale")) == QLatin1String("Grippe"))
            maladie = i;
        else
            contrat = contrat < 0 ? i : contrat;
    }
    // Each of the four kinds must be present, or the checks below would read row -1.
    ASSERT_TRUE(entete >= 0 && totaux >= 0 && maladie >= 0 && contrat >= 0);

    // A month heading in bold; "Totaux" in grey with empty flag cells.
    EXPECT_TRUE(m->data(m->index(entete, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m->data(m->index(totaux, heures), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_FALSE(m->data(m->index(totaux, paye), Qt::DecorationRole).isValid());
    EXPECT_FALSE(m->data(m->index(totaux, guso), Qt::DecorationRole).isValid());
    // A sickness period in the social-security colour, its flags drawn: not paid, no GUSO.
    EXPECT_EQ(m->data(m->index(maladie, 0), Qt::ForegroundRole).value<QColor>(),
              prefs::readColour(QStringLiteral("couleursSecuriteSocialeTDB")));
    // The sickness row shows 15 in the hours column.
    EXPECT_EQ(m->data(m->index(maladie, heures), Qt::DisplayRole).toString(), QStringLiteral("15"));
    EXPECT_TRUE(m->data(m->index(maladie, paye), Qt::DecorationRole).isValid());
    EXPECT_TRUE(m->data(m->index(maladie, guso), Qt::DecorationRole).isValid());
    // A contract row gives no foreground colour, so it is drawn in the view's default one.
    EXPECT_FALSE(m->data(m->index(contrat, 0), Qt::ForegroundRole).isValid());
    // Nothing is edited in place; the statistics cannot be chosen.
    EXPECT_FALSE(m->flags(m->index(contrat, 0)) & Qt::ItemIsEditable);
    const QAbstractItemModel *stats = ecran.tdbStatsListe()->model();
    EXPECT_FALSE(stats->flags(stats->index(0, 0)) & Qt::ItemIsSelectable);
}

TEST_F(Tableau, LesActionsDePeriode)
{
    // A second, older period with id 2. The doubled quote in the SQL stores the label as
    // "L'ancienne".
    dossier.exec(QStringLiteral("INSERT INTO periodes (p_id, p_date_debut, p_date_fin, p_libelle) VALUES "
                                "(2, '2023-01-01 00:00:00.000', '2023-12-31 00:00:00.000', 'L''ancienne');"));
    montre();
    ASSERT_EQ(ecran.tdbPopUpPeriodes()->count(), 2);
    // The most recent first; choosing a period by its id makes it current.
    EXPECT_EQ(ecran.tdbPopUpPeriodes()->itemText(1), QStringLiteral("L'ancienne"));
    // Setting the index alone is not relied on: the test calls the change handler itself.
    ecran.tdbPopUpPeriodes()->setCurrentIndex(1);
    ecran.tdbPopUpPeriodesChange();
    // The choice is written to the dossier, and the timeline then starts from the chosen period's
    // first day.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_periode_en_cours FROM utilisateur;")), 2);
    EXPECT_EQ(ecran.timelineStart()->text(), QStringLiteral("Ouverture des droits au 01/01/2023"));

    // The lock is stored and the list follows it.
    ecran.tdbPeriodeBloqueeBttn()->setOn(false);
    ecran.tdbBloquePeriode();
    EXPECT_FALSE(prefs::readBool(QStringLiteral("TDB_BloquePeriode")));
    // The row count with the lock off; with the lock on, the list must hold fewer rows than this.
    const qsizetype libre = ecran.dataSourceTDB().size();
    ecran.tdbPeriodeBloqueeBttn()->setOn(true);
    ecran.tdbBloquePeriode();
    EXPECT_LT(ecran.dataSourceTDB().size(), libre);

    // The sort direction.
    ecran.tdbSensClick();
    EXPECT_EQ(prefs::readText(QStringLiteral("TDB_Sens")), QStringLiteral("DESC"));
    EXPECT_EQ(ecran.tdbSensImage(), QStringLiteral("up.png"));
    ecran.tdbSensClick();
    EXPECT_EQ(prefs::readText(QStringLiteral("TDB_Sens")), QStringLiteral("ASC"));

    // The analysis is not run by the screen: it is passed to the shell, which records the call.
    ecran.tdbLanceAnalyse(nullptr);
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("tdbLanceAnalyse")});
}

TEST_F(Tableau, SansDossierLesActionsLeDisent)
{
    montre(QString());
    ecran.tdbSensClick();
    ecran.tdbPopUpNouvellePeriodeClick();
    ecran.tdbPopUpGererPeriodeClick();
    ecran.generatePdf();
    // Exactly one alert for each of the four actions, in the order they were called: the sort, the
    // new period, period management and the PDF.
    ASSERT_EQ(presenter.alerts.size(), 4);
    EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Tableau de bord"));
    EXPECT_EQ(presenter.alerts.at(1).title, QStringLiteral("Gestion des périodes"));
    EXPECT_EQ(presenter.alerts.at(2).title, QStringLiteral("Gestion des périodes"));
    EXPECT_EQ(presenter.alerts.at(3).title, QStringLiteral("Gestion des PDF"));
    for (const RecordedAlert &alerte : presenter.alerts) {
        EXPECT_EQ(alerte.message, sansFichier());
        EXPECT_EQ(alerte.button1, QStringLiteral("Fermer"));
    }
    // The refused actions leave no new-period window created and the stored sort unchanged at ASC.
    EXPECT_EQ(ecran.newPeriodWindow(), nullptr);
    EXPECT_EQ(prefs::readText(QStringLiteral("TDB_Sens")), QStringLiteral("ASC"));
}

TEST_F(Tableau, LesFenetresDesPeriodesRecoiventLeDossierEtLeTableau)
{
    montre();
    ecran.tdbPopUpNouvellePeriodeClick();
    ASSERT_NE(ecran.newPeriodWindow(), nullptr);
    EXPECT_EQ(ecran.newPeriodWindow()->file(), dossier.path());
    // The cast gives the screen's tdbProtocol base address, which is what the window holds as its
    // delegate.
    EXPECT_EQ(ecran.newPeriodWindow()->delegate(), static_cast<tdbProtocol *>(&ecran));
    EXPECT_TRUE(ecran.newPeriodWindow()->isVisible());
    // Each window is closed before the next opens.
    ecran.newPeriodWindow()->close();

    ecran.tdbPopUpGererPeriodeClick();
    ASSERT_NE(ecran.periodsWindow(), nullptr);
    // The management window lists the example's single period; its edit button is hidden when it
    // opens.
    EXPECT_EQ(ecran.periodsWindow()->dataSourcePeriodes().size(), 1);
    EXPECT_TRUE(ecran.periodsWindow()->editBttn()->isHidden());
    ecran.periodsWindow()->close();
}

TEST_F(Tableau, AnneeBlanche)
{
    // Moves the single period to 2020-09-01 through 2021-08-30, dates for which the screen offers
    // the blank year.
    dossier.exec(QStringLiteral("UPDATE periodes SET p_date_fin = '2021-08-30 00:00:00.000', "
                                "p_date_debut = '2020-09-01 00:00:00.000' WHERE p_id = 1;"));
    montre();
    EXPECT_FALSE(ecran.anneeBlanche()->isHidden());

    // Answering "Non" writes 0 and leaves the offer shown. The question is asked once, with "Oui"
    // and "Non" as its buttons.
    presenter.answerQuestions({false});
    ecran.appliqueAnneeBlanche();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_annee_blanche FROM utilisateur;")), 0);
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions.at(0).title,
              QStringLiteral("Vous êtes éligible à la mesure d'urgence dite de l'année blanche. Souhaitez-vous en "
                             "bénéficier ?"));
    EXPECT_EQ(presenter.questions.at(0).proceed, QStringLiteral("Oui"));
    EXPECT_EQ(presenter.questions.at(0).cancel, QStringLiteral("Non"));

    // Answering "Oui" writes 1, hides the offer, and shows the period in the pop-up as extended to
    // 31/08/2021.
    presenter.answerQuestions({true});
    ecran.appliqueAnneeBlanche();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_annee_blanche FROM utilisateur;")), 1);
    EXPECT_TRUE(ecran.anneeBlanche()->isHidden());
    EXPECT_TRUE(ecran.tdbPopUpPeriodes()->currentText().endsWith(QStringLiteral(", étendue au 31/08/2021 (année blanche)")));
}

TEST_F(Tableau, LeVoletDesTotauxLesRecalcule)
{
    montre();
    // The totals are not computed at the showing: they are filled only when their pane is chosen.
    EXPECT_TRUE(ecran.dataSourceCumulsRevenus().isEmpty());
    // Segment 2 shows page 2 of the bottom stack and fills twelve rows, one per month. Segment 3
    // later shows page 3.
    ecran.bttnChoiceBottom()->setSelectedSegment(2);
    ecran.switchBottomViews(nullptr);
    EXPECT_EQ(ecran.leftView()->currentIndex(), 2);
    ASSERT_EQ(ecran.dataSourceCumulsRevenus().size(), 12);
    EXPECT_EQ(ecran.listeRevenus()->model()->rowCount(), 12);
    // Choosing segment 1 of the allowance switch and recomputing brings the first month's
    // allowance column to 0.
    ecran.revenusPEPourCumuls()->setSelectedSegment(1);
    ecran.cumulsDesMontantsParMois();
    EXPECT_EQ(ecran.dataSourceCumulsRevenus().at(0).value(QStringLiteral("Allocations Pôle Emploi")).toDouble(), 0);
    ecran.bttnChoiceBottom()->setSelectedSegment(3);
    ecran.switchBottomViews(nullptr);
    EXPECT_EQ(ecran.leftView()->currentIndex(), 3);
}

TEST_F(Tableau, LeRapportDuTableauDeBord)
{
    montre();
    TextView vue;
    // The report is built into a text view and compared as plain text. It opens on the reference
    // period from 17/10/2024 to 31/08/2025 and holds the eligibility sentence and a name from the
    // example dossier.
    ecran.composeRapport(vue);
    const QString texte = vue.plainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Activité dans la période de référence\nDu 17/10/2024 au 31/08/2025")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Vous pouvez prétendre à une réouverture de droits.")));
    EXPECT_TRUE(texte.contains(QStringLiteral("ZINGA ZANGA")));

    // The section of the PDF dossier: the same report, composed for the dossier named.
    TextView section;
    // Asked for the "tableaudebord" section, composePdfReport returns true and gives the same text
    // as composeRapport. Asked for "employeurs", it returns false.
    EXPECT_TRUE(ecran.composePdfReport(QStringLiteral("tableaudebord"), dossier.path(), section));
    EXPECT_EQ(section.plainText(), texte);
    EXPECT_FALSE(ecran.composePdfReport(QStringLiteral("employeurs"), dossier.path(), section));
}

// The timeline panel keeps its light background in a dark theme: its texts
// must stay dark there, also when the theme changes while the screen exists.
TEST_F(Tableau, LesTextesDeLaFriseRestentLisiblesEnThemeSombre)
{
    // The light palette is kept to restore later; the dark one is a copy with four roles changed.
    const QPalette claire = QApplication::palette();
    QPalette sombre = claire;
    sombre.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    sombre.setColor(QPalette::WindowText, Qt::white);
    sombre.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    sombre.setColor(QPalette::Text, Qt::white);

    // Each label's text must be more than 150 lighter-to-darker steps below the panel's background
    // on QColor's 0 to 255 lightness scale. For example, a background of 240 asks for text below
    // 90.
    auto lisibles = [](const DashboardViewController &e) {
        const int fond = e.timeLinePanel()->backgroundColor().lightness();
        for (const QLabel *label : {e.timelineStart(), e.timelineEnd(), e.timelineJoursIndemnises(),
                                    e.timelineJoursIndemnisesRestants()})
            EXPECT_GT(fond - label->palette().color(label->foregroundRole()).lightness(), 150)
                << label->text().toStdString();
    };
    // The dark palette is set before the screen in the block is built, so that check covers
    // colours chosen at construction.
    QApplication::setPalette(sombre);
    {
        // Scoped so this screen is destroyed before the fixture's screen is checked.
        DashboardViewController nouveau;
        lisibles(nouveau);
    }
    // The fixture's screen was built under the light palette: it is checked after the switch to
    // dark, and again after the return to light, for a theme that changes while the screen exists.
    montre();
    lisibles(ecran);
    QApplication::setPalette(claire);
    lisibles(ecran);
}
