#include "contracts/Superpositions.h"

namespace superpositions {

int nombreDeSuperpositionsAvecContratsDu(const sql::Connection &db, const QDate &du, const QDate &au)
{
    if (!du.isValid() || !au.isValid())
        return 0;
    // Stored days begin with "yyyy-MM-dd": a period starting on or before the
    // last day starts before the next day's bare date.
    const QString format = QStringLiteral("yyyy-MM-dd");
    return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM securitesociale WHERE ss_debut < ? AND ss_fin >= ?;"),
                        {au.addDays(1).toString(format), du.toString(format)});
}

int nombreDeSuperpositionsAvecContratsDu(const QString &path, const QDate &du, const QDate &au)
{
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    return nombreDeSuperpositionsAvecContratsDu(db, du, au);
}

} // namespace superpositions
