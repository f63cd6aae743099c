#pragma once
// The one amount rule of a quote, shared by the quotes list, the editor and
// the printouts, so that a quote shows the same amount to pay everywhere.
//
// T = the lines' sum, plus the charges when they are added to the prices;
// the quote's discount applies to T: P = T - T x rate / 100, or T - amount,
// never below 0; the deposit asked for is (P - charges) x 30 / 100, never
// below 0.

#include <QList>

// The discount a quote carries: row 1 of remises ("Aucune remise") or a row
// of type 0 (percentage) or 1 (euros). Any other type takes nothing off.
struct RemiseAppliquee {
    static constexpr int AucuneRemise = 1;
    int id = AucuneRemise;
    int type = -1;
    double montant = 0;
};

struct MontantsProposition {
    double lignes = 0;    // the sum of the line amounts
    double charges = 0;   // the charges as stored, included or added
    double total = 0;     // T
    double remise = 0;    // what the discount takes off T, at most T
    double aRegler = 0;   // P, the amount to pay
    double acompte = 0;   // (P - charges) x 30 / 100, not rounded, at least 0
    // The discount asks for more than the quote is worth: P was brought to 0.
    bool remiseExcedeTotal = false;
    // The deposit as printed: whole euros, halves away from zero.
    double acompteArrondi() const;
};

// A line's amount: the price, times the number of persons when the item is
// priced per person; an item priced per show counts once.
double montantDeLigne(double prix, bool parPersonne, int personnes);

// A quote without lines has no discount: it amounts to its added charges, or 0.
MontantsProposition calculeMontants(const QList<double> &montantsDesLignes, double charges, bool chargesAjoutees,
                                    const RemiseAppliquee &remise);
