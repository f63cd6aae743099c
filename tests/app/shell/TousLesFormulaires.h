/*
 * Each Formulaire pairs a name with a function that opens the form through the controller as the
 * user would, a function that returns the widget the form occupies, and the label or name of its
 * first control. Factories such as onglet, ouvert, panneau, pageDeLAssistant and widget build the
 * openers and lookups the entries share. DossierDesFormulaires fills an example dossier and
 * reopens it at start. ouvre sizes the main window, runs one entry's opener and makes the form's
 * window active. formulaireNomme finds an entry by name.
 */
#pragma once
// Every form, pop-over and window of the shell, opened as the user opens it,
// named, with the label of the control it opens in; and the dossier they are
// opened on. The tests of the keyboard walk them.

#include "ShellTesting.h"
#include "TestDossier.h"

#include "FormulairesDuShell.h"

#include "app/profile/AutoEntrepreneurViewController.h"
#include "app/profile/CoordAdministrativesViewController.h"
#include "app/profile/EtatCivilViewController.h"
#include "app/profile/InfosPersosViewController.h"
#include "app/profile/ProfileWindowController.h"
#include "app/preferences/ComportementPrefsViewController.h"
#include "app/preferences/DesignPrefsViewController.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/preferences/StockagePrefsViewController.h"
#include "app/shell/LockPopOver.h"
#include "app/shell/TabView.h"
#include "app/windows/Assistant.h"
#include "app/windows/PdfWindowController.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/windows/SupportWindowController.h"
#include "base/Sqlite.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "contracts/ui/PopOversContrats.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "kit/controls/SegmentedControl.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

