// Every list of the program: the keyboard moves Qt's current row apart from
// the rows the user sees highlighted (Ctrl+arrows, Ctrl+Home, Ctrl+End,
// Ctrl+Space), and every row action then changes the highlighted records
// only, as the dossier shows them; none opens an empty form. Before that, a
// modification saved or cancelled, a deletion or the list read again leave
// on view exactly the row actions of the rows still highlighted: none when
// none is, and a button left on view acts on nothing.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "ClavierDuBureau.h"
#include "FormulairesDuShell.h"

#include "app/windows/Assistant.h"
#include "base/Sqlite.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/EmployersViewController.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/forms/LignesModel.h"
#include "manager/QuoteStatus.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/ManagerViews.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "taxes/ui/GrilleLignes.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMap>
#include <QTest>

#include <functional>
#include <ostream>
#include <set>

namespace {

using C = Controller &;
using formulaires::boutonParDefaut;

// The marks typed: a text, or an amount read back with two decimals.
QString texteMarque(int marque) { return QStringLiteral("Saisie %1").arg(marque); }
QString montantMarque(int marque) { return QString::number(1000 + marque); }
QString montantLu(int marque) { return QStringLiteral("%1.00").arg(1000 + marque); }

// A list as the user reaches it: the view, and the record each row shows.
struct Liste {
    QAbstractItemView *vue = nullptr;
    std::function<qint64(int rang)> id;
};

enum class Genre { Modifie, Duplique, Supprime };

struct Action {
    const char *nom;
    Genre genre;
    std::function<QWidget *(C)> controle;    // the button, offered while shown and enabled
    bool plusieurs = false;                   // acts on several rows at once
    // A modification: the mark typed in the form, then saved; gives the mark
    // as the dossier reads it. Each pressing has its own mark.
    std::function<QString(C, int marque)> enregistre = {};
    // A record the action is never offered for (the user's own employer).
    qint64 sauf = 0;
    // A modification: the mark typed in the form, not saved.
    std::function<void(C, int marque)> tape = {};
};

// ---- Leaving a form without saving

void echap(C) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }

// "Annuler" of the toolbar (Ctrl+Shift+N) on a screen's side form.
void annulerDuShell(C c) { c.addEverything(nullptr); }

struct Cas {
    const char *nom;
    QString lignes;         // rows added to the example dossier
    std::function<Liste(C)> ouvre;
    // The records: the id first; a modification writes the mark into the
    // last column and leaves the others as they were.
    const char *lecture;
    QList<Action> actions;
    // How the form of "Modifier" is left without saving: Escape, unless the
    // form has its own way; none where the list has no such form.
    std::function<void(C)> annule = echap;
    // The list read again as the user has it read (its tab or window shown
    // again), its selection as the screen leaves it.
    bool relue = true;
    // The list stays on view once an action is done (not a picker that
    // closes on its choice): the changes before the key sequence apply.
    bool resteOuverte = true;
    // A table that refuses a record beside its duplicate (two sick leaves
    // over the same days): the duplicate made is taken away once checked.
    const char *sansDoublon = nullptr;
    // The record the form beside the list holds: among several rows
    // highlighted, the current one, else the last (never the first because
    // it is first).
    std::function<qint64(C)> montre = {};
};

std::ostream &operator<<(std::ostream &os, const Cas &cas) { return os << cas.nom; }

// ---- Reaching the lists

Liste listeDeContrats(C c)
{
    c.afficheTabContrats(nullptr);
    ContractsViewController *e = c.contractsTab();
    return {e->contratsListe(), [e](int r) { return e->modele()->ligne(r)->id; }};
}

Liste listeDEmployeurs(C c)
{
    c.afficheTabEmployeurs(nullptr);
    EmployersViewController *e = c.employersTab();
    return {e->employeursListe(), [e](int r) { return qint64(e->dataSourceEmployeurs().at(r).id); }};
}

Liste grille(taxesui::GrilleLignes *g, const char *cle)
{
    return {g, [g, cle](int r) { return g->lignes().at(r).value(QString::fromUtf8(cle)).toLongLong(); }};
}

Liste lignesDe(QAbstractItemView *vue, const LignesModel *modele, const char *cle)
{
    return {vue, [modele, cle](int r) { return modele->ligne(r).value(QString::fromUtf8(cle)).toLongLong(); }};
}

Liste donnees(QAbstractItemView *vue, std::function<const QList<QVariantMap> &()> lignes, const char *cle)
{
    return {vue, [lignes, cle](int r) { return lignes().at(r).value(QString::fromUtf8(cle)).toLongLong(); }};
}

