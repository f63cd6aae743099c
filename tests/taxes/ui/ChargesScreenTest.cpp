// The expenses screen, its entry form and the expense categories window, offscreen.
#include "taxes/ui/ChargesViewController.h"

#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "FakeShell.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/FormHeader.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "taxes/ui/GrilleLignes.h"
#include "kit/forms/PopOvers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Passed as today, so the current year on screen is 2025.
const QDate jour(2025, 5, 15);

// Settings are cleared around each test, so stored preferences (period, switches, column widths)
// cannot carry over from one test to the next.
class ChargesScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::store().clear();
        // Defaults are registered after the clear, so reads of keys no test wrote return the
        // defaults.
        prefs::registerDefaults();
        // Deletions run at once unless a test asks.
        prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
    }
    void TearDown() override { settings::store().clear(); }

    // The fake shell serves as both protocols. showScreen receives the dossier path and jour, with
    // no sender.
    void show(ChargesViewController &screen, const QString &path)
    {
        screen.setProtocols({&shell, &shell});
        screen.resize(1180, 700);
        screen.showScreen({path, false, jour}, nullptr);
    }
    // where is raw SQL appended after WHERE, so callers pass conditions such as "f_categorie = 1";
    // the count is read straight from the database, not from the screen.
    static int count(const TestDossier &d, const QString &where = QStringLiteral("1"))
    {
        return d.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais WHERE ") + where + QStringLiteral(";"));
    }
    // The form filled as a user does, then saved.
    static void enter(ChargesViewController &screen, int category, const QString &amount, const QString &note)
    {
        ComboBoxPopUp::selectId(screen.category(), category);
        // categoryHasChanged is called as the user's choice would call it, so what the screen
        // derives from the category is updated before the amount is typed.
        screen.categoryHasChanged(screen.category());
        screen.amount()->setText(amount);
        screen.note()->setText(note);
    }
    // Finds a row by its note, because list order is not fixed. It returns -1 when no row has that
    // note.
    int rowOfNote(const ChargesViewController &screen, const QString &note)
    {
        const QList<QVariantMap> &rows = screen.list()->lignes();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].value(QStringLiteral("Note")).toString() == note)
                return i;
        return -1;
    }

    // The shell records the title, enabled state and CSV tags it was given, and the presenter
    // records each alert in order; the tests assert on both.
    FakeShell shell;
    ScriptedPresenter presenter;
};

} // namespace

