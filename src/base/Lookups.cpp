/*
 * Lookup and list-filling helpers that work on a connection the caller has already opened. Each
 * builds one SELECT, binds its values as parameters and reads either a single value or a run of
 * rows. Date-bounded queries put entreLesJours into their WHERE clause and pass ajouteLesJours'
 * two values for its placeholders, in that order. The menu fillers read every row first and only
 * then replace the menu's items.
 */
#include "base/Lookups.h"

#include "base/Functions.h"
#include "base/PopUpMenu.h"

namespace lookups {

// Only the label is bound as a parameter; the table and column names are put into the statement
// text as given.
int idForLabel(const sql::Connection &db, const char *table, const char *idColumn, const char *keyColumn,
               const QString &label)
{
    return db.scalarInt(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                            .arg(QLatin1String(idColumn), QLatin1String(table), QLatin1String(keyColumn)),
                        {label});
}

QString labelForId(const sql::Connection &db, const char *table, const char *labelColumn, const char *idColumn,
                   int id)
{
    return db.scalarText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                             .arg(QLatin1String(labelColumn), QLatin1String(table), QLatin1String(idColumn)),
                         {id});
}

// Each branch of the UNION ALL has its own placeholder, so the same label is bound twice. The
// contract-type branch comes first.
int contratTypeOuTypeAEId(const sql::Connection &db, const QString &label)
{
    return db.scalarInt(QStringLiteral("SELECT ct_id FROM contratstypes WHERE ct_type = ? "
                                       "UNION ALL SELECT ae_id FROM autoentrepreneurtypes WHERE ae_type = ?;"),
                        {label, label});
}

// The rate is read as a whole number and turned into text, so a stored 20 gives "20".
QString abattementDepuisId(const sql::Connection &db, int id)
{
    const int rate = db.scalarInt(QStringLiteral("SELECT a_pourcentage FROM abattements WHERE a_id = ?;"), {id});
    return QString::number(rate);
}

// Stored type 0 means a percentage and 1 means euros. Any other value gives empty text.
QString discountTypeFromId(const sql::Connection &db, int id)
{
    switch (db.scalarInt(QStringLiteral("SELECT r_type FROM remises WHERE r_id = ?;"), {id})) {
    case 0:
        return QStringLiteral("%");
    case 1:
        return QStringLiteral("€");
    default:
        return QStringLiteral("");
    }
}

int discountIdFromTitle(const sql::Connection &db, const QString &title, const QString &unit)
{
    const double amount = title.isEmpty() ? 0.0 : title.toDouble();
    const int type = unit == QStringLiteral("€") ? 1 : 0;
    return db.scalarInt(QStringLiteral("SELECT r_id FROM remises WHERE r_montant = ? AND r_type = ?;"),
                        {amount, type});
}

// "mois" selects d_type 1 and every other unit selects 0, the same mapping fillDelais uses to
// label its rows.
int delayIdFromNumber(const sql::Connection &db, int number, const QString &unit)
{
    const int type = unit == QStringLiteral("mois") ? 1 : 0;
    return db.scalarInt(QStringLiteral("SELECT d_id FROM delais WHERE d_nombre = ? AND d_type = ?;"),
                        {number, type});
}

QString entreLesJours(const char *column)
{
    // The lower bound "yyyy-MM-dd" sorts before every text of that day, the
    // upper bound is the next day: both ends are included by calendar day.
    // "+" compares the stored texts as they are: the columns are declared
    // DATETIME, and SQLite would otherwise try each one as a number first.
    return QStringLiteral("(+%1 >= ? AND +%1 < ?)").arg(QLatin1String(column));
}

// From 2016-08-01 to 2016-08-31 this binds "2016-08-01" and "2016-09-01", so the whole last day is
// included. An invalid date binds NULL, and any comparison with NULL is never true, so that query
// matches no row.
void ajouteLesJours(std::vector<sql::Arg> &args, const QDate &debut, const QDate &fin)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    args.emplace_back(debut.isValid() ? sql::Arg(debut.toString(format)) : sql::Arg(sql::Null{}));
    args.emplace_back(fin.isValid() ? sql::Arg(fin.addDays(1).toString(format)) : sql::Arg(sql::Null{}));
}

int allongement(const sql::Connection &db, const QDate &debut, const QDate &fin)
{
    std::vector<sql::Arg> args;
    ajouteLesJours(args, debut, fin);
    sql::Statement query = db.prepare(QStringLiteral("SELECT SUM(ss_incidence_periode) FROM securitesociale WHERE %1;")
                                          .arg(entreLesJours("ss_debut")));
    query.bindAll(args);
    return query.next() ? query.columnInt(0) : 0;
}

