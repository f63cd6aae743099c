// The contracts screen as a user drives it: listing and filters, the entry
// form with its save, refusals, modification, duplication, deletion and
// flags, templates, linked expenses and the quick add of an employer.
#include "ContractsScreenTesting.h"
#include "DossierTenuAilleurs.h"

#include "base/TextView.h"
#include "contracts/ui/CalendrierPlage.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/FormHeader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace contractstesting;

namespace {

// Reads the count straight from the dossier's contracts table, so the tests check what was stored
// and not only what the screen lists.
int contrats(const TestDossier &dossier) { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")); }

TEST(ContractsScreen, AShowingListsTheDossierAndNoDossierClearsIt)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 3, 5)}};
    Fichiers ouverture;
    // The example dossier is opened once through Fichiers before the screen shows it, as the
    // application opens a dossier before its screens.
    ouverture.openV4(dossier.path());
    Ecran e;
    e.montre(dossier.path());
    // The list holds one row per stored contract; the listed period is "tous", so no date filter
    // leaves any out.
    EXPECT_EQ(e.screen->modele()->rowCount(), contrats(dossier));
    EXPECT_EQ(e.screen->periodeListee(), QStringLiteral("tous"));
    EXPECT_GT(e.screen->contratsPopUpEmployeur()->count(), 1);
    // The templates menu begins with its two fixed entries, its title and the entry that opens the
    // templates window; any template comes after them.
    EXPECT_EQ(e.screen->contratsPopUpNouveauxModeles()->itemText(0), QStringLiteral("Modèles"));
    EXPECT_EQ(e.screen->contratsPopUpNouveauxModeles()->itemText(1), QStringLiteral("Gérer les modèles..."));
    EXPECT_TRUE(e.screen->isRightViewCollapsed());

    // An empty path shows no dossier: the list and the employers pop-up are emptied, and the
    // templates menu keeps only its two fixed entries.
    e.montre(QString());
    EXPECT_EQ(e.screen->modele()->rowCount(), 0);
    EXPECT_EQ(e.screen->contratsPopUpEmployeur()->count(), 0);
    EXPECT_EQ(e.screen->contratsPopUpNouveauxModeles()->count(), 2);
    // With nothing listed, the hours grid and the statistics grid still show their fixed rows,
    // with zero values.
    EXPECT_EQ(e.screen->contratsGrilleHeures()->item(1, 1)->text(), QStringLiteral("0 h"));
    // The grids' own rows before any listing.
    ASSERT_EQ(e.screen->contratsGrilleStats()->rowCount(), 5);
    EXPECT_EQ(e.screen->contratsGrilleStats()->item(0, 0)->text(), QStringLiteral("Jours"));
    EXPECT_EQ(e.screen->contratsGrilleStats()->item(2, 1)->text(), QStringLiteral("0"));
    // The salaries list keeps two rows of its own, its amounts at 0 €.
    ASSERT_EQ(e.screen->salairesListe()->rowCount(), 2);
    EXPECT_EQ(e.screen->salairesListe()->item(1, 3)->text(), QStringLiteral("0 €"));
}

TEST(ContractsScreen, ANewContractIsTypedAndSaved)
{
    DossierContrats dossier;
    Ecran e;
    e.montre(dossier.path());
    // addEverything opens the form for a new contract: state "ajout", header "Nouveau", one worked
    // day of 12 hours on the screen's today, 5 March 2025 for a default Ecran as the dates
    // expected show.
    e.screen->addEverything(nullptr);
    ASSERT_FALSE(e.screen->isRightViewCollapsed());
    // While a new contract is open the controller reports that it can be cancelled; after the save
    // it no longer does.
    EXPECT_TRUE(e.controller.cancels());
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(e.screen->panelHeader()->text(), QStringLiteral("Nouveau"));
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("1"));
    EXPECT_EQ(e.screen->contratsJoursLbl()->text(), QStringLiteral("jour"));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("12"));
    EXPECT_EQ(e.screen->contratsDateDebut()->date(), e.aujourdhui);
    EXPECT_EQ(e.screen->datesTravaillees(), QStringList{QStringLiteral("05/03/2025")});
    EXPECT_EQ(e.screen->anneeEncaissement()->currentText(), QStringLiteral("2025"));

    // choisit picks the 4th and the two days after it: 4, 5 and 6 March 2024, 3 days, 3 × 12 = 36
    // hours, the end moved to the 6th and the cash-in year following the contract to 2024 rather
    // than today's 2025.
    e.screen->calendrier()->choisit(QDate(2024, 3, 4), 2);
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("3"));
    EXPECT_EQ(e.screen->contratsJoursLbl()->text(), QStringLiteral("jours"));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("36"));
    EXPECT_EQ(e.screen->contratsDateFin()->date(), QDate(2024, 3, 6));
    EXPECT_EQ(e.screen->anneeEncaissement()->currentText(), QStringLiteral("2024"));
    // Deduction 2 on a gross of 123,45 gives 98,76 after deduction, 123,45 × 0,8, once
    // contratsAbattement has recomputed it.
    ComboBoxPopUp::selectId(e.screen->contratsPopUpAbattement(), 2);
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("123,45"));
    e.screen->contratsAbattement(nullptr);
    EXPECT_EQ(e.screen->contratsBrutApresAbattement()->text(), Functions::montantEnEuros(98.76));
    // The note is stored exactly as typed, its tags included.
    tape(e.screen->contratsNote(), QStringLiteral("<i>pas</i> d'italique"));

    e.screen->contratsValider(nullptr);
    EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(contrats(dossier), 1);
    // One row, its worked days joined by commas, the gross with a decimal point and the cash-in
    // year taken from the contract.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_dates_travaillees || '|' || c_nbre_heures || '|' || "
                                                "c_salaire_brut || '|' || c_note || '|' || c_annee_encaissement "
                                                "FROM contrats;")),
              QStringLiteral("04/03/2024,05/03/2024,06/03/2024|36|123.45|<i>pas</i> d'italique|2024"));
    // After a save the list shows the new row, the form closes and the edit state is cleared.
    EXPECT_EQ(e.screen->modele()->rowCount(), 1);
    EXPECT_TRUE(e.screen->isRightViewCollapsed());
    EXPECT_FALSE(e.controller.cancels());
    EXPECT_EQ(e.screen->etatEditionDonnees(), QString());
}

TEST(ContractsScreen, ARefusedSaveKeepsTheFormAsTyped)
{
    DossierContrats dossier;
    Ecran e;
    e.montre(dossier.path());
    e.screen->addEverything(nullptr);
    // 29 days is above the 28 allowed in one month, so the save is refused with one alert titled
    // "Nouveau contrat" and nothing is stored.
    tape(e.screen->contratsJours(), QStringLiteral("29"));
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("12,345"));
    e.screen->contratsSalaireNet()->clear();
    e.screen->contratsValider(nullptr);
    ASSERT_EQ(e.presenter.alerts.size(), 1);
    EXPECT_EQ(e.presenter.alerts[0].title, QStringLiteral("Nouveau contrat"));
    EXPECT_EQ(e.presenter.alerts[0].message,
              QStringLiteral("Vous ne pouvez pas déclarer plus de 28 jours de prestations dans le même mois."));
    EXPECT_EQ(contrats(dossier), 0);
    // The refused form stays open in "ajout" with the count and the three-decimal gross as typed;
    // the emptied net comes back as 0.
    EXPECT_FALSE(e.screen->isRightViewCollapsed());
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("29"));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("12,345"));
    EXPECT_EQ(e.screen->contratsSalaireNet()->text(), QStringLiteral("0"));

    // With a valid count, the next refusal comes from a gross that is not a number; the text typed
    // is kept.
    tape(e.screen->contratsJours(), QStringLiteral("1"));
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("12 euros"));
    e.screen->contratsValider(nullptr);
    EXPECT_EQ(e.presenter.alerts.last().message, QStringLiteral("« Salaire brut » doit être un nombre."));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("12 euros"));
    EXPECT_EQ(contrats(dossier), 0);

    // An empty gross is saved as 0 and shows 0.
    e.screen->contratsSalaireBrut()->clear();
    // A cleared gross no longer stops the save: the contract is stored with a gross of 0.
    e.screen->contratsValider(nullptr);
    EXPECT_EQ(contrats(dossier), 1);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats;")), 0.0);
}