TEST_F(ChargesScreen, PeriodsFiltersAndTotals)
{
    // An example dossier built around jour, so some expenses fall in 2025.
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    ChargesViewController screen;
    show(screen, dossier.path());
    const int all = count(dossier);
    ASSERT_GT(all, 0);
    // On the first showing no period is applied: every expense is listed, 14 categories are
    // offered, the unit header reads "Km/Euros" and the date pickers are hidden.
    EXPECT_EQ(screen.list()->lignes().size(), all);
    EXPECT_EQ(screen.category()->count(), 14);
    EXPECT_EQ(screen.list()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Km/Euros"));
    EXPECT_FALSE(screen.periodFrom()->isVisibleTo(&screen));
    EXPECT_TRUE(shell.enabled);

    // The current year: both pickers shown, off limits, on its first and last day.
    screen.period()->setCurrentIndex(2);
    // The handler is called directly, as the combo's action. The chosen index is stored under
    // fraisDatesTri.
    screen.periodHasChanged(screen.period());
    EXPECT_EQ(prefs::readInt(QStringLiteral("fraisDatesTri")), 2);
    EXPECT_TRUE(screen.periodFrom()->isVisibleTo(&screen));
    EXPECT_FALSE(screen.periodFrom()->isEnabled());
    // The current year of jour fills the pickers with 2025-01-01 and 2025-12-31; they are shown
    // but disabled.
    EXPECT_EQ(screen.periodFrom()->date(), QDate(2025, 1, 1));
    EXPECT_EQ(screen.periodTo()->date(), QDate(2025, 12, 31));
    // Stored dates begin with the year, so the prefix match counts the 2025 expenses.
    EXPECT_EQ(screen.list()->lignes().size(), count(dossier, QStringLiteral("f_date LIKE '2025%'")));

    // Chosen dates: enabled, with the apply button; the dates are kept with the dossier.
    screen.period()->setCurrentIndex(3);
    screen.periodHasChanged(screen.period());
    EXPECT_TRUE(screen.periodFrom()->isEnabled());
    EXPECT_TRUE(screen.play()->isVisibleTo(&screen));
    screen.periodFrom()->setDate(QDate(2025, 1, 1));
    screen.periodTo()->setDate(QDate(2025, 1, 31));
    // With the play button as sender, the list is refreshed and the chosen dates are written into
    // the dossier, where frais_fin is read back.
    screen.periodListAndSaveDates(screen.play());
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_fin"), dossier.path()), QDate(2025, 1, 31));
    // Snapshot of the totals, used to show that the category filter leaves them alone.
    const QList<QVariantMap> totalsBefore = screen.chargesTotalList()->lignes();

    // The category filter narrows the list, never the totals.
    screen.isSorted()->setState(true);
    // Turning the switch on stores fraisTous 1; the chosen category is stored under
    // fraisCategorie.
    screen.sort(screen.isSorted());
    ComboBoxPopUp::selectId(screen.sortedCategory(), 1);
    screen.sortedCategoryHasChanged(screen.sortedCategory());
    EXPECT_EQ(prefs::readInt(QStringLiteral("fraisTous")), 1);
    EXPECT_EQ(prefs::readInt(QStringLiteral("fraisCategorie")), 1);
    EXPECT_EQ(screen.list()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Km"));
    for (const QVariantMap &row : screen.list()->lignes())
        EXPECT_EQ(row.value(QStringLiteral("KmOuEuro")).toString(), QStringLiteral("km"));
    // The totals list is unchanged after the category filter.
    EXPECT_EQ(screen.chargesTotalList()->lignes(), totalsBefore);
    // Category 10 turns the unit header to "Euros".
    ComboBoxPopUp::selectId(screen.sortedCategory(), 10);
    screen.sortedCategoryHasChanged(screen.sortedCategory());
    EXPECT_EQ(screen.list()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Euros"));

    // The next showing finds the switch, the category and the period again.
    ChargesViewController again;
    show(again, dossier.path());
    EXPECT_TRUE(again.isSorted()->isOn());
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(again.sortedCategory()), 10);
    EXPECT_EQ(again.period()->currentIndex(), 3);
    EXPECT_EQ(again.periodTo()->date(), QDate(2025, 1, 31));

    // The totals: euros apart from kilometres, the euro total written beside the filters.
    again.isSorted()->setState(false);
    again.sort(again.isSorted());
    again.period()->setCurrentIndex(0);
    again.periodHasChanged(again.period());
    // The euro label beside the filters equals the sum of the totals rows, formatted by
    // montantEnEuros; kilometres are only in kmTotalList.
    double euros = 0;
    for (const QVariantMap &row : again.chargesTotalList()->lignes())
        euros += row.value(QStringLiteral("Amount")).toDouble();
    EXPECT_EQ(again.sortedAmount()->text(), Functions::montantEnEuros(euros));
    ASSERT_EQ(again.kmTotalList()->lignes().size(), 1);
    EXPECT_EQ(again.kmTotalList()->lignes()[0].value(QStringLiteral("Category")).toString(), QStringLiteral("Kilométrage"));
    // The pie has one slice per euro totals row.
    EXPECT_EQ(again.pieCumuls()->slices().size(), again.chargesTotalList()->lignes().size());

    // The CSV export goes through the shell, which records tag 1.
    again.exportCSV(nullptr);
    EXPECT_EQ(shell.csvTags, QList<int>{1});

    // The dossier closes: the lists, totals and charts are emptied.
    again.updateContext({QString(), false, jour});
    EXPECT_TRUE(again.list()->lignes().isEmpty());
    EXPECT_TRUE(again.chargesTotalList()->lignes().isEmpty());
    EXPECT_TRUE(again.pieCumuls()->slices().isEmpty());
    EXPECT_TRUE(again.sortedAmount()->text().isEmpty());
    EXPECT_EQ(again.category()->count(), 0);
}

TEST_F(ChargesScreen, TheFormAddsModifiesAndDuplicates)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ChargesViewController screen;
    show(screen, dossier.path());
    EXPECT_FALSE(screen.isRightViewOpen());

    // Opening the form for a new expense sets the edit state to "ajout". The shell's button reads
    // "Annuler" while the form is open and "Nouveau" after a save.
    screen.addEverything(nullptr);
    EXPECT_TRUE(screen.isRightViewOpen());
    EXPECT_EQ(shell.title, QStringLiteral("Annuler"));
    EXPECT_EQ(screen.panelHeader()->text(), QStringLiteral("Nouveau"));
    EXPECT_EQ(screen.etatEditionDonnees(), QStringLiteral("ajout"));
    // The default category of a new expense is the kilometres.
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(screen.category()), 1);
    EXPECT_EQ(screen.amountLabel()->text(), QStringLiteral("Kilométrage :"));

    // Bad input: the user is told, nothing is written, the form stays.
    enter(screen, 8, QStringLiteral("12,3,4"), QStringLiteral("Hôtel"));
    screen.save(screen.saveButton());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Frais professionnels"));
    EXPECT_EQ(presenter.alerts[0].message, QStringLiteral("« Montant » doit être un nombre."));
    EXPECT_EQ(count(dossier), 0);
    EXPECT_TRUE(screen.isRightViewOpen());
    EXPECT_EQ(screen.note()->text(), QStringLiteral("Hôtel"));

    // A reimbursed expense with quotes and markup in its note.
    const QString note = QStringLiteral("Nuit \"Le <b>Lys</b>\"");
    // The comma is the decimal mark, and 12.346 is stored rounded to 12.35.
    enter(screen, 8, QStringLiteral("12,346"), note);
    screen.isRepaid()->setState(true);
    screen.save(screen.saveButton());
    EXPECT_FALSE(screen.isRightViewOpen());
    EXPECT_EQ(shell.title, QStringLiteral("Nouveau"));
    ASSERT_EQ(count(dossier), 1);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_details FROM frais;")), note);
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT f_montant FROM frais;")), 12.35);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT f_rembourse FROM frais;")), 1);
    EXPECT_EQ(screen.list()->lignes().size(), 1);

    // The next new expense starts on the last category used and reimbursed.
    screen.toggleRightView(nullptr);
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(screen.category()), 8);
    EXPECT_TRUE(screen.isRepaid()->isOn());
    enter(screen, 1, QStringLiteral("25"), QStringLiteral("Répétition"));
    // A save with no sender works the same as one from the button.
    screen.save(nullptr);
    ASSERT_EQ(screen.list()->lignes().size(), 2);

    // Selecting a kilometres row labels the amount as a distance; modifying updates it.
    const int km = rowOfNote(screen, QStringLiteral("Répétition"));
    screen.list()->selectRow(km);
    EXPECT_EQ(screen.amountLabel()->text(), QStringLiteral("Nombre de km :"));
    EXPECT_TRUE(screen.editBttn()->isVisibleTo(&screen));
    // Editing switches the header to "Modification", and the save updates that row in place:
    // exactly one kilometre row now holds 30.
    screen.edit(screen.editBttn());
    EXPECT_EQ(screen.panelHeader()->text(), QStringLiteral("Modification"));
    EXPECT_TRUE(screen.isRightViewOpen());
    screen.amount()->setText(QStringLiteral("30"));
    screen.save(nullptr);
    EXPECT_EQ(count(dossier, QStringLiteral("f_categorie = 1 AND f_montant = 30")), 1);

    // Duplicating writes a second expense with the same values.
    screen.list()->selectRow(rowOfNote(screen, note));
    // Duplicating the selected row writes a second expense with the same category, amount and
    // reimbursed flag, so two rows match.
    screen.duplicate(screen.duplicateButton());
    EXPECT_EQ(count(dossier, QStringLiteral("f_categorie = 8 AND f_montant = 12.35 AND f_rembourse = 1")), 2);
    EXPECT_EQ(screen.list()->lignes().size(), 3);

    // A dossier another program is writing to: the save says it failed.
    sql::Connection other(dossier.path());
    // A second connection holds the write lock, so the screen's save fails: the alert says the
    // dossier is in use and the form stays open. The ROLLBACK releases the lock.
    ASSERT_TRUE(other.exec(QStringLiteral("BEGIN IMMEDIATE;")));
    screen.toggleRightView(nullptr);
    enter(screen, 8, QStringLiteral("5"), QStringLiteral("x"));
    screen.save(nullptr);
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("L'enregistrement a échoué : le dossier est utilisé par "
                                                              "un autre programme. Rien n'a été modifié."));
    EXPECT_TRUE(screen.isRightViewOpen());
    other.exec(QStringLiteral("ROLLBACK;"));
}

