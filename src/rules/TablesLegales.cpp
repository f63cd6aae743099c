// The dated legal tables of the record base and the legal constants of the
// class-level helpers.
#include "rules/TablesLegales.h"

#include "base/Functions.h"
#include "rules/FiltreContrats.h"
#include "rules/PoleEmploi.h"
#include "rules/Requetes.h"



// ---------------------------------------------------------------- The engine's hours table

QList<int> PoleEmploi::compteHeuresParEmploiEtParType(const QString &mode, const QDate &debut, const QDate &fin,
                                                      const FiltreContrats &triDesContrats) const
{
    return regles::compteHeures(db_, mode, debut, fin, triDesContrats, assimilationTravailSecuriteSociale_,
                                modeDebug_ == 1);
}

// ---------------------------------------------------------------- Class-level helpers

namespace regles {

namespace {
// The helpers only read: a missing file is not created.
sql::Connection lecture(const QString &path) { return sql::Connection(path, sql::OpenMode::ReadWrite); }
} // namespace

QList<int> compteHeuresParEmploiEtParType(const QString &mode, const QDate &debut, const QDate &fin,
                                          const FiltreContrats &triDesContrats, const QString &path)
{
    return compteHeures(lecture(path), mode, debut, fin, triDesContrats,
                                Functions::assimilationTravailSecuriteSociale(), Functions::debug());
}

} // namespace regles
