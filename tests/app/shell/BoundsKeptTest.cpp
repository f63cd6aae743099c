// The forms refuse what the opening would: a value just past what a dossier
// may hold (an amount past a billion, a count, a rate, an allowance, a total
// of hours or days over a table), typed in any field that saves it, is
// refused once, in the field's words, the dossier left as it was, and the
// keyboard back in the field with its text selected: a dossier the opening
// refuses could no longer be opened by its user. A value just inside is
// saved, and the dossier still passes the opening's check.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "AlertesAffichees.h"
#include "FormulairesDuShell.h"

#include "app/profile/InfosPersosViewController.h"
#include "app/windows/Assistant.h"
#include "base/Functions.h"
#include "base/Sqlite.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/PopOversContrats.h"
#include "datafile/Controle.h"
#include "datafile/NombresFinis.h"
#include "kit/controls/RVSwitch.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "unemployment/GestionPeriodes.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

using namespace formulaires;

// The totals of hours and days of the contracts, and of the templates, are
// brought to their bound: every existing row has none, and copies of one row
// hold the rest, each within its own bound.
void totauxAuPlusHaut(const TestDossier &dossier)
{
    // Every existing contract is zeroed first, so the only hours and days left are those of the
    // copies below and the totals come out exact, with at least one original contract left holding
    // none.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_nbre_heures = 0, c_nbre_jours = 0;"));
    // A thousand contracts of 100 000 hours and days: both totals at 100 000 000.
    dossier.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
        "c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_liste_dates, c_effectue, c_paye, c_note, "
        "c_type, c_fonction, c_conges, c_dates_travaillees, c_frais_lies, c_salaire_net_a_payer, "
        "c_annee_encaissement, c_lieu) "
        "SELECT c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, 100000, c_salaire_brut, "
        "c_salaire_net, c_abattement, 100000, c_liste_dates, c_effectue, c_paye, c_note, c_type, c_fonction, "
        "c_conges, c_dates_travaillees, c_frais_lies, c_salaire_net_a_payer, c_annee_encaissement, c_lieu "
        "FROM n, (SELECT * FROM contrats ORDER BY c_id LIMIT 1);"));
    // Templates: their days 2 short of the bound, their hours 1 short.
    dossier.exec(QStringLiteral("UPDATE contratsmodeles SET cm_nbre_jours = 0, cm_nbre_heures = 0;"));
    // The first of the thousand templates gets 99 998 days and 99 999 hours, the other 999 get 100
    // 000 each: 99 999 998 days and 99 999 999 hours in all. Adding 3 days to a template with none
    // gives 100 000 001, past the bound, while 2 days land exactly on 100 000 000; for hours, 2 is
    // past and 1 is inside.
    dossier.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures, "
        "cm_salaire_brut, cm_salaire_net, cm_employeur, cm_associer_frais, cm_fraistype_id, cm_frais_montant, "
        "cm_frais_details) "
        "SELECT 'Tournée ' || i, 1, 1, CASE i WHEN 1 THEN 99998 ELSE 100000 END, "
        "CASE i WHEN 1 THEN 99999 ELSE 100000 END, 0, 0, 0, 0, 0, 0, '' FROM n;"));
}

// The current rights opened before 2007, whose daily reference wage the forms ask for.
void droitsDe2006(const TestDossier &dossier)
{
    // Only the period that the user's row marks as current is moved, so any other periods keep
    // their dates.
    dossier.exec(QStringLiteral("UPDATE periodes SET p_date_debut = '2006-01-02 00:00:00.000' WHERE p_id = "
                                "(SELECT u_periode_en_cours FROM utilisateur WHERE u_id = 1);"));
}

// The contract the totals leave without hours or days.
qint64 contratSansHeures(C c)
{
    // After totauxAuPlusHaut the originals hold 0 hours and the copies 100 000, so the lowest such
    // id is an original. Typing 1 hour in it takes the total from 100 000 000 to 100 000 001.
    return sql::Connection(c.file(), sql::OpenMode::ReadOnly)
        .scalarInt(QStringLiteral("SELECT MIN(c_id) FROM contrats WHERE c_nbre_heures = 0;"));
}