// The manager's grids keep each row's id in its first cell.
Liste grilleDuManager(QTableWidget *g)
{
    return {g, [g](int r) { return g->item(r, 0)->data(Qt::UserRole).toLongLong(); }};
}

SecuriteSocialeViewController *securite(C c) { return c.securiteSocialeTab(); }
DroitsVoisinsViewController *droits(C c) { return c.dvTab(); }

// ---- What the dossier holds: one list of values per record, by id

using Releve = QMap<qint64, QStringList>;

Releve releve(const QString &chemin, const char *lecture)
{
    Releve r;
    sql::Connection db(chemin, sql::OpenMode::ReadOnly);
    sql::Statement s = db.prepare(QString::fromUtf8(lecture));
    while (s.next()) {
        QStringList valeurs;
        for (int col = 1; col < s.columnCount(); ++col)
            valeurs.append(s.columnText(col));
        r.insert(s.columnInt64(0), valeurs);
    }
    return r;
}

QString texte(const std::set<qint64> &ids)
{
    QStringList t;
    for (qint64 id : ids)
        t.append(QString::number(id));
    return t.join(QLatin1Char(','));
}

// Eighty rows of a table, numbered i, for each key sequence to delete some;
// JOUR is the i-th of eighty days four days apart from the first of 2025.
#define JOUR "date('2025-01-01', '+' || (4 * i) || ' days') || ' 00:00:00.000'"
// The same days in 2031, far from every contract.
#define LOIN "date('2031-01-01', '+' || (4 * i) || ' days') || ' 00:00:00.000'"
QString rangs(const char *insertion)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) ") +
           QString::fromUtf8(insertion) + QLatin1Char(';');
}

// Eighty expenses, none linked to a contract.
QString repas()
{
    return rangs("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) "
                 "SELECT 2, 'Repas ' || i, 10 + i, " JOUR ", '' FROM n");
}

// The expenses of repas() linked to the contract, once; true when they were.
bool lieLesRepas(const QString &chemin, qint64 contrat)
{
    sql::Connection db(chemin, sql::OpenMode::ReadWrite);
    if (db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats_frais WHERE contrat_id = ?"), {contrat}) > 0)
        return false;
    db.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) SELECT ?, f_id FROM frais "
                           "WHERE f_details LIKE 'Repas %'"),
            {contrat});
    return true;
}

// The row actions as the cases name them.
template <typename F>
std::function<QWidget *(C)> controle(F bouton)
{
    return [bouton](C c) -> QWidget * { return bouton(c); };
}

// "Modifier": the mark typed into a field of the form it opens, then its save
// pressed; an amount's mark is read back with two decimals.
template <typename B, typename F, typename E>
Action modifier(B bouton, F champ, E enregistrer, bool montant = false)
{
    const auto tape = [=](C c, int m) { champ(c)->setText(montant ? montantMarque(m) : texteMarque(m)); };
    return {"Modifier", Genre::Modifie, controle(bouton), false,
            [=](C c, int m) {
                tape(c, m);
                enregistrer(c)->click();
                return montant ? montantLu(m) : texteMarque(m);
            },
            0, tape};
}

template <typename B>
Action dupliquer(B bouton)
{
    return {"Dupliquer", Genre::Duplique, controle(bouton)};
}

template <typename B>
Action supprimer(B bouton, bool plusieurs = false, qint64 sauf = 0)
{
    return {"Supprimer", Genre::Supprime, controle(bouton), plusieurs, {}, sauf};
}