// A contract being modified is not replaced without a word by another one
// chosen in the list, by the list read again or by another pane.
TEST(ContractsScreen, WhatWasTypedInAContractIsAskedAboutBeforeAnotherTakesItsPlace)
{
    DossierContrats dossier;
    // Two one-day contracts, a week apart; the second's 300 is the gross the form shows once it
    // takes the form.
    const qint64 premier = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 1, 1, 450, 12);
    const qint64 second = dossier.ajoute(QDate(2024, 3, 8), QDate(2024, 3, 8), 1, 1, 1, 300, 12);
    dossier.ajouteModele(QStringLiteral("Régie"), 2, 1, 3, 24, 456.78, 350);
    Ecran e;
    e.fenetre->show();
    e.montre(dossier.path());
    // The model's row of a contract by its id, -1 when it is not listed; the list's sort decides
    // the rows, so the tests never assume one.
    const auto rang = [&e](qint64 id) {
        for (int row = 0; row < e.screen->modele()->rowCount(); ++row)
            if (e.screen->modele()->ligne(row)->id == id)
                return row;
        return -1;
    };
    // On its start date, not on one of its flags, which a click would turn.
    const auto clique = [&e](int row) {
        // Clicks through the list's viewport, as the mouse does, so the screen's own handling of a
        // new selection runs.
        QTableView *liste = e.screen->contratsListe();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(row, 3)).center());
    };
    // The one selected row, -1 when none or several are selected, to compare the list's selection
    // with the contract in the form.
    const auto selection = [&e] {
        const QModelIndexList lignes = e.screen->contratsListe()->selectionModel()->selectedRows();
        return lignes.size() == 1 ? lignes.first().row() : -1;
    };
    // The first contract opened for modification, nothing typed yet.
    ASSERT_TRUE(e.screen->selectionneContrat(premier));
    e.screen->edit(nullptr);

    // Nothing typed: the other contract is loaded at once.
    clique(rang(second));
    EXPECT_TRUE(e.presenter.choices.isEmpty());
    EXPECT_EQ(e.screen->idLigneSelectionneeCachets(), second);
    clique(rang(premier));
    ASSERT_EQ(e.screen->idLigneSelectionneeCachets(), premier);
    // Typing a gross of 500 makes the form differ from the stored contract, so from here another
    // contract cannot take the form without a question.
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("500"));

    // "Annuler": the form, and the list's selection, stay on the first contract.
    e.presenter.answerChoices({2});
    // The answer queued beforehand is index 2, "Annuler": the question is asked once with the
    // title "Contrats", and the form, the typed 500, the "modif" state and the list's selection
    // all stay on the first contract.
    clique(rang(second));
    ASSERT_EQ(e.presenter.choices.size(), 1);
    EXPECT_EQ(e.presenter.choices[0].title, QStringLiteral("Contrats"));
    EXPECT_EQ(e.screen->idLigneSelectionneeCachets(), premier);
    EXPECT_EQ(selection(), rang(premier));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("500"));
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));
    // The edit button stays hidden while a contract is being modified.
    EXPECT_TRUE(e.screen->editBttn()->isHidden());

    // The statistics pane, and the list read again, ask the same way.
    e.presenter.answerChoices({2});
    // Segment 1 chosen and its action emitted, as a click on the bottom control would; answered
    // "Annuler", the control goes back to segment 0.
    e.screen->bttnChoiceBottom()->setSelectedSegment(1);
    emit e.screen->bttnChoiceBottom()->action(e.screen->bttnChoiceBottom());
    EXPECT_EQ(e.presenter.choices.size(), 2);
    EXPECT_EQ(e.screen->bttnChoiceBottom()->selectedSegment(), 0);
    e.presenter.answerChoices({2});
    // Listing the contracts again asks as well; refused, the form stays open with the 500 typed.
    e.screen->contratsListeLesContrats(QStringLiteral("tous"));
    EXPECT_EQ(e.presenter.choices.size(), 3);
    EXPECT_FALSE(e.screen->isRightViewCollapsed());
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("500"));

    // A template turns the form into a new contract, leaving the one being modified: asked too.
    e.presenter.answerChoices({2});
    // A template chosen from the menu would start a new contract; refused, the state stays "modif"
    // and the typed gross stays.
    e.screen->contratsPopupContratsModelesClick(QStringLiteral("Régie"));
    EXPECT_EQ(e.presenter.choices.size(), 4);
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("500"));

    // "Enregistrer": the first is saved, then the second takes the form.
    e.presenter.answerChoices({0});
    // Answer 0, "Enregistrer": the first contract is stored with its gross of 500, then the second
    // is loaded and shows 300,00.
    clique(rang(second));
    EXPECT_EQ(e.presenter.choices.size(), 5);
    EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats WHERE c_id = ?;"), {premier}), 500.0);
    EXPECT_EQ(e.screen->idLigneSelectionneeCachets(), second);
    EXPECT_EQ(selection(), rang(second));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("300,00"));
}

// Closing the form, by a save or by "Annuler", gives the keyboard to the
// list, never to the window's next control (the side bar's "Fichiers": a
// Space there would leave the screen).
TEST(ContractsScreen, ClosingTheFormGivesTheKeyboardToTheList)
{
    DossierContrats dossier;
    Ecran e;
    // A button put first in the window's layout, so it is the next control in the window when the
    // form closes, the one the keyboard must not reach.
    auto *fichiers = new QPushButton(QStringLiteral("Fichiers"), e.fenetre.get());
    static_cast<QBoxLayout *>(e.fenetre->layout())->insertWidget(0, fichiers);
    e.fenetre->show();
    QApplication::setActiveWindow(e.fenetre.get());
    e.montre(dossier.path());

    // Both ways of closing run through the same checks; addEverything on an open form closes it as
    // "Annuler".
    const std::vector<std::pair<const char *, std::function<void()>>> closings{
        {"save", [&] { e.screen->contratsValider(nullptr); }},
        {"cancel", [&] { e.screen->addEverything(nullptr); }},
    };
    for (const auto &[how, close] : closings) {
        SCOPED_TRACE(how);
        e.screen->addEverything(nullptr);
        ASSERT_FALSE(e.screen->isRightViewCollapsed());
        // The keyboard is put in a field of the form before each close.
        e.screen->contratsSalaireNet()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), e.screen->contratsSalaireNet());
        close();
        EXPECT_TRUE(e.screen->isRightViewCollapsed());
        EXPECT_EQ(QApplication::focusWidget(), e.screen->contratsListe());
    }
    // Only the "save" pass stored a contract; the "cancel" pass stored nothing.
    EXPECT_EQ(contrats(dossier), 1);
}

