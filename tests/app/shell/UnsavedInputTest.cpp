// Input typed in a form and not saved is never lost without a word: changing
// tab, closing or changing the dossier and quitting ask "Enregistrer", "Ne pas
// enregistrer" or "Annuler" about every screen's form that changed, and
// nothing when nothing changed.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "contracts/ui/EmployersViewController.h"
#include "kit/controls/SegmentedControl.h"
#include "datafile/ui/FilesViewController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/GrilleLignes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Typed into each form's text field; every requete binds it as its only parameter, so a count of 1
// means exactly one saved row holds this input.
const QString marque = QStringLiteral("Saisie du test");
// Compared whole and in order with the buttons of each choice the presenter records.
const QStringList troisBoutons = {QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"),
                                  QStringLiteral("Annuler")};
// The values follow the order of troisBoutons and are what the tests queue with answerChoices as
// the answer to the next choice.
enum Reponse { Enregistrer = 0, NePasEnregistrer = 1, Annuler = 2 };

// A form: how the user opens it (its tab shown) and types in it, what the
// typed input looks like on screen, and in the dossier once saved.
struct Formulaire {
    // Used as the test name of every instantiation and as the prefix nomDe builds on.
    const char *nom;
    int onglet;  // -1: a window of its own, not left by changing tab
    // May fail an assertion inside, which only leaves the lambda, so the tests call it under
    // ASSERT_NO_FATAL_FAILURE to stop there.
    std::function<void(Controller &)> ouvre;
    // Types the input that requete looks for, sometimes with a second value in another field so
    // the counted row must hold both.
    std::function<void(Controller &)> tape;
    // True only while the form is open and still shows marque; false after a save or a discard
    // closed it.
    std::function<bool(Controller &)> montreLaSaisie;
    const char *requete;  // counts the rows holding the typed input
    const char *table;    // where its save writes
    bool nouveau;         // a record added, not one of the list modified
    std::function<QPushButton *(Controller &)> enregistrer;  // its "Enregistrer"
    std::function<QWidget *(Controller &)> champ;            // a field Return saves from; none for a window
    std::function<QPushButton *(Controller &)> dupliquer = {};  // writes a copy of a record modified
    std::function<QTableView *(Controller &)> liste = {};        // the list of the record modified
};

// The form of a new record: the tab shown, then its add button pressed.
std::function<void(Controller &)> nouveau(void (Controller::*afficheLOnglet)(QObject *))
{
    // The member pointer is captured by value so the returned function outlives this call; the tab
    // is shown first because the add then acts on the screen shown.
    return [afficheLOnglet](Controller &c) {
        (c.*afficheLOnglet)(nullptr);
        c.addEverything(nullptr);
    };
}

// The form of a record of the list: the tab shown, its first row chosen, then "Modifier".
template <typename Ecran>
std::function<void(Controller &)> enModification(void (Controller::*afficheLOnglet)(QObject *),
                                                 Ecran *(Controller::*ecran)() const, QTableView *(Ecran::*liste)() const,
                                                 std::function<void(Ecran &)> modifier)
{
    // Everything captured by value, so the function holds the tab, the screen, its list and the
    // way to open the form on its own.
    return [=](Controller &c) {
        (c.*afficheLOnglet)(nullptr);
        Ecran &e = *(c.*ecran)();
        // At least one row is needed for selectRow(0) to choose a record; ChoosingAnotherRowTest
        // takes this first row as the one being modified.
        ASSERT_GT((e.*liste)()->model()->rowCount(), 0);
        (e.*liste)()->selectRow(0);
        modifier(e);
    };
}

// The default button of a pop-over form: its "Enregistrer".
QPushButton *boutonParDefaut(QWidget *formulaire)
{
    // The first default button found among the pop-over's children; null when it has none.
    for (QPushButton *bouton : formulaire->findChildren<QPushButton *>())
        if (bouton->isDefault())
            return bouton;
    return nullptr;
}

// The quote editor of the manager, a new quote of one line of the catalogue.
NewPropositionWindowController *editeurDeProposition(Controller &c)
{
    // Null until the editor has been opened; the proposition form asserts it is there before
    // typing.
    return c.managerTab()->newPropositionWindowController();
}

