// The employers tab on small dossiers: what it lists and computes, the form's
// states, saves and deletions, the import and the report it prints.
#include "contracts/ui/EmployersViewController.h"

#include "kit/controls/ColorWell.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "contracts/ui/EmployeursModele.h"
#include "contracts/ui/VueCarte.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/FormHeader.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/StyleDuProgramme.h"

#include "../EmployeursTesting.h"
#include "CarteTesting.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "WidgetTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The day handed to showScreen by every montre call.
const QDate jour(2025, 6, 30);

class EmployersScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The chosen sort is stored in the preferences and survives between runs
        // (TheSortChosenIsKeptForTheNextRun); clearing it keeps each test's row order independent
        // of the one before.
        prefs::writeSort(QStringLiteral("gridEmployersSortOrder"), {});
        // Deletions run at once unless a test sets this back to true; TearDown restores it because
        // preferences outlast the fixture.
        prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
        // Two employers both named "A", in different towns, so one pie slice and one pop-up entry
        // can stand for two rows.
        a1 = ajouteEmployeur(dossier, QStringLiteral("A"), QStringLiteral("75001"), QStringLiteral("Paris"));
        a2 = ajouteEmployeur(dossier, QStringLiteral("A"), QStringLiteral("13001"), QStringLiteral("Marseille"));
        opera = ajouteEmployeur(dossier, QStringLiteral("Opéra"), QStringLiteral("75009"), QStringLiteral("Paris"));
        // No postcode and no contract: the grey row, the employer left out of the chart, and the
        // one deleted without a question.
        sans = ajouteEmployeur(dossier, QStringLiteral("Sans contrat"), QString(), QStringLiteral("Lyon"));
        modele = ajouteModele(dossier, QStringLiteral("Concert"), opera);
        // The stored colour string ends in a newline; the model still reads it as 12,34,56. The
        // UPDATE also gives Opéra a template, a quality, GUSO and a known position for the tests
        // that check they survive a save.
        dossier.exec(QStringLiteral("UPDATE employeurs SET e_couleur = '12,34,56\n', e_qualite_id = 4, "
                                    "e_contratmodele_id = ?, e_no_siret = 'SIRET-O', e_guso = 1, e_latitude = 43.5, "
                                    "e_longitude = 1.25 WHERE e_id = ?;"),
                     {modele, opera});
        // Contract amounts, traced through the tests: a1 gives 1 day, 12 hours, 100 gross, 80 net;
        // a2 gives 50 gross. Opéra gives 5+7 = 12 days, 60+84 = 144 hours, 1000.25+234.25 = 1234.5
        // gross and 800.125+187.125 = 987.25 net.
        ajouteContrat(dossier, a1, 1, 12, 100, 80);
        ajouteContrat(dossier, a2, 1, 12, 50, 40);
        ajouteContrat(dossier, opera, 5, 60, 1000.25, 800.125);
        ajouteContrat(dossier, opera, 7, 84, 234.25, 187.125);
        montre();
    }
    void TearDown() override { prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), true); }

    // The second field of the screen arguments is the locked flag; false shows the dossier's data.
    void montre(const QString &chemin) { ecran.showScreen({chemin, false, jour}, nullptr); }
    void montre() { montre(dossier.path()); }
    // Returns the list row of an employer id, or -1 when it is not listed; callers use it directly
    // as a model row.
    int ligneDe(int id) const
    {
        const QList<EmployerListRow> &rows = ecran.dataSourceEmployeurs();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].id == id)
                return i;
        return -1;
    }
    QString nomDe(int id) const
    {
        // Yields a null string once the employer is gone, which the deletion tests check with
        // isNull.
        return dossier.scalarText(QStringLiteral("SELECT e_raison_sociale FROM employeurs WHERE e_id = ?;"), {id});
    }
    EmployeurFormulaire &form() { return *ecran.formulaire(); }

    // A fresh dossier per test; besides the four employers added here it holds the seed employer
    // with id 1, hence five rows.
    TestDossier dossier{TestDossier::Nouveau{}};
    ScriptedPresenter presenter;
    EmployersViewController ecran;
    // Ids filled in SetUp from the rows it inserts.
    int a1 = 0, a2 = 0, opera = 0, sans = 0, modele = 0;
};

} // namespace