TEST(ContractsScreen, ClosedWithTheKeyboardInTheFormItRunsNoHandlerOnTheWayOut)
{
    DossierContrats dossier;
    Ecran e;
    // The screen as a window of its own, gone with the keyboard in a field of the form.
    auto *screen = new ContractsViewController;
    screen->setProtocols({&e.controller, &e.controller, nullptr, nullptr, nullptr});
    screen->resize(1600, 900);
    // Shown on the dossier, unlocked, on the Ecran's today.
    screen->showScreen({dossier.path(), false, e.aujourdhui}, nullptr);
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->addEverything(nullptr);
    screen->contratsSalaireBrut()->setFocus();
    ASSERT_TRUE(screen->contratsSalaireBrut()->hasFocus());
    screen->contratsSalaireBrut()->setText(QStringLiteral("100"));
    // Kept beyond the screen, the line its handler writes shows whether it ran
    // once the screen was half destroyed.
    std::unique_ptr<QLineEdit> abattu(screen->contratsBrutApresAbattement());
    // The line's text before the destruction; it is taken out of the screen's tree so that
    // deleting the screen leaves it alive, owned by the unique_ptr.
    const QString avant = abattu->text();
    abattu->setParent(nullptr);
    delete screen;
    // An unchanged text shows that no handler wrote to it while the screen was being destroyed.
    EXPECT_EQ(abattu->text(), avant);
}

TEST(ContractsScreen, ModifyDuplicateFlagAndDelete)
{
    DossierContrats dossier;
    // One contract of 1 March 2024 with a gross of 100, shown as 100,00 in the form.
    const qint64 id = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 1, 1, 100, 12);
    // Cashed two years after its start: a modification keeps that year.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_annee_encaissement = 2026;"));
    Ecran e;
    e.montre(dossier.path());
    ASSERT_EQ(e.screen->modele()->rowCount(), 1);
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    // A selected contract shows the edit and duplicate buttons.
    EXPECT_FALSE(e.screen->editBttn()->isHidden());
    EXPECT_FALSE(e.screen->contratsBttnDupliquer()->isHidden());
    e.screen->edit(nullptr);
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(e.screen->panelHeader()->text(), QStringLiteral("Modification"));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("100,00"));
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("250"));
    // The modification stores the new gross of 250 and keeps the cash-in year of 2026, and no
    // second contract appears.
    e.screen->contratsValider(nullptr);
    EXPECT_TRUE(e.presenter.alerts.isEmpty());
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats WHERE c_id = ?;"), {id}), 250.0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT c_annee_encaissement FROM contrats WHERE c_id = ?;"), {id}), 2026);
    EXPECT_EQ(contrats(dossier), 1);

    ASSERT_TRUE(e.screen->selectionneContrat(id));
    // Duplicating the selected contract adds a second row to both the dossier and the list.
    e.screen->contratsDupliquer(nullptr);
    EXPECT_EQ(contrats(dossier), 2);
    EXPECT_EQ(e.screen->modele()->rowCount(), 2);

    // The original's row is found by its id, since the copy may come first in the list.
    const int ligne = e.screen->modele()->ligne(0)->id == id ? 0 : 1;
    const int paye = e.screen->modele()->ligne(ligne)->paye;
    // Toggling "Paye" in the list writes the opposite of the row's value straight to the dossier.
    e.screen->basculeCoche(ligne, QStringLiteral("Paye"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT c_paye FROM contrats WHERE c_id = ?;"), {id}), paye == 1 ? 0 : 1);

    // All rows selected and deleted: both contracts go from the table and from the list.
    e.screen->contratsListe()->selectAll();
    e.screen->deleteSelectedItems(nullptr);
    EXPECT_EQ(contrats(dossier), 0);
    EXPECT_EQ(e.screen->modele()->rowCount(), 0);
}

TEST(ContractsScreen, ADossierGoneWhileShownIsNeverRecreatedAndEveryWriteFails)
{
    DossierContrats dossier;
    const qint64 id = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 1, 1, 100, 12);
    Ecran e;
    e.montre(dossier.path());
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->edit(nullptr);
    ASSERT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));

    // Deleted or moved away behind the application's back.
    ASSERT_TRUE(QFile::remove(dossier.path()));
    // The message names the dossier's file, test.tm4 here, and states that nothing was stored.
    const QString echec =
        QStringLiteral("Le dossier test.tm4 est introuvable : il a été déplacé ou supprimé. Rien n'a été enregistré.");
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("250"));
    // The save fails with that message alone, keeps the form as typed, and does not create the
    // file again.
    e.screen->contratsValider(nullptr);
    EXPECT_EQ(e.presenter.alertMessages(), QStringList{echec});
    // The form stays as typed, for the user to keep elsewhere.
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("250"));
    EXPECT_FALSE(QFile::exists(dossier.path()));

    // Duplicating and deleting fail the same way, one alert each, three in all; the directory then
    // holds no file at all, hidden ones included.
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->contratsDupliquer(nullptr);
    e.screen->contratsListe()->selectAll();
    e.screen->deleteSelectedItems(nullptr);
    EXPECT_EQ(e.presenter.alertMessages(), (QStringList{echec, echec, echec}));
    EXPECT_EQ(QDir(QFileInfo(dossier.path()).path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Another program writing to the dossier: the save says so and keeps the form
// as typed; once the dossier is free, the same form saves.
TEST(ContractsScreen, ASaveWhileAnotherProgramHoldsTheDossierSaysSoAndKeepsTheForm)
{
    DossierContrats dossier;
    const int employeur = dossier.ajouteEmployeur(QStringLiteral("ZINGA ZANGA"));
    const qint64 id = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 1, employeur, 100, 12);
    Ecran e;
    e.montre(dossier.path());
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->edit(nullptr);
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("250"));
    {
        // While this object lives another program holds the dossier; the save runs inside the
        // block, and the block's end frees the dossier before the next save.
        const DossierTenuAilleurs autreProgramme(dossier.path());
        ASSERT_TRUE(autreProgramme.tenu());
        e.screen->contratsValider(nullptr);
    }
    // One alert saying another program uses the dossier and nothing was changed; the form stays in
    // "modif" with 250 typed.
    EXPECT_EQ(e.presenter.alertMessages(),
              QStringList{QStringLiteral("L'enregistrement a échoué : le dossier est utilisé par un autre programme. "
                                         "Rien n'a été modifié.")});
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("250"));

    // The same form saved again with the dossier free: no new alert, and the gross of 250 is
    // stored.
    e.screen->contratsValider(nullptr);
    EXPECT_EQ(e.presenter.alertMessages().size(), 1);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats WHERE c_id = ?;"), {id}), 250.0);
}

