#pragma once
// The daily allowance under the 2007 and the 2016 rules, each one pure
// function of plain values: the rights analysis and the simulation gather
// their figures (hours, wages, dated legal values of the last worked day) and
// both call the same formula. Amounts are rounded to the cent, halves away
// from zero, where the rules say so.

#include <QDate>
#include <QStringList>

namespace allocations {

enum class Annexe {
    Aucune,             // no annex decided: the parts of the allowance stay at 0
    Artiste,            // annex 10
    OuvrierTechnicien,  // annex 8
};

// x × 100 to the nearest whole number, halves away from zero, over 100.
double auCentime(double value);

struct Entree2007 {
    Annexe annexe = Annexe::Aucune;
    double heures = 0;            // H, the hours counted
    double salaires = 0;          // W, the gross after deduction
    double heuresReference = 507; // R
    double smicHoraire = 0;       // on the last worked day
    double plafondCsgCrds = 0;
    double plafondAllocation = 0;
    bool alsaceMoselle = false;
    double tauxAlsaceMoselle = 0; // percent
    // The transitional allowance keeps the allowance at 45 at most.
    bool allocationTransitoire = false;
    QDate dernierJour;            // chooses the deferral formula (2014-07-01)
    double salairesDiffere = 0;   // the gross after deduction the deferral reads
    double heuresDiffere = 0;     // the hours the deferral reads
};

struct Resultat2007 {
    double NHT_Prop = 0;
    double SR_Prop = 0;
    double A = 0;
    double B = 0;
    double C = 0;
    double SJR = 0;
    double AJ = 0;
    double retRetraiteComp = 0;
    double retCsgRds = 0;
    double supAlsaceMoselle = 0;
    double AJ_Net = 0;
    double differe = 0;
    // What could not be computed, in French, for the report.
    QStringList avertissements;
};

Resultat2007 calcule2007(const Entree2007 &entree);

struct Entree2016 {
    Annexe annexe = Annexe::Aucune;
    double salaires = 0;          // S, the wages of reference
    int heures = 0;               // H
    int joursTravailles = 0;      // the worked days of the paid-leave franchise
    double smicHoraire = 0;
    double plafondCsgCrds = 0;
    double plafondAllocation = 0;
    bool alsaceMoselle = false;
    double tauxAlsaceMoselle = 0;
};

struct Resultat2016 {
    double A_Seuil = 0;
    double A_Pourc = 0;
    double B_Seuil = 0;
    double C_Pourc = 0;
    double alloc_seuil = 0;
    double salairesAuDessus = 0;
    double heuresAuDessus = 0;
    double A = 0;
    double B = 0;
    double C = 0;
    double AJ = 0;
    double retRetraiteComp = 0;
    double retCsgRds = 0;
    double supAlsaceMoselle = 0;
    double AJ_Net = 0;
    int franchiseCongesPayes = 0;
    double differe = 0;
    QStringList avertissements;
};

Resultat2016 calcule2016(const Entree2016 &entree);

} // namespace allocations
