// A number refused by a save (an amount, a count, a price typed as no number
// or out of bounds), whichever control had the keyboard when the save was
// asked for: the user is told once, nothing reaches the dossier, and the
// keyboard is back in the refused field with its whole text selected, in its
// form, its pop-over or its pop-up window, so that what is typed next
// replaces the text refused.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "AlertesAffichees.h"
#include "FormulairesDuShell.h"

#include "app/profile/InfosPersosViewController.h"
#include "app/profile/ProfileWindowController.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "app/windows/Assistant.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"
#include "unemployment/GestionPeriodes.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

using namespace formulaires;

// One number field of one save, with what is typed there and what the user is told.
struct Refus {
    // Used as the test's name by the suite's name generator, so each entry's name must be unique
    // and a valid test name.
    const char *nom;
    std::function<void(C)> ouvre;              // the form, pop-over or window
    std::function<QLineEdit *(C)> champ;       // the field refused
    const char *tape;                           // what is typed there
    std::function<QString(C)> message;         // the one alert
    std::function<QPushButton *(C)> enregistre; // the save's button; none: saved as the keyboard leaves the field
};

// Builds a message function that ignores the controller, for alerts whose text is fixed. Entries
// whose text depends on the dossier pass their own function instead.
std::function<QString(C)> dit(const char *message)
{
    return [message](C) { return QString::fromUtf8(message); };
}

