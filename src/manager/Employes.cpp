/*
 * Reads and writes employees and structures in the dossier. Membership is stored twice: each
 * employee's e_structures lists structure ids, and each structure's s_employes lists employee ids.
 * ajouteMembre and retireMembre change both lists in one transaction. Saving trims names and
 * refuses duplicates by scanning the other rows. Each deletion is refused while a structure or an
 * event still uses the row. Every write failure becomes the same alert, built from the dossier's
 * path.
 */
#include "manager/Employes.h"

#include "base/Functions.h"
#include "base/Saisie.h"
#include "manager/ListeIds.h"

#include <sqlite3.h>

#include <limits>

namespace {

// The trailing blank lets a WHERE or ORDER BY clause be appended directly. lisEmploye reads the
// columns by these positions.
const QString colonnesEmploye =
    QStringLiteral("SELECT e_id, e_structures, e_prenom, e_nom, e_adresse, e_code_postal, e_ville, e_dob, "
                   "e_lieu_naissance, e_nir, e_fonction FROM employes ");

// Turns the null text of an SQL NULL into an empty string, so callers never tell the two apart.
QString texte(const QString &valeur) { return valeur.isNull() ? QStringLiteral("") : valeur; }

Employe lisEmploye(const sql::Statement &q)
{
    Employe e;
    e.id = q.columnInt(0);
    e.structures = texte(q.columnText(1));
    e.prenom = texte(q.columnText(2));
    e.nom = texte(q.columnText(3));
    e.adresse = texte(q.columnText(4));
    e.codePostal = texte(q.columnText(5));
    e.ville = texte(q.columnText(6));
    e.naissanceStockee = texte(q.columnText(7));
    // The stored text is kept as read, and an empty one gives an invalid date instead of a
    // conversion.
    e.naissance = e.naissanceStockee.isEmpty() ? QDate() : Functions::convertionDateSQLiteEnNSDate(e.naissanceStockee);
    e.lieuNaissance = texte(q.columnText(8));
    e.nir = texte(q.columnText(9));
    e.fonction = texte(q.columnText(10));
    return e;
}

ResultatManager echec(const QString &titre, const sql::Connection &db)
{
    return ResultatManager::alerte(titre, textesmanager::echecEcriture(db.path()));
}

const QString titreEmployes = QStringLiteral("Gestion des Employés");
const QString titreStructures = QStringLiteral("Gestion des Structures");

} // namespace

// ---------------------------------------------------------------- Employees

QList<Employe> Employes::liste() const
{
    QList<Employe> resultat;
    sql::Statement q = db_.prepare(colonnesEmploye + QStringLiteral("ORDER BY e_nom ASC;"));
    while (q.next())
        resultat.append(lisEmploye(q));
    return resultat;
}

std::optional<Employe> Employes::employe(int id) const
{
    sql::Statement q = db_.prepare(colonnesEmploye + QStringLiteral("WHERE e_id = ?;"));
    q.bindAll({id});
    if (!q.next())
        return std::nullopt;
    return lisEmploye(q);
}

