#include "datafile/NombresFinis.h"

#include "base/Functions.h"

#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace fichiers {

namespace {

using Borne = NombreNonFini::Nature;

struct Colonne {
    const char *nom;
    // What a bounded column holds, from minimum to maximum; Infini for any other number.
    Borne borne = Borne::Infini;
    double maximum = 0;
    // Its total over the table must stay within totalMaximal.
    bool totalBorne = false;
    // The rows the bound applies to, a fixed condition; every row when null.
    const char *lignes = nullptr;
    double minimum = 0;
};

struct ColonnesNumeriques {
    const char *table;
    std::vector<Colonne> colonnes;
};

// Hours or days: each row bound, and their total over the table.
Colonne heuresOuJours(const char *nom, qint64 maximum = compteMaximal)
{
    return {nom, Borne::Compte, double(maximum), true};
}

// A period of sick leave counts the days between two dates the user picks,
// and no two periods overlap: their days are bound by their total only.
constexpr qint64 joursDePeriodes = totalMaximal;

// An amount, in euros (or the kilometres of a mileage expense): no more
// than the forms take, below or above zero, so that no sum of them prints a
// figure of hundreds of digits, nor one that another reader saturates.
Colonne montant(const char *nom)
{
    return {nom, Borne::Montant, Functions::montantMaximal, false, nullptr, -Functions::montantMaximal};
}

// A coordinate of a position, in degrees, from -maximum to maximum.
Colonne coordonnee(const char *nom, Borne borne, int maximum)
{
    return {nom, borne, double(maximum), false, nullptr, -double(maximum)};
}

// A bound below only.
constexpr double sansMaximum = std::numeric_limits<double>::max();

// The discounts of each kind, the kind read as every reader reads it
// (sqlite3_column_int: the number a text or a blob starts with, 0 for NULL,
// the low 32 bits of a larger integer), so that a bound holds wherever the
// readers apply it: '1abc' or 4294967297 is a discount in euros.
constexpr const char *remiseEnPourcentage = "(ifnull(CAST(\"r_type\" AS INTEGER), 0) & 4294967295) = 0";
constexpr const char *remiseEnEuros = "(ifnull(CAST(\"r_type\" AS INTEGER), 0) & 4294967295) = 1";

// The columns figures are computed from: every amount, rate and coordinate
// (the REAL columns) and the hours, days, counts, percentages and years
// stored as integers, with the columns the upgrade pass adds. Ids and flags,
// only ever compared, are left out. Only these fixed names enter the
// statements.
const std::vector<ColonnesNumeriques> &colonnesNumeriques()
{
    static const std::vector<ColonnesNumeriques> colonnes = {
        {"abattements", {{"a_pourcentage", Borne::Pourcentage, 100}}},
        {"utilisateur",
         {montant("u_srj_valide"),
          {"u_taux_valide", Borne::Allocation, allocationMaximale},
          {"u_nbre_enfants", Borne::Enfants, enfantsMaximum},
          {"u_vehicule_puissance", Borne::Puissance, puissanceMaximale},
          coordonnee("u_latitude", Borne::Latitude, latitudeMaximale),
          coordonnee("u_longitude", Borne::Longitude, longitudeMaximale),
          // The rate of tax withheld, in percent.
          {"u_pas", Borne::Pourcentage, 100}}},
        {"contrats",
         {heuresOuJours("c_nbre_heures"), montant("c_salaire_brut"), montant("c_salaire_net"),
          heuresOuJours("c_nbre_jours"), montant("c_salaire_net_a_payer"), {"c_annee_encaissement"},
          {"c_pas", Borne::Pourcentage, 100}}},
        {"contratsmodeles",
         {heuresOuJours("cm_nbre_jours"), heuresOuJours("cm_nbre_heures"), montant("cm_salaire_brut"),
          montant("cm_salaire_net"), montant("cm_frais_montant"), montant("cm_salaire_net_a_payer")}},
        {"securitesociale",
         {heuresOuJours("ss_nbre_jours", joursDePeriodes), heuresOuJours("ss_nbre_jours_suspendus", joursDePeriodes),
          heuresOuJours("ss_incidence_heures", joursDePeriodes),
          heuresOuJours("ss_incidence_periode", joursDePeriodes), montant("ss_total_ij")}},
        {"employeurs",
         {coordonnee("e_latitude", Borne::Latitude, latitudeMaximale),
          coordonnee("e_longitude", Borne::Longitude, longitudeMaximale)}},
        {"frais", {montant("f_montant")}},
        // Only the current period's days are read, one at a time.
        {"periodes",
         {{"p_conges", Borne::Compte, compteMaximal},
          {"p_franchise_salaires", Borne::Compte, compteMaximal},
          {"p_attente", Borne::Compte, compteMaximal}}},
        {"congeshistorique", {montant("ch_montant")}},
        {"fiscalitehistorique", {montant("fh_montant")}},
        {"assedichistorique", {montant("ah_montant")}},
        {"prestationstypes", {montant("pt_montant")}},
        // A discount in percent takes at most all; a fixed discount is an
        // amount, which a quote takes off its total: never below 0.
        {"remises",
         {{"r_montant", Borne::Pourcentage, 100, false, remiseEnPourcentage},
          {"r_montant", Borne::Remise, sansMaximum, false, remiseEnEuros}, montant("r_montant")}},
        {"delais", {{"d_nombre", Borne::Delai, compteMaximal}}},
        {"propositionslibelles", {montant("pl_charges_montant")}},
        {"propositions", {{"p_nbre_personnes", Borne::Personnes, compteMaximal}}},
        {"droitsvoisins", {montant("dv_montant")}},
    };
    return colonnes;
}

QString guillemets(const char *nom) { return QStringLiteral("\"%1\"").arg(QLatin1String(nom)); }

// A bound as an SQL literal that reads back as the same double.
QString litteral(double bound) { return QString::number(bound, 'g', 17); }

// The column, or null outside the rows its bound applies to.
QString bornee(const Colonne &c)
{
    return c.lignes ? QStringLiteral("CASE WHEN %1 THEN %2 END").arg(QLatin1String(c.lignes), guillemets(c.nom))
                    : guillemets(c.nom);
}

// Finite numbers, and a little less: what lies between these bounds needs
// no closer look (a literal at the largest double could read as infinite).
const QString plusGrandNombre = QStringLiteral("1e308");

// True for a value that needs a closer look: a text or a blob (they sort
// after every number), a number out of its bounds or infinite. NULL is none.
QString aRegarder(const Colonne &c)
{
    const QString nom = guillemets(c.nom);
    const QString fini = QStringLiteral("%1 NOT BETWEEN -%2 AND %2").arg(nom, plusGrandNombre);
    if (c.borne == Borne::Infini)
        return fini;
    const QString horsBornes =
        QStringLiteral("%1 NOT BETWEEN %2 AND %3").arg(nom, litteral(c.minimum), litteral(c.maximum));
    return c.lignes ? QStringLiteral("%1 OR (%2 AND %3)").arg(fini, QLatin1String(c.lignes), horsBornes) : horsBornes;
}

// True when a table may hold a damaged number, read with comparisons only
// (and one sum when some of its columns have a bounded total), so that a
// sound table costs little more than one read of its values. A total of
// several columns stands for each of them: their values are then within
// their bounds, never negative.
QString soupcon(const QString &table, const std::vector<Colonne> &colonnes)
{
    QStringList gardes, totaux;
    for (const Colonne &c : colonnes) {
        gardes.append(aRegarder(c));
        if (c.totalBorne)
            totaux.append(QStringLiteral("ifnull(%1, 0)").arg(guillemets(c.nom)));
    }
    const QString garde = gardes.join(QStringLiteral(" OR "));
    if (totaux.isEmpty())
        return QStringLiteral("EXISTS (SELECT 1 FROM \"%1\" WHERE %2)").arg(table, garde);
    return QStringLiteral("(SELECT TOTAL(CASE WHEN %1 THEN 1e300 ELSE %2 END) FROM \"%3\") > %4")
        .arg(garde, totaux.join(QStringLiteral(" + ")), table)
        .arg(totalMaximal);
}

// The exact search, row by row, in a table under suspicion.

// True for a text, a blob or +inf: they sort after every number.
QString apresLesNombres(const QString &colonne) { return QStringLiteral("%1 >= 9e999").arg(colonne); }

// True for a value that the readers would take as infinite: an infinite real,
// or a text (or blob) whose leading number overflows, which CAST reads as
// sqlite3_column_double does. NaN cannot be stored: SQLite keeps it as NULL.
QString infini(const QString &colonne)
{
    return QStringLiteral("((%1 AND abs(CAST(%2 AS REAL)) = 9e999) OR %2 <= -9e999)")
        .arg(apresLesNombres(colonne), colonne);
}

// True for a text that is not a number in full, blanks around it aside: the
// column's value, with no affinity of its own (the unary +), is compared with
// its number, so that SQLite turns it into that number only when the whole
// text spells one, as it does when it stores a text in a number column.
QString texteAutreQuUnNombre(const QString &colonne)
{
    return QStringLiteral("(typeof(%1) = 'text' AND NOT CAST(%1 AS NUMERIC) = +%1)").arg(colonne);
}

// True for a text that starts with a number, which every reader takes for it
// (SQLite reads the longest number at its head, after blanks).
QString commenceParUnNombre(const QString &colonne)
{
    const QString tete = QStringLiteral("ltrim(%1, ' ' || char(9, 10, 11, 12, 13))").arg(colonne);
    return QStringLiteral("(%1 GLOB '[0-9]*' OR %1 GLOB '[-+][0-9]*' OR %1 GLOB '.[0-9]*' OR %1 GLOB '[-+].[0-9]*')")
        .arg(tete);
}

// A number followed by a text ('12abc', '12 heures'): read as that number,
// shown as the text.
QString nombreSuiviDUnTexte(const QString &colonne)
{
    return QStringLiteral("(%1 AND %2)").arg(texteAutreQuUnNombre(colonne), commenceParUnNombre(colonne));
}

// A text that holds no number, which every reader counts 0: empty or blank,
// NaN and the infinities as other programs write them, any word.
QString texteSansNombre(const QString &colonne)
{
    return QStringLiteral("(%1 AND NOT %2)").arg(texteAutreQuUnNombre(colonne), commenceParUnNombre(colonne));
}

QString binaire(const QString &colonne) { return QStringLiteral("typeof(%1) = 'blob'").arg(colonne); }

// True for a value below its bound's minimum or above its maximum; a text is
// taken as the number it starts with, as the readers take it.
QString horsBornes(const QString &colonne, double minimum, double maximum)
{
    return QStringLiteral("(%1 < %2 OR (%1 > %3 AND (CAST(%1 AS REAL) < %2 OR CAST(%1 AS REAL) > %3)))")
        .arg(colonne, litteral(minimum), litteral(maximum));
}

// Where the damage lies in a table under suspicion: the first column
// holding an infinite value, else the first holding a count out of its
// bounds, else the first holding a number followed by a text, else the first
// holding a blob, else the first whose total is past its bound. A text that
// holds no number is noted when nothing else is found.
std::optional<NombreNonFini> chercheDansLaTable(const sql::Connection &db, const QString &table,
                                               const std::vector<Colonne> &colonnes, bool &texteCompteZero)
{
    const int n = int(colonnes.size());
    // Each kind of damage, in the order it is told, and what it is found by.
    const std::function<QString(const Colonne &)> recherches[] = {
        [](const Colonne &c) { return infini(guillemets(c.nom)); },
        [](const Colonne &c) {
            return c.borne == Borne::Infini ? QString() : horsBornes(bornee(c), c.minimum, c.maximum);
        },
        [](const Colonne &c) { return nombreSuiviDUnTexte(guillemets(c.nom)); },
        [](const Colonne &c) { return binaire(guillemets(c.nom)); },
    };
    const NombreNonFini::Nature natures[] = {Borne::Infini, Borne::Infini, Borne::Texte, Borne::Binaire};
    constexpr int nombreDeRecherches = int(std::size(recherches));
    QStringList cas, textes, totaux;
    for (int r = 0; r < nombreDeRecherches; ++r)
        for (int i = 0; i < n; ++i) {
            const QString condition = recherches[r](colonnes[i]);
            if (!condition.isEmpty())
                cas.append(QStringLiteral("WHEN %1 THEN %2").arg(condition).arg(r * n + i));
        }
    for (int i = 0; i < n; ++i) {
        textes.append(texteSansNombre(guillemets(colonnes[i].nom)));
        totaux.append(QStringLiteral("TOTAL(%1)").arg(guillemets(colonnes[i].nom)));
    }
    const int sansNombre = nombreDeRecherches * n;
    cas.append(QStringLiteral("WHEN %1 THEN %2").arg(textes.join(QStringLiteral(" OR "))).arg(sansNombre));
    sql::Statement q = db.prepare(QStringLiteral("SELECT MIN(CASE %1 END), %2 FROM \"%3\";")
                                      .arg(cas.join(QLatin1Char(' ')), totaux.join(QStringLiteral(", ")), table));
    if (!q.next())
        return std::nullopt;
    const auto abime = [&](int i, NombreNonFini::Nature nature) {
        return NombreNonFini{table, QString::fromLatin1(colonnes[i].nom), nature};
    };
    const int trouve = q.isNull(0) ? -1 : q.columnInt(0);
    if (trouve >= 0 && trouve < sansNombre) {
        const int r = trouve / n, i = trouve % n;
        // Out of its bounds: the column's own kind.
        return abime(i, r == 1 ? colonnes[i].borne : natures[r]);
    }
    if (trouve == sansNombre)
        texteCompteZero = true;
    for (int k = 0; k < n; ++k)
        if (colonnes[k].totalBorne && q.columnDouble(1 + k) > double(totalMaximal))
            return abime(k, Borne::Total);
    return std::nullopt;
}

} // namespace

