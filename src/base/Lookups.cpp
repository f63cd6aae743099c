#include "base/Lookups.h"

#include "base/PopUpMenu.h"

namespace lookups {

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

int contratTypeOuTypeAEId(const sql::Connection &db, const QString &label)
{
    return db.scalarInt(QStringLiteral("SELECT ct_id FROM contratstypes WHERE ct_type = ? "
                                       "UNION ALL SELECT ae_id FROM autoentrepreneurtypes WHERE ae_type = ?;"),
                        {label, label});
}

QString abattementDepuisId(const sql::Connection &db, int id)
{
    const int rate = db.scalarInt(QStringLiteral("SELECT a_pourcentage FROM abattements WHERE a_id = ?;"), {id});
    return QString::number(rate);
}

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

int delayIdFromNumber(const sql::Connection &db, int number, const QString &unit)
{
    const int type = unit == QStringLiteral("mois") ? 1 : 0;
    return db.scalarInt(QStringLiteral("SELECT d_id FROM delais WHERE d_nombre = ? AND d_type = ?;"),
                        {number, type});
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
    QStringList titles;
    while (query.next())
        titles.append(query.isNull(0) ? QString() : query.columnText(0));
    query.finalize();
    menu.removeAllItems();
    menu.addItemsWithTitles(titles);
    if (rule.enables)
        menu.setEnabled(true);
}

void fillDelais(PopUpMenu &menu, const sql::Connection &db)
{
    menu.removeAllItems();
    if (!db.isOpen()) {
        menu.setEnabled(false);
        return;
    }
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT d_nombre, d_type FROM delais ORDER BY d_type ASC, d_nombre ASC;"));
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
        menu.addItemWithTitle(QStringLiteral("%1 %2").arg(query.columnText(0), unit));
    }
    menu.setEnabled(true);
}

} // namespace lookups