// The current period is reached through the user row u_id 1. An early return, when there is no
// current period or a date cannot be read, leaves the other fields at their defaults.
PeriodeEnCours bornesPeriodeEnCours(const sql::Connection &db)
{
    PeriodeEnCours periode;
    sql::Statement dates = db.prepare(
        QStringLiteral("SELECT p_date_debut, p_date_fin FROM periodes JOIN utilisateur ON u_periode_en_cours = p_id "
                       "WHERE utilisateur.u_id=1;"));
    if (!dates.next())
        return periode;
    periode.debut = Functions::convertionDateSQLiteEnNSDate(dates.columnText(0));
    periode.fin = Functions::convertionDateSQLiteEnNSDate(dates.columnText(1));
    if (!periode.debut.isValid() || !periode.fin.isValid())
        return periode;

    std::vector<sql::Arg> args;
    ajouteLesJours(args, periode.debut, periode.fin);
    sql::Statement ss = db.prepare(
        QStringLiteral("SELECT COUNT(*), SUM(ss_incidence_periode) FROM securitesociale WHERE %1;")
            .arg(entreLesJours("ss_debut")));
    ss.bindAll(args);
    // COUNT(*) tells an empty match apart from a real sum. Over no rows SUM yields NULL, so in
    // that case allongement keeps its default.
    if (ss.next() && ss.columnInt(0) > 0)
        periode.allongement = ss.columnInt(1);
    return periode;
}

QString emploiUtilisateur(const sql::Connection &db)
{
    return db.scalarText(
        QStringLiteral("SELECT e_emploi AS emploi FROM emplois JOIN utilisateur ON u_emploi_id=e_id WHERE u_id=1;"));
}

QString dateOuvertureDroitsTexte(const sql::Connection &db)
{
    return db.scalarText(QStringLiteral("SELECT p_date_debut FROM periodes JOIN utilisateur "
                                        "ON u_periode_en_cours = p_id WHERE utilisateur.u_id=1;"));
}

QString periodeEnCours(const sql::Connection &db)
{
    return db.scalarText(QStringLiteral("SELECT p_libelle FROM periodes JOIN utilisateur "
                                        "ON u_periode_en_cours = p_id WHERE utilisateur.u_id=1;"));
}

int idPeriodeLaPlusRecente(const sql::Connection &db)
{
    // One statement, first row in table order among the latest end dates.
    return db.scalarInt(QStringLiteral("SELECT p_id AS id FROM periodes WHERE p_date_fin = "
                                       "(SELECT MAX(p_date_fin) FROM periodes) ORDER BY rowid LIMIT 1;"));
}

// The menu is emptied again after reading even when emptiesFirst is false, so the rows always
// replace earlier items. A zero row count in countedTable, or a statement that fails to prepare,
// returns early and leaves the menu's enabled state as it was.
void fill(PopUpMenu &menu, const sql::Connection &db, const QString &statement, const FillRule &rule)
{
    if (rule.emptiesFirst)
        menu.removeAllItems();
    if (rule.needsRows) {
        const int rows = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(QLatin1String(rule.countedTable)));
        if (rows == 0)
            return;
    }
    sql::Statement query = db.prepare(statement);
    if (!query.isValid())
        return;
    // With two columns, the first is the row's id and the second its label.
    const int label = query.columnCount() >= 2 ? 1 : 0;
    QStringList titles;
    QList<qint64> ids;
    while (query.next()) {
        titles.append(query.isNull(label) ? QString() : query.columnText(label));
        // Id -1 marks a row that has no id: either the statement has a single column, or the id is
        // NULL.
        ids.append(label == 1 && !query.isNull(0) ? query.columnInt64(0) : -1);
    }
    query.finalize();
    menu.removeAllItems();
    for (int row = 0; row < titles.size(); ++row)
        menu.addItemWithTitle(titles.at(row), ids.at(row));
    if (rule.enables)
        menu.setEnabled(true);
}

// Each row is shown as "number unit", so d_nombre 3 with d_type 1 gives "3 mois". The ordering
// puts all days before months. With a closed connection the menu is left empty and disabled.
void fillDelais(PopUpMenu &menu, const sql::Connection &db)
{
    menu.removeAllItems();
    if (!db.isOpen()) {
        menu.setEnabled(false);
        return;
    }
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT d_nombre, d_type, d_id FROM delais ORDER BY d_type ASC, d_nombre ASC;"));
    QString unit = QStringLiteral("");
    while (query.next()) {
        switch (query.columnInt(1)) {
        case 0:
            unit = QStringLiteral("jours");
            break;
        case 1:
            unit = QStringLiteral("mois");
            break;
        default:
            break;  // keeps the unit of the row before
        }
        menu.addItemWithTitle(QStringLiteral("%1 %2").arg(query.columnText(0), unit), query.columnInt64(2));
    }
    menu.setEnabled(true);
}

} // namespace lookups
