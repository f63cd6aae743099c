// The quote editor, the catalogue window and the discounts window.
#include "ManagerScreenFixture.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "kit/controls/RVSwitch.h"
#include "manager/Remises.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"
#include "kit/WindowPlacement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>

#include <memory>

// The two catalogue items below are created in the new dossier before each test body runs, both in
// one group, so any test can add lines and quotes that use them.
class EditorTest : public ManagerScreenTest {
protected:
    // Priced 100 per person, so a line with 2 persons comes to 200. This initializer runs after
    // the base members are built, so db already points at the dossier.
    int musicien = prestation(QStringLiteral("Orchestre"), QStringLiteral("Musicien"), 100, true);
    // Flat 900, not per person. This second call finds the group made for musicien instead of
    // adding another.
    int bal = prestation(QStringLiteral("Orchestre"), QStringLiteral("Bal musette"), 900);

    // Switches to pane 1, where the screen lists quotes, before asking for a new quote, then
    // returns the editor the screen keeps.
    NewPropositionWindowController *nouvelle()
    {
        pane(1);
        screen->showNewPropositions(nullptr);
        return screen->newPropositionWindowController();
    }
    // Adds one line the way a user would. It opens the add-line pop-over and picks the item's
    // group by the id the catalogue gives. It runs the group handler before the item is looked up
    // in linePerformance, then types the persons and confirms. Each ASSERT returns from this
    // helper only, so the caller goes on after a failed pick.
    void ajouteLigne(NewPropositionWindowController *e, int item, const QString &personnes)
    {
        e->showNewPerformance(e->addLineButton());
        Prestations catalogue(db);
        ASSERT_TRUE(ComboBoxPopUp::selectId(e->lineGroup(), catalogue.prestation(item)->groupeId));
        e->changeGroup(e->lineGroup());
        ASSERT_TRUE(ComboBoxPopUp::selectId(e->linePerformance(), item));
        e->changePerformance(e->linePerformance());
        e->linePersons()->setText(personnes);
        // Confirming can refuse the persons text; PersonsNoShowHoldsAddNoLine relies on the
        // pop-over then staying open.
        e->addNewPerformance(nullptr);
    }
};

// Checks a blank editor's defaults, then builds a total step by step. Three lines of 2 persons at
// 100 give 600. Charges in mode 1 add 50, for 650. Discount id 3, at 10 %, leaves 585, which is
// the amount saved and listed.
TEST_F(EditorTest, ANewQuoteIsWrittenFromItsLines)
{
    NewPropositionWindowController *e = nouvelle();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->isNew());
    EXPECT_EQ(e->startTime()->time(), QTime(20, 0));
    EXPECT_TRUE(e->durationSwitch()->isOn());
    EXPECT_EQ(e->town()->text(), QStringLiteral("Inconnue"));

    for (int i = 0; i < 3; ++i)
        ajouteLigne(e, musicien, QStringLiteral("2"));
    EXPECT_EQ(e->lineTotal()->text(), QStringLiteral("200,00 €"));
    EXPECT_EQ(e->lines()->rowCount(), 3);
    EXPECT_EQ(e->lines()->item(0, 3)->text(), QStringLiteral(" (2 personnes)"));
    EXPECT_EQ(e->total()->text(), QStringLiteral("600,00 €"));
    // In charges mode 1 the amount is added to the total, as 600 becoming 650 shows; changeTax is
    // run by hand once both fields are set.
    e->charges()->setCurrentIndex(1);
    e->chargesAmount()->setText(QStringLiteral("50"));
    e->changeTax(e->charges());
    EXPECT_EQ(e->total()->text(), QStringLiteral("650,00 €"));
    // The discount is picked by its id, 3, whose title reads 10 %. Switching it on is a separate
    // step with its own handler.
    ASSERT_TRUE(ComboBoxPopUp::selectId(e->discount(), 3));
    EXPECT_EQ(e->discount()->currentText(), QStringLiteral("10,00 %"));
    e->changeDiscount(e->discount());
    e->discountSwitch()->setOn(true);
    e->changeIsDiscounted(e->discountSwitch());
    EXPECT_EQ(e->discountedTotal()->text(), QStringLiteral("585,00 €"));
    EXPECT_EQ(e->discountNote()->text(), QStringLiteral("Pour 5 contrats"));

    // Nothing is written without a wording, nor with charges that are not a number.
    e->save(nullptr);
    e->wording()->setText(QStringLiteral("Fête de l'été"));
    e->chargesAmount()->setText(QStringLiteral("50 euros"));
    // Second refusal: the wording is now set but the charges text holds letters, so each save
    // raises its own alert and neither writes a row.
    e->save(nullptr);
    EXPECT_EQ(alertes(), (QStringList{QStringLiteral("Proposition / Un libellé ainsi qu'au moins un élément sont "
                                                     "nécessaires."),
                                      QStringLiteral("Proposition / « Charges » doit être un nombre.")}));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositionslibelles;")), 0);

    // A comma decimal is accepted where "50 euros" was not.
    e->chargesAmount()->setText(QStringLiteral("50,00"));
    e->save(nullptr);
    EXPECT_FALSE(e->isVisible());
    const int id = PropositionsLibelles(db).idPourLibelle(QStringLiteral("Fête de l'été"));
    ASSERT_GT(id, 0);
    // The stored amount to pay is the discounted 585, not the 650 before the discount.
    EXPECT_DOUBLE_EQ(PropositionsLibelles(db).montants(id).aRegler, 585);
    // The screen heard of it.
    ASSERT_EQ(screen->list()->rowCount(), 1);
    EXPECT_EQ(screen->list()->item(0, 4)->text(), QStringLiteral("585,00 €"));
    // Saving also stores the chosen charges mode, 1, in the preferences.
    EXPECT_EQ(prefs::readInt(QStringLiteral("Propositions_Tax")), 1);
}

