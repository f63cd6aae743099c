/*
 * Exercises the Sécurité Sociale screen: period list filtering and sorting, the add and modify
 * form with its date and overlap checks, flag toggling from the list, the entitlement check pane,
 * the printed report and screenshots. The SsScreen fixture resets the screen's preferences,
 * inserts three periods into a fresh dossier opened 2023-01-01 with today fixed at 2024-06-01,
 * wires a FakeController and shows the screen. Every test starts from that state. The controller's
 * fields record what the screen told the main button. The ScriptedPresenter records alerts,
 * questions and choices, and answers them from lists scripted before each action.
 */
#include "kit/controls/ChampDate.h"
#include "kit/forms/LignesModel.h"
#include "protection/ui/SecuriteSocialeViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/FormHeader.h"
#include "kit/platform/ComboBoxPopUp.h"

#include "Fakes.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "QtPrinters.h"
#include "WidgetTesting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using protectiontest::FakeController;

namespace {

// A fixed "today", shared by the dossier and every showScreen call, so date defaults and the
// current-year filter are predictable.
const QDate Aujourdhui(2024, 6, 1);

// Inserts one period with bound values. The day count is inclusive, so 1 to 3 February gives 2 + 1
// = 3. Suspended days are fixed at 2 and allowances at 48.5. A missing note is stored as empty
// text.
void periode(const TestDossier &dossier, const QDate &debut, const QDate &fin, int type, int rembourse = 0,
             const QString &note = QString())
{
    dossier.exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, "
                                "ss_nbre_jours, ss_nbre_jours_suspendus, ss_incidence_heures, ss_incidence_periode, "
                                "ss_total_ij) VALUES (?, ?, ?, ?, ?, ?, 2, 0, 0, 48.5);"),
                 {debut, fin, type, note.isNull() ? QStringLiteral("") : note, rembourse, int(debut.daysTo(fin)) + 1});
}

// Reads the period ids in the model's current order, so one check covers both filtering and
// sorting.
QList<int> ids(const LignesModel *model)
{
    QList<int> list;
    for (const QVariantMap &row : model->lignes())
        list << row.value(QStringLiteral("Id Securite Sociale")).toInt();
    return list;
}

