#pragma once
// What the contract form reads from the dossier to fill its pop-ups and its
// blank contract: the kinds offered for a job, the deduction a kind selects,
// the employer a new contract starts with.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class PopUpMenu;
struct LigneContrat;

namespace formulairecontrat {

// The kinds offered for a job: the self-employed kinds for job 5 (by label
// when the job changes, by id when a contract or a template is loaded), the
// contract types by id for any other job. Items carry their ids.
void rempliTypesPourEmploi(PopUpMenu &menu, const QString &path, int emploiId, bool parLibelle);
// The kind a job change selects: 4 for job 4, the first self-employed kind
// for job 5, 1 otherwise.
int typeParDefaut(int emploiId, const PopUpMenu &types);
// The deduction a kind selects: the user's own for kind 1, deduction 1 ("0") otherwise.
int abattementIdPourType(int type, int abattementIdUtilisateur);

// The employer of a new contract: the remembered one when the switch is on,
// it still exists and its id does not exceed the number of employers;
// employer 1 otherwise. `corrige` says the remembered id must be set back to 1.
struct EmployeurParDefaut {
    int id = 1;
    bool corrige = false;
};
EmployeurParDefaut employeurParDefaut(const QString &path, bool memoriser, int idMemorise);

// The user's job and deduction, as the blank form shows them.
int emploiIdUtilisateur(const QString &path);
int abattementIdUtilisateur(const QString &path);

// What the form shows of a contract selected in the list, beyond the row's
// own values.
struct ContratCharge {
    QStringList dates;              // the worked days, one row each
    QString libelleJours;           // "jour" for 0 or 1 day, "jours" otherwise
    bool couleurGroupee = false;    // the hours in the grouped colour
    bool changeCouleur = false;     // false: the hours keep the colour they had
    int heures = 0;                 // the row's hours; recomputed for job 5
    double brutApresAbattement = 0; // to the cent; the turnover for job 5
    double montantPAS = 0;          // to the cent
    QList<int> anneesEncaissement;  // around the start's year, and the row's own when it lies elsewhere
    int anneeEncaissement = 0;      // the row's
};
// tauxAbattement: the rate of the row's deduction; emploiUtilisateur: the
// user's own job label.
ContratCharge chargeContrat(const LigneContrat &ligne, int tauxAbattement, const QString &emploiUtilisateur,
                            const QDate &aujourdhui);

} // namespace formulairecontrat