TEST_F(ChargesScreen, ADistanceBelowZeroOrNotANumberIsRefusedInTheFieldsName)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ChargesViewController screen;
    show(screen, dossier.path());
    const QString negatif = QStringLiteral("« Kilométrage » ne peut pas être négatif.");
    const QString pasUnNombre = QStringLiteral("« Kilométrage » doit être un nombre.");

    screen.addEverything(nullptr);
    // "-5" and "-0,5" are refused as negative and "cinq" as not a number. The alert names the
    // field by the category "Kilométrage", and the typed text stays in the field.
    for (const QString &typed : {QStringLiteral("-5"), QStringLiteral("-0,5"), QStringLiteral("cinq")}) {
        const QString &refus = typed.startsWith(QLatin1Char('-')) ? negatif : pasUnNombre;
        presenter.alerts.clear();
        enter(screen, 1, typed, QStringLiteral("Tournée"));
        EXPECT_FALSE(screen.save(screen.saveButton())) << qPrintable(typed);
        ASSERT_EQ(presenter.alerts.size(), 1) << qPrintable(typed);
        EXPECT_EQ(presenter.alerts[0].message, refus) << qPrintable(typed);
        EXPECT_EQ(count(dossier), 0) << qPrintable(typed);
        EXPECT_TRUE(screen.isRightViewOpen());
        EXPECT_EQ(screen.amount()->text(), typed);
    }

    // "12,5" is accepted as 12.5, and save returns true.
    enter(screen, 1, QStringLiteral("12,5"), QStringLiteral("Tournée"));
    EXPECT_TRUE(screen.save(screen.saveButton()));
    ASSERT_EQ(count(dossier, QStringLiteral("f_categorie = 1 AND f_montant = 12.5")), 1);

    // A modification is read the same way: the stored distance stays.
    presenter.alerts.clear();
    screen.list()->selectRow(rowOfNote(screen, QStringLiteral("Tournée")));
    screen.edit(screen.editBttn());
    // Editing to "-3" is refused the same way, and the stored 12.5 stays.
    screen.amount()->setText(QStringLiteral("-3"));
    EXPECT_FALSE(screen.save(nullptr));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].message, negatif);
    EXPECT_EQ(count(dossier, QStringLiteral("f_categorie = 1 AND f_montant = 12.5")), 1);
}

