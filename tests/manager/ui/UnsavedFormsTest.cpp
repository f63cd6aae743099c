// The quote editor and the employee, structure and event forms keep what was
// typed in them: closing, opening them again or leaving their pane asks
// "Enregistrer", "Ne pas enregistrer" or "Annuler" when something changed.
#include "ManagerScreenFixture.h"

#include "kit/controls/RVSwitch.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/NewPropositionWindowController.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

enum Reponse { Enregistrer = 0, NePasEnregistrer = 1, Annuler = 2 };

QPushButton *boutonFermer(QWidget *fenetre)
{
    for (QPushButton *bouton : fenetre->findChildren<QPushButton *>())
        if (bouton->text() == QStringLiteral("Fermer"))
            return bouton;
    return nullptr;
}

} // namespace

class UnsavedQuoteTest : public ManagerScreenTest {
protected:
    int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);

    NewPropositionWindowController *nouvelle()
    {
        pane(1);
        screen->showNewPropositions(nullptr);
        return screen->newPropositionWindowController();
    }
    // A title, two lines and a discount.
    void ecrit(NewPropositionWindowController *e)
    {
        e->wording()->setText(QStringLiteral("Fête de la musique"));
        for (int i = 0; i < 2; ++i) {
            e->showNewPerformance(e->addLineButton());
            ASSERT_TRUE(ComboBoxPopUp::selectId(e->lineGroup(), Prestations(db).prestation(concert)->groupeId));
            e->changeGroup(e->lineGroup());
            ASSERT_TRUE(ComboBoxPopUp::selectId(e->linePerformance(), concert));
            e->changePerformance(e->linePerformance());
            e->addNewPerformance(nullptr);
        }
        ASSERT_TRUE(ComboBoxPopUp::selectId(e->discount(), 3));
        e->changeDiscount(e->discount());
        e->discountSwitch()->setOn(true);
        e->changeIsDiscounted(e->discountSwitch());
    }
    int ecrites() const
    {
        return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositionslibelles WHERE pl_libelle = ?;"),
                                 {QStringLiteral("Fête de la musique")});
    }
};

TEST_F(UnsavedQuoteTest, ClosingOrReopeningTheEditorAsksAboutTheQuoteBeingWritten)
{
    // Nothing written: "Fermer" closes at once.
    NewPropositionWindowController *e = nouvelle();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(boutonFermer(e), nullptr);
    boutonFermer(e)->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(presenter.choices.isEmpty());

    // "Annuler": the window stays open with its title, lines and discount.
    e = nouvelle();
    ecrit(e);
    presenter.answerChoices({Annuler});
    boutonFermer(e)->click();
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices[0].title, QStringLiteral("Proposition"));
    EXPECT_EQ(presenter.choices[0].buttons,
              QStringList({QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"), QStringLiteral("Annuler")}));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->wording()->text(), QStringLiteral("Fête de la musique"));
    EXPECT_EQ(e->lines()->rowCount(), 2);
    EXPECT_TRUE(e->discountSwitch()->isOn());

    // A new quote asked for meanwhile: asked the same way, the quote stays.
    presenter.answerChoices({Annuler});
    screen->addEverything(nullptr);
    EXPECT_EQ(presenter.choices.size(), 2);
    EXPECT_EQ(e->lines()->rowCount(), 2);
    // Another tab leaves the editor's window open as it is: nothing to ask.
    EXPECT_TRUE(screen->confirmLeave(Screen::Leave::Tab));
    EXPECT_EQ(presenter.choices.size(), 2);

    // "Ne pas enregistrer": closed, nothing written, the next quote is blank.
    presenter.answerChoices({NePasEnregistrer});
    boutonFermer(e)->click();
    EXPECT_EQ(presenter.choices.size(), 3);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(ecrites(), 0);
    e = nouvelle();
    EXPECT_TRUE(e->wording()->text().isEmpty());
    EXPECT_EQ(e->lines()->rowCount(), 0);

    // Another dossier: "Enregistrer" writes the quote where it was typed.
    ecrit(e);
    presenter.answerChoices({Enregistrer});
    EXPECT_TRUE(screen->confirmLeave(Screen::Leave::Dossier));
    EXPECT_EQ(presenter.choices.size(), 4);
    EXPECT_TRUE(presenter.alerts.isEmpty()) << alertes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ecrites(), 1);
    EXPECT_FALSE(e->isVisible());
}

TEST_F(ManagerScreenTest, OpeningAFormAgainOrLeavingItsPaneAsksAboutWhatWasTypedInIt)
{
    QLineEdit *prenom = screen->employeField(QStringLiteral("employePrenom"));
    QLineEdit *nom = screen->employeField(QStringLiteral("employeNom"));
    screen->newEmployeButton()->click();
    prenom->setText(QStringLiteral("Léa"));

    // "Nouvel employé…" again: "Annuler" keeps the name typed.
    presenter.answerChoices({Annuler});
    screen->newEmployeButton()->click();
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices[0].title, QStringLiteral("Gestion des Employés"));
    EXPECT_TRUE(screen->addEmployePopOver()->isVisible());
    EXPECT_EQ(prenom->text(), QStringLiteral("Léa"));

    // The quotes pane: "Annuler" keeps the pane and the form.
    presenter.answerChoices({Annuler});
    screen->bttnChoiceBottom()->setSelectedSegment(1);
    emit screen->bttnChoiceBottom()->action(screen->bttnChoiceBottom());
    EXPECT_EQ(presenter.choices.size(), 2);
    EXPECT_EQ(screen->bttnChoiceBottom()->selectedSegment(), 0);
    EXPECT_EQ(screen->leftView()->currentWidget()->objectName(), QStringLiteral("structuresView"));
    EXPECT_EQ(prenom->text(), QStringLiteral("Léa"));

    // "Enregistrer": the employee is written, and the new form is blank.
    nom->setText(QStringLiteral("Durand"));
    presenter.answerChoices({Enregistrer});
    screen->newEmployeButton()->click();
    EXPECT_EQ(presenter.choices.size(), 3);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employes WHERE e_prenom = ? AND e_nom = ?;"),
                           {QStringLiteral("Léa"), QStringLiteral("Durand")}),
              1);
    EXPECT_TRUE(prenom->text().isEmpty());

    // A structure typed, then "Nouvel employé…": "Ne pas enregistrer" drops it.
    screen->newStructureButton()->click();
    screen->structureNew()->setText(QStringLiteral("Compagnie"));
    presenter.answerChoices({NePasEnregistrer});
    screen->newEmployeButton()->click();
    EXPECT_EQ(presenter.choices.size(), 4);
    EXPECT_FALSE(screen->addStructurePopOver()->isVisible());
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM structures;")), 0);
    // Opened and left as it was: nothing asked.
    screen->addEmployePopOver()->ferme();
    screen->newStructureButton()->click();
    screen->newEmployeButton()->click();
    EXPECT_EQ(presenter.choices.size(), 4);
}