ResultatManager Employes::enregistre(int id, const Employe &saisi) const
{
    // Fields other than the two names are kept as typed.
    Employe e = saisi;
    e.prenom = saisie::nom(saisi.prenom);
    e.nom = saisie::nom(saisi.nom);
    // An employee changed is held to the rules of a new one.
    if (e.prenom.isEmpty())
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Prenom, titreEmployes,
                                             QStringLiteral("Indiquez le prénom de l'employé."));
    if (e.nom.isEmpty())
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Nom, titreEmployes,
                                             QStringLiteral("Indiquez le nom de l'employé."));
    // Another employee of the same names, as the grid shows them: a name
    // stored with blanks around it reads as without them. The one changed may
    // keep its own.
    sql::Statement autres =
        db_.prepare(QStringLiteral("SELECT e_prenom, e_nom FROM employes WHERE e_id != ?;"));
    autres.bindAll({id});
    bool homonyme = false;
    // Stops at the first match; otherwise the loop runs until the statement yields no more rows.
    while (!homonyme && autres.next())
        homonyme = saisie::nom(autres.columnText(0)) == e.prenom && saisie::nom(autres.columnText(1)) == e.nom;
    // Ending without a match, but not on SQLITE_DONE, means the scan failed midway. Its answer
    // cannot be trusted, so it reports a write failure.
    if (!autres.isValid() || (!homonyme && autres.lastResult() != SQLITE_DONE))
        return echec(titreEmployes, db_);
    // Releases the read statement before the write below.
    autres.finalize();
    if (homonyme)
        return ResultatManager::refusDuChamp(
            ResultatManager::Champ::Prenom, titreEmployes,
            QStringLiteral("L'employé « %1 %2 » existe déjà.").arg(e.prenom, e.nom));
    // An invalid birth date is written as an empty text, the form lisEmploye reads back as no
    // date.
    const std::vector<sql::Arg> champs{texte(e.prenom),  texte(e.nom),           texte(e.adresse),
                                       texte(e.codePostal), texte(e.ville),
                                       e.naissance.isValid() ? sql::Arg(e.naissance) : sql::Arg(QStringLiteral("")),
                                       texte(e.lieuNaissance), texte(e.nir),       texte(e.fonction)};
    // Only the personal fields are updated, so the employee's structures are untouched.
    if (id != 0) {
        std::vector<sql::Arg> avecId = champs;
        avecId.emplace_back(id);
        if (!db_.exec(QStringLiteral("UPDATE employes SET e_prenom = ?, e_nom = ?, e_adresse = ?, e_code_postal = ?, "
                                     "e_ville = ?, e_dob = ?, e_lieu_naissance = ?, e_nir = ?, e_fonction = ? "
                                     "WHERE e_id = ?;"),
                      avecId))
            return echec(titreEmployes, db_);
        return ResultatManager::fait(id);
    }
    // A new employee starts with no structure; memberships are added only through ajouteMembre.
    if (!db_.exec(QStringLiteral("INSERT INTO employes (e_structures, e_prenom, e_nom, e_adresse, e_code_postal, "
                                 "e_ville, e_dob, e_lieu_naissance, e_nir, e_fonction) "
                                 "VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                  champs))
        return echec(titreEmployes, db_);
    return ResultatManager::fait(db_.lastInsertRowId());
}

ResultatManager Employes::supprime(int id) const
{
    // Looks in the structures' member lists, not in the employee's own list, for any use of the
    // id.
    sql::Statement q = db_.prepare(QStringLiteral("SELECT s_employes FROM structures;"));
    while (q.next())
        if (listeids::contient(q.columnText(0), id))
            return ResultatManager::alerte(
                QStringLiteral("Gestion des employés"),
                QStringLiteral("Cet employé ne peut pas être supprimé car vous l'utilisez pour certaines structures."));
    if (!db_.exec(QStringLiteral("DELETE FROM employes WHERE e_id = ?;"), {id}))
        return echec(titreEmployes, db_);
    return ResultatManager::fait(id);
}

// ---------------------------------------------------------------- Structures

QString StructureEtMembres::libelleMembres() const
{
    // The member count, with the singular or plural word.
    return Functions::compte(double(membres.size()), QStringLiteral("membre"), QStringLiteral("membres"));
}

QList<QPair<int, QString>> Structures::liste() const
{
    QList<QPair<int, QString>> resultat;
    sql::Statement q = db_.prepare(QStringLiteral("SELECT s_id, s_nom FROM structures ORDER BY s_nom ASC;"));
    while (q.next())
        resultat.append({q.columnInt(0), texte(q.columnText(1))});
    return resultat;
}

QString Structures::nom(int id) const
{
    return db_.scalarText(QStringLiteral("SELECT s_nom FROM structures WHERE s_id = ?;"), {id});
}

QList<StructureEtMembres> Structures::avecMembres() const
{
    struct Personne {
        MembreDeStructure membre;
        QString structures;
    };
    QList<Personne> personnes;
    sql::Statement e = db_.prepare(QStringLiteral("SELECT e_id, e_nom, e_prenom, e_structures FROM employes;"));
    while (e.next())
        personnes.append({{e.columnInt(0), texte(e.columnText(1)), texte(e.columnText(2))}, e.columnText(3)});

    QList<StructureEtMembres> resultat;
    // Membership is taken from each employee's e_structures. Structures come in name order, and
    // employees are read once for all of them.
    for (const auto &[id, nom] : liste()) {
        StructureEtMembres s{id, nom, {}};
        for (const Personne &p : personnes)
            if (listeids::contient(p.structures, id))
                s.membres.append(p.membre);
        resultat.append(s);
    }
    return resultat;
}

QString Structures::listeDesMembres(int structureId) const
{
    QStringList ids;
    // Comma-joined employee ids found through the employees' lists, for example "3,7".
    sql::Statement e = db_.prepare(QStringLiteral("SELECT e_id, e_structures FROM employes;"));
    while (e.next())
        if (listeids::contient(e.columnText(1), structureId))
            ids.append(QString::number(e.columnInt(0)));
    return ids.join(QLatin1Char(','));
}

QString Structures::nomAffiche(const QString &nom) { return nom.toUpper(); }

ResultatManager Structures::enregistre(int id, const QString &saisi) const
{
    const QString nom = saisie::nom(saisi);
    // A structure renamed is held to the rules of a new one.
    if (nom.isEmpty())
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Nom, titreStructures,
                                             QStringLiteral("Indiquez le nom de la structure."));
    // Names are told apart as the outline shows them: "trio" beside "Trio"
    // would both read "TRIO", and so would "Trio " stored with its blank. The
    // one renamed may keep its own.
    sql::Statement autres = db_.prepare(QStringLiteral("SELECT s_nom FROM structures WHERE s_id != ?;"));
    autres.bindAll({id});
    bool homonyme = false;
    // Compares the upper-case forms, so "trio" and "Trio " are the same name.
    while (!homonyme && autres.next())
        homonyme = nomAffiche(saisie::nom(autres.columnText(0))) == nomAffiche(nom);
    if (!autres.isValid() || (!homonyme && autres.lastResult() != SQLITE_DONE))
        return echec(titreStructures, db_);
    autres.finalize();
    if (homonyme)
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Nom, titreStructures,
                                             QStringLiteral("La structure « %1 » existe déjà.").arg(nom));
    if (id != 0) {
        if (!db_.exec(QStringLiteral("UPDATE structures SET s_nom = ? WHERE s_id = ?;"), {nom, id}))
            return echec(titreStructures, db_);
        return ResultatManager::fait(id);
    }
    if (!db_.exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES (?, '');"), {nom}))
        return echec(titreStructures, db_);
    return ResultatManager::fait(db_.lastInsertRowId());
}

ResultatManager Structures::supprime(int id) const
{
    // Checked before the transaction, so a structure in use leaves everything untouched.
    if (db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM evenements WHERE e_structure_id = ?;"), {id}) > 0)
        return ResultatManager::alerte(
            titreStructures,
            QStringLiteral("Cette structure ne peut pas être supprimée car vous l'utilisez pour certains événements."));
    // The employees' lists and the structure row change together or not at all.
    sql::Transaction transaction(db_);
    if (!transaction.isActive())
        return echec(titreStructures, db_);
    QList<QPair<int, QString>> aReecrire;
    sql::Statement e = db_.prepare(QStringLiteral("SELECT e_id, e_structures FROM employes;"));
    while (e.next())
        if (listeids::contient(e.columnText(1), id))
            aReecrire.append({e.columnInt(0), listeids::retire(e.columnText(1), id)});
    // Every rewrite is gathered first and the read statement finished before any update runs.
    e.finalize();
    for (const auto &[employe, liste] : aReecrire)
        if (!db_.exec(QStringLiteral("UPDATE employes SET e_structures = ? WHERE e_id = ?;"), {liste, employe}))
            return echec(titreStructures, db_);
    if (!db_.exec(QStringLiteral("DELETE FROM structures WHERE s_id = ?;"), {id}) || !transaction.commit())
        return echec(titreStructures, db_);
    return ResultatManager::fait(id);
}

ResultatManager Structures::ajouteMembre(int structureId, qint64 employeId) const
{
    // Refuses ids that are not positive, and employee ids beyond int, which the employee side
    // handles as int.
    if (structureId <= 0 || employeId <= 0 || employeId > std::numeric_limits<int>::max())
        return ResultatManager::refuse();
    sql::Statement s = db_.prepare(QStringLiteral("SELECT s_employes FROM structures WHERE s_id = ?;"));
    s.bindAll({structureId});
    sql::Statement e = db_.prepare(QStringLiteral("SELECT e_structures FROM employes WHERE e_id = ?;"));
    e.bindAll({employeId});
    // Both rows must exist before either list is changed.
    if (!s.next() || !e.next())
        return ResultatManager::refuse();
    const QString membres = s.columnText(0);
    const QString appartenances = e.columnText(0);
    // Both lists are read before the transaction opens, then the read statements are released.
    s.finalize();
    e.finalize();

    // texte turns a null list into an empty one before the id is added.
    const QString nouveauxMembres = listeids::ajoute(texte(membres), employeId);
    const QString nouvellesAppartenances = listeids::ajoute(texte(appartenances), structureId);
    sql::Transaction transaction(db_);
    if (!transaction.isActive())
        return echec(titreStructures, db_);
    // A list that already holds the id is left as it is.
    if (nouvellesAppartenances != appartenances
        && !db_.exec(QStringLiteral("UPDATE employes SET e_structures = ? WHERE e_id = ?;"),
                     {nouvellesAppartenances, employeId}))
        return echec(titreStructures, db_);
    if (nouveauxMembres != membres
        && !db_.exec(QStringLiteral("UPDATE structures SET s_employes = ? WHERE s_id = ?;"),
                     {nouveauxMembres, structureId}))
        return echec(titreStructures, db_);
    if (!transaction.commit())
        return echec(titreStructures, db_);
    return ResultatManager::fait(structureId);
}

ResultatManager Structures::retireMembre(int structureId, int employeId) const
{
    // No existence check here: both lists are rewritten with the id removed, in one transaction
    // where any failed step gives the write failure.
    const QString membres =
        db_.scalarText(QStringLiteral("SELECT s_employes FROM structures WHERE s_id = ?;"), {structureId});
    const QString appartenances =
        db_.scalarText(QStringLiteral("SELECT e_structures FROM employes WHERE e_id = ?;"), {employeId});
    sql::Transaction transaction(db_);
    if (!transaction.isActive()
        || !db_.exec(QStringLiteral("UPDATE structures SET s_employes = ? WHERE s_id = ?;"),
                     {listeids::retire(membres, employeId), structureId})
        || !db_.exec(QStringLiteral("UPDATE employes SET e_structures = ? WHERE e_id = ?;"),
                     {listeids::retire(appartenances, structureId), employeId})
        || !transaction.commit())
        return echec(titreStructures, db_);
    return ResultatManager::fait(structureId);
}
