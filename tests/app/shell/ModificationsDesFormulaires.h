#pragma once
// Every form that edits a record of the dossier, opened on one as the user
// opens it, and the dossier they are opened on: the example dossier with a
// record of each kind. The tests of the keyboard and of what a save writes
// walk them.
#include "TousLesFormulaires.h"

#include "ClavierDuBureau.h"

#include "contracts/ui/ContratsListeModele.h"
#include "kit/platform/ReglesDesControles.h"
#include "manager/ui/ManagerViews.h"
#include "taxes/ui/GrilleLignes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace modifications {

using C = Controller &;

// ---- The fields of a form: every control Tab reaches in it, in reading
// order, but its buttons and what only leads to its fields.

inline bool estUnChamp(const QWidget *w)
{
    if (auto *bouton = qobject_cast<const QAbstractButton *>(w))
        return bouton->isCheckable() && !qobject_cast<const QPushButton *>(w) && !qobject_cast<const QToolButton *>(w);
    return !qobject_cast<const QTabBar *>(w) && !qobject_cast<const QScrollArea *>(w);
}

inline QList<QWidget *> champsDe(QWidget *formulaire)
{
    QList<QWidget *> champs;
    for (QWidget *w : platform::ordreDeLecture(formulaire))
        if (estUnChamp(w))
            champs.append(w);
    return champs;
}


// ---- The forms, each on a record of its list.

struct Modification {
    const char *nom;
    // Opens the record's form as the user does: the record's row chosen in
    // its list, then "Modifier" (or what stands for it). Gives the form.
    std::function<QWidget *(C)> ouvre;
    // The form's save, pressed when Return left the form open; none for a
    // form that writes as it goes.
    std::function<QAbstractButton *(C)> enregistre = {};
    // Leaves the form without saving, when Escape does not.
    std::function<void(C, ScriptedPresenter &)> quitte = {};
};

inline std::ostream &operator<<(std::ostream &os, const Modification &m) { return os << m.nom; }