// Checks the singular and plural label, the note explaining a total clamped at zero, and the blank
// totals while the charges text is not a number. One person at 100 with the 200 € discount (id 7)
// pays 0; adding 150 in charges gives 250 − 200 = 50.
TEST_F(EditorTest, TheAmountsSayWhatTheTotalsCannotShow)
{
    NewPropositionWindowController *e = nouvelle();
    ajouteLigne(e, musicien, QStringLiteral("1"));
    EXPECT_EQ(e->linePersonsLabel()->text(), QStringLiteral("personne ="));
    e->linePersons()->setText(QStringLiteral("3"));
    // The label follows the field at once, but the line already added keeps its 1 person.
    EXPECT_EQ(e->linePersonsLabel()->text(), QStringLiteral("personnes ="));
    EXPECT_EQ(e->lines()->item(0, 3)->text(), QStringLiteral(" (1 personne)"));
    // Hidden while the totals leave nothing unexplained.
    EXPECT_TRUE(e->amountsNote()->isHidden());

    // 200 € off 100: nothing to pay, and the editor says why.
    ASSERT_TRUE(ComboBoxPopUp::selectId(e->discount(), 7));
    e->changeDiscount(e->discount());
    e->discountSwitch()->setOn(true);
    e->changeIsDiscounted(e->discountSwitch());
    EXPECT_EQ(e->total()->text(), Functions::montantEnEuros(100));
    EXPECT_EQ(e->discountedTotal()->text(), Functions::montantEnEuros(0));
    EXPECT_EQ(e->amountsNote()->text(), QStringLiteral("La remise dépasse le total : le montant à régler est ramené "
                                                       "à %1.").arg(Functions::montantEnEuros(0)));
    EXPECT_TRUE(e->amountsNote()->isVisible());

    // Added charges that are not a number: said at once, no total, and refused by the save.
    e->wording()->setText(QStringLiteral("Goûter"));
    e->charges()->setCurrentIndex(1);
    e->chargesAmount()->setText(QStringLiteral("abc"));
    // The handler is run by hand after the text change; the note now carries the charges error in
    // place of the discount note.
    e->changeTax(e->charges());
    EXPECT_EQ(e->amountsNote()->text(), QStringLiteral("« Charges » doit être un nombre."));
    EXPECT_TRUE(e->total()->text().isEmpty());
    EXPECT_TRUE(e->discountedTotal()->text().isEmpty());
    e->save(nullptr);
    EXPECT_EQ(alertes(), QStringList{QStringLiteral("Proposition / « Charges » doit être un nombre.")});
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositionslibelles;")), 0);
    // A refused save leaves the editor open with its input.
    EXPECT_TRUE(e->isVisible());

    // 150 added: 250 - 200 leaves 50 to pay, and the note goes.
    e->chargesAmount()->setText(QStringLiteral("150"));
    e->changeTax(e->charges());
    EXPECT_EQ(e->discountedTotal()->text(), Functions::montantEnEuros(50));
    EXPECT_TRUE(e->amountsNote()->isHidden());
    e->save(nullptr);
    EXPECT_FALSE(e->isVisible());
    ASSERT_EQ(screen->list()->rowCount(), 1);
    // The list shows the 50 that was saved, the same figure as the editor's discounted total.
    EXPECT_EQ(screen->list()->item(0, 4)->text(), Functions::montantEnEuros(50));
}

