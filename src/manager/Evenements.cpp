/*
 * Reads and writes events along with their payments row. Every read joins an event to its
 * employer, its structure and its lowest-id payments row, and works out the unpaid count from that
 * row's to-pay and paid lists. Saving takes the to-pay list from the structure's current members
 * (Structures::listeDesMembres) and writes the event and the payments row in one transaction.
 * Ticking a payment edits only the paid list. A failed write comes back as an alert naming the
 * dossier's path.
 */
#include "manager/Evenements.h"

#include "base/Functions.h"
#include "base/Saisie.h"
#include "manager/Employes.h"
#include "manager/ListeIds.h"

namespace {

const QString titreEvenements = QStringLiteral("Gestion des événements");

// A NULL column becomes "", so that splitting and displaying never meet a null string.
QString texte(const QString &valeur) { return valeur.isNull() ? QStringLiteral("") : valeur; }

// No one to pay gives three empty lists, whatever was paid. Otherwise the paid list is split as
// stored, so "" gives one empty element. Membership is exact string equality. Example: salaries
// "3,5,8" and payes ",5" give payes ["","5"] and nonPayes ["3","8"].
ListesDEvenement listesDepuis(const QString &salaries, const QString &payes)
{
    ListesDEvenement l;
    if (salaries.isEmpty())
        return l;
    l.salaries = salaries.split(QLatin1Char(','));
    l.payes = texte(payes).split(QLatin1Char(','));
    for (const QString &salarie : l.salaries)
        if (!l.payes.contains(salarie))
            l.nonPayes.append(salarie);
    return l;
}

// The LEFT JOINs keep events whose employer, structure or payments row is gone; those columns then
// read as "". The MIN(ep_id) subquery joins at most one payments row, so each event appears once.
// The trailing space lets callers append WHERE or ORDER BY.
const QString requeteEvenements = QStringLiteral(
    "SELECT v.e_id, v.e_date, v.e_nom, v.e_proposition_id, v.e_employeur_id, v.e_structure_id, "
    "em.e_raison_sociale, s.s_nom, ep.ep_salaries, ep.ep_payes FROM evenements v "
    "LEFT JOIN employeurs em ON v.e_employeur_id = em.e_id "
    "LEFT JOIN structures s ON v.e_structure_id = s.s_id "
    "LEFT JOIN evenementspaiements ep ON ep.ep_id = "
    "(SELECT MIN(ep_id) FROM evenementspaiements WHERE ep_evenement_id = v.e_id) ");

// The column indexes follow the SELECT list of requeteEvenements. An empty stored date gives an
// invalid QDate instead of being converted.
Evenement lisEvenement(const sql::Statement &q)
{
    Evenement e;
    e.id = q.columnInt(0);
    e.dateStockee = texte(q.columnText(1));
    e.date = e.dateStockee.isEmpty() ? QDate() : Functions::convertionDateSQLiteEnNSDate(e.dateStockee);
    e.nom = texte(q.columnText(2));
    e.propositionId = q.columnInt(3);
    e.employeurId = q.columnInt(4);
    e.structureId = q.columnInt(5);
    e.employeur = texte(q.columnText(6));
    e.structure = texte(q.columnText(7));
    e.nonPayes = int(listesDepuis(q.columnText(8), q.columnText(9)).nonPayes.size());
    return e;
}

ResultatManager echec(const sql::Connection &db)
{
    return ResultatManager::alerte(titreEvenements, textesmanager::echecEcriture(db.path()));
}

} // namespace

// Sorts by the stored date column, descending.
QList<Evenement> Evenements::liste() const
{
    QList<Evenement> resultat;
    sql::Statement q = db_.prepare(requeteEvenements + QStringLiteral("ORDER BY v.e_date DESC;"));
    while (q.next())
        resultat.append(lisEvenement(q));
    return resultat;
}

std::optional<Evenement> Evenements::evenement(int id) const
{
    // Returns nullopt when no event has this id.
    sql::Statement q = db_.prepare(requeteEvenements + QStringLiteral("WHERE v.e_id = ?;"));
    q.bindAll({id});
    if (!q.next())
        return std::nullopt;
    return lisEvenement(q);
}

ListesDEvenement Evenements::listes(int id) const
{
    // This reads the same payments row as the joined query, the lowest ep_id, so the lists agree
    // with the count in Evenement::nonPayes.
    sql::Statement q = db_.prepare(
        QStringLiteral("SELECT ep_salaries, ep_payes FROM evenementspaiements WHERE ep_evenement_id = ? "
                       "ORDER BY ep_id LIMIT 1;"));
    q.bindAll({id});
    if (!q.next())
        return {};
    return listesDepuis(q.columnText(0), q.columnText(1));
}