const QList<Cas> &lesCas()
{
    static const QList<Cas> cas = {
        {"contrats", QString(),
         listeDeContrats,
         "SELECT c_id, date(c_debut_contrat), date(c_fin_contrat), c_employeur_id, printf('%.2f', c_salaire_brut) "
         "FROM contrats",
         {modifier([](C c) { return c.contractsTab()->editBttn(); },
                   [](C c) { return c.contractsTab()->contratsSalaireBrut(); },
                   [](C c) { return c.contractsTab()->contratsBttnValider(); }, true),
          dupliquer([](C c) { return c.contractsTab()->contratsBttnDupliquer(); }),
          supprimer([](C c) { return c.contractsTab()->delSelectedButton(); }, true)},
         annulerDuShell,
         true,
         true,
         nullptr,
         [](C c) { return c.contractsTab()->idLigneSelectionneeCachets(); }},
        {"employeurs",
         rangs("INSERT INTO employeurs (e_raison_sociale, e_commune) SELECT 'Théâtre ' || i, 'Lyon' FROM n"),
         listeDEmployeurs,
         "SELECT e_id, e_raison_sociale, e_commune, e_interlocuteur FROM employeurs",
         {modifier([](C c) { return c.employersTab()->editBttn(); },
                   [](C c) { return c.employersTab()->formulaire()->employeursInterlocuteur(); },
                   [](C c) { return c.employersTab()->formulaire()->employeursBttnValider(); }),
          supprimer([](C c) { return c.employersTab()->employeursBttnSupprimer(); }, false, 1)},
         annulerDuShell},
        {"frais",
         repas(),
         [](C c) {
             c.afficheTabFrais(nullptr);
             return grille(c.chargesTab()->list(), "Id Frais");
         },
         "SELECT f_id, f_categorie, printf('%.2f', f_montant), date(f_date), f_details FROM frais",
         {modifier([](C c) { return c.chargesTab()->editBttn(); },
                   [](C c) { return c.chargesTab()->note(); },
                   [](C c) { return c.chargesTab()->saveButton(); }),
          dupliquer([](C c) { return c.chargesTab()->duplicateButton(); }),
          supprimer([](C c) { return c.chargesTab()->delSelectedButton(); }, true)},
         annulerDuShell,
         true,
         true,
         nullptr,
         [](C c) { return c.chargesTab()->idSelectedLine(); }},
        {"securite_sociale",
         rangs("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, ss_nbre_jours, "
               "ss_nbre_jours_suspendus, ss_incidence_heures, ss_incidence_periode) "
               "SELECT " LOIN ", " LOIN ", 1, 'Arrêt ' || i, 0, 1, 0, 0, 0 FROM n"),
         [](C c) {
             c.showSecuriteSocialeTab(nullptr);
             return lignesDe(securite(c)->list(), securite(c)->periodes(), "Id Securite Sociale");
         },
         "SELECT ss_id, date(ss_debut), date(ss_fin), ss_type_id, ss_note FROM securitesociale",
         {modifier([](C c) { return securite(c)->editButton(); },
                   [](C c) { return securite(c)->note(); },
                   [](C c) { return securite(c)->saveButton(); }),
          dupliquer([](C c) { return securite(c)->duplicateButton(); }),
          supprimer([](C c) { return securite(c)->deleteButton(); }, true)},
         annulerDuShell,
         true,
         true,
         "securitesociale",
         [](C c) { return qint64(securite(c)->idSelectedLine()); }},
        {"droits_voisins",
         rangs("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, dv_organisme_id) "
               "SELECT 1, 'Droits ' || i, 10 + i, " JOUR ", 1 FROM n"),
         [](C c) {
             c.showDvTab(nullptr);
             return lignesDe(droits(c)->list(), droits(c)->entries(), "Id");
         },
         "SELECT dv_id, dv_categorie, printf('%.2f', dv_montant), date(dv_date), dv_organisme_id, dv_details "
         "FROM droitsvoisins",
         {modifier([](C c) { return droits(c)->editBttn(); },
                   [](C c) { return droits(c)->notes(); },
                   [](C c) { return droits(c)->saveButton(); }),
          dupliquer([](C c) { return droits(c)->duplicateButton(); }),
          supprimer([](C c) { return droits(c)->deleteAllItemsButton(); }, true)},
         annulerDuShell,
         true,
         true,
         nullptr,
         [](C c) { return qint64(droits(c)->idSelectedLine()); }},
        {"frais_a_lier_au_contrat",
         repas(),
         [](C c) {
             // The first contract in the form, its list of expenses to link open.
             c.afficheTabContrats(nullptr);
             ContractsViewController *e = c.contractsTab();
             e->selectionneContrat(e->modele()->ligne(0)->id);
             e->edit(nullptr);
             e->showPopupFrais(e);
             ContratsFraisViewController *f = e->contratsFraisViewController();
             return Liste{f->list(), [f](int r) { return f->datasource().at(r).id; }};
         },
         "SELECT f_id, f_contrat_lie FROM frais",
         {{"Lier au contrat", Genre::Modifie, [](C c) { return c.contractsTab()->contratsFraisViewController()->lier(); },
           false,
           [](C c, int) {
               const qint64 contrat = c.contractsTab()->idLigneSelectionneeCachets();
               c.contractsTab()->contratsBttnValider()->click();
               return QString::number(contrat);
           }}},
         {},
         false,
         false},
        {"frais_lies_au_contrat",
         repas(),
         [](C c) {
             // The first contract listed, in its form to be modified, eighty expenses linked to it.
             c.afficheTabContrats(nullptr);
             ContractsViewController *e = c.contractsTab();
             const qint64 contrat = e->modele()->ligne(0)->id;
             if (lieLesRepas(e->file(), contrat))
                 c.afficheTabContrats(nullptr);
             e->selectionneContrat(contrat);
             e->edit(nullptr);
             e->contratTabs()->setCurrentIndex(2);
             return Liste{e->listeFraisLies(), [e](int r) { return e->dataSourceFraisLies().at(r).id; }};
         },
         "SELECT frais_id, contrat_id FROM contrats_frais",
         {supprimer([](C c) { return c.contractsTab()->retirerFrais(); })},
         {},
         false},
        {"modeles_de_contrats",
         rangs("INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures, "
               "cm_salaire_brut, cm_salaire_net, cm_employeur, cm_associer_frais, cm_fraistype_id, cm_frais_montant) "
               "SELECT 'Modèle ' || i, 1, 1, 1 + i % 5, 12, 100 + i, 80, 1, 0, 1, 0 FROM n"),
         [](C c) {
             c.afficheTabContrats(nullptr);
             c.contractsTab()->afficheFenetreContratsModeles(nullptr);
             ContractsModelsManagementWindowController *f = c.contractsTab()->modelsWindow();
             return donnees(f->list(), [f]() -> const QList<QVariantMap> & { return f->dataSource(); }, "Id");
         },
         "SELECT cm_id, cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures, printf('%.2f', cm_salaire_brut), "
         "cm_libelle FROM contratsmodeles",
         {modifier([](C c) { return c.contractsTab()->modelsWindow()->editBttn(); },
                   [](C c) { return c.contractsTab()->modelsWindow()->name(); },
                   [](C c) { return c.contractsTab()->modelsWindow()->saveButton(); }),
          supprimer([](C c) { return c.contractsTab()->modelsWindow()->delSelectedButton(); })},
         [](C c) {
             for (QPushButton *b : c.contractsTab()->modelsWindow()->findChildren<QPushButton *>())
                 if (b->text() == QStringLiteral("Annuler") && b->isVisible())
                     b->click();
         }},
        {"categories_de_frais",
         rangs("INSERT INTO fraistypes (ft_type) SELECT 'Catégorie ' || i FROM n"),
         [](C c) {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
             return grille(c.chargesTab()->categoriesWindow()->list(), "Id");
         },
         "SELECT ft_id, ft_type FROM fraistypes",
         {modifier([](C c) { return c.chargesTab()->categoriesWindow()->modifButton(); },
                   [](C c) { return c.chargesTab()->categoriesWindow()->category(); },
                   [](C c) { return boutonParDefaut(c.chargesTab()->categoriesWindow()->addPopOver()); }),
          {"Supprimer", Genre::Supprime, [](C c) { return c.chargesTab()->categoriesWindow()->delSelectedButton(); },
           true}}},
        {"categories_de_droits_voisins", rangs("INSERT INTO droitsvoisinstypes (dvt_type) SELECT 'Type ' || i FROM n"),
         [](C c) {
             c.showDvTab(nullptr);
             droits(c)->showCategories();
             DvCategoriesManagementWindowController *f = droits(c)->categoriesWindow();
             return lignesDe(f->list(), f->model(), "Id");
         },
         "SELECT dvt_id, dvt_type FROM droitsvoisinstypes",
         {modifier([](C c) { return droits(c)->categoriesWindow()->editButton(); },
                   [](C c) { return droits(c)->categoriesWindow()->category(); },
                   [](C c) { return droits(c)->categoriesWindow()->saveButton(); }),
          supprimer([](C c) { return droits(c)->categoriesWindow()->deleteButton(); }, true)}},
        {"versements_d_impots",
         rangs("INSERT INTO fiscalitehistorique (fh_date, fh_montant, fh_credit) SELECT " JOUR ", 100 + i, 0 FROM n"),
         [](C c) { return grille(formulaires::versementsDImpots(c)->list(), "Id"); },
         "SELECT fh_id, date(fh_date), fh_credit, printf('%.2f', fh_montant) FROM fiscalitehistorique",
         {modifier([](C c) { return c.fiscaliteTab()->paymentsWindow()->modifButton(); },
                   [](C c) { return c.fiscaliteTab()->paymentsWindow()->amount(); },
                   [](C c) { return boutonParDefaut(c.fiscaliteTab()->paymentsWindow()->addPopOver()); }, true),
          {"Supprimer", Genre::Supprime, [](C c) { return c.fiscaliteTab()->paymentsWindow()->delSelectedButton(); },
           true}}},
        {"versements_de_conges",
         rangs("INSERT INTO congeshistorique (ch_date, ch_montant, ch_encaisse) SELECT " JOUR ", 100 + i, 0 FROM n"),
         [](C c) {
             LeavePaymentHistoryWindowController *f = formulaires::versementsDeConges(c);
             return lignesDe(f->list(), f->model(), "Id");
         },
         "SELECT ch_id, date(ch_date), ch_encaisse, printf('%.2f', ch_montant) FROM congeshistorique",
         {modifier([](C c) { return c.congesTab()->historyWindow()->editButton(); },
                   [](C c) { return c.congesTab()->historyWindow()->amount(); },
                   [](C c) { return c.congesTab()->historyWindow()->saveButton(); }, true),
          supprimer([](C c) { return c.congesTab()->historyWindow()->delSelectedButton(); })}},
        {"versements_de_pole_emploi",
         rangs("INSERT INTO assedichistorique (ah_date, ah_montant) SELECT " JOUR ", 100 + i FROM n"),
         [](C c) {
             PoleEmploiPaymentHistoryWindowController *f = formulaires::versementsDePoleEmploi(c);
             f->period()->setCurrentIndex(0);
             emit f->period()->activated(0);
             return donnees(f->list(), [f]() -> const QList<QVariantMap> & { return f->dataSource(); }, "Id");
         },
         "SELECT ah_id, date(ah_date), printf('%.2f', ah_montant) FROM assedichistorique",
         {modifier([](C c) { return c.poleEmploiTab()->historyWindow()->modifButton(); },
                   [](C c) { return c.poleEmploiTab()->historyWindow()->amount(); },
                   [](C c) { return c.poleEmploiTab()->historyWindow()->saveButton(); }, true),
          supprimer([](C c) { return c.poleEmploiTab()->historyWindow()->delSelectedButton(); })}},
        {"periodes",
         rangs("INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes) "
               "SELECT (1900 + i) || '-01-01 00:00:00.000', (1900 + i) || '-12-31 00:00:00.000', "
               "'Période ' || i, 'P' || i FROM n"),
         [](C c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpGererPeriodeClick();
             PeriodsManagementWindowController *f = c.dashboardTab()->periodsWindow();
             return donnees(f->liste(), [f]() -> const QList<QVariantMap> & { return f->dataSourcePeriodes(); },
                            "Id");
         },
         "SELECT p_id, date(p_date_debut), date(p_date_fin), p_notes FROM periodes",
         {modifier([](C c) { return c.dashboardTab()->periodsWindow()->editBttn(); },
                   [](C c) { return c.dashboardTab()->periodsWindow()->note(); },
                   [](C c) { return c.dashboardTab()->periodsWindow()->saveBttn(); }),
          supprimer([](C c) { return c.dashboardTab()->periodsWindow()->deleteBttn(); })}},
        {"propositions",
         rangs("INSERT INTO propositionslibelles (pl_libelle, pl_employeur_id, pl_date, pl_statut) "
               "SELECT 'Proposition ' || i, 2, " JOUR ", 0 FROM n"),
         [](C c) {
             formulaires::panneauDuManager(c, 1);
             return grilleDuManager(c.managerTab()->list());
         },
         "SELECT pl_id, pl_libelle, pl_statut FROM propositionslibelles",
         {{"Statut", Genre::Modifie, [](C c) { return c.managerTab()->status(); }, false,
           [](C c, int) {
               // "Envoyée" or "Acceptée", whichever the quote does not have.
               QComboBox *statut = c.managerTab()->status();
               const int index = statut->currentIndex() == 1 ? 2 : 1;
               statut->setCurrentIndex(index);
               emit statut->activated(index);
               return QString::number(QuoteStatus::codePourIndex(index));
           }},
          supprimer([](C c) { return c.managerTab()->propositionsDel(); })},
         {}},
        {"evenements",
         rangs("INSERT INTO evenements (e_date, e_nom, e_employeur_id, e_structure_id) "
               "SELECT " JOUR ", 'Concert ' || i, 2, 0 FROM n") +
             QStringLiteral("INSERT INTO structures (s_nom) VALUES ('Compagnie');"),
         [](C c) {
             formulaires::panneauDuManager(c, 2);
             return grilleDuManager(c.managerTab()->evenementsList());
         },
         "SELECT e_id, e_nom FROM evenements",
         {modifier([](C c) { return c.managerTab()->evenementsEdit(); },
                   [](C c) { return c.managerTab()->evenementNom(); },
                   [](C c) { return boutonParDefaut(c.managerTab()->addEvenementPopOver()); }),
          supprimer([](C c) { return c.managerTab()->evenementsDel(); })}},
        {"employes",
         rangs("INSERT INTO employes (e_prenom, e_nom) SELECT 'Prénom ' || i, 'Nom ' || i FROM n"),
         [](C c) {
             formulaires::panneauDuManager(c, 0);
             return grilleDuManager(c.managerTab()->employesList());
         },
         "SELECT e_id, e_nom, e_prenom FROM employes",
         {modifier([](C c) { return c.managerTab()->tvModifButton(); },
                   [](C c) { return c.managerTab()->employeField(QStringLiteral("employePrenom")); },
                   [](C c) { return boutonParDefaut(c.managerTab()->addEmployePopOver()); }),
          supprimer([](C c) { return c.managerTab()->employeDelButton(); })}},
        {"structures",
         rangs("INSERT INTO structures (s_nom) SELECT 'Compagnie ' || i FROM n"),
         [](C c) {
             formulaires::panneauDuManager(c, 0);
             ArbreStructures *arbre = c.managerTab()->myOutlineView();
             return Liste{arbre, [arbre](int r) {
                              return arbre->topLevelItem(r)->data(0, ArbreStructures::RoleId).toLongLong();
                          }};
         },
         "SELECT s_id, s_nom FROM structures",
         {modifier([](C c) { return c.managerTab()->ovModifButton(); },
                   [](C c) { return c.managerTab()->structureNew(); },
                   [](C c) { return boutonParDefaut(c.managerTab()->addStructurePopOver()); }),
          supprimer([](C c) { return c.managerTab()->structureDelButton(); })}},
    };
    return cas;
}

