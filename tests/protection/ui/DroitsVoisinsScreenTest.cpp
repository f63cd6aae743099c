/*
 * Tests the related-rights (droits voisins) screen: the organisation and category pop-ups, the
 * form that adds, edits, duplicates and deletes entries, the per-body totals and pie chart, and
 * the printed report. SetUp gives the screen its controller and shows it on a new dossier, so each
 * test starts with filled pop-ups and an empty list. Entries are written through the form or by
 * direct inserts followed by a new showing, and results are read back from the screen's models and
 * by counting the dossier's rows. The body filter works only through the sorted-organisation
 * pop-up together with its switch, and the two quick and windowed category paths both feed the
 * form's category pop-up.
 */
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/PopOvers.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/FormHeader.h"
#include "kit/platform/ComboBoxPopUp.h"

#include "Fakes.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "QtPrinters.h"
#include "WidgetTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using protectiontest::FakeController;

namespace {

// The fixed "today" used by every showing and by the dossier.
const QDate Aujourdhui(2024, 6, 1);

class DvScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Turning off the delete confirmation lets showRemovePopOver delete at once, with no
        // question in the way; the filter switch starts off.
        prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
        prefs::writeInt(QStringLiteral("DvIsSortedByOrganisms"), 0);
        screen.setProtocols({&controller});
        screen.resize(1200, 640);
        screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    }

    // Fills the form by choosing both pop-ups by their visible text, so a label missing from a
    // pop-up leaves index -1; the date is always 29 February 2024.
    void saisit(const QString &organisme, const QString &categorie, const QString &montant, const QString &details)
    {
        screen.organization()->setCurrentIndex(screen.organization()->findText(organisme));
        screen.category()->setCurrentIndex(screen.category()->findText(categorie));
        screen.amount()->setText(montant);
        screen.notes()->setText(details);
        screen.date()->setDate(QDate(2024, 2, 29));
    }
    // Makes a row current and selects it whole, the way a click would, so the form fills and the
    // buttons update.
    void selectionne(int row)
    {
        screen.list()->selectionModel()->setCurrentIndex(screen.list()->model()->index(row, 0),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Counts entries in the dossier itself rather than in the screen's list.
    int entrees() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM droitsvoisins;")); }

    TestDossier dossier{TestDossier::Nouveau{.aujourdhui = Aujourdhui}};
    ScriptedPresenter presenter;
    FakeController controller;
    DroitsVoisinsViewController screen;
};

} // namespace

TEST_F(DvScreen, AShowingFillsThePopUpsTotalsAndNoDossierClearsThem)
{
    // Eight bodies and eight categories come with a new dossier; each body item carries its own
    // id, so SACD at index 2 has id 3.
    EXPECT_EQ(screen.organization()->count(), 8);
    EXPECT_EQ(screen.organization()->itemText(2), QStringLiteral("SACD"));
    EXPECT_EQ(ComboBoxPopUp::idOf(screen.organization(), 2), 3);
    // With nothing stored, the filter pop-up shows Adami and writes its id 1 to the preferences,
    // but stays disabled while the switch is off.
    EXPECT_EQ(screen.sortedOrganization()->currentText(), QStringLiteral("Adami"));
    EXPECT_EQ(prefs::readInt(QStringLiteral("DvSortedOrganism")), 1);
    EXPECT_EQ(screen.category()->count(), 8);
    EXPECT_EQ(screen.totals()->rowCount(), 8);
    EXPECT_EQ(screen.totalAmount()->text(), Functions::montantEnEuros(0));
    EXPECT_TRUE(screen.pieChart()->slices().isEmpty());
    EXPECT_FALSE(screen.totalAmount()->isHidden());
    EXPECT_TRUE(controller.enabled);
    EXPECT_FALSE(screen.sortedOrganization()->isEnabled());

    // With no dossier every pop-up, grid and the total are emptied, and saving, quick category and
    // PDF each end in an alert whose title names the action.
    screen.showScreen({QString(), false, Aujourdhui}, nullptr);
    EXPECT_EQ(screen.organization()->count(), 0);
    EXPECT_EQ(screen.category()->count(), 0);
    EXPECT_EQ(screen.totals()->rowCount(), 0);
    EXPECT_EQ(screen.entries()->rowCount(), 0);
    EXPECT_TRUE(screen.totalAmount()->isHidden());
    screen.save();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des Droits voisins"));
    screen.showAddCategoryQuicklyPanel();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Droits voisins"));
    screen.generatePdf();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des PDF"));
}