const QList<Formulaire> &formulaires()
{
    // Built once, on first call; tests refer to a form by its position here, and their names come
    // from nom, so the order fixes only which index each name has.
    static const QList<Formulaire> liste = {
        {"contrat_en_modification", 3,
         [](Controller &c) {
             // Opening the contracts tab first lets the contract be chosen by the id of the
             // model's first row before edit opens the form on it.
             c.afficheTabContrats(nullptr);
             ASSERT_GT(c.contractsTab()->modele()->rowCount(), 0);
             ASSERT_TRUE(c.contractsTab()->selectionneContrat(c.contractsTab()->modele()->ligne(0)->id));
             c.contractsTab()->edit(nullptr);
         },
         [](Controller &c) {
             // The salary is typed with the note so the requete, which checks both, counts only a
             // save that wrote the two fields.
             c.contractsTab()->contratsSalaireBrut()->setText(QStringLiteral("500"));
             c.contractsTab()->contratsNote()->setText(marque);
         },
         [](Controller &c) {
             // The form counts as open while the right view of the tab is not collapsed.
             return !c.contractsTab()->isRightViewCollapsed() && c.contractsTab()->contratsNote()->text() == marque;
         },
         "SELECT COUNT(*) FROM contrats WHERE c_note = ? AND c_salaire_brut = 500", "contrats", false,
         [](Controller &c) { return c.contractsTab()->contratsBttnValider(); },
         [](Controller &c) { return c.contractsTab()->contratsNote(); }, {},
         [](Controller &c) { return c.contractsTab()->contratsListe(); }},
        {"nouveau_contrat", 3,
         nouveau(&Controller::afficheTabContrats),
         [](Controller &c) {
             c.contractsTab()->contratsSalaireBrut()->setText(QStringLiteral("500"));
             c.contractsTab()->contratsNote()->setText(marque);
         },
         [](Controller &c) {
             return !c.contractsTab()->isRightViewCollapsed() && c.contractsTab()->contratsNote()->text() == marque;
         },
         "SELECT COUNT(*) FROM contrats WHERE c_note = ? AND c_salaire_brut = 500", "contrats", true,
         [](Controller &c) { return c.contractsTab()->contratsBttnValider(); },
         [](Controller &c) { return c.contractsTab()->contratsNote(); }},
        {"nouvel_employeur", 2,
         nouveau(&Controller::afficheTabEmployeurs),
         [](Controller &c) {
             // The name field gets marque and the town a plain value, and requete counts by the
             // name alone.
             c.employersTab()->formulaire()->employeursNom()->setText(marque);
             c.employersTab()->formulaire()->employeursCommune()->setText(QStringLiteral("Lyon"));
         },
         [](Controller &c) {
             return !c.employersTab()->isRightViewCollapsed()
                    && c.employersTab()->formulaire()->employeursNom()->text() == marque;
         },
         "SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = ?", "employeurs", true,
         [](Controller &c) { return c.employersTab()->formulaire()->employeursBttnValider(); },
         [](Controller &c) { return c.employersTab()->formulaire()->employeursNom(); }},
        {"employeur_en_modification", 2,
         enModification<EmployersViewController>(&Controller::afficheTabEmployeurs, &Controller::employersTab,
                                                 &EmployersViewController::employeursListe,
                                                 [](EmployersViewController &e) { e.edit(); }),
         [](Controller &c) { c.employersTab()->formulaire()->employeursNom()->setText(marque); },
         [](Controller &c) {
             return !c.employersTab()->isRightViewCollapsed()
                    && c.employersTab()->formulaire()->employeursNom()->text() == marque;
         },
         "SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = ?", "employeurs", false,
         [](Controller &c) { return c.employersTab()->formulaire()->employeursBttnValider(); },
         [](Controller &c) { return c.employersTab()->formulaire()->employeursNom(); }, {},
         [](Controller &c) { return c.employersTab()->employeursListe(); }},
        {"nouveau_frais", 4,
         nouveau(&Controller::afficheTabFrais),
         [](Controller &c) {
             // A numeric amount so the save has nothing to refuse, unlike the refused-save test,
             // which types a word here.
             c.chargesTab()->amount()->setText(QStringLiteral("42"));
             c.chargesTab()->note()->setText(marque);
         },
         [](Controller &c) { return c.chargesTab()->isRightViewOpen() && c.chargesTab()->note()->text() == marque; },
         "SELECT COUNT(*) FROM frais WHERE f_details = ?", "frais", true,
         [](Controller &c) { return c.chargesTab()->saveButton(); },
         [](Controller &c) { return c.chargesTab()->note(); }},
        {"frais_en_modification", 4,
         [](Controller &c) {
             // Same steps as enModification, written out because this screen is reached through
             // list() and edit(nullptr).
             c.afficheTabFrais(nullptr);
             ASSERT_GT(c.chargesTab()->list()->model()->rowCount(), 0);
             c.chargesTab()->list()->selectRow(0);
             c.chargesTab()->edit(nullptr);
         },
         [](Controller &c) {
             c.chargesTab()->amount()->setText(QStringLiteral("42"));
             c.chargesTab()->note()->setText(marque);
         },
         [](Controller &c) { return c.chargesTab()->isRightViewOpen() && c.chargesTab()->note()->text() == marque; },
         "SELECT COUNT(*) FROM frais WHERE f_details = ?", "frais", false,
         [](Controller &c) { return c.chargesTab()->saveButton(); },
         [](Controller &c) { return c.chargesTab()->note(); },
         [](Controller &c) { return c.chargesTab()->duplicateButton(); },
         [](Controller &c) { return c.chargesTab()->list(); }},
        {"nouvelle_periode_de_securite_sociale", 5,
         nouveau(&Controller::showSecuriteSocialeTab),
         [](Controller &c) {
             // Far from every contract: the save has nothing to refuse.
             c.securiteSocialeTab()->findChild<QDateEdit *>(QStringLiteral("dateDebut"))->setDate(QDate(2031, 3, 3));
             // Ends one day after the start typed above, so the period is valid.
             c.securiteSocialeTab()->findChild<QDateEdit *>(QStringLiteral("dateFin"))->setDate(QDate(2031, 3, 4));
             c.securiteSocialeTab()->note()->setText(marque);
         },
         [](Controller &c) {
             return c.securiteSocialeTab()->isFormOpen() && c.securiteSocialeTab()->note()->text() == marque;
         },
         "SELECT COUNT(*) FROM securitesociale WHERE ss_note = ?", "securitesociale", true,
         [](Controller &c) { return c.securiteSocialeTab()->saveButton(); },
         [](Controller &c) { return c.securiteSocialeTab()->note(); }},
        {"periode_de_securite_sociale_en_modification", 5,
         enModification<SecuriteSocialeViewController>(&Controller::showSecuriteSocialeTab,
                                                       &Controller::securiteSocialeTab,
                                                       &SecuriteSocialeViewController::list,
                                                       [](SecuriteSocialeViewController &e) { e.edit(); }),
         [](Controller &c) { c.securiteSocialeTab()->note()->setText(marque); },
         [](Controller &c) {
             return c.securiteSocialeTab()->isFormOpen() && c.securiteSocialeTab()->note()->text() == marque;
         },
         "SELECT COUNT(*) FROM securitesociale WHERE ss_note = ?", "securitesociale", false,
         [](Controller &c) { return c.securiteSocialeTab()->saveButton(); },
         [](Controller &c) { return c.securiteSocialeTab()->note(); }, {},
         [](Controller &c) { return c.securiteSocialeTab()->list(); }},
        {"nouveaux_droits_voisins", 9,
         nouveau(&Controller::showDvTab),
         [](Controller &c) {
             // A numeric amount, with the note holding marque for the requete.
             c.dvTab()->amount()->setText(QStringLiteral("12"));
             c.dvTab()->notes()->setText(marque);
         },
         [](Controller &c) { return c.dvTab()->isFormOpen() && c.dvTab()->notes()->text() == marque; },
         "SELECT COUNT(*) FROM droitsvoisins WHERE dv_details = ?", "droitsvoisins", true,
         [](Controller &c) { return c.dvTab()->saveButton(); },
         [](Controller &c) { return c.dvTab()->notes(); }},
        {"droits_voisins_en_modification", 9,
         enModification<DroitsVoisinsViewController>(&Controller::showDvTab, &Controller::dvTab,
                                                     &DroitsVoisinsViewController::list,
                                                     [](DroitsVoisinsViewController &e) { e.edit(); }),
         [](Controller &c) { c.dvTab()->notes()->setText(marque); },
         [](Controller &c) { return c.dvTab()->isFormOpen() && c.dvTab()->notes()->text() == marque; },
         "SELECT COUNT(*) FROM droitsvoisins WHERE dv_details = ?", "droitsvoisins", false,
         [](Controller &c) { return c.dvTab()->saveButton(); },
         [](Controller &c) { return c.dvTab()->notes(); },
         [](Controller &c) { return c.dvTab()->duplicateButton(); },
         [](Controller &c) { return c.dvTab()->list(); }},
        {"nouvel_employe", 10,
         [](Controller &c) {
             // The employee form is a pop-over opened by its own button, not by addEverything.
             c.showManagerTab(nullptr);
             c.managerTab()->newEmployeButton()->click();
         },
         [](Controller &c) {
             c.managerTab()->employeField(QStringLiteral("employePrenom"))->setText(marque);
             // Only the first name holds marque; the last name is a plain value.
             c.managerTab()->employeField(QStringLiteral("employeNom"))->setText(QStringLiteral("Durand"));
         },
         [](Controller &c) {
             // The pop-over is open while it is not hidden, whichever window shows it.
             return !c.managerTab()->addEmployePopOver()->isHidden()
                    && c.managerTab()->employeField(QStringLiteral("employePrenom"))->text() == marque;
         },
         "SELECT COUNT(*) FROM employes WHERE e_prenom = ?", "employes", true,
         [](Controller &c) { return boutonParDefaut(c.managerTab()->addEmployePopOver()); },
         [](Controller &c) { return c.managerTab()->employeField(QStringLiteral("employePrenom")); }},
        {"nouvelle_structure", 10,
         [](Controller &c) {
             c.showManagerTab(nullptr);
             // The structure form is opened by its own button, like the employee one.
             c.managerTab()->newStructureButton()->click();
         },
         [](Controller &c) { c.managerTab()->structureNew()->setText(marque); },
         [](Controller &c) {
             return !c.managerTab()->addStructurePopOver()->isHidden()
                    && c.managerTab()->structureNew()->text() == marque;
         },
         "SELECT COUNT(*) FROM structures WHERE s_nom = ?", "structures", true,
         [](Controller &c) { return boutonParDefaut(c.managerTab()->addStructurePopOver()); },
         [](Controller &c) { return c.managerTab()->structureNew(); }},
        {"nouvel_evenement", 10,
         [](Controller &c) {
             c.showManagerTab(nullptr);
             // Segment 2 chosen and the bottom view switched to it, with the chooser as sender, so
             // addEverything then adds an event to that view.
             c.managerTab()->bttnChoiceBottom()->setSelectedSegment(2);
             c.managerTab()->switchBottomViews(c.managerTab()->bttnChoiceBottom());
             c.addEverything(nullptr);
         },
         [](Controller &c) { c.managerTab()->evenementNom()->setText(marque); },
         [](Controller &c) {
             // Open means the event pop-over is not hidden and shows marque.
             return !c.managerTab()->addEvenementPopOver()->isHidden()
                    && c.managerTab()->evenementNom()->text() == marque;
         },
         "SELECT COUNT(*) FROM evenements WHERE e_nom = ?", "evenements", true,
         [](Controller &c) { return boutonParDefaut(c.managerTab()->addEvenementPopOver()); },
         [](Controller &c) { return c.managerTab()->evenementNom(); }},
        {"nouvelle_proposition", -1,
         [](Controller &c) {
             // Onglet is -1: the quote editor is a window of its own, so this form is left out of
             // the tab-changing test.
             c.showManagerTab(nullptr);
             // Segment 1 of the same chooser selects the quotes view before addEverything opens
             // the editor.
             c.managerTab()->bttnChoiceBottom()->setSelectedSegment(1);
             c.managerTab()->switchBottomViews(c.managerTab()->bttnChoiceBottom());
             c.addEverything(nullptr);
             ASSERT_NE(editeurDeProposition(c), nullptr);
         },
         [](Controller &c) {
             NewPropositionWindowController *e = editeurDeProposition(c);
             // A quote needs one line of the catalogue: the list of performances is opened,
             // asserted not empty, then its performance added before the wording is typed.
             e->showNewPerformance(e->addLineButton());
             ASSERT_GT(e->linePerformance()->count(), 0);
             e->addNewPerformance(nullptr);
             e->wording()->setText(marque);
         },
         [](Controller &c) { return editeurDeProposition(c)->isVisible() && editeurDeProposition(c)->wording()->text() == marque; },
         "SELECT COUNT(*) FROM propositionslibelles WHERE pl_libelle = ?", "propositionslibelles", true,
         [](Controller &c) { return editeurDeProposition(c)->saveButton(); }, {}},
    };
    // A reference to the static list, valid for the whole run.
    return liste;
}