// What the user types on the list once its third row is highlighted.
struct Touches {
    const char *nom;
    QList<QPair<Qt::Key, Qt::KeyboardModifiers>> touches;
};

const Qt::KeyboardModifiers aucune = Qt::NoModifier;
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

const QList<Touches> &lesTouches()
{
    static const QList<Touches> touches = {
        {"rien", {}},
        {"Haut, Ctrl+Haut", {{Qt::Key_Up, aucune}, {Qt::Key_Up, ctrl}}},
        {"Ctrl+Bas", {{Qt::Key_Down, ctrl}}},
        {"Ctrl+Début", {{Qt::Key_Home, ctrl}}},
        {"Ctrl+Fin, Début", {{Qt::Key_End, ctrl}, {Qt::Key_Home, aucune}}},
        {"Ctrl+Espace, Ctrl+Fin, Début", {{Qt::Key_Space, ctrl}, {Qt::Key_End, ctrl}, {Qt::Key_Home, aucune}}},
        {"Fin", {{Qt::Key_End, aucune}}},
        {"Bas", {{Qt::Key_Down, aucune}}},
        {"Ctrl+Espace", {{Qt::Key_Space, ctrl}}},
        {"Ctrl+Bas, Ctrl+Espace", {{Qt::Key_Down, ctrl}, {Qt::Key_Space, ctrl}}},
        {"Ctrl+Bas, Ctrl+Espace, Ctrl+Espace", {{Qt::Key_Down, ctrl}, {Qt::Key_Space, ctrl}, {Qt::Key_Space, ctrl}}},
        {"Ctrl+Espace, Ctrl+Bas, Ctrl+Espace",
         {{Qt::Key_Space, ctrl}, {Qt::Key_Down, ctrl}, {Qt::Key_Space, ctrl}}},
    };
    return touches;
}