TEST_F(ChargesScreen, ReturnInTheFormSavesTheExpense)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ChargesViewController screen;
    show(screen, dossier.path());
    screen.addEverything(nullptr);
    enter(screen, 1, QStringLiteral("42"), QStringLiteral("Salle"));
    screen.note()->setFocus();
    // Return in the note field saves the expense and closes the form.
    QTest::keyClick(screen.note(), Qt::Key_Return);
    ASSERT_EQ(count(dossier, QStringLiteral("f_details = 'Salle' AND f_montant = 42")), 1);
    EXPECT_FALSE(screen.isRightViewOpen());
}

TEST_F(ChargesScreen, ADateTypedInTheFormIsSavedAsTypedAndADayThatDoesNotExistIsNot)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ChargesViewController screen;
    show(screen, dossier.path());
    screen.show();
    // The window must be exposed before focus and typed keys reach the date field.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // Puts the keyboard in the date field, places the cursor in its inner line edit, then types
    // the text key by key.
    const auto tape = [&](int curseur, const QString &texte) {
        screen.date()->setFocus(Qt::MouseFocusReason);
        screen.date()->findChild<QLineEdit *>()->setCursorPosition(curseur);
        QTest::keyClicks(screen.date(), texte);
    };

    // Typed with the cursor in the month, then in the year, and saved.
    screen.addEverything(nullptr);
    // Cursor 4 is in the month and cursor 8 in the year; in both cases the stored date is the one
    // typed: 5 March and 29 February 2024.
    tape(4, QStringLiteral("5/3/2024"));
    enter(screen, 8, QStringLiteral("10"), QStringLiteral("mars"));
    screen.save(screen.saveButton());
    screen.toggleRightView(nullptr);
    tape(8, QStringLiteral("29/02/2024"));
    enter(screen, 8, QStringLiteral("10"), QStringLiteral("février"));
    screen.save(screen.saveButton());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_date FROM frais WHERE f_details = 'mars';")),
              QStringLiteral("2024-03-05 00:00:00.000"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_date FROM frais WHERE f_details = 'février';")),
              QStringLiteral("2024-02-29 00:00:00.000"));
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // A day that does not exist: said by the field's name, nothing written, the
    // form and what was typed kept, the field holding the keyboard.
    screen.toggleRightView(nullptr);
    // 2025 has no 29 February. The alert names the field "Date", the count stays at 2, the typed
    // text is kept, and the field gets the keyboard back.
    tape(0, QStringLiteral("29/02/2025"));
    enter(screen, 8, QStringLiteral("10"), QStringLiteral("impossible"));
    screen.save(screen.saveButton());
    EXPECT_EQ(presenter.alertMessages(), QStringList{QStringLiteral("La date « Date » n'existe pas : 29/02/2025.")});
    EXPECT_EQ(count(dossier), 2);
    EXPECT_TRUE(screen.isRightViewOpen());
    EXPECT_EQ(screen.date()->text(), QStringLiteral("29/02/2025"));
    EXPECT_TRUE(screen.date()->hasFocus());
}