class SsScreen : public ::testing::Test {
protected:
    // Preferences are reset before showing because the screen reads them when it fills its filters
    // and list; the date filter index is read back by showScreen below. A value left by another
    // test would otherwise change the order or filter.
    void SetUp() override
    {
        prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
        prefs::writeInt(QStringLiteral("SecuriteSociale_DatesTri"), 0);
        prefs::writeInt(QStringLiteral("SS_Type_Sorted_IsSorted"), 0);
        prefs::writeText(QStringLiteral("SecuriteSociale_ClassementGrillePrestations"), QStringLiteral("ASC"));
        prefs::writeSort(QStringLiteral("gridSsSortOrder"), {});
        // Three periods. Id 1 is February 2023, type 3, reimbursed, with a markup note. Id 2 is
        // April 2024, type 2. Id 3 is a one-day period in January 2024, type 7.
        periode(dossier, QDate(2023, 2, 1), QDate(2023, 2, 3), 3, 1, QStringLiteral("<b>naissance</b>"));
        periode(dossier, QDate(2024, 4, 1), QDate(2024, 4, 3), 2);
        periode(dossier, QDate(2024, 1, 10), QDate(2024, 1, 10), 7);
        screen.setProtocols({&controller});
        screen.resize(1250, 660);
        screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    }
    // Makes the row current in column 1 with ClearAndSelect and Rows, so it becomes the only
    // selected row and the form loads it.
    void selectionne(int row)
    {
        screen.list()->selectionModel()->setCurrentIndex(screen.list()->model()->index(row, 1),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Counts rows in the table itself, unaffected by any filter on the list.
    int lignes() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM securitesociale;")); }

    // Designated initializers set the dossier's opening date and its today.
    TestDossier dossier{TestDossier::Nouveau{.ouverture = QDate(2023, 1, 1), .aujourdhui = Aujourdhui}};
    ScriptedPresenter presenter;
    FakeController controller;
    SecuriteSocialeViewController screen;
};

} // namespace

TEST_F(SsScreen, AShowingListsTheLatestFirstAndFillsTheTypes)
{
    // Latest start first: April 2024 (2), January 2024 (3), February 2023 (1).
    EXPECT_EQ(ids(screen.periodes()), (QList<int>{2, 3, 1}));
    EXPECT_EQ(screen.type()->count(), 7);
    EXPECT_EQ(screen.sortedType()->itemText(1), QStringLiteral("Maladie"));
    // The form's type defaults to Maladie. The filter combo stays disabled until its switch is
    // turned on.
    EXPECT_EQ(screen.type()->currentText(), QStringLiteral("Maladie"));
    EXPECT_FALSE(screen.sortedType()->isEnabled());
    EXPECT_TRUE(screen.rightView()->isHidden());
    EXPECT_TRUE(controller.enabled);

    // The type filter; then the current year; then chosen dates, remembered in the dossier.
    screen.isSortedByType()->setOn(true);
    // The switch is set and the id chosen before the handler is called, because the handler
    // applies both at once. Type 3 leaves only period 1.
    ComboBoxPopUp::selectId(screen.sortedType(), 3);
    screen.isSortedByTypeHasChanged();
    EXPECT_EQ(ids(screen.periodes()), (QList<int>{1}));
    screen.isSortedByType()->setOn(false);
    screen.isSortedByTypeHasChanged();
    EXPECT_EQ(screen.periodes()->rowCount(), 3);
    // Index 2 filters on the year of the fixed today, 2024, keeping periods 2 and 3. The index is
    // written to preferences.
    screen.periode()->setCurrentIndex(2);
    screen.periodHasChanged(nullptr);
    EXPECT_EQ(ids(screen.periodes()), (QList<int>{2, 3}));
    EXPECT_EQ(prefs::readInt(QStringLiteral("SecuriteSociale_DatesTri")), 2);
    // Index 3 reveals the two date fields. Setting them refilters without another handler call:
    // 2023-01-01 to 2024-01-10 keeps 3 and 1. The end date is stored in the dossier.
    screen.periode()->setCurrentIndex(3);
    screen.periodHasChanged(nullptr);
    EXPECT_FALSE(screen.sortedPeriodFrom()->isHidden());
    screen.sortedPeriodFrom()->setDate(QDate(2023, 1, 1));
    screen.sortedPeriodTo()->setDate(QDate(2024, 1, 10));
    EXPECT_EQ(ids(screen.periodes()), (QList<int>{3, 1}));
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("securite_sociale_fin"), dossier.path()),
              QDate(2024, 1, 10));
    // Showing again restores the index from preferences and the start date from the dossier.
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    EXPECT_EQ(screen.periode()->currentIndex(), 3);
    EXPECT_EQ(screen.sortedPeriodFrom()->date(), QDate(2023, 1, 1));

    // A null path empties the type combo and the list. Save, checkRights and generatePdf then each
    // alert under their own title instead of touching a file.
    screen.showScreen({QString(), false, Aujourdhui}, nullptr);
    EXPECT_EQ(screen.type()->count(), 0);
    EXPECT_EQ(screen.periodes()->rowCount(), 0);
    screen.save();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des périodes"));
    screen.checkRights();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Sécurité Sociale"));
    screen.generatePdf();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des PDF"));
}