QList<int> rangsEnEvidence(const QAbstractItemView *vue)
{
    QList<int> rangs;
    for (const QModelIndex &index : vue->selectionModel()->selectedRows())
        rangs.append(index.row());
    return rangs;
}

bool offert(QWidget *controle) { return controle && controle->isVisible() && controle->isEnabled(); }

// What the user did on the list before the key sequence.
enum class Avant { Rien, Enregistrement, Annulation, Suppression, Relecture };

struct Prealable {
    const char *nom;
    Avant avant;
    // The key sequences tried after it, by name; all of them for none.
    QStringList sequences = {};
};

const QList<Prealable> &lesPrealables()
{
    // After a change, from what it left highlighted: nothing more, a row
    // highlighted anew, one added to the selection.
    const QStringList apres = {QStringLiteral("rien"), QStringLiteral("Bas"), QStringLiteral("Ctrl+Espace"),
                               QStringLiteral("Ctrl+Bas, Ctrl+Espace")};
    static const QList<Prealable> prealables = {
        {"", Avant::Rien},
        {"une modification enregistrée, ", Avant::Enregistrement, apres},
        {"une modification annulée, ", Avant::Annulation, apres},
        {"une suppression, ", Avant::Suppression, apres},
        {"la liste relue, ", Avant::Relecture, apres},
    };
    return prealables;
}