// The row chosen by a click in its window, then the button pressed from the
// keyboard. The window is the active one first: a list may be read again as
// it becomes so.
inline bool choisit(QAbstractItemView *vue, int rang, QAbstractButton *bouton)
{
    if (!vue || rang >= vue->model()->rowCount())
        return false;
    vue->window()->show();
    claviertesting::active(*vue->window());
    claviertesting::laisseFaire();
    vue->setFocus(Qt::MouseFocusReason);
    vue->clearSelection();
    vue->selectionModel()->setCurrentIndex(vue->model()->index(rang, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    if (!bouton->isVisible() || !bouton->isEnabled())
        return false;
    // Reached by Tab, pressed by Return.
    bouton->setFocus(Qt::TabFocusReason);
    return claviertesting::tape(Qt::Key_Return);
}

// A tab screen's form is left by "Annuler" of the toolbar, its input dropped.
inline void annuleLeFormulaire(C c, ScriptedPresenter &presenter)
{
    auto *ecran = qobject_cast<Screen *>(touslesformulaires::ecran(c));
    if (!ecran)
        ecran = touslesformulaires::ecran(c)->findChild<Screen *>();
    if (ecran && ecran->isFormOpen()) {
        presenter.answerChoices({1});
        c.addEverything(nullptr);
    }
}

// The contract of 12 to 14 April 2025, among those of the period the list shows.
inline constexpr qint64 contratModifie = 38;

inline QWidget *contrat(C c, int page)
{
    c.afficheTabContrats(nullptr);
    ContractsViewController *e = c.contractsTab();
    int rang = 0;
    while (rang < e->modele()->rowCount() && e->modele()->ligne(rang)->id != contratModifie)
        ++rang;
    if (!choisit(e->contratsListe(), rang, e->editBttn()))
        return nullptr;
    e->contratTabs()->setCurrentIndex(page);
    return e->formPane();
}

inline QWidget *profil(C c, std::function<ToolbarPane *(ProfileWindowController *)> panneau)
{
    return panneau(formulaires::profil(c, panneau));
}

inline void fermeLeProfil(C c, ScriptedPresenter &) { c.profileWindowController()->close(); }

inline const QList<Modification> &lesModifications()
{
    static const QList<Modification> liste = {
        {"contrat", [](C c) { return contrat(c, 0); },
         [](C c) { return c.contractsTab()->contratsBttnValider(); }, annuleLeFormulaire},
        {"contrat_jours_et_notes", [](C c) { return contrat(c, 1); },
         [](C c) { return c.contractsTab()->contratsBttnValider(); }, annuleLeFormulaire},
        {"contrat_frais", [](C c) { return contrat(c, 2); },
         [](C c) { return c.contractsTab()->contratsBttnValider(); }, annuleLeFormulaire},
        {"employeur",
         [](C c) -> QWidget * {
             c.afficheTabEmployeurs(nullptr);
             EmployersViewController *e = c.employersTab();
             return choisit(e->employeursListe(), 0, e->editBttn()) ? e->formulaire() : nullptr;
         },
         [](C c) { return c.employersTab()->formulaire()->employeursBttnValider(); }, annuleLeFormulaire},
        {"modele_de_contrat",
         [](C c) -> QWidget * {
             c.afficheTabContrats(nullptr);
             c.contractsTab()->afficheFenetreContratsModeles(nullptr);
             ContractsModelsManagementWindowController *f = c.contractsTab()->modelsWindow();
             return choisit(f->list(), 0, f->editBttn()) ? f->findChild<QWidget *>(QStringLiteral("formPane"))
                                                         : nullptr;
         },
         [](C c) { return c.contractsTab()->modelsWindow()->saveButton(); },
         [](C c, ScriptedPresenter &presenter) {
             presenter.answerChoices({1});
             c.contractsTab()->modelsWindow()->close();
         }},
        {"frais",
         [](C c) -> QWidget * {
             c.afficheTabFrais(nullptr);
             ChargesViewController *e = c.chargesTab();
             return choisit(e->list(), 0, e->editBttn()) ? e->rightView() : nullptr;
         },
         [](C c) { return c.chargesTab()->saveButton(); }, annuleLeFormulaire},
        {"categorie_de_frais",
         [](C c) -> QWidget * {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
             FeesCategoryManagementWindowController *f = c.chargesTab()->categoriesWindow();
             return choisit(f->list(), 2, f->modifButton()) ? f->addPopOver() : nullptr;
         },
         [](C c) { return formulaires::boutonParDefaut(c.chargesTab()->categoriesWindow()->addPopOver()); }},
        {"securite_sociale",
         [](C c) -> QWidget * {
             c.showSecuriteSocialeTab(nullptr);
             SecuriteSocialeViewController *e = c.securiteSocialeTab();
             return choisit(e->list(), 0, e->editButton()) ? e->rightView() : nullptr;
         },
         [](C c) { return c.securiteSocialeTab()->saveButton(); }, annuleLeFormulaire},
        {"versement_de_conges",
         [](C c) -> QWidget * {
             LeavePaymentHistoryWindowController *f = formulaires::versementsDeConges(c);
             return choisit(f->list(), 0, f->editButton()) ? f->addPopOver() : nullptr;
         },
         [](C c) { return c.congesTab()->historyWindow()->saveButton(); }},
        {"droits_voisins",
         [](C c) -> QWidget * {
             c.showDvTab(nullptr);
             DroitsVoisinsViewController *e = c.dvTab();
             return choisit(e->list(), 0, e->editBttn()) ? e->rightView() : nullptr;
         },
         [](C c) { return c.dvTab()->saveButton(); }, annuleLeFormulaire},
        {"categorie_de_droits_voisins",
         [](C c) -> QWidget * {
             c.showDvTab(nullptr);
             c.dvTab()->showCategories();
             DvCategoriesManagementWindowController *f = c.dvTab()->categoriesWindow();
             return choisit(f->list(), 2, f->editButton()) ? f->addPopOver() : nullptr;
         },
         [](C c) { return c.dvTab()->categoriesWindow()->saveButton(); }},
        {"versement_d_impots",
         [](C c) -> QWidget * {
             TaxPaymentHistoryWindowController *f = formulaires::versementsDImpots(c);
             return choisit(f->list(), 0, f->modifButton()) ? f->addPopOver() : nullptr;
         },
         [](C c) { return formulaires::boutonParDefaut(c.fiscaliteTab()->paymentsWindow()->addPopOver()); }},
        {"versement_de_pole_emploi",
         [](C c) -> QWidget * {
             PoleEmploiPaymentHistoryWindowController *f = formulaires::versementsDePoleEmploi(c);
             // Every payment listed, whatever the period.
             f->period()->setCurrentIndex(0);
             emit f->period()->activated(0);
             return choisit(f->list(), 0, f->modifButton()) ? f->addPopOver() : nullptr;
         },
         [](C c) { return c.poleEmploiTab()->historyWindow()->saveButton(); }},
        {"periode_de_droits",
         [](C c) -> QWidget * {
             PeriodsManagementWindowController *f = touslesformulaires::periodes(c);
             return choisit(f->liste(), 0, f->editBttn()) ? f->popOver() : nullptr;
         },
         [](C c) { return c.dashboardTab()->periodsWindow()->saveBttn(); }},
        {"proposition",
         [](C c) -> QWidget * {
             formulaires::panneauDuManager(c, 1);
             ManagerViewController *e = c.managerTab();
             return choisit(e->list(), 0, e->propositionsEdit()) ? e->newPropositionWindowController() : nullptr;
         },
         [](C c) { return c.managerTab()->newPropositionWindowController()->saveButton(); },
         [](C c, ScriptedPresenter &presenter) {
             presenter.answerChoices({1});
             c.managerTab()->newPropositionWindowController()->close();
         }},
        {"evenement",
         [](C c) -> QWidget * {
             formulaires::panneauDuManager(c, 2);
             ManagerViewController *e = c.managerTab();
             return choisit(e->evenementsList(), 0, e->evenementsEdit()) ? e->addEvenementPopOver() : nullptr;
         },
         [](C c) { return formulaires::boutonParDefaut(c.managerTab()->addEvenementPopOver()); }},
        {"employe",
         [](C c) -> QWidget * {
             formulaires::panneauDuManager(c, 0);
             ManagerViewController *e = c.managerTab();
             return choisit(e->employesList(), 0, e->tvModifButton()) ? e->addEmployePopOver() : nullptr;
         },
         [](C c) { return formulaires::boutonParDefaut(c.managerTab()->addEmployePopOver()); }},
        {"structure",
         [](C c) -> QWidget * {
             formulaires::panneauDuManager(c, 0);
             ManagerViewController *e = c.managerTab();
             return choisit(e->myOutlineView(), 0, e->ovModifButton()) ? e->addStructurePopOver() : nullptr;
         },
         [](C c) { return formulaires::boutonParDefaut(c.managerTab()->addStructurePopOver()); }},
        // Windows that show a record of the dossier without a save of their own.
        {"catalogue",
         [](C c) -> QWidget * {
             formulaires::catalogue(c);
             return c.managerTab()->performancesManagementWindowController();
         },
         {},
         [](C c, ScriptedPresenter &) { c.managerTab()->performancesManagementWindowController()->close(); }},
        {"remises",
         [](C c) -> QWidget * { return formulaires::remises(c); }, {},
         [](C c, ScriptedPresenter &) { c.managerTab()->discountsManagementWindowController()->close(); }},
        // The profile's panes write each value as it is chosen or typed.
        {"profil_etat_civil", [](C c) { return profil(c, [](auto *f) -> ToolbarPane * { return f->etatCivil(); }); },
         {}, fermeLeProfil},
        {"profil_infos_personnelles",
         [](C c) { return profil(c, [](auto *f) -> ToolbarPane * { return f->infosPersos(); }); }, {}, fermeLeProfil},
        {"profil_pole_emploi",
         [](C c) { return profil(c, [](auto *f) -> ToolbarPane * { return f->profilPoleEmploi(); }); }, {},
         fermeLeProfil},
        {"profil_coordonnees_administratives",
         [](C c) { return profil(c, [](auto *f) -> ToolbarPane * { return f->coordAdministratives(); }); }, {},
         fermeLeProfil},
        {"profil_auto_entrepreneur",
         [](C c) { return profil(c, [](auto *f) -> ToolbarPane * { return f->autoEntrepreneur(); }); }, {},
         fermeLeProfil},
    };
    return liste;
}

// The example dossier with one record of each kind it lacks, their values
// such as no form would derive from their other ones: a rights period that
// ends before a year is over, a sick leave of five days with two suspended,
// a quote in another town than its employer's, an event named otherwise
// than its quote, a template of the general scheme for an artist (its kind
// chosen anew would make it a job of the general scheme).
class DossierDesModifications : public touslesformulaires::DossierDesFormulaires {
protected:
    void SetUp() override
    {
        touslesformulaires::DossierDesFormulaires::SetUp();
        dossier.exec(QStringLiteral(
            "INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, ss_nbre_jours, "
            "ss_nbre_jours_suspendus, ss_incidence_heures, ss_incidence_periode, ss_total_ij, ss_ald, "
            "ss_rembourse_mutuelle) VALUES ('2030-03-01 00:00:00.000', '2030-03-05 00:00:00.000', 2, 'Grippe', 1, "
            "5, 2, 2, 0, 120.5, 0, 1);"
            "INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures, "
            "cm_salaire_brut, cm_salaire_net, cm_employeur, cm_associer_frais, cm_fraistype_id, cm_frais_montant, "
            "cm_frais_details) VALUES ('Concert', 1, 4, 2, 20, 300.5, 240.25, 2, 1, 3, 15.5, 'Repas');"
            "INSERT INTO congeshistorique (ch_date, ch_montant, ch_encaisse) VALUES ('2025-03-10 00:00:00.000', "
            "412.37, 1);"
            "INSERT INTO fiscalitehistorique (fh_date, fh_montant, fh_credit) VALUES ('2025-02-14 00:00:00.000', "
            "150.2, 0);"
            "INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2025-04-03 00:00:00.000', 1234.56);"
            "INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, dv_organisme_id) VALUES (2, "
            "'Disque', 87.3, '2025-01-20 00:00:00.000', 3);"
            "INSERT INTO evenements (e_date, e_nom, e_proposition_id, e_employeur_id, e_structure_id) VALUES "
            "('2025-07-14 00:00:00.000', 'Bal du Gala', 1, 2, 1);"
            // The quote as the editor writes one, with a line.
            "UPDATE propositionslibelles SET pl_commune = 'Sète', pl_heure = '20:30:00', pl_heure_flag = 1, "
            "pl_duree = '02:00:00', pl_duree_flag = 1, pl_charges_montant = 45.5, pl_charges_flag = 1, "
            "pl_qualite = 4;"
            "INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, p_prestationtype_id, p_delai_id, "
            "p_date, p_nbre_personnes) VALUES (1, 1, 2, 3, 2, '2025-06-21 00:00:00.000', 0);"
            // A kind and hours the user chose, not those the job gives; a
            // vehicle's power chosen.
            "UPDATE contrats SET c_type = 2, c_nbre_heures = 30 WHERE c_id = 38;"
            "UPDATE utilisateur SET u_vehicule_puissance = 4;"
            // Stored as the forms write them: a contract without the day
            // numbers of older versions, an employer's colour with the line
            // feed its form ends it with.
            "UPDATE contrats SET c_liste_dates = '';"
            "UPDATE employeurs SET e_couleur = e_couleur || char(10);"));
    }
};

} // namespace modifications
