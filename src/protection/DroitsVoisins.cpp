/*
 * Manages the "droits voisins" payments in droitsvoisins, their bodies in droitsvoisinsorganismes
 * and their categories in droitsvoisinstypes, along with the totals per body and the report. Each
 * public function takes the file path, gives an empty result or a refusal when it is empty, and
 * otherwise opens its own read-only or read-write connection for that call. The entry form passes
 * through valeurs before save writes it. ecrit turns the outcome of exec into a Resultat carrying
 * the row id or the failure message, and avecLibelle adds the saved label only on success. stats
 * feeds totalGeneral, and stats with listItems feeds compteRendu.
 */
#include "protection/DroitsVoisins.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Saisie.h"
#include "base/Sqlite.h"
#include "base/TextView.h"
#include "protection/Rapports.h"

namespace droitsvoisins {

namespace {

const QString AucunFichier = QStringLiteral(
    "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
const QString NomVide = QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie.");

// Each call opens a fresh connection; queries that do not write use the read-only one.
sql::Connection lecture(const QString &path) { return sql::Connection(path, sql::OpenMode::ReadOnly); }
sql::Connection ecriture(const QString &path) { return sql::Connection(path, sql::OpenMode::ReadWrite); }

// Reads the id and the text from the first two columns of any query, a NULL text becoming an empty
// string; an empty path gives an empty list without opening the file.
Libelles libelles(const QString &path, const QString &requete)
{
    Libelles liste;
    if (path.isEmpty())
        return liste;
    const sql::Connection db = lecture(path);
    sql::Statement query = db.prepare(requete);
    while (query.next())
        liste.append({query.columnInt(0), query.isNull(1) ? QStringLiteral("") : query.columnText(1)});
    return liste;
}

// A refusal: ecrit stays false, with the alert title and message.
Resultat refus(const QString &titre, const QString &message)
{
    Resultat r;
    r.titre = titre;
    r.message = message;
    return r;
}

// The label is attached only to a successful write, so a caller sees it only when the row exists.
Resultat avecLibelle(Resultat r, const QString &libelle)
{
    if (r.ecrit)
        r.libelle = libelle;
    return r;
}

// On success the id is the one passed for an update, or, when 0 is passed, the rowid of the last
// insert on this fresh connection; on failure the message names the file.
Resultat ecrit(const sql::Connection &db, bool ok, const QString &titre, qint64 id)
{
    Resultat r;
    r.ecrit = ok;
    if (ok) {
        r.id = id != 0 ? id : db.lastInsertRowId();
    } else {
        r.titre = titre;
        r.message = messagesdossier::echecEcriture(db.path());
    }
    return r;
}

// The checks and values of the entry form; empty when refused, r saying why.
std::optional<std::vector<sql::Arg>> valeurs(const QString &path, const Saisie &s, Resultat &r)
{
    // Checks run in a fixed order (file, amount, category, body, date) and only the first failure
    // is reported; an id of 0 means nothing was chosen.
    const QString titre = QStringLiteral("Gestion des Droits voisins");
    if (path.isEmpty()) {
        r = refus(titre, AucunFichier);
        return std::nullopt;
    }
    QString message;
    const std::optional<double> montant = Functions::lisMontantSaisi(s.montant, QStringLiteral("Montant"), &message);
    if (!montant) {
        r = refus(titre, message);
        r.champ = QStringLiteral("Montant");
        return std::nullopt;
    }
    if (s.categorieId == 0) {
        r = refus(titre, QStringLiteral("Veuillez choisir une catégorie."));
        return std::nullopt;
    }
    if (s.organismeId == 0) {
        r = refus(titre, QStringLiteral("Veuillez choisir un organisme."));
        return std::nullopt;
    }
    if (!s.date.isValid()) {
        r = refus(titre, QStringLiteral("Veuillez choisir une date."));
        return std::nullopt;
    }
    // Values in the column order shared by the INSERT and the UPDATE in save, which appends the
    // row id last for its WHERE; null details are stored as an empty string.
    return std::vector<sql::Arg>{s.categorieId, s.details.isNull() ? QStringLiteral("") : s.details,
                                 Functions::montantAuCentime(*montant).value_or(0.0), s.date,
                                 s.organismeId};
}

} // namespace

Libelles organismes(const QString &path)
{
    // Bodies sorted by name for the choice lists.
    return libelles(path, QStringLiteral("SELECT dvo_id, dvo_nom FROM droitsvoisinsorganismes ORDER BY dvo_nom ASC;"));
}

Libelles categories(const QString &path)
{
    return libelles(path, QStringLiteral("SELECT dvt_id, dvt_type FROM droitsvoisinstypes ORDER BY dvt_type ASC;"));
}

// With filtreActif only the rows of organismeId are listed, bound as the single parameter; the
// LEFT JOINs keep a payment whose body or category has no row, with an empty name, and rows come
// in id order.
QList<QVariantMap> listItems(const QString &path, bool filtreActif, int organismeId)
{
    QList<QVariantMap> lignes;
    if (path.isEmpty())
        return lignes;
    const sql::Connection db = lecture(path);
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT dv_id, dv_date, COALESCE(dvo_nom, ''), COALESCE(dvt_type, ''), dv_montant, "
                       "COALESCE(dv_details, ''), dv_organisme_id, dv_categorie FROM droitsvoisins "
                       "LEFT JOIN droitsvoisinsorganismes ON dvo_id = dv_organisme_id "
                       "LEFT JOIN droitsvoisinstypes ON dvt_id = dv_categorie%1 ORDER BY dv_id;")
            .arg(filtreActif ? QStringLiteral(" WHERE dv_organisme_id = ?") : QString()));
    if (filtreActif)
        query.bind(1, organismeId);
    while (query.next()) {
        const QString stocke = query.isNull(1) ? QStringLiteral("") : query.columnText(1);
        const QString affiche = Functions::dateAffichee(Functions::convertionDateSQLiteEnNSDate(stocke));
        QVariantMap ligne;
        ligne.insert(QStringLiteral("Id"), query.columnInt(0));
        ligne.insert(QStringLiteral("Date"), affiche.isNull() ? QStringLiteral("") : affiche);
        ligne.insert(QStringLiteral("Date SQLite"), stocke);
        // These English keys ("Organism", "Category", "Amount", "Details") are the ones
        // compteRendu reads.
        ligne.insert(QStringLiteral("Organism"), query.columnText(2));
        ligne.insert(QStringLiteral("Category"), query.columnText(3));
        ligne.insert(QStringLiteral("Amount"), query.columnDouble(4));
        ligne.insert(QStringLiteral("Details"), query.columnText(5));
        ligne.insert(QStringLiteral("Organism Id"), query.columnInt(6));
        ligne.insert(QStringLiteral("Category Id"), query.columnInt(7));
        lignes.append(ligne);
    }
    return lignes;
}

