#include "datafile/NombresFinis.h"

#include <vector>

namespace fichiers {

namespace {

struct ColonnesNumeriques {
    const char *table;
    std::vector<const char *> colonnes;
};

// The columns figures are computed from: every amount, rate and coordinate
// (the REAL columns) and the hours, days, counts, percentages and years
// stored as integers, with the columns the upgrade pass adds. Ids and flags,
// only ever compared, are left out: the search reads every contract at each
// opening, and each column adds to it. Only these fixed names enter the
// statements.
const std::vector<ColonnesNumeriques> colonnesNumeriques = {
    {"abattements", {"a_pourcentage"}},
    {"utilisateur",
     {"u_srj_valide", "u_taux_valide", "u_nbre_enfants", "u_vehicule_puissance", "u_latitude", "u_longitude",
      "u_pas"}},
    {"contrats",
     {"c_nbre_heures", "c_salaire_brut", "c_salaire_net", "c_nbre_jours", "c_salaire_net_a_payer",
      "c_annee_encaissement", "c_pas"}},
    {"contratsmodeles",
     {"cm_nbre_jours", "cm_nbre_heures", "cm_salaire_brut", "cm_salaire_net", "cm_frais_montant",
      "cm_salaire_net_a_payer"}},
    {"securitesociale",
     {"ss_nbre_jours", "ss_nbre_jours_suspendus", "ss_incidence_heures", "ss_incidence_periode", "ss_total_ij"}},
    {"employeurs", {"e_latitude", "e_longitude"}},
    {"frais", {"f_montant"}},
    {"periodes", {"p_attente"}},
    {"congeshistorique", {"ch_montant"}},
    {"fiscalitehistorique", {"fh_montant"}},
    {"assedichistorique", {"ah_montant"}},
    {"prestationstypes", {"pt_montant"}},
    {"remises", {"r_montant"}},
    {"delais", {"d_nombre"}},
    {"propositionslibelles", {"pl_charges_montant"}},
    {"propositions", {"p_nbre_personnes"}},
    {"droitsvoisins", {"dv_montant"}},
};

// True for a value that the readers would take as infinite: an infinite real,
// or a text (or blob) whose leading number overflows, which CAST reads as
// sqlite3_column_double does. NaN cannot be stored: SQLite keeps it as NULL.
// A text or a blob sorts after every number, so that the comparisons leave
// only them and +inf to the cast: a finite number costs two comparisons.
QString infini(const QString &colonne)
{
    return QStringLiteral("((\"%1\" >= 9e999 AND abs(CAST(\"%1\" AS REAL)) = 9e999) OR \"%1\" <= -9e999)")
        .arg(colonne);
}

} // namespace

std::optional<NombreNonFini> premierNombreNonFini(const sql::Connection &db, const QStringList &tables)
{
    if (!db.isOpen())
        return std::nullopt;
    for (const ColonnesNumeriques &t : colonnesNumeriques) {
        const QString table = QString::fromLatin1(t.table);
        if (!tables.isEmpty() && !tables.contains(table))
            continue;
        const QStringList presentes = db.columnTexts(QStringLiteral("SELECT name FROM pragma_table_info(?);"), {table});
        if (presentes.isEmpty())
            continue;
        QStringList colonnes;
        for (const char *c : t.colonnes)
            if (presentes.contains(QString::fromLatin1(c), Qt::CaseInsensitive))
                colonnes.append(QString::fromLatin1(c));
        if (colonnes.isEmpty())
            continue;
        // One pass over the table: the index of the first column holding such
        // a value on the first row that holds one.
        QStringList cas, conditions;
        for (int i = 0; i < colonnes.size(); ++i) {
            cas.append(QStringLiteral("WHEN %1 THEN %2").arg(infini(colonnes.at(i))).arg(i));
            conditions.append(infini(colonnes.at(i)));
        }
        sql::Statement q = db.prepare(QStringLiteral("SELECT CASE %1 END FROM \"%2\" WHERE %3 LIMIT 1;")
                                          .arg(cas.join(QLatin1Char(' ')), table,
                                               conditions.join(QStringLiteral(" OR "))));
        if (q.next()) {
            const int i = q.columnInt(0);
            if (i >= 0 && i < colonnes.size())
                return NombreNonFini{table, colonnes.at(i)};
        }
    }
    return std::nullopt;
}

QString descriptionNombreNonFini(const NombreNonFini &nombre)
{
    return QStringLiteral("la colonne « %1 » de la table « %2 » contient une valeur infinie, qui n'est pas un nombre "
                          "valable")
        .arg(nombre.colonne, nombre.table);
}

QString refusNombreNonFini(const sql::Connection &db, const QString &nom)
{
    const std::optional<NombreNonFini> nombre = premierNombreNonFini(db);
    if (!nombre)
        return QString();
    return QStringLiteral("Le fichier %1 est endommagé : %2. Il ne sera pas ouvert par Tramelo, et il a été laissé "
                          "tel quel.")
        .arg(nom, descriptionNombreNonFini(*nombre));
}

QString refusNombreNonFini(const QString &path, const QString &nom)
{
    return refusNombreNonFini(sql::Connection(path, sql::OpenMode::ReadOnly), nom);
}

} // namespace fichiers