class HighlightedRowsTest : public ShellTest, public ::testing::WithParamInterface<Cas> {
protected:
    // The records the rows highlighted show.
    static std::set<qint64> enEvidence(const Liste &liste)
    {
        std::set<qint64> ids;
        for (int rang : rangsEnEvidence(liste.vue))
            ids.insert(liste.id(rang));
        return ids;
    }

    // Whether the rows highlighted give the action.
    static bool permis(const Action &action, const std::set<qint64> &ids)
    {
        return (ids.size() == 1 || (action.plusieurs && !ids.empty())) && !ids.count(action.sauf);
    }

    // Every row action of the list is on view exactly when the rows
    // highlighted give it.
    void verifieLesActionsOffertes(C c, const Cas &cas, const Liste &liste)
    {
        const std::set<qint64> ids = enEvidence(liste);
        for (const Action &action : cas.actions)
            EXPECT_EQ(offert(action.controle(c)), permis(action, ids))
                << action.nom << ", rows highlighted: " << texte(ids).toStdString();
    }

    // The action pressed on what is highlighted: it changes the highlighted
    // records only, or nothing when they do not give it.
    void agit(C c, const QString &chemin, const Cas &cas, const Liste &liste, const Action &action)
    {
        const qsizetype alertes = presenter.alerts.size();
        const qsizetype informations = presenter.informations.size();
        const std::set<qint64> ids = enEvidence(liste);
        const Releve avant = releve(chemin, cas.lecture);
        QWidget *controle = action.controle(c);
        const bool attendu = permis(action, ids);
        EXPECT_EQ(offert(controle), attendu) << "rows highlighted: " << texte(ids).toStdString();
        if (!offert(controle))
            return;
        presenter.answerQuestions({true, true, true, true, true, true});
        if (auto *bouton = qobject_cast<QAbstractButton *>(controle))
            bouton->click();
        const QString marqueLue = action.enregistre ? action.enregistre(c, ++marques_) : QString();
        claviertesting::laisseFaire();
        const Releve apres = releve(chemin, cas.lecture);

        std::set<qint64> supprimes, ajoutes, changes;
        for (auto it = avant.cbegin(); it != avant.cend(); ++it) {
            if (!apres.contains(it.key()))
                supprimes.insert(it.key());
            else if (apres.value(it.key()) != it.value())
                changes.insert(it.key());
        }
        for (auto it = apres.cbegin(); it != apres.cend(); ++it)
            if (!avant.contains(it.key()))
                ajoutes.insert(it.key());
        const std::string vu = "highlighted " + texte(ids).toStdString() + ", changed " +
                               texte(changes).toStdString() + ", deleted " + texte(supprimes).toStdString() +
                               ", added " + texte(ajoutes).toStdString() + ", alerts: " +
                               presenter.alertMessages().mid(alertes).join(QLatin1Char(' ')).toStdString();
        if (!attendu) {
            EXPECT_TRUE(changes.empty() && supprimes.empty() && ajoutes.empty()) << vu;
            return;
        }
        switch (action.genre) {
        case Genre::Modifie: {
            ASSERT_EQ(changes, ids) << vu;
            EXPECT_TRUE(supprimes.empty() && ajoutes.empty()) << vu;
            // The form held the highlighted record: its other values are still there.
            QStringList modifie = avant.value(*ids.begin());
            modifie.last() = marqueLue;
            EXPECT_EQ(apres.value(*ids.begin()), modifie) << vu;
            break;
        }
        case Genre::Duplique:
            ASSERT_EQ(ajoutes.size(), 1u) << vu;
            EXPECT_TRUE(supprimes.empty() && changes.empty()) << vu;
            EXPECT_EQ(apres.value(*ajoutes.begin()), avant.value(*ids.begin())) << vu;
            if (cas.sansDoublon) {
                const QString lecture = QString::fromUtf8(cas.lecture);
                const QString id = lecture.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(','));
                sql::Connection(chemin, sql::OpenMode::ReadWrite)
                    .exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QString::fromUtf8(cas.sansDoublon), id),
                          {*ajoutes.begin()});
            }
            break;
        case Genre::Supprime:
            EXPECT_TRUE(ajoutes.empty() && changes.empty()) << vu;
            EXPECT_TRUE(std::includes(ids.begin(), ids.end(), supprimes.begin(), supprimes.end())) << vu;
            // A highlighted record kept is one the user was told about.
            if (supprimes != ids)
                EXPECT_GT(presenter.alerts.size() + presenter.informations.size(), alertes + informations) << vu;
            break;
        }
    }

    static const Action *premiere(const Cas &cas, Genre genre)
    {
        for (const Action &action : cas.actions)
            if (action.genre == genre)
                return &action;
        return nullptr;
    }

    // Whether the list has such a change.
    static bool sApplique(const Cas &cas, Avant avant)
    {
        if (avant != Avant::Rien && !cas.resteOuverte)
            return false;
        switch (avant) {
        case Avant::Rien:
            return true;
        case Avant::Enregistrement:
            return premiere(cas, Genre::Modifie);
        case Avant::Annulation:
            return cas.annule && premiere(cas, Genre::Modifie) && premiere(cas, Genre::Modifie)->enregistre;
        case Avant::Suppression:
            return premiere(cas, Genre::Supprime);
        case Avant::Relecture:
            return cas.relue;
        }
        return false;
    }

    // The change made before the key sequence.
    void prepare(C c, const QString &chemin, const Cas &cas, const Liste &liste, Avant avant)
    {
        switch (avant) {
        case Avant::Rien:
            break;
        case Avant::Enregistrement:
            agit(c, chemin, cas, liste, *premiere(cas, Genre::Modifie));
            break;
        case Avant::Annulation: {
            const Releve inchange = releve(chemin, cas.lecture);
            const Action &modifier = *premiere(cas, Genre::Modifie);
            QWidget *controle = modifier.controle(c);
            EXPECT_TRUE(offert(controle));
            if (auto *bouton = qobject_cast<QAbstractButton *>(controle))
                bouton->click();
            claviertesting::laisseFaire();
            // Something typed, then dropped: asked about, it is not saved.
            if (modifier.tape)
                modifier.tape(c, ++marques_);
            presenter.answerChoices({1, 1});
            cas.annule(c);
            claviertesting::laisseFaire();
            EXPECT_EQ(releve(chemin, cas.lecture), inchange);
            break;
        }
        case Avant::Suppression:
            agit(c, chemin, cas, liste, *premiere(cas, Genre::Supprime));
            break;
        case Avant::Relecture:
            EXPECT_EQ(cas.ouvre(c).vue, liste.vue);
            break;
        }
    }

    int marques_ = 0;
};

} // namespace

