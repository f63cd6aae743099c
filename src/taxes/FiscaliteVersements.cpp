/*
 * Writes, rewrites, deletes and lists the rows of fiscalitehistorique through the connection db_
 * inherited from Ruvedovazavu, taking the date, amount and credit flag from the object's own
 * fields. The writes round the amount to the cent first and refuse an invalid date. Each write
 * counts as done only when exactly one row changed.
 */
#include "taxes/FiscaliteVersements.h"

#include "base/Functions.h"

FiscaliteVersements::FiscaliteVersements() = default;

FiscaliteVersements::FiscaliteVersements(const QString &path) : Ruvedovazavu(path) {}

FiscaliteVersements::FiscaliteVersements(const QString &path, const QDate &date, double montant, unsigned credit)
    : Ruvedovazavu(path), date_(date), montant_(montant), credit_(credit)
{
}

bool FiscaliteVersements::enregistreFiscaliteVersement()
{
    const std::optional<double> montant = Functions::montantADeuxDecimales(montant_);
    if (!montant || !date_.isValid())
        return false;
    // credit_ is bound as an int. A changes() count other than 1 reports failure even when the
    // statement itself ran.
    return db_.exec(QStringLiteral("INSERT INTO fiscalitehistorique (fh_date, fh_montant, fh_credit) VALUES (?, ?, ?);"),
                    {date_, *montant, int(credit_)}) &&
           db_.changes() == 1;
}

bool FiscaliteVersements::modifieFiscaliteVersement(qint64 id)
{
    const std::optional<double> montant = Functions::montantADeuxDecimales(montant_);
    if (!montant || !date_.isValid())
        return false;
    // An id with no row runs without error but changes nothing, so the changes() test turns that
    // into false.
    return db_.exec(QStringLiteral("UPDATE fiscalitehistorique SET fh_date=?, fh_montant=?, fh_credit=? WHERE fh_id=?;"),
                    {date_, *montant, int(credit_), id}) &&
           db_.changes() == 1;
}

bool FiscaliteVersements::supprimeFiscaliteVersement(qint64 id)
{
    return db_.exec(QStringLiteral("DELETE FROM fiscalitehistorique WHERE fh_id=?;"), {id}) && db_.changes() == 1;
}

QList<QVariantMap> FiscaliteVersements::listeLesVersementsSens(const QString &sens) const
{
    QList<QVariantMap> rows;
    // An empty table returns the empty list without preparing the query.
    if (compteLesEnregistrements(QStringLiteral("fiscalitehistorique")) == 0)
        return rows;
    // The direction is one of two fixed texts, never the stored value itself.
    const QString ordre = sens == QStringLiteral("DESC") ? QStringLiteral("fh_date DESC, fh_id DESC")
                                                         : QStringLiteral("fh_date ASC, fh_id ASC");
    // Within one date, fh_id breaks the tie, so rows entered on the same day keep their entry
    // order in either direction.
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT fh_id, fh_date, fh_montant, fh_credit FROM fiscalitehistorique ORDER BY %1;").arg(ordre));
    while (query.next()) {
        const QString stored = query.columnText(1);
        // Date is the stored text converted and formatted for display. Date SQLite keeps the raw
        // text, which trilignes compares instead when a grid sorts on Date.
        rows.append({{QStringLiteral("Id"), query.columnInt64(0)},
                     {QStringLiteral("Date"), Functions::dateAffichee(Functions::convertionDateSQLiteEnNSDate(stored))},
                     {QStringLiteral("Date SQLite"), stored},
                     {QStringLiteral("Montant"), query.columnDouble(2)},
                     {QStringLiteral("Crédit"), query.columnInt(3)}});
    }
    return rows;
}