QList<PaiementDEvenement> Evenements::paiements(int id) const
{
    QList<PaiementDEvenement> resultat;
    const ListesDEvenement l = listes(id);
    // The statement is prepared once and then reset and rebound for each id. Rows keep the order
    // of the to-pay list. An id no employee matches gives empty names, and an element that is not
    // a number looks up id 0.
    sql::Statement q = db_.prepare(QStringLiteral("SELECT e_prenom, e_nom FROM employes WHERE e_id = ?;"));
    for (const QString &salarie : l.salaries) {
        PaiementDEvenement p;
        p.employeId = salarie.toInt();
        q.reset();
        q.bindAll({p.employeId});
        if (q.next()) {
            p.prenom = texte(q.columnText(0));
            p.nom = texte(q.columnText(1));
        } else {
            p.prenom = p.nom = QStringLiteral("");
        }
        // Paid means the id is absent from the unpaid list, which is the same string test
        // listesDepuis uses.
        p.paye = !l.nonPayes.contains(salarie);
        resultat.append(p);
    }
    return resultat;
}

ResultatManager Evenements::enregistre(int id, const EvenementAEnregistrer &e) const
{
    const QString nom = saisie::nom(e.nom);
    // An event changed is held to the rules of a new one.
    if (nom.isEmpty())
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Nom, titreEvenements,
                                             QStringLiteral("Indiquez le nom de l'événement."));
    // The to-pay list is taken from the structure's members at the time of saving, so saving again
    // after membership changes rewrites who is to be paid.
    const QString salaries = Structures(db_).listeDesMembres(e.structureId);
    const std::vector<sql::Arg> valeurs{e.date, nom, e.propositionId, e.employeurId, e.structureId};
    if (id != 0) {
        std::vector<sql::Arg> avecId = valeurs;
        avecId.emplace_back(id);
        // The first failing step returns before commit is reached, and that path ends at echec.
        sql::Transaction transaction(db_);
        // Those already paid stay in the paid list.
        if (!transaction.isActive()
            || !db_.exec(QStringLiteral("UPDATE evenements SET e_date = ?, e_nom = ?, e_proposition_id = ?, "
                                        "e_employeur_id = ?, e_structure_id = ? WHERE e_id = ?;"),
                         avecId)
            || !db_.exec(QStringLiteral("UPDATE evenementspaiements SET ep_salaries = ? WHERE ep_evenement_id = ?;"),
                         {salaries, id})
            || !transaction.commit())
            return echec(db_);
        return ResultatManager::fait(id);
    }
    sql::Transaction transaction(db_);
    if (!transaction.isActive()
        || !db_.exec(QStringLiteral("INSERT INTO evenements (e_date, e_nom, e_proposition_id, e_employeur_id, "
                                    "e_structure_id) VALUES (?, ?, ?, ?, ?);"),
                     valeurs))
        return echec(db_);
    // Read right after the event insert, before the payments insert would replace the last row id.
    const qint64 nouveau = db_.lastInsertRowId();
    if (!db_.exec(QStringLiteral("INSERT INTO evenementspaiements (ep_evenement_id, ep_salaries) VALUES (?, ?);"),
                  {nouveau, salaries})
        || !transaction.commit())
        return echec(db_);
    return ResultatManager::fait(nouveau);
}

ResultatManager Evenements::supprime(int id) const
{
    sql::Transaction transaction(db_);
    // An id with no rows deletes nothing and still reports done.
    if (!transaction.isActive() || !db_.exec(QStringLiteral("DELETE FROM evenements WHERE e_id = ?;"), {id})
        || !db_.exec(QStringLiteral("DELETE FROM evenementspaiements WHERE ep_evenement_id = ?;"), {id})
        || !transaction.commit())
        return echec(db_);
    return ResultatManager::fait(id);
}

ResultatManager Evenements::basculePaiement(int id, int employeId) const
{
    // This reads the lowest payments row, but the UPDATE below writes the paid list of every
    // payments row of the event.
    const QString payes = texte(db_.scalarText(
        QStringLiteral("SELECT ep_payes FROM evenementspaiements WHERE ep_evenement_id = ? ORDER BY ep_id LIMIT 1;"),
        {id}));
    // The paid list is appended to as split at its commas: the first tick on
    // an empty list writes an empty element, then the id (",5").
    const QString nouvelle = listeids::contient(payes, employeId)
                                 ? listeids::retire(payes, employeId)
                                 : payes + QLatin1Char(',') + QString::number(employeId);
    if (!db_.exec(QStringLiteral("UPDATE evenementspaiements SET ep_payes = ? WHERE ep_evenement_id = ?;"),
                  {nouvelle, id}))
        return echec(db_);
    return ResultatManager::fait(id);
}
