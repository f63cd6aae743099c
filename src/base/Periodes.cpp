/*
 * Reads and writes the rows of table periodes through the inherited db_, and names the current
 * period in the single utilisateur row u_id=1. The dates, texts and counts held by the object, set
 * by a constructor or the setters, are the values that enregistrePeriode, modifiePeriode and
 * isPeriodeExiste bind, so they must be set before those calls. The update and delete methods
 * report success only when exactly one row changed.
 */
#include "base/Periodes.h"

#include "base/Functions.h"
#include "base/Lookups.h"

// The fields keep their initializers: both dates today, empty texts and zero counts, and no path
// is given.
Periodes::Periodes() = default;

Periodes::Periodes(const QString &path) : Ruvedovazavu(path) {}

Periodes::Periodes(const QString &path, const QDate &dateDebut, const QDate &dateFin, const QString &libelle,
                   const QString &note, int conges, int franchiseSalaires, int delaiAttente)
    : Ruvedovazavu(path), debut_(dateDebut), fin_(dateFin), libelle_(libelle), note_(note), conges_(conges),
      franchiseSalaires_(franchiseSalaires), delaiAttente_(delaiAttente)
{
}

// The seven values are bound in the order of the column list; p_id is not given, so the table
// assigns it.
bool Periodes::enregistrePeriode()
{
    return db_.exec(QStringLiteral("INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes, p_conges, "
                                   "p_franchise_salaires, p_attente) VALUES (?, ?, ?, ?, ?, ?, ?);"),
                    {debut_, fin_, libelle_, note_, conges_, franchiseSalaires_, delaiAttente_});
}

// An id that matches no row runs without error but changes zero rows, so the method returns false;
// && skips changes() when exec fails.
bool Periodes::modifiePeriode(int id)
{
    return db_.exec(QStringLiteral("UPDATE periodes SET p_date_debut = ?, p_date_fin = ?, p_libelle = ?, p_notes = ?, "
                                   "p_conges = ?, p_franchise_salaires = ?, p_attente = ? WHERE p_id = ?;"),
                    {debut_, fin_, libelle_, note_, conges_, franchiseSalaires_, delaiAttente_, id}) &&
           db_.changes() == 1;
}

bool Periodes::supprimePeriode(int id)
{
    return db_.exec(QStringLiteral("DELETE FROM periodes WHERE p_id = ?;"), {id}) && db_.changes() == 1;
}

// Only the profile row u_id=1 is written, and the id is not checked against periodes; no profile
// row means zero changes and false.
bool Periodes::activePeriodeAvecId(int id)
{
    return db_.exec(QStringLiteral("UPDATE utilisateur SET u_periode_en_cours = ? WHERE u_id=1;"), {id}) &&
           db_.changes() == 1;
}

// scalarInt's result when the profile row is missing or the column is empty comes from
// sql::Connection.
int Periodes::idPeriodeEnCours() const
{
    return db_.scalarInt(QStringLiteral("SELECT u_periode_en_cours AS periode_en_cours FROM utilisateur WHERE u_id=1;"));
}

QString Periodes::periodeEnCours() const { return lookups::periodeEnCours(db_); }

int Periodes::nombreDePeriodes() const
{
    return db_.scalarInt(QStringLiteral("SELECT COUNT(*) AS compteur FROM periodes;"));
}

// Only the two stored dates are compared, so another period with the same bounds counts as
// existing whatever its label or counts.
bool Periodes::isPeriodeExiste() const
{
    return db_.scalarInt(QStringLiteral("SELECT COUNT(*) AS compteurPeriodes FROM periodes "
                                        "WHERE p_date_debut = ? AND p_date_fin = ?;"),
                         {debut_, fin_}) > 0;
}

QList<QVariantMap> Periodes::listeLesPeriodes() const
{
    QList<QVariantMap> rows;
    sql::Statement query = db_.prepare(QStringLiteral(
        "SELECT p_id, p_date_debut, p_date_fin, p_libelle, p_notes, p_conges, p_franchise_salaires, p_attente "
        "FROM periodes ORDER BY p_date_debut DESC;"));
    while (query.next()) {
        const QString debut = query.columnText(1);
        const QString fin = query.columnText(2);
        // Each row carries both the displayed date and the stored text, so a caller can show one
        // and hand the other back to SQL unchanged.
        rows.append({{QStringLiteral("Id"), query.columnInt(0)},
                     {QStringLiteral("Début"), Functions::dateAffichee(convertionDateSQLiteEnNSDate(debut))},
                     {QStringLiteral("Fin"), Functions::dateAffichee(convertionDateSQLiteEnNSDate(fin))},
                     {QStringLiteral("Début SQLite"), debut},
                     {QStringLiteral("Fin SQLite"), fin},
                     {QStringLiteral("Libelle"), query.columnText(3)},
                     {QStringLiteral("Notes"), query.columnText(4)},
                     {QStringLiteral("Congés"), query.columnInt(5)},
                     {QStringLiteral("Franchise salaires"), query.columnInt(6)},
                     {QStringLiteral("Délai d'attente"), query.columnInt(7)}});
    }
    return rows;
}