TEST_F(ChargesScreen, DeletionsFlagsAndAttachedFiles)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Contract 1 links expenses 2 (category 3, 7.5, note "péage") and 4 (kilometres, 153.07, empty
    // note). Expense 3 points to a file that does not exist.
    dossier.exec(QStringLiteral(
        "INSERT INTO contrats (c_id, c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_effectue) VALUES "
        "(1, 1, 1, '2025-02-01 00:00:00.000', '2025-02-01 00:00:00.000', 1);"
        "INSERT INTO frais (f_id, f_categorie, f_details, f_montant, f_date, f_fichier) VALUES "
        "(1, 8, 'premier', 10, '2025-02-01 00:00:00.000', ''), (2, 3, 'péage', 7.5, '2025-02-02 00:00:00.000', ''), "
        "(3, 8, 'troisième', 30, '2025-02-03 00:00:00.000', '/nulle/part/reçu.pdf'), "
        "(4, 1, '', 153.07, '2025-02-04 00:00:00.000', '');"
        "INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (1, 2), (1, 4);"));
    ChargesViewController screen;
    show(screen, dossier.path());
    ASSERT_EQ(screen.list()->lignes().size(), 4);

    // The reimbursed flag flips at a double click in its column, and back.
    const int first = rowOfNote(screen, QStringLiteral("premier"));
    // A double click in the Repaid column flips the flag in the database and in the row; a second
    // double click flips it back to 0.
    screen.cellDoubleClicked(first, QStringLiteral("Repaid"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT f_rembourse FROM frais WHERE f_id = 1;")), 1);
    EXPECT_EQ(screen.list()->lignes()[first].value(QStringLiteral("Repaid")).toInt(), 1);
    screen.cellDoubleClicked(first, QStringLiteral("Repaid"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT f_rembourse FROM frais WHERE f_id = 1;")), 0);

    // A file that was moved away is named in the alert, and nothing changes.
    screen.cellDoubleClicked(rowOfNote(screen, QStringLiteral("troisième")), QStringLiteral("Fichier"));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Fichier lié"));
    EXPECT_EQ(presenter.alerts[0].message, QStringLiteral("Le fichier /nulle/part/reçu.pdf est introuvable !"));

    // Deleting four rows of which two are linked keeps those and says why.
    screen.list()->selectAll();
    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), true);
    // With deletion alerts on, the pop-over asks first and deletes nothing.
    screen.showRemovePopOver(screen.delSelectedButton());
    EXPECT_EQ(count(dossier), 4);  // asked first
    // The confirmed deletion removes the unlinked expenses 1 and 3 and keeps the linked 2 and 4.
    screen.deleteSelectedItems(nullptr);
    EXPECT_EQ(count(dossier), 2);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT group_concat(f_id) FROM (SELECT f_id FROM frais ORDER BY f_id);")),
              QStringLiteral("2,4"));
    // Alert 0 is the earlier missing-file alert. Alerts 1 and 2 are one per kept expense, checked
    // with contains because their order is not fixed.
    ASSERT_EQ(presenter.alerts.size(), 3);
    // A short title, the sentence in the message, the amount as the list writes it, in its unit.
    QStringList messages;
    for (int i : {1, 2}) {
        EXPECT_EQ(presenter.alerts[i].title, QStringLiteral("Frais professionnels"));
        messages.append(presenter.alerts[i].message);
    }
    const QString phrase = QStringLiteral("Cette note de frais est liée à un contrat. Elle ne peut pas être supprimée.\n\n");
    // The kilometre category name is read from the dossier rather than written into the test.
    const QString kilometres = dossier.scalarText(QStringLiteral("SELECT ft_type FROM fraistypes WHERE ft_id = 1;"));
    // The message is the sentence, then the category and amount in French format with its unit,
    // then the note after a blank line. The kilometre row has no note, so nothing follows its
    // amount.
    EXPECT_TRUE(messages.contains(phrase + QStringLiteral("Autoroute 7,50 €\n\npéage"))) << qPrintable(messages.join('|'));
    EXPECT_TRUE(messages.contains(phrase + kilometres + QStringLiteral(" 153,07 km"))) << qPrintable(messages.join('|'));
    EXPECT_EQ(screen.list()->lignes().size(), 2);

    // The orphans switch keeps only the expenses no contract names.
    dossier.exec(QStringLiteral("UPDATE frais SET f_contrat_lie = '1' WHERE f_id IN (2, 4);"));
    screen.orphans()->setState(true);
    screen.onlyOrphans(screen.orphans());
    EXPECT_TRUE(screen.list()->lignes().isEmpty());
    EXPECT_EQ(prefs::readInt(QStringLiteral("ChargesOrphansState")), 1);
}

// The category made from the form's "+" is for the expense being typed: the
// form stays open with what was entered, the new category chosen, and saves it.
TEST_F(ChargesScreen, ACategoryAddedFromTheFormKeepsTheExpenseBeingTyped)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ChargesViewController screen;
    show(screen, dossier.path());
    screen.addEverything(nullptr);
    // The form is filled before the quick panel opens. After the new category is saved, the form
    // still holds the amount and note, with "Location" chosen, and the expense is saved under the
    // new id.
    enter(screen, 3, QStringLiteral("42"), QStringLiteral("Salle"));
    screen.showAddCategoryQuicklyPanel(nullptr);
    screen.textNewCategory()->setText(QStringLiteral("Location"));
    screen.saveNewCategory(nullptr);
    ASSERT_TRUE(screen.isRightViewOpen());
    EXPECT_EQ(screen.category()->currentText(), QStringLiteral("Location"));
    EXPECT_EQ(screen.amount()->text(), QStringLiteral("42"));
    EXPECT_EQ(screen.note()->text(), QStringLiteral("Salle"));
    screen.save(nullptr);
    EXPECT_EQ(count(dossier, QStringLiteral("f_details = 'Salle' AND f_montant = 42 AND f_categorie = "
                                            "(SELECT ft_id FROM fraistypes WHERE ft_type = 'Location')")),
              1);
}

// A name typed with blanks around it, quickly or in the categories window, is
// chosen in the form under its name without them, and offered once.
TEST_F(ChargesScreen, ACategoryTypedWithBlanksIsChosenUnderItsName)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ChargesViewController screen;
    show(screen, dossier.path());
    screen.showAddCategoryQuicklyPanel(nullptr);
    // A leading tab and a trailing space are trimmed before the name is stored and chosen.
    screen.textNewCategory()->setText(QStringLiteral("\tLocation "));
    screen.saveNewCategory(nullptr);
    EXPECT_EQ(screen.category()->currentText(), QStringLiteral("Location"));
    screen.showAddCategoryQuicklyPanel(nullptr);
    // The lower-case name with a trailing no-break space is refused as already existing.
    screen.textNewCategory()->setText(QStringLiteral("location\u00a0"));
    screen.saveNewCategory(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("Cette catégorie existe déjà..."));

    screen.showCategories(nullptr);
    FeesCategoryManagementWindowController *window = screen.categoriesWindow();
    ASSERT_NE(window, nullptr);
    window->showPopOver(window->nwButton());
    // The window trims a leading space and a trailing narrow no-break space too. The form chooses
    // the name, and each name is offered once.
    window->category()->setText(QStringLiteral(" Navette\u202f"));
    window->save(nullptr);
    EXPECT_EQ(screen.category()->currentText(), QStringLiteral("Navette"));
    QStringList offertes;
    for (int i = 0; i < screen.category()->count(); ++i)
        offertes << screen.category()->itemText(i);
    EXPECT_EQ(offertes.count(QStringLiteral("Location")), 1);
    EXPECT_EQ(offertes.count(QStringLiteral("Navette")), 1);
}

