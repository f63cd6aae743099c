// The version-4 format as a new dossier holds it, table by table and column by
// column, against the declarations of the format written out here by hand.
#include "QtPrinters.h"
#include "TestDossier.h"

#include "datafile/Fichiers.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Column {
    const char *name;
    const char *type;           // as declared; "INTEGER PRIMARY KEY" marks the row id
    const char *dflt = nullptr; // the DEFAULT clause as SQLite keeps it, or none
};

struct Table {
    const char *name;
    std::vector<Column> columns;
    // Seed rows, every column in order: numbers as written, texts quoted, NULL.
    std::vector<QStringList> seeds;
};

const char *PK = "INTEGER PRIMARY KEY";

// In the order in which the schema creates them.
const std::vector<Table> &expectedTables()
{
    static const std::vector<Table> tables = {
        {"abattements", {{"a_id", PK}, {"a_pourcentage", "INTEGER"}}, {{"1", "0"}, {"2", "20"}, {"3", "25"}}},
        {"civilites",
         {{"c_id", PK}, {"c_civilite_courte", "VARCHAR"}, {"c_civilite_longue", "VARCHAR"}},
         {{"1", "'Mme'", "'Madame'"}, {"2", "'Mlle'", "'Mademoiselle'"}, {"3", "'Mr'", "'Monsieur'"}}},
        {"emplois",
         {{"e_id", PK}, {"e_emploi", "VARCHAR"}},
         {{"1", "'Artiste'"},
          {"2", "'Ouvrier'"},
          {"3", "'Technicien'"},
          {"4", "'Régime Général'"},
          {"5", "'Auto Entrepreneur'"}}},
        {"autoentrepreneurtypes",
         {{"ae_id", PK}, {"ae_type", "VARCHAR"}},
         {{"100", "'Ventes de marchandises (BIC)'"},
          {"101", "'Prestations de services BIC'"},
          {"102", "'Prestations de services BNC'"},
          {"103", "'Activités libérales (BNC)'"}}},
        {"autoentrepreneuractivites",
         {{"aea_id", PK}, {"aea_activite", "VARCHAR"}},
         {{"1", "'Prestations de services'"},
          {"2", "'Prestations de services artisanales'"},
          {"3", "'Vente de marchandises, restauration, hébergement'"},
          {"4", "'Achat revente pour un artisan'"},
          {"5", "'Artisan en double immatriculation CCI/CMA'"}}},
        {"utilisateur",
         {{"u_id", PK},
          {"u_nom", "VARCHAR"},
          {"u_prenom", "VARCHAR"},
          {"u_pseudonyme", "VARCHAR"},
          {"u_telephone", "VARCHAR(10)"},
          {"u_nir", "VARCHAR(15)"},
          {"u_naissance", "DATETIME"},
          {"u_adresse", "VARCHAR"},
          {"u_codepostal", "VARCHAR(5)"},
          {"u_commune", "VARCHAR(100)"},
          {"u_emploi_id", "INTEGER"},
          {"u_identifiant_assedic", "VARCHAR(15)"},
          {"u_date_debut_dossier", "DATETIME"},
          {"u_conges_spectacles", "VARCHAR(30)"},
          {"u_guso", "VARCHAR(30)"},
          {"u_civilite_id", "INTEGER"},
          {"u_audiens", "VARCHAR(30)"},
          {"u_email", "VARCHAR(100)"},
          {"u_lieu_naissance", "VARCHAR(100)"},
          {"u_nationalite", "VARCHAR(50)"},
          {"u_pays", "VARCHAR(100)"},
          {"u_fax", "VARCHAR(10)"},
          {"u_photo", "VARCHAR"},
          {"u_srj_valide", "REAL"},
          {"u_taux_valide", "REAL"},
          {"u_abattement", "INTEGER"},
          {"u_periode_en_cours", "INTEGER"},
          {"u_nbre_enfants", "INTEGER"},
          {"u_carte_identite", "VARCHAR"},
          {"u_permis_conduire", "VARCHAR"},
          {"u_telephone_mobile", "VARCHAR(10)"},
          {"u_rib_etablissement", "VARCHAR(30)"},
          {"u_rib_guichet", "VARCHAR(30)"},
          {"u_rib_compte", "VARCHAR(30)"},
          {"u_rib_cle", "VARCHAR(5)"},
          {"u_web", "VARCHAR", "''"},
          {"u_autoentrepreneur_flag", "INTEGER", "0"},
          {"u_autoentrepreneur_periode", "INTEGER", "3"},
          {"u_ae_prelevementliberatoire", "INTEGER", "0"},
          {"u_ae_categoriepro", "INTEGER", "1"},
          {"u_vehicule_type", "INTEGER", "1"},
          {"u_vehicule_puissance", "INTEGER", "0"},
          {"u_poleemploi_password", "VARCHAR", "''"},
          {"u_latitude", "REAL", "0"},
          {"u_longitude", "REAL", "0"},
          {"u_conges_password", "VARCHAR", "''"},
          {"u_ae_siret", "VARCHAR", "''"},
          {"u_ae_password", "VARCHAR", "''"},
          {"u_sacem", "VARCHAR", "''"},
          {"u_ae_activite", "INTEGER", "1"},
          {"u_annee_blanche", "INTEGER", "0"}},
         {}},
        {"contratstypes",
         {{"ct_id", PK}, {"ct_type", "VARCHAR"}},
         {{"1", "'Prestations'"}, {"2", "'Enseignements'"}, {"3", "'Formations'"}, {"4", "'Régime Général'"}}},
        {"contrats",
         {{"c_id", PK},
          {"c_employeur_id", "INTEGER"},
          {"c_emploi_id", "INTEGER"},
          {"c_debut_contrat", "DATETIME"},
          {"c_fin_contrat", "DATETIME"},
          {"c_nbre_heures", "INTEGER"},
          {"c_salaire_brut", "REAL"},
          {"c_salaire_net", "REAL"},
          {"c_abattement", "INTEGER"},
          {"c_nbre_jours", "INTEGER"},
          {"c_liste_dates", "VARCHAR"},
          {"c_effectue", "INTEGER"},
          {"c_paye", "INTEGER"},
          {"c_note", "VARCHAR"},
          {"c_type", "INTEGER"},
          {"c_fonction", "VARCHAR"},
          {"c_conges", "INTEGER"},
          {"c_dates_travaillees", "VARCHAR", "''"},
          {"c_frais_lies", "VARCHAR", "''"},
          {"c_salaire_net_a_payer", "REAL", "0"},
          {"c_annee_encaissement", "INTEGER"},
          {"c_lieu", "VARCHAR", "''"}},
         {}},
        {"contratsmodeles",
         {{"cm_id", PK},
          {"cm_libelle", "VARCHAR"},
          {"cm_emploi_id", "INTEGER"},
          {"cm_type_id", "INTEGER"},
          {"cm_nbre_jours", "INTEGER"},
          {"cm_nbre_heures", "INTEGER"},
          {"cm_salaire_brut", "REAL"},
          {"cm_salaire_net", "REAL"},
          {"cm_employeur", "INTEGER", "1"},
          {"cm_associer_frais", "INTEGER", "0"},
          {"cm_fraistype_id", "INTEGER"},
          {"cm_frais_montant", "REAL"},
          {"cm_frais_details", "VARCHAR", "''"}},
         {}},
        {"securitesocialetypes",
         {{"sst_id", PK}, {"sst_type", "VARCHAR"}},
         {{"1", "'Accident du travail'"},
          {"2", "'Maladie'"},
          {"3", "'Maternité'"},
          {"4", "'Paternité'"},
          {"5", "'Consultation Généraliste'"},
          {"6", "'Consultation Spécialiste'"},
          {"7", "'Pharmacie'"}}},
        {"securitesociale",
         {{"ss_id", PK},
          {"ss_debut", "DATETIME"},
          {"ss_fin", "DATETIME"},
          {"ss_type_id", "INTEGER"},
          {"ss_note", "VARCHAR"},
          {"ss_rembourse", "INTEGER"},
          {"ss_nbre_jours", "INTEGER"},
          {"ss_nbre_jours_suspendus", "INTEGER"},
          {"ss_incidence_heures", "INTEGER"},
          {"ss_incidence_periode", "INTEGER"},
          {"ss_total_ij", "REAL", "0"},
          {"ss_ald", "INTEGER", "0"},
          {"ss_rembourse_mutuelle", "INTEGER", "0"}},
         {}},
        {"employeurs",
         {{"e_id", PK},
          {"e_raison_sociale", "VARCHAR"},
          {"e_adresse", "VARCHAR"},
          {"e_codepostal", "VARCHAR"},
          {"e_commune", "VARCHAR"},
          {"e_email", "VARCHAR"},
          {"e_interlocuteur", "VARCHAR"},
          {"e_telephone", "VARCHAR"},
          {"e_fax", "VARCHAR"},
          {"e_contratmodele_id", "INTEGER"},
          {"e_conventionne", "INTEGER", "1"},
          {"e_latitude", "REAL", "0"},
          {"e_longitude", "REAL", "0"},
          {"e_no_siret", "VARCHAR", "''"},
          {"e_no_licence_spectacle", "VARCHAR", "''"},
          {"e_prospect", "INTEGER", "1"},
          {"e_couleur", "VARCHAR", "'0,0,0'"},
          {"e_guso", "INTEGER", "0"},
          {"e_qualite_id", "INTEGER", "2"},
          {"e_no_guso", "VARCHAR", "''"},
          {"e_code_ape", "VARCHAR", "''"}},
         {{"1", "'Inconnu'", "'Inconnue'", "''", "'Inconnue'", "''", "'Inconnu'", "''", "''", "0", "1", "0", "0",
           "''", "''", "0", "'0,0,0'", "0", "2", "''", "''"}}},
        {"fraistypes",
         {{"ft_id", PK}, {"ft_type", "TEXT(255)"}},
         {{"1", "'Kilométrage'"},
          {"2", "'Accessoire'"},
          {"3", "'Autoroute'"},
          {"4", "'Carburant'"},
          {"5", "'Communication'"},
          {"6", "'Divers'"},
          {"7", "'Documentation'"},
          {"8", "'Hébergement'"},
          {"9", "'Informatique'"},
          {"10", "'Logiciel'"},
          {"11", "'Matériel'"},
          {"12", "'Restauration'"},
          {"13", "'Transport'"},
          {"14", "'Vêtement'"}}},
        // contrats_frais: see its own test for NOT NULL and the references.
        {"contrats_frais", {{"id", PK}, {"contrat_id", "INTEGER"}, {"frais_id", "INTEGER"}}, {}},
        {"frais",
         {{"f_id", PK},
          {"f_categorie", "INTEGER"},
          {"f_details", "VARCHAR"},
          {"f_montant", "REAL"},
          {"f_date", "DATETIME"},
          {"f_fichier", "VARCHAR"},
          {"f_contrat_lie", "VARCHAR", "''"},
          {"f_rembourse", "INTEGER", "0"}},
         {}},
        {"periodes",
         {{"p_id", PK},
          {"p_date_debut", "DATETIME"},
          {"p_date_fin", "DATETIME"},
          {"p_libelle", "VARCHAR"},
          {"p_notes", "VARCHAR"},
          {"p_conges", "TINYINT", "0"},
          {"p_franchise_salaires", "TINYINT", "0"},
          {"p_attente", "TINYINT", "7"}},
         {}},
        {"datesPeriodesPreferees", {{"dpp_id", PK}, {"dpp_element", "VARCHAR"}, {"dpp_date", "DATETIME"}}, {}},
        {"congeshistorique",
         {{"ch_id", PK}, {"ch_date", "DATETIME"}, {"ch_montant", "REAL"}, {"ch_encaisse", "INTEGER"}},
         {}},
        {"fiscalitehistorique",
         {{"fh_id", PK}, {"fh_date", "DATETIME"}, {"fh_montant", "REAL"}, {"fh_credit", "INTEGER"}},
         {}},
        {"assedichistorique", {{"ah_id", PK}, {"ah_date", "DATETIME"}, {"ah_montant", "REAL"}}, {}},
        {"fichiersauvegardes", {{"fs_id", PK}, {"fs_date", "DATETIME"}}, {}},
        {"prestations",
         {{"p_id", PK}, {"p_libelle", "VARCHAR"}},
         {{"1", "'Animation'"}, {"2", "'Concert'"}, {"3", "'Technique'"}, {"4", "'Déplacement'"}}},
        {"prestationstypes",
         {{"pt_id", PK},
          {"pt_prestation_id", "INTEGER"},
          {"pt_libelle", "VARCHAR"},
          {"pt_montant", "REAL"},
          {"pt_note", "VARCHAR"},
          {"pt_par_personne", "INTEGER", "0"}},
         {{"1", "1", "'Spectacle de Magie'", "1500", "'Emerveillement des petits et des grands'", "0"},
          {"2", "1", "'Spectacle de Ballons'", "700", "'Découvrez de nouvelles formes'", "0"},
          {"3", "2", "'Bal'", "4500", "'Animation de 4 h'", "0"},
          {"4", "2", "'Classique'", "1000", "'Concert actoustique'", "0"},
          {"5", "2", "'DJ'", "950", "'Animation non stop, horaires à votre convenance'", "0"},
          {"6", "3", "'Eclairage'", "800", "'4 heures'", "0"},
          {"7", "3", "'Montage vidéo'", "2500", "'5 jours'", "0"},
          {"8", "3", "'Sonorisation'", "950", "'4 heures'", "0"},
          {"9", "4", "'Local'", "50", "'Rayon de 35 km'", "0"},
          {"10", "4", "'National'", "200", "'Partout en France'", "0"}}},
        {"remises",
         {{"r_id", PK}, {"r_montant", "REAL"}, {"r_type", "INTEGER"}, {"r_note", "VARCHAR"}},
         {{"1", "0", "-1", "'Aucune remise'"},
          {"2", "5", "0", "'Pour deux contrats'"},
          {"3", "10", "0", "'Pour 5 contrats'"},
          {"4", "15", "0", "''"},
          {"5", "20", "0", "'Remise fidélité'"},
          {"6", "50", "1", "'Frais de déplacements offerts'"},
          {"7", "200", "1", "'Frais de déplacements offerts'"}}},
        {"delais",
         {{"d_id", PK}, {"d_nombre", "INTEGER"}, {"d_type", "INTEGER"}},
         {{"1", "7", "0"}, {"2", "15", "0"}, {"3", "1", "1"}, {"4", "2", "1"}}},
        {"propositionslibelles",
         {{"pl_id", PK},
          {"pl_libelle", "VARCHAR"},
          {"pl_employeur_id", "INTEGER"},
          {"pl_date", "DATETIME"},
          {"pl_statut", "INTEGER", "0"},
          {"pl_commune", "VARCHAR"},
          {"pl_heure", "DATETIME"},
          {"pl_heure_flag", "INTEGER"},
          {"pl_duree", "DATETIME"},
          {"pl_duree_flag", "INTEGER"},
          {"pl_charges_montant", "REAL"},
          {"pl_charges_flag", "INTEGER"},
          {"pl_qualite", "INTEGER"}},
         {}},
        {"propositions",
         {{"p_id", PK},
          {"p_libelle_id", "INTEGER"},
          {"p_employeur_id", "INTEGER"},
          {"p_remise_id", "INTEGER"},
          {"p_prestationtype_id", "INTEGER"},
          {"p_delai_id", "INTEGER"},
          {"p_date", "DATETIME"},
          {"p_nbre_personnes", "INTEGER", "0"}},
         {}},
        {"file",
         {{"f_id", PK},
          {"f_version", "INTEGER", "4"},
          {"f_locked", "INTEGER"},
          {"f_password", "VARCHAR", "''"},
          {"f_demo", "INTEGER", "0"}},
         {{"1", "4", "0", "''", "0"}}},
        {"factures",
         {{"f_id", PK}, {"f_number", "VARCHAR"}, {"f_date", "DATETIME"}, {"f_proposition_id", "INTEGER"}},
         {}},
        {"droitsvoisinstypes",
         {{"dvt_id", PK}, {"dvt_type", "TEXT(255)"}},
         {{"1", "'Artiste-interprète'"},
          {"2", "'Cascadeur'"},
          {"3", "'Chanteur'"},
          {"4", "'Chef d'orchestre'"},
          {"5", "'Comédien'"},
          {"6", "'Danseur'"},
          {"7", "'Divers'"},
          {"8", "'Musicien'"}}},
        {"droitsvoisinsorganismes",
         {{"dvo_id", PK}, {"dvo_nom", "TEXT(255)"}},
         {{"1", "'Adami'"},
          {"2", "'Agessa'"},
          {"3", "'SACD'"},
          {"4", "'Sacem'"},
          {"5", "'Scpp'"},
          {"6", "'Spedidam'"},
          {"7", "'Sppf'"},
          {"8", "'Spré'"}}},
        {"droitsvoisins",
         {{"dv_id", PK},
          {"dv_categorie", "INTEGER"},
          {"dv_details", "VARCHAR"},
          {"dv_montant", "REAL"},
          {"dv_date", "DATETIME"},
          {"dv_organisme_id", "INTEGER"}},
         {}},
        {"qualites",
         {{"q_id", PK}, {"q_libelle", "TEXT(255)"}},
         {{"1", "'Association'"},
          {"2", "'Aucune'"},
          {"3", "'Comité d'entreprise'"},
          {"4", "'Entreprise'"},
          {"5", "'Particulier'"}}},
        {"structures", {{"s_id", PK}, {"s_nom", "TEXT(255)"}, {"s_employes", "TEXT(255)", "''"}}, {}},
        {"employes",
         {{"e_id", PK},
          {"e_structures", "TEXT(255)", "''"},
          {"e_prenom", "TEXT(255)"},
          {"e_nom", "TEXT(255)"},
          {"e_adresse", "TEXT(255)", "''"},
          {"e_code_postal", "TEXT(255)", "''"},
          {"e_ville", "TEXT(255)", "''"},
          {"e_dob", "TEXT(255)", "''"},
          {"e_lieu_naissance", "TEXT(255)", "''"},
          {"e_nir", "TEXT(255)", "''"},
          {"e_fonction", "TEXT(255)", "''"}},
         {}},
        {"evenements",
         {{"e_id", PK},
          {"e_date", "TEXT(255)", "''"},
          {"e_nom", "TEXT(255)"},
          {"e_proposition_id", "INTEGER", "0"},
          {"e_employeur_id", "INTEGER"},
          {"e_structure_id", "INTEGER"}},
         {}},
        {"evenementspaiements",
         {{"ep_id", PK}, {"ep_evenement_id", "INTEGER"}, {"ep_salaries", "TEXT(255)"}, {"ep_payes", "TEXT(255)", "''"}},
         {}},
    };
    return tables;
}