// In a window too narrow for the tools beside the form, the form sets them
// aside; however it is left, they come back with the list.
TEST(ContractsScreen, TheFormClosedGivesTheListItsToolsAndFiltersBack)
{
    DossierContrats dossier;
    const qint64 id = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 1, 1, 100, 12);
    Ecran e;
    // 1366 by 768, a window the tests treat as too narrow for the tools beside the form.
    e.fenetre->resize(1366, 768);
    e.montre(dossier.path());
    const QList<QWidget *> outils = {e.screen->sortPanel(), e.screen->exportButton(), e.screen->exportCSV(),
                                     e.screen->contratsPopUpNouveauxModeles()};
    // Returns the object names of the tools that are hidden; an empty list means every tool is
    // shown.
    auto montres = [&] {
        QStringList caches;
        for (QWidget *w : outils)
            if (w->isHidden())
                caches.append(w->objectName());
        return caches;
    };
    ASSERT_EQ(montres(), QStringList());

    // The dossier moved away from outside, then "Nouveau", a save that fails and "Annuler".
    const QString ailleurs = dossier.path() + QStringLiteral(".ailleurs");
    // The dossier moved away, so the save below fails.
    ASSERT_TRUE(QFile::rename(dossier.path(), ailleurs));
    e.screen->addEverything(nullptr);
    ASSERT_FALSE(e.screen->isRightViewCollapsed());
    // Opening the form hides all four tools.
    EXPECT_EQ(montres().size(), outils.size());
    // The failed save leaves the form open; "Annuler" then closes it, ends the cancel state and
    // shows every tool again.
    e.screen->contratsValider(nullptr);
    EXPECT_EQ(e.presenter.alerts.size(), 1);
    EXPECT_FALSE(e.screen->isRightViewCollapsed());
    e.screen->addEverything(nullptr);
    EXPECT_TRUE(e.screen->isRightViewCollapsed());
    EXPECT_FALSE(e.controller.cancels());
    EXPECT_EQ(montres(), QStringList());

    // A contract being modified hides them whatever the width; "Annuler" brings them back too.
    ASSERT_TRUE(QFile::rename(ailleurs, dossier.path()));
    // With the dossier back, modifying a contract hides the tools as well, and "Annuler" brings
    // them back.
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->edit(nullptr);
    ASSERT_FALSE(e.screen->isRightViewCollapsed());
    EXPECT_EQ(montres().size(), outils.size());
    e.screen->addEverything(nullptr);
    EXPECT_TRUE(e.screen->isRightViewCollapsed());
    EXPECT_EQ(montres(), QStringList());
}

TEST(ContractsScreen, FiltersListAgainAndAreRemembered)
{
    DossierContrats dossier;
    const int a = dossier.ajouteEmployeur(QStringLiteral("A"));
    // One contract of employer A, and one of employer 1.
    dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 1, a);
    dossier.ajoute(QDate(2024, 3, 2), QDate(2024, 3, 2), 1, 1, 1);
    Ecran e;
    e.montre(dossier.path());
    EXPECT_EQ(e.screen->modele()->rowCount(), 2);
    ComboBoxPopUp::selectId(e.screen->contratsPopUpEmployeursTri(), a);
    // Filtering on A turns its switch on, lists A's contract only and stores both the employer id
    // and the active flag in the preferences.
    e.screen->contratsPopUpEmployeursTriChange(nullptr);
    EXPECT_TRUE(e.screen->contratsEmployeursTri()->isOn());
    EXPECT_EQ(e.screen->modele()->rowCount(), 1);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_EmployeursTri")), a);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_EmployeursTriActif")), 1);

    // Shown again, the filter holds.
    e.montre(dossier.path());
    // The stored filter holds when the screen shows the dossier again; resetTri turns the switch
    // off and both contracts come back.
    EXPECT_EQ(e.screen->modele()->rowCount(), 1);
    e.screen->resetTri(nullptr);
    EXPECT_FALSE(e.screen->contratsEmployeursTri()->isOn());
    EXPECT_EQ(e.screen->modele()->rowCount(), 2);

    e.screen->scEffectues()->setSelectedSegment(2);
    // Segment 2 of the state control lists neither contract.
    e.screen->contratsPopUpChoixTypeChange(nullptr);
    EXPECT_EQ(e.screen->modele()->rowCount(), 0);
    e.screen->resetTri(nullptr);

    // Custom days set without being stored hold while the same dossier is shown again.
    const QDate retenu = Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_debut"), dossier.path());
    // The period at index 3, its "Du" and "au" set to 2 March 2024: only the contract of that day
    // is listed.
    e.screen->contratsPeriode()->setCurrentIndex(3);
    e.screen->contratsPeriodeDu()->setDate(QDate(2024, 3, 2));
    e.screen->contratsPeriodeAu()->setDate(QDate(2024, 3, 2));
    e.screen->dateHasChanged(nullptr);
    EXPECT_EQ(e.screen->modele()->rowCount(), 1);
    e.montre(dossier.path());
    // Shown again, the custom days and the listing hold, and the stored preferred start date is
    // unchanged.
    EXPECT_EQ(e.screen->contratsPeriodeDu()->date(), QDate(2024, 3, 2));
    EXPECT_EQ(e.screen->modele()->rowCount(), 1);
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_debut"), dossier.path()), retenu);
    // The period set back to index 0 and listed again.
    e.screen->contratsPeriode()->setCurrentIndex(0);
    e.screen->contratsPeriodeChange(nullptr);
}

// The templates' pull-down menu chooses nothing behind the user's back: the
// arrows and the letters open its list, the wheel does nothing; the list
// shown, Return chooses.
TEST(ContractsScreen, TheTemplatesMenuOpensItsListOnTheKeysThatWouldChoose)
{
    DossierContrats dossier;
    dossier.ajouteModele(QStringLiteral("Tournée"), 1, 1, 5, 40, 456.78, 350, 0);
    Ecran e(QDate(2024, 1, 30));
    e.montre(dossier.path());
    QComboBox *menu = e.screen->contratsPopUpNouveauxModeles();
    // The two fixed entries, then the templates, Tournée at index 3.
    ASSERT_EQ(menu->count(), 4);
    menu->setFocus(Qt::TabFocusReason);
    const struct {
        const char *nom;
        Qt::Key touche;
        Qt::KeyboardModifiers avec;
    } touches[] = {{"Down", Qt::Key_Down, {}},     {"Up", Qt::Key_Up, {}},
                   {"End", Qt::Key_End, {}},       {"Home", Qt::Key_Home, {}},
                   {"PageDown", Qt::Key_PageDown, {}}, {"a letter", Qt::Key_T, {}},
                   {"Alt+Down", Qt::Key_Down, Qt::AltModifier}};
    // Each key must open the list, never change the choice: once the list is hidden the index is
    // still 0, no form is open and the templates window is not shown.
    for (const auto &t : touches) {
        SCOPED_TRACE(t.nom);
        QTest::keyClick(menu, t.touche, t.avec);
        EXPECT_TRUE(menu->view()->isVisible());
        menu->hidePopup();
        EXPECT_EQ(menu->currentIndex(), 0);
        EXPECT_TRUE(e.screen->etatEditionDonnees().isEmpty());
        EXPECT_TRUE(!e.screen->modelsWindow() || !e.screen->modelsWindow()->isVisible());
    }
    // One notch of the wheel downward, 120 being one notch; it chooses nothing and opens nothing.
    QWheelEvent molette(QPointF(5, 5), menu->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(menu, &molette);
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_TRUE(e.screen->etatEditionDonnees().isEmpty());
    EXPECT_TRUE(!e.screen->modelsWindow() || !e.screen->modelsWindow()->isVisible());

    // The list shown, the arrows and Return choose the template.
    menu->showPopup();
    // With the list open, row 3 made current and Return pressed chooses Tournée: a new contract
    // with its 40 hours.
    menu->view()->setCurrentIndex(menu->model()->index(3, 0));
    QTest::keyClick(menu->view(), Qt::Key_Return);
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("40"));
}