// "Modifier" on that contract.
void modifieLeContratSansHeures(C c)
{
    // The contracts tab is shown first, so that the list holding the contract exists before it is
    // selected.
    c.afficheTabContrats(nullptr);
    // A failed selection stops this helper through its fatal assertion, and the test then goes on
    // without the form open.
    ASSERT_TRUE(c.contractsTab()->selectionneContrat(contratSansHeures(c)));
    // Opening the form of the selected contract puts its hours and days fields in front of the
    // test.
    c.contractsTab()->edit(nullptr);
}

// That contract chosen while another one's form was open: "Dupliquer" beside it.
void dupliqueLeContratSansHeures(C c)
{
    // The tab is shown first so the list model is filled before rows are read from it.
    c.afficheTabContrats(nullptr);
    ContractsViewController &e = *c.contractsTab();
    const qint64 id = contratSansHeures(c);
    // Takes the first row unless it is the target, otherwise the second, so the list must hold at
    // least two contracts.
    const qint64 autre = e.modele()->ligne(0)->id == id ? e.modele()->ligne(1)->id : e.modele()->ligne(0)->id;
    // Another contract's form is opened first, and the target is selected afterwards with that
    // form still open; this is the case the "Dupliquer" button is then pressed in.
    ASSERT_TRUE(e.selectionneContrat(autre));
    e.edit(nullptr);
    ASSERT_TRUE(e.selectionneContrat(id));
}

// One number field of one save, and what is typed there.
struct Borne {
    // The row's test name, also used as the parameter name in the instantiation, so it must be
    // unique and made only of letters, digits and underscores.
    const char *nom;
    std::function<void(C)> ouvre;               // the form, pop-over or window
    std::function<QLineEdit *(C)> champ;        // the field
    const char *dehors;                          // just past what the dossier holds
    QString message;                             // the one alert
    // The fields are filled in this order by the list's initialisers. A row that gives `{}` here
    // leaves the function empty, and the test then presses Tab instead of a button.
    std::function<QPushButton *(C)> enregistre;  // the save's button; none: saved as the keyboard leaves the field
    const char *dedans = nullptr;                // just inside, saved; none: not tried
    // Run on the dossier in SetUp before the opening check and the restart, so the data it adds is
    // already there when the application opens the file.
    std::function<void(const TestDossier &)> prepare;  // what the dossier holds besides the example's
};

// The alert text for a number too large, built with the field's own label so the test compares the
// exact words.
QString trop(const char *champ) { return Functions::nombreTropGrand(QString::fromUtf8(champ)); }
// When no maximum is given, the count bound of fichiers is used; rates pass 100 and allowances
// their own bound.
QString depasse(const char *champ, qint64 maximum = fichiers::compteMaximal)
{
    return fichiers::depassement(QString::fromUtf8(champ), maximum);
}

// The contract form's save button, shared by the rows that save a contract.
QPushButton *valider(C c) { return c.contractsTab()->contratsBttnValider(); }
// The templates window's save button.
QPushButton *enregistreModele(C c) { return modeles(c)->saveButton(); }

// Opens the new-period window through nouvellePeriode before the test finds its field.
void assistantDePeriode(C c)
{
    // The new allowance goes to the profile.
    nouvellePeriode(c)->autoUpdate()->setOn(true);
}

ProfilPoleEmploiViewController *agence(C c)
{
    // The cast assumes that profile pane is of this controller type; the rows typing in the
    // allocation and reference wage fields rely on that.
    return static_cast<ProfilPoleEmploiViewController *>(c.profileWindowController()->profilPoleEmploi());
}

void ouvreAgence(C c)
{
    // Shows the profile window on the pane that profilPoleEmploi returns.
    profil(c, [](ProfileWindowController *f) -> ToolbarPane * { return f->profilPoleEmploi(); });
}