ExamenDesNombres examineLesNombres(const sql::Connection &db, const ColonnesDesTables &presentes)
{
    ExamenDesNombres examen;
    struct Examinee {
        QString table;
        std::vector<Colonne> colonnes;
    };
    std::vector<Examinee> examinees;
    QStringList soupcons;
    for (const ColonnesNumeriques &t : colonnesNumeriques()) {
        const QString table = QString::fromLatin1(t.table);
        const auto colonnesDuFichier = presentes.constFind(table);
        if (colonnesDuFichier == presentes.cend())
            continue;
        Examinee e{table, {}};
        for (const Colonne &c : t.colonnes)
            if (colonnesDuFichier->contains(QString::fromLatin1(c.nom)))
                e.colonnes.push_back(c);
        if (e.colonnes.empty())
            continue;
        soupcons.append(soupcon(table, e.colonnes));
        examinees.push_back(std::move(e));
    }
    if (!db.isOpen() || examinees.empty())
        return examen;

    // One statement reads every table once; only a table under suspicion is
    // searched again, row by row, to tell where its damage lies.
    sql::Statement q = db.prepare(QStringLiteral("SELECT %1;").arg(soupcons.join(QStringLiteral(", "))));
    if (!q.next())
        return examen;
    for (int i = 0; i < int(examinees.size()); ++i) {
        if (q.columnInt(i) != 1)
            continue;
        examen.abime = chercheDansLaTable(db, examinees[i].table, examinees[i].colonnes, examen.texteCompteZero);
        // What follows a refusal is never read.
        if (examen.abime)
            return examen;
    }
    return examen;
}

