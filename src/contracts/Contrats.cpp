/*
 * Writes and counts rows of table contrats and the links of table contrats_frais, on the
 * connection db_ inherited from Ruvedovazavu. A save goes through valeursDuContrat, whose 23
 * values follow the order of colonnesDuContrat, so an insert and an update share both lists;
 * ecritLesLiens then ties each expense to the contract. Add, edit and delete each run inside one
 * sql::Transaction and return before commit at the first failed statement. The static deletions
 * take a caller's connection, so an employer's removal can delete its contracts on that same
 * connection.
 */
#include "contracts/Contrats.h"

#include "base/Functions.h"

#include <QStringList>


namespace {

// A null text would be written as NULL; the columns hold "" when empty.
QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// A copy stores its amounts with two decimals, as written and read back.
double deuxDecimales(double value) { return Functions::montantADeuxDecimales(value).value_or(0.0); }

// Joins the ids with commas for c_frais_lies. For example, {3, 7} gives "3,7", and an empty list
// gives an empty text.
QString listeDesIds(const QList<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

// The 23 columns of a save, in the order of the statement's parameters.
std::vector<sql::Arg> valeursDuContrat(const Contrat &c, const QList<qint64> &frais)
{
    // The tenth value fills c_liste_dates and is always written empty. The eighteenth is the
    // expense ids as text, while the link rows themselves are written by ecritLesLiens.
    return {c.employeurId,
            c.emploiId,
            c.debut,
            c.fin,
            c.heures,
            c.brut,
            c.net,
            c.abattementId,
            c.jours,
            QStringLiteral(""),
            c.effectue,
            c.paye,
            texte(c.note),
            c.type,
            texte(c.fonction),
            c.conges,
            texte(c.datesTravaillees),
            texte(listeDesIds(frais)),
            c.netAPayer,
            c.anneeEncaissement,
            texte(c.lieu),
            c.aemFp,
            c.pas};
}

// Kept in the same order as valeursDuContrat, since ajouteContrat and modifieContrat bind by
// position. Moving one name without its value shifts every column after it.
const char *colonnesDuContrat =
    "c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, c_salaire_net, "
    "c_abattement, c_nbre_jours, c_liste_dates, c_effectue, c_paye, c_note, c_type, c_fonction, c_conges, "
    "c_dates_travaillees, c_frais_lies, c_salaire_net_a_payer, c_annee_encaissement, c_lieu, c_aem_fp, c_pas";

// For each expense, sets f_contrat_lie to the contract id and adds a contrats_frais row. It
// returns false at the first failed statement, before the caller reaches its commit.
bool ecritLesLiens(const sql::Connection &db, qint64 contratId, const QList<qint64> &frais)
{
    for (qint64 fraisId : frais) {
        if (!db.exec(QStringLiteral("UPDATE frais SET f_contrat_lie = ? WHERE f_id = ?;"),
                     {QString::number(contratId), fraisId}))
            return false;
        if (!db.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (?, ?);"),
                     {contratId, fraisId}))
            return false;
    }
    return true;
}

} // namespace

Contrats::Contrats() = default;

Contrats::Contrats(const QString &path) : Ruvedovazavu(path) {}

int Contrats::compteLesContratsParEmployeur(unsigned employeurId) const
{
    return db_.scalarInt(QStringLiteral("SELECT COUNT(c_id) FROM contrats WHERE c_employeur_id = ?;"),
                         {qint64(employeurId)});
}

bool Contrats::isModeleExistePourEmployeur(const QString &employeur) const
{
    // The name is turned into an id first. The join then counts templates that this employer's
    // e_contratmodele_id points to, so a 0 or dangling id gives false.
    const int id = retrouveEmployeurId(employeur);
    return db_.scalarInt(QStringLiteral("SELECT COUNT(cm_id) FROM contratsmodeles JOIN employeurs "
                                        "ON e_contratmodele_id = cm_id WHERE e_id = ?;"),
                         {id}) != 0;
}

bool Contrats::enregistreLesCochesPourId(unsigned id, unsigned effectue, unsigned paye, unsigned conges,
                                         unsigned aemfp)
{
    return db_.exec(QStringLiteral("UPDATE contrats SET c_effectue = ?, c_paye = ?, c_conges = ?, c_aem_fp = ? "
                                   "WHERE c_id = ?;"),
                    {qint64(effectue), qint64(paye), qint64(conges), qint64(aemfp), qint64(id)});
}

