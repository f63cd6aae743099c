#include "manager/MontantsProposition.h"

#include <algorithm>
#include <cmath>

double MontantsProposition::acompteArrondi() const { return std::round(acompte); }

double montantDeLigne(double prix, bool parPersonne, int personnes)
{
    return parPersonne ? prix * personnes : prix;
}

MontantsProposition calculeMontants(const QList<double> &montantsDesLignes, double charges, bool chargesAjoutees,
                                    const RemiseAppliquee &remise)
{
    MontantsProposition m;
    for (double montant : montantsDesLignes)
        m.lignes += montant;
    m.charges = charges;
    m.total = m.lignes + (chargesAjoutees ? charges : 0.0);
    // Nothing to take off a quote worth nothing, nor from one without lines.
    if (!montantsDesLignes.isEmpty() && m.total != 0.0 && remise.id != RemiseAppliquee::AucuneRemise) {
        if (remise.type == 0)
            m.remise = m.total * remise.montant / 100.0;
        else if (remise.type == 1)
            m.remise = remise.montant;
    }
    // A quote never asks for a negative amount: a discount above the total
    // takes only the total off, and included charges above the amount to pay
    // leave no deposit.
    if (m.remise > 0.0 && m.remise > m.total) {
        m.remise = std::max(0.0, m.total);
        m.remiseExcedeTotal = true;
    }
    m.aRegler = std::max(0.0, m.total - m.remise);
    m.acompte = std::max(0.0, (m.aRegler - charges) * 30.0 / 100.0);
    return m;
}
