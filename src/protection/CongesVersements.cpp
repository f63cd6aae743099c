/*
 * Records and lists the payments received from the leave fund in the congeshistorique table. A
 * CongesVersements object holds one payment's date, amount and cashed flag, and writes them
 * through the db_ connection it inherits. The functions in versements serve the history window:
 * they build such an object or their own connection for each action. A write returns false while
 * the connection is closed, so a file must be opened first, as save and basculeEncaisse do through
 * db().open.
 */
#include "protection/CongesVersements.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"

CongesVersements::CongesVersements() = default;

// An empty path leaves the object with no connection, so later writes return false.
CongesVersements::CongesVersements(const QString &path)
{
    if (!path.isEmpty())
        ouvreLeFichier(path);
}

CongesVersements::CongesVersements(const QString &path, const QDate &date, double montant, int encaisse)
    : CongesVersements(path)
{
    date_ = date;
    montant_ = montant;
    encaisse_ = encaisse;
}

bool CongesVersements::enregistreCongesVersements()
{
    // The amount is rounded to the cent first; when montantAuCentime gives no value, or the date
    // is invalid, nothing is written.
    const std::optional<double> montant = Functions::montantAuCentime(montant_);
    if (!db_.isOpen() || !date_.isValid() || !montant)
        return false;
    return db_.exec(QStringLiteral("INSERT INTO congeshistorique (ch_date, ch_montant, ch_encaisse) VALUES (?, ?, ?);"),
                    {date_, *montant, encaisse_});
}

// Rewrites date, amount and flag of row id together.
bool CongesVersements::modifieCongesVersements(int id)
{
    const std::optional<double> montant = Functions::montantAuCentime(montant_);
    if (!db_.isOpen() || !date_.isValid() || !montant)
        return false;
    return db_.exec(
        QStringLiteral("UPDATE congeshistorique SET ch_date = ?, ch_montant = ?, ch_encaisse = ? WHERE ch_id = ?;"),
        {date_, *montant, encaisse_, id});
}

// Changes the cashed flag alone, with no check on date or amount.
bool CongesVersements::enregistreLesCochesPourId(int id, int encaisse)
{
    if (!db_.isOpen())
        return false;
    return db_.exec(QStringLiteral("UPDATE congeshistorique SET ch_encaisse = ? WHERE ch_id = ?;"), {encaisse, id});
}

QList<QVariantMap> CongesVersements::listeLesVersements(const QString &sens) const
{
    QList<QVariantMap> lignes;
    // An empty table returns at once, before any query is prepared.
    if (compteLesEnregistrements(QStringLiteral("congeshistorique")) == 0)
        return lignes;
    // Only the exact text "DESC" sorts descending; the direction put into the SQL is always one of
    // two literals, never the argument itself, and ties on date follow the id in the same
    // direction.
    const QString ordre = sens == QStringLiteral("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT ch_id, ch_date, ch_montant, ch_encaisse FROM congeshistorique ORDER BY ch_date %1, "
                       "ch_id %1;")
            .arg(ordre));
    while (query.next()) {
        const QString stocke = query.isNull(1) ? QStringLiteral("") : query.columnText(1);
        QVariantMap ligne;
        ligne.insert(QStringLiteral("Id"), query.columnInt(0));
        ligne.insert(QStringLiteral("Date"), Functions::dateAffichee(conversionDateSQLiteEnNSDate(stocke)));
        ligne.insert(QStringLiteral("Date SQLite"), stocke);
        ligne.insert(QStringLiteral("Montant"), query.columnDouble(2));
        ligne.insert(QStringLiteral("Encaissé"), query.columnInt(3));
        // A date that cannot be displayed leaves a null string, replaced by an empty one so the
        // key always holds text.
        if (ligne.value(QStringLiteral("Date")).toString().isNull())
            ligne.insert(QStringLiteral("Date"), QStringLiteral(""));
        lignes.append(ligne);
    }
    return lignes;
}

QList<QVariantMap> CongesVersements::listeLesVersements() const
{
    return listeLesVersements(prefs::readText(QStringLiteral("CongesHistorique_Sens")));
}

namespace versements {

namespace {
const QString Titre = QStringLiteral("Gestion des versements");
}

// Checks run in this order: a file, then the typed amount, then the state; a refused amount names
// the Montant field, and an unknown state returns with an empty title and nothing written.
Resultat save(const QString &path, const QString &etat, int id, const QDate &date, const QString &montant,
              bool encaisse)
{
    Resultat r;
    r.titre = Titre;
    if (path.isEmpty()) {
        r.message = QStringLiteral(
            "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
        return r;
    }
    const std::optional<double> valeur = Functions::lisMontantSaisi(montant, QStringLiteral("Montant"), &r.message);
    if (!valeur) {
        r.champ = QStringLiteral("Montant");
        return r;
    }
    const bool ajout = etat == QStringLiteral("ajout");
    if (!ajout && etat != QStringLiteral("modif")) {
        r.titre.clear();
        return r;
    }
    // Built with an empty path so the constructor opens no connection; date, amount and flag come
    // from the form.
    CongesVersements versement(QString(), date, *valeur, encaisse ? 1 : 0);
    // Written only into an existing dossier.
    versement.db().open(path, sql::OpenMode::ReadWrite);
    r.ecrit = ajout ? versement.enregistreCongesVersements() : versement.modifieCongesVersements(id);
    if (!r.ecrit)
        r.message = messagesdossier::echecEcriture(path);
    return r;
}

// Every deletion runs inside one transaction, and the first failed DELETE returns before the
// commit; an empty id list commits an empty transaction.
bool deleteSelectedItems(const QString &path, const QList<int> &ids)
{
    if (path.isEmpty())
        return false;
    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    for (int id : ids) {
        if (!db.exec(QStringLiteral("DELETE FROM congeshistorique WHERE ch_id = ?;"), {id}))
            return false;
    }
    return transaction.commit();
}

int basculeEncaisse(const QString &path, int id, int valeurActuelle)
{
    if (path.isEmpty())
        return -1;
    const int nouvelle = valeurActuelle == 1 ? 0 : 1;
    CongesVersements versement;
    versement.db().open(path, sql::OpenMode::ReadWrite);
    // The new flag is returned on success so the caller can show it without reading the row again.
    return versement.enregistreLesCochesPourId(id, nouvelle) ? nouvelle : -1;
}

} // namespace versements
