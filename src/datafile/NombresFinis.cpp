#include "datafile/NombresFinis.h"

#include <vector>

namespace fichiers {

namespace {

struct ColonnesNumeriques {
    const char *table;
    std::vector<const char *> colonnes;
};

// Every column a dossier declares as a number, the row ids aside (SQLite keeps
// those integers), with the columns the upgrade pass adds. Only these fixed
// names enter the statements.
const std::vector<ColonnesNumeriques> colonnesNumeriques = {
    {"abattements", {"a_pourcentage"}},
    {"utilisateur",
     {"u_emploi_id", "u_civilite_id", "u_srj_valide", "u_taux_valide", "u_abattement", "u_periode_en_cours",
      "u_nbre_enfants", "u_autoentrepreneur_flag", "u_autoentrepreneur_periode", "u_ae_prelevementliberatoire",
      "u_ae_categoriepro", "u_vehicule_type", "u_vehicule_puissance", "u_latitude", "u_longitude", "u_ae_activite",
      "u_annee_blanche", "u_pas"}},
    {"contrats",
     {"c_employeur_id", "c_emploi_id", "c_nbre_heures", "c_salaire_brut", "c_salaire_net", "c_abattement",
      "c_nbre_jours", "c_effectue", "c_paye", "c_type", "c_conges", "c_salaire_net_a_payer", "c_annee_encaissement",
      "c_aem_fp", "c_pas"}},
    {"contratsmodeles",
     {"cm_emploi_id", "cm_type_id", "cm_nbre_jours", "cm_nbre_heures", "cm_salaire_brut", "cm_salaire_net",
      "cm_employeur", "cm_associer_frais", "cm_fraistype_id", "cm_frais_montant", "cm_salaire_net_a_payer"}},
    {"securitesociale",
     {"ss_type_id", "ss_rembourse", "ss_nbre_jours", "ss_nbre_jours_suspendus", "ss_incidence_heures",
      "ss_incidence_periode", "ss_total_ij", "ss_ald", "ss_rembourse_mutuelle"}},
    {"employeurs",
     {"e_contratmodele_id", "e_conventionne", "e_latitude", "e_longitude", "e_prospect", "e_guso", "e_qualite_id"}},
    {"contrats_frais", {"contrat_id", "frais_id"}},
    {"frais", {"f_categorie", "f_montant", "f_rembourse"}},
    {"periodes", {"p_conges", "p_franchise_salaires", "p_attente"}},
    {"congeshistorique", {"ch_montant", "ch_encaisse"}},
    {"fiscalitehistorique", {"fh_montant", "fh_credit"}},
    {"assedichistorique", {"ah_montant"}},
    {"prestationstypes", {"pt_prestation_id", "pt_montant", "pt_par_personne"}},
    {"remises", {"r_montant", "r_type"}},
    {"delais", {"d_nombre", "d_type"}},
    {"propositionslibelles",
     {"pl_employeur_id", "pl_statut", "pl_heure_flag", "pl_duree_flag", "pl_charges_montant", "pl_charges_flag",
      "pl_qualite"}},
    {"propositions",
     {"p_libelle_id", "p_employeur_id", "p_remise_id", "p_prestationtype_id", "p_delai_id", "p_nbre_personnes"}},
    {"file", {"f_version", "f_locked", "f_demo"}},
    {"factures", {"f_proposition_id"}},
    {"droitsvoisins", {"dv_categorie", "dv_montant", "dv_organisme_id"}},
    {"evenements", {"e_proposition_id", "e_employeur_id", "e_structure_id"}},
    {"evenementspaiements", {"ep_evenement_id"}},
};

// True for a value that the readers would take as infinite: an infinite real,
// or a text (or blob) whose leading number overflows, which CAST reads as
// sqlite3_column_double does. NaN cannot be stored: SQLite keeps it as NULL.
QString infini(const QString &colonne)
{
    return QStringLiteral("abs(CAST(\"%1\" AS REAL)) = 9e999").arg(colonne);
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
