#pragma once
// The rules the contract form applies while the user types: hours credited for
// the worked days, the grouped-period rule, the gross after the deduction, the
// self-employed turnover and hours, the worked-days calendar, the done switch
// and the cash-in years. Plain values in, plain values out: the form shows
// them, the devtool prints them.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace reglescontrats {

// To the cent, halves away from zero (Functions::montantAuCentime); 0 for a
// non-finite value.
double auCentime(double value);

// Contracts starting before this day group their days under the old rule.
QDate debutRegle2016();

// Hours credited for a number of worked dates, and whether they are drawn in
// the grouped-period colour.
struct Heures {
    int heures = 0;
    bool groupe = false;
};

// Grouped-hours rule: 8 hours a date over a span of five days or more,
// otherwise the job's hours per day.
Heures heuresGroupees(int nombreDates, int span, int heuresParJour);

// Gross after the deduction, unrounded and rounded to the cent (halves away from zero).
double brutAbattu(double brut, int taux);
double brutAbattuArrondi(double brut, int taux);

// Hours from the days with the AP switch on (x 7) or off (x 12), whatever the
// job; the days taken whole, from 0 to the most a contract holds.
int heuresAP(double jours, bool ap);

// The refusal of an invoiced amount whose hours pass what a contract holds:
// "« Montant facturé » est trop élevé : un contrat ne compte pas plus de
// 100 000 heures."
QString montantFactureTropEleve();

// Self-employed deduction rate of a kind: 71, 50, 34, 34, or 0 for any other kind.
int tauxAbattementAE(int type);
struct ChiffreAE {
    double chiffreAffaires = 0;  // the turnover to declare, unrounded
    // Turnover / hourly minimum wage, halves away from zero, from 0 to the
    // most a contract holds (fichiers::compteMaximal).
    int heures = 0;
    bool tropDHeures = false;    // the turnover gives more hours than that
};
ChiffreAE calculsContratAE(double montantFacture, int type, double smicHoraire);

// The withheld amount: net x rate / 100, unrounded or to the cent.
double montantPAS(double net, double taux);
double montantPASArrondi(double net, double taux);

// The unit after the days: "jour" for 0 or 1, "jours" otherwise.
QString libelleJours(int jours);

// Three cash-in years around a year; the middle one is selected.
QList<int> anneesEncaissement(int annee);

// The worked-days calendar: a range of n + 1 days from its first day.
struct Calendrier {
    QStringList dates;          // "dd/MM/yyyy", ascending
    QDate debut;
    QDate fin;                  // the template's end when a template is active
    int jours = 0;
    QString libelleJours;
    int heures = 0;
    bool groupe = false;
    bool effectue = true;
    QList<int> anneesEncaissement;
};
// The days and hours the calendar credits for a range, counted without
// listing its days: a range of years is refused before it is listed.
struct CompteDeLaPlage {
    int jours = 0;
    int heures = 0;
    bool groupe = false;
};
CompteDeLaPlage compteDeLaPlage(const QDate &premierJour, int intervalleJours, const QString &emploi);
// modeleJours, modeleHeures: the active template's days and hours, 0 for none.
Calendrier calendrier(const QDate &premierJour, int intervalleJours, const QString &emploi, const QDate &aujourdhui,
                      int modeleJours = 0, int modeleHeures = 0);
// What the calendar gives for worked days lying between a contract's first
// and last day: their count, hours, unit, the done switch and the cash-in years.
Calendrier calendrierDesJours(const QStringList &dates, const QDate &debut, const QDate &fin, const QString &emploi,
                              const QDate &aujourdhui);

// The worked days the form held when the user began correcting its dates
// ("Du", "au" or both), and the first and last day it showed then.
struct JoursAvantCorrection {
    QStringList dates;
    QDate debut;
    QDate fin;
};
// The worked days once the user has typed the contract's first or last day,
// judged from the days held before the correction began, so that the order in
// which the dates are typed does not matter. Days that were the whole former
// range follow the new one, as a range picked in the calendar does. Days
// picked one by one keep those still inside the new range, and give way to
// the whole range when none is. Nothing while the range is empty (end before
// start) or past what a contract holds. The days given back may be those from
// before: the form then keeps what it showed with them.
std::optional<Calendrier> joursSelonDates(const JoursAvantCorrection &avant, const QDate &debut, const QDate &fin,
                                          const QString &emploi, const QDate &aujourdhui);

// The form's worked days after some are removed (rows by index). Nothing is
// removed from a single row. Days and hours follow the remaining rows; the
// first and last day of the contract stay.
struct JoursRestants {
    QStringList dates;
    int jours = 0;
    QString libelleJours;
    int heures = 0;
    bool groupe = false;
    bool modifie = false;     // false: days, hours and label stay as they were
};
JoursRestants supprimeJoursTravailles(const QStringList &dates, const QList<int> &selection, const QDate &debut,
                                      const QDate &fin, const QString &emploi);

// The worked-days text stored with a contract, and back.
QString texteDatesTravaillees(const QStringList &dates);
QStringList datesTravailleesDepuisTexte(const QString &texte);

// End of a contract made from a template of that many days. The worked days
// the form keeps stay inside the contract: never before the last of them.
QDate finSelonModele(const QDate &debut, int joursModele, const QDate &dernierJourTravaille = QDate());

// The first and last of the worked days ("dd/MM/yyyy"); invalid dates when
// none reads as a day.
struct BornesJoursTravailles {
    QDate premier;
    QDate dernier;
};
BornesJoursTravailles bornesJoursTravailles(const QStringList &dates);

// Hours when the job changes: the grouped rule on the form's dates, whatever
// the start date; 0 for the self-employed job.
Heures heuresChangementEmploi(int emploiId, const QString &emploi, int nombreDates, const QDate &debut,
                              const QDate &fin);

// When a contract is loaded for a user whose own job is "Artiste", spans of
// five days or more are drawn in the grouped colour.
bool couleurGroupeeAuChargement(const QString &emploiUtilisateur, const QDate &debut, const QDate &fin);

// A start after today is a planned contract.
bool effectuePourDebut(const QDate &debut, const QDate &aujourdhui);

} // namespace reglescontrats