TEST_F(EmployersScreenTest, ListPieAndCumulsComeFromTheDossier)
{
    const QList<EmployerListRow> &rows = ecran.dataSourceEmployeurs();
    ASSERT_EQ(rows.size(), 5);
    // Opéra has two contracts, so its count is 2.
    EXPECT_EQ(rows[ligneDe(opera)].totalContrats, 2);
    const QAbstractItemModel *m = ecran.employeursListe()->model();
    const int colonneEnseigne = 0;
    // The colour column is the last one of the model.
    const int colonneCouleur = m->columnCount() - 1;
    // An employer without contracts is drawn in gray; one with contracts keeps the view's default
    // foreground, which shows as an invalid QVariant.
    EXPECT_EQ(m->data(m->index(ligneDe(sans), colonneEnseigne), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_FALSE(m->data(m->index(ligneDe(opera), colonneEnseigne), Qt::ForegroundRole).isValid());
    EXPECT_EQ(m->data(m->index(ligneDe(opera), colonneCouleur), Qt::ForegroundRole).value<QColor>(), QColor(12, 34, 56));
    // The colour cell shows the word "Couleur", painted in the employer's colour.
    EXPECT_EQ(m->data(m->index(ligneDe(opera), colonneCouleur)).toString(), QStringLiteral("Couleur"));
    // The default black colour stays black in a light theme and is shown white in a dark one.
    const QPalette claire = QApplication::palette();
    // The theme is judged from the window colour of the application palette, so both a dark and a
    // light palette are tried; only the default black follows the theme.
    for (const bool sombre : {false, true}) {
        QPalette palette = claire;
        palette.setColor(QPalette::Window, sombre ? QColor(0x22, 0x20, 0x20) : QColor(0xef, 0xef, 0xef));
        QApplication::setPalette(palette);
        EXPECT_EQ(m->data(m->index(ligneDe(sans), colonneCouleur), Qt::ForegroundRole).value<QColor>(),
                  sombre ? QColor(Qt::white) : QColor(Qt::black));
        EXPECT_EQ(m->data(m->index(ligneDe(opera), colonneCouleur), Qt::ForegroundRole).value<QColor>(),
                  QColor(12, 34, 56));
    }
    // The palette is application-wide, so it is put back before the rest of the test.
    QApplication::setPalette(claire);

    // Two employers named "A" share one slice; no contract, no slice. The chart is drawn when shown.
    ASSERT_EQ(ecran.dsGraph().size(), 2);
    // The slices are handed to the chart only when segment 2 is shown, so the chart is checked
    // after switching.
    ecran.bttnChoiceBottom()->setSelectedSegment(2);
    ecran.switchBottomViews(nullptr);
    const QList<PieSlice> tranches = ecran.pieChart()->slices();
    ASSERT_EQ(tranches.size(), 2);
    EXPECT_EQ(tranches[0].label, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(tranches[0].value, 150.0);
    EXPECT_EQ(tranches[1].label, QStringLiteral("Opéra"));
    // Each slice carries its employer's name in white.
    EXPECT_EQ(ecran.pieChart()->sliceLabelColour(), QColor(Qt::white));
    // The title can break lines with either a newline or U+2028, so both are split on.
    const QStringList titre = ecran.pieChart()->title().split(QRegularExpression(QStringLiteral("[\n\u2028]")));
    EXPECT_EQ(titre, (QStringList{QStringLiteral("Employeurs"), QStringLiteral("Répartition des revenus")}));

    // The cumulated grid before any computation: the four labels, no amounts.
    QTableWidget *grille = ecran.employeursListeCumulsStats();
    EXPECT_EQ(grille->item(0, 0)->text(), QStringLiteral("Journées"));
    EXPECT_EQ(grille->item(3, 0)->text(), QStringLiteral("Salaires nets"));
    // Until an employer is chosen for the cumuls, the amount column stays blank.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grille->item(i, 1)->text(), QStringLiteral(""));

    ASSERT_TRUE(ComboBoxPopUp::selectId(ecran.listeEmployeursPourCumuls(), opera));
    ecran.bttnChoiceBottom()->setSelectedSegment(1);
    ecran.switchBottomViews(nullptr);
    // Outside the list pane (segment 0) adding is disabled.
    EXPECT_FALSE(ecran.isAddEnabled());
    // Opéra's figures: 5+7 = 12 days, 60+84 = 144 hours, and the gross and net sums traced in
    // SetUp.
    EXPECT_EQ(grille->item(0, 1)->text(), QStringLiteral("12"));
    EXPECT_EQ(grille->item(1, 1)->text(), QStringLiteral("144"));
    EXPECT_DOUBLE_EQ(*ecran.dataSourceEmployeursStats()[2].amount, 1234.5);
    EXPECT_DOUBLE_EQ(*ecran.dataSourceEmployeursStats()[3].amount, 987.25);
    ecran.bttnChoiceBottom()->setSelectedSegment(2);
    ecran.switchBottomViews(nullptr);
    EXPECT_FALSE(ecran.isAddEnabled());
    ecran.bttnChoiceBottom()->setSelectedSegment(0);
    ecran.switchBottomViews(nullptr);
    EXPECT_TRUE(ecran.isAddEnabled());
}

TEST_F(EmployersScreenTest, CumulsAreThoseOfTheEmployerThePopUpNames)
{
    QComboBox *choix = ecran.listeEmployeursPourCumuls();
    QTableWidget *grille = ecran.employeursListeCumulsStats();
    // One item per name: "A" stands for the first employer of that name.
    EXPECT_EQ(choix->findText(QStringLiteral("A")), choix->findText(QStringLiteral("A"), Qt::MatchExactly));
    // Picking "A" gives the first employer of that name, a1: 12 hours and 100 gross, not a2's 50.
    choix->setCurrentIndex(choix->findText(QStringLiteral("A")));
    ecran.listeEmployeursPourCumulsChange();
    EXPECT_EQ(grille->item(1, 1)->text(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(*ecran.dataSourceEmployeursStats()[2].amount, 100.0);

    // Shown again, the pop-up is refilled on its first name and the figures follow it, read again.
    choix->setCurrentIndex(choix->findText(QStringLiteral("Opéra")));
    ecran.listeEmployeursPourCumulsChange();
    // A third contract for a1: 2 days and 10 gross, added behind the screen's back.
    ajouteContrat(dossier, a1, 2, 24, 10, 8);
    // Showing again refills the pop-up on its first name, "A", and reads the dossier again: 1+2 =
    // 3 days, 100+10 = 110 gross.
    montre();
    EXPECT_EQ(choix->currentText(), QStringLiteral("A"));
    EXPECT_EQ(grille->item(0, 1)->text(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(*ecran.dataSourceEmployeursStats()[2].amount, 110.0);
    prefs::writeBool(QStringLiteral("Employeurs_ImpressionsCumuls"), true);
    TextView rapport;
    // The report includes its sections only when an employer is selected, as
    // TheReportPrintsWhatTheScreenHolds shows.
    ASSERT_TRUE(ecran.selectionneEmployeur(a1));
    ecran.composeRapport(rapport);
    EXPECT_TRUE(rapport.plainText().contains(QStringLiteral("Cumuls pour A")));
    // Amounts in the report carry two decimals, after three tabs and a colon.
    EXPECT_TRUE(rapport.plainText().contains(QStringLiteral("Salaires bruts\t\t\t: 110.00\n")));

    // Another dossier: nothing of the first one's figures.
    TestDossier autre{TestDossier::Nouveau{}};
    // Switching dossiers empties every cumul to "no value", not zero, and the grid cell to blank.
    montre(autre.path());
    for (const LabelAmountRecord &cumul : ecran.dataSourceEmployeursStats())
        EXPECT_FALSE(cumul.amount.has_value());
    EXPECT_EQ(grille->item(2, 1)->text(), QStringLiteral(""));
}

TEST_F(EmployersScreenTest, SelectingFillsTheFormAndEditOpensIt)
{
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    EXPECT_EQ(ecran.idLigneSelectionneeEmployeurs(), opera);
    EXPECT_TRUE(ecran.isRightViewCollapsed());  // a selection does not open the form
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral("Opéra"));
    EXPECT_EQ(form().siret()->text(), QStringLiteral("SIRET-O"));
    EXPECT_TRUE(form().isGUSO()->isChecked());
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(form().qualite()), 4);
    EXPECT_TRUE(form().employeursAssocierContrat()->isChecked());
    EXPECT_TRUE(form().employeursPopUpContratModele()->isEnabled());
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(form().employeursPopUpContratModele()), modele);
    EXPECT_EQ(form().couleur()->color(), QColor(12, 34, 56));
    EXPECT_TRUE(ecran.employeursBttnSupprimer()->isEnabled());
    EXPECT_FALSE(ecran.editBttn()->isHidden());

    // edit switches to the "modif" state, titles the panel "Modification" and turns the add button
    // into "Annuler".
    ecran.edit();
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(form().panelHeader()->text(), QStringLiteral("Modification"));
    EXPECT_TRUE(ecran.isFormOpen());
    EXPECT_EQ(ecran.addTitle(), QStringLiteral("Annuler"));
    // Another row while modifying: the open form switches to it.
    ASSERT_TRUE(ecran.selectionneEmployeur(sans));
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral("Sans contrat"));
    EXPECT_FALSE(form().employeursAssocierContrat()->isChecked());
    EXPECT_FALSE(form().employeursPopUpContratModele()->isEnabled());

    // The seed employer can be shown but not deleted.
    ASSERT_TRUE(ecran.selectionneEmployeur(1));
    EXPECT_FALSE(ecran.employeursBttnSupprimer()->isEnabled());
}

TEST_F(EmployersScreenTest, ANewEmployerStartsBlankAndIsSaved)
{
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    // Adding after a selection starts from the new-employer defaults: approved ticked, quality 2,
    // black, all fields empty.
    ecran.addEverything(nullptr);
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(form().panelHeader()->text(), QStringLiteral("Nouveau"));
    EXPECT_EQ(ecran.addTitle(), QStringLiteral("Annuler"));
    // Nothing of the employer seen before.
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral(""));
    EXPECT_EQ(form().siret()->text(), QStringLiteral(""));
    EXPECT_FALSE(form().isGUSO()->isChecked());
    EXPECT_TRUE(form().employeursConventionne()->isChecked());
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(form().qualite()), 2);
    EXPECT_EQ(form().couleur()->color(), QColor(Qt::black));

    // An empty town: refused, and what was typed stays.
    form().employeursNom()->setText(QStringLiteral("Nouveau théâtre"));
    // add is the form's save; a name without a town is refused with the alert checked below.
    ecran.add();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Gestion des employeurs"));
    EXPECT_EQ(presenter.alerts[0].message, QStringLiteral("Veuillez renseigner l'enseigne et la commune."));
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral("Nouveau théâtre"));
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral("ajout"));

    // A duplicate: told, and the form keeps what was typed.
    form().employeursNom()->setText(QStringLiteral("Opéra"));
    form().employeursCodePostal()->setText(QStringLiteral("75009"));
    form().employeursCommune()->setText(QStringLiteral("Paris"));
    ecran.add();
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts[1].message, QStringLiteral("Cet établissement existe déjà..."));
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral("Opéra"));
    EXPECT_TRUE(ecran.isFormOpen());

    form().employeursNom()->setText(QStringLiteral("Nouveau théâtre"));
    form().couleur()->setColor(QColor::fromRgbF(1.0f, 0.5f, 0.0f));
    ecran.add();
    // Still two alerts: this save went through and closed the form.
    EXPECT_EQ(presenter.alerts.size(), 2);
    EXPECT_FALSE(ecran.isFormOpen());
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral(""));
    // Concatenated columns: "255,128,0\n" for colour (0.5 × 255 = 127.5 rounds to 128), then
    // quality 2, approved 1, latitude 0.0, giving "255,128,0\n210.0".
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_couleur || e_qualite_id || e_conventionne || e_latitude "
                                                "FROM employeurs WHERE e_raison_sociale = 'Nouveau théâtre';")),
              QStringLiteral("255,128,0\n210.0"));
    EXPECT_EQ(ecran.dataSourceEmployeurs().size(), 6);
}