ExamenDesNombres examineLesNombres(const sql::Connection &db, const QStringList &tables)
{
    if (!db.isOpen())
        return {};
    // The columns of every table looked at, in one read of the schema.
    QStringList noms;
    for (const ColonnesNumeriques &t : colonnesNumeriques())
        if (tables.isEmpty() || tables.contains(QLatin1String(t.table)))
            noms.append(QStringLiteral("'%1'").arg(QLatin1String(t.table)));
    ColonnesDesTables presentes;
    sql::Statement schema = db.prepare(
        QStringLiteral("SELECT lower(m.name), lower(p.name) FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                       "WHERE m.type = 'table' AND m.sql NOT LIKE 'CREATE VIRTUAL%' AND lower(m.name) IN (%1);")
            .arg(noms.join(QLatin1Char(','))));
    while (schema.next())
        presentes[schema.columnText(0)].insert(schema.columnText(1));
    return examineLesNombres(db, presentes);
}

std::optional<NombreNonFini> premierNombreNonFini(const sql::Connection &db, const QStringList &tables)
{
    return examineLesNombres(db, tables).abime;
}

QString descriptionNombreNonFini(const NombreNonFini &nombre)
{
    QString contenu;
    switch (nombre.nature) {
    case NombreNonFini::Nature::Compte:
        contenu = QStringLiteral("un nombre d'heures ou de jours négatif ou démesuré");
        break;
    case NombreNonFini::Nature::Personnes:
        contenu = QStringLiteral("un nombre de personnes négatif ou démesuré");
        break;
    case NombreNonFini::Nature::Pourcentage:
        contenu = QStringLiteral("un pourcentage qui n'est pas compris entre 0 et 100");
        break;
    case NombreNonFini::Nature::Total:
        contenu = QStringLiteral("des nombres d'heures ou de jours dont le total est démesuré");
        break;
    case NombreNonFini::Nature::Allocation:
        contenu = QStringLiteral("une allocation journalière négative ou démesurée");
        break;
    case NombreNonFini::Nature::Enfants:
        contenu = QStringLiteral("un nombre d'enfants négatif ou démesuré");
        break;
    case NombreNonFini::Nature::Puissance:
        contenu = QStringLiteral("une puissance de véhicule négative ou démesurée");
        break;
    case NombreNonFini::Nature::Delai:
        contenu = QStringLiteral("un délai négatif ou démesuré");
        break;
    case NombreNonFini::Nature::Latitude:
        contenu = QStringLiteral("une latitude qui n'est pas comprise entre -90 et 90");
        break;
    case NombreNonFini::Nature::Longitude:
        contenu = QStringLiteral("une longitude qui n'est pas comprise entre -180 et 180");
        break;
    case NombreNonFini::Nature::Remise:
        contenu = QStringLiteral("une remise en euros négative");
        break;
    case NombreNonFini::Nature::Montant:
        contenu = QStringLiteral("un montant démesuré");
        break;
    case NombreNonFini::Nature::Texte:
        contenu = QStringLiteral("un nombre suivi d'un texte, qui n'est pas un nombre valable");
        break;
    case NombreNonFini::Nature::Binaire:
        contenu = QStringLiteral("des données binaires, qui ne sont pas un nombre valable");
        break;
    case NombreNonFini::Nature::Infini:
        contenu = QStringLiteral("une valeur infinie, qui n'est pas un nombre valable");
        break;
    }
    return QStringLiteral("la colonne « %1 » de la table « %2 » contient %3").arg(nombre.colonne, nombre.table, contenu);
}

QString depassement(const QString &champ, qint64 maximum)
{
    return QStringLiteral("« %1 » ne peut pas dépasser %2.").arg(champ, Functions::nombre(double(maximum), 0));
}

QString negatif(const QString &champ) { return QStringLiteral("« %1 » ne peut pas être négatif.").arg(champ); }

QString refusHorsBornes(const QString &champ, double valeur, qint64 maximum)
{
    if (valeur < 0)
        return negatif(champ);
    if (valeur > double(maximum))
        return depassement(champ, maximum);
    return QString();
}

QString depassementDuTotal(const QString &champ, const QString &ensemble)
{
    return QStringLiteral("Le total des « %1 » de %2 ne peut pas dépasser %3.")
        .arg(champ, ensemble, Functions::nombre(double(totalMaximal), 0));
}

QString refusNombreNonFini(const NombreNonFini &nombre, const QString &nom)
{
    return QStringLiteral("Le fichier %1 est endommagé : %2. Il ne sera pas ouvert par Tramelo, et il a été laissé "
                          "tel quel.")
        .arg(nom, descriptionNombreNonFini(nombre));
}

} // namespace fichiers