void ouvreInfosPersos(C c)
{
    // Shows the profile window on the personal information pane.
    profil(c, [](ProfileWindowController *f) -> ToolbarPane * { return f->infosPersos(); });
}

void remiseEnEuros(C c)
{
    // The pop-over is shown on the same controller that anchors it.
    remises(c)->showPopOver(remises(c));
    // The unit chooser is moved to index 1 before the amount is typed, so the bound checked is
    // that unit's and not the percentage's.
    remises(c)->unite()->setCurrentIndex(1);
}

QPushButton *enregistreRemise(C c)
{
    // The save of a pop-over is reached as its default button.
    return boutonParDefaut(c.managerTab()->discountsManagementWindowController()->popOver());
}

const QList<Borne> &bornes()
{
    // These two messages are read on every call, but they only reach the static list the first
    // time, when it is built.
    const QString joursHorsBornes = GestionPeriodes::message(GestionPeriodes::Resultat::JoursHorsBornes, QString());
    const QString pourcentage = QStringLiteral("Une remise en pourcentage doit être comprise entre 0 et 100 %.");
    // Built once, on the first call, and shared by the test's setup, its body and the naming of
    // the instances. A row's index is its test parameter, so inserting a row moves every later
    // index.
    static const QList<Borne> liste = {
        // The contract form.
        {"contrat_salaire_brut", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsSalaireBrut(); }, "1000000000,01", trop("Salaire brut"), valider},
        {"contrat_salaire_net", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsSalaireNet(); }, "1000000000,01", trop("Salaire net"), valider},
        {"contrat_net_a_payer", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsSalaireNetAPayer(); }, "-1000000000,01", trop("Net à payer"),
         valider},
        {"contrat_pas", nouveau(&Controller::afficheTabContrats), [](C c) { return c.contractsTab()->pas(); },
         "100,01", depasse("PAS", 100), valider},
        {"contrat_heures", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsHeures(); }, "100001", depasse("Heures"), valider},
        {"contrat_jours", nouveau(&Controller::afficheTabContrats),
         [](C c) { return c.contractsTab()->contratsJours(); }, "100001", depasse("Jours"), valider},
        // Each contract within its bounds, their total past what the dossier holds.
        {"contrat_total_des_heures", modifieLeContratSansHeures, [](C c) { return c.contractsTab()->contratsHeures(); },
         "1", fichiers::depassementDuTotal(QStringLiteral("Heures"), QStringLiteral("tous les contrats")), valider,
         "0", totauxAuPlusHaut},
        {"contrat_total_des_jours", modifieLeContratSansHeures, [](C c) { return c.contractsTab()->contratsJours(); },
         "1", fichiers::depassementDuTotal(QStringLiteral("Jours"), QStringLiteral("tous les contrats")), valider,
         "0", totauxAuPlusHaut},
        {"copie_de_contrat_total_des_heures", dupliqueLeContratSansHeures,
         [](C c) { return c.contractsTab()->contratsHeures(); }, "1",
         fichiers::depassementDuTotal(QStringLiteral("Heures"), QStringLiteral("tous les contrats")),
         [](C c) { return c.contractsTab()->contratsBttnDupliquer(); }, "0", totauxAuPlusHaut},
        {"frais_du_contrat",
         [](C c) {
             // Opens a new contract form, switches its tabs to index 2 and shows the new-expense
             // panel, whose amount field and default button the row uses.
             nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
             c.contractsTab()->showPanelNewFrais(c.contractsTab());
         },
         [](C c) { return c.contractsTab()->contratsFraisMontant(); }, "1000000000,01", trop("Km"),
         [](C c) { return boutonParDefaut(c.contractsTab()->popoverNouveauFrais()); }},
        // The templates window.
        {"modele_jours", [](C c) { modeles(c); }, [](C c) { return modeles(c)->days(); }, "100001", depasse("Jours"),
         enregistreModele},
        {"modele_heures", [](C c) { modeles(c); }, [](C c) { return modeles(c)->hours(); }, "100001",
         depasse("Heures"), enregistreModele},
        {"modele_salaire_brut", [](C c) { modeles(c); }, [](C c) { return modeles(c)->salaireBrut(); },
         "1000000000,01", trop("Salaire brut"), enregistreModele},
        {"modele_salaire_net", [](C c) { modeles(c); }, [](C c) { return modeles(c)->salaireNet(); },
         "1000000000,01", trop("Salaire net"), enregistreModele},
        {"modele_net_a_payer", [](C c) { modeles(c); }, [](C c) { return modeles(c)->salaireNetAPayer(); },
         "1000000000,01", trop("Net à payer"), enregistreModele},
        {"modele_frais",
         [](C c) {
             // The create-fee switch is turned on before joinFee, so the fee amount field is shown
             // when the test asks for it.
             modeles(c)->doICreateFee()->setOn(true);
             modeles(c)->joinFee();
         },
         [](C c) { return modeles(c)->feeAmount(); }, "1000000000,01", trop("Montant"), enregistreModele},
        {"modele_total_des_jours", [](C c) { modeles(c); }, [](C c) { return modeles(c)->days(); }, "3",
         fichiers::depassementDuTotal(QStringLiteral("Jours"), QStringLiteral("tous les modèles")), enregistreModele,
         "2", totauxAuPlusHaut},
        {"modele_total_des_heures", [](C c) { modeles(c); }, [](C c) { return modeles(c)->hours(); }, "2",
         fichiers::depassementDuTotal(QStringLiteral("Heures"), QStringLiteral("tous les modèles")), enregistreModele,
         "1", totauxAuPlusHaut},
        // Expenses, payments, allowances.
        {"frais_kilometrage", nouveau(&Controller::afficheTabFrais), [](C c) { return c.chargesTab()->amount(); },
         "1000000000,01", trop("Kilométrage"), [](C c) { return c.chargesTab()->saveButton(); }},
        {"frais_montant",
         [](C c) {
             // Category id 2 is chosen, and the change handler is called directly, so the form
             // updates as it would after a user's choice before the amount field is read.
             nouveau(&Controller::afficheTabFrais)(c);
             ComboBoxPopUp::selectId(c.chargesTab()->category(), 2);
             c.chargesTab()->categoryHasChanged(c.chargesTab()->category());
         },
         [](C c) { return c.chargesTab()->amount(); }, "1000000000,01", trop("Montant"),
         [](C c) { return c.chargesTab()->saveButton(); }},
        {"versement_d_impots", [](C c) { versementsDImpots(c)->nwButton()->click(); },
         [](C c) { return c.fiscaliteTab()->paymentsWindow()->amount(); }, "1000000000,01", trop("Montant"),
         [](C c) { return boutonParDefaut(c.fiscaliteTab()->paymentsWindow()->addPopOver()); }, "1000000000"},
        {"versement_de_conges", [](C c) { versementsDeConges(c)->nwButton()->click(); },
         [](C c) { return c.congesTab()->historyWindow()->amount(); }, "1000000000,01", trop("Montant"),
         [](C c) { return c.congesTab()->historyWindow()->saveButton(); }},
        {"versement_de_pole_emploi", [](C c) { versementsDePoleEmploi(c)->nwButton()->click(); },
         [](C c) { return c.poleEmploiTab()->historyWindow()->amount(); }, "-1000000000,01", trop("Montant"),
         [](C c) { return c.poleEmploiTab()->historyWindow()->saveButton(); }},
        {"securite_sociale_total", nouveau(&Controller::showSecuriteSocialeTab),
         [](C c) { return c.securiteSocialeTab()->totalIJ(); }, "1000000000,01", trop("Total des I.J."),
         [](C c) { return c.securiteSocialeTab()->saveButton(); }},
        {"droits_voisins", nouveau(&Controller::showDvTab), [](C c) { return c.dvTab()->amount(); }, "1000000000,01",
         trop("Montant"), [](C c) { return c.dvTab()->saveButton(); }},
        // Periods of rights.
        {"periode_conges", periodeNouvelle, [](C c) { return c.dashboardTab()->periodsWindow()->conges(); }, "100001",
         joursHorsBornes, [](C c) { return c.dashboardTab()->periodsWindow()->saveBttn(); }},
        {"periode_franchise", periodeNouvelle,
         [](C c) { return c.dashboardTab()->periodsWindow()->franchiseSalaires(); }, "100001", joursHorsBornes,
         [](C c) { return c.dashboardTab()->periodsWindow()->saveBttn(); }},
        {"periode_delai_d_attente", periodeNouvelle,
         [](C c) { return c.dashboardTab()->periodsWindow()->delaiAttente(); }, "-1", joursHorsBornes,
         [](C c) { return c.dashboardTab()->periodsWindow()->saveBttn(); }},
        {"nouvelle_periode_allocation", assistantDePeriode,
         [](C c) { return c.dashboardTab()->newPeriodWindow()->allocation(); }, "10000,01",
         depasse("Allocation journalière", fichiers::allocationMaximale),
         [](C c) { return c.dashboardTab()->newPeriodWindow()->createButton(); }},
        {"nouvelle_periode_srj", assistantDePeriode, [](C c) { return c.dashboardTab()->newPeriodWindow()->SRJ(); },
         "1000000000,01", trop("Salaire de référence journalier"),
         [](C c) { return c.dashboardTab()->newPeriodWindow()->createButton(); }, nullptr, droitsDe2006},
        {"nouvelle_periode_conges", assistantDePeriode,
         [](C c) { return c.dashboardTab()->newPeriodWindow()->conges(); }, "100001", joursHorsBornes,
         [](C c) { return c.dashboardTab()->newPeriodWindow()->createButton(); }},
        // The profile, saved as the keyboard leaves each field.
        {"profil_allocation", ouvreAgence, [](C c) { return agence(c)->allocation(); }, "10000,01",
         depasse("Allocation journalière", fichiers::allocationMaximale), {}, "10000"},
        {"profil_srj", ouvreAgence, [](C c) { return agence(c)->SRJ(); }, "1000000000,01",
         trop("Salaire de référence journalier"), {}, nullptr, droitsDe2006},
        {"profil_enfants", ouvreInfosPersos, [](C c) { return c.profileWindowController()->infosPersos()->children(); },
         "101", depasse("Enfants à charge", fichiers::enfantsMaximum), {}, "100"},
        {"profil_pas", ouvreInfosPersos, [](C c) { return c.profileWindowController()->infosPersos()->pas(); },
         "100,01", depasse("Taux de prélèvement à la source", 100), {}, "100"},
        {"profil_pas_negatif", ouvreInfosPersos,
         [](C c) { return c.profileWindowController()->infosPersos()->pas(); }, "-1",
         fichiers::negatif(QStringLiteral("Taux de prélèvement à la source")), {}, "0"},
        // The start assistant, whose new dossier would not open.
        {"assistant_allocation",
         [](C c) {
             // The assistant is shown, named, and moved to its second page, where the allocation
             // rate is typed; pressing the button to the third page is what checks it.
             c.assistant()->showWindow(nullptr);
             c.assistant()->createNewFileNom()->setText(QStringLiteral("Tarnelle"));
             c.assistant()->selectPage(QStringLiteral("newFileTab2"));
         },
         [](C c) { return c.assistant()->createNewFileTaux(); }, "10000,01",
         depasse("Allocation journalière", fichiers::allocationMaximale),
         [](C c) { return c.assistant()->findChild<QPushButton *>(QStringLiteral("showNewFileTab3")); }},
        // The manager: discounts, quotes, catalogue.
        {"remise_pourcentage", [](C c) { remises(c)->showPopOver(remises(c)); },
         [](C c) { return c.managerTab()->discountsManagementWindowController()->montant(); }, "100,01", pourcentage,
         enregistreRemise, "100"},
        {"remise_euros_negative", remiseEnEuros,
         [](C c) { return c.managerTab()->discountsManagementWindowController()->montant(); }, "-0,01",
         QStringLiteral("« Montant » ne peut pas être négatif."), enregistreRemise},
        {"remise_euros", remiseEnEuros,
         [](C c) { return c.managerTab()->discountsManagementWindowController()->montant(); }, "1000000000,01",
         trop("Montant"), enregistreRemise},
        {"remise_de_proposition", [](C c) { editeur(c)->showAddDiscountPopOver(editeur(c)->addLineButton()); },
         [](C c) { return editeur(c)->newDiscountAmount(); }, "100,01", pourcentage,
         [](C c) { return boutonParDefaut(editeur(c)->newDiscountPopOver()); }},
        {"personnes_de_proposition",
         ligneAvecPersonnes,
         [](C c) { return editeur(c)->linePersons(); }, "100001", depasse("Nombre de personnes"),
         [](C c) { return boutonParDefaut(editeur(c)->addLinePopOver()); }},
        {"charges_de_proposition",
         [](C c) {
             // Makes a quote with one line. The assertion stops this helper if the table holds any
             // other number of lines.
             propositionDUneLigne(c);
             ASSERT_EQ(editeur(c)->lines()->rowCount(), 1);
         },
         [](C c) { return editeur(c)->chargesAmount(); }, "1000000000,01", trop("Charges"),
         [](C c) { return editeur(c)->saveButton(); }},
        {"prix_du_catalogue",
         nouvellePrestation,
         [](C c) { return c.managerTab()->performancesManagementWindowController()->newPerformancePrice(); },
         "1000000000,01", trop("Prix"),
         [](C c) {
             return boutonParDefaut(c.managerTab()->performancesManagementWindowController()->newPerformancePopOver());
         }},
    };
    // Rows are never added or removed after this, so the instantiation's range stays valid for
    // every index.
    return liste;
}

