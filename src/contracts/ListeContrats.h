#pragma once
// The contracts screen's list side as a plain result: the contracts that pass
// the filters, the statistics, hours and salaries grids and the data of the
// three pie charts, all read again from the dossier at each listing.

#include "rules/FiltreContrats.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The filter bar, as typed values. A filter switched on carries its id; an id
// the dossier does not know matches no contract.
struct FiltreListeContrats {
    enum class Periode { Tous = 0, PeriodeReference = 1, Annee = 2, Periode = 3 };

    Periode periode = Periode::Tous;
    QDate du;   // the custom period's days, for Periode::Periode
    QDate au;
    TriContrats effectues = TriContrats::Tous;
    FiltreContrats::Paiement payes = FiltreContrats::Paiement::Tous;
    std::optional<int> emploiId;
    std::optional<int> typeId;
    std::optional<int> employeurId;

    // "tous", "periode_reference", "annee", "periode".
    static QString cle(Periode periode);
    static std::optional<Periode> periodeDepuisCle(const QString &cle);
};

// An expense linked to a contract, as the form lists it.
struct FraisLie {
    qint64 id = 0;
    int categorieId = 0;   // 1: a distance in km
    QString categorie;
    double montant = 0;
    QDate date;            // invalid when unknown
    QString dateSQLite;    // the stored text, when read
};

// One contract of the list.
struct LigneContrat {
    qint64 id = 0;
    int employeurId = 0;
    QString employeur;
    int guso = 0;
    QString emploi;
    int emploiId = 0;
    QDate debut;
    QDate fin;
    QString debutSQLite;
    QString finSQLite;
    int heures = 0;
    int jours = 0;
    double brut = 0;
    double net = 0;
    double netAPayer = 0;
    double pas = 0;
    int abattement = 0;
    int effectue = 0;
    int paye = 0;
    int conges = 0;
    int aemFp = 0;
    int type = 0;
    int anneeEncaissement = 0;
    QString note;
    QString fonction;
    QString listeDates;
    QString datesTravaillees;
    QString lieu;
    QString couleurEmployeur;  // the employer's colour as stored ("r,g,b")
    QString idFraisLies;       // the linked ids joined by ","; empty when none
    QList<FraisLie> fraisLies;

    // The value under a column identifier of the list ("Id Contrat",
    // "Employeur", "Date Debut", "Salaire Brut", "Effectue"...). Dates under
    // "Date Debut" and "Date Fin" are the shown "dd/MM/yyyy".
    QVariant valeur(const QString &cle) const;
    // The span counting both ends, in calendar days.
    int span() const;
};
// Thousands of rows per listing: they move by plain copies of their bytes.
Q_DECLARE_TYPEINFO(FraisLie, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(LigneContrat, Q_RELOCATABLE_TYPE);

struct LigneStatistique {
    QString libelle;
    double montant = 0;
    bool entier = false;    // hours, days and counts
};

struct LigneHeures {
    QString libelle;
    QString artiste;
    QString ouvrier;
    QString technicien;
};

struct LigneSalaires {
    QString libelle;
    double annexes = 0;
    double rg = 0;
    double ae = 0;
};

struct PartCamembert {
    QString label;
    double amount = 0;
};

struct ListeContrats {
    QList<LigneContrat> lignes;
    QList<LigneStatistique> statistiques;     // "Heures" ... "Revenu mini"
    QList<LigneHeures> heures;                // five rows
    QList<LigneSalaires> salaires;            // three rows
    QList<PartCamembert> graphHeures;         // "HeuresParAnnexe": hours by job
    QList<PartCamembert> graphHeuresParEmploi;  // "HeuresParEmploi": hours by contract type
    QList<PartCamembert> graphRevenus;        // "Revenus": gross by scheme
    QList<int> tableauHeures;                 // H0..H8 by job and type
    int periodesGroupees = 0;
    // The bounds of the period listed; invalid for all contracts.
    QDate du;
    QDate au;
    // The grids before the first listing: their own rows, every figure shown
    // as a bare 0 (statistics) or "0 €" (salaries).
    bool premier = false;
};

// A sort of the list by one row key.
struct CleDeTri {
    QString cle;
    bool ascendant = true;
};

namespace listecontrats {

// The listing. Nothing is read without a path.
ListeContrats contratsListeLesContrats(const QString &path, const FiltreListeContrats &filtre,
                                       const QDate &aujourdhui);
// The grids before the first listing: five statistics ("Jours", "Périodes
// groupées", "Heures", "Salaires bruts", "Salaires nets"), the hours grid at
// "0 h", two salaries rows ("Salaires bruts", "Salaires nets") and empty pies.
ListeContrats premierContenu();
// Sorts rows by the keys, the first key first; equal rows keep their order.
void trie(QList<LigneContrat> &lignes, const QList<CleDeTri> &cles);

} // namespace listecontrats
