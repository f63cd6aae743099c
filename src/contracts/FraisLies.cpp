/*
 * Reads and writes the expenses that the contract form lists. fraisNonLies and ajouteFraisALier
 * share one SELECT prefix and one row reader, so the picker and the form's list build each
 * FraisLie from the same five columns. ajouteFrais checks the typed amount, writes the expense
 * through Frais, then reads it back through ajouteFraisALier so the caller receives it in the
 * listed form. supprimeFraisAssocie opens the dossier only while a saved contract is being
 * modified.
 */
#include "contracts/FraisLies.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "contracts/Contrats.h"
#include "taxes/Frais.h"

#include <cmath>


namespace fraislies {

namespace {

// A null QString becomes an empty one, so a NULL column and an empty text read the same.
QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// Expects the column order of colonnes: id, category name, amount, stored date, category id.
FraisLie lis(const sql::Statement &row)
{
    FraisLie frais;
    frais.id = row.columnInt64(0);
    frais.categorie = texte(row.columnText(1));
    frais.montant = row.columnDouble(2);
    frais.dateSQLite = texte(row.columnText(3));
    // The parsed date comes from the stored text kept just above, so both always describe the same
    // day.
    frais.date = Functions::convertionDateSQLiteEnNSDate(frais.dateSQLite);
    frais.categorieId = row.columnInt(4);
    return frais;
}

// Ends with a space so a WHERE clause can follow at once. The LEFT JOIN keeps an expense whose
// category row is gone, with an empty category name.
const char *colonnes = "SELECT f_id, ft_type, f_montant, f_date, f_categorie FROM frais LEFT JOIN fraistypes ON ft_id = f_categorie ";

} // namespace

QString titre() { return QStringLiteral("Gestion des frais"); }

QList<FraisLie> fraisNonLies(const QString &path, const QList<qint64> &exclus)
{
    QList<FraisLie> liste;
    // Without a path no connection is opened and the result is empty.
    if (path.isEmpty())
        return liste;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    QString texteSql = QLatin1String(colonnes)
                       + QStringLiteral("WHERE f_id NOT IN (SELECT frais_id FROM contrats_frais)");
    std::vector<sql::Arg> args;
    if (!exclus.isEmpty()) {
        // One placeholder per excluded id. For 3 ids, "?, " repeated 2 times plus the last "?"
        // gives "?, ?, ?", and the ids are bound in the order of exclus.
        texteSql += QStringLiteral(" AND f_id NOT IN (%1)")
                        .arg(QStringLiteral("?, ").repeated(int(exclus.size()) - 1) + QStringLiteral("?"));
        for (qint64 id : exclus)
            args.emplace_back(id);
    }
    // The id breaks ties between expenses of the same day, so the order is the same at every read.
    texteSql += QStringLiteral(" ORDER BY f_date DESC, f_id DESC;");
    sql::Statement query = db.prepare(texteSql);
    query.bindAll(args);
    while (query.next())
        liste.append(lis(query));
    return liste;
}

std::optional<FraisLie> ajouteFraisALier(const QString &path, qint64 id)
{
    if (path.isEmpty())
        return std::nullopt;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    sql::Statement query = db.prepare(QLatin1String(colonnes) + QStringLiteral("WHERE f_id = ?;"));
    query.bind(1, id);
    if (!query.next())
        return std::nullopt;
    return lis(query);
}

QString montantAffiche(const FraisLie &frais)
{
    // Category 1 holds kilometres. 12 shows as "12 km" with no decimals, and 12.5 keeps two.
    if (frais.categorieId == 1)
        return QStringLiteral("%1 km").arg(Functions::nombre(frais.montant, frais.montant == std::floor(frais.montant) ? 0 : 2));
    return Functions::montantEnEuros(frais.montant);
}

QString libelleMontant(int categorieId)
{
    return categorieId == 1 ? QStringLiteral("Km :") : QStringLiteral("Montant :");
}

ResultatFrais ajouteFrais(const QString &path, const NouveauFrais &nouveau)
{
    ResultatFrais r;
    QString message;
    // The same field name goes to the parser and into champ, so the message and the refused field
    // agree.
    const QString champ = nouveau.categorieId == 1 ? QStringLiteral("Km") : QStringLiteral("Montant");
    const std::optional<double> montant = Functions::lisMontantSaisi(nouveau.montant, champ, &message);
    if (!montant) {
        r.message = message;
        r.champ = champ;
        return r;
    }
    Frais frais(path, nouveau.categorieId, texte(nouveau.details), *montant, nouveau.date);
    // An empty path skips the insert, and an insert that returns 0 is reported the same way, as a
    // write failure.
    const qint64 id = path.isEmpty() ? 0 : frais.enregistreFrais();
    if (id == 0) {
        r.message = messagesdossier::echecEcriture(path);
        return r;
    }
    // Read back so the caller gets the category name and the parsed date. If the read fails, the
    // expense may be stored but the message still reports a failure.
    r.frais = ajouteFraisALier(path, id);
    if (!r.frais)
        r.message = messagesdossier::echecEcriture(path);
    return r;
}

bool supprimeFraisAssocie(const QString &path, const QString &etat, qint64 contratId, qint64 fraisId)
{
    // Any state other than "modif" returns true without opening the dossier.
    if (etat != QStringLiteral("modif"))
        return true;
    Contrats contrats;
    // The link is deleted only when the dossier opens read-write, because && skips the delete
    // otherwise.
    return contrats.db().open(path, sql::OpenMode::ReadWrite) && contrats.supprimeLienFrais(contratId, fraisId);
}

} // namespace fraislies