TEST(ContractsScreen, TemplatesFromTheMenuAndTheWindow)
{
    DossierContrats dossier;
    const int employeur = dossier.ajouteEmployeur(QStringLiteral("Cirque"));
    // Tournée: a gross of 456,78, 40 hours and 5 days, with the Cirque employer; the update below
    // links an expense to it.
    const int modele = dossier.ajouteModele(QStringLiteral("Tournée"), 1, 1, 5, 40, 456.78, 350, employeur);
    dossier.exec(QStringLiteral("UPDATE contratsmodeles SET cm_associer_frais = 1, cm_fraistype_id = 3, "
                                "cm_frais_montant = 12.5;"));
    // Employer B names the template by id as well, which the deletion below has to clear.
    dossier.ajouteEmployeur(QStringLiteral("B"), 1, modele);
    Ecran e(QDate(2024, 1, 30));
    e.montre(dossier.path());
    QComboBox *menu = e.screen->contratsPopUpNouveauxModeles();
    ASSERT_EQ(menu->count(), 4);
    EXPECT_EQ(menu->itemText(3), QStringLiteral("Tournée"));

    // The template fills the form: the end is 3 February, five days counted from 30 January, 30
    // and 31 then 1, 2 and 3, with its gross, hours and employer.
    e.screen->contratsPopupContratsModelesClick(QStringLiteral("Tournée"));
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(e.screen->contratsDateFin()->date(), QDate(2024, 2, 3));
    EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("456,78"));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("40"));
    // The form's one worked day stays; the calendar's next range brings the template's days.
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("1"));
    EXPECT_EQ(e.screen->datesTravaillees(), QStringList{QStringLiteral("30/01/2024")});
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(e.screen->contratsPopUpEmployeur()), employeur);
    ASSERT_EQ(e.screen->dataSourceFraisLies().size(), 1);
    // The template's 5 days are active until the save, which stores its linked expense and clears
    // the active template back to 0.
    EXPECT_EQ(e.screen->contratModeleActifNbreJours(), 5);
    e.screen->contratsValider(nullptr);
    EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats_frais;")), 1);
    EXPECT_EQ(e.screen->contratModeleActifNbreJours(), 0);

    // The window: a new template, then the first one deleted although two employers name it.
    e.screen->contratsPopupContratsModelesClick(QStringLiteral("Gérer les modèles..."));
    ContractsModelsManagementWindowController *fenetre = e.screen->modelsWindow();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->dataSource().size(), 1);
    // A new template Régie of 2 days, saved from the window; the contracts menu is rebuilt with 5
    // entries.
    fenetre->add();
    fenetre->name()->setText(QStringLiteral("Régie"));
    fenetre->days()->setText(QStringLiteral("2"));
    fenetre->save();
    EXPECT_EQ(fenetre->dataSource().size(), 2);
    EXPECT_EQ(menu->count(), 5);

    // The deletion question is answered yes: Tournée goes, no employer still names it, and the
    // menu is back to 4 entries.
    e.presenter.answerQuestions({true});
    fenetre->list()->selectRow(1);
    ASSERT_EQ(fenetre->dataSource().at(1).value(QStringLiteral("Nom du modèle")).toString(), QStringLiteral("Tournée"));
    fenetre->deleteSelectedItems();
    ASSERT_EQ(e.presenter.questions.size(), 1);
    EXPECT_EQ(e.presenter.questions[0].title, QStringLiteral("Vérification des données..."));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_contratmodele_id = ?;"), {modele}),
              0);
    EXPECT_EQ(fenetre->dataSource().size(), 1);
    EXPECT_EQ(menu->count(), 4);

    // A template of 0 days is refused with its own message.
    fenetre->add();
    fenetre->days()->setText(QStringLiteral("0"));
    fenetre->save();
    EXPECT_EQ(e.presenter.alerts.last().message, QStringLiteral("Le nombre de jours ne peut pas être égal à zéro."));

    // A refused save forgets the template as well: the calendar then follows the range alone.
    e.screen->contratsPopupContratsModelesClick(QStringLiteral("Régie"));
    // Régie active with its 2 days; then a count of 29 is refused, and the refusal clears the
    // active template.
    ASSERT_EQ(e.screen->contratModeleActifNbreJours(), 2);
    tape(e.screen->contratsJours(), QStringLiteral("29"));
    e.screen->contratsValider(nullptr);
    EXPECT_EQ(e.presenter.alerts.last().title, QStringLiteral("Nouveau contrat"));
    EXPECT_EQ(e.screen->contratModeleActifNbreJours(), 0);
    // choisit with no added day now picks 4 March alone: the end is the 4th and the hours stay 12,
    // not the template's.
    e.screen->calendrier()->choisit(QDate(2024, 3, 4), 0);
    EXPECT_EQ(e.screen->contratsDateFin()->date(), QDate(2024, 3, 4));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("12"));
}

TEST(ContractsScreen, ATemplateKeepsTheWorkedDaysPickedOneByOne)
{
    DossierContrats dossier;
    // One day of 12 hours: shorter than the days picked before it is applied.
    const int modele = dossier.ajouteModele(QStringLiteral("Soirée"), 2, 1, 1, 12, 250, 200);
    // Cirque uses Soirée, and Soirée names Cirque as its employer.
    const int cirque = dossier.ajouteEmployeur(QStringLiteral("Cirque"), 1, modele);
    dossier.exec(QStringLiteral("UPDATE contratsmodeles SET cm_employeur = ?;"), {cirque});
    const QStringList picked{QStringLiteral("08/12/2026"), QStringLiteral("10/12/2026"), QStringLiteral("11/12/2026")};
    // A new contract whose days are picked in the calendar, one of them then
    // removed, at a deduction of 20 %.
    auto pickDays = [&](Ecran &e) {
        e.screen->addEverything(nullptr);
        // The 8th and the three days after, then the 9th, row 1, removed, leaving 8, 10 and 11.
        e.screen->calendrier()->choisit(QDate(2026, 12, 8), 3);
        e.screen->workingDaysList()->selectRow(1);
        e.screen->deleteWorkingDays(nullptr);
        ASSERT_EQ(e.screen->datesTravaillees(), picked);
        ComboBoxPopUp::selectId(e.screen->contratsPopUpAbattement(), 2);
        // A net to pay typed by hand, to check that the employer's template keeps it.
        e.screen->contratsSalaireNetAPayer()->setText(QStringLiteral("280"));
    };
    auto keepsTheDays = [&](Ecran &e) {
        EXPECT_EQ(e.screen->datesTravaillees(), picked);
        EXPECT_EQ(e.screen->contratsDatesTravaillees()->text(), picked.join(QLatin1Char(',')));
        EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("3"));
        EXPECT_EQ(e.screen->contratsJoursLbl()->text(), QStringLiteral("jours"));
        EXPECT_EQ(e.screen->contratsDateDebut()->date(), QDate(2026, 12, 8));
        // Never before the last day kept.
        EXPECT_EQ(e.screen->contratsDateFin()->date(), QDate(2026, 12, 11));
        // The days stay, while the hours and the gross come from Soirée: 12 hours, 250,00 gross,
        // 250 × 0,8 = 200 after deduction 2.
        EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("12"));
        EXPECT_EQ(e.screen->contratsSalaireBrut()->text(), QStringLiteral("250,00"));
        EXPECT_EQ(e.screen->contratsBrutApresAbattement()->text(), Functions::montantEnEuros(200));
    };
    auto saves = [&](Ecran &e) {
        e.screen->contratsValider(nullptr);
        EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_debut_contrat || '|' || c_fin_contrat || '|' || "
                                                    "c_dates_travaillees || '|' || c_nbre_jours || '|' || "
                                                    "c_nbre_heures FROM contrats ORDER BY c_id DESC LIMIT 1;")),
                  QStringLiteral("2026-12-08 00:00:00.000|2026-12-11 00:00:00.000|") + picked.join(QLatin1Char(','))
                      + QStringLiteral("|3|12"));
    };

    {
        // The employer's template: its net to pay, edit state and active template stay too.
        Ecran e;
        e.montre(dossier.path());
        pickDays(e);
        // Choosing Cirque in the form applies its template, emploi 2, without blanking the days
        // picked.
        ASSERT_TRUE(ComboBoxPopUp::selectId(e.screen->contratsPopUpEmployeur(), cirque));
        e.screen->contratsPopUpEmployeurClick(e.screen->contratsPopUpEmployeur());
        keepsTheDays(e);
        EXPECT_EQ(ComboBoxPopUp::selectedIdOf(e.screen->contratsPopUpEmploi()), 2);
        EXPECT_EQ(e.screen->contratsSalaireNetAPayer()->text(), QStringLiteral("280"));
        EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("ajout"));
        EXPECT_EQ(e.screen->contratModeleActifNbreJours(), 0);

        // An end moved by hand before a worked day takes that day out of the
        // worked days, and the hours follow; moved back within the same
        // correction, the days picked before it come back with their count.
        e.screen->contratsDateFin()->setDate(QDate(2026, 12, 10));
        const QStringList gardes{picked.at(0), picked.at(1)};
        EXPECT_EQ(e.screen->datesTravaillees(), gardes);
        EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("2"));
        // Two days kept: 16 hours, and 24 for the three days at the save, 8 hours a day in both.
        EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("16"));
        e.screen->contratsDateFin()->setDate(QDate(2026, 12, 11));
        EXPECT_EQ(e.screen->datesTravaillees(), picked);
        // Moving the end back puts back the days picked, and nothing has been stored yet.
        EXPECT_EQ(contrats(dossier), 0);
        EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("ajout"));
        e.screen->contratsValider(nullptr);
        EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_fin_contrat || '|' || c_dates_travaillees || '|' || "
                                                    "c_nbre_jours || '|' || c_nbre_heures FROM contrats;")),
                  QStringLiteral("2026-12-11 00:00:00.000|08/12/2026,10/12/2026,11/12/2026|3|24"));
    }
    {
        // The templates menu: the form is not blanked either.
        Ecran e;
        e.montre(dossier.path());
        pickDays(e);
        // Chosen from the menu, the template keeps the days picked too; its one day stays active
        // until the save.
        e.screen->contratsPopupContratsModelesClick(QStringLiteral("Soirée"));
        keepsTheDays(e);
        EXPECT_EQ(e.screen->contratModeleActifNbreJours(), 1);
        saves(e);
    }
}

