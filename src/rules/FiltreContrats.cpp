/*
 * Builds the WHERE clauses that filter contracts by whether they were performed, whether they were
 * paid, job, type, employer and start window.
 */
#include "rules/FiltreContrats.h"

namespace regles {

// Tous, and any value that no case handles, matches c_effectue values of 0 or 1 only.
QString conditionTri(TriContrats tri)
{
    switch (tri) {
    case TriContrats::Effectues:
        return QStringLiteral("(c_effectue=1)");
    case TriContrats::NonEffectues:
        return QStringLiteral("(c_effectue=0)");
    case TriContrats::Tous:
        break;
    }
    return QStringLiteral("((c_effectue=0) OR (c_effectue=1))");
}

} // namespace regles

// Each bound value is appended to args in the order the text uses it, and an id of 0 means no
// filter on it.
QString FiltreContrats::clause(std::vector<sql::Arg> &args) const
{
    QString text = regles::conditionTri(effectue);
    if (paiement == Paiement::Payes)
        text += QStringLiteral(" AND (c_paye=1)");
    else if (paiement == Paiement::NonPayes)
        text += QStringLiteral(" AND (c_paye=0)");
    if (emploiId != 0) {
        text += QStringLiteral(" AND (c_emploi_id=?)");
        args.emplace_back(emploiId);
    }
    if (typeId != 0) {
        text += QStringLiteral(" AND (c_type=?)");
        args.emplace_back(typeId);
    }
    if (employeurId != 0) {
        text += QStringLiteral(" AND (c_employeur_id=?)");
        args.emplace_back(employeurId);
    }
    // The window applies only when both ends are valid.
    if (du.isValid() && au.isValid()) {
        text += QStringLiteral(" AND ") + regles::entreLesJours("c_debut_contrat");
        regles::ajouteLesJours(args, du, au);
    }
    // The parentheses let the clause be joined to others with AND or OR as a whole.
    return QStringLiteral("(") + text + QStringLiteral(")");
}
