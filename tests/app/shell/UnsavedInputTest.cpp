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
#include "datafile/ui/FilesViewController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

const QString marque = QStringLiteral("Saisie du test");
const QStringList troisBoutons = {QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"),
                                  QStringLiteral("Annuler")};
enum Reponse { Enregistrer = 0, NePasEnregistrer = 1, Annuler = 2 };

// A form of a screen: how the user opens it (its tab shown) and types in it,
// what the typed input looks like on screen, and in the dossier once saved.
struct Formulaire {
    const char *nom;
    int onglet;
    std::function<void(Controller &)> ouvre;
    std::function<void(Controller &)> tape;
    std::function<bool(Controller &)> montreLaSaisie;
    const char *requete;  // counts the rows holding the typed input
};

// The form of a new record: the tab shown, then its add button pressed.
std::function<void(Controller &)> nouveau(void (Controller::*afficheLOnglet)(QObject *))
{
    return [afficheLOnglet](Controller &c) {
        (c.*afficheLOnglet)(nullptr);
        c.addEverything(nullptr);
    };
}

const QList<Formulaire> &formulaires()
{
    static const QList<Formulaire> liste = {
        {"contrat_en_modification", 3,
         [](Controller &c) {
             c.afficheTabContrats(nullptr);
             ASSERT_GT(c.contractsTab()->modele()->rowCount(), 0);
             ASSERT_TRUE(c.contractsTab()->selectionneContrat(c.contractsTab()->modele()->ligne(0)->id));
             c.contractsTab()->edit(nullptr);
         },
         [](Controller &c) {
             c.contractsTab()->contratsSalaireBrut()->setText(QStringLiteral("500"));
             c.contractsTab()->contratsNote()->setText(marque);
         },
         [](Controller &c) {
             return !c.contractsTab()->isRightViewCollapsed() && c.contractsTab()->contratsNote()->text() == marque;
         },
         "SELECT COUNT(*) FROM contrats WHERE c_note = ? AND c_salaire_brut = 500"},
        {"nouvel_employeur", 2,
         nouveau(&Controller::afficheTabEmployeurs),
         [](Controller &c) {
             c.employersTab()->formulaire()->employeursNom()->setText(marque);
             c.employersTab()->formulaire()->employeursCommune()->setText(QStringLiteral("Lyon"));
         },
         [](Controller &c) {
             return !c.employersTab()->isRightViewCollapsed()
                    && c.employersTab()->formulaire()->employeursNom()->text() == marque;
         },
         "SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = ?"},
        {"nouveau_frais", 4,
         nouveau(&Controller::afficheTabFrais),
         [](Controller &c) {
             c.chargesTab()->amount()->setText(QStringLiteral("42"));
             c.chargesTab()->note()->setText(marque);
         },
         [](Controller &c) { return c.chargesTab()->isRightViewOpen() && c.chargesTab()->note()->text() == marque; },
         "SELECT COUNT(*) FROM frais WHERE f_details = ?"},
        {"nouvelle_periode_de_securite_sociale", 5,
         nouveau(&Controller::showSecuriteSocialeTab),
         [](Controller &c) {
             // Far from every contract: the save has nothing to refuse.
             c.securiteSocialeTab()->findChild<QDateEdit *>(QStringLiteral("dateDebut"))->setDate(QDate(2031, 3, 3));
             c.securiteSocialeTab()->findChild<QDateEdit *>(QStringLiteral("dateFin"))->setDate(QDate(2031, 3, 4));
             c.securiteSocialeTab()->note()->setText(marque);
         },
         [](Controller &c) {
             return c.securiteSocialeTab()->isFormOpen() && c.securiteSocialeTab()->note()->text() == marque;
         },
         "SELECT COUNT(*) FROM securitesociale WHERE ss_note = ?"},
        {"nouveaux_droits_voisins", 9,
         nouveau(&Controller::showDvTab),
         [](Controller &c) {
             c.dvTab()->amount()->setText(QStringLiteral("12"));
             c.dvTab()->notes()->setText(marque);
         },
         [](Controller &c) { return c.dvTab()->isFormOpen() && c.dvTab()->notes()->text() == marque; },
         "SELECT COUNT(*) FROM droitsvoisins WHERE dv_details = ?"},
        {"nouvel_employe", 10,
         [](Controller &c) {
             c.showManagerTab(nullptr);
             c.managerTab()->newEmployeButton()->click();
         },
         [](Controller &c) {
             c.managerTab()->employeField(QStringLiteral("employePrenom"))->setText(marque);
             c.managerTab()->employeField(QStringLiteral("employeNom"))->setText(QStringLiteral("Durand"));
         },
         [](Controller &c) {
             return !c.managerTab()->addEmployePopOver()->isHidden()
                    && c.managerTab()->employeField(QStringLiteral("employePrenom"))->text() == marque;
         },
         "SELECT COUNT(*) FROM employes WHERE e_prenom = ?"},
    };
    return liste;
}

class UnsavedInputTest : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    const Formulaire &formulaire() const { return formulaires().at(GetParam()); }
    int enregistres() const { return dossier.scalarInt(QString::fromUtf8(formulaire().requete), {marque}); }

    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

} // namespace