TEST_F(SsScreen, TheFormAddsModifiesAndRefusesOverlaps)
{
    // "Pharmacie" selected: no allowances, no suspended days, no long-illness flag.
    selectionne(1);
    EXPECT_EQ(screen.type()->currentText(), QStringLiteral("Pharmacie"));
    EXPECT_FALSE(screen.totalIJ()->isEnabled());
    EXPECT_EQ(screen.totalIJ()->text(), QStringLiteral("0"));
    EXPECT_FALSE(screen.joursSuspendus()->isEnabled());
    EXPECT_TRUE(screen.ald()->isHidden());
    // A single selection shows the duplicate button.
    EXPECT_FALSE(screen.duplicateButton()->isHidden());

    // "Nouveau" after a selection: an empty form dated today, type "Maladie".
    screen.rembourse()->setOn(true);
    // Nouveau turns the controller's button into Annuler and opens the form in add mode, dated
    // today.
    screen.addEverything(nullptr);
    EXPECT_EQ(controller.title, QStringLiteral("Annuler"));
    EXPECT_EQ(screen.etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(screen.panelHeader()->text(), QStringLiteral("Nouveau"));
    EXPECT_EQ(screen.dateDebut()->date(), Aujourdhui);
    EXPECT_EQ(screen.type()->currentText(), QStringLiteral("Maladie"));
    EXPECT_TRUE(screen.rembourse()->isOn());
    EXPECT_TRUE(screen.joursSuspendus()->isEnabled());

    // The end follows the start; the suspended days stay within the period.
    screen.dateDebut()->setDate(QDate(2024, 5, 6));
    EXPECT_EQ(screen.dateFin()->date(), QDate(2024, 5, 6));
    screen.dateFin()->setDate(QDate(2024, 5, 10));
    // setText does not emit textEdited, so the signal is sent by hand to run the clamp: 9
    // suspended days in a 6–10 May period of 5 days become 5.
    screen.joursSuspendus()->setText(QStringLiteral("9"));
    screen.joursSuspendus()->textEdited(QStringLiteral("9"));
    EXPECT_EQ(screen.joursSuspendus()->text(), QStringLiteral("5"));
    // 123,456 is stored rounded as 123.46, and the stored day count is 5.
    screen.totalIJ()->setText(QStringLiteral("123,456"));
    screen.note()->setText(QStringLiteral("grippe"));
    // A successful save adds id 4, closes the form and puts the Nouveau label back.
    screen.save();
    ASSERT_EQ(lignes(), 4);
    EXPECT_EQ(controller.title, QStringLiteral("Nouveau"));
    EXPECT_TRUE(screen.rightView()->isHidden());
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT ss_total_ij FROM securitesociale WHERE ss_id = 4;")),
                     123.46);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_nbre_jours FROM securitesociale WHERE ss_id = 4;")), 5);

    // The same dates again: refused, the form kept open.
    screen.addEverything(nullptr);
    // 8 May falls inside 6–10 May, so the save is refused, the form stays open and nothing is
    // written.
    screen.dateDebut()->setDate(QDate(2024, 5, 8));
    screen.save();
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("Cette période chevauche une période existante."));
    EXPECT_FALSE(screen.rightView()->isHidden());
    EXPECT_EQ(lignes(), 4);
    // An end before the start.
    screen.dateDebut()->setDate(QDate(2024, 5, 20));
    screen.dateFin()->setDate(QDate(2024, 5, 19));
    // An end of 19 May before a start of 20 May is refused with its own message.
    screen.save();
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
    // Pressing Nouveau while adding acts as Annuler and restores the label.
    screen.addEverything(nullptr);
    EXPECT_EQ(controller.title, QStringLiteral("Nouveau"));

    // Modifying a period without moving its dates is accepted.
    selectionne(0);
    // Id 4 now has the latest start, so it is row 0.
    ASSERT_EQ(screen.idSelectedLine(), 4);
    screen.edit();
    EXPECT_EQ(screen.etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(screen.panelHeader()->text(), QStringLiteral("Modification"));
    screen.note()->setText(QStringLiteral("grippe sévère"));
    // Saving in modify mode with unchanged dates is not counted as overlapping the period itself.
    screen.save();
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ss_note FROM securitesociale WHERE ss_id = 4;")),
              QStringLiteral("grippe sévère"));

    // A duplicate shares its dates; deleting both.
    selectionne(0);
    // duplicate inserts a copy with the same dates without the overlap refusal: 4 rows become 5.
    screen.duplicate();
    EXPECT_EQ(lignes(), 5);
    screen.list()->selectionModel()->select(screen.list()->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    screen.list()->selectionModel()->select(screen.list()->model()->index(1, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // With two rows selected, the duplicate button hides.
    EXPECT_TRUE(screen.duplicateButton()->isHidden());
    // Delete alerts were turned off in SetUp, and here both selected rows go at once without a
    // question: 5 become 3.
    screen.showRemovePopOver();
    EXPECT_EQ(lignes(), 3);

    // Sorting drops the selection, and the buttons that act on it.
    selectionne(0);
    ASSERT_FALSE(screen.deleteButton()->isHidden());
    // Sorting the model directly by Debut clears the selection and hides delete, duplicate and
    // edit.
    screen.periodes()->sort(screen.periodes()->colonne(QStringLiteral("Debut")), Qt::AscendingOrder);
    EXPECT_TRUE(screen.deleteButton()->isHidden());
    EXPECT_TRUE(screen.duplicateButton()->isHidden());
    EXPECT_TRUE(screen.editButton()->isHidden());
}

// A period being modified is not replaced without a word by another chosen in
// the list (a click selects it, then presses it: one question only).
// The form's calendar from the keyboard: the arrows move to a day, Entrée
// chooses it as the first day, Maj+Entrée as the last, as clicks do.
TEST_F(SsScreen, TheCalendarChoosesTheDaysFromTheKeyboard)
{
    screen.addEverything(nullptr);
    QCalendarWidget *calendrier = screen.calendrier();
    // The start and the calendar are both set to 3 June, so the keys move from there.
    screen.dateDebut()->setDate(QDate(2024, 6, 3));
    calendrier->setSelectedDate(QDate(2024, 6, 3));
    // The day grid is the calendar's item-view child. The keys are sent to it, since the arrows
    // and Return act there.
    QWidget *jours = calendrier->findChild<QAbstractItemView *>();
    ASSERT_NE(jours, nullptr);
    // Right then Return makes 4 June the first day.
    QTest::keyClick(jours, Qt::Key_Right);
    QTest::keyClick(jours, Qt::Key_Return);
    EXPECT_EQ(screen.dateDebut()->date(), QDate(2024, 6, 4));
    // Down moves one week, to 11 June. Shift+Return makes it the last day and leaves the start at
    // 4 June.
    QTest::keyClick(jours, Qt::Key_Down);
    QTest::keyClick(jours, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(screen.dateDebut()->date(), QDate(2024, 6, 4));
    EXPECT_EQ(screen.dateFin()->date(), QDate(2024, 6, 11));
    // Choosing days does not save anything, so there are still three rows.
    EXPECT_EQ(lignes(), 3);
}

TEST_F(SsScreen, AnotherPeriodChosenWhileOneIsModifiedAsksOnce)
{
    // Shown so that mouse clicks land on laid-out cells in the viewport.
    screen.show();
    // Clicks the centre of a column-1 cell in the given row, so the selection change and the press
    // both happen as they would for a user.
    const auto clique = [this](int row) {
        QTableView *liste = screen.list();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(liste->model()->index(row, 1)).center());
    };
    clique(0);
    const int premiere = screen.idSelectedLine();
    screen.edit();
    screen.note()->setText(QStringLiteral("grippe"));

    // Choice 2 keeps the edit: one choice is asked, the selection goes back to row 0, and the
    // typed note and modify mode stay.
    presenter.answerChoices({2});
    clique(1);
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(screen.idSelectedLine(), premiere);
    EXPECT_EQ(lignes::rangsSelectionnes(screen.list()), QList<int>{0});
    EXPECT_EQ(screen.note()->text(), QStringLiteral("grippe"));
    EXPECT_EQ(screen.etatEditionDonnees(), QStringLiteral("modif"));

    // Choice 1 lets the other period load. The unsaved note is dropped and never written.
    presenter.answerChoices({1});
    clique(1);
    EXPECT_EQ(presenter.choices.size(), 2);
    EXPECT_NE(screen.idSelectedLine(), premiere);
    EXPECT_NE(screen.note()->text(), QStringLiteral("grippe"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM securitesociale WHERE ss_note = 'grippe';")), 0);
}

TEST_F(SsScreen, FlagsFromTheListAndTheEntitlementCheck)
{
    const int column = screen.periodes()->colonne(QStringLiteral("Rembourse"));
    // Row 2 is period 1, saved as reimbursed. A click in the Rembourse column writes 0 to the
    // table and to the model row; a second click writes 1 back.
    screen.cellClicked(screen.periodes()->index(2, column));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_rembourse FROM securitesociale WHERE ss_id = 1;")), 0);
    EXPECT_EQ(screen.periodes()->ligne(2).value(QStringLiteral("Rembourse")).toInt(), 0);
    screen.cellClicked(screen.periodes()->index(2, column));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_rembourse FROM securitesociale WHERE ss_id = 1;")), 1);
    // The period shown in the form follows its flag, so that saving it does not write the old one back.
    selectionne(2);
    ASSERT_TRUE(screen.rembourse()->isOn());
    // Toggling the period shown in the form also switches the form's switch off, so edit then save
    // keeps 0.
    screen.cellClicked(screen.periodes()->index(2, column));
    EXPECT_FALSE(screen.rembourse()->isOn());
    screen.edit();
    screen.save();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_rembourse FROM securitesociale WHERE ss_id = 1;")), 0);
    // Restored to 1 so that the report below prints "Remboursé".
    screen.cellClicked(screen.periodes()->index(2, column));

    // Entitlement pane: no contract, then 200 hours in the three months.
    screen.bttnChoiceBottom()->setSelectedSegment(1);
    screen.switchBottomViews(nullptr);
    EXPECT_FALSE(controller.enabled);
    // The check date is stored in the dossier as soon as it is set.
    screen.checkDate()->setDate(QDate(2024, 5, 31));
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("securite_sociale_verification"), dossier.path()),
              QDate(2024, 5, 31));
    screen.checkRights();
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral("Vos droits sociaux ne peuvent pas être calculés, car vous n'avez déclaré aucun contrat."));
    // One completed contract of 200 hours between 2 and 20 May 2024, within the three months
    // before 31 May, makes rows 1 and 3 answer Oui.
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_nbre_heures, c_salaire_brut, c_nbre_jours, c_effectue, c_type, c_conges) VALUES "
                                "(1, 1, '2024-05-02 00:00:00.000', '2024-05-20 00:00:00.000', 200, 50, 17, 1, 1, 1);"));
    screen.checkRights();
    EXPECT_EQ(screen.droits()->ligne(1).value(QStringLiteral("OuiNon Gauche")).toString(), QStringLiteral("Oui"));
    EXPECT_EQ(screen.droits()->ligne(3).value(QStringLiteral("OuiNon Droit")).toString(), QStringLiteral("Oui"));

    // The report prints the grid as shown and the list as filtered and sorted.
    prefs::writeBool(QStringLiteral("SecuriteSociale_ImpressionsVerificationDroits"), true);
    prefs::writeBool(QStringLiteral("SecuriteSociale_ImpressionsListePeriodes"), true);
    TextView view;
    screen.composeReport(view);
    const QString texte = view.plainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Vérification des droits au 31/05/2024"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Maladie (<= 6 mois)\t\tOui\n")));
    // The note is printed as stored, markup included, after the dates, the type and the flag text.
    EXPECT_TRUE(texte.contains(QStringLiteral("01/02/2023\t03/02/2023\tMaternité\tRemboursé\t<b>naissance</b>\n")));

    // Changing the date empties the answers.
    screen.checkDate()->setDate(QDate(2024, 6, 1));
    EXPECT_EQ(screen.droits()->ligne(1).value(QStringLiteral("OuiNon Gauche")).toString(), QStringLiteral(""));
    screen.bttnChoiceBottom()->setSelectedSegment(0);
    screen.switchBottomViews(nullptr);
    EXPECT_TRUE(controller.enabled);
}

TEST_F(SsScreen, Screenshots)
{
    screen.show();
    selectionne(0);
    screen.edit();
    // processEvents lets the shown form, now in modify mode, lay out before it is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("ss-periods-form.png"))));
    screen.addEverything(nullptr);
    screen.bttnChoiceBottom()->setSelectedSegment(1);
    screen.switchBottomViews(nullptr);
    // The same contract as the entitlement test, so the rights grid has answers in the screenshot.
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_nbre_heures, c_salaire_brut, c_nbre_jours, c_effectue, c_type, c_conges) VALUES "
                                "(1, 1, '2024-05-02 00:00:00.000', '2024-05-20 00:00:00.000', 200, 50, 17, 1, 1, 1);"));
    screen.checkRights();
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("ss-rights.png"))));
    // Segment 2 shows the third bottom view, which is grabbed as the legend.
    screen.bttnChoiceBottom()->setSelectedSegment(2);
    screen.switchBottomViews(nullptr);
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("ss-legend.png"))));
}
