#pragma once
// Queries of the rules engine shared by the record base (on the object's own
// connection) and the class-level helpers (on a connection for one call).

#include "base/Sqlite.h"
#include "rules/FiltreContrats.h"

#include <QDate>
#include <QList>
#include <QString>

namespace regles {

// The ten cells of the hours table (see Ruvedovazavu::compteHeuresParEmploiEtParType).
QList<int> compteHeures(const sql::Connection &db, const QString &mode, const QDate &debut, const QDate &fin,
                        const FiltreContrats &filtre, int assimilation, bool journal);

using lookups::allongement;
// Daily benefits (ss_total_ij) of the social-security periods beginning within the days.
double indemnitesJournalieres(const sql::Connection &db, const QDate &debut, const QDate &fin);

using PeriodeEnCours = lookups::PeriodeEnCours;
// The current period of the user's profile; invalid dates when there is none.
inline PeriodeEnCours periodeEnCours(const sql::Connection &db) { return lookups::bornesPeriodeEnCours(db); }

// The calendar day written at the start of a stored date text.
QDate jour(const QString &stored);

} // namespace regles