TEST_F(ChargesScreen, CategoriesQuicklyAndInTheirWindow)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // An expense of category 3 makes that category in use for the deletions below.
    dossier.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) VALUES "
                                "(3, 'péage', 7.5, '2025-02-02 00:00:00.000', '');"));
    ChargesViewController screen;
    show(screen, dossier.path());
    struct Case {
        QString name;
        QString refusal;
    };
    // The cases run in order: "hébergement" is refused as existing, "HÉBERGEMENT" is accepted and
    // chosen, and an empty name is refused. One acceptance brings both combos to 15.
    const Case cases[] = {
        {QStringLiteral("hébergement"), QStringLiteral("Cette catégorie existe déjà...")},
        {QStringLiteral("HÉBERGEMENT"), QString()},
        {QString(), QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie.")},
    };
    for (const Case &c : cases) {
        screen.showAddCategoryQuicklyPanel(nullptr);
        screen.textNewCategory()->setText(c.name);
        const int alerts = presenter.alerts.size();
        screen.saveNewCategory(nullptr);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(presenter.alerts.size(), alerts) << c.name.toStdString();
            EXPECT_EQ(screen.category()->currentText(), c.name);
            // An accepted name closes the quick pop-over.
            EXPECT_FALSE(screen.popOver()->isVisible());
        } else {
            ASSERT_EQ(presenter.alerts.size(), alerts + 1) << c.name.toStdString();
            EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Frais professionnels"));
            EXPECT_EQ(presenter.alerts.last().message, c.refusal);
        }
    }
    EXPECT_EQ(screen.category()->count(), 15);
    EXPECT_EQ(screen.sortedCategory()->count(), 15);

    // The window: deleting "Kilométrage", a category in use and an unused one removes the last only.
    screen.showCategories(nullptr);
    FeesCategoryManagementWindowController *window = screen.categoriesWindow();
    ASSERT_NE(window, nullptr);
    // The window's delegate is the screen, so changes made in the window reach the screen's
    // combos.
    EXPECT_EQ(window->delegate(), static_cast<chargesTabProtocol *>(&screen));
    // The delete button only shows once rows are selected.
    EXPECT_FALSE(window->delSelectedButton()->isVisibleTo(window));
    const QList<QVariantMap> &rows = window->list()->lignes();
    ASSERT_EQ(rows.size(), 15);
    for (int i = 0; i < rows.size(); ++i) {
        const int id = rows[i].value(QStringLiteral("Id")).toInt();
        // Ids 1 (Kilométrage), 3 (in use by the péage expense) and 4 (unused) are selected; only 4
        // is removed, leaving 14. Several selected rows also hide the modify button.
        if (id == 1 || id == 3 || id == 4)
            window->list()->selectionModel()->select(window->list()->model()->index(i, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    EXPECT_TRUE(window->delSelectedButton()->isVisibleTo(window));
    EXPECT_FALSE(window->modifButton()->isVisibleTo(window));
    window->deleteSelectedItems(nullptr);
    EXPECT_EQ(window->list()->lignes().size(), 14);
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des catégories de frais"));
    // The alert has one line per refused category: the one in use gets its reason, and Kilométrage
    // gets the plain refusal.
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral("Cette catégorie est utilisée par des frais : elle ne peut pas être supprimée.\n"
                             "Cette catégorie ne peut pas être supprimée."));
    // The screen's lists follow at once.
    EXPECT_EQ(screen.category()->count(), 14);
    // The deleted category is gone from the form's combo at once.
    EXPECT_LT(screen.category()->findText(QStringLiteral("Carburant")), 0);

    // A new name and a rename, told to the screen.
    window->showPopOver(window->nwButton());
    window->category()->setText(QStringLiteral("Péages"));
    window->save(nullptr);
    // A category created in the window becomes the form's choice; an empty name is refused.
    EXPECT_EQ(screen.category()->currentText(), QStringLiteral("Péages"));
    window->showPopOver(window->nwButton());
    window->category()->clear();
    window->save(nullptr);
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie."));

    // The window takes a name already there: both categories are offered, and an expense
    // of the second one keeps it when it is modified.
    window->showPopOver(window->nwButton());
    // The window accepts a name that already exists and gives it a new id. Both ids are offered,
    // and an expense of the twin keeps the twin's id after an edit, so the form selects by id
    // rather than by text.
    window->category()->setText(QStringLiteral("Autoroute"));
    window->save(nullptr);
    const int twin = dossier.scalarInt(QStringLiteral("SELECT MAX(ft_id) FROM fraistypes;"));
    ASSERT_NE(twin, 3);
    EXPECT_TRUE(ComboBoxPopUp::selectId(screen.category(), 3));
    EXPECT_TRUE(ComboBoxPopUp::selectId(screen.category(), twin));
    dossier.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) VALUES "
                                "(?, 'jumeau', 3, '2025-02-03 00:00:00.000', '');"),
                 {twin});
    // The expense was inserted behind the screen, so the list is reloaded by hand.
    screen.listItems();
    screen.list()->selectRow(rowOfNote(screen, QStringLiteral("jumeau")));
    screen.edit(screen.editBttn());
    screen.note()->setText(QStringLiteral("jumeau modifié"));
    screen.save(nullptr);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT f_categorie FROM frais WHERE f_details = 'jumeau modifié';")),
              twin);
}