TEST_F(EditorTest, GoneWithTheKeyboardInTheChargesItRunsNoHandlerOnTheWayOut)
{
    NewPropositionWindowController *e = nouvelle();
    ajouteLigne(e, musicien, QStringLiteral("1"));
    // Charges mode 1 with no amount yet. The field then gets real keyboard focus, which needs the
    // window active first.
    e->charges()->setCurrentIndex(1);
    e->changeTax(e->charges());
    e->activateWindow();
    // hasFocus is checked only once the window system reports the editor active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    e->chargesAmount()->setFocus();
    ASSERT_TRUE(e->chargesAmount()->hasFocus());
    // The typed text has not yet passed through changeTax, so any handler run on the way out would
    // change the total.
    e->chargesAmount()->setText(QStringLiteral("50"));
    // Kept beyond the editor, the total its handler writes shows whether it ran
    // once the editor was half destroyed.
    std::unique_ptr<QLineEdit> total(e->total());
    const QString avant = total->text();
    total->setParent(nullptr);
    // The editor goes with the screen that made it, still open.
    delete screen;
    // Set to null so no later use reaches the deleted screen.
    screen = nullptr;
    // Unchanged text means no handler wrote to the total while the editor was being destroyed.
    EXPECT_EQ(total->text(), avant);
}

// Loads a quote written by the fixture, then saves it back under the same id. Bal at a flat 900
// plus musicien at 100 × 3 = 300, with 120 charges added, gives 1320; discount id 7, at 200 €,
// leaves 1120.
TEST_F(EditorTest, AnExistingQuoteIsLoadedAndSavedInPlace)
{
    const int id = quote(QStringLiteral("Gala"), {bal, musicien}, 120, true, 7);
    // Three persons on the musicien line only, so its row reads 300 rather than 100.
    dossier.exec(QStringLiteral("UPDATE propositions SET p_nbre_personnes = 3 WHERE p_prestationtype_id = ?;"),
                 {musicien});
    // A non-zero status and a zero duration flag, so the load must show the duration switch off,
    // and the save must write the status back as 0.
    dossier.exec(QStringLiteral("UPDATE propositionslibelles SET pl_statut = 1, pl_duree_flag = 0 WHERE pl_id = ?;"),
                 {id});
    pane(1);
    screen->list()->selectRow(0);
    // Opened from the list as a user would: select the row, then press the edit button.
    screen->edit(screen->editButton());
    NewPropositionWindowController *e = screen->newPropositionWindowController();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isNew());
    EXPECT_EQ(e->wording()->text(), QStringLiteral("Gala"));
    EXPECT_EQ(e->lines()->rowCount(), 2);
    EXPECT_EQ(e->lines()->item(1, 4)->text(), QStringLiteral("300,00 €"));
    // Index 1 is how charges added to the total load back, matching the true passed to quote().
    EXPECT_EQ(e->charges()->currentIndex(), 1);
    EXPECT_TRUE(e->discountSwitch()->isOn());
    EXPECT_EQ(e->discount()->currentText(), QStringLiteral("200,00 €"));
    EXPECT_FALSE(e->durationSwitch()->isOn());
    // The quote's own date from the fixture, not the date given to its lines.
    EXPECT_EQ(e->date()->date(), QDate(2024, 5, 7));
    EXPECT_EQ(e->discountedTotal()->text(), Functions::montantEnEuros(1120));

    // A later activation keeps what the form shows.
    e->windowDidBecomeKey();
    EXPECT_EQ(e->discount()->currentText(), QStringLiteral("200,00 €"));
    EXPECT_EQ(e->lines()->rowCount(), 2);

    // Row 0 is bal, since row 1 reads 300. After the delete, only the musicien line remains and
    // one propositions row is stored.
    e->lines()->selectRow(0);
    EXPECT_TRUE(e->deleteLineButton()->isVisible());
    e->deletePerformance(e->deleteLineButton());
    e->save(nullptr);
    // The wording keeps the same id, so the save updated the quote instead of adding one.
    EXPECT_EQ(PropositionsLibelles(db).idPourLibelle(QStringLiteral("Gala")), id);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT pl_statut FROM propositionslibelles WHERE pl_id = ?;"), {id}), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositions WHERE p_libelle_id = ?;"), {id}), 1);
}