// The wheel turned over the form scrolls it: "Qualité", passing under the
// pointer, keeps the employer's quality, which the save writes unchanged. Once
// the user is in the pop-up list, the wheel changes it as usual.
TEST_F(EmployersScreenTest, TheWheelScrollsTheFormWithoutChangingTheQualityItPassesOver)
{
    // Opéra starts at quality 2, so any change made by the wheel would show.
    dossier.exec(QStringLiteral("UPDATE employeurs SET e_qualite_id = 2 WHERE e_id = ?;"), {opera});
    montre();
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    ecran.edit();
    ecran.resize(900, 360);
    ecran.show();
    QApplication::setActiveWindow(&ecran);
    QScrollArea *zone = form().rightScrollView();
    QComboBox *qualite = form().qualite();
    ASSERT_EQ(ComboBoxPopUp::selectedIdOf(qualite), 2);
    QScrollBar *barre = zone->verticalScrollBar();
    // The vertical centre of the quality pop-up in viewport coordinates; it falls as the form
    // scrolls down.
    const auto milieu = [&] { return qualite->mapTo(zone->viewport(), qualite->rect().center()).y(); };
    // Down the form with the pointer near its bottom, "Qualité" coming up
    // from below it, until the next notch brings the list up to the pointer.
    const QPoint bas(zone->viewport()->width() / 2, zone->viewport()->height() - 4);
    // The pop-up must start below the pointer, or the wheel would never carry it past.
    ASSERT_GT(milieu(), bas.y());
    int pas = 0;
    // One notch at a time, pas records how far a notch moved the pop-up; the loop stops when the
    // next notch would bring it to or above the pointer.
    while (milieu() - pas > bas.y()) {
        const int avant = milieu();
        widgettesting::turnWheel(*zone->viewport(), -1, bas);
        pas = avant - milieu();
        // A notch that moved nothing would loop forever.
        ASSERT_GT(pas, 0);
    }
    // The pointer where the list comes at the next notch, the form free to go on.
    const QPoint pointeur(bas.x(), milieu() - pas);
    // Three notches must fit before the scroll bar's maximum, so the form can scroll past the
    // pointer and not stop on the pop-up.
    ASSERT_LE(barre->value() + 3 * pas, barre->maximum());
    widgettesting::turnWheel(*zone->viewport(), -3, pointeur);
    // The bar moved by at least three notches and the pop-up went above the pointer, yet its
    // quality and focus are untouched.
    EXPECT_GE(barre->value(), 3 * pas);
    EXPECT_LT(milieu(), pointeur.y());
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(qualite), 2);
    EXPECT_FALSE(qualite->hasFocus());
    ecran.add();
    // On failure the recorded alert messages are printed with the assertion.
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_qualite_id FROM employeurs WHERE e_id = ?;"), {opera}), 2);

    // In the list, the wheel chooses.
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    ecran.edit();
    zone->ensureWidgetVisible(qualite);
    // Focus given by a click is what lets the wheel act on the pop-up itself.
    qualite->setFocus(Qt::MouseFocusReason);
    const int index = qualite->currentIndex();
    // A turn of -1 (downward) selects the next item.
    widgettesting::turnWheel(*qualite, -1);
    EXPECT_EQ(qualite->currentIndex(), index + 1);
}