// The forms of the tabs, which changing tab leaves.
std::vector<int> formulairesDesOnglets()
{
    // The positions of every form with a tab, which excludes the proposition window with onglet
    // -1.
    std::vector<int> rangs;
    for (int i = 0; i < formulaires().size(); ++i)
        if (formulaires().at(i).onglet >= 0)
            rangs.push_back(i);
    return rangs;
}

// The forms of a record of the list, which another row chosen leaves.
std::vector<int> formulairesDeLaListe()
{
    // The positions of every form given a list, that is each record modified through a list row;
    // they feed ChoosingAnotherRowTest.
    std::vector<int> rangs;
    for (int i = 0; i < formulaires().size(); ++i)
        if (formulaires().at(i).liste)
            rangs.push_back(i);
    return rangs;
}

// What a row of a list shows, cell by cell.
QStringList cellules(const QTableView *liste, int rang)
{
    // Display text of every column of the row, used to recognise a row by what it shows even after
    // the list is filled anew and its rows move.
    QStringList textes;
    for (int colonne = 0; colonne < liste->model()->columnCount(); ++colonne)
        textes.append(liste->model()->index(rang, colonne).data().toString());
    return textes;
}

QStringList selection(const QTableView *liste)
{
    // A selection of several rows or of none gives an empty list, so a comparison with a row's
    // cells then fails.
    const QModelIndexList rangs = liste->selectionModel()->selectedRows();
    // With one row selected, its cells; the comparison against premier or second then checks which
    // record the form holds.
    return rangs.size() == 1 ? cellules(liste, rangs.first().row()) : QStringList();
}