// Once valeurs accepts the form, "ajout" inserts and reports the new rowid, while "modif" rewrites
// idSelectedLine and reports that id; another state returns a default Resultat, with nothing
// written and no message.
Resultat save(const QString &path, const QString &etat, int idSelectedLine, const Saisie &saisie)
{
    Resultat r;
    const std::optional<std::vector<sql::Arg>> args = valeurs(path, saisie, r);
    if (!args)
        return r;
    const QString titre = QStringLiteral("Gestion des Droits voisins");
    if (etat == QStringLiteral("ajout")) {
        const sql::Connection db = ecriture(path);
        return ecrit(db,
                     db.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                            "dv_organisme_id) VALUES (?, ?, ?, ?, ?);"),
                             *args),
                     titre, 0);
    }
    if (etat == QStringLiteral("modif")) {
        std::vector<sql::Arg> modif = *args;
        modif.emplace_back(idSelectedLine);
        const sql::Connection db = ecriture(path);
        return ecrit(db,
                     db.exec(QStringLiteral("UPDATE droitsvoisins SET dv_categorie = ?, dv_details = ?, dv_montant = ?, "
                                            "dv_date = ?, dv_organisme_id = ? WHERE dv_id = ?;"),
                             modif),
                     titre, idSelectedLine);
    }
    return Resultat{};
}

// The form's values are always inserted as a new row, whatever line is selected.
Resultat duplicate(const QString &path, const Saisie &saisie) { return save(path, QStringLiteral("ajout"), 0, saisie); }

// The deletions share one transaction and the first failure returns before the commit; an empty
// list commits an empty transaction.
bool deleteSelectedItems(const QString &path, const QList<int> &ids)
{
    if (path.isEmpty())
        return false;
    const sql::Connection db = ecriture(path);
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    for (int id : ids) {
        if (!db.exec(QStringLiteral("DELETE FROM droitsvoisins WHERE dv_id = ?;"), {id}))
            return false;
    }
    return transaction.commit();
}