// The dossier passes the opening's check, its numbers included.
::testing::AssertionResult ouvrable(const QString &chemin)
{
    // Filled by the check with any number it finds damaged.
    fichiers::ExamenDesNombres nombres;
    const fichiers::Controle controle = fichiers::controleDossier(chemin, QStringLiteral("4"), &nombres);
    // A refused dossier fails with the check's own message, so the report says why it would not
    // open.
    if (!controle.accepte())
        return ::testing::AssertionFailure() << controle.message.toStdString();
    // Accepted but holding a damaged number still fails, and the message describes that number.
    if (nombres.abime)
        return ::testing::AssertionFailure() << fichiers::descriptionNombreNonFini(*nombres.abime).toStdString();
    return ::testing::AssertionSuccess();
}

// Each instance runs one row of bornes(), chosen by the integer parameter.
class BoundsKeptTest : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base setup runs first; every change below is made to the dossier before the
        // application opens it.
        ShellTest::SetUp();
        // An item priced by person, whose quote line asks for their number.
        dossier.exec(QStringLiteral("UPDATE prestationstypes SET pt_par_personne = 1 WHERE pt_id = 1"));
        // Rows without a prepare step use the example dossier as it is.
        if (ligne().prepare)
            ligne().prepare(dossier);
        // Checks that the dossier, changes included, opens before anything is typed, so a failure
        // later belongs to the save alone. A fatal failure here ends SetUp, and gtest skips the
        // test body.
        ASSERT_TRUE(ouvrable(dossier.path()));
        // The application is pointed at this file, so start() in the test opens it.
        reopenAtStart(dossier.path());
    }
    // The row for this instance; GetParam() ranges over every index of the list.
    const Borne &ligne() const { return bornes().at(GetParam()); }

    // What is typed in the field, then the save asked for from its button,
    // which has the keyboard, or by leaving the field.
    static void tapeEtEnregistre(QLineEdit *champ, const QString &texte, QPushButton *bouton)
    {
        // Selecting the whole text makes the typed value replace what the field held; on the
        // second call it replaces the refused value.
        champ->setFocus(Qt::MouseFocusReason);
        champ->selectAll();
        QTest::keyClicks(champ, texte);
        // Giving the button the keyboard before the click makes the field lose focus first, so
        // anything the field runs as it is left happens before the save, as it would after a
        // user's Tab and click.
        if (bouton) {
            bouton->setFocus(Qt::TabFocusReason);
            bouton->click();
        } else {
            // With no button, leaving the field with Tab is the save itself.
            QTest::keyClick(champ, Qt::Key_Tab);
        }
    }

    // Each test gets its own copy of the example dossier, which SetUp changes and the application
    // then opens.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

} // namespace