// A click on a row, in a cell of text: a click on a flag would turn it.
void clique(QTableView *liste, int rang)
{
    // Scans columns left to right for the first cell with text and no decoration, skipping empty
    // cells and flag icons.
    for (int colonne = 0; colonne < liste->model()->columnCount(); ++colonne) {
        const QModelIndex cellule = liste->model()->index(rang, colonne);
        if (cellule.data().toString().isEmpty() || !cellule.data(Qt::DecorationRole).isNull())
            continue;
        // Clicked at the centre of that cell in viewport coordinates, as a user's mouse would, so
        // the selection change goes through the view.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(cellule).center());
        return;
    }
    // Reached only if no cell qualified: the failure is recorded and the test goes on without any
    // click.
    ADD_FAILURE() << "no cell of text in row " << rang;
}

// Each form saved with its "Enregistrer", with Return where it has one, and
// copied where it can be.
enum class Maniere { Bouton, Entree, Copie };
// One way of saving one form, the parameter of SavingAFormTest.
struct Enregistrement {
    int formulaire;
    Maniere maniere;
};
// Every form gets a button case; a Return case is added where champ is set, and a copy case where
// dupliquer is set.
std::vector<Enregistrement> enregistrements()
{
    std::vector<Enregistrement> liste;
    for (int i = 0; i < formulaires().size(); ++i) {
        liste.push_back({i, Maniere::Bouton});
        if (formulaires().at(i).champ)
            liste.push_back({i, Maniere::Entree});
        if (formulaires().at(i).dupliquer)
            liste.push_back({i, Maniere::Copie});
    }
    return liste;
}