Resultat saveNewCategory(const QString &path, const QString &saisi)
{
    const QString titre = QStringLiteral("Droits voisins");
    if (path.isEmpty())
        return refus(titre, AucunFichier);
    // The label is taken as saisie::nom returns it; what is empty after that is refused.
    const QString libelle = saisie::nom(saisi);
    if (libelle.isEmpty())
        return refus(titre, NomVide);
    const sql::Connection db = ecriture(path);
    // SQLite's LOWER folds A to Z only: "chanteur" meets "Chanteur", "COMÉDIEN" does not meet "Comédien". The
    // blanks around a stored label, which no list shows, are taken off here (no blank is a letter A to Z).
    sql::Statement existantes =
        db.prepare(QStringLiteral("SELECT LOWER(dvt_type), LOWER(?) FROM droitsvoisinstypes;"));
    // The candidate is bound once and lowered by SQLite next to every stored label, so both sides
    // fold their letters the same way.
    existantes.bindAll({libelle});
    while (existantes.next())
        if (saisie::nom(existantes.columnText(0)) == existantes.columnText(1))
            return refus(titre, QStringLiteral("Cette catégorie existe déjà..."));
    // The read statement is released before the INSERT on the same connection.
    existantes.finalize();
    return avecLibelle(
        ecrit(db, db.exec(QStringLiteral("INSERT INTO droitsvoisinstypes (dvt_type) VALUES (?);"), {libelle}), titre, 0),
        libelle);
}

// Categories in id order, keyed "Id" and "Catégorie".
QList<QVariantMap> listeDesCategories(const QString &path)
{
    QList<QVariantMap> lignes;
    for (const auto &[id, libelle] :
         libelles(path, QStringLiteral("SELECT dvt_id, dvt_type FROM droitsvoisinstypes ORDER BY dvt_id;"))) {
        lignes.append({{QStringLiteral("Id"), id}, {QStringLiteral("Catégorie"), libelle}});
    }
    return lignes;
}

int categoriesCounter(const QString &path)
{
    if (path.isEmpty())
        return 0;
    // Number of categories; 0 without a file.
    return lecture(path).scalarInt(QStringLiteral("SELECT COUNT(*) AS counter FROM droitsvoisinstypes;"));
}

int categoryCounterWithId(const QString &path, int id)
{
    if (path.isEmpty())
        return 0;
    // Number of payments filed under category id, the rows supprimeCategorie would delete with it.
    return lecture(path).scalarInt(QStringLiteral("SELECT COUNT(*) AS counter FROM droitsvoisins WHERE dv_categorie = ?;"),
                                   {id});
}

// No search for an existing label is made here, unlike saveNewCategory; "ajout" inserts, "modif"
// renames category id, and another state writes nothing.
Resultat enregistreCategorie(const QString &path, const QString &etat, int id, const QString &saisi)
{
    const QString titre = QStringLiteral("Gestion des catégories de droits voisins");
    if (path.isEmpty())
        return refus(titre, AucunFichier);
    const QString libelle = saisie::nom(saisi);
    if (libelle.isEmpty())
        return refus(titre, NomVide);
    const sql::Connection db = ecriture(path);
    if (etat == QStringLiteral("ajout"))
        return avecLibelle(
            ecrit(db, db.exec(QStringLiteral("INSERT INTO droitsvoisinstypes (dvt_type) VALUES (?);"), {libelle}),
                  titre, 0),
            libelle);
    if (etat == QStringLiteral("modif"))
        return avecLibelle(ecrit(db,
                                 db.exec(QStringLiteral("UPDATE droitsvoisinstypes SET dvt_type = ? WHERE dvt_id = ?;"),
                                         {libelle, id}),
                                 titre, id),
                           libelle);
    return Resultat{};
}

bool supprimeCategorie(const QString &path, int id)
{
    if (path.isEmpty())
        return false;
    const sql::Connection db = ecriture(path);
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    // The category's payments go first, then the category itself; if either DELETE fails the
    // function returns before the commit.
    if (!db.exec(QStringLiteral("DELETE FROM droitsvoisins WHERE dv_categorie = ?;"), {id})
        || !db.exec(QStringLiteral("DELETE FROM droitsvoisinstypes WHERE dvt_id = ?;"), {id}))
        return false;
    return transaction.commit();
}

