#pragma once
// What a contract template puts in the contract form: chosen in the templates
// menu (a new contract from the template, with the expense it creates) or
// through the employer whose own template it is. Either way the template sets
// the end date, job, kind, hours and amounts: the worked days the user picked
// and their count stay as they are, until the next range picked in the calendar,
// and the end never falls before the last of them.

#include "contracts/ContratsModeles.h"
#include "contracts/ListeContrats.h"

#include <QDate>

#include <optional>

struct ApplicationModele {
    ModeleContrat modele;
    QDate fin;                   // start + days - 1
    int heures = 0;              // the template's hours; the self-employed computation's for job 5
    double brut = 0;
    double net = 0;
    double netAPayer = 0;
    // Rounded to the cent, at the form's deduction rate; the turnover for job 5.
    double brutApresAbattement = 0;
    // The form's linked expenses are replaced by this list (empty, or the expense created).
    QList<FraisLie> fraisLies;
    QString message;             // the template's expense could not be written
};

namespace applicationmodele {

// The template named in the menu, applied to a form whose start day,
// deduction rate and last worked day (invalid: none) are given. Creates its
// expense at once when it asks for one. Nothing when no template has that name.
std::optional<ApplicationModele> contratsPopupContratsModelesClick(const QString &path, const QString &libelle,
                                                                   const QDate &debut, int tauxAbattement,
                                                                   const QDate &aujourdhui,
                                                                   const QDate &dernierJourTravaille = QDate());

// The employer's own template: job, kind, days, hours and amounts; no expense,
// and the form's net to pay and linked expenses stay. Nothing when the
// employer names no template.
std::optional<ApplicationModele> modeleDeLEmployeur(const QString &path, int employeurId, const QDate &debut,
                                                    int tauxAbattement, const QDate &aujourdhui,
                                                    const QDate &dernierJourTravaille = QDate());

} // namespace applicationmodele