TEST(ContractsScreen, RowColoursFollowTheKindTheJobAndTheSpan)
{
    // The defaults registered so that the colour preferences read below have values.
    prefs::registerDefaults();
    const QColor groupes = prefs::readColour(QStringLiteral("couleursContratsGroupes"));
    const QColor regimeGeneral = prefs::readColour(QStringLiteral("couleursRegimeGeneral"));
    const QColor autoEntrepreneur = prefs::readColour(QStringLiteral("couleursAutoEntrepreneur"));
    struct Cas {
        const char *nom;
        int type, emploi;
        QDate debut, fin;
        QColor texte;   // invalid: the default colour
    } cas[] = {
        {"performer, five days counting both ends", 1, 1, QDate(2024, 3, 10), QDate(2024, 3, 14), groupes},
        {"performer, four days", 1, 1, QDate(2024, 3, 10), QDate(2024, 3, 13), QColor()},
        {"technician, ten days", 1, 3, QDate(2024, 3, 10), QDate(2024, 3, 19), QColor()},
        {"performer teaching, ten days", 2, 1, QDate(2024, 3, 10), QDate(2024, 3, 19), QColor()},
        {"general scheme", 4, 4, QDate(2024, 3, 10), QDate(2024, 3, 10), regimeGeneral},
        {"self-employed", 102, 5, QDate(2024, 3, 10), QDate(2024, 3, 10), autoEntrepreneur},
    };
    QList<LigneContrat> lignes;
    for (const Cas &c : cas) {
        LigneContrat l;
        l.type = c.type;
        l.emploiId = c.emploi;
        l.debut = c.debut;
        l.fin = c.fin;
        // A red employer colour, "255,0,0", for every row.
        l.couleurEmployeur = QStringLiteral("255,0,0");
        lignes.append(l);
    }
    ContratsListeModele modele;
    modele.setLignes(lignes);
    const int heures = ContratsListeModele::colonne(QStringLiteral("Heures"));
    const int employeur = ContratsListeModele::colonne(QStringLiteral("Employeur"));
    for (int row = 0; row < int(std::size(cas)); ++row) {
        const QVariant texte = modele.data(modele.index(row, heures), Qt::ForegroundRole);
        // No colour given is compared as an invalid QColor, the same as a case expecting the
        // default.
        EXPECT_EQ(texte.isValid() ? texte.value<QColor>() : QColor(), cas[row].texte) << cas[row].nom;
        // The employer's name takes the employer's own colour whatever the kind.
        EXPECT_EQ(modele.data(modele.index(row, employeur), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red))
            << cas[row].nom;
    }
}

TEST(ContractsScreen, TheTemplatesWindowLeavesADossierThatIsLockedOrNoLongerOpen)
{
    DossierContrats a, b;
    a.ajouteModele(QStringLiteral("Tournée"), 1, 1, 5, 40, 456.78, 350);
    Ecran e;
    e.montre(a.path());
    e.screen->afficheFenetreContratsModeles(nullptr);
    ContractsModelsManagementWindowController *fenetre = e.screen->modelsWindow();
    ASSERT_TRUE(fenetre->isVisible());
    ASSERT_EQ(fenetre->dataSource().size(), 1);

    // The same dossier behind the lock: the window hides and empties its list, and a save made in
    // it writes nothing, leaving one template.
    e.screen->updateContext({a.path(), true, e.aujourdhui});
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_TRUE(fenetre->dataSource().isEmpty());
    fenetre->add();
    fenetre->name()->setText(QStringLiteral("Derrière le verrou"));
    fenetre->days()->setText(QStringLiteral("1"));
    fenetre->save();
    EXPECT_EQ(a.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles;")), 1);

    e.montre(a.path());
    e.screen->afficheFenetreContratsModeles(nullptr);
    ASSERT_EQ(fenetre->dataSource().size(), 1);
    // Another dossier, unlocked: the window hides, follows that dossier's path and lists nothing.
    e.screen->updateContext({b.path(), false, e.aujourdhui});
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(fenetre->file(), b.path());
    EXPECT_TRUE(fenetre->dataSource().isEmpty());
}

TEST(ContractsScreen, LinkedExpensesArePickedCreatedAndRemoved)
{
    DossierContrats dossier;
    // Two expenses, of January and February 2024; the picker lists the more recent one first.
    const qint64 ancien = dossier.ajouteFrais(2, 10, QDate(2024, 1, 1));
    const qint64 recent = dossier.ajouteFrais(3, 20, QDate(2024, 2, 1));
    Ecran e;
    e.montre(dossier.path());
    e.screen->addEverything(nullptr);
    e.screen->showPopupFrais(nullptr);
    ContratsFraisViewController *picker = e.screen->contratsFraisViewController();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->datasource().size(), 2);
    EXPECT_EQ(picker->datasource().first().id, recent);
    picker->selectionne(0);
    // A linked expense no longer appears in the picker.
    picker->lierFrais();
    ASSERT_EQ(e.screen->dataSourceFraisLies().size(), 1);
    e.screen->showPopupFrais(nullptr);
    ASSERT_EQ(e.screen->contratsFraisViewController()->datasource().size(), 1);
    EXPECT_EQ(e.screen->contratsFraisViewController()->datasource().first().id, ancien);

    e.screen->showPanelNewFrais(nullptr);
    // Expense type 1 labels the amount "Km :".
    ComboBoxPopUp::selectId(e.screen->contratsPopUpFraisType(), 1);
    e.screen->contratsPopUpFraisCategorieChange(nullptr);
    EXPECT_EQ(e.screen->contratsFraisMontantLbl()->text(), QStringLiteral("Km :"));
    e.screen->contratsFraisMontant()->setText(QStringLiteral("12,5"));
    // The new expense is stored in the dossier at once, a third row, and linked to the form.
    e.screen->ajouteFrais(nullptr);
    ASSERT_EQ(e.screen->dataSourceFraisLies().size(), 2);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 3);

    e.screen->contratsValider(nullptr);
    ASSERT_EQ(contrats(dossier), 1);
    const qint64 id = dossier.scalarInt(QStringLiteral("SELECT c_id FROM contrats;"));
    // The save stores one link for each linked expense, two.
    EXPECT_EQ(dossier.liens(id), 2);

    // Modifying: removing one expense deletes its link at once.
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->edit(nullptr);
    ASSERT_EQ(e.screen->dataSourceFraisLies().size(), 2);
    e.screen->listeFraisLies()->selectRow(0);
    e.screen->listeFraisLies()->setCurrentCell(0, 0);
    // While modifying, removing a linked expense deletes its link at once and leaves the expense
    // itself.
    e.screen->supprimeFraisAssocie(nullptr);
    EXPECT_EQ(dossier.liens(id), 1);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 3);
}

