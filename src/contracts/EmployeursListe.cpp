/*
 * Reads the employers screen's values from a dossier opened read-only and turns them into plain
 * rows, pie slices and sums. One query, requeteListe, selects every employer column plus its
 * contract count in the order of Colonne, and ligneDepuis copies a result row into an
 * EmployerListRow by those indices. The list, the one-employer lookup and the pie chart each open
 * their own connection; cumulsPour feeds grilleDesCumuls, which labels the four sums.
 * EmployerListRow::valeur maps a list column identifier back to text for trie to compare, and two
 * helpers convert colours between stored text and QColor.
 */
#include "contracts/EmployeursListe.h"

#include "base/Sqlite.h"

#include <QCollator>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The enumerators follow the column order of requeteListe's SELECT, so each is both the result
// index ligneDepuis reads and the code valeur switches on: adding or moving a selected column
// means moving its enumerator too, or every later field shifts by one.
enum Colonne {
    Id, RaisonSociale, Adresse, CodePostal, Commune, Email, Interlocuteur, Telephone, Fax, ContratModeleId, Siret,
    Licence, Conventionne, Couleur, Latitude, Longitude, Guso, QualiteId, NumeroGuso, Prospect, Ape, TotalContrats,
};

// Contracts are counted in one pass over the table, not once per employer.
const QString requeteListe = QStringLiteral(
    "SELECT e_id, e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, e_interlocuteur, e_telephone, "
    "e_fax, e_contratmodele_id, e_no_siret, e_no_licence_spectacle, e_conventionne, e_couleur, e_latitude, "
    "e_longitude, e_guso, e_qualite_id, e_no_guso, e_prospect, e_code_ape, IFNULL(n, 0) AS total_contrats "
    "FROM employeurs LEFT JOIN (SELECT c_employeur_id, COUNT(*) AS n FROM contrats GROUP BY c_employeur_id) "
    "ON c_employeur_id = e_id");

// Turns a NULL column into the empty, non-null text, so a row's texts never look like the null
// text valeur returns for an identifier it does not know.
QString texte(const sql::Statement &query, int colonne)
{
    const QString valeur = query.columnText(colonne);
    return valeur.isNull() ? QStringLiteral("") : valeur;
}

EmployerListRow ligneDepuis(const sql::Statement &query)
{
    EmployerListRow row;
    row.id = query.columnInt(Id);
    row.enseigne = texte(query, RaisonSociale);
    row.adresse = texte(query, Adresse);
    row.codePostal = texte(query, CodePostal);
    row.commune = texte(query, Commune);
    row.email = texte(query, Email);
    row.interlocuteur = texte(query, Interlocuteur);
    row.telephone = texte(query, Telephone);
    row.fax = texte(query, Fax);
    row.contratModeleId = query.columnInt(ContratModeleId);
    row.siret = texte(query, Siret);
    row.licenceSpectacle = texte(query, Licence);
    row.conventionne = query.columnInt(Conventionne);
    row.couleur = texte(query, Couleur);
    row.latitude = query.columnDouble(Latitude);
    row.longitude = query.columnDouble(Longitude);
    row.isGuso = query.columnInt(Guso);
    row.qualiteId = query.columnInt(QualiteId);
    row.numeroGuso = texte(query, NumeroGuso);
    row.totalContrats = query.columnInt(TotalContrats);
    row.ape = texte(query, Ape);
    return row;
}

// Reads never create the dossier.
sql::Connection lecture(const QString &path)
{
    return sql::Connection(path, sql::OpenMode::ReadOnly);
}

