/*
 * Stores contract templates in table contratsmodeles and reads them back for the templates menu,
 * the management list and an employer's own template. lisModele and valeursDuModele fix the column
 * order that the reads and writes bind by position. save is the form's entry point: it checks the
 * typed days, hours and amounts, opens its own connection on the given path, checks the totals of
 * all templates, then inserts or updates. An object built with the label-and-values constructors
 * holds one template in memory, which modele() hands back as a ModeleContrat.
 */
#include "contracts/ContratsModeles.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Saisie.h"
#include "contracts/ReglesContrats.h"
#include "datafile/NombresFinis.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// The 13 values follow the INSERT's column list, and modifieModele appends the id as a 14th for
// its WHERE. For example, associerFrais 0 with a typed amount of 20 still writes 0, 0, 0.0 and "".
std::vector<sql::Arg> valeursDuModele(const ModeleContrat &m)
{
    // Without an expense, its four columns say so whatever the form held.
    const bool frais = m.associerFrais == 1;
    return {texte(m.libelle),
            m.emploiId,
            m.typeId,
            m.jours,
            m.heures,
            m.brut,
            m.net,
            m.employeur,
            frais ? 1 : 0,
            frais ? m.fraisTypeId : 0,
            frais ? m.fraisMontant : 0.0,
            frais ? texte(m.fraisDetails) : QStringLiteral(""),
            m.netAPayer};
}

// Indices 0 to 13 follow `colonnes`, which is also the start of listeLesModeles_v4's select, so
// both reads share this function.
ModeleContrat lisModele(const sql::Statement &row)
{
    ModeleContrat m;
    m.id = row.columnInt(0);
    m.libelle = texte(row.columnText(1));
    m.emploiId = row.columnInt(2);
    m.typeId = row.columnInt(3);
    m.jours = row.columnInt(4);
    m.heures = row.columnInt(5);
    m.brut = row.columnDouble(6);
    m.net = row.columnDouble(7);
    m.employeur = row.columnInt(8);
    m.associerFrais = row.columnInt(9);
    m.fraisTypeId = row.columnInt(10);
    m.fraisMontant = row.columnDouble(11);
    m.fraisDetails = texte(row.columnText(12));
    m.netAPayer = row.columnDouble(13);
    return m;
}

const char *colonnes =
    "cm_id, cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures, cm_salaire_brut, cm_salaire_net, "
    "cm_employeur, cm_associer_frais, cm_fraistype_id, cm_frais_montant, cm_frais_details, cm_salaire_net_a_payer";

} // namespace

ContratsModeles::ContratsModeles() = default;

ContratsModeles::ContratsModeles(const QString &path) : Ruvedovazavu(path) {}

ContratsModeles::ContratsModeles(const QString &libelle, int emploiId, int typeId, int nombreJours,
                                 int nombreHeures, double salaireBrut, double salaireNet, int employeur)
    : libelle_(texte(libelle)), emploiId_(emploiId), typeId_(typeId), nombreJours_(nombreJours),
      nombreHeures_(nombreHeures), salaireBrut_(salaireBrut), salaireNet_(salaireNet), employeur_(employeur)
{
}

// An empty path leaves the object without an open file.
ContratsModeles::ContratsModeles(const QString &path, const QString &libelle, int emploiId, int typeId,
                                 int nombreJours, int nombreHeures, double salaireBrut, double salaireNet,
                                 int employeur)
    : ContratsModeles(libelle, emploiId, typeId, nombreJours, nombreHeures, salaireBrut, salaireNet, employeur)
{
    if (!path.isEmpty())
        ouvreLeFichier(path);
}

int ContratsModeles::compteLesContratsModeles() const
{
    return db_.scalarInt(QStringLiteral("SELECT COUNT(*) AS nombreContratsModeles FROM contratsmodeles;"));
}

int ContratsModeles::retrouveIdContratsModele(const QString &libelle) const
{
    return db_.scalarInt(QStringLiteral("SELECT cm_id FROM contratsmodeles WHERE cm_libelle = ?;"), {texte(libelle)});
}

QString ContratsModeles::retrouveLibelleFromId(int id) const
{
    return db_.scalarText(QStringLiteral("SELECT cm_libelle FROM contratsmodeles WHERE cm_id = ?;"), {id});
}