QString labelDeCategorie(const QString &path, int id)
{
    if (path.isEmpty())
        return QString();
    // The stored label of category id, read on a read-only connection.
    return lecture(path).scalarText(QStringLiteral("SELECT dvt_type FROM droitsvoisinstypes WHERE dvt_id = ?;"), {id});
}

QList<QVariantMap> stats(const QString &path)
{
    QList<QVariantMap> lignes;
    if (path.isEmpty())
        return lignes;
    const sql::Connection db = lecture(path);
    // One row per body, including a body with no payment thanks to the LEFT JOIN, whose SUM is
    // then NULL.
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT dvo_id, dvo_nom, SUM(dv_montant) FROM droitsvoisinsorganismes "
                       "LEFT JOIN droitsvoisins ON dvo_id = dv_organisme_id GROUP BY dvo_id ORDER BY dvo_id ASC;"));
    while (query.next()) {
        lignes.append({{QStringLiteral("Id"), query.columnInt(0)},
                       {QStringLiteral("Name"), query.isNull(1) ? QStringLiteral("") : query.columnText(1)},
                       {QStringLiteral("Amount"), query.columnDouble(2)}});
    }
    return lignes;
}

double totalGeneral(const QList<QVariantMap> &totaux)
{
    // The sum of the bodies' sums as they are, rounded once: a total of
    // rounded rows could differ from it by a cent.
    double total = 0.0;
    // An empty list gives a total of 0.
    for (const QVariantMap &ligne : totaux)
        total += ligne.value(QStringLiteral("Amount")).toDouble();
    return Functions::montantAuCentime(total).value_or(0.0);
}

// Writes the title and a rule, then optionally the per-body totals and the payment list, then the
// stamp, and sets the two tab stops over the whole text.
void compteRendu(TextView &v, const QList<QVariantMap> &totaux, const QList<QVariantMap> &entrees,
                 bool sectionCompteRendu, bool sectionListe)
{
    const Couleurs couleurs;
    const QTextCharFormat gras = couleurs.attributsPourTexteNoirGras();
    const QTextCharFormat titreSection = protection::rapports::titre(18);
    const QTextCharFormat ligneListe = protection::rapports::titre(12);

    v.insertText(QStringLiteral("Droits voisins\n"), protection::rapports::titre(22));
    protection::rapports::ajouteLigne(v);
    v.insertText(QStringLiteral("\n"), gras);

    if (sectionCompteRendu) {
        v.insertText(QStringLiteral("Compte rendu\n"), titreSection);
        v.insertText(QStringLiteral("\n\n"), gras);
        for (const QVariantMap &ligne : totaux) {
            v.insertText(QStringLiteral("%1\t%2\n").arg(
                             ligne.value(QStringLiteral("Name")).toString(),
                             protection::rapports::nombreSimple(ligne.value(QStringLiteral("Amount")).toDouble())),
                         gras);
        }
        protection::rapports::ajouteLigne(v);
    }

    if (sectionListe) {
        v.insertText(QStringLiteral("Liste des versements\n"), titreSection);
        for (const QVariantMap &ligne : entrees) {
            const QString details = ligne.value(QStringLiteral("Details")).toString();
            QString categorie = ligne.value(QStringLiteral("Category")).toString();
            // Details, when present, follow the category after a dash on each entry's second line,
            // as in "Category - details".
            if (!details.isEmpty())
                categorie += QStringLiteral(" - ") + details;
            v.insertText(QStringLiteral("%1\t%2\t%3 €\n\t%4\n")
                             .arg(ligne.value(QStringLiteral("Date")).toString(),
                                  ligne.value(QStringLiteral("Organism")).toString(),
                                  protection::rapports::nombreSimple(ligne.value(QStringLiteral("Amount")).toDouble()),
                                  categorie),
                         ligneListe);
        }
    }

    Functions::ajouteTamponDans(v);
    // The tab-separated fields of both sections line up on these stops, the amounts right-aligned
    // at 350.
    protection::rapports::appliqueTabulations(
        v, {QTextOption::Tab(100, QTextOption::LeftTab), QTextOption::Tab(350, QTextOption::RightTab)});
}

} // namespace droitsvoisins