TEST_P(UnsavedInputTest, ChangingTabAsksAboutTheFormOnlyWhenItsInputChanged)
{
    reopenAtStart(dossier.path());
    Controller &c = start();
    const Formulaire &f = formulaire();
    const QString item = Controller::onglets().at(f.onglet).toolbarItem;

    // Opened, nothing typed: the tab changes without a question.
    f.ouvre(c);
    ASSERT_EQ(c.ongletsNuvra()->currentIndex(), f.onglet);
    c.afficheTabTDB(nullptr);
    EXPECT_TRUE(presenter.choices.isEmpty());
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 1);

    // "Annuler": the tab, its toolbar item and what was typed stay.
    f.ouvre(c);
    f.tape(c);
    c.tb()->setSelectedItemIdentifier(QStringLiteral("Tableau de bord"));
    presenter.answerChoices({Annuler});
    c.afficheTabTDB(nullptr);
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices.first().buttons, troisBoutons);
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
    c.afficheTab(f.onglet, nullptr);
    EXPECT_FALSE(f.montreLaSaisie(c));

    // "Enregistrer": the form's own save, then the tab changes.
    f.ouvre(c);
    f.tape(c);
    presenter.answerChoices({Enregistrer});
    c.afficheTabTDB(nullptr);
    EXPECT_EQ(presenter.choices.size(), 3);
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 1);
    EXPECT_EQ(enregistres(), 1);
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();

    // Its own tab shown again drops the form too: asked the same way.
    f.ouvre(c);
    f.tape(c);
    presenter.answerChoices({Annuler});
    c.afficheTab(f.onglet, nullptr);
    EXPECT_EQ(presenter.choices.size(), 4);
    EXPECT_TRUE(f.montreLaSaisie(c));
}

INSTANTIATE_TEST_SUITE_P(Formulaires, UnsavedInputTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(formulaires().at(info.param).nom);
                         });

TEST_F(ShellTest, ARefusedSaveKeepsTheUserOnTheFormWithItsOwnMessage)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.afficheTabFrais(nullptr);
    c.addEverything(nullptr);
    c.chargesTab()->amount()->setText(QStringLiteral("douze"));
    c.chargesTab()->note()->setText(marque);
    presenter.answerChoices({Enregistrer});
    c.afficheTabContrats(nullptr);
    EXPECT_EQ(c.ongletsNuvra()->currentIndex(), 4);
    EXPECT_EQ(presenter.alertMessages(), QStringList{QStringLiteral("Le montant doit être un nombre.")});
    EXPECT_EQ(c.chargesTab()->note()->text(), marque);
    EXPECT_TRUE(c.chargesTab()->isRightViewOpen());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais WHERE f_details = ?"), {marque}), 0);
}

TEST_F(ShellTest, QuittingAsksAboutAFormNotSavedBeforeTheBackupAndMayBeCancelled)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    prefs::writeBool(QStringLiteral("Configuration_FichierSauvegardeAuto"), true);
    c.afficheTabContrats(nullptr);
    c.addEverything(nullptr);
    c.contractsTab()->contratsSalaireBrut()->setText(QStringLiteral("500"));
    presenter.questions.clear();

    // "Annuler": the window stays open and nothing else is asked.
    presenter.answerChoices({Annuler});
    c.mainWindow()->close();
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices.first().buttons, troisBoutons);
    EXPECT_TRUE(c.mainWindow()->isVisible());
    EXPECT_TRUE(presenter.questions.isEmpty());
    EXPECT_EQ(c.contractsTab()->contratsSalaireBrut()->text(), QStringLiteral("500"));

    // "Ne pas enregistrer": then the backup question, whose words are true again.
    presenter.answerChoices({NePasEnregistrer});
    presenter.answerQuestions({false});
    EXPECT_TRUE(c.applicationShouldTerminate());
    EXPECT_EQ(presenter.choices.size(), 2);
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_TRUE(presenter.questions.first().message.startsWith(QStringLiteral("Bien qu'Tramelo enregistre")));
}

TEST_F(ShellTest, ClosingOrChangingTheDossierAsksAboutEveryFormNotSaved)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    TestDossier autre{TestDossier::Exemple{1, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    const QString ouvert = c.file();
    // An expense typed, the user staying on it when asked to leave it.
    c.afficheTabFrais(nullptr);
    c.addEverything(nullptr);
    c.chargesTab()->note()->setText(marque);
    presenter.answerChoices({Annuler});
    c.afficheTabFichiers(nullptr);
    ASSERT_EQ(c.ongletsNuvra()->currentIndex(), 4);

    // Closing the dossier: "Annuler" keeps it open with the form.
    presenter.answerChoices({Annuler});
    c.filesTab()->closeFile(nullptr);
    EXPECT_EQ(presenter.choices.size(), 2);
    EXPECT_EQ(c.file(), ouvert);
    EXPECT_EQ(c.chargesTab()->note()->text(), marque);

    // Another dossier from the desktop: "Annuler" keeps this one.
    presenter.answerChoices({Annuler});
    c.openFile(autre.path());
    EXPECT_EQ(presenter.choices.size(), 3);
    EXPECT_EQ(c.file(), ouvert);

    // "Enregistrer": saved in the dossier it was typed for, then closed.
    presenter.answerChoices({Enregistrer});
    c.filesTab()->closeFile(nullptr);
    EXPECT_EQ(presenter.choices.size(), 4);
    EXPECT_EQ(c.file(), QString());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais WHERE f_details = ?"), {marque}), 1);
}
