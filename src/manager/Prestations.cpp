/*
 * Reads and writes the catalogue of groups and items through the borrowed connection. Each read
 * prepares one statement, binds its id, and steps through the rows, turning item rows into
 * Prestation values with lisPrestation. Each write runs its checks first (price, duplicate label,
 * use in quote lines) and only then executes its statement. Every outcome comes back as a
 * ResultatManager: a field refusal, an alert carrying the dossier path, or fait with the row id.
 */
#include "manager/Prestations.h"

#include <cmath>

namespace {

// Title shared by every refusal and alert this file returns.
const QString titreCatalogue = QStringLiteral("Gestion des prestations");

// Expects the columns of colonnesPrestation in that order. parPersonne is true only for a stored
// 1, so a stored 2 reads as false.
Prestation lisPrestation(const sql::Statement &q)
{
    Prestation p;
    p.id = q.columnInt(0);
    p.groupeId = q.columnInt(1);
    p.libelle = q.columnText(2);
    p.montant = q.columnDouble(3);
    p.note = q.columnText(4);
    p.parPersonne = q.columnInt(5) == 1;
    return p;
}

// Ends with a space so that a WHERE clause can be appended directly. Its column order is the one
// lisPrestation indexes.
const QString colonnesPrestation =
    QStringLiteral("SELECT pt_id, pt_prestation_id, pt_libelle, pt_montant, pt_note, pt_par_personne "
                   "FROM prestationstypes ");

} // namespace

QList<GroupeDePrestations> Prestations::groupes() const
{
    QList<GroupeDePrestations> resultat;
    sql::Statement q = db_.prepare(QStringLiteral("SELECT p_id, p_libelle FROM prestations ORDER BY p_libelle ASC;"));
    while (q.next())
        resultat.append({q.columnInt(0), q.columnText(1)});
    return resultat;
}

QList<Prestation> Prestations::prestationsDuGroupe(int groupeId) const
{
    QList<Prestation> resultat;
    sql::Statement q = db_.prepare(colonnesPrestation + QStringLiteral("WHERE pt_prestation_id = ? ORDER BY pt_id;"));
    q.bindAll({groupeId});
    while (q.next())
        resultat.append(lisPrestation(q));
    return resultat;
}

std::optional<Prestation> Prestations::prestation(int id) const
{
    sql::Statement q = db_.prepare(colonnesPrestation + QStringLiteral("WHERE pt_id = ?;"));
    q.bindAll({id});
    // An unknown id gives no row, hence nullopt.
    if (!q.next())
        return std::nullopt;
    return lisPrestation(q);
}

ResultatManager Prestations::ajouteGroupe(const QString &libelle) const
{
    // The duplicate check is skipped for an empty label, so several groups with an empty label can
    // exist.
    if (!libelle.isEmpty()
        && db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM prestations WHERE p_libelle = ?;"), {libelle}) > 0)
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Nom, titreCatalogue,
                                             QStringLiteral("Cette prestation existe déjà..."));
    // A failed insert reports the dossier path through echecEcriture.
    if (!db_.exec(QStringLiteral("INSERT INTO prestations (p_libelle) VALUES (?);"), {libelle}))
        return ResultatManager::alerte(titreCatalogue, textesmanager::echecEcriture(db_.path()));
    return ResultatManager::fait(db_.lastInsertRowId());
}

ResultatManager Prestations::ajoutePrestation(int groupeId, const QString &libelle, double montant,
                                              const QString &note, bool parPersonne) const
{
    // The price is checked before the label, so an invalid price is refused even when the label is
    // also a duplicate. refusDuMontant returns an empty text when the amount is acceptable.
    if (const QString refus = textesmanager::refusDuMontant(QStringLiteral("Prix"), montant); !refus.isEmpty())
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Montant, titreCatalogue, refus);
    // The query has no group filter, so an item's label must be unique across every group, not
    // only within groupeId.
    if (!libelle.isEmpty()
        && db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM prestationstypes WHERE pt_libelle = ?;"), {libelle}) > 0)
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Nom, titreCatalogue,
                                             QStringLiteral("Ce type de prestation existe déjà..."));
    // A null note is stored as an empty string. parPersonne is stored as 1 or 0, which is the 1
    // that lisPrestation tests for.
    if (!db_.exec(QStringLiteral("INSERT INTO prestationstypes (pt_prestation_id, pt_libelle, pt_montant, pt_note, "
                                 "pt_par_personne) VALUES (?, ?, ?, ?, ?);"),
                  {groupeId, libelle, montant, note.isNull() ? QStringLiteral("") : note, parPersonne ? 1 : 0}))
        return ResultatManager::alerte(titreCatalogue, textesmanager::echecEcriture(db_.path()));
    return ResultatManager::fait(db_.lastInsertRowId());
}

ResultatManager Prestations::supprimeGroupe(int id) const
{
    // Only the lines of quotes that still exist count.
    const int utilisees = db_.scalarInt(
        QStringLiteral("SELECT COUNT(*) FROM propositions JOIN propositionslibelles ON p_libelle_id = pl_id "
                       "JOIN prestationstypes ON p_prestationtype_id = pt_id WHERE pt_prestation_id = ?;"),
        {id});
    if (utilisees > 0)
        return ResultatManager::alerte(titreCatalogue, textesmanager::elementUtilise());
    // Only the group row is deleted here; its rows in prestationstypes are not touched by this
    // statement.
    if (!db_.exec(QStringLiteral("DELETE FROM prestations WHERE p_id = ?;"), {id}))
        return ResultatManager::alerte(titreCatalogue, textesmanager::echecEcriture(db_.path()));
    // fait carries the id that was asked for, not a count of deleted rows.
    return ResultatManager::fait(id);
}

ResultatManager Prestations::supprimePrestation(int id) const
{
    // The inner join with propositionslibelles means that only lines whose quote header exists
    // block the deletion.
    const int utilisees = db_.scalarInt(
        QStringLiteral("SELECT COUNT(*) FROM propositions JOIN propositionslibelles ON p_libelle_id = pl_id "
                       "WHERE p_prestationtype_id = ?;"),
        {id});
    if (utilisees > 0)
        return ResultatManager::alerte(titreCatalogue, textesmanager::elementUtilise());
    if (!db_.exec(QStringLiteral("DELETE FROM prestationstypes WHERE pt_id = ?;"), {id}))
        return ResultatManager::alerte(titreCatalogue, textesmanager::echecEcriture(db_.path()));
    return ResultatManager::fait(id);
}
