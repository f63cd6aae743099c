/*
 * Computes a daily allowance under two sets of rules, calcule2007 and calcule2016, each taking an
 * input structure and returning a result structure with no shared state. Both sum parts A, B and
 * C, round to the cent, bound the amount, subtract the retirement, CSG/CRDS and optional
 * Alsace-Moselle deductions, and work out the deferral in days. A missing divisor leaves the
 * affected values unset and appends a warning text instead of failing.
 */
#include "rules/Allocations.h"

#include "base/Functions.h"

#include <algorithm>
#include <cmath>

namespace allocations {

// The program's one cent; a value that is not finite is left as it is.
double auCentime(double value) { return Functions::montantAuCentime(value).value_or(value); }

Resultat2007 calcule2007(const Entree2007 &e)
{
    Resultat2007 r;
    const double H = e.heures;
    const double W = e.salaires;
    const double R = e.heuresReference;
    // Example: 700 hours give 180 + 0.1 × 100 = 190.
    r.NHT_Prop = H <= 600 ? 0.3 * H : 180 + 0.1 * (H - 600);

    // With no annex the parts, SR_Prop and SJR keep the result's initial values and only the
    // rounding, bounds and deductions apply.
    if (e.annexe != Annexe::Aucune) {
        const bool artiste = e.annexe == Annexe::Artiste;
        if (artiste) {
            // Example: 15000 in wages for a performer give 4800 + 0.05 × 3000 = 4950.
            r.SR_Prop = W <= 12000 ? 0.4 * W : 4800 + 0.05 * (W - 12000);
            r.C = 21.95;
        } else {
            r.SR_Prop = W <= 12000 ? 0.5 * W : 6000 + 0.05 * (W - 12000);
            r.C = 12.54;
        }
        // Both guards keep the divisions from a zero or negative denominator; A and B then stay
        // unset.
        if (R * e.smicHoraire > 0 && R > 0) {
            r.A = 31.36 * r.SR_Prop / (R * e.smicHoraire);
            r.B = 31.36 * r.NHT_Prop / R;
        } else {
            r.avertissements << QStringLiteral("Les heures de référence de l'annexe manquent : les parts A et B de "
                                               "l'allocation n'ont pas été calculées.");
        }
        // Hours per worked day: 10 for performers, 8 for workers and technicians.
        const double heuresParJour = artiste ? 10.0 : 8.0;
        // Example: 15000 over 700 hours at 10 an hour a day, so 70 days, gives about 214.29, not
        // rounded.
        if (H > 0)
            r.SJR = W / (H / heuresParJour);
        else
            r.avertissements << QStringLiteral("Aucune heure retenue : le salaire journalier de référence n'a pas "
                                               "été calculé.");
    }

    r.AJ = auCentime(r.A + r.B + r.C);
    if (e.allocationTransitoire && r.AJ > 45.0)
        r.AJ = 45.0;
    // The ceiling comes after the transitional bound, so it wins whenever it is lower.
    if (r.AJ > e.plafondAllocation)
        r.AJ = e.plafondAllocation;

    const double AJ = r.AJ;
    r.AJ_Net = AJ;
    // Deductions start only above 31.36, CSG/CRDS only above the input threshold as well, each
    // part rounded to the cent by itself.
    if (AJ > 31.36) {
        r.retRetraiteComp = auCentime(0.0093 * r.SJR);
        r.AJ_Net = AJ - r.retRetraiteComp;
        if (AJ > e.plafondCsgCrds) {
            r.retCsgRds = auCentime(0.062 * AJ) + auCentime(0.005 * AJ);
            r.AJ_Net = AJ - r.retRetraiteComp - r.retCsgRds;
        }
    }
    if (e.alsaceMoselle) {
        // Here the Alsace-Moselle rate applies at any amount, on the gross daily allowance.
        r.supAlsaceMoselle = auCentime(e.tauxAlsaceMoselle / 100.0 * AJ);
        r.AJ_Net -= r.supAlsaceMoselle;
    }

    // Deferral of compensation, in days.
    const double smic = e.smicHoraire;
    double differe = 0;
    // The rule is chosen by the last worked day; the divisor takes the reference wage at most 350.
    if (e.dernierJour >= QDate(2014, 7, 1)) {
        const double diviseur = std::min(r.SJR, 350.0);
        if (diviseur > 0)
            differe = (e.salairesDiffere - 1.68 * smic * e.heuresDiffere) / diviseur - 30;
        else
            r.avertissements << QStringLiteral("Le salaire journalier de référence est nul : le différé "
                                               "d'indemnisation n'a pas été calculé.");
    } else {
        const double mensuel = auCentime(151.667 * smic);
        if (mensuel > 0 && smic > 0)
            differe = (e.salairesDiffere / mensuel) * (r.SJR / (3 * smic)) - 30;
        else
            r.avertissements << QStringLiteral("Le SMIC horaire manque : le différé d'indemnisation n'a pas été "
                                               "calculé.");
    }
    // A negative deferral from either rule becomes 0.
    r.differe = std::max(0.0, differe);
    return r;
}

Resultat2016 calcule2016(const Entree2016 &e)
{
    Resultat2016 r;
    int heuresParJour = 0;
    // Any other annex leaves the thresholds at their initial values and heuresParJour at 0, so no
    // days, no reference wage and no deferral.
    if (e.annexe == Annexe::Artiste) {
        r.A_Seuil = 13700;
        r.A_Pourc = 0.36;
        r.B_Seuil = 690;
        r.C_Pourc = 0.7;
        r.alloc_seuil = 44;
        heuresParJour = 10;
    } else if (e.annexe == Annexe::OuvrierTechnicien) {
        r.A_Seuil = 14400;
        r.A_Pourc = 0.42;
        r.B_Seuil = 720;
        r.C_Pourc = 0.4;
        r.alloc_seuil = 38;
        heuresParJour = 8;
    }

    const double S = e.salaires;
    r.salairesAuDessus = std::max(0.0, S - r.A_Seuil);
    // Example: 20000 for a performer is 6300 above the threshold: 31.36 × (4932 + 315) / 5000 ≈
    // 32.91.
    if (S > r.A_Seuil)
        r.A = 31.36 * (r.A_Pourc * r.A_Seuil + 0.05 * r.salairesAuDessus) / 5000;
    else
        r.A = 31.36 * (r.A_Pourc * S) / 5000;
    const int H = e.heures;
    if (H > r.B_Seuil) {
        r.heuresAuDessus = H - r.B_Seuil;
        r.B = 31.36 * (0.26 * r.B_Seuil + 0.08 * r.heuresAuDessus) / 507;
    } else {
        r.B = 31.36 * (0.26 * H) / 507;
    }
    r.C = 31.36 * r.C_Pourc;

    r.AJ = auCentime(r.A + r.B + r.C);
    // The floor comes before the ceiling, so a ceiling below alloc_seuil wins.
    if (r.AJ < r.alloc_seuil)
        r.AJ = r.alloc_seuil;
    if (r.AJ > e.plafondAllocation)
        r.AJ = e.plafondAllocation;
    const double AJ = r.AJ;

    // Reference daily wage: the wages over the worked days the hours stand for.
    const int jours = heuresParJour > 0 ? H / heuresParJour : 0;
    double sjr = 0;
    if (jours > 0)
        sjr = auCentime(S / jours);
    else
        r.avertissements << QStringLiteral("Le salaire journalier de référence et le différé d'indemnisation n'ont "
                                           "pu être calculés : aucun jour travaillé n'est retenu.");
    r.retRetraiteComp = auCentime(0.0093 * sjr);
    r.AJ_Net = AJ - r.retRetraiteComp;
    // This floor applies before CSG and CRDS are taken, so the final net can end below 31.36.
    if (r.AJ_Net < 31.36)
        r.AJ_Net = 31.36;

    // CSG and CRDS on the allowance less 1.75 %, each to the cent, in double
    // precision: a single-precision cent is not a cent.
    const double base = AJ - auCentime(0.0175 * AJ);
    // CRDS is taken at any amount, CSG and Alsace-Moselle only above the threshold.
    const double csg = AJ > e.plafondCsgCrds ? auCentime(0.062 * base) : 0;
    const double crds = auCentime(0.005 * base);
    r.AJ_Net -= csg + crds;
    r.retCsgRds = csg + crds;
    if (e.alsaceMoselle && AJ > e.plafondCsgCrds) {
        r.supAlsaceMoselle = auCentime(e.tauxAlsaceMoselle / 100.0 * AJ);
        r.AJ_Net -= r.supAlsaceMoselle;
    }

    // Paid-leave franchise: 2.5 days for every 24 worked days, rounded up, at most 30.
    r.franchiseCongesPayes = std::min(30, (std::max(0, e.joursTravailles) * 5 + 47) / 48);

    const double mensuel = auCentime(151.67 * e.smicHoraire);
    const double journalier = 3 * auCentime(5 * e.smicHoraire);
    // With no days the warning already given above is not repeated.
    if (jours > 0 && mensuel > 0 && journalier > 0)
        r.differe = std::max(0.0, (S / mensuel) * (sjr / journalier) - 27);
    else if (jours > 0)
        r.avertissements << QStringLiteral("Le SMIC horaire manque : le différé d'indemnisation n'a pas été "
                                           "calculé.");
    return r;
}

} // namespace allocations