TEST_P(BoundsKeptTest, AValuePastWhatTheDossierHoldsIsRefusedInItsFieldAndNothingIsSaved)
{
    // Collects the alerts shown from here on, so the test can read their messages.
    AlertesAffichees alertes;
    Controller &c = start();
    // The start assistant is closed for every row except the one that types in it, so the main
    // window can be made active.
    if (QString::fromUtf8(ligne().nom) != QLatin1String("assistant_allocation"))
        c.assistant()->close();
    // Focus is given only within the active window, so the main window is made active before any
    // form opens.
    QApplication::setActiveWindow(c.mainWindow());
    ligne().ouvre(c);
    QLineEdit *champ = ligne().champ(c);
    ASSERT_NE(champ, nullptr);
    ASSERT_TRUE(champ->isVisible());
    // A pop-up is left as it is; any other window holding the field is made active so that
    // setFocus on the field takes effect.
    if (champ->window()->windowType() != Qt::Popup)
        QApplication::setActiveWindow(champ->window());
    // A row that names a save must find its button shown; rows without one leave bouton null, and
    // the save then comes from Tab.
    QPushButton *bouton = ligne().enregistre ? ligne().enregistre(c) : nullptr;
    if (ligne().enregistre) {
        ASSERT_NE(bouton, nullptr);
        ASSERT_TRUE(bouton->isVisible());
    }
    const QString dehors = QString::fromUtf8(ligne().dehors);
    // Drops any alerts raised while opening, so only the save's alerts are counted.
    alertes.alerts.clear();
    // The file's fingerprint before typing; the refused save must leave it unchanged.
    const QByteArray contenu = empreinte(c.file());

    tapeEtEnregistre(champ, dehors, bouton);
    // Exactly one alert: none would mean the value went through, and two would mean it was refused
    // twice.
    EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 1);
    // Lets the events queued while the alert closed run before the focus and the text are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(alertes.alertMessages(), QStringList{ligne().message});
    // An unchanged fingerprint shows that nothing reached the file.
    EXPECT_EQ(empreinte(c.file()), contenu);
    EXPECT_TRUE(ouvrable(c.file()));
    // The field is still shown, so the form did not close on the refused value.
    ASSERT_TRUE(champ->isVisible());
    const QWidget *clavier = QApplication::focusWidget();
    EXPECT_TRUE(champ->hasFocus()) << "the keyboard is in "
                                   << (clavier ? clavier->metaObject()->className() : "nothing");
    // The refused text stays as typed and selected, so typing again replaces it.
    EXPECT_EQ(champ->text(), dehors);
    EXPECT_EQ(champ->selectedText(), dehors);

    // Rows without a value inside stop after the refusal.
    if (!ligne().dedans)
        return;
    // Just inside: saved, and the dossier opens still.
    alertes.alerts.clear();
    // The field already holds the keyboard; tapeEtEnregistre selects its text again and types over
    // it.
    tapeEtEnregistre(champ, QString::fromUtf8(ligne().dedans), bouton);
    EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 0);
    EXPECT_EQ(alertes.alertMessages(), QStringList());
    // The fingerprint differs from the one taken before the refusal, so this save reached the
    // file, and the file must still pass the check.
    EXPECT_NE(empreinte(c.file()), contenu);
    EXPECT_TRUE(ouvrable(c.file()));
}

// One instance per row of the list, each named by its nom.
INSTANTIATE_TEST_SUITE_P(ChampsDesSauvegardes, BoundsKeptTest, ::testing::Range(0, int(bornes().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(bornes().at(info.param).nom);
                         });