std::string nomDe(const Enregistrement &e)
{
    // Indexed by the enum value, so this order must match Bouton, Entree, Copie; for example {5,
    // Entree} gives "frais_en_modification_par_Entree".
    const char *manieres[] = {"par_le_bouton", "par_Entree", "en_copie"};
    return std::string(formulaires().at(e.formulaire).nom) + "_" + manieres[int(e.maniere)];
}

// Googletest prints a parameter through this overload in failure messages, so they show the
// readable name.
void PrintTo(const Enregistrement &e, std::ostream *os) { *os << nomDe(e); }

// The example dossier, with a record of the list in every form's screen.
class DossierDesFormulaires : public ShellTest {
protected:
    // The base SetUp runs first; rows are then added to the example dossier so each screen with a
    // list has records to modify.
    void SetUp() override
    {
        ShellTest::SetUp();
        // Two periods, so ChoosingAnotherRowTest, which needs at least two rows, has a second row
        // to choose.
        dossier.exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note) "
                                    "VALUES ('2024-03-04', '2024-03-06', 1, 'Grippe'), "
                                    "('2024-09-09', '2024-09-10', 1, 'Angine')"));
        // Two entries for the same reason, each with the note the test changes.
        dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                    "dv_organisme_id) VALUES (1, 'Disque', 20, '2024-04-02', 1), "
                                    "(1, 'Radio', 35, '2024-10-07', 1)"));
        // One structure in the dossier, added like the rows above.
        dossier.exec(QStringLiteral("INSERT INTO structures (s_nom) VALUES ('Compagnie')"));
        // The app reopens this dossier at start, so start() shows the rows just written.
        reopenAtStart(dossier.path());
    }

    // Constructed with the fixture, before SetUp writes into it.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

class UnsavedInputTest : public DossierDesFormulaires, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is a position in formulaires().
    const Formulaire &formulaire() const { return formulaires().at(GetParam()); }
    // Rows holding marque in the form's table, counted with the form's own requete.
    int enregistres() const { return dossier.scalarInt(QString::fromUtf8(formulaire().requete), {marque}); }
};

class ChoosingAnotherRowTest : public DossierDesFormulaires, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is a position in formulaires(), here a form of a list row.
    const Formulaire &formulaire() const { return formulaires().at(GetParam()); }
    // Counted with marque bound, as in UnsavedInputTest.
    int enregistres() const { return dossier.scalarInt(QString::fromUtf8(formulaire().requete), {marque}); }
};

class SavingAFormTest : public DossierDesFormulaires, public ::testing::WithParamInterface<Enregistrement> {
protected:
    // The parameter pairs a form's position with a way of saving it.
    const Formulaire &formulaire() const { return formulaires().at(GetParam().formulaire); }
    int enregistres() const { return dossier.scalarInt(QString::fromUtf8(formulaire().requete), {marque}); }
    int lignes() const
    {
        // Every row of the form's table, new ones included; compared with the count before saving.
        return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(formulaire().table)));
    }
};

} // namespace

