// Every form opened again for a new record starts as it did the first time:
// the keyboard in its first field, its fields holding the new record's own
// values, whatever the last entry left in them (typed, refused or saved).
// A form that is closed keeps no keyboard: nothing typed afterwards reaches it.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "FormulairesDuShell.h"
#include "LibellesDesChamps.h"

#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "contracts/ui/PopOversContrats.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "app/windows/Assistant.h"
#include "kit/controls/ChampDate.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using namespace formulaires;
using libelles::libelleDe;

// ---- What a form shows: the text of each field, as the user reads it.

bool estUnChamp(const QWidget *w)
{
    if (auto *ligne = qobject_cast<const QLineEdit *>(w))
        return !ligne->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) &&
               !qobject_cast<const QComboBox *>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox *>(w);
}

QList<QWidget *> champsDe(QWidget *formulaire)
{
    QList<QWidget *> champs;
    for (QWidget *w : formulaire->findChildren<QWidget *>())
        if (estUnChamp(w) && w->isVisibleTo(formulaire) && w->isEnabled())
            champs.append(w);
    return champs;
}

QString texteDe(const QWidget *w)
{
    if (auto *ligne = qobject_cast<const QLineEdit *>(w))
        return ligne->text();
    return static_cast<const QAbstractSpinBox *>(w)->text();
}

QString ceQuilMontre(QWidget *formulaire)
{
    QStringList valeurs;
    for (QWidget *champ : champsDe(formulaire))
        valeurs.append(libelleDe(champ) + QStringLiteral(" « ") + texteDe(champ) + QStringLiteral(" »"));
    return valeurs.join(QLatin1Char('\n'));
}

// What the last entry leaves: a text no number field takes in each field,
// another day in each date field.
void remplit(QWidget *formulaire)
{
    for (QWidget *champ : champsDe(formulaire)) {
        if (auto *date = qobject_cast<ChampDate *>(champ)) {
            date->setDate(QDate(2003, 2, 1));
        } else if (auto *ligne = qobject_cast<QLineEdit *>(champ)) {
            ligne->setFocus(Qt::TabFocusReason);
            ligne->selectAll();
            QTest::keyClicks(ligne, QStringLiteral("1e12abc"));
        }
    }
}

// ---- The forms, each opened as the user opens it for a new record.

struct Formulaire {
    const char *nom;
    std::function<void(C)> ouvre;
    std::function<QWidget *(C)> portee;
    // The label of the field it opens in.
    const char *premier;
    // Left without saving: Escape, unless the form has its own way.
    std::function<void(C, ScriptedPresenter &)> quitte = {};
};

PeriodsManagementWindowController *periodes(C c)
{
    c.afficheTabTDB(nullptr);
    c.dashboardTab()->tdbPopUpGererPeriodeClick();
    return c.dashboardTab()->periodsWindow();
}

ContractsModelsManagementWindowController *fenetreDesModeles(C c)
{
    c.afficheTabContrats(nullptr);
    c.contractsTab()->afficheFenetreContratsModeles(nullptr);
    return c.contractsTab()->modelsWindow();
}

QWidget *formulaireDesModeles(C c)
{
    return c.contractsTab()->modelsWindow()->findChild<QWidget *>(QStringLiteral("formPane"));
}

// A screen's side form is left by "Annuler" of the toolbar, its input dropped.
void annuleLeFormulaire(C c, ScriptedPresenter &presenter)
{
    presenter.answerChoices({1});
    c.addEverything(nullptr);
}