// The number a text starts with, after blanks: "56\n" is 56, "x" is nothing.
std::optional<double> nombreEnTete(const QString &partie)
{
    // Only the leading number counts and the rest is ignored: "12.5abc" gives 12.5, "-3" gives -3,
    // ".5" gives 0.5, and "abc" or an empty part gives nothing.
    static const QRegularExpression nombre(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = nombre.match(partie);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

} // namespace

QString EmployerListRow::valeur(const QString &colonne) const
{
    // Both "Is Guso" and "GUSO" name the same field, and "Is Prospect" gives the contract count; a
    // name absent from the table yields -1, which no case matches, so the default returns a null
    // text.
    static const QHash<QString, int> colonnes = {
        {QStringLiteral("Id"), Id},
        {QStringLiteral("Enseigne"), RaisonSociale},
        {QStringLiteral("Adresse"), Adresse},
        {QStringLiteral("Code Postal"), CodePostal},
        {QStringLiteral("Commune"), Commune},
        {QStringLiteral("Email"), Email},
        {QStringLiteral("Interlocuteur"), Interlocuteur},
        {QStringLiteral("Telephone"), Telephone},
        {QStringLiteral("Fax"), Fax},
        {QStringLiteral("ContratModeleId"), ContratModeleId},
        {QStringLiteral("Siret"), Siret},
        {QStringLiteral("Licence Spectacle"), Licence},
        {QStringLiteral("Conventionne"), Conventionne},
        {QStringLiteral("Couleur"), Couleur},
        {QStringLiteral("Latitude"), Latitude},
        {QStringLiteral("Longitude"), Longitude},
        {QStringLiteral("Is Guso"), Guso},
        {QStringLiteral("GUSO"), Guso},
        {QStringLiteral("Qualité Id"), QualiteId},
        {QStringLiteral("Numéro Guso"), NumeroGuso},
        {QStringLiteral("Is Prospect"), TotalContrats},
        {QStringLiteral("APE"), Ape},
    };
    switch (colonnes.value(colonne, -1)) {
    case Id: return QString::number(id);
    case RaisonSociale: return enseigne;
    case Adresse: return adresse;
    case CodePostal: return codePostal;
    case Commune: return commune;
    case Email: return email;
    case Interlocuteur: return interlocuteur;
    case Telephone: return telephone;
    case Fax: return fax;
    case ContratModeleId: return QString::number(contratModeleId);
    case Siret: return siret;
    case Licence: return licenceSpectacle;
    case Conventionne: return QString::number(conventionne);
    case Couleur: return couleur;
    case Latitude: return QString::number(latitude, 'f', 6);
    case Longitude: return QString::number(longitude, 'f', 6);
    case Guso: return QString::number(isGuso);
    case QualiteId: return QString::number(qualiteId);
    case NumeroGuso: return numeroGuso;
    case TotalContrats: return QString::number(totalContrats);
    case Ape: return ape;
    default: return QString();
    }
}

namespace employeurs {

QList<EmployerListRow> listeLesEmployeurs(const QString &path)
{
    QList<EmployerListRow> rows;
    if (path.isEmpty())
        return rows;
    const sql::Connection db = lecture(path);
    // ORDER BY follows the LEFT JOIN's ON clause; with no COLLATE, SQLite compares names bytewise,
    // so uppercase names come before lowercase ones.
    sql::Statement query = db.prepare(requeteListe + QStringLiteral(" ORDER BY e_raison_sociale ASC;"));
    while (query.next())
        rows.append(ligneDepuis(query));
    return rows;
}

std::optional<EmployerListRow> employeur(const QString &path, int id)
{
    if (path.isEmpty())
        return std::nullopt;
    const sql::Connection db = lecture(path);
    // The WHERE clause filters the joined rows by the id bound at placeholder 1; only the first
    // match is read.
    sql::Statement query = db.prepare(requeteListe + QStringLiteral(" WHERE e_id = ?;"));
    query.bind(1, id);
    if (!query.next())
        return std::nullopt;
    return ligneDepuis(query);
}

QList<LabelAmountRecord> donneesDuCamembert(const QString &path)
{
    QList<LabelAmountRecord> tranches;
    if (path.isEmpty())
        return tranches;
    const sql::Connection db = lecture(path);
    // The WHERE on c_employeur_id = e_id makes the join inner, so contracts whose employer is gone
    // are left out along with employers that have none.
    sql::Statement query = db.prepare(QStringLiteral(
        "SELECT SUM(c_salaire_brut), e_raison_sociale FROM contrats JOIN employeurs WHERE c_employeur_id = e_id "
        "GROUP BY e_raison_sociale ORDER BY e_raison_sociale ASC;"));
    while (query.next()) {
        const QString nom = query.columnText(1);
        tranches.append({nom.isNull() ? QStringLiteral("") : nom, query.columnDouble(0), false});
    }
    return tranches;
}

bool trancheVisible(const LabelAmountRecord &tranche) { return tranche.amount.value_or(0) > 0; }

std::optional<CumulsEmployeur> cumulsPour(const QString &path, int employeurId)
{
    // Without a path the sums are zeros rather than empty, so the grid shows 0 everywhere instead
    // of blanks.
    if (path.isEmpty())
        return CumulsEmployeur{};
    const sql::Connection db = lecture(path);
    sql::Statement query = db.prepare(QStringLiteral(
        "SELECT SUM(c_nbre_heures) AS total_heures, SUM(c_nbre_jours) AS total_jours, SUM(c_salaire_brut) AS "
        "total_salaires_bruts, SUM(c_salaire_net) AS total_salaires_nets FROM contrats WHERE c_employeur_id = ?;"));
    query.bind(1, employeurId);
    // A sum always gives its row: none means the query failed, whose zeros
    // would pass for the employer's figures.
    if (!query.next())
        return std::nullopt;
    CumulsEmployeur cumuls;
    cumuls.heures = query.columnInt64(0);
    cumuls.jours = query.columnInt64(1);
    cumuls.salairesBruts = query.columnDouble(2);
    cumuls.salairesNets = query.columnDouble(3);
    return cumuls;
}

QList<LabelAmountRecord> grilleDesCumuls(const std::optional<CumulsEmployeur> &cumuls)
{
    // Each grid row passes an accessor for its field; montant applies it only when figures exist
    // and converts the result to double, so the amounts are all empty or all set.
    auto montant = [&](auto valeur) -> std::optional<double> {
        if (!cumuls)
            return std::nullopt;
        return double(valeur(*cumuls));
    };
    // The third member marks days and hours as whole numbers, which the report prints without
    // decimals.
    return {
        {QStringLiteral("Journées"), montant([](const CumulsEmployeur &c) { return c.jours; }), true},
        {QStringLiteral("Heures"), montant([](const CumulsEmployeur &c) { return c.heures; }), true},
        {QStringLiteral("Salaires bruts"), montant([](const CumulsEmployeur &c) { return c.salairesBruts; }), false},
        {QStringLiteral("Salaires nets"), montant([](const CumulsEmployeur &c) { return c.salairesNets; }), false},
    };
}

void trie(QList<EmployerListRow> &rows, const prefs::SortDescriptors &ordre)
{
    if (ordre.isEmpty())
        return;
    static const QSet<QString> numeriques = {
        QStringLiteral("Id"), QStringLiteral("ContratModeleId"), QStringLiteral("Conventionne"),
        QStringLiteral("Latitude"), QStringLiteral("Longitude"), QStringLiteral("Is Guso"), QStringLiteral("GUSO"),
        QStringLiteral("Qualité Id"), QStringLiteral("Is Prospect"),
    };
    // French collation, case-insensitive, with numeric mode so digit runs compare by value: "Salle
    // 9" sorts before "Salle 10".
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(rows.begin(), rows.end(), [&](const EmployerListRow &a, const EmployerListRow &b) {
        for (const prefs::SortDescriptor &d : ordre) {
            const QString va = a.valeur(d.key);
            const QString vb = b.valeur(d.key);
            int c = 0;
            // Numeric columns compare their texts as numbers, and a text that does not parse
            // counts as 0; every other column goes through the collator.
            if (numeriques.contains(d.key)) {
                const double na = va.toDouble(), nb = vb.toDouble();
                c = na < nb ? -1 : (na > nb ? 1 : 0);
            } else {
                c = collator.compare(va, vb);
            }
            // The first descriptor that finds a difference decides, reversed when it is
            // descending; rows equal on every key return false, which stable_sort needs to keep
            // them in their current order.
            if (c != 0)
                return d.ascending ? c < 0 : c > 0;
        }
        return false;
    });
}

QColor couleurDepuisTexte(const QString &stocke)
{
    const QStringList parties = stocke.split(QLatin1Char(','));
    double composantes[3] = {0, 0, 0};
    // Parts beyond the third are ignored and missing ones stay 0; each is scaled from 0–255 to 0–1
    // and clamped, and a non-finite number reads as 0. Example: "255,128,x" gives red 1.0, green
    // about 0.502, blue 0; "300,-5" gives red 1.0, green 0, blue 0.
    for (int i = 0; i < 3 && i < parties.size(); ++i) {
        const double valeur = nombreEnTete(parties.at(i)).value_or(0);
        composantes[i] = std::isfinite(valeur) ? std::clamp(valeur / 255.0, 0.0, 1.0) : 0.0;
    }
    return QColor::fromRgbF(float(composantes[0]), float(composantes[1]), float(composantes[2]), 1.0f);
}

QString texteDeCouleur(const QColor &couleur)
{
    const QColor rgb = couleur.toRgb();
    // Converting with toRgb first yields red, green and blue whatever spec the colour was given
    // in; a fraction of 0.5 gives 127.5, which rounds to 128.
    auto octet = [](float f) { return int(std::round(double(f) * 255.0)); };
    return QStringLiteral("%1,%2,%3\n").arg(octet(rgb.redF())).arg(octet(rgb.greenF())).arg(octet(rgb.blueF()));
}

} // namespace employeurs