TEST_P(UnsavedInputTest, ChangingTabAsksAboutTheFormOnlyWhenItsInputChanged)
{
    // The controller started on the prepared dossier; all answers the tests give go through
    // presenter.
    Controller &c = start();
    const Formulaire &f = formulaire();
    // The toolbar item of the form's tab; .at is safe because only forms with onglet >= 0 are
    // instantiated.
    const QString item = Controller::onglets().at(f.onglet).toolbarItem;

    // Opened, nothing typed: the tab changes without a question.
    ASSERT_NO_FATAL_FAILURE(f.ouvre(c));
    // Opening a form also shows its tab, so the tab index must equal onglet.
    ASSERT_EQ(c.ongletsNuvra()->currentIndex(), f.onglet);
    // Tab 1 is where afficheTabTDB leads, checked against the index below.
    c.afficheTabTDB(nullptr);
    EXPECT_TRUE(presenter.choices.isEmpty());
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 1);

    // "Annuler": the tab, its toolbar item and what was typed stay.
    ASSERT_NO_FATAL_FAILURE(f.ouvre(c));
    ASSERT_NO_FATAL_FAILURE(f.tape(c));
    // The toolbar item moved first, as the user's click would, so the test can check that
    // "Annuler" puts it back on the form's tab.
    c.tb()->setSelectedItemIdentifier(QStringLiteral("Tableau de bord"));
    // The answer is queued before the tab change that asks; choices counts every choice asked
    // since the start.
    presenter.answerChoices({Annuler});
    c.afficheTabTDB(nullptr);
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices.first().buttons, troisBoutons);
    // The tab, its toolbar item and the input all stay, and nothing is counted in the dossier.
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), f.onglet);
    EXPECT_EQ(c.tb()->selectedItemIdentifier(), item);
    EXPECT_TRUE(f.montreLaSaisie(c));
    EXPECT_EQ(enregistres(), 0);

    // "Ne pas enregistrer": the tab changes, nothing is written, the form is gone.
    presenter.answerChoices({NePasEnregistrer});
    c.afficheTabTDB(nullptr);
    EXPECT_EQ(presenter.choices.size(), 2);
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 1);
    EXPECT_EQ(enregistres(), 0);
    // Showing the tab again proves the form was closed rather than hidden.
    c.afficheTab(f.onglet, nullptr);
    EXPECT_FALSE(f.montreLaSaisie(c));

    // Its own tab shown again drops the form too: asked the same way.
    ASSERT_NO_FATAL_FAILURE(f.ouvre(c));
    ASSERT_NO_FATAL_FAILURE(f.tape(c));
    presenter.answerChoices({Annuler});
    // Showing the form's own tab would replace the form, so it asks too; "Annuler" keeps the input
    // visible.
    c.afficheTab(f.onglet, nullptr);
    EXPECT_EQ(presenter.choices.size(), 3);
    EXPECT_TRUE(f.montreLaSaisie(c));

    // "Enregistrer": the form's own save, then the tab changes.
    presenter.answerChoices({Enregistrer});
    c.afficheTabTDB(nullptr);
    EXPECT_EQ(presenter.choices.size(), 4);
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 1);
    EXPECT_EQ(enregistres(), 1);
    // No alert means the save went through rather than being refused.
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formulaires, UnsavedInputTest, ::testing::ValuesIn(formulairesDesOnglets()),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(formulaires().at(info.param).nom);
                         });

// A record being modified, another row chosen: the form is asked about; the
// user who stays keeps the form and its row, otherwise the row chosen,
// found again once the save listed the records anew, takes the form.
TEST_P(ChoosingAnotherRowTest, AsksAboutTheFormThenTakesTheRowChosen)
{
    // ouvre selects row 0 and opens the form on it, so premier is the record modified.
    Controller &c = start();
    const Formulaire &f = formulaire();
    ASSERT_NO_FATAL_FAILURE(f.ouvre(c));
    QTableView *liste = f.liste(c);
    // Two rows at least, so a second row exists to click.
    ASSERT_GE(liste->model()->rowCount(), 2);
    const QStringList premier = cellules(liste, 0);
    const QStringList second = cellules(liste, 1);
    // The selection must be the record the form was opened on before anything is typed.
    ASSERT_EQ(selection(liste), premier);
    ASSERT_NO_FATAL_FAILURE(f.tape(c));

    // First choice: "Annuler" keeps the form, its input and the selection on the first row.
    presenter.answerChoices({Annuler});
    clique(liste, 1);
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices.first().buttons, troisBoutons);
    EXPECT_TRUE(f.montreLaSaisie(c));
    EXPECT_EQ(selection(liste), premier);
    EXPECT_EQ(enregistres(), 0);

    // Two answers queued so a further question would be answered too; the count below requires
    // that only one more choice is asked.
    presenter.answerChoices({Enregistrer, Enregistrer});
    clique(liste, 1);
    EXPECT_EQ(presenter.choices.size(), 2);
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    // The save writes the typed input into the record; the list is then refilled and the clicked
    // row is found again by its cells.
    EXPECT_EQ(enregistres(), 1);
    EXPECT_FALSE(f.montreLaSaisie(c));
    // The second row ends up selected, compared by content, not by position.
    EXPECT_EQ(selection(liste), second);
}

INSTANTIATE_TEST_SUITE_P(Formulaires, ChoosingAnotherRowTest, ::testing::ValuesIn(formulairesDeLaListe()),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(formulaires().at(info.param).nom);
                         });

