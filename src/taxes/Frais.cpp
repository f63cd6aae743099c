/*
 * Reads and writes expense rows in table frais through the inherited connection db_, taking the
 * values to write from the object's fields. Writes round the amount to the cent and refuse an
 * invalid date. An unset reimbursed flag picks the statement variant that leaves f_rembourse out.
 * Both readers share one column list joined to fraistypes and decode it with lisLigne, so they
 * return identical LigneFrais values. Deletion consults contrats_frais so that a linked expense
 * stays.
 */
#include "taxes/Frais.h"

#include "base/Functions.h"


namespace {

// Maps a null QString to an empty one, so the texts written and read back are empty rather than
// null.
QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// The column order here fixes the indices lisLigne reads, and the trailing space lets a caller
// append its WHERE clause directly. The LEFT JOIN keeps an expense whose category row is gone,
// with a null ft_type that texte turns into an empty name.
const QString colonnesLigne = QStringLiteral(
    "SELECT f_id, f_categorie, ft_type, f_details, f_montant, f_date, f_fichier, f_rembourse "
    "FROM frais LEFT JOIN fraistypes ON ft_id = f_categorie ");

LigneFrais lisLigne(const sql::Statement &query)
{
    LigneFrais ligne;
    ligne.id = query.columnInt64(0);
    ligne.categorie = query.columnInt(1);
    ligne.categorieNom = texte(query.columnText(2));
    ligne.details = texte(query.columnText(3));
    ligne.montant = query.columnDouble(4);
    ligne.dateSQLite = texte(query.columnText(5));
    // date is derived from the stored text, while dateSQLite keeps that text unchanged.
    ligne.date = Functions::convertionDateSQLiteEnNSDate(ligne.dateSQLite);
    ligne.fichier = texte(query.columnText(6));
    ligne.rembourse = query.columnInt(7);
    return ligne;
}

} // namespace

Frais::Frais() = default;

Frais::Frais(const QString &path) : Ruvedovazavu(path) {}

Frais::Frais(const QString &path, int categorie, const QString &details, double montant, const QDate &date,
             const QString &fichier, std::optional<int> rembourse)
    : Ruvedovazavu(path), categorie_(categorie), details_(texte(details)), montant_(montant), date_(date),
      fichier_(texte(fichier)), rembourse_(rembourse)
{
}

qint64 Frais::enregistreFrais()
{
    const std::optional<double> montant = Functions::montantADeuxDecimales(montant_);
    if (!montant || !date_.isValid())
        return 0;
    bool ok = false;
    // The two statements differ only in the f_rembourse column and its value, so each value list
    // must stay in its own column order.
    if (rembourse_)
        ok = db_.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier, "
                                     "f_rembourse) VALUES (?, ?, ?, ?, ?, ?);"),
                      {categorie_, texte(details_), *montant, date_, texte(fichier_), *rembourse_});
    else
        ok = db_.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) "
                                     "VALUES (?, ?, ?, ?, ?);"),
                      {categorie_, texte(details_), *montant, date_, texte(fichier_)});
    // Every failure returns 0, so a caller must test for 0 before using the id.
    if (!ok || db_.changes() != 1)
        return 0;
    return db_.lastInsertRowId();
}

bool Frais::modifieFrais(qint64 id)
{
    const std::optional<double> montant = Functions::montantADeuxDecimales(montant_);
    if (!montant || !date_.isValid())
        return false;
    bool ok = false;
    if (rembourse_)
        ok = db_.exec(QStringLiteral("UPDATE frais SET f_categorie=?, f_details=?, f_montant=?, f_date=?, "
                                     "f_fichier=?, f_rembourse = ? WHERE f_id=?;"),
                      {categorie_, texte(details_), *montant, date_, texte(fichier_), *rembourse_, id});
    else
        ok = db_.exec(QStringLiteral("UPDATE frais SET f_categorie=?, f_details=?, f_montant=?, f_date=?, "
                                     "f_fichier=? WHERE f_id=?;"),
                      {categorie_, texte(details_), *montant, date_, texte(fichier_), id});
    // An id with no row gives changes() 0 and so false.
    return ok && db_.changes() == 1;
}

Frais::Suppression Frais::supprimeFrais(qint64 id)
{
    // One statement, so that a link written in between cannot be left dangling.
    const bool ok = db_.exec(QStringLiteral("DELETE FROM frais WHERE f_id = ? AND NOT EXISTS "
                                            "(SELECT 1 FROM contrats_frais WHERE frais_id = ?);"),
                             {id, id});
    if (!ok)
        return Suppression::Echec;
    // No row deleted means either that a link protects the expense or that it does not exist; a
    // second query tells the two apart.
    if (db_.changes() == 1)
        return Suppression::Supprime;
    return estLieAUnContrat(id) ? Suppression::LieAUnContrat : Suppression::Absent;
}

bool Frais::estLieAUnContrat(qint64 id) const
{
    return db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats_frais WHERE frais_id = ?;"), {id}) > 0;
}

std::optional<int> Frais::basculeRembourse(qint64 id)
{
    // Any value other than 1, NULL included, becomes 1: 1 gives 0, 0 gives 1, NULL gives 1.
    const bool ok = db_.exec(QStringLiteral("UPDATE frais SET f_rembourse = CASE WHEN f_rembourse = 1 THEN 0 "
                                            "ELSE 1 END WHERE f_id = ?;"),
                             {id});
    if (!ok || db_.changes() != 1)
        return std::nullopt;
    // The value is read back from the file rather than computed, so the caller gets what the row
    // now holds.
    return db_.scalarInt(QStringLiteral("SELECT f_rembourse FROM frais WHERE f_id = ?;"), {id});
}

int Frais::compteLesFraisParCategorie(int categorie) const
{
    return db_.scalarInt(QStringLiteral("SELECT COUNT(*) AS nombreFrais FROM frais WHERE f_categorie = ?;"),
                         {categorie});
}

std::optional<LigneFrais> Frais::fraisDepuisId(qint64 id) const
{
    sql::Statement query = db_.prepare(colonnesLigne + QStringLiteral("WHERE f_id = ?;"));
    query.bindAll({id});
    if (!query.next())
        return std::nullopt;
    return lisLigne(query);
}

QList<LigneFrais> Frais::fraisNonLies(const QList<qint64> &exclus) const
{
    // exclus {4, 9} appends " AND f_id NOT IN (?,?)" and binds 4 then 9. An empty list adds no
    // clause and binds nothing.
    QString text = colonnesLigne + QStringLiteral("WHERE f_id NOT IN (SELECT frais_id FROM contrats_frais)");
    std::vector<sql::Arg> values;
    if (!exclus.isEmpty()) {
        QStringList marks;
        for (qint64 id : exclus) {
            marks.append(QStringLiteral("?"));
            values.emplace_back(id);
        }
        text += QStringLiteral(" AND f_id NOT IN (") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    // Within one date, f_id breaks ties, so the latest insert comes first.
    text += QStringLiteral(" ORDER BY f_date DESC, f_id DESC;");
    QList<LigneFrais> lignes;
    sql::Statement query = db_.prepare(text);
    query.bindAll(values);
    while (query.next())
        lignes.append(lisLigne(query));
    return lignes;
}