TEST_F(EmployersScreenTest, ALineBreakPastedIntoTheNameIsStoredAsTheSpaceItShows)
{
    // The application's style, as the program sets it, put back afterwards.
    const QString styleAvant = QApplication::style()->name();
    // setStyle takes ownership of the new style; the guard restores the previous one by name when
    // the test ends.
    QApplication::setStyle(new platform::StyleDuProgramme);
    const auto remet = qScopeGuard([&] { QApplication::setStyle(styleAvant); });
    ecran.resize(1180, 700);
    ecran.show();
    // Keyboard and clipboard events need the window on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));

    ecran.addEverything(nullptr);
    QLineEdit *nom = form().employeursNom();
    nom->setFocus();
    // The pasted CRLF becomes one space and the trailing LF another, giving "Théâtre Gérard ".
    QGuiApplication::clipboard()->setText(QStringLiteral("Théâtre\r\nGérard\n"));
    QTest::keyClick(nom, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nom->text(), QStringLiteral("Théâtre Gérard "));
    // CR, U+2028 and U+2029 are each replaced by a space on insert, and the cursor ends after the
    // text.
    nom->insert(QStringLiteral("du\rNord") + QChar(0x2028) + QStringLiteral("et") + QChar(0x2029) + QStringLiteral("Sud"));
    EXPECT_EQ(nom->text(), QStringLiteral("Théâtre Gérard du Nord et Sud"));
    EXPECT_EQ(nom->cursorPosition(), nom->text().size());
    form().employeursCodePostal()->setText(QStringLiteral("75010"));
    // A newline set directly on the town, not pasted, is still stored as a space: "Paris Centre".
    form().employeursCommune()->setText(QStringLiteral("Paris\nCentre"));
    ecran.add();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = "
                                               "'Théâtre Gérard du Nord et Sud' AND e_commune = 'Paris Centre';")),
              1);
}

TEST_F(EmployersScreenTest, ModifyingKeepsTheKnownPositionWhenTheMapFoundNone)
{
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    ecran.edit();
    form().employeursNom()->setText(QStringLiteral("Opéra Garnier"));
    // Unticking the template box saves template id 0.
    form().employeursAssocierContrat()->setChecked(false);
    ecran.add();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(nomDe(opera), QStringLiteral("Opéra Garnier"));
    // With no map settings no position is found, so the 43.5 and 1.25 from SetUp and the SIRET are
    // kept.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_contratmodele_id || '|' || e_latitude || '|' || e_longitude "
                                                "|| '|' || e_no_siret FROM employeurs WHERE e_id = ?;"),
                                 {opera}),
              QStringLiteral("0|43.5|1.25|SIRET-O"));
    EXPECT_FALSE(ecran.isFormOpen());
}

TEST_F(EmployersScreenTest, SelectingARowWhileAddingClosesTheNewForm)
{
    // With the form closed, toggleRightView opens a new blank form.
    ecran.toggleRightView(nullptr);
    form().employeursNom()->setText(QStringLiteral("Tapé"));
    // What was typed is not dropped without a word: "Ne pas enregistrer".
    presenter.answerChoices({1});
    ASSERT_TRUE(ecran.selectionneEmployeur(sans));
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices.first().buttons,
              QStringList({QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"), QStringLiteral("Annuler")}));
    // The new form closes; the selected employer is loaded into the collapsed form.
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral(""));
    EXPECT_TRUE(ecran.isRightViewCollapsed());
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral("Sans contrat"));
    // Closing the form clears the selection where the list shows it too.
    QSignalSpy vue(ecran.employeursListe()->selectionModel(), &QItemSelectionModel::selectionChanged);
    // annuleModeEdition also clears the selection, with one selectionChanged signal.
    ecran.annuleModeEdition();
    EXPECT_FALSE(ecran.employeursListe()->selectionModel()->hasSelection());
    EXPECT_EQ(vue.count(), 1);
    // The add button closes an open form.
    ecran.toggleRightView(nullptr);
    EXPECT_TRUE(ecran.isFormOpen());
    ecran.toggleRightView(nullptr);
    EXPECT_FALSE(ecran.isFormOpen());
    EXPECT_EQ(ecran.addTitle(), QStringLiteral("Nouveau"));
}