TEST(ContractsScreen, AnEmployerAddedFromTheForm)
{
    DossierContrats dossier;
    Ecran e;
    e.montre(dossier.path());
    e.screen->addEverything(nullptr);
    e.screen->afficheFenetreEmployeursAjoutRapide(nullptr);
    EmployeurRapidePopOver *p = e.screen->popOver();
    p->sign()->setText(QStringLiteral("Opéra"));
    // A name without a town is refused.
    e.screen->saveNewEmployer(nullptr);
    EXPECT_EQ(e.presenter.alerts.last().message, QStringLiteral("Veuillez renseigner le nom et la commune."));
    p->town()->setText(QStringLiteral("Lyon"));
    e.screen->saveNewEmployer(nullptr);
    const int id = dossier.scalarInt(QStringLiteral("SELECT e_id FROM employeurs WHERE e_raison_sociale = 'Opéra';"));
    ASSERT_GT(id, 1);
    // The new employer is chosen in the form, added to the filter pop-up, and the filter's own
    // choice stays on employer 1.
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(e.screen->contratsPopUpEmployeur()), id);
    EXPECT_GE(e.screen->contratsPopUpEmployeursTri()->findText(QStringLiteral("Opéra")), 0);
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(e.screen->contratsPopUpEmployeursTri()), 1);

    e.screen->afficheFenetreEmployeursAjoutRapide(nullptr);
    p->sign()->setText(QStringLiteral("Opéra"));
    p->town()->setText(QStringLiteral("Lyon"));
    p->zipCode()->setText(QStringLiteral("75001"));
    // With a postal code the first lacks, the same name and town are stored as a second employer.
    e.screen->saveNewEmployer(nullptr);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = 'Opéra';")), 2);

    // Blanks around the name are no part of it: a name of blanks is none, and
    // "Opéra " where "Opéra" is, is that one.
    const int avant = dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;"));
    const qsizetype alertes = e.presenter.alerts.size();
    // A name of blanks, a no-break space among them, is empty once trimmed and refused; "Opéra"
    // and a tab is "Opéra", already there; neither adds an employer.
    for (const char *nom : {" \u00a0", "Opéra\t"}) {
        e.screen->afficheFenetreEmployeursAjoutRapide(nullptr);
        p->sign()->setText(QString::fromUtf8(nom));
        p->town()->setText(QStringLiteral("Lyon"));
        e.screen->saveNewEmployer(nullptr);
    }
    ASSERT_EQ(e.presenter.alerts.size(), alertes + 2);
    EXPECT_EQ(e.presenter.alerts.at(alertes).message, QStringLiteral("Veuillez renseigner le nom et la commune."));
    EXPECT_EQ(e.presenter.alerts.last().message, QStringLiteral("Cet établissement existe déjà..."));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), avant);
    // Made with blanks around its name, it is offered and chosen under its name alone.
    e.screen->afficheFenetreEmployeursAjoutRapide(nullptr);
    p->sign()->setText(QStringLiteral(" Le Cargo "));
    p->town()->setText(QStringLiteral("Caen"));
    // Stored under its trimmed name, it is chosen in the form as "Le Cargo".
    e.screen->saveNewEmployer(nullptr);
    EXPECT_EQ(e.screen->contratsPopUpEmployeur()->currentText(), QStringLiteral("Le Cargo"));
}

TEST(ContractsScreen, WorkedDaysPrintingAndExport)
{
    DossierContrats dossier;
    dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1));
    Ecran e;
    e.montre(dossier.path());
    e.screen->addEverything(nullptr);
    // The 1st and the six days after: 7 days, 7 × 12 = 84 hours.
    e.screen->calendrier()->choisit(QDate(2024, 3, 1), 6);
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("84"));
    e.screen->workingDaysList()->selectRow(1);
    // Rows 1 and 3, the 2nd and the 4th, both selected and removed: 5 days left and 40 hours, 8 an
    // hour-day in the count the screen recomputes.
    e.screen->workingDaysList()->selectionModel()->select(e.screen->workingDaysList()->model()->index(3, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    e.screen->deleteWorkingDays(nullptr);
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("5"));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("40"));
    EXPECT_EQ(e.screen->contratsDatesTravaillees()->text(),
              QStringLiteral("01/03/2024,03/03/2024,05/03/2024,06/03/2024,07/03/2024"));
    // The form left unsaved, so the report lists only the contract stored, of 1 March, with
    // employer "Inconnu".
    e.screen->annuleModeEdition();

    TextView view;
    e.screen->composeRapport(view);
    EXPECT_TRUE(view.plainText().startsWith(QStringLiteral("Liste des contrats\n")));
    EXPECT_TRUE(view.plainText().contains(QStringLiteral("01/03/2024 au 01/03/2024\tInconnu")));
    TextView pdf;
    // The PDF report is made for "contratsplanifies" and refused for "profil".
    EXPECT_TRUE(e.screen->composePdfReport(QStringLiteral("contratsplanifies"), dossier.path(), pdf));
    EXPECT_FALSE(e.screen->composePdfReport(QStringLiteral("profil"), dossier.path(), pdf));

    e.screen->exportCSV()->click();
    // The CSV button sends the controller the tag 0.
    EXPECT_EQ(e.controller.csvTags, QList<int>{0});
}

} // namespace

