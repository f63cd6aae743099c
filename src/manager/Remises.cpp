/*
 * Reads and writes the remises table through a borrowed sql::Connection, and formats a discount's
 * amount for the editor and the window. liste and remise select the same four columns in the same
 * order, and lisRemise turns each row into a Remise. ajoute checks the amount and the type before
 * looking for a duplicate and inserting. supprime is refused while a quote line refers to the
 * discount. Every write returns a ResultatManager for the screen: fait with the row id, rien when
 * there is nothing to do, or an alert that may name the refused field.
 */
#include "manager/Remises.h"

#include "base/Functions.h"
#include "datafile/NombresFinis.h"

#include <QLocale>

#include <cmath>

namespace {

// The French locale gives the decimal comma that titreFenetre writes and then strips.
QLocale francais() { return QLocale(QLocale::French, QLocale::France); }

// Column indexes 0 to 3 follow the SELECT lists of liste and remise: r_id, r_montant, r_type,
// r_note.
Remise lisRemise(const sql::Statement &q)
{
    Remise r;
    r.id = q.columnInt(0);
    r.montant = q.columnDouble(1);
    r.type = q.columnInt(2);
    r.note = q.columnText(3);
    return r;
}

} // namespace

QString Remise::unite() const
{
    if (type == 0)
        return QStringLiteral("%");
    if (type == 1)
        return QStringLiteral("€");
    return QStringLiteral("");
}

QString Remise::titreEditeur() const
{
    return Functions::nombre(montant, 2) + QLatin1Char(' ') + unite();
}

QString Remise::titreFenetre() const
{
    // The amount is written with three decimals, then trailing zeros and a bare comma are
    // stripped: 12.5 gives "12,500" then "12,5"; 200 gives "200,000", then "200,", then "200".
    QString nombre = francais().toString(montant, 'f', 3);
    const QChar virgule = francais().decimalPoint().front();
    while (nombre.endsWith(QLatin1Char('0')))
        nombre.chop(1);
    if (nombre.endsWith(virgule))
        nombre.chop(1);
    // A tiny negative amount such as -0.0001 rounds to "-0,000" and strips down to "-0", which is
    // shown as "0".
    if (nombre == QStringLiteral("-0"))
        nombre = QStringLiteral("0");
    return nombre + QLatin1Char(' ') + unite();
}

QList<Remise> Remises::liste() const
{
    QList<Remise> resultat;
    // The query orders on r_type alone, so percentages (0) come before amounts in euros (1).
    sql::Statement q = db_.prepare(
        QStringLiteral("SELECT r_id, r_montant, r_type, r_note FROM remises WHERE r_id != 1 ORDER BY r_type ASC;"));
    while (q.next())
        resultat.append(lisRemise(q));
    return resultat;
}

std::optional<Remise> Remises::remise(int id) const
{
    sql::Statement q = db_.prepare(QStringLiteral("SELECT r_id, r_montant, r_type, r_note FROM remises WHERE r_id = ?;"));
    q.bindAll({id});
    // When no row has that id, the result is nullopt.
    if (!q.next())
        return std::nullopt;
    return lisRemise(q);
}

ResultatManager Remises::ajoute(double montant, int type, const QString &note, const QString &titre) const
{
    // NaN is caught here because every comparison with it is false, so the range checks below
    // would pass it.
    if (std::isnan(montant))
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Montant, titre,
                                             textesmanager::nombreInvalide(QStringLiteral("Montant")));
    // Any other type is stored as a percentage and checked as one.
    if (type != 0 && type != 1)
        type = 0;
    // A percentage past 100 would ask a negative amount; the dossier would not open again.
    if (type == 0 && (montant < 0 || montant > 100))
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Montant, titre,
                                             QStringLiteral("Une remise en pourcentage doit être comprise entre 0 et "
                                                            "100 %."));
    // A negative amount would ask more than the quote's total; the dossier would not open again.
    if (type == 1 && montant < 0)
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Montant, titre,
                                             fichiers::negatif(QStringLiteral("Montant")));
    if (const QString refus = textesmanager::refusDuMontant(QStringLiteral("Montant"), montant); !refus.isEmpty())
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Montant, titre, refus);
    // This is an exact match on the stored double and the type, so 10 % and 10 € are two different
    // discounts.
    if (db_.scalarInt(QStringLiteral("SELECT COUNT(*) AS compteur FROM remises WHERE r_montant = ? AND r_type = ?;"),
                      {montant, type})
        > 0)
        return ResultatManager::alerte(QStringLiteral("Gestion des remises"), QStringLiteral("Cette remise existe déjà..."));
    // A null note is written as an empty string.
    if (!db_.exec(QStringLiteral("INSERT INTO remises (r_montant, r_type, r_note) VALUES (?, ?, ?);"),
                  {montant, type, note.isNull() ? QStringLiteral("") : note}))
        return ResultatManager::alerte(titre, textesmanager::echecEcriture(db_.path()));
    // The new row's id lets the window select the discount just added.
    return ResultatManager::fait(db_.lastInsertRowId());
}

ResultatManager Remises::supprime(int id) const
{
    // AucuneRemise is not deleted: rien() is ok but has written nothing.
    if (id == RemiseAppliquee::AucuneRemise)
        return ResultatManager::rien();
    // Counts the quote lines whose p_remise_id is this discount; any such line makes the deletion
    // refused.
    const int utilisee = db_.scalarInt(
        QStringLiteral("SELECT COUNT(*) FROM propositions JOIN propositionslibelles ON p_libelle_id = pl_id "
                       "WHERE p_remise_id = ?;"),
        {id});
    if (utilisee > 0)
        return ResultatManager::alerte(QStringLiteral("Gestion des remises"), textesmanager::elementUtilise());
    if (!db_.exec(QStringLiteral("DELETE FROM remises WHERE r_id = ?;"), {id}))
        return ResultatManager::alerte(QStringLiteral("Gestion des remises"), textesmanager::echecEcriture(db_.path()));
    return ResultatManager::fait(id);
}