TEST_F(EmployersScreenTest, TheTemplateIsShownAndSavedByItsName)
{
    // Two templates of one name: the pop-up holds one item, and the employer keeps the first.
    ajouteModele(dossier, QStringLiteral("Concert"), a1);
    montre();
    ASSERT_EQ(form().employeursPopUpContratModele()->count(), 1);
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    EXPECT_TRUE(form().employeursAssocierContrat()->isChecked());
    EXPECT_EQ(form().employeursPopUpContratModele()->currentText(), QStringLiteral("Concert"));
    ecran.edit();
    // A change unrelated to the template, so only the template lookup by name could alter the
    // saved id.
    form().employeursTelephone()->setText(QStringLiteral("01 02"));
    ecran.add();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_contratmodele_id FROM employeurs WHERE e_id = ?;"), {opera}),
              modele);

    // Ticked on a new employer: the template of the name chosen.
    ecran.toggleRightView(nullptr);
    form().employeursNom()->setText(QStringLiteral("Salle"));
    form().employeursCommune()->setText(QStringLiteral("Lille"));
    form().employeursAssocierContrat()->setChecked(true);
    // Ticking the box alone does not enable the pop-up; the click handler does.
    ecran.employeursAssocierContratClick();
    // Index 0 is the single "Concert" entry, which saves the first template's id.
    form().employeursPopUpContratModele()->setCurrentIndex(0);
    ecran.add();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_contratmodele_id FROM employeurs WHERE e_raison_sociale = "
                                               "'Salle';")),
              modele);
}

TEST_F(EmployersScreenTest, TheTemplatesWindowShowsOnlyTheDossierOnShow)
{
    ecran.toggleRightView(nullptr);
    form().boutonModeles()->click();
    ContractsModelsManagementWindowController *fenetre = ecran.modelsWindow();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    // The window stays only when the same dossier is shown unlocked; another dossier, or the same
    // one locked, closes it.
    montre();  // the same dossier shown again: the window stays
    EXPECT_TRUE(fenetre->isVisible());
    TestDossier autre{TestDossier::Nouveau{}};
    montre(autre.path());
    EXPECT_FALSE(fenetre->isVisible());

    montre();
    form().boutonModeles()->click();
    ASSERT_TRUE(fenetre->isVisible());
    // The true flag shows the screen locked, with no data behind it.
    ecran.showScreen({dossier.path(), true, jour}, nullptr);  // behind the lock's gate
    EXPECT_FALSE(fenetre->isVisible());
}

TEST_F(EmployersScreenTest, TheTemplateBoxNeedsATemplate)
{
    ecran.toggleRightView(nullptr);
    form().employeursAssocierContrat()->setChecked(true);
    // With templates in the dossier, ticking enables the pop-up and raises no alert.
    ecran.employeursAssocierContratClick();
    EXPECT_TRUE(form().employeursPopUpContratModele()->isEnabled());
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // With every template gone, the click handler unticks the box, disables the pop-up and alerts.
    dossier.exec(QStringLiteral("DELETE FROM contratsmodeles;"));
    form().employeursAssocierContrat()->setChecked(true);
    ecran.employeursAssocierContratClick();
    EXPECT_FALSE(form().employeursAssocierContrat()->isChecked());
    EXPECT_FALSE(form().employeursPopUpContratModele()->isEnabled());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Associer un modèle de contrat"));
    EXPECT_EQ(presenter.alerts[0].message, QStringLiteral("Il n'existe aucun modèle."));
    EXPECT_EQ(presenter.alerts[0].button1, QStringLiteral("Fermer"));
}

TEST_F(EmployersScreenTest, DeletionAsksWhenTheEmployerHasContracts)
{
    // Without contracts: gone at the first click when deletions are not to be asked.
    ASSERT_TRUE(ecran.selectionneEmployeur(sans));
    // With deletion alerts off, an employer without contracts is deleted at once, with no choice
    // or question: 5 rows become 4.
    ecran.showRemovePopOver();
    EXPECT_TRUE(nomDe(sans).isNull());
    EXPECT_EQ(ecran.dataSourceEmployeurs().size(), 4);
    EXPECT_TRUE(presenter.choices.isEmpty());

    // The question names what goes, and its default keeps everything: unanswered, it is "Rien".
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    ecran.showRemovePopOver();
    // No answer is scripted, so the question takes its default, "Rien", and Opéra stays.
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions[0].title, QStringLiteral("Vérification des données..."));
    EXPECT_EQ(presenter.questions[0].message, QStringLiteral("2 contrats sont attribués à cet employeur.\n\n"
                                                             "Souhaitez-vous tout supprimer, ou ne rien faire ?"));
    EXPECT_EQ(presenter.questions[0].proceed, QStringLiteral("Tout"));
    EXPECT_EQ(presenter.questions[0].cancel, QStringLiteral("Rien"));
    EXPECT_TRUE(presenter.questions[0].defaultNo);
    EXPECT_TRUE(presenter.choices.isEmpty());
    EXPECT_EQ(nomDe(opera), QStringLiteral("Opéra"));  // "Rien"

    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    // "Tout" deletes Opéra with its two contracts, and the "Concert" template made for it in SetUp
    // goes too, leaving none.
    presenter.answerQuestions({true});
    ecran.showRemovePopOver();
    EXPECT_TRUE(nomDe(opera).isNull());  // "Tout"
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_employeur_id = ?;"), {opera}), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles;")), 0);
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // While deletions are to be asked, the popover asks first; its confirmation deletes.
    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), true);
    ASSERT_TRUE(ecran.selectionneEmployeur(a2));
    ecran.showRemovePopOver();
    EXPECT_TRUE(ecran.removePopOver()->isVisible());
    EXPECT_EQ(nomDe(a2), QStringLiteral("A"));
    presenter.answerQuestions({true});
    ecran.removePopOver()->confirmButton()->click();
    EXPECT_TRUE(nomDe(a2).isNull());
    EXPECT_FALSE(ecran.removePopOver()->isVisible());
}