const QList<Refus> &refus()
{
    // Built once on first call. Each entry's place is its test parameter, and the suite reads the
    // list's size, so entries may be added or moved as long as their names stay unique.
    static const QList<Refus> liste = {
        {"contrat_salaire_brut", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsSalaireBrut(); }, "12x",
         dit("« Salaire brut » doit être un nombre."),
         [](C c) { return c.contractsTab()->contratsBttnValider(); }},
        {"contrat_salaire_net", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsSalaireNet(); }, "12x", dit("« Salaire net » doit être un nombre."),
         [](C c) { return c.contractsTab()->contratsBttnValider(); }},
        {"contrat_net_a_payer", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsSalaireNetAPayer(); }, "12x",
         dit("« Net à payer » doit être un nombre."), [](C c) { return c.contractsTab()->contratsBttnValider(); }},
        {"contrat_pas", nouveau(&Controller::afficheTabContrats), [](C c) { return c.contractsTab()->pas(); }, "5x",
         dit("« PAS » doit être un nombre."), [](C c) { return c.contractsTab()->contratsBttnValider(); }},
        {"contrat_heures", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsHeures(); }, "-3", dit("« Heures » ne peut pas être négatif."),
         [](C c) { return c.contractsTab()->contratsBttnValider(); }},
        {"copie_de_contrat_salaire_brut",
         [](C c) {
             // Copying needs at least two contracts. An ASSERT inside this void lambda only leaves
             // the lambda, so a failure here is recorded and the test goes on to fail its own
             // checks.
             c.afficheTabContrats(nullptr);
             ContractsViewController &e = *c.contractsTab();
             ASSERT_GT(e.modele()->rowCount(), 1);
             // "Modifier" pressed on a contract, then another one chosen: "Dupliquer" beside it.
             ASSERT_TRUE(e.selectionneContrat(e.modele()->ligne(0)->id));
             // The first contract is put in edit mode, then the second is chosen, so the save
             // tried is the duplicate button beside the form.
             e.edit(nullptr);
             ASSERT_TRUE(e.selectionneContrat(e.modele()->ligne(1)->id));
         },
         [](C c) { return c.contractsTab()->contratsSalaireBrut(); }, "12x",
         dit("« Salaire brut » doit être un nombre."),
         [](C c) { return c.contractsTab()->contratsBttnDupliquer(); }},
        {"frais_du_contrat",
         [](C c) {
             // The new contract form is opened first, then its third tab (index 2), then the
             // new-fee pop-over over the screen.
             nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
             c.contractsTab()->showPanelNewFrais(c.contractsTab());
         },
         [](C c) { return c.contractsTab()->contratsFraisMontant(); }, "12x", dit("« Km » doit être un nombre."),
         [](C c) { return boutonParDefaut(c.contractsTab()->popoverNouveauFrais()); }},
        {"modele_de_contrat_jours", [](C c) { modeles(c); }, [](C c) { return modeles(c)->days(); }, "abc",
         dit("Le nombre de jours ne peut pas être égal à zéro."), [](C c) { return modeles(c)->saveButton(); }},
        {"modele_de_contrat_salaire_net", [](C c) { modeles(c); }, [](C c) { return modeles(c)->salaireNet(); },
         "12x", dit("« Salaire net » doit être un nombre."), [](C c) { return modeles(c)->saveButton(); }},
        {"modele_de_contrat_frais",
         [](C c) {
             // The fee switch is turned on before joinFee is called, so that the fee amount field
             // can be visible when the test checks it.
             modeles(c)->doICreateFee()->setOn(true);
             modeles(c)->joinFee();
         },
         [](C c) { return modeles(c)->feeAmount(); }, "12x", dit("« Montant » doit être un nombre."),
         [](C c) { return modeles(c)->saveButton(); }},
        {"frais", nouveau(&Controller::afficheTabFrais), [](C c) { return c.chargesTab()->amount(); }, "4x",
         dit("« Kilométrage » doit être un nombre."), [](C c) { return c.chargesTab()->saveButton(); }},
        {"versement_d_impots", [](C c) { versementsDImpots(c)->nwButton()->click(); },
         [](C c) { return c.fiscaliteTab()->paymentsWindow()->amount(); }, "12x",
         dit("« Montant » doit être un nombre."),
         [](C c) { return boutonParDefaut(c.fiscaliteTab()->paymentsWindow()->addPopOver()); }},
        {"versement_de_conges", [](C c) { versementsDeConges(c)->nwButton()->click(); },
         [](C c) { return c.congesTab()->historyWindow()->amount(); }, "12x", dit("« Montant » doit être un nombre."),
         [](C c) { return c.congesTab()->historyWindow()->saveButton(); }},
        {"versement_de_pole_emploi", [](C c) { versementsDePoleEmploi(c)->nwButton()->click(); },
         [](C c) { return c.poleEmploiTab()->historyWindow()->amount(); }, "12x",
         dit("« Montant » doit être un nombre."),
         [](C c) { return c.poleEmploiTab()->historyWindow()->saveButton(); }},
        {"securite_sociale_jours_suspendus", nouveau(&Controller::showSecuriteSocialeTab),
         [](C c) { return c.securiteSocialeTab()->joursSuspendus(); }, "x",
         dit("« Jours suspendus » doit être un nombre."), [](C c) { return c.securiteSocialeTab()->saveButton(); }},
        {"securite_sociale_total", nouveau(&Controller::showSecuriteSocialeTab),
         [](C c) { return c.securiteSocialeTab()->totalIJ(); }, "150x", dit("« Total des I.J. » doit être un nombre."),
         [](C c) { return c.securiteSocialeTab()->saveButton(); }},
        {"droits_voisins", nouveau(&Controller::showDvTab), [](C c) { return c.dvTab()->amount(); }, "12x",
         dit("« Montant » doit être un nombre."), [](C c) { return c.dvTab()->saveButton(); }},
        {"periode_de_droits_conges", periodeNouvelle,
         [](C c) { return c.dashboardTab()->periodsWindow()->conges(); }, "-1",
         [](C c) { return GestionPeriodes::message(GestionPeriodes::Resultat::JoursHorsBornes, c.file()); },
         [](C c) { return c.dashboardTab()->periodsWindow()->saveBttn(); }},
        {"periode_de_droits_delai_d_attente", periodeNouvelle,
         [](C c) { return c.dashboardTab()->periodsWindow()->delaiAttente(); }, "abc",
         dit("« Délai d'attente » doit être un nombre."),
         [](C c) { return c.dashboardTab()->periodsWindow()->saveBttn(); }},
        {"nouvelle_periode_de_droits_conges", nouvellePeriode,
         [](C c) { return c.dashboardTab()->newPeriodWindow()->conges(); }, "1e12",
         [](C c) { return GestionPeriodes::message(GestionPeriodes::Resultat::JoursHorsBornes, c.file()); },
         [](C c) { return c.dashboardTab()->newPeriodWindow()->createButton(); }},
        {"nouvelle_periode_de_droits", nouvellePeriode,
         [](C c) { return c.dashboardTab()->newPeriodWindow()->allocation(); }, "40x",
         dit("« Allocation journalière » doit être un nombre."),
         [](C c) { return c.dashboardTab()->newPeriodWindow()->createButton(); }},
        {"profil_pole_emploi",
         [](C c) { profil(c, [](ProfileWindowController *f) -> ToolbarPane * { return f->profilPoleEmploi(); }); },
         [](C c) {
             // profilPoleEmploi returns the pane's base type; the static cast relies on that pane
             // being the agency view controller.
             return static_cast<ProfilPoleEmploiViewController *>(c.profileWindowController()->profilPoleEmploi())
                 ->allocation();
         },
         "40x",
         dit("« Allocation journalière » doit être un nombre."), {}},
        {"profil_enfants",
         [](C c) { profil(c, [](ProfileWindowController *f) -> ToolbarPane * { return f->infosPersos(); }); },
         [](C c) { return c.profileWindowController()->infosPersos()->children(); }, "101",
         dit("« Enfants à charge » ne peut pas dépasser 100."), {}},
        {"remise_hors_bornes", [](C c) { remises(c)->showPopOver(remises(c)); },
         [](C c) { return c.managerTab()->discountsManagementWindowController()->montant(); }, "150",
         dit("Une remise en pourcentage doit être comprise entre 0 et 100 %."),
         [](C c) { return boutonParDefaut(c.managerTab()->discountsManagementWindowController()->popOver()); }},
        {"remise_illisible", [](C c) { remises(c)->showPopOver(remises(c)); },
         [](C c) { return c.managerTab()->discountsManagementWindowController()->montant(); }, "12x",
         dit("« Montant » doit être un nombre."),
         [](C c) { return boutonParDefaut(c.managerTab()->discountsManagementWindowController()->popOver()); }},
        {"remise_de_proposition",
         [](C c) { editeur(c)->showAddDiscountPopOver(editeur(c)->addLineButton()); },
         [](C c) { return editeur(c)->newDiscountAmount(); }, "150",
         dit("Une remise en pourcentage doit être comprise entre 0 et 100 %."),
         [](C c) { return boutonParDefaut(editeur(c)->newDiscountPopOver()); }},
        {"ligne_de_proposition",
         ligneAvecPersonnes,
         [](C c) { return editeur(c)->linePersons(); }, "2x", dit("« Nombre de personnes » doit être un nombre."),
         [](C c) { return boutonParDefaut(editeur(c)->addLinePopOver()); }},
        {"charges_de_proposition",
         [](C c) {
             propositionDUneLigne(c);
             ASSERT_EQ(editeur(c)->lines()->rowCount(), 1);
         },
         [](C c) { return editeur(c)->chargesAmount(); }, "12x", dit("« Charges » doit être un nombre."),
         [](C c) { return editeur(c)->saveButton(); }},
        {"prestation_du_catalogue",
         nouvellePrestation,
         [](C c) { return c.managerTab()->performancesManagementWindowController()->newPerformancePrice(); }, "12x",
         dit("« Prix » doit être un nombre."),
         [](C c) {
             // The new-performance pop-over's default button is the save; boutonParDefaut finds it
             // within the pop-over.
             return boutonParDefaut(c.managerTab()->performancesManagementWindowController()->newPerformancePopOver());
         }},
    };
    return liste;
}

