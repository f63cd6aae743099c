#include "datafile/NombresFinis.h"

#include <vector>

namespace fichiers {

namespace {

struct Colonne {
    const char *nom;
    // Hours or days: the largest value one row may hold; 0 for any other number.
    qint64 maximum = 0;
};

struct ColonnesNumeriques {
    const char *table;
    std::vector<Colonne> colonnes;
};

// A period of sick leave counts the days between two dates the user picks,
// and no two periods overlap: their days are bound by their total only.
constexpr qint64 joursDePeriodes = totalMaximal;

// The columns figures are computed from: every amount, rate and coordinate
// (the REAL columns) and the hours, days, counts, percentages and years
// stored as integers, with the columns the upgrade pass adds. Ids and flags,
// only ever compared, are left out: the search reads every contract at each
// opening, and each column adds to it. Only these fixed names enter the
// statements.
const std::vector<ColonnesNumeriques> colonnesNumeriques = {
    {"abattements", {{"a_pourcentage"}}},
    {"utilisateur",
     {{"u_srj_valide"}, {"u_taux_valide"}, {"u_nbre_enfants"}, {"u_vehicule_puissance"}, {"u_latitude"},
      {"u_longitude"}, {"u_pas"}}},
    {"contrats",
     {{"c_nbre_heures", compteMaximal}, {"c_salaire_brut"}, {"c_salaire_net"}, {"c_nbre_jours", compteMaximal},
      {"c_salaire_net_a_payer"}, {"c_annee_encaissement"}, {"c_pas"}}},
    {"contratsmodeles",
     {{"cm_nbre_jours", compteMaximal}, {"cm_nbre_heures", compteMaximal}, {"cm_salaire_brut"}, {"cm_salaire_net"},
      {"cm_frais_montant"}, {"cm_salaire_net_a_payer"}}},
    {"securitesociale",
     {{"ss_nbre_jours", joursDePeriodes}, {"ss_nbre_jours_suspendus", joursDePeriodes},
      {"ss_incidence_heures", joursDePeriodes}, {"ss_incidence_periode"}, {"ss_total_ij"}}},
    {"employeurs", {{"e_latitude"}, {"e_longitude"}}},
    {"frais", {{"f_montant"}}},
    {"periodes", {{"p_attente"}}},
    {"congeshistorique", {{"ch_montant"}}},
    {"fiscalitehistorique", {{"fh_montant"}}},
    {"assedichistorique", {{"ah_montant"}}},
    {"prestationstypes", {{"pt_montant"}}},
    {"remises", {{"r_montant"}}},
    {"delais", {{"d_nombre"}}},
    {"propositionslibelles", {{"pl_charges_montant"}}},
    {"propositions", {{"p_nbre_personnes"}}},
    {"droitsvoisins", {{"dv_montant"}}},
};

// True for a text, a blob or +inf: they sort after every number.
QString apresLesNombres(const QString &colonne) { return QStringLiteral("\"%1\" >= 9e999").arg(colonne); }

// True for a value that the readers would take as infinite: an infinite real,
// or a text (or blob) whose leading number overflows, which CAST reads as
// sqlite3_column_double does. NaN cannot be stored: SQLite keeps it as NULL.
QString infini(const QString &colonne)
{
    return QStringLiteral("((%1 AND abs(CAST(\"%2\" AS REAL)) = 9e999) OR \"%2\" <= -9e999)")
        .arg(apresLesNombres(colonne), colonne);
}

// True for a text that spells a number which is not one, as other programs
// write NaN and the infinities: SQLite reads it 0.
QString texteNonNombre(const QString &colonne)
{
    return QStringLiteral("(%1 AND lower(trim(CAST(\"%2\" AS TEXT), ' ' || char(9, 10, 11, 12, 13))) IN ('nan', "
                          "'+nan', '-nan', 'inf', '+inf', '-inf', 'infinity', '+infinity', '-infinity'))")
        .arg(apresLesNombres(colonne), colonne);
}

// True for hours or days below 0 or above their bound; a text is taken as
// the number it starts with, as the readers take it.
QString horsBornes(const QString &colonne, qint64 maximum)
{
    return QStringLiteral("(\"%1\" < 0 OR (\"%1\" > %2 AND (CAST(\"%1\" AS REAL) < 0 OR CAST(\"%1\" AS REAL) > %2)))")
        .arg(colonne)
        .arg(maximum);
}

} // namespace

ExamenDesNombres examineLesNombres(const sql::Connection &db, const QStringList &tables)
{
    ExamenDesNombres examen;
    if (!db.isOpen())
        return examen;
    for (const ColonnesNumeriques &t : colonnesNumeriques) {
        const QString table = QString::fromLatin1(t.table);
        if (!tables.isEmpty() && !tables.contains(table))
            continue;
        const QStringList presentes = db.columnTexts(QStringLiteral("SELECT name FROM pragma_table_info(?);"), {table});
        if (presentes.isEmpty())
            continue;
        std::vector<Colonne> colonnes;
        for (const Colonne &c : t.colonnes)
            if (presentes.contains(QString::fromLatin1(c.nom), Qt::CaseInsensitive))
                colonnes.push_back(c);
        if (colonnes.empty())
            continue;
        // One pass over the table: the first column holding an infinite
        // value (index i), else the first holding a count out of its bounds
        // (n + i), else 2n for a text that is no number; and each count's
        // total. A sound row costs the two comparisons per column of the
        // guard, which only texts, blobs, infinities and counts out of their
        // bounds pass.
        const int n = int(colonnes.size());
        QStringList garde, cas, textes, totaux;
        std::vector<int> comptes;
        for (int i = 0; i < n; ++i) {
            const QString nom = QString::fromLatin1(colonnes[i].nom);
            garde.append(colonnes[i].maximum > 0
                             ? QStringLiteral("\"%1\" < 0 OR \"%1\" > %2").arg(nom).arg(colonnes[i].maximum)
                             : QStringLiteral("%1 OR \"%2\" <= -9e999").arg(apresLesNombres(nom), nom));
            cas.append(QStringLiteral("WHEN %1 THEN %2").arg(infini(nom)).arg(i));
            textes.append(texteNonNombre(nom));
        }
        for (int i = 0; i < n; ++i) {
            if (colonnes[i].maximum <= 0)
                continue;
            const QString nom = QString::fromLatin1(colonnes[i].nom);
            cas.append(QStringLiteral("WHEN %1 THEN %2").arg(horsBornes(nom, colonnes[i].maximum)).arg(n + i));
            totaux.append(QStringLiteral(", TOTAL(\"%1\")").arg(nom));
            comptes.push_back(i);
        }
        cas.append(QStringLiteral("WHEN %1 THEN %2").arg(textes.join(QStringLiteral(" OR "))).arg(2 * n));
        sql::Statement q = db.prepare(QStringLiteral("SELECT MIN(CASE WHEN %1 THEN CASE %2 END END)%3 FROM \"%4\";")
                                          .arg(garde.join(QStringLiteral(" OR ")), cas.join(QLatin1Char(' ')),
                                               totaux.join(QString()), table));
        if (!q.next())
            continue;
        const auto abime = [&](int i, NombreNonFini::Nature nature) {
            examen.abime = NombreNonFini{table, QString::fromLatin1(colonnes[i].nom), nature};
        };
        const int i = q.isNull(0) ? -1 : q.columnInt(0);
        if (i >= 0 && i < n)
            abime(i, NombreNonFini::Nature::Infini);
        else if (i >= n && i < 2 * n)
            abime(i - n, NombreNonFini::Nature::Compte);
        else if (i == 2 * n)
            examen.texteCompteZero = true;
        for (int k = 0; !examen.abime && k < int(comptes.size()); ++k)
            if (q.columnDouble(1 + k) > double(totalMaximal))
                abime(comptes[k], NombreNonFini::Nature::Total);
        // What follows a refusal is never read.
        if (examen.abime)
            return examen;
    }
    return examen;
}

std::optional<NombreNonFini> premierNombreNonFini(const sql::Connection &db, const QStringList &tables)
{
    return examineLesNombres(db, tables).abime;
}

QString descriptionNombreNonFini(const NombreNonFini &nombre)
{
    switch (nombre.nature) {
    case NombreNonFini::Nature::Compte:
        return QStringLiteral("la colonne « %1 » de la table « %2 » contient un nombre d'heures ou de jours négatif ou "
                              "démesuré")
            .arg(nombre.colonne, nombre.table);
    case NombreNonFini::Nature::Total:
        return QStringLiteral("la colonne « %1 » de la table « %2 » contient des nombres d'heures ou de jours dont le "
                              "total est démesuré")
            .arg(nombre.colonne, nombre.table);
    case NombreNonFini::Nature::Infini:
        break;
    }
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