const QList<Formulaire> &lesFormulaires()
{
    static const QList<Formulaire> liste = {
        {"versement_de_pole_emploi", [](C c) { versementsDePoleEmploi(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.poleEmploiTab()->historyWindow()->addPopOver(); }, "Date"},
        {"periode_de_droits", [](C c) { periodes(c)->addBttn()->click(); },
         [](C c) -> QWidget * { return c.dashboardTab()->periodsWindow()->popOver(); }, "Début"},
        {"modele_de_contrat", [](C c) { fenetreDesModeles(c)->addButton()->click(); }, formulaireDesModeles,
         "Nom du modèle :",
         [](C c, ScriptedPresenter &) {
             for (QPushButton *b : formulaireDesModeles(c)->findChildren<QPushButton *>())
                 if (b->text() == QStringLiteral("Annuler"))
                     b->click();
         }},
        {"versement_d_impots", [](C c) { versementsDImpots(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.fiscaliteTab()->paymentsWindow()->addPopOver(); }, "Montant :"},
        {"versement_de_conges", [](C c) { versementsDeConges(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.congesTab()->historyWindow()->addPopOver(); }, "Montant (€) :"},
        {"categorie_de_frais",
         [](C c) {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
             c.chargesTab()->categoriesWindow()->nwButton()->click();
         },
         [](C c) -> QWidget * { return c.chargesTab()->categoriesWindow()->addPopOver(); }, "Catégorie :"},
        {"categorie_de_droits_voisins",
         [](C c) {
             c.showDvTab(nullptr);
             c.dvTab()->showCategories();
             c.dvTab()->categoriesWindow()->nwButton()->click();
         },
         [](C c) -> QWidget * { return c.dvTab()->categoriesWindow()->addPopOver(); }, "Catégorie :"},
        {"remise", [](C c) { remises(c)->showPopOver(remises(c)); },
         [](C c) -> QWidget * { return remises(c)->popOver(); }, "Montant :"},
        {"groupe_du_catalogue", [](C c) { catalogue(c)->showNewGroupPopOver(catalogue(c)); },
         [](C c) -> QWidget * { return catalogue(c)->newGroupPopOver(); }, "Libellé :"},
        {"prestation_du_catalogue", [](C c) { catalogue(c)->showNewPerformancePopOver(catalogue(c)); },
         [](C c) -> QWidget * { return catalogue(c)->newPerformancePopOver(); }, "Libellé :"},
        {"employe",
         [](C c) {
             panneauDuManager(c, 0);
             c.managerTab()->newEmployeButton()->click();
         },
         [](C c) -> QWidget * { return c.managerTab()->addEmployePopOver(); }, "Prénom :"},
        {"structure",
         [](C c) {
             panneauDuManager(c, 0);
             c.managerTab()->newStructureButton()->click();
         },
         [](C c) -> QWidget * { return c.managerTab()->addStructurePopOver(); }, "Nom :"},
        {"evenement",
         [](C c) {
             panneauDuManager(c, 2);
             c.addEverything(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->addEvenementPopOver(); }, "Proposition :"},
        {"employeur", nouveau(&Controller::afficheTabEmployeurs),
         [](C c) -> QWidget * { return c.employersTab()->formulaire(); }, "Enseigne :", annuleLeFormulaire},
        {"contrat", nouveau(&Controller::afficheTabContrats), [](C c) { return c.contractsTab()->formPane(); }, "Employeurs :",
         annuleLeFormulaire},
        {"frais", nouveau(&Controller::afficheTabFrais), [](C c) { return c.chargesTab()->rightView(); }, "Date :",
         annuleLeFormulaire},
        {"securite_sociale", nouveau(&Controller::showSecuriteSocialeTab),
         [](C c) { return c.securiteSocialeTab()->rightView(); }, "Du", annuleLeFormulaire},
        {"droits_voisins", nouveau(&Controller::showDvTab), [](C c) { return c.dvTab()->rightView(); }, "Date du versement",
         annuleLeFormulaire},
        {"contrat_employeur_rapide",
         [](C c) {
             if (!c.contractsTab() || c.contractsTab()->isRightViewCollapsed())
                 nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->afficheFenetreEmployeursAjoutRapide(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->popOver(); }, "Nom :"},
        {"contrat_nouveau_frais",
         [](C c) {
             if (!c.contractsTab() || c.contractsTab()->isRightViewCollapsed())
                 nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
             c.contractsTab()->showPanelNewFrais(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->popoverNouveauFrais(); }, "Catégorie :"},
        {"frais_categorie_rapide",
         [](C c) {
             if (!c.chargesTab() || !c.chargesTab()->isRightViewOpen())
                 nouveau(&Controller::afficheTabFrais)(c);
             c.chargesTab()->showAddCategoryQuicklyPanel(c.chargesTab());
         },
         [](C c) -> QWidget * { return c.chargesTab()->popOver(); }, "Nouvelle catégorie :"},
        {"droits_voisins_categorie_rapide",
         [](C c) {
             if (!c.dvTab() || c.dvTab()->rightView()->isHidden())
                 nouveau(&Controller::showDvTab)(c);
             c.dvTab()->showAddCategoryQuicklyPanel();
         },
         [](C c) -> QWidget * { return c.dvTab()->popOver(); }, "Nouvelle catégorie :"},
        {"nouvelle_periode_de_droits",
         [](C c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
         },
         [](C c) -> QWidget * { return c.dashboardTab()->newPeriodWindow(); }, "Début",
         [](C c, ScriptedPresenter &) { c.dashboardTab()->newPeriodWindow()->close(); }},
        {"proposition", [](C c) { editeur(c); }, [](C c) -> QWidget * { return editeur(c); }, "Libellé :",
         [](C c, ScriptedPresenter &presenter) {
             presenter.answerChoices({1});
             c.managerTab()->newPropositionWindowController()->close();
         }},
        {"ligne_de_proposition", [](C c) { editeur(c)->showNewPerformance(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->addLinePopOver(); }, "Date :"},
        {"employeur_de_proposition", [](C c) { editeur(c)->showQuickEmployer(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->quickEmployerPopOver(); }, "Nom :"},
        {"remise_de_proposition", [](C c) { editeur(c)->showAddDiscountPopOver(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->newDiscountPopOver(); }, "Montant :"},
    };
    return liste;
}

class NewRecordFormsTest : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        dossier.exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES ('Compagnie', '1')"));
        dossier.exec(QStringLiteral("INSERT INTO employes (e_id, e_prenom, e_nom, e_structures) "
                                    "VALUES (1, 'Lou', 'Martin', '1')"));
        // An event may be linked to a quote.
        dossier.exec(QStringLiteral("INSERT INTO propositionslibelles (pl_libelle, pl_employeur_id, pl_date) "
                                    "VALUES ('Gala', 1, '2025-06-21 00:00:00.000')"));
        reopenAtStart(dossier.path());
    }
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

void metAuPremierPlan(QWidget *formulaire)
{
    QWidget *fenetre = formulaire->window();
    if (fenetre->windowType() != Qt::Popup)
        QApplication::setActiveWindow(fenetre);
    QApplication::processEvents();
}

} // namespace

TEST_P(NewRecordFormsTest, OpensAgainInItsFirstFieldWithTheNewRecordsOwnValues)
{
    const Formulaire &f = lesFormulaires().at(GetParam());
    Controller &c = start();
    c.mainWindow()->resize(1366, 740);
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());

    f.ouvre(c);
    QWidget *formulaire = f.portee(c);
    ASSERT_TRUE(formulaire && formulaire->isVisible());
    metAuPremierPlan(formulaire);
    ASSERT_EQ(libelleDe(QApplication::focusWidget()), QString::fromUtf8(f.premier));
    const QString auDepart = ceQuilMontre(formulaire);

    // The first entry: every field filled, Return, then the form left.
    remplit(formulaire);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (formulaire->isVisible()) {
        if (f.quitte)
            f.quitte(c, presenter);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    ASSERT_FALSE(formulaire->isVisible());
    QApplication::processEvents();
    QWidget *clavier = QApplication::focusWidget();
    EXPECT_TRUE(!clavier || clavier->isVisible()) << "a closed form keeps the keyboard: " << libelleDe(clavier).toStdString();

    f.ouvre(c);
    ASSERT_TRUE(formulaire->isVisible());
    metAuPremierPlan(formulaire);
    EXPECT_EQ(libelleDe(QApplication::focusWidget()), QString::fromUtf8(f.premier));
    EXPECT_EQ(ceQuilMontre(formulaire), auDepart);
}

INSTANTIATE_TEST_SUITE_P(Formulaires, NewRecordFormsTest, ::testing::Range(0, int(lesFormulaires().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(lesFormulaires().at(info.param).nom);
                         });

// A template saved with Return closes its form: what is typed next, Return
// included, reaches no form the user no longer sees.
TEST_F(NewRecordFormsTest, KeysTypedAfterATemplateIsSavedReachNoHiddenForm)
{
    Controller &c = start();
    c.assistant()->close();
    ContractsModelsManagementWindowController *fenetre = fenetreDesModeles(c);
    QApplication::setActiveWindow(fenetre);
    fenetre->addButton()->click();
    QApplication::processEvents();
    QWidget *formulaire = formulaireDesModeles(c);
    ASSERT_TRUE(formulaire->isVisible());
    fenetre->name()->setText(QStringLiteral("Concert"));
    fenetre->days()->setFocus(Qt::TabFocusReason);
    fenetre->days()->selectAll();
    QTest::keyClicks(fenetre->days(), QStringLiteral("2"));
    QTest::keyClick(fenetre->days(), Qt::Key_Return);
    ASSERT_FALSE(formulaire->isVisible());
    ASSERT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles WHERE cm_libelle = 'Concert'")), 1);
    const qint64 modeles = dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles"));

    for (const QString &touches : {QStringLiteral("3"), QStringLiteral("\r")}) {
        QWidget *clavier = QApplication::focusWidget();
        if (!clavier)
            break;
        if (touches == QStringLiteral("\r"))
            QTest::keyClick(clavier, Qt::Key_Return);
        else
            QTest::keyClicks(clavier, touches);
    }
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles")), modeles);
    EXPECT_EQ(fenetre->days()->text(), QStringLiteral("0"));
}
