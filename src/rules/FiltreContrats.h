#pragma once
// Which contracts a computation reads, as a typed value. The component that
// owns a query turns it into SQL with bound values: no SQL text is handed
// between components.

#include "base/Lookups.h"
#include "base/Sqlite.h"

#include <QDate>
#include <QString>

#include <vector>

// The contracts pop-up of the simulation (its indexes): all, done, planned.
enum class TriContrats { Tous = 0, Effectues = 1, NonEffectues = 2 };

struct FiltreContrats {
    enum class Paiement { Tous = 0, Payes = 1, NonPayes = 2 };

    TriContrats effectue = TriContrats::Tous;
    Paiement paiement = Paiement::Tous;
    int emploiId = 0;     // c_emploi_id, 0 for any job
    int typeId = 0;       // c_type, 0 for any type
    int employeurId = 0;  // c_employeur_id, 0 for any employer
    // Start day of the contract within [du, au], both included; no bound
    // when either date is invalid.
    QDate du;
    QDate au;

    FiltreContrats() = default;
    FiltreContrats(TriContrats tri) : effectue(tri) {}  // NOLINT: a sort of contracts is a filter

    // The condition, in parentheses, with its values appended to args in the
    // order of its "?" marks.
    QString clause(std::vector<sql::Arg> &args) const;
};

namespace regles {

// The condition of one of the three contract sorts, a fixed text.
QString conditionTri(TriContrats tri);

using lookups::ajouteLesJours;
using lookups::entreLesJours;

} // namespace regles