QStringList ContratsModeles::tousLesModeles() const
{
    QStringList noms =
        db_.columnTexts(QStringLiteral("SELECT cm_libelle FROM contratsmodeles ORDER BY cm_libelle ASC;"));
    // A null label read from a row is listed as an empty text.
    for (QString &nom : noms)
        nom = texte(nom);
    return noms;
}

QList<QVariantMap> ContratsModeles::listeLesModeles_v4() const
{
    QList<QVariantMap> rows;
    // With no rows, an empty list is returned without running the join.
    if (compteLesEnregistrements(QStringLiteral("contratsmodeles")) == 0)
        return rows;
    // The labels come with the rows: one read for the whole list.
    sql::Statement query = db_.prepare(QStringLiteral(
        "SELECT cm_id, cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures, cm_salaire_brut, "
        "cm_salaire_net, cm_employeur, cm_associer_frais, cm_fraistype_id, cm_frais_montant, cm_frais_details, "
        "cm_salaire_net_a_payer, job.e_emploi, "
        "CASE WHEN cm_emploi_id = 5 THEN ae.ae_type ELSE ct.ct_type END, emp.e_raison_sociale "
        "FROM contratsmodeles "
        "LEFT JOIN emplois job ON job.e_id = cm_emploi_id "
        "LEFT JOIN contratstypes ct ON ct.ct_id = cm_type_id "
        "LEFT JOIN autoentrepreneurtypes ae ON ae.ae_id = cm_type_id "
        "LEFT JOIN employeurs emp ON emp.e_id = cm_employeur "
        "ORDER BY cm_libelle ASC;"));
    while (query.next()) {
        const ModeleContrat m = lisModele(query);
        // Columns 14 to 16 are labels. The LEFT JOINs keep a template whose job, type or employer
        // has no row, and texte then shows an empty label. For job 5 the type label comes from
        // autoentrepreneurtypes, otherwise from contratstypes. Days and hours go in as text,
        // amounts and ids as numbers.
        rows.append({{QStringLiteral("Id"), m.id},
                     {QStringLiteral("Nom du modèle"), m.libelle},
                     {QStringLiteral("Emploi"), texte(query.columnText(14))},
                     {QStringLiteral("Type"), texte(query.columnText(15))},
                     {QStringLiteral("Jours"), QString::number(m.jours)},
                     {QStringLiteral("Heures"), QString::number(m.heures)},
                     {QStringLiteral("Salaire brut"), m.brut},
                     {QStringLiteral("Salaire net"), m.net},
                     {QStringLiteral("Employeur"), texte(query.columnText(16))},
                     {QStringLiteral("Associer Frais"), m.associerFrais},
                     {QStringLiteral("FraisType Id"), m.fraisTypeId},
                     {QStringLiteral("Frais Montant"), m.fraisMontant},
                     {QStringLiteral("Frais Note"), m.fraisDetails},
                     {QStringLiteral("Salaire net à payer"), m.netAPayer},
                     {QStringLiteral("Emploi Id"), m.emploiId},
                     {QStringLiteral("Type Id"), m.typeId},
                     {QStringLiteral("Employeur Id"), m.employeur}});
    }
    return rows;
}

ContenuModele ContratsModeles::contenuDuModeleDepuisEmployeurId(unsigned employeurId) const
{
    ContenuModele contenu;
    // Reads through the employer's e_contratmodele_id. Without such a template, or with an id no
    // template has, no row comes back and contenu keeps the values it was constructed with.
    sql::Statement query = db_.prepare(QStringLiteral(
        "SELECT cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures, cm_salaire_brut, cm_salaire_net "
        "FROM contratsmodeles JOIN employeurs ON e_contratmodele_id = cm_id WHERE employeurs.e_id = ?;"));
    query.bind(1, qint64(employeurId));
    if (query.next()) {
        contenu.emploiId = query.columnInt(0);
        contenu.typeId = query.columnInt(1);
        contenu.jours = query.columnInt(2);
        contenu.heures = query.columnInt(3);
        contenu.brut = query.columnDouble(4);
        contenu.net = query.columnDouble(5);
    }
    return contenu;
}

std::optional<ModeleContrat> ContratsModeles::modeleNomme(const QString &libelle) const
{
    // Ordered by id, so when two templates share a label, the one with the lowest id is returned.
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT %1 FROM contratsmodeles WHERE cm_libelle = ? ORDER BY cm_id;").arg(QLatin1String(colonnes)));
    query.bind(1, texte(libelle));
    if (!query.next())
        return std::nullopt;
    return lisModele(query);
}