// Tables whose rows a new dossier gets from its creator rather than from the schema.
const QStringList creatorTables = {QStringLiteral("utilisateur"), QStringLiteral("periodes"),
                                   QStringLiteral("datesPeriodesPreferees")};

QString shown(const sql::Statement &row, int column)
{
    const QVariant value = row.columnValue(column);
    if (row.isNull(column))
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    return value.toString();
}

std::vector<QStringList> rowsOf(const sql::Connection &db, const QString &table)
{
    std::vector<QStringList> rows;
    sql::Statement statement = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid;").arg(table));
    while (statement.next()) {
        QStringList row;
        for (int c = 0; c < statement.columnCount(); ++c)
            row.append(shown(statement, c));
        rows.push_back(row);
    }
    return rows;
}

class SchemaTest : public ::testing::Test {
protected:
    TestDossier dossier{TestDossier::Nouveau{}};
};

TEST_F(SchemaTest, TablesComeInTheOrderOfTheScript)
{
    QStringList expected;
    for (const Table &table : expectedTables())
        expected.append(QString::fromUtf8(table.name));
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    EXPECT_EQ(db.tableNames(), expected);
    EXPECT_EQ(expected.size(), 37);
    // No index, view or trigger.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type <> 'table';")), 0);
}

TEST_F(SchemaTest, EveryColumnHasItsDeclaredTypeAndDefault)
{
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    for (const Table &table : expectedTables()) {
        SCOPED_TRACE(table.name);
        sql::Statement info = db.prepare(
            QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?) ORDER BY cid;"));
        info.bindAll({QString::fromUtf8(table.name)});
        size_t i = 0;
        for (; info.next(); ++i) {
            ASSERT_LT(i, table.columns.size()) << "extra column " << info.columnText(0).toStdString();
            const Column &column = table.columns.at(i);
            const bool primary = QByteArray(column.type) == PK;
            EXPECT_EQ(info.columnText(0), QString::fromUtf8(column.name));
            EXPECT_EQ(info.columnText(1), primary ? QStringLiteral("INTEGER") : QString::fromUtf8(column.type))
                << column.name;
            EXPECT_EQ(info.columnInt(3), primary ? 1 : 0) << column.name;
            if (column.dflt)
                EXPECT_EQ(info.columnText(2), QString::fromUtf8(column.dflt)) << column.name;
            else
                EXPECT_TRUE(info.isNull(2)) << column.name << " has default " << info.columnText(2).toStdString();
        }
        EXPECT_EQ(i, table.columns.size());
    }
}