namespace touslesformulaires {

using formulaires::boutonParDefaut;
using formulaires::editeur;
using formulaires::nouveau;
using formulaires::panneauDuManager;
using formulaires::versementsDeConges;
using formulaires::versementsDePoleEmploi;
using formulaires::versementsDImpots;


struct Formulaire {
    // This is the key formulaireNomme matches. A name starting with "assistant" also makes ouvre
    // show the assistant window instead of closing it.
    const char *nom;
    // Runs after ouvre has sized and activated the main window. It has to leave the portee widget
    // visible, or ouvre returns nullptr.
    std::function<void(Controller &)> ouvre;
    // The form: a window, or a pop-over over its window.
    std::function<QWidget *(Controller &)> portee;
    // The label of the control the form opens in, its first; none for a form
    // that leaves the keyboard where it was (a tab screen).
    const char *premier = nullptr;
};

// Wraps a pointer to a Controller member function into an opener that only shows that tab, passing
// nullptr as the sender.
inline std::function<void(Controller &)> onglet(formulaires::Onglet afficheOnglet)
{
    return [afficheOnglet](Controller &c) { (c.*afficheOnglet)(nullptr); };
}

// The screen of the tab shown, all of it.
inline QWidget *ecran(Controller &c) { return c.ongletsNuvra()->currentWidget(); }

// The tab screen's form for a new record, left as it is when already open.
inline std::function<void(Controller &)> ouvert(formulaires::Onglet afficheOnglet)
{
    // The shown screen is taken as a Screen, or else as its first Screen descendant. The add
    // action runs only when no Screen is found or its form is closed, since on an open form that
    // same action cancels it.
    return [afficheOnglet](Controller &c) {
        (c.*afficheOnglet)(nullptr);
        auto *e = qobject_cast<Screen *>(ecran(c));
        if (!e)
            e = ecran(c)->findChild<Screen *>();
        if (!e || !e->isFormOpen())
            c.addEverything(nullptr);
    };
}

inline void segment(Screen *ecran, int rang)
{
    // Sets the bottom segment to index rang, then switches the bottom views with the segmented
    // control as sender, as a click on it would.
    ecran->bottomSegments()->setSelectedSegment(rang);
    ecran->switchBottomViews(ecran->bottomSegments());
}

inline PeriodsManagementWindowController *periodes(Controller &c)
{
    // Both steps run on every call, so each entry that uses periodes shows the dashboard, opens
    // the periods window and gets it back.
    c.afficheTabTDB(nullptr);
    c.dashboardTab()->tdbPopUpGererPeriodeClick();
    return c.dashboardTab()->periodsWindow();
}

// A pane of a window of panes.
template <typename Fenetre>
inline std::function<void(Controller &)> panneau(std::function<Fenetre *(Controller &)> fenetre,
                                          std::function<ToolbarPane *(Fenetre *)> choix)
{
    // The window function runs each time the opener runs, so the window is opened before choix
    // picks its pane. The pane is then selected by its ToolbarPane identifier.
    return [=](Controller &c) {
        Fenetre *f = fenetre(c);
        f->selectPane(choix(f)->identifier());
    };
}

inline PreferencesWindowController *preferences(Controller &c)
{
    // Opens the preferences window and returns it, to serve as the window function of panneau.
    c.openPreferences(nullptr);
    return c.preferencesWindowController();
}

inline ProfileWindowController *profil(Controller &c)
{
    // The profile window counterpart of preferences, for the same use.
    c.openProfile(nullptr);
    return c.profileWindowController();
}

inline QWidget *assistant(Controller &c) { return c.assistant(); }

inline std::function<void(Controller &)> pageDeLAssistant(const QString &page)
{
    // Shows the assistant window first, then selects the page by name, such as "newFileTab".
    return [page](Controller &c) {
        c.assistant()->showWindow(nullptr);
        c.assistant()->selectPage(page);
    };
}

// Turns a function returning a specific window type into one returning QWidget *, so typed helpers
// can serve as a portee.
template <typename T>
inline std::function<QWidget *(Controller &)> widget(std::function<T *(Controller &)> f)
{
    return [f](Controller &c) -> QWidget * { return f(c); };
}

// The list is a function-local static, built on the first call and returned by reference
// afterwards. Every lambda takes the controller as an argument, so the list holds no controller.
inline const QList<Formulaire> &lesFormulaires()
{
    using C = Controller &;
    // Helpers that both open and return a window, such as versementsDeConges, periodes or editeur,
    // serve once as opener with the result dropped and again, through widget, as portee. The
    // panneau entries reopen their window and select one pane.
    static const QList<Formulaire> liste = {
        // The tab screens, their forms and their panes.
        {"fichiers", onglet(&Controller::afficheTabFichiers), ecran},
        {"tableau_de_bord", onglet(&Controller::afficheTabTDB), ecran},
        {"employeurs", onglet(&Controller::afficheTabEmployeurs), ecran},
        {"employeur", nouveau(&Controller::afficheTabEmployeurs),
         [](C c) -> QWidget * { return c.employersTab()->formulaire(); }, "Enseigne :"},
        {"contrats", onglet(&Controller::afficheTabContrats), ecran},
        {"contrat", nouveau(&Controller::afficheTabContrats), [](C c) { return c.contractsTab()->formPane(); }, "Employeurs :"},
        {"contrat_jours_et_notes",
         [](C c) {
             // ouvert opens the contract form only if it is closed. Index 1 of the contract tabs
             // then selects the days and notes page, while the portee stays the form pane.
             ouvert(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(1);
         },
         [](C c) { return c.contractsTab()->formPane(); }, "Fonction :"},
        {"contrat_frais",
         [](C c) {
             // The same form, on the contract tabs' index 2, the fees page.
             ouvert(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
         },
         [](C c) { return c.contractsTab()->formPane(); }, "listeFraisLies"},
        {"contrat_employeur_rapide",
         [](C c) {
             ouvert(&Controller::afficheTabContrats)(c);
             // The quick-employer pop-over is opened with the contracts screen itself as sender.
             c.contractsTab()->afficheFenetreEmployeursAjoutRapide(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->popOver(); }, "Nom :"},
        {"contrat_nouveau_frais",
         [](C c) {
             ouvert(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
             // The fees page is selected first, and the new-fee pop-over is opened from it.
             c.contractsTab()->showPanelNewFrais(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->popoverNouveauFrais(); }, "Catégorie :"},
        {"contrat_choix_des_frais",
         [](C c) {
             ouvert(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
             // The fee choice is opened from the same fees page, and its portee is the contract
             // fees view controller.
             c.contractsTab()->showPopupFrais(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->contratsFraisViewController(); }, "Frais non liés à un contrat"},
        {"modeles_de_contrats",
         [](C c) {
             // Only the tab is shown, with no form opened, before the contract models window
             // opens.
             c.afficheTabContrats(nullptr);
             c.contractsTab()->afficheFenetreContratsModeles(nullptr);
         },
         [](C c) -> QWidget * { return c.contractsTab()->modelsWindow(); }, "list"},
        {"modele_de_contrat",
         [](C c) {
             c.afficheTabContrats(nullptr);
             c.contractsTab()->afficheFenetreContratsModeles(nullptr);
             // Clicking the add button keeps the models window as portee, with "Heures :" as its
             // first control from then on.
             c.contractsTab()->modelsWindow()->addButton()->click();
         },
         [](C c) -> QWidget * { return c.contractsTab()->modelsWindow(); }, "Heures :"},
        {"frais", onglet(&Controller::afficheTabFrais), ecran},
        {"frais_nouveau", nouveau(&Controller::afficheTabFrais), [](C c) { return c.chargesTab()->rightView(); }, "Date :"},
        {"frais_categorie_rapide",
         [](C c) {
             ouvert(&Controller::afficheTabFrais)(c);
             // The quick-category pop-over opens over the open charges form, with the charges
             // screen as sender.
             c.chargesTab()->showAddCategoryQuicklyPanel(c.chargesTab());
         },
         [](C c) -> QWidget * { return c.chargesTab()->popOver(); }, "Nouvelle catégorie :"},
        {"categories_de_frais",
         [](C c) {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
         },
         [](C c) -> QWidget * { return c.chargesTab()->categoriesWindow(); }, "taxesui::GrilleLignes"},
        {"categorie_de_frais",
         [](C c) {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
             // nwButton opens the category window's add pop-over, which becomes the portee in
             // place of the window.
             c.chargesTab()->categoriesWindow()->nwButton()->click();
         },
         [](C c) -> QWidget * { return c.chargesTab()->categoriesWindow()->addPopOver(); }, "Catégorie :"},
        {"securite_sociale", onglet(&Controller::showSecuriteSocialeTab), ecran},
        {"securite_sociale_nouveau", nouveau(&Controller::showSecuriteSocialeTab),
         [](C c) { return c.securiteSocialeTab()->rightView(); }, "Du"},
        {"securite_sociale_droits",
         [](C c) {
             c.showSecuriteSocialeTab(nullptr);
             // Bottom segment 1 of the social security screen. The portee is the whole screen,
             // with no first control.
             segment(c.securiteSocialeTab(), 1);
         },
         ecran},
        {"conges", onglet(&Controller::afficheTabConges), ecran},
        {"versements_de_conges", [](C c) { versementsDeConges(c); },
         widget<LeavePaymentHistoryWindowController>(versementsDeConges), "list"},
        {"versement_de_conges", [](C c) { versementsDeConges(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.congesTab()->historyWindow()->addPopOver(); }, "Montant (€) :"},
        {"fiscalite", onglet(&Controller::afficheTabFiscalite), ecran},
        {"versements_d_impots", [](C c) { versementsDImpots(c); },
         widget<TaxPaymentHistoryWindowController>(versementsDImpots), "taxesui::GrilleLignes"},
        {"versement_d_impots", [](C c) { versementsDImpots(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.fiscaliteTab()->paymentsWindow()->addPopOver(); }, "Montant :"},
        {"pole_emploi", onglet(&Controller::afficheTabPoleEmploi), ecran},
        {"versements_de_pole_emploi", [](C c) { versementsDePoleEmploi(c); },
         widget<PoleEmploiPaymentHistoryWindowController>(versementsDePoleEmploi), "Afficher"},
        {"versement_de_pole_emploi", [](C c) { versementsDePoleEmploi(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.poleEmploiTab()->historyWindow()->addPopOver(); }, "Date"},
        {"periodes_de_droits", [](C c) { periodes(c); }, widget<PeriodsManagementWindowController>(periodes), "liste"},
        {"periode_de_droits", [](C c) { periodes(c)->addBttn()->click(); },
         [](C c) -> QWidget * { return c.dashboardTab()->periodsWindow()->popOver(); }, "Début"},
        {"nouvelle_periode_de_droits",
         [](C c) {
             c.afficheTabTDB(nullptr);
             // The new period assistant is opened from the dashboard pop-up, and its window is the
             // portee.
             c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
         },
         [](C c) -> QWidget * { return c.dashboardTab()->newPeriodWindow(); }, "Début"},
        {"droits_voisins", onglet(&Controller::showDvTab), ecran},
        {"droits_voisins_nouveau", nouveau(&Controller::showDvTab), [](C c) { return c.dvTab()->rightView(); }, "Date du versement"},
        {"droits_voisins_categorie_rapide",
         [](C c) {
             ouvert(&Controller::showDvTab)(c);
             // The quick-category pop-over opens over the open neighbouring rights form.
             c.dvTab()->showAddCategoryQuicklyPanel();
         },
         [](C c) -> QWidget * { return c.dvTab()->popOver(); }, "Nouvelle catégorie :"},
        {"categories_de_droits_voisins",
         [](C c) {
             c.showDvTab(nullptr);
             c.dvTab()->showCategories();
         },
         [](C c) -> QWidget * { return c.dvTab()->categoriesWindow(); }, "list"},
        {"categorie_de_droits_voisins",
         [](C c) {
             c.showDvTab(nullptr);
             c.dvTab()->showCategories();
             // nwButton opens the add pop-over of the neighbouring rights category window.
             c.dvTab()->categoriesWindow()->nwButton()->click();
         },
         [](C c) -> QWidget * { return c.dvTab()->categoriesWindow()->addPopOver(); }, "Catégorie :"},
        // The manager: its three panes, its pop-overs and windows.
        {"employes", [](C c) { panneauDuManager(c, 0); }, ecran},
        {"employe",
         [](C c) {
             // The manager's pane index: 0 for the entries named employes, employe and structure;
             // 1 for the quotes and catalogue; 2 for the events.
             panneauDuManager(c, 0);
             // Clicking the new-employee button opens the add-employee pop-over.
             c.managerTab()->newEmployeButton()->click();
         },
         [](C c) -> QWidget * { return c.managerTab()->addEmployePopOver(); }, "Prénom :"},
        {"structure",
         [](C c) {
             panneauDuManager(c, 0);
             // The new structure button is passed as sender to the pop-over it opens.
             c.managerTab()->showNewStructurePopOver(c.managerTab()->newStructureButton());
         },
         [](C c) -> QWidget * { return c.managerTab()->addStructurePopOver(); }, "Nom :"},
        {"propositions", [](C c) { panneauDuManager(c, 1); }, ecran},
        {"proposition", [](C c) { editeur(c); }, widget<NewPropositionWindowController>(editeur), "Libellé :"},
        {"ligne_de_proposition", [](C c) { editeur(c)->showNewPerformance(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->addLinePopOver(); }, "Date :"},
        {"employeur_de_proposition", [](C c) { editeur(c)->showQuickEmployer(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->quickEmployerPopOver(); }, "Nom :"},
        {"remise_de_proposition", [](C c) { editeur(c)->showAddDiscountPopOver(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->newDiscountPopOver(); }, "Montant :"},
        {"catalogue",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showPerformancesManagement(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->performancesManagementWindowController(); }, "Groupe :"},
        {"groupe_du_catalogue",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showPerformancesManagement(nullptr);
             auto *catalogue = c.managerTab()->performancesManagementWindowController();
             // The catalogue window passes itself as sender to its new-group pop-over.
             catalogue->showNewGroupPopOver(catalogue);
         },
         [](C c) -> QWidget * { return c.managerTab()->performancesManagementWindowController()->newGroupPopOver(); }, "Libellé :"},
        {"prestation_du_catalogue",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showPerformancesManagement(nullptr);
             auto *catalogue = c.managerTab()->performancesManagementWindowController();
             // The same window opens its new-performance pop-over, again with itself as sender.
             catalogue->showNewPerformancePopOver(catalogue);
         },
         [](C c) -> QWidget * {
             return c.managerTab()->performancesManagementWindowController()->newPerformancePopOver();
         }, "Libellé :"},
        {"remises",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showDiscountsManagement(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->discountsManagementWindowController(); }, "Remise :"},
        {"remise",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showDiscountsManagement(nullptr);
             auto *remises = c.managerTab()->discountsManagementWindowController();
             // The discounts window opens its pop-over with itself as sender.
             remises->showPopOver(remises);
         },
         [](C c) -> QWidget * { return c.managerTab()->discountsManagementWindowController()->popOver(); }, "Montant :"},
        {"evenements", [](C c) { panneauDuManager(c, 2); }, ecran},
        {"paiements_d_un_evenement",
         [](C c) {
             panneauDuManager(c, 2);
             // On the events pane the add action opens the add-event pop-over.
             c.addEverything(nullptr);
             c.managerTab()->addEvenementPopOver()->findChild<QLineEdit *>(QStringLiteral("evenementNom"))
                 ->setText(QStringLiteral("Concert"));
             // An event named "Concert" is created through the pop-over's default button, so the
             // event list has a row to select before its payments pop-over opens.
             boutonParDefaut(c.managerTab()->addEvenementPopOver())->click();
             c.managerTab()->evenementsList()->selectRow(0);
             c.managerTab()->paiementsButton()->click();
         },
         [](C c) -> QWidget * { return c.managerTab()->paiementsPopOver(); }, "Paiements"},
        {"verrou", [](C c) { c.showLockPopOver(c.window()); },
         [](C c) -> QWidget * { return c.lockPopOver(); }, "lockUnlockButton"},
        {"support", [](C c) { c.openSupport(nullptr); },
         [](C c) -> QWidget * { return c.supportWindowController(); }, "Guide de l'utilisateur"},
        {"evenement",
         [](C c) {
             panneauDuManager(c, 2);
             // Nothing is open to cancel, so the add action opens the add-event pop-over, whose
             // first control here is the quote choice.
             c.addEverything(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->addEvenementPopOver(); }, "Proposition :"},
        // Without a quote to link to, its first two controls are out of use.
        {"evenement_sans_proposition",
         [](C c) {
             panneauDuManager(c, 2);
             // Opens a separate read-write connection to the screen's file and empties
             // propositionslibelles, which removes every quote, including the one SetUp inserted.
             // The pop-over opened after this has nothing to link, and its first usable control is
             // "Nom :".
             sql::Connection(c.managerTab()->file(), sql::OpenMode::ReadWrite)
                 .exec(QStringLiteral("DELETE FROM propositionslibelles"));
             c.addEverything(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->addEvenementPopOver(); }, "Nom :"},
        // The auxiliary windows.
        {"preferences_comportement",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->comportement(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->comportement(); }, "Ouvrir le dernier fichier utilisé"},
        {"preferences_design",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->design(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->design(); }, "Contrats groupés"},
        {"preferences_securite",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->security(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->security(); }, "Activer les alertes"},
        {"preferences_stockages",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->stockage(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->stockage(); }, "Choisir..."},
        {"profil_etat_civil",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->etatCivil(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->etatCivil(); }, "Choisir..."},
        {"profil_infos_personnelles",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->infosPersos(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->infosPersos(); }, "Né(e) le"},
        {"profil_pole_emploi",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->profilPoleEmploi(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->profilPoleEmploi(); }, "Identifiant"},
        {"profil_coordonnees_administratives",
         panneau<ProfileWindowController>(profil,
                                          [](auto *f) -> ToolbarPane * { return f->coordAdministratives(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->coordAdministratives(); }, "No Congés Spectacles"},
        {"profil_auto_entrepreneur",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->autoEntrepreneur(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->autoEntrepreneur(); }, "J'exerce une activité d'auto-entrepreneur"},
        {"assistant_accueil", pageDeLAssistant(QStringLiteral("mainTab")), assistant, "Nouveau fichier"},
        {"assistant_identite", pageDeLAssistant(QStringLiteral("newFileTab")), assistant, "Prénom :"},
        {"assistant_droits", pageDeLAssistant(QStringLiteral("newFileTab2")), assistant, "Ouverture des droits :"},
        {"assistant_fichier", pageDeLAssistant(QStringLiteral("newFileTab3")), assistant, "Choisir..."},
        {"assistant_exemple", pageDeLAssistant(QStringLiteral("sampleFileTab")), assistant, "Profil :"},
        {"dossier_pdf", [](C c) { c.afficheFenetrePDF(nullptr); },
         [](C c) -> QWidget * { return c.pdfWindowController(); }, "Activité depuis l'ouverture des droits"},
        {"export_csv", [](C c) { c.showCSVExportAssistantForTag(0); },
         [](C c) -> QWidget * { return c.csvExportWindow(); }, "Données :"},
        {"import_csv", [](C c) { c.showCSVImportAssistant(); },
         [](C c) -> QWidget * { return c.csvImportWindow(); }, "Importer :"},
    };
    // Returns the same static list on every call.
    return liste;
}

// The example dossier, with a structure of one employee for events and a
// quote they may be linked to.
class DossierDesFormulaires : public ShellTest {
protected:
    void SetUp() override
    {
        // Base setup runs first. The rows below are written into the example dossier, which is
        // then reopened at start so the shell reads them.
        ShellTest::SetUp();
        // The structure stores employee id 1 as text in s_employes, matching the employee with
        // e_id 1 inserted next.
        dossier.exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES ('Compagnie', '1')"));
        dossier.exec(QStringLiteral("INSERT INTO employes (e_id, e_prenom, e_nom, e_structures) "
                                    "VALUES (1, 'Lou', 'Martin', '1')"));
        // An event may be linked to a quote.
        dossier.exec(QStringLiteral("INSERT INTO propositionslibelles (pl_libelle, pl_employeur_id, pl_date) "
                                    "VALUES ('Gala', 1, '2025-06-21 00:00:00.000')"));
        // Reopening last makes the shell start on a dossier that already holds the structure, the
        // employee and the quote.
        reopenAtStart(dossier.path());
    }

    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

// The form opened as the user opens it, its window the active one.
inline QWidget *ouvre(Controller &c, const Formulaire &f)
{
    // Every form opens at the same size, 1366 by 740, since which tools stay beside a form depends
    // on the window width.
    c.mainWindow()->resize(1366, 740);
    if (QString::fromUtf8(f.nom).startsWith(QLatin1String("assistant")))
        c.assistant()->showWindow(nullptr);
    else
        c.assistant()->close();
    // The main window is made active and pending events are handled before the opener runs, so
    // each form opens from the same state.
    QApplication::setActiveWindow(c.mainWindow());
    QApplication::processEvents();
    // The opener runs first, and only then is portee read, since many portee functions return a
    // pop-over or window that the opener creates.
    f.ouvre(c);
    QWidget *portee = f.portee(c);
    // A missing or hidden widget gives nullptr instead of the widget.
    if (!portee || !portee->isVisible())
        return nullptr;
    // The window of the form is the one the user types in, opened or not just now.
    if (QWidget *fenetre = portee->window(); fenetre->windowType() != Qt::Popup) {
        // A Qt::Popup window is not activated. Any other window holding the form is activated and
        // set as the application's active window.
        fenetre->activateWindow();
        QApplication::setActiveWindow(fenetre);
    }
    // Pending events are handled after activation, so the returned widget's window is active when
    // the caller uses it.
    QApplication::processEvents();
    return portee;
}

inline const Formulaire &formulaireNomme(const char *nom)
{
    // A linear search that compares names with qstrcmp.
    for (const Formulaire &f : lesFormulaires())
        if (qstrcmp(f.nom, nom) == 0)
            return f;
    // An unknown name records a gtest failure without stopping the test, and the first entry is
    // returned so the caller still gets a reference.
    ADD_FAILURE() << "no form " << nom;
    return lesFormulaires().first();
}

} // namespace touslesformulaires