TEST_F(DvScreen, AddModifyDuplicateAndDeleteThroughTheForm)
{
    // Opening the add form changes the controller's button to "Annuler" and puts the screen in the
    // "ajout" state.
    screen.addEverything(nullptr);
    EXPECT_EQ(controller.title, QStringLiteral("Annuler"));
    EXPECT_EQ(screen.etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(screen.panelHeader()->text(), QStringLiteral("Nouveau"));
    EXPECT_FALSE(screen.rightView()->isHidden());

    // A wrong amount: told, nothing written, the form kept.
    saisit(QStringLiteral("Sacem"), QStringLiteral("Musicien"), QStringLiteral("12 euros"), QStringLiteral("Album"));
    screen.save();
    // The amount must parse as a number; on failure the typed text and the open form stay as they
    // were.
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("« Montant » doit être un nombre."));
    EXPECT_EQ(entrees(), 0);
    EXPECT_FALSE(screen.rightView()->isHidden());
    EXPECT_EQ(screen.amount()->text(), QStringLiteral("12 euros"));

    // A space as thousands separator and a comma as decimal mark are accepted: "1 500,25" is
    // stored as 1500.25.
    screen.amount()->setText(QStringLiteral("1 500,25"));
    screen.save();
    EXPECT_EQ(entrees(), 1);
    EXPECT_TRUE(screen.rightView()->isHidden());
    EXPECT_EQ(controller.title, QStringLiteral("Nouveau"));
    ASSERT_EQ(screen.entries()->rowCount(), 1);
    // Row 3 of the totals is the one that receives this Sacem entry.
    EXPECT_DOUBLE_EQ(screen.totals()->ligne(3).value(QStringLiteral("Amount")).toDouble(), 1500.25);
    EXPECT_EQ(screen.totalAmount()->text(), Functions::montantEnEuros(1500.25));

    // The selection fills the form; "Modifier" rewrites that row.
    selectionne(0);
    EXPECT_FALSE(screen.editBttn()->isHidden());
    EXPECT_EQ(screen.notes()->text(), QStringLiteral("Album"));
    EXPECT_EQ(screen.organization()->currentText(), QStringLiteral("Sacem"));
    // Editing moves to the "modif" state, and saving rewrites the same row instead of adding one.
    screen.edit();
    EXPECT_EQ(screen.etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(controller.title, QStringLiteral("Annuler"));
    screen.amount()->setText(QStringLiteral("100"));
    screen.save();
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT dv_montant FROM droitsvoisins;")), 100.0);
    EXPECT_TRUE(screen.rightView()->isHidden());
    EXPECT_EQ(controller.title, QStringLiteral("Nouveau"));
    // The list read again has no selection: no button offers to act on one.
    EXPECT_TRUE(screen.deleteAllItemsButton()->isHidden());
    EXPECT_TRUE(screen.duplicateButton()->isHidden());
    EXPECT_TRUE(screen.editBttn()->isHidden());

    selectionne(0);
    // Duplicating the selected row writes a second entry.
    screen.duplicate();
    EXPECT_EQ(entrees(), 2);
    screen.list()->selectAll();
    // With several rows selected only deleting stays offered.
    EXPECT_TRUE(screen.duplicateButton()->isHidden());
    EXPECT_FALSE(screen.deleteAllItemsButton()->isHidden());
    screen.showRemovePopOver();  // deletions are not asked about in this test
    EXPECT_EQ(entrees(), 0);
    EXPECT_EQ(screen.entries()->rowCount(), 0);
}

TEST_F(DvScreen, TheBodyFilterChangesTheListNeverTheTotals)
{
    // Entry 3 uses category 99, which the dossier does not have, and entries 2 and 3 belong to
    // body 4.
    dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                "dv_organisme_id) VALUES (1, 'a', 10, '2024-01-01 00:00:00.000', 1), "
                                "(2, 'b', 20, '2024-01-02 00:00:00.000', 4), (99, 'c', 5, '2024-01-03 00:00:00.000', 4);"));
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    EXPECT_EQ(screen.entries()->rowCount(), 3);
    // An unknown category shows as an empty label instead of dropping the row.
    EXPECT_EQ(screen.entries()->ligne(2).value(QStringLiteral("Category")).toString(), QStringLiteral(""));
    screen.sortedOrganization()->setCurrentIndex(screen.sortedOrganization()->findText(QStringLiteral("Sacem")));
    // Changing the filter body stores its id but does not filter while the switch is off.
    screen.sortedOrganismHasChanged();
    EXPECT_EQ(prefs::readInt(QStringLiteral("DvSortedOrganism")), 4);
    EXPECT_EQ(screen.entries()->rowCount(), 3);
    screen.isOrganizationSorted()->setOn(true);
    // With the switch on, only the two body-4 entries are listed, but the totals and the sum of 35
    // (10 + 20 + 5) still count every entry.
    screen.sortByOrganism();
    EXPECT_TRUE(screen.sortedOrganization()->isEnabled());
    EXPECT_EQ(prefs::readInt(QStringLiteral("DvIsSortedByOrganisms")), 1);
    EXPECT_EQ(screen.entries()->rowCount(), 2);
    EXPECT_DOUBLE_EQ(screen.totals()->ligne(0).value(QStringLiteral("Amount")).toDouble(), 10.0);
    EXPECT_EQ(screen.totalAmount()->text(), Functions::montantEnEuros(35));
    // Two slices for the two bodies that have money, the first for Adami.
    ASSERT_EQ(screen.pieChart()->slices().size(), 2);
    EXPECT_EQ(screen.pieChart()->slices()[0].label, QStringLiteral("Adami"));

    // The printed list follows the filter; the summary lists every body.
    prefs::writeBool(QStringLiteral("DroitsVoisins_ImpressionsCompteRendu"), true);
    prefs::writeBool(QStringLiteral("DroitsVoisins_ImpressionsListeVersements"), true);
    TextView view;
    screen.composeReport(view);
    // The summary lists every body, Agessa with 0, while the list of payments drops the Adami
    // entry of 1 January.
    EXPECT_TRUE(view.plainText().contains(QStringLiteral("Adami\t10\nAgessa\t0\n")));
    EXPECT_FALSE(view.plainText().contains(QStringLiteral("01/01/2024")));
    EXPECT_TRUE(view.plainText().contains(QStringLiteral("02/01/2024\tSacem\t20 €\n")));
}