// Persons text out of range leaves the pop-over open and adds no row. 2147483648 is one past the
// largest 32-bit int, and -3 is below zero. 100000 is accepted, so the upper bound is inclusive.
TEST_F(EditorTest, PersonsNoShowHoldsAddNoLine)
{
    NewPropositionWindowController *e = nouvelle();
    for (const char *personnes : {"2147483648", "-3"}) {
        ajouteLigne(e, musicien, QString::fromLatin1(personnes));
        EXPECT_EQ(e->lines()->rowCount(), 0) << personnes;
        EXPECT_TRUE(e->addLinePopOver()->isVisible()) << personnes;
    }
    EXPECT_EQ(alertes(), (QStringList{QStringLiteral("Proposition / « Nombre de personnes » ne peut pas dépasser "
                                                     "100\u202f000."),
                                      QStringLiteral("Proposition / « Nombre de personnes » ne peut pas être "
                                                     "négatif.")}));
    ajouteLigne(e, musicien, QStringLiteral("100000"));
    EXPECT_EQ(e->lines()->rowCount(), 1);
}

// Quick employer: name and town are both required, a name made only of blanks counts as none, and
// a trailing space does not make a new name. New discount: an amount with a space separator
// parses, the new entry is found by id, and duplicates and negative amounts are refused.
TEST_F(EditorTest, QuickEmployerAndNewDiscount)
{
    NewPropositionWindowController *e = nouvelle();
    e->showQuickEmployer(e->employer());
    EXPECT_TRUE(e->quickEmployerPopOver()->isVisible());
    // Field 0 holds the name and field 3 the town, as the alert asking for both shows.
    e->quickEmployerField(0)->setText(QStringLiteral("Mairie de Sète"));
    e->saveNewEmployer(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des employeurs / Veuillez renseigner le nom et la commune."));
    EXPECT_TRUE(e->quickEmployerPopOver()->isVisible());
    e->quickEmployerField(3)->setText(QStringLiteral("Sète"));
    e->saveNewEmployer(nullptr);
    EXPECT_FALSE(e->quickEmployerPopOver()->isVisible());
    EXPECT_EQ(e->employer()->currentText(), QStringLiteral("Mairie de Sète"));
    // Blanks around the name are no part of it.
    for (const char *nom : {"\u00a0 ", "Mairie de Sète "}) {
        e->showQuickEmployer(e->employer());
        // The first name is a non-breaking space followed by a space; the second is the employer
        // just saved plus a trailing space.
        e->quickEmployerField(0)->setText(QString::fromUtf8(nom));
        e->quickEmployerField(3)->setText(QStringLiteral("Sète"));
        e->saveNewEmployer(nullptr);
        EXPECT_TRUE(e->quickEmployerPopOver()->isVisible()) << nom;
        // Closed by hand, since each refusal leaves the pop-over open.
        e->quickEmployerPopOver()->ferme();
    }
    EXPECT_EQ(alertes().mid(alertes().size() - 2),
              (QStringList{QStringLiteral("Gestion des employeurs / Veuillez renseigner le nom et la commune."),
                           QStringLiteral("Gestion des employeurs / Cet établissement existe déjà...")}));

    e->showAddDiscountPopOver(nullptr);
    // "1 500", written with a space, is read as 1500.
    e->newDiscountAmount()->setText(QStringLiteral("1 500"));
    e->newDiscountUnit()->setCurrentIndex(1);
    e->newDiscountNote()->setText(QStringLiteral("Fidélité"));
    e->addDiscount(nullptr);
    EXPECT_FALSE(e->newDiscountPopOver()->isVisible());
    // Found by its id, however its title is written.
    const qint64 id = ComboBoxPopUp::selectedIdOf(e->discount());
    EXPECT_EQ(Remises(db).remise(int(id))->montant, 1500);
    EXPECT_EQ(e->discountNote()->text(), QStringLiteral("Fidélité"));
    // The amount field is reset to 0 once the discount is added.
    EXPECT_EQ(e->newDiscountAmount()->text(), QStringLiteral("0"));

    e->showAddDiscountPopOver(nullptr);
    e->newDiscountAmount()->setText(QStringLiteral("1500"));
    e->newDiscountUnit()->setCurrentIndex(1);
    // Same amount and unit as the discount just added: refused as a duplicate, with the pop-over
    // kept open.
    e->addDiscount(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des remises / Cette remise existe déjà..."));
    EXPECT_TRUE(e->newDiscountPopOver()->isVisible());

    // A negative amount would ask more than the total: the dossier would not open again.
    const int avant = e->discount()->count();
    e->newDiscountAmount()->setText(QStringLiteral("-50"));
    e->newDiscountUnit()->setCurrentIndex(1);
    e->addDiscount(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des remises / « Montant » ne peut pas être négatif."));
    EXPECT_EQ(e->discount()->count(), avant);
    // Checked in the database as well as in the combo.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM remises WHERE r_montant < 0;")), 0);
}

// The catalogue window opens on the first group and item of a new dossier, with its price.
// Duplicate group names are refused, a new item's price must parse, and an item used by a quote is
// not deleted.
TEST_F(EditorTest, TheCatalogueWindow)
{
    pane(1);
    screen->showPerformancesManagement(nullptr);
    PerformancesManagementWindowController *w = screen->performancesManagementWindowController();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->groupes()->currentText(), QStringLiteral("Animation"));
    EXPECT_EQ(w->prestations()->currentText(), QStringLiteral("Spectacle de Magie"));
    EXPECT_EQ(w->prix()->text(), Functions::montantEnEuros(1500));

    w->showNewGroupPopOver(nullptr);
    // Orchestre already exists, made for the fixture's musicien and bal.
    w->newGroupLabel()->setText(QStringLiteral("Orchestre"));
    w->addGroup(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des prestations / Cette prestation existe déjà..."));
    EXPECT_TRUE(w->newGroupPopOver()->isVisible());
    w->newGroupLabel()->setText(QStringLiteral("Cirque"));
    w->addGroup(nullptr);
    EXPECT_EQ(w->groupes()->currentText(), QStringLiteral("Cirque"));
    EXPECT_FALSE(w->newGroupPopOver()->isVisible());

    w->showNewPerformancePopOver(nullptr);
    // The per-person switch starts on in a fresh pop-over.
    EXPECT_TRUE(w->newPerformancePerPerson()->isOn());
    w->newPerformanceLabel()->setText(QStringLiteral("Jongleur"));
    // The trailing letter makes the price unparseable.
    w->newPerformancePrice()->setText(QStringLiteral("12,5x"));
    w->addPerformance(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Proposition / « Prix » doit être un nombre."));
    w->newPerformancePrice()->setText(QStringLiteral("250,50"));
    w->addPerformance(nullptr);
    EXPECT_EQ(w->prestations()->currentText(), QStringLiteral("Jongleur"));
    EXPECT_TRUE(w->parPersonne()->isOn());
    // After the add, the new item is selected with its per-person flag, and the pop-over's switch
    // reads off.
    EXPECT_FALSE(w->newPerformancePerPerson()->isOn());

    // What a quote uses stays.
    quote(QStringLiteral("Cirque"), {int(ComboBoxPopUp::selectedIdOf(w->prestations()))});
    w->deletePerformance(nullptr);
    w->deleteGroup(nullptr);
    // Four alerts in all: the duplicate group, the bad price, and one refusal for each delete.
    EXPECT_EQ(alertes().size(), 4);
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral("Cet élément est utilisé dans une proposition : il ne peut pas être supprimé."));
    // The item is still there and still selected.
    EXPECT_EQ(w->prestations()->currentText(), QStringLiteral("Jongleur"));
}

// Percent amounts parse with a comma or a dot alike. Duplicates, percents past 100 and negative
// euro amounts are refused, and a delete removes one entry.
TEST_F(EditorTest, TheDiscountsWindow)
{
    pane(1);
    screen->showDiscountsManagement(nullptr);
    DiscountsManagementWindowController *w = screen->discountsManagementWindowController();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->remises()->currentText(), QStringLiteral("5 %"));
    EXPECT_EQ(w->note()->text(), QStringLiteral("Pour deux contrats"));
    w->showPopOver(nullptr);
    // The unit left at its default gives a percent, as the title "12,5 %" shows.
    w->montant()->setText(QStringLiteral("12,5"));
    w->nouvelleNote()->setText(QStringLiteral("Saison"));
    w->addDiscount(nullptr);
    EXPECT_EQ(w->remises()->currentText(), QStringLiteral("12,5 %"));
    EXPECT_EQ(w->note()->text(), QStringLiteral("Saison"));
    w->showPopOver(nullptr);
    // 12.5 with a dot is the same value as 12,5, so it counts as a duplicate.
    w->montant()->setText(QStringLiteral("12.5"));
    w->addDiscount(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des remises / Cette remise existe déjà..."));
    // The amount field is reset to 0 even after a refusal.
    EXPECT_EQ(w->montant()->text(), QStringLiteral("0"));
    // A percentage past 100 would ask a negative amount.
    const int avant = w->remises()->count();
    w->montant()->setText(QStringLiteral("150"));
    w->addDiscount(nullptr);
    EXPECT_EQ(alertes().last(),
              QStringLiteral("Gestion des remises / Une remise en pourcentage doit être comprise entre 0 et 100 %."));
    EXPECT_EQ(w->remises()->count(), avant);
    // A negative amount in euros would ask more than a quote's total.
    w->montant()->setText(QStringLiteral("-50"));
    w->unite()->setCurrentIndex(1);
    w->addDiscount(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des remises / « Montant » ne peut pas être négatif."));
    EXPECT_EQ(w->remises()->count(), avant);
    // Deletes the selected discount, and the count drops by one.
    w->deleteDiscount(nullptr);
    EXPECT_EQ(w->remises()->count(), avant - 1);
}

// The editor floats over the main window: the catalogue it opens (modal) must
// float too, or the window manager keeps it under the editor, out of sight,
// while it blocks every other window.
TEST_F(EditorTest, TheCatalogueOpensAboveTheFloatingEditorAndBothCloseFromTheKeyboard)
{
    NewPropositionWindowController *e = nouvelle();
    // The editor sits at the floating level above the main window.
    ASSERT_EQ(windowplacement::level(*e), windowplacement::FloatingLevel);
    // Lists the key sequences of the window's own shortcuts, direct children only, so shortcuts
    // held by nested widgets are not counted.
    const auto touchesDe = [](QWidget *fenetre) {
        QList<QKeySequence> touches;
        for (const QShortcut *raccourci : fenetre->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
            touches << raccourci->key();
        return touches;
    };
    // The editor closes with Ctrl+W; Escape would drop a quote being written.
    EXPECT_TRUE(touchesDe(e).contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
    ASSERT_TRUE(e->isVisible());
    // Escape must leave the editor open.
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_TRUE(e->isVisible());
    // Opened from the editor, not from the screen.
    e->showPerformancesManagement(nullptr);
    PerformancesManagementWindowController *catalogue = e->performancesManagementWindowController();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(catalogue->isVisible());
    EXPECT_EQ(windowplacement::level(*catalogue), windowplacement::FloatingLevel);
    // And it closes from the keyboard, as the other windows do.
    EXPECT_TRUE(touchesDe(catalogue).contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
    // Unlike the editor, the catalogue does close on Escape.
    QTest::keyClick(catalogue, Qt::Key_Escape);
    EXPECT_FALSE(catalogue->isVisible());
    catalogue->close();
}

// Each showing starts in the wording: the focus left on "Enregistrer" by the
// last save would turn the first space typed into another save.
TEST_F(EditorTest, EachShowingStartsInTheWording)
{
    // The editor is closed and shown again twice. Each time, focus is first put in the town field,
    // which the reopened editor must not keep.
    NewPropositionWindowController *e = nouvelle();
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        // Made active so setFocus really moves the focus that the check reads.
        QApplication::setActiveWindow(e);
        e->town()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), e->town());
        e->close();
        e = nouvelle();
        QApplication::setActiveWindow(e);
        // Lets the activation and focus events run before the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), e->wording());
    }
}