// A save that went through leaves nothing unsaved: it writes one row, asks
// nothing, and leaving the form afterwards asks nothing either.
TEST_P(SavingAFormTest, WritesOnceAndAsksNothing)
{
    Controller &c = start();
    const Formulaire &f = formulaire();
    // Rows of the table before anything is typed.
    const int avant = lignes();
    ASSERT_NO_FATAL_FAILURE(f.ouvre(c));
    ASSERT_NO_FATAL_FAILURE(f.tape(c));
    // Fails the test at once if typing did not reach the open form.
    ASSERT_TRUE(f.montreLaSaisie(c));
    // Whatever would be asked is answered "Enregistrer", the answer that writes again.
    presenter.answerChoices({Enregistrer, Enregistrer});

    switch (GetParam().maniere) {
    case Maniere::Bouton:
        // Case Bouton: the form's "Enregistrer" clicked directly.
        f.enregistrer(c)->click();
        break;
    case Maniere::Entree:
        // Case Entree: Return pressed in a field of the form.
        QTest::keyClick(f.champ(c), Qt::Key_Return);
        break;
    case Maniere::Copie:
        // The copy button must be shown inside the main window before it is clicked.
        ASSERT_TRUE(f.dupliquer(c)->isVisibleTo(c.mainWindow()));
        f.dupliquer(c)->click();
        break;
    }
    // A new record or a copy adds one row; a record modified in place adds none. For
    // frais_en_modification by button apres equals avant, by copy avant + 1.
    const int apres = avant + (f.nouveau || GetParam().maniere == Maniere::Copie ? 1 : 0);

    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    // Any choice asked fails the test, and the message of the first one is printed.
    EXPECT_TRUE(presenter.choices.isEmpty()) << presenter.choices.first().message.toStdString();
    EXPECT_FALSE(f.montreLaSaisie(c));
    // Exactly one row holds marque in every case, so a copy takes the typed input while the record
    // it came from keeps its text.
    EXPECT_EQ(enregistres(), 1);
    EXPECT_EQ(lignes(), apres);

    // Left afterwards (another tab, the dossier closed): nothing more to ask.
    c.afficheTabTDB(nullptr);
    c.filesTab()->closeFile(nullptr);
    // An empty path means the dossier was closed.
    EXPECT_EQ(c.file(), QString());
    EXPECT_TRUE(presenter.choices.isEmpty());
    EXPECT_EQ(enregistres(), 1);
    // Leaving did not write a second time.
    EXPECT_EQ(lignes(), apres);
}

INSTANTIATE_TEST_SUITE_P(Formulaires, SavingAFormTest, ::testing::ValuesIn(enregistrements()),
                         [](const ::testing::TestParamInfo<Enregistrement> &info) { return nomDe(info.param); });

TEST_F(ShellTest, ARefusedSaveKeepsTheUserOnTheFormWithItsOwnMessage)
{
    // A dossier of its own, reopened before start() so the controller opens it.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.afficheTabFrais(nullptr);
    c.addEverything(nullptr);
    // Not a number, so the save asked for on leaving the tab is refused.
    c.chargesTab()->amount()->setText(QStringLiteral("douze"));
    c.chargesTab()->note()->setText(marque);
    presenter.answerChoices({Enregistrer});
    // Leaving the expenses tab asks; "Enregistrer" is refused, so the tab stays on the expenses
    // screen.
    c.afficheTabContrats(nullptr);
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 4);
    // A new expense opens on the kilometres: its field is named.
    EXPECT_EQ(presenter.alertMessages(), QStringList{QStringLiteral("« Kilométrage » doit être un nombre.")});
    EXPECT_EQ(c.chargesTab()->note()->text(), marque);
    EXPECT_TRUE(c.chargesTab()->isRightViewOpen());
    // Nothing with marque was written.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais WHERE f_details = ?"), {marque}), 0);
}

TEST_F(ShellTest, QuittingAsksAboutAFormNotSavedBeforeTheBackupAndMayBeCancelled)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // Automatic backup switched on; the backup question is expected below.
    prefs::writeBool(QStringLiteral("Configuration_FichierSauvegardeAuto"), true);
    c.afficheTabContrats(nullptr);
    c.addEverything(nullptr);
    c.contractsTab()->contratsSalaireBrut()->setText(QStringLiteral("500"));
    // Questions asked so far are cleared so only those asked on quitting are counted.
    presenter.questions.clear();

    // "Annuler": the window stays open and nothing else is asked.
    presenter.answerChoices({Annuler});
    // Closing the main window asks about the unsaved contract first.
    c.mainWindow()->close();
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices.first().buttons, troisBoutons);
    EXPECT_TRUE(c.mainWindow()->isVisible());
    // After "Annuler" the window stays open and the backup question is never reached.
    EXPECT_TRUE(presenter.questions.isEmpty());
    EXPECT_EQ(c.contractsTab()->contratsSalaireBrut()->text(), QStringLiteral("500"));

    // "Ne pas enregistrer": then the backup question, whose words are true again.
    presenter.answerChoices({NePasEnregistrer});
    presenter.answerQuestions({false});
    // Quitting goes ahead after the two answers.
    EXPECT_TRUE(c.applicationShouldTerminate());
    EXPECT_EQ(presenter.choices.size(), 2);
    ASSERT_EQ(presenter.questions.size(), 1);
    // The backup question comes after the form's choice, and its text is checked by its first
    // words.
    EXPECT_TRUE(presenter.questions.first().message.startsWith(QStringLiteral("Bien que Tramelo enregistre")));
}