std::optional<qint64> Contrats::ajouteContrat(const Contrat &contrat, const QList<qint64> &frais)
{
    if (!db_.isOpen())
        return std::nullopt;
    sql::Transaction transaction(db_);
    if (!transaction.isActive())
        return std::nullopt;
    // Twenty-two "?, " and a last "?" make the 23 placeholders for the 23 columns.
    const QString insertion = QStringLiteral("INSERT INTO contrats (%1) VALUES (%2);")
                                  .arg(QLatin1String(colonnesDuContrat),
                                       QStringLiteral("?, ").repeated(22) + QStringLiteral("?"));
    if (!db_.exec(insertion, valeursDuContrat(contrat, frais)))
        return std::nullopt;
    // Read before ecritLesLiens, whose inserts into contrats_frais would change the last inserted
    // row id.
    const qint64 id = db_.lastInsertRowId();
    if (!ecritLesLiens(db_, id, frais) || !transaction.commit())
        return std::nullopt;
    return id;
}

bool Contrats::modifieContrat(qint64 id, const Contrat &contrat, const QList<qint64> &frais)
{
    if (!db_.isOpen())
        return false;
    sql::Transaction transaction(db_);
    if (!transaction.isActive())
        return false;
    // Turns the column list into assignments. "c_employeur_id, c_emploi_id" becomes
    // "c_employeur_id = ?, c_emploi_id", and the appended " = ?" closes the last name.
    QString affectations = QLatin1String(colonnesDuContrat);
    affectations.replace(QLatin1String(", "), QLatin1String(" = ?, "));
    affectations += QLatin1String(" = ?");
    std::vector<sql::Arg> valeurs = valeursDuContrat(contrat, frais);
    // The 24th value binds the WHERE. A change count other than 1 means no contract has that id,
    // and the function returns before commit.
    valeurs.emplace_back(id);
    if (!db_.exec(QStringLiteral("UPDATE contrats SET %1 WHERE c_id = ?;").arg(affectations), valeurs)
        || db_.changes() != 1)
        return false;
    // The old links are removed before the new ones are written, so an expense that stays in the
    // list is not linked twice.
    if (!db_.exec(QStringLiteral("DELETE FROM contrats_frais WHERE contrat_id = ?;"), {id}))
        return false;
    return ecritLesLiens(db_, id, frais) && transaction.commit();
}

std::optional<qint64> Contrats::dupliqueContrat(const Contrat &c)
{
    if (!db_.isOpen())
        return std::nullopt;
    // Amounts go through deuxDecimales, no expense list is taken, and c_liste_dates is written
    // empty. This is a single insert with no transaction of its own.
    const bool ok = db_.exec(
        QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                       "c_nbre_heures, c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, "
                       "c_dates_travaillees, c_effectue, c_paye, c_note, c_type, c_fonction, c_conges, "
                       "c_salaire_net_a_payer, c_annee_encaissement, c_lieu, c_liste_dates) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
        {c.employeurId, c.emploiId, c.debut, c.fin, c.heures, deuxDecimales(c.brut), deuxDecimales(c.net),
         c.abattementId, c.jours, texte(c.datesTravaillees), c.effectue, c.paye, texte(c.note), c.type,
         texte(c.fonction), c.conges, deuxDecimales(c.netAPayer), c.anneeEncaissement, texte(c.lieu),
         QStringLiteral("")});
    if (!ok)
        return std::nullopt;
    return db_.lastInsertRowId();
}

bool Contrats::supprimeContrats(const QList<qint64> &ids)
{
    if (!db_.isOpen())
        return false;
    return supprimeContrats(db_, ids);
}

bool Contrats::supprimeLienFrais(qint64 contratId, qint64 fraisId)
{
    return db_.exec(QStringLiteral("DELETE FROM contrats_frais WHERE contrat_id = ? AND frais_id = ?;"),
                    {contratId, fraisId});
}

bool Contrats::supprimeContrats(const sql::Connection &db, const QList<qint64> &ids)
{
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    // For each contract, the order is: links of its expenses, its own links, then its row. Any
    // failure leaves before commit.
    for (qint64 id : ids) {
        // Every link of the contract's expenses goes, so that they are free again.
        if (!db.exec(QStringLiteral("DELETE FROM contrats_frais WHERE frais_id IN "
                                    "(SELECT frais_id FROM contrats_frais WHERE contrat_id = ?);"),
                     {id})
            || !db.exec(QStringLiteral("DELETE FROM contrats_frais WHERE contrat_id = ?;"), {id})
            || !db.exec(QStringLiteral("DELETE FROM contrats WHERE c_id = ?;"), {id}))
            return false;
    }
    return transaction.commit();
}

bool Contrats::supprimeContratsDeLEmployeur(const sql::Connection &db, int employeurId)
{
    // The ids are read first and widened to qint64 for supprimeContrats. An employer with no
    // contracts gives an empty list, and the transaction commits having done nothing.
    const QList<int> ids =
        db.columnInts(QStringLiteral("SELECT c_id FROM contrats WHERE c_employeur_id = ?;"), {employeurId});
    QList<qint64> contrats;
    for (int id : ids)
        contrats.append(id);
    return supprimeContrats(db, contrats);
}