TEST_P(HighlightedRowsTest, EveryRowActionChangesTheHighlightedRecordsOnly)
{
    const Cas &cas = GetParam();
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    if (!cas.lignes.isEmpty())
        dossier.exec(cas.lignes);
    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    c.mainWindow()->resize(1366, 740);

    for (const Prealable &prealable : lesPrealables()) {
        if (!sApplique(cas, prealable.avant))
            continue;
        for (const Touches &sequence : lesTouches()) {
            if (!prealable.sequences.isEmpty() && !prealable.sequences.contains(QString::fromUtf8(sequence.nom)))
                continue;
            for (const Action &action : cas.actions) {
                SCOPED_TRACE(std::string(prealable.nom) + sequence.nom + " puis " + action.nom);
                // The list shown anew, the keyboard in it, its third row highlighted by the keyboard.
                const Liste liste = cas.ouvre(c);
                QAbstractItemView *vue = liste.vue;
                ASSERT_NE(vue, nullptr);
                ASSERT_GE(vue->model()->rowCount(), 5);
                vue->window()->show();
                ASSERT_TRUE(claviertesting::active(*vue->window()));
                vue->setFocus();
                vue->clearSelection();
                vue->selectionModel()->clearCurrentIndex();
                for (int fois = 0; fois < 3; ++fois)
                    QTest::keyClick(vue, Qt::Key_Down);
                ASSERT_EQ(rangsEnEvidence(vue), QList<int>{2});

                prepare(c, dossier.path(), cas, liste, prealable.avant);
                {
                    SCOPED_TRACE("right after it");
                    verifieLesActionsOffertes(c, cas, liste);
                }
                // The user back in the list.
                ASSERT_TRUE(claviertesting::active(*vue->window()));
                vue->setFocus();

                const qsizetype alertes = presenter.alerts.size();
                for (const auto &[touche, modificateurs] : sequence.touches) {
                    QTest::keyClick(vue, touche, modificateurs);
                    // No key goes to a form out of sight.
                    ASSERT_TRUE(vue->hasFocus());
                }
                EXPECT_EQ(presenter.alerts.size(), alertes);
                if (cas.montre && vue->selectionModel()->hasSelection())
                    EXPECT_EQ(cas.montre(c), liste.id(lignes::rangMontre(vue)))
                        << "the form holds another record than the one highlighted it shows";
                agit(c, dossier.path(), cas, liste, action);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryList, HighlightedRowsTest, ::testing::ValuesIn(lesCas()),
                         [](const ::testing::TestParamInfo<Cas> &info) { return std::string(info.param.nom); });