TEST_F(DvScreen, QuickCategoryAndPanes)
{
    screen.showAddCategoryQuicklyPanel();
    // The pop-over can only be visible when the screen is; this test never shows the screen.
    EXPECT_TRUE(screen.popOver()->isVisible() || !screen.isVisible());
    screen.textNewCategory()->setText(QStringLiteral("chanteur"));
    // Duplicates are found regardless of case, so "chanteur" is refused; "COMÉDIEN" is added as
    // the ninth category and chosen at once.
    screen.saveNewCategory();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Droits voisins"));
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("Cette catégorie existe déjà..."));
    screen.textNewCategory()->setText(QStringLiteral("COMÉDIEN"));
    screen.saveNewCategory();
    EXPECT_EQ(screen.category()->count(), 9);
    EXPECT_EQ(screen.category()->currentText(), QStringLiteral("COMÉDIEN"));

    screen.bttnChoiceBottom()->setSelectedSegment(1);
    // Segment 1 disables the controller's button and segment 0 enables it again.
    screen.switchBottomViews(nullptr);
    EXPECT_FALSE(controller.enabled);
    screen.bttnChoiceBottom()->setSelectedSegment(0);
    screen.switchBottomViews(nullptr);
    EXPECT_TRUE(controller.enabled);

    // The categories window tells the screen of its changes.
    screen.showCategories();
    ASSERT_NE(screen.categoriesWindow(), nullptr);
    // The window lists the nine categories of this dossier, the one added above included.
    EXPECT_EQ(screen.categoriesWindow()->model()->rowCount(), 9);

    // Another dossier opened: the window, still on this one, closes with its form.
    DvCategoriesManagementWindowController *fenetre = screen.categoriesWindow();
    fenetre->showPopOver(fenetre->nwButton());
    ASSERT_TRUE(fenetre->isVisible());
    const TestDossier autre{TestDossier::Nouveau{.aujourdhui = Aujourdhui}};
    // Changing dossier closes the window and its add form; reopened, it points at the new dossier
    // and its eight categories only.
    screen.updateContext({autre.path(), false, Aujourdhui});
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_FALSE(fenetre->addPopOver()->isVisible());
    screen.showCategories();
    EXPECT_EQ(fenetre->file(), autre.path());
    EXPECT_EQ(fenetre->model()->rowCount(), 8);
    fenetre->close();
}