TEST_F(ChargesScreen, TheCategoriesWindowFollowsTheDossierTheMainWindowHoldsOpen)
{
    TestDossier first{TestDossier::Nouveau{}};
    TestDossier second{TestDossier::Nouveau{}};
    // The second dossier has one extra category, making 15 against 14.
    second.exec(QStringLiteral("INSERT INTO fraistypes (ft_type) VALUES ('Costumes');"));
    ChargesViewController screen;
    show(screen, first.path());
    screen.showCategories(nullptr);
    FeesCategoryManagementWindowController *window = screen.categoriesWindow();
    ASSERT_EQ(window->list()->lignes().size(), 14);

    window->showPopOver(window->nwButton());
    // Switching dossier hides the window and its pop-over and reloads the categories from the new
    // dossier.
    screen.updateContext({second.path(), false, jour});
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->addPopOver()->isVisible());
    EXPECT_EQ(window->list()->lignes().size(), 15);
    window->showPopOver(window->nwButton());
    window->category()->setText(QStringLiteral("Partitions"));
    // New categories are written only into the dossier now open.
    window->save(nullptr);
    EXPECT_EQ(second.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fraistypes WHERE ft_type = 'Partitions';")), 1);
    EXPECT_EQ(first.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fraistypes WHERE ft_type = 'Partitions';")), 0);

    // Closing the dossier empties the window's list.
    screen.updateContext({QString(), false, jour});
    EXPECT_TRUE(window->list()->lignes().isEmpty());

    // Escape closes it as any auxiliary window.
    screen.updateContext({first.path(), false, jour});
    screen.showCategories(nullptr);
    ASSERT_TRUE(window->isVisible());
    // The window must be active for Escape to reach it.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ChargesScreen, ClosedWithTheKeyboardInAPickerItStoresNoDate)
{
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    // Made on the heap so it can be deleted while a picker still holds the keyboard.
    auto *screen = new ChargesViewController;
    show(*screen, dossier.path());
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // Chosen dates: the pickers take the keyboard.
    screen->period()->setCurrentIndex(3);
    screen->periodHasChanged(screen->period());
    // The date stored when the chosen-dates period is picked, used as the reference below.
    const QDate stored = Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_debut"), dossier.path());
    screen->periodFrom()->setFocus();
    // The date is changed while the picker has focus, so that editing is still open.
    screen->periodFrom()->setDate(screen->periodFrom()->date().addYears(-1));
    ASSERT_TRUE(screen->periodFrom()->hasFocus());
    // The window goes with the keyboard in the picker: its editing ends after the screen is gone.
    delete screen;
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_debut"), dossier.path()), stored);
}

TEST_F(ChargesScreen, ColumnWidthsWithTheBalancingOption)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ChargesViewController screen;
    show(screen, dossier.path());
    // The widths stored on the first showing, with the balancing option at its default. With
    // balancing off, a new screen reads them back unchanged.
    const QList<int> balanced = {107, 115, 100, 64, 572, 50};
    const QStringList keys = {"Frais_Col_Date", "Frais_Col_Categorie", "Frais_Col_Montant", "Frais_Col_Unite",
                              "Frais_Col_Note",  "Frais_Col_Fichier"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(prefs::readInt(keys[i]), balanced[i]) << keys[i].toStdString();
    prefs::writeBool(QStringLiteral("Prefs_Equilibrer_Colonnes"), false);
    ChargesViewController again;
    show(again, dossier.path());
    EXPECT_EQ(again.columnWidths(), balanced);
}

TEST_F(ChargesScreen, TheToolButtonsFollowThePaneAreaAsThePanelOpensAndCloses)
{
    TestDossier dossier{TestDossier::Exemple{2, jour}};
    // Window width, then whether the pane area is 700 points or less with the panel open.
    for (const auto &[width, narrowWhenOpen] : {std::pair{1000, true}, std::pair{1400, false}}) {
        ChargesViewController screen;
        show(screen, dossier.path());
        screen.resize(width, 700);
        screen.show();
        QApplication::processEvents();
        auto shown = [&] {
            return !screen.pdfBttn()->isHidden() && !screen.csvBttn()->isHidden() &&
                   !screen.categoriesButton()->isHidden();
        };
        // When the pane area is 700 or less with the panel open, the PDF, CSV and categories
        // buttons are hidden; closing the panel shows them again.
        screen.toggleRightView(nullptr);
        EXPECT_EQ(screen.leftView()->width() <= 700, narrowWhenOpen) << width;
        EXPECT_EQ(shown(), !narrowWhenOpen) << width;
        screen.toggleRightView(nullptr);
        EXPECT_GT(screen.leftView()->width(), 700) << width;
        EXPECT_TRUE(shown()) << width;

        // Modifying a row: the form's buttons follow the same rule.
        screen.list()->selectRow(0);
        screen.edit(screen.editBttn());
        EXPECT_EQ(shown(), !narrowWhenOpen) << width;
        EXPECT_EQ(screen.editBttn()->isHidden(), narrowWhenOpen) << width;
    }
}

TEST_F(ChargesScreen, EveryEmployerSliceIsNamedEvenWhenTooNarrowForItsName)
{
    // One employer who takes most of the kilometres, and many small ones
    // whose slices cannot hold their long names.
    TestDossier dossier{TestDossier::Nouveau{}};
    // Fourteen employers with long names, each with one contract and one linked kilometre expense:
    // 2000 km for the first and 22 to 34 for the others, so most slices are thin.
    for (int i = 1; i <= 14; ++i) {
        dossier.exec(QStringLiteral("INSERT INTO employeurs (e_id, e_raison_sociale) VALUES (?, ?);"),
                     {100 + i, QStringLiteral("Compagnie théâtrale numéro %1 de la région").arg(i)});
        dossier.exec(QStringLiteral("INSERT INTO contrats (c_id, c_employeur_id, c_emploi_id, c_debut_contrat, "
                                    "c_fin_contrat, c_effectue) VALUES (?, ?, 1, '2025-02-01 00:00:00.000', "
                                    "'2025-02-01 00:00:00.000', 1);"),
                     {i, 100 + i});
        dossier.exec(QStringLiteral("INSERT INTO frais (f_id, f_categorie, f_details, f_montant, f_date, f_fichier) "
                                    "VALUES (?, 1, '', ?, '2025-02-01 00:00:00.000', '');"),
                     {i, i == 1 ? 2000 : 20 + i});
        dossier.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (?, ?);"), {i, i});
    }
    ChargesViewController screen;
    show(screen, dossier.path());
    screen.show();
    // Bottom segment 2 shows the charts, and graph segment 1 the employer pie.
    screen.bttnChoiceBottom()->setSelectedSegment(2);
    screen.switchBottomViews(nullptr);
    screen.graphChoice()->setSelectedSegment(1);
    screen.showHide(nullptr);
    QApplication::processEvents();

    const PieChart *pie = screen.pieEmployeurs();
    ASSERT_EQ(pie->slices().size(), 14);
    const QList<PieChart::SliceLabel> labels = pie->sliceLabels();
    ASSERT_EQ(labels.size(), 14);
    // Each label carries its slice's text, lies inside the chart, and overlaps no other label.
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels.at(i).text, pie->slices().at(i).label);
        EXPECT_TRUE(QRectF(pie->rect()).contains(labels.at(i).rect)) << i;
        for (int j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels.at(i).rect.intersects(labels.at(j).rect)) << i << " " << j;
    }
    // Beside the pie, each on a tag of its slice's colour.
    EXPECT_TRUE(labels.last().tag.isValid());
}