std::optional<qint64> ContratsModeles::enregistreModele(const ModeleContrat &modele)
{
    if (!db_.exec(QStringLiteral("INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, "
                                 "cm_nbre_heures, cm_salaire_brut, cm_salaire_net, cm_employeur, cm_associer_frais, "
                                 "cm_fraistype_id, cm_frais_montant, cm_frais_details, cm_salaire_net_a_payer) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                  valeursDuModele(modele)))
        return std::nullopt;
    return db_.lastInsertRowId();
}

bool ContratsModeles::modifieModele(int id, const ModeleContrat &modele)
{
    std::vector<sql::Arg> valeurs = valeursDuModele(modele);
    valeurs.emplace_back(id);
    // The changes() check turns an id that no row has into false rather than a success.
    return db_.exec(QStringLiteral("UPDATE contratsmodeles SET cm_libelle = ?, cm_emploi_id = ?, cm_type_id = ?, "
                                   "cm_nbre_jours = ?, cm_nbre_heures = ?, cm_salaire_brut = ?, cm_salaire_net = ?, "
                                   "cm_employeur = ?, cm_associer_frais = ?, cm_fraistype_id = ?, "
                                   "cm_frais_montant = ?, cm_frais_details = ?, cm_salaire_net_a_payer = ? "
                                   "WHERE cm_id = ?;"),
                    valeurs)
           && db_.changes() == 1;
}

bool ContratsModeles::supprimeModele(int id)
{
    if (!db_.isOpen())
        return false;
    // Both statements run in one transaction, and the && chain stops at the first failure, before
    // commit.
    sql::Transaction transaction(db_);
    // No employer may keep naming a template that is gone.
    return transaction.isActive()
           && db_.exec(QStringLiteral("UPDATE employeurs SET e_contratmodele_id = 0 WHERE e_contratmodele_id = ?;"),
                       {id})
           && db_.exec(QStringLiteral("DELETE FROM contratsmodeles WHERE cm_id = ?;"), {id}) && transaction.commit();
}

QString ContratsModeles::titreFenetre() { return QStringLiteral("Gestion des modèles de contrats"); }

ResultatModele ContratsModeles::save(const QString &path, const SaisieModele &s)
{
    ResultatModele r;
    if (path.isEmpty()) {
        r.message = QStringLiteral(
            "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
        return r;
    }
    const std::optional<double> jours = Functions::lisNombreSaisi(s.jours, QStringLiteral("Jours"));
    // trunc also rejects a fraction below one: 0.5 days gives 0 and this message. A text that does
    // not read as a number gets the same message.
    if (!jours || std::trunc(*jours) == 0.0) {
        r.message = QStringLiteral("Le nombre de jours ne peut pas être égal à zéro.");
        r.champ = QStringLiteral("Jours");
        return r;
    }
    // Every result from here on is flagged to be reported. A state other than "ajout" or "modif"
    // returns here with no message and nothing written.
    r.aSignaler = true;
    if (s.etat != QStringLiteral("ajout") && s.etat != QStringLiteral("modif"))
        return r;
    const QString libelle = saisie::nom(s.libelle);
    if (libelle.isEmpty()) {
        r.message = QStringLiteral("Veuillez donner un nom à votre modèle.");
        r.champ = QStringLiteral("Nom du modèle");
        return r;
    }
    ModeleContrat m;
    struct Champ {
        const QString *texte;
        const char *nom;
        double *cible;
    };
    double heures = 0, frais = 0;
    // Each entry ties a typed text to its label and to where its value goes. The loop below fills
    // heures, the amounts of m and frais in this order, and stops at the first field that does not
    // read.
    const Champ champs[] = {{&s.heures, "Heures", &heures},
                            {&s.brut, "Salaire brut", &m.brut},
                            {&s.net, "Salaire net", &m.net},
                            {&s.netAPayer, "Net à payer", &m.netAPayer},
                            {&s.fraisMontant, "Montant", &frais}};
    for (const Champ &champ : champs) {
        // The expense's amount matters only when an expense is asked for.
        if (champ.cible == &frais && !s.associerFrais)
            continue;
        // Hours are a count, bound below in their own words; an amount past
        // what any amount is, too large.
        const QString nom = QString::fromUtf8(champ.nom);
        const std::optional<double> valeur = champ.cible == &heures
                                                 ? Functions::lisNombreSaisi(*champ.texte, nom, &r.message)
                                                 : Functions::lisMontantSaisi(*champ.texte, nom, &r.message);
        if (!valeur) {
            r.champ = nom;
            return r;
        }
        *champ.cible = *valeur;
    }
    // When both are negative, Jours is the field named.
    if (*jours < 0 || heures < 0) {
        r.champ = *jours < 0 ? QStringLiteral("Jours") : QStringLiteral("Heures");
        r.message = fichiers::negatif(r.champ);
        return r;
    }
    // More would make the dossier refuse to open.
    if (*jours > fichiers::compteMaximal || heures > fichiers::compteMaximal) {
        r.champ = *jours > fichiers::compteMaximal ? QStringLiteral("Jours") : QStringLiteral("Heures");
        r.message = fichiers::depassement(r.champ);
        return r;
    }
    m.libelle = libelle;
    m.emploiId = s.emploiId;
    m.typeId = s.typeId;
    // Fractions are dropped, so 2.9 days are stored as 2.
    m.jours = int(std::trunc(*jours));
    m.heures = int(std::trunc(heures));
    m.employeur = s.employeurId;
    m.associerFrais = s.associerFrais ? 1 : 0;
    m.fraisTypeId = s.fraisTypeId;
    m.fraisMontant = frais;
    m.fraisDetails = s.fraisDetails;

    // Uses a connection of its own on path, opened read-write.
    ContratsModeles modeles;
    if (!modeles.db().open(path, sql::OpenMode::ReadWrite)) {
        r.message = messagesdossier::echecEcriture(path);
        return r;
    }
    // The days and hours of every other template with these: past
    // fichiers::totalMaximal the dossier would not open again.
    const bool ajout = s.etat == QStringLiteral("ajout");
    // An edit leaves out its own row, so its old days and hours are not counted alongside the new
    // ones.
    sql::Statement totaux = modeles.db().prepare(
        ajout ? QStringLiteral("SELECT TOTAL(cm_nbre_jours), TOTAL(cm_nbre_heures) FROM contratsmodeles;")
              : QStringLiteral("SELECT TOTAL(cm_nbre_jours), TOTAL(cm_nbre_heures) FROM contratsmodeles "
                               "WHERE cm_id <> ?;"));
    if (!ajout)
        totaux.bindAll({s.id});
    if (!totaux.next()) {
        r.message = messagesdossier::echecEcriture(path);
        return r;
    }
    const double totalMaximal = double(fichiers::totalMaximal);
    // TOTAL gives 0.0 on an empty table, so a first template is compared on its own values.
    // Example: other templates at 100 days plus 5 new days gives 105, which is compared with
    // totalMaximal.
    if (totaux.columnDouble(0) + m.jours > totalMaximal || totaux.columnDouble(1) + m.heures > totalMaximal) {
        r.champ = totaux.columnDouble(0) + m.jours > totalMaximal ? QStringLiteral("Jours") : QStringLiteral("Heures");
        r.message = fichiers::depassementDuTotal(r.champ, QStringLiteral("tous les modèles"));
        return r;
    }
    // Read to its end before the write, which would not be committed meanwhile.
    totaux.finalize();
    // On insert, r.id is the new row's id, or 0 on failure. On edit it stays the form's id
    // whatever the outcome.
    if (s.etat == QStringLiteral("ajout")) {
        const std::optional<qint64> id = modeles.enregistreModele(m);
        r.ecrit = id.has_value();
        r.id = id.value_or(0);
    } else {
        r.ecrit = modeles.modifieModele(s.id, m);
        r.id = s.id;
    }
    // Every failed write, including an edit of an id that no row has, gets the same message.
    if (!r.ecrit)
        r.message = messagesdossier::echecEcriture(path);
    return r;
}

ModeleContrat ContratsModeles::modele() const
{
    // Only the eight constructor values are copied; id, the expense fields and the net to pay keep
    // ModeleContrat's defaults.
    ModeleContrat m;
    m.libelle = libelle_;
    m.emploiId = emploiId_;
    m.typeId = typeId_;
    m.jours = nombreJours_;
    m.heures = nombreHeures_;
    m.brut = salaireBrut_;
    m.net = salaireNet_;
    m.employeur = employeur_;
    return m;
}