TEST_F(SchemaTest, ContractExpenseLinksHaveTheirExactDeclaration)
{
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalarText(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'contrats_frais';")),
              QStringLiteral("CREATE TABLE contrats_frais (id INTEGER NOT NULL, contrat_id INTEGER NOT NULL "
                             "REFERENCES contrats(c_id) ON DELETE CASCADE, frais_id INTEGER NOT NULL REFERENCES "
                             "frais(f_id) ON DELETE CASCADE, PRIMARY KEY (id))"));
}

TEST_F(SchemaTest, SeedRowsComeInOrderWithEveryColumn)
{
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    int seeds = 0;
    for (const Table &table : expectedTables()) {
        SCOPED_TRACE(table.name);
        const QString name = QString::fromUtf8(table.name);
        if (creatorTables.contains(name))
            continue;
        EXPECT_EQ(rowsOf(db, name), table.seeds);
        seeds += int(table.seeds.size());
    }
    EXPECT_EQ(seeds, 93);
}

TEST(Schema, ScriptHoldsOneStatementPerTableAndSeedRow)
{
    const QStringList &statements = Fichiers::schemaStatements();
    int creates = 0;
    int inserts = 0;
    for (const QString &statement : statements) {
        creates += statement.startsWith(QStringLiteral("CREATE TABLE ")) ? 1 : 0;
        inserts += statement.startsWith(QStringLiteral("INSERT INTO ")) ? 1 : 0;
    }
    EXPECT_EQ(creates, 37);
    EXPECT_EQ(inserts, 93);
    EXPECT_EQ(statements.size(), 130);
    EXPECT_TRUE(Fichiers::schemaScript().contains(QStringLiteral("INSERT INTO file (f_locked) VALUES (0);")));
    // Every object carries the script.
    EXPECT_EQ(Fichiers().sql(), Fichiers::schemaScript());
}

TEST(Schema, ScriptRunIntoAFreshFileGivesOnlyTheSeedRows)
{
    TestDossier empty;
    sql::Connection db(empty.path());
    ASSERT_TRUE(Fichiers::executeSchema(db));
    int rows = 0;
    for (const QString &table : db.tableNames())
        rows += db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM \"%1\";").arg(table));
    EXPECT_EQ(rows, 93);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM utilisateur;")), 0);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fichiersauvegardes;")), 0);
}

TEST(Schema, ScriptRunOnAFileThatHoldsTheTablesChangesNothing)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    sql::Connection db(dossier.path());
    const int before = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM abattements;"));
    EXPECT_FALSE(Fichiers::executeSchema(db));
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM abattements;")), before);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM file;")), 1);
}

} // namespace
