/*
 * Computes the contributions owed on a self-employed turnover from rates kept in members. The
 * three rate setters fill those members from the year, the withholding option, the category, the
 * activity and the region flags. calculeLesCharges calls them in that order and then applies them,
 * so the getters afterwards read the rates of the last computation.
 */
#include "rules/RVTMAutoEntrepreneur.h"


#include <algorithm>

void RVTMAutoEntrepreneur::tauxDeCharges()
{
    // Years from 2016 on share one set of rates; any year before 2013, the default 0 included,
    // takes the last branch.
    if (annee_ >= 2016) {
        tauxChargesVentes_ = 13.4;
        tauxChargesServicesBIC_ = 23.1;
        tauxChargesServicesBNC_ = 23.1;
    } else if (annee_ == 2015) {
        tauxChargesVentes_ = 13.3;
        tauxChargesServicesBIC_ = 22.9;
        tauxChargesServicesBNC_ = 22.9;
    } else if (annee_ == 2014) {
        tauxChargesVentes_ = 14.1;
        tauxChargesServicesBIC_ = 24.6;
        tauxChargesServicesBNC_ = 24.6;
    } else if (annee_ == 2013) {
        tauxChargesVentes_ = 14.0;
        tauxChargesServicesBIC_ = 24.6;
        tauxChargesServicesBNC_ = 24.6;
    } else {
        tauxChargesVentes_ = 12.0;
        tauxChargesServicesBIC_ = 21.3;
        tauxChargesServicesBNC_ = 21.3;
    }
    // The withholding adds to the base rates set just above, so repeated calls do not pile up:
    // each call starts again from the year's rates.
    if (isPrelevementLiberatoire_) {
        tauxChargesVentes_ += 1.0;
        tauxChargesServicesBIC_ += 1.7;
        tauxChargesServicesBNC_ += 2.2;
    }
}

double RVTMAutoEntrepreneur::tauxCFE()
{
    switch (idCategoriePro_) {
    case 1:
        tauxCFE_ = 0.1;
        break;
    case 2:
        // The Moselle flag leaves this levy at its general rate.
        tauxCFE_ = isAlsace_ ? 0.17 : 0.3;
        break;
    case 3:
        tauxCFE_ = 0.2;
        break;
    default:
        break;
    }
    return tauxCFE_;
}

double RVTMAutoEntrepreneur::taxePourFraisDeChambre()
{
    switch (idActivite_) {
    case 1:
        tauxFraisDeChambre_ = 0.044;
        break;
    case 2:
        // Moselle is tested before Alsace, so with both flags set the Moselle fee applies.
        tauxFraisDeChambre_ = isMoselle_ ? 0.83 : isAlsace_ ? 0.65 : 0.48;
        break;
    case 3:
        tauxFraisDeChambre_ = 0.015;
        break;
    case 4:
        tauxFraisDeChambre_ = isMoselle_ ? 0.37 : isAlsace_ ? 0.29 : 0.22;
        break;
    case 5:
        tauxFraisDeChambre_ = 0.007;
        break;
    default:
        break;
    }
    return tauxFraisDeChambre_;
}

double RVTMAutoEntrepreneur::calculeLesCharges()
{
    tauxDeCharges();
    tauxCFE();
    taxePourFraisDeChambre();
    // A turnover below zero (refunds past the invoices of the period) owes
    // nothing: no contribution is ever negative.
    const double V = std::max(caVentesDeMarchandisesBIC_, 0.0);
    const double S = std::max(caPrestationsDeServicesBIC_, 0.0);
    const double N = std::max(caPrestationsDeServicesBNC_, 0.0);
    const double T = V + S + N;
    // For 2016, no withholding, category 1, activity 1 and 1000 of sales only: 134 + 1 + 0.44 =
    // 135.44.
    return V * tauxChargesVentes_ / 100 + S * tauxChargesServicesBIC_ / 100 + N * tauxChargesServicesBNC_ / 100
           + T * tauxCFE_ / 100 + T * tauxFraisDeChambre_ / 100;
}