class RefusedAmountTest : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the dossier is edited and the shell reopened on
        // it, so that start() reads the edited item.
        ShellTest::SetUp();
        // An item priced by person, whose quote line asks for their number.
        dossier.exec(QStringLiteral("UPDATE prestationstypes SET pt_par_personne = 1 WHERE pt_id = 1"));
        reopenAtStart(dossier.path());
    }
    // Maps the test parameter to its entry in the list.
    const Refus &ligne() const { return refus().at(GetParam()); }

    // A member, so it is built before SetUp can edit it; every test gets a fresh copy of the
    // example dossier.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

} // namespace

TEST_P(RefusedAmountTest, TheFieldHasTheKeyboardAgainWithItsTextSelectedAndNothingIsSaved)
{
    // Alerts shown while it lives are collected here, so the test can count and read them.
    AlertesAffichees alertes;
    Controller &c = start();
    // The start-up assistant is closed so that it cannot hold the keyboard or stand over the
    // forms.
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    ligne().ouvre(c);
    QLineEdit *champ = ligne().champ(c);
    ASSERT_NE(champ, nullptr);
    // A hidden field could not take the keyboard, so the checks that follow would say nothing.
    ASSERT_TRUE(champ->isVisible());
    // A pop-up window has the keyboard as it opens; another window is made active.
    if (champ->window()->windowType() != Qt::Popup)
        QApplication::setActiveWindow(champ->window());
    const QString tape = QString::fromUtf8(ligne().tape);
    // Focus is given as a click would give it. The field is then cleared and typed into key by
    // key, so it holds exactly the string checked next.
    champ->setFocus(Qt::MouseFocusReason);
    champ->clear();
    QTest::keyClicks(champ, tape);
    ASSERT_EQ(champ->text(), tape);
    // Entries without a save button give null; the save then happens as Tab leaves the field.
    QPushButton *bouton = ligne().enregistre ? ligne().enregistre(c) : nullptr;
    // The save asked for from its button, which has the keyboard.
    if (bouton) {
        ASSERT_TRUE(bouton->isVisible());
        // The button takes the keyboard before it is clicked, so the field has already lost focus,
        // and any check run on leaving it has had its turn before the save's own.
        bouton->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(champ->hasFocus());
    }
    // Alerts raised while the form opened are dropped, so only those of the save are counted.
    alertes.alerts.clear();
    // Taken after typing and before the save; an equal fingerprint afterwards means the dossier
    // file was not written.
    const QByteArray contenu = empreinte(c.file());

    if (bouton)
        bouton->click();
    else
        QTest::keyClick(champ, Qt::Key_Tab);
    // Exactly one alert must be on screen and closed; a second would mean the user was told twice.
    EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 1);
    // Events posted while the alert was open are handled here, before focus and selection are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(alertes.alertMessages(), QStringList{ligne().message(c)});
    EXPECT_EQ(empreinte(c.file()), contenu);
    ASSERT_TRUE(champ->isVisible());
    const QWidget *clavier = QApplication::focusWidget();
    // On failure, the message names the class of the widget that has the keyboard, or says that
    // none does.
    EXPECT_TRUE(champ->hasFocus()) << "the keyboard is in "
                                   << (clavier ? clavier->metaObject()->className() : "nothing");
    EXPECT_EQ(champ->text(), tape);
    // The whole text is selected, so the next key replaces it instead of adding to it.
    EXPECT_EQ(champ->selectedText(), tape);

    // What is typed replaces what was refused.
    if (champ->hasFocus()) {
        // Keys go to whichever widget has the keyboard, not straight to the field, so the check
        // shows that typing really reaches the field the user sees.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        EXPECT_EQ(champ->text(), QStringLiteral("0"));
    }
}

// One test per list entry, each named after the entry's nom.
INSTANTIATE_TEST_SUITE_P(ChampsDesSauvegardes, RefusedAmountTest, ::testing::Range(0, int(refus().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(refus().at(info.param).nom);
                         });