TEST_F(ShellTest, ClosingOrChangingTheDossierAsksAboutEveryFormNotSaved)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    // A second dossier, a file to open from the desktop while the first is open.
    TestDossier autre{TestDossier::Exemple{1, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // The path of the dossier first opened, compared after each "Annuler".
    const QString ouvert = c.file();
    // An expense typed, the user staying on it when asked to leave it.
    c.afficheTabFrais(nullptr);
    c.addEverything(nullptr);
    c.chargesTab()->note()->setText(marque);
    // The first choice, on the way to the files tab: "Annuler" keeps the expenses tab shown, index
    // 4.
    presenter.answerChoices({Annuler});
    c.afficheTabFichiers(nullptr);
    ASSERT_EQ(c.ongletsNuvra()->currentIndex(), 4);

    // Closing the dossier: "Annuler" keeps it open with the form.
    presenter.answerChoices({Annuler});
    // Closing the dossier asks again about the same form, the second choice.
    c.filesTab()->closeFile(nullptr);
    EXPECT_EQ(presenter.choices.size(), 2);
    EXPECT_EQ(c.file(), ouvert);
    EXPECT_EQ(c.chargesTab()->note()->text(), marque);

    // Another dossier from the desktop: "Annuler" keeps this one.
    presenter.answerChoices({Annuler});
    // Opening another dossier asks as well; "Annuler" keeps the first one open.
    c.openFile(autre.path());
    EXPECT_EQ(presenter.choices.size(), 3);
    EXPECT_EQ(c.file(), ouvert);

    // "Enregistrer": saved in the dossier it was typed for, then closed.
    presenter.answerChoices({Enregistrer});
    // The fourth choice: the expense is saved, then the dossier is closed.
    c.filesTab()->closeFile(nullptr);
    EXPECT_EQ(presenter.choices.size(), 4);
    EXPECT_EQ(c.file(), QString());
    // The row is counted in the first dossier, the one the expense was typed for.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais WHERE f_details = ?"), {marque}), 1);
}

// A date typed that the field refused is input not saved all the same: leaving
// the form by another tab asks about it; "Enregistrer" refuses it with the
// field's own message and keeps the user on the form, the text as typed.
TEST_F(ShellTest, ARefusedDateAloneIsInputNotSaved)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // Each case opens a new record's form and returns its date field.
    const struct {
        const char *nom;
        int onglet;
        std::function<QDateEdit *(Controller &)> ouvre;
    } cas[] = {
        {"contrat", 3,
         [](Controller &c) {
             nouveau(&Controller::afficheTabContrats)(c);
             return c.contractsTab()->contratsDateDebut();
         }},
        {"frais", 4,
         [](Controller &c) {
             nouveau(&Controller::afficheTabFrais)(c);
             return c.chargesTab()->date();
         }},
        {"sécurité sociale", 5,
         [](Controller &c) {
             nouveau(&Controller::showSecuriteSocialeTab)(c);
             return c.securiteSocialeTab()->dateDebut();
         }},
        {"droits voisins", 9,
         [](Controller &c) {
             nouveau(&Controller::showDvTab)(c);
             return c.dvTab()->date();
         }},
    };
    // Each case clears alerts and choices so its counts start at zero; the forms are opened one
    // after the other in the same controller.
    for (const auto &f : cas) {
        SCOPED_TRACE(f.nom);
        presenter.alerts.clear();
        presenter.choices.clear();
        QDateEdit *champ = f.ouvre(c);
        // Typed key by key into the date field: a day that does not exist in February.
        QTest::keyClicks(champ, QStringLiteral("31/02/2025"));

        presenter.answerChoices({Enregistrer});
        // Leaving asks about the refused date alone, since nothing else was typed.
        c.afficheTabTDB(nullptr);
        ASSERT_EQ(presenter.choices.size(), 1);
        // "Enregistrer" is refused, so the form's tab stays shown.
        EXPECT_EQ(c.ongletsNuvra()->currentIndex(), f.onglet);
        ASSERT_EQ(presenter.alerts.size(), 1);
        // The alert ends with the date as typed, in the field's own message.
        EXPECT_TRUE(presenter.alerts.first().message.endsWith(QStringLiteral("n'existe pas : 31/02/2025.")))
            << presenter.alerts.first().message.toStdString();
        // The field still shows the text typed.
        EXPECT_EQ(champ->text(), QStringLiteral("31/02/2025"));

        presenter.answerChoices({NePasEnregistrer});
        // "Ne pas enregistrer" drops the input and the tab changes to index 1.
        c.afficheTabTDB(nullptr);
        EXPECT_EQ(presenter.choices.size(), 2);
        EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 1);
    }
}