namespace {

TEST(ContractsScreen, SortOrderAndColumnWidthsAreRemembered)
{
    DossierContrats dossier;
    const int b = dossier.ajouteEmployeur(QStringLiteral("Bateau"));
    const int a = dossier.ajouteEmployeur(QStringLiteral("Atelier"));
    dossier.ajoute(QDate(2024, 3, 2), QDate(2024, 3, 2), 1, 1, b);
    dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 1, a);
    dossier.ajoute(QDate(2024, 2, 1), QDate(2024, 2, 1), 1, 1, b);
    // The stored sort is cleared before and after, so no other test lists in this order.
    prefs::writeSort(QStringLiteral("gridContractsSortOrder"), {});
    {
        Ecran e;
        e.montre(dossier.path());
        // Ascending by start date: 1 February, then 1 and 2 March.
        e.screen->trieParColonne(ContratsListeModele::colonne(QStringLiteral("Date Debut")), true);
        QStringList jours;
        for (const LigneContrat &l : e.screen->modele()->lignes())
            jours.append(Functions::dateAffichee(l.debut));
        EXPECT_EQ(jours, (QStringList{QStringLiteral("01/02/2024"), QStringLiteral("01/03/2024"),
                                      QStringLiteral("02/03/2024")}));
    }
    // Another screen, as after a restart: the listing comes back in that order.
    Ecran e;
    e.montre(dossier.path());
    EXPECT_EQ(e.screen->modele()->ligne(0)->debut, QDate(2024, 2, 1));
    // Descending by employer, shown again: Bateau first, Atelier last.
    e.screen->trieParColonne(ContratsListeModele::colonne(QStringLiteral("Employeur")), false);
    e.montre(dossier.path());
    EXPECT_EQ(e.screen->modele()->ligne(0)->employeur, QStringLiteral("Bateau"));
    EXPECT_EQ(e.screen->modele()->ligne(2)->employeur, QStringLiteral("Atelier"));
    prefs::writeSort(QStringLiteral("gridContractsSortOrder"), {});

    // Balanced columns: the stored widths are put back to the balanced values at the next set-up.
    prefs::writeBool(QStringLiteral("Prefs_Equilibrer_Colonnes"), true);
    // Widths stored before a screen is made; with balanced columns, its set-up writes other values
    // over them, as read below.
    prefs::writeInt(QStringLiteral("Contrats_Col_Type"), 55);
    prefs::writeInt(QStringLiteral("Contrats_Col_Employeur"), 300);
    Ecran equilibre;
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_Col_Type")), 40);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_Col_Paye")), 159);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_Col_Employeur")), 64);
    EXPECT_EQ(prefs::readInt(QStringLiteral("Contrats_Col_Note")), 321);
    // Not balanced: each column takes its stored width.
    prefs::writeBool(QStringLiteral("Prefs_Equilibrer_Colonnes"), false);
    // Not balanced: the stored 77 is the width the "Heures" column gets.
    prefs::writeInt(QStringLiteral("Contrats_Col_Heures"), 77);
    Ecran libre;
    EXPECT_EQ(libre.screen->contratsListe()->columnWidth(ContratsListeModele::colonne(QStringLiteral("Heures"))), 77);
    // Balanced columns set back for the tests that follow.
    prefs::writeBool(QStringLiteral("Prefs_Equilibrer_Colonnes"), true);
}

} // namespace

#include "contracts/ui/EmployersViewController.h"
#include "contracts/ui/EmployeurFormulaire.h"

namespace {

TEST(ContractsScreen, TheEmployersFormOpensTheTemplatesWindow)
{
    DossierContrats dossier;
    dossier.ajouteModele(QStringLiteral("Tournée"), 1, 1, 5, 40, 456.78, 350);
    ScriptedPresenter presenter;
    EmployersViewController employeurs;
    // The employers screen shown on the dossier, unlocked.
    employeurs.showScreen({dossier.path(), false, QDate(2025, 3, 5)}, nullptr);
    ASSERT_FALSE(employeurs.formulaire()->boutonModeles()->isHidden());
    employeurs.formulaire()->boutonModeles()->click();
    ContractsModelsManagementWindowController *fenetre = employeurs.modelsWindow();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->dataSource().size(), 1);
    // Without a delegate, a save still writes.
    fenetre->add();
    fenetre->name()->setText(QStringLiteral("Cours"));
    fenetre->days()->setText(QStringLiteral("1"));
    fenetre->save();
    // The window made from the employers form still stores the new template: two in all.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles;")), 2);
    fenetre->close();
}

TEST(ContractsScreen, BothScreensOpenTheOneTemplatesWindow)
{
    DossierContrats dossier;
    dossier.ajouteModele(QStringLiteral("Tournée"), 1, 1, 5, 40, 456.78, 350);
    EmployersViewController employeurs;
    const auto montreEmployeurs = [&employeurs](const QString &path, bool verrou = false) {
        employeurs.showScreen({path, verrou, QDate(2025, 3, 5)}, nullptr);
    };
    // Counts the templates windows among the top-level widgets, to prove only one exists.
    const auto fenetresDeModeles = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<ContractsModelsManagementWindowController *>(w) != nullptr;
        return n;
    };
    {
        Ecran e;
        e.montre(dossier.path());
        montreEmployeurs(dossier.path());
        QComboBox *menu = e.screen->contratsPopUpNouveauxModeles();
        ASSERT_EQ(menu->count(), 4);

        e.screen->contratsPopupContratsModelesClick(QStringLiteral("Gérer les modèles..."));
        ContractsModelsManagementWindowController *fenetre = e.screen->modelsWindow();
        ASSERT_NE(fenetre, nullptr);
        // The employers form's button gives back the window the contracts screen opened.
        employeurs.formulaire()->boutonModeles()->click();
        EXPECT_EQ(employeurs.modelsWindow(), fenetre);
        EXPECT_TRUE(fenetre->isVisible());
        EXPECT_EQ(fenetresDeModeles(), 1);
        // Opened again from the employers form, it still has the contracts screen rebuild its menu.
        fenetre->add();
        fenetre->name()->setText(QStringLiteral("Régie"));
        fenetre->days()->setText(QStringLiteral("2"));
        fenetre->save();
        // A template saved in that window rebuilds the contracts screen's menu, 5 entries, and the
        // window lists both templates.
        EXPECT_EQ(menu->count(), 5);
        e.screen->contratsPopupContratsModelesClick(QStringLiteral("Gérer les modèles..."));
        EXPECT_EQ(e.screen->modelsWindow(), fenetre);
        EXPECT_EQ(fenetre->dataSource().size(), 2);
        EXPECT_EQ(fenetresDeModeles(), 1);

        // Either screen shown on another dossier, or behind the lock's gate, closes it.
        TestDossier autre{TestDossier::Nouveau{}};
        // The employers screen shown on another dossier hides the window; the contracts screen
        // shown there does the same.
        montreEmployeurs(autre.path());
        EXPECT_FALSE(fenetre->isVisible());
        e.screen->contratsPopupContratsModelesClick(QStringLiteral("Gérer les modèles..."));
        ASSERT_TRUE(fenetre->isVisible());
        e.montre(autre.path());
        EXPECT_FALSE(fenetre->isVisible());
        e.montre(dossier.path());
        montreEmployeurs(dossier.path());
        employeurs.formulaire()->boutonModeles()->click();
        ASSERT_TRUE(fenetre->isVisible());
        // The contracts screen shown on its dossier behind the lock hides the window.
        e.screen->showScreen({dossier.path(), true, e.aujourdhui}, nullptr);
        EXPECT_FALSE(fenetre->isVisible());
    }

    // The window outlives the contracts screen that made itself its delegate: a save no longer calls it.
    montreEmployeurs(dossier.path());
    employeurs.formulaire()->boutonModeles()->click();
    ContractsModelsManagementWindowController *fenetre = employeurs.modelsWindow();
    ASSERT_NE(fenetre, nullptr);
    // The contracts screen is gone: the window no longer has it as delegate, and a save still
    // writes, three templates in all.
    EXPECT_EQ(fenetre->delegate(), nullptr);
    fenetre->add();
    fenetre->name()->setText(QStringLiteral("Cours"));
    fenetre->days()->setText(QStringLiteral("1"));
    fenetre->save();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles;")), 3);
    fenetre->close();
}

} // namespace