TEST_F(EmployersScreenTest, ADoubleClickInTheApprovalColumnFlipsIt)
{
    ASSERT_TRUE(ecran.selectionneEmployeur(a1));
    // The approval flag flips from 1 to 0 and the selection is cleared; a second double click sets
    // it back to 1.
    ecran.doubleClicSur(ligneDe(a1), QStringLiteral("Conventionne"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_conventionne FROM employeurs WHERE e_id = ?;"), {a1}), 0);
    EXPECT_FALSE(ecran.employeursListe()->selectionModel()->hasSelection());
    ecran.doubleClicSur(ligneDe(a1), QStringLiteral("Conventionne"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_conventionne FROM employeurs WHERE e_id = ?;"), {a1}), 1);
    // Elsewhere, a double click opens the form on the row.
    ASSERT_TRUE(ecran.selectionneEmployeur(a1));
    // In any other column a double click opens the form in modification.
    ecran.doubleClicSur(ligneDe(a1), QStringLiteral("Enseigne"));
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral("modif"));
}

TEST_F(EmployersScreenTest, TheSortChosenIsKeptForTheNextRun)
{
    // The column index is taken from the model's own column list, not hard-coded.
    const int commune = int(EmployeursModele::colonnes().indexOf(QStringLiteral("Commune")));
    emit ecran.employeursListe()->horizontalHeader()->sectionClicked(commune);
    auto communes = [](const EmployersViewController &e) {
        QStringList c;
        for (const EmployerListRow &row : e.dataSourceEmployeurs())
            c.append(row.commune);
        return c;
    };
    // The seed employer's town "Inconnue" sorts first; the two "Paris" rows sort last.
    const QStringList croissant = {QStringLiteral("Inconnue"), QStringLiteral("Lyon"), QStringLiteral("Marseille"),
                                   QStringLiteral("Paris"), QStringLiteral("Paris")};
    EXPECT_EQ(communes(ecran), croissant);
    emit ecran.employeursListe()->horizontalHeader()->sectionClicked(commune);
    QStringList decroissant = croissant;
    std::reverse(decroissant.begin(), decroissant.end());
    EXPECT_EQ(communes(ecran), decroissant);

    // A second controller reads the stored sort when it is shown: the same descending order and
    // indicator.
    EmployersViewController autre;
    autre.showScreen({dossier.path(), false, jour}, nullptr);
    EXPECT_EQ(communes(autre), decroissant);
    EXPECT_EQ(autre.employeursListe()->horizontalHeader()->sortIndicatorSection(), commune);

    // Sorting while modifying: the form keeps what was typed and the employer stays selected.
    ASSERT_TRUE(ecran.selectionneEmployeur(sans));
    ecran.edit();
    form().employeursTelephone()->setText(QStringLiteral("04 00 00 00 00"));
    // Sorting while modifying reorders the rows but keeps the typed phone, the "modif" state and
    // the selection on the same employer, now at its new row.
    emit ecran.employeursListe()->horizontalHeader()->sectionClicked(commune);
    EXPECT_EQ(communes(ecran), croissant);
    EXPECT_EQ(ecran.etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(form().employeursTelephone()->text(), QStringLiteral("04 00 00 00 00"));
    const QModelIndexList selection = ecran.employeursListe()->selectionModel()->selectedRows();
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection.first().row(), ligneDe(sans));
    EXPECT_EQ(ecran.idLigneSelectionneeEmployeurs(), sans);
    ecran.add();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_telephone FROM employeurs WHERE e_id = ?;"), {sans}),
              QStringLiteral("04 00 00 00 00"));
}

TEST_F(EmployersScreenTest, TheReportPrintsWhatTheScreenHolds)
{
    prefs::writeBool(QStringLiteral("Employeurs_ImpressionsCumuls"), true);
    prefs::writeBool(QStringLiteral("Employeurs_ImpressionsListe"), false);
    TextView sansSelection;
    ecran.composeRapport(sansSelection);
    // With no employer selected the report holds only two newlines, twelve tabs and one U+FFFC
    // object-replacement character.
    EXPECT_EQ(sansSelection.plainText(), QStringLiteral("\n\n") + QString(12, QLatin1Char('\t')) + QChar(0xFFFC));

    ASSERT_TRUE(ComboBoxPopUp::selectId(ecran.listeEmployeursPourCumuls(), opera));
    ecran.listeEmployeursPourCumulsChange();
    // The cumuls follow the pop-up (Opéra, 1234.50 gross), not the selected row a1.
    ASSERT_TRUE(ecran.selectionneEmployeur(a1));
    TextView avecSelection;
    ecran.composeRapport(avecSelection);
    EXPECT_TRUE(avecSelection.plainText().startsWith(QStringLiteral("Employeurs\n")));
    EXPECT_TRUE(avecSelection.plainText().contains(QStringLiteral("Cumuls pour Opéra")));
    EXPECT_TRUE(avecSelection.plainText().contains(QStringLiteral("Salaires bruts\t\t\t: 1234.50\n")));
    prefs::writeBool(QStringLiteral("Employeurs_ImpressionsListe"), true);

    TextView section;
    // composePdfReport returns true for the "employeurs" section and lists employers sorted by
    // name, "A" first.
    EXPECT_TRUE(ecran.composePdfReport(QStringLiteral("employeurs"), dossier.path(), section));
    EXPECT_TRUE(section.plainText().startsWith(QStringLiteral("Liste des employeurs\n\nA\n")));
    EXPECT_EQ(ecran.pdfReportNames(), QStringList{QStringLiteral("employeurs")});
}

TEST_F(EmployersScreenTest, WithoutADossierNothingShowsAndActionsSaySo)
{
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    // An empty path shows no dossier: the list, the chart and the pop-up are emptied and the form
    // is cleared.
    montre(QString());
    EXPECT_TRUE(ecran.dataSourceEmployeurs().isEmpty());
    EXPECT_TRUE(ecran.pieChart()->slices().isEmpty());
    EXPECT_EQ(ecran.listeEmployeursPourCumuls()->count(), 0);
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral(""));
    EXPECT_EQ(form().siret()->text(), QStringLiteral(""));

    ecran.toggleRightView(nullptr);
    EXPECT_TRUE(ecran.isFormOpen());  // the form opens; its save tells of the missing dossier
    // Save, PDF and import each alert that no file is open, under their own titles.
    ecran.add();
    ecran.generatePdf();
    ecran.employeursImporter();
    const QString aucun = QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau "
                                         "fichier, ou d'en ouvrir un.");
    ASSERT_EQ(presenter.alerts.size(), 3);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Gestion des employeurs"));
    EXPECT_EQ(presenter.alerts[1].title, QStringLiteral("Gestion des PDF"));
    EXPECT_EQ(presenter.alerts[2].title, QStringLiteral("Import d'employeurs"));
    for (const RecordedAlert &a : presenter.alerts)
        EXPECT_EQ(a.message, aucun);
    // The import alerted without opening a file panel.
    EXPECT_EQ(presenter.openPanels, 0);

    // Behind the gate of a locked dossier nothing shows either.
    ecran.showScreen({dossier.path(), true, jour}, nullptr);
    EXPECT_TRUE(ecran.dataSourceEmployeurs().isEmpty());
}