TEST_F(ChargesScreen, Screenshots)
{
    TestDossier dossier{TestDossier::Exemple{2, jour}};
    // Each kilometre expense is linked to the lowest contract id, so the employer chart has data
    // to draw.
    dossier.exec(QStringLiteral(
        "INSERT INTO contrats_frais (contrat_id, frais_id) SELECT MIN(c_id), f_id FROM contrats, frais "
        "WHERE f_categorie = 1 GROUP BY f_id;"));
    ChargesViewController screen;
    show(screen, dossier.path());
    screen.show();
    const char *names[] = {"expenses-list.png", "expenses-totals.png", "expenses-charts.png"};
    // Panes 0 to 2 are the list, the totals and the charts, each captured to its own file.
    for (int pane = 0; pane < 3; ++pane) {
        screen.bttnChoiceBottom()->setSelectedSegment(pane);
        screen.switchBottomViews(nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(widgettesting::grabToPng(screen, widgettesting::screenshotPath(QStringLiteral("taxes"),
                                                                                  QString::fromLatin1(names[pane]))));
    }
    screen.graphChoice()->setSelectedSegment(1);
    screen.showHide(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(
        screen, widgettesting::screenshotPath(QStringLiteral("taxes"), QStringLiteral("expenses-charts-employers.png"))));
    // Back on the list, row 0 is opened for editing so the form appears in the capture.
    screen.bttnChoiceBottom()->setSelectedSegment(0);
    screen.switchBottomViews(nullptr);
    screen.list()->selectRow(0);
    screen.edit(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(
        screen, widgettesting::screenshotPath(QStringLiteral("taxes"), QStringLiteral("expenses-form.png"))));
    // The categories window is captured as its own window.
    screen.showCategories(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(*screen.categoriesWindow(),
                                         widgettesting::screenshotPath(QStringLiteral("taxes"), QStringLiteral("expenses-categories.png"))));
}