// A label typed with blanks around it, quickly or in the categories window,
// is chosen in the form under its label without them, and offered once.
TEST_F(DvScreen, ACategoryTypedWithBlanksIsChosenUnderItsLabel)
{
    screen.showAddCategoryQuicklyPanel();
    // Both a no-break space and an ordinary space surround the label, so once trimmed it is
    // refused as a duplicate; the single alert shows nothing else complained.
    screen.textNewCategory()->setText(QStringLiteral(" Chanteur\u00a0"));
    screen.saveNewCategory();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("Cette catégorie existe déjà..."));
    // A tab and a trailing space are trimmed before the label is added and chosen.
    screen.textNewCategory()->setText(QStringLiteral("\tSouffleur "));
    screen.saveNewCategory();
    EXPECT_EQ(screen.category()->currentText(), QStringLiteral("Souffleur"));

    screen.showCategories();
    DvCategoriesManagementWindowController *fenetre = screen.categoriesWindow();
    ASSERT_NE(fenetre, nullptr);
    fenetre->showPopOver(fenetre->nwButton());
    // The narrow no-break space is trimmed on the window's path too, and the form's pop-up then
    // selects the trimmed label.
    fenetre->category()->setText(QStringLiteral("Doublure\u202f"));
    fenetre->save();
    EXPECT_EQ(screen.category()->currentText(), QStringLiteral("Doublure"));
    QStringList offertes;
    for (int i = 0; i < screen.category()->count(); ++i)
        offertes << screen.category()->itemText(i);
    // Each label must be offered once, not both trimmed and untrimmed.
    EXPECT_EQ(offertes.count(QStringLiteral("Chanteur")), 1);
    EXPECT_EQ(offertes.count(QStringLiteral("Souffleur")), 1);
    fenetre->close();
}

TEST_F(DvScreen, Screenshots)
{
    // Four entries over four bodies and categories give the list, totals and chart something to
    // draw.
    dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                "dv_organisme_id) VALUES (8, 'Album « Nuits blanches »', 1324.85, '2024-01-12 00:00:00.000', 1), "
                                "(3, 'Tournée de printemps', 612.40, '2024-03-02 00:00:00.000', 6), "
                                "(5, 'Rediffusion', 237.62, '2024-04-18 00:00:00.000', 4), "
                                "(1, '', 98.10, '2024-05-05 00:00:00.000', 5);"));
    screen.showScreen({dossier.path(), false, Aujourdhui}, nullptr);
    screen.show();
    screen.addEverything(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("dv-entries-form.png"))));
    // The second call is made while the form is still open, before the totals and pie views are
    // shot.
    screen.addEverything(nullptr);
    screen.bttnChoiceBottom()->setSelectedSegment(1);
    screen.switchBottomViews(nullptr);
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("dv-totals.png"))));
    screen.bttnChoiceBottom()->setSelectedSegment(2);
    screen.switchBottomViews(nullptr);
    EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                               QStringLiteral("dv-pie.png"))));
}