TEST_F(EmployersScreenTest, ImportTellsWhatItDidAndAsksALockedSourcesPassword)
{
    TestDossier::Nouveau reponses;
    reponses.password = QStringLiteral("sésame");
    reponses.locked = 1;
    TestDossier verrouille{reponses};
    verrouille.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) "
                                   "VALUES ('Secret', '', 'S');"));

    // Three imports: the locked dossier twice, then the open dossier itself.
    presenter.answerOpenPanels({verrouille.path(), verrouille.path(), dossier.path()});
    // The first password is wrong and the second right; the third import asks none, hence two
    // requests.
    presenter.answerPasswords({QStringLiteral("faux"), QStringLiteral("sésame")});
    ecran.employeursImporter();
    ecran.employeursImporter();
    ecran.employeursImporter();
    EXPECT_EQ(presenter.passwordRequests.size(), 2);
    // Messages in order: the wrong password imports nothing; then one new employer ("Secret") and
    // one already present; then the open dossier is refused.
    EXPECT_EQ(presenter.alertMessages(),
              (QStringList{QStringLiteral("Mot de passe incorrect pour le dossier « %1 » : aucun employeur n'a été "
                                          "importé.")
                               .arg(verrouille.path()),
                           QStringLiteral("1 employeur importé, 1 déjà présent."),
                           QStringLiteral("Ce fichier est déjà ouvert dans Tramelo.")}));
    for (const RecordedAlert &a : presenter.alerts)
        EXPECT_EQ(a.title, QStringLiteral("Import d'employeurs"));
    // 5 + "Secret" = 6 rows.
    EXPECT_EQ(ecran.dataSourceEmployeurs().size(), 6);
}

TEST_F(EmployersScreenTest, ABusyDossierKeepsTheFormAndSaysTheSaveFailed)
{
    ecran.toggleRightView(nullptr);
    form().employeursNom()->setText(QStringLiteral("Nouveau"));
    form().employeursCommune()->setText(QStringLiteral("Nantes"));
    sql::Connection autre(dossier.path());
    // An exclusive transaction on a second connection makes the save fail.
    ASSERT_TRUE(autre.exec(QStringLiteral("BEGIN EXCLUSIVE;")));
    ecran.add();
    // Rolled back only after add has returned, so the failure is the one under test.
    autre.exec(QStringLiteral("ROLLBACK;"));
    ASSERT_EQ(presenter.alerts.size(), 1);
    const QString enUsage = QStringLiteral(
        "L'enregistrement a échoué : le dossier est utilisé par un autre programme. Rien n'a été modifié.");
    EXPECT_EQ(presenter.alerts[0].message, enUsage);
    // The failed save leaves the form open with what was typed.
    EXPECT_TRUE(ecran.isFormOpen());
    EXPECT_EQ(form().employeursNom()->text(), QStringLiteral("Nouveau"));

    // "Tout" while another program writes: told, and the employer keeps its contracts.
    ecran.annuleModeEdition();
    ASSERT_TRUE(ecran.selectionneEmployeur(opera));
    // An immediate transaction blocks the deletion's writes; "Tout" is answered, the alert names
    // the busy dossier, and Opéra keeps both contracts.
    ASSERT_TRUE(autre.exec(QStringLiteral("BEGIN IMMEDIATE;")));
    presenter.answerQuestions({true});
    ecran.showRemovePopOver();
    autre.exec(QStringLiteral("ROLLBACK;"));
    EXPECT_EQ(presenter.questions.size(), 1);
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts[1].title, QStringLiteral("Employeurs"));
    EXPECT_EQ(presenter.alerts[1].message, enUsage);
    EXPECT_EQ(nomDe(opera), QStringLiteral("Opéra"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_employeur_id = ?;"), {opera}), 2);
}

TEST_F(EmployersScreenTest, TheSaveTakesThePositionTheMapFound)
{
    // A stub map service, with its script address and key written to the preferences; they are
    // cleared at the end because preferences outlast the test.
    cartetesting::ServiceBouchon service;
    const ConfigurationCarte configuration = cartetesting::ServiceBouchon::configuration();
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), configuration.adresseScript);
    prefs::writeText(QStringLiteral("CleCarte"), configuration.cle);

    ASSERT_TRUE(ecran.selectionneEmployeur(sans));
    ASSERT_TRUE(form().aUneCarte());
    VueCarte *carte = form().carte();
    ASSERT_TRUE(cartetesting::attendChargement(*carte, 1));
    ASSERT_TRUE(cartetesting::attend(carte, QStringLiteral("document.getElementById('body').hasAttribute('lat')")));
    EXPECT_EQ(cartetesting::evalue(carte, QStringLiteral("window.stubAdresses[0]")).toString(),
              QStringLiteral("  Lyon"));  // empty address and postcode: two blanks
    ecran.edit();
    ecran.add();
    // While the first save waits for the page, enregistrementEnCours is true and a second add does
    // nothing.
    ecran.add();  // a second click while the first save waits for the page does nothing
    EXPECT_TRUE(ecran.enregistrementEnCours());
    // Pumps the event loop in 20 ms slices, for about 30 s at most, until the save that waits for
    // the map ends.
    for (int i = 0; i < 1500 && ecran.enregistrementEnCours(); ++i) {
        QEventLoop boucle;
        QTimer::singleShot(20, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    EXPECT_FALSE(ecran.enregistrementEnCours());
    // The coordinates come from the map page, replacing the empty position stored before.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_latitude || ',' || e_longitude FROM employeurs "
                                                "WHERE e_id = ?;"),
                                 {sans}),
              QStringLiteral("48.8566,2.3522"));
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // A new employer starts on the blank map: no position.
    ecran.toggleRightView(nullptr);
    form().employeursNom()->setText(QStringLiteral("Sur la carte"));
    form().employeursCommune()->setText(QStringLiteral("Nîmes"));
    // The second page load is the blank map of the new form; with no position found, 0.0,0.0 is
    // saved.
    ASSERT_TRUE(cartetesting::attendChargement(*carte, 2));
    ecran.add();
    for (int i = 0; i < 1500 && ecran.enregistrementEnCours(); ++i) {
        QEventLoop boucle;
        QTimer::singleShot(20, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_latitude || ',' || e_longitude FROM employeurs "
                                                "WHERE e_raison_sociale = 'Sur la carte';")),
              QStringLiteral("0.0,0.0"));
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), QString());
    prefs::writeText(QStringLiteral("CleCarte"), QString());
}

// A screen closed while its save waits for the map: the map, going with it,
// answers that it has no position; the screen that is going takes nothing
// of it, and the dossier stays as it was.
TEST_F(EmployersScreenTest, AScreenGoneWhileItsSaveWaitsForTheMapWritesNothing)
{
    cartetesting::ServiceBouchon service;
    const ConfigurationCarte configuration = cartetesting::ServiceBouchon::configuration();
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), configuration.adresseScript);
    prefs::writeText(QStringLiteral("CleCarte"), configuration.cle);
    const auto commune = [&] {
        return dossier.scalarText(QStringLiteral("SELECT e_commune FROM employeurs WHERE e_id = ?;"), {sans});
    };
    // Held in a unique_ptr, so the screen can be destroyed while its save is pending.
    auto autre = std::make_unique<EmployersViewController>();
    autre->showScreen({dossier.path(), false, jour}, nullptr);
    ASSERT_TRUE(autre->selectionneEmployeur(sans));
    ASSERT_TRUE(autre->formulaire()->aUneCarte());
    ASSERT_TRUE(cartetesting::attendChargement(*autre->formulaire()->carte(), 1));
    autre->edit();
    autre->formulaire()->employeursCommune()->setText(QStringLiteral("Villeurbanne"));
    autre->add();
    ASSERT_TRUE(autre->enregistrementEnCours());
    // Destroying the screen makes the map answer that it has no position; the 200 ms wait lets any
    // late callback run, yet "Lyon" stays and no alert comes.
    autre.reset();
    QTest::qWait(200);
    EXPECT_EQ(commune(), QStringLiteral("Lyon"));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), QString());
    prefs::writeText(QStringLiteral("CleCarte"), QString());
}

TEST_F(EmployersScreenTest, ShowingTheAddressOnTheMapGeocodesWhatWasTyped)
{
    cartetesting::ServiceBouchon service;
    const ConfigurationCarte configuration = cartetesting::ServiceBouchon::configuration();
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), configuration.adresseScript);
    prefs::writeText(QStringLiteral("CleCarte"), configuration.cle);
    ecran.toggleRightView(nullptr);
    form().employeursAdresse()->setText(QStringLiteral("8 rue \"Haute\""));
    form().employeursCodePostal()->setText(QStringLiteral("31000"));
    form().employeursCommune()->setText(QStringLiteral("Toulouse"));
    // The map button switches to the map tab and sends the address exactly as typed, quotes
    // included, with postcode and town, in a single page load.
    form().boutonCarte()->click();
    EXPECT_EQ(form().tabs()->currentIndex(), EmployeurFormulaire::OngletCarte);
    VueCarte *carte = form().carte();
    ASSERT_TRUE(cartetesting::attendChargement(*carte, 1));
    ASSERT_TRUE(cartetesting::attend(carte, QStringLiteral("window.stubAdresses.length == 1")));
    EXPECT_EQ(cartetesting::evalue(carte, QStringLiteral("window.stubAdresses[0]")).toString(),
              QStringLiteral("8 rue \"Haute\" 31000 Toulouse"));
    EXPECT_EQ(carte->chargements(), 1);
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), QString());
    prefs::writeText(QStringLiteral("CleCarte"), QString());

    // Without settings the map tab says so, and no web engine starts for a selection.
    EmployersViewController autre;
    autre.showScreen({dossier.path(), false, jour}, nullptr);
    ASSERT_TRUE(autre.selectionneEmployeur(opera));
    // Without settings no map is made on selection; showing the map tab makes one, which shows the
    // message asking for the settings.
    EXPECT_FALSE(autre.formulaire()->aUneCarte());
    autre.edit();
    autre.formulaire()->tabs()->setCurrentIndex(EmployeurFormulaire::OngletCarte);
    ASSERT_TRUE(autre.formulaire()->aUneCarte());
    ASSERT_TRUE(cartetesting::attendChargement(*autre.formulaire()->carte(), 1));
    EXPECT_EQ(cartetesting::evalue(autre.formulaire()->carte(), QStringLiteral("document.body.innerText.trim()"))
                  .toString(),
              QStringLiteral("La carte n'est pas configurée. Indiquez l'adresse du script de cartes et la clé "
                             "du service dans Préférences › Comportement, rubrique « Carte des employeurs »."));
}
