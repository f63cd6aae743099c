/*
 * Gives, as one SQL script, the reference tables a test dossier reads, with their fixed rows, plus
 * the single user, period and preferred-date rows of a new dossier. The text is only returned;
 * running it is up to the caller. Tables such as remises, prestations, qualites and contrats are
 * created empty, so a query naming them reads no rows instead of failing on a missing table. Dates
 * are written as 'YYYY-MM-DD hh:mm:ss.zzz' text, the same form the connection stores bound dates
 * in.
 */
#pragma once
// The reference tables and single rows that the base helpers read, with the
// seed rows of a new dossier. Enough for the lookups and fillers.

#include <QString>

// The statements are plain CREATE TABLE without IF NOT EXISTS, so the script only succeeds on a
// database that does not yet hold these tables. The single utilisateur row refers to other rows by
// number: emploi 2 is Ouvrier, civilité 3 is 'Mr', and période 1 is the one period seeded below,
// running from 2016-08-01 to 2017-07-31 with 12 and 5 in its congés and franchise columns.
inline QString referenceTablesSql()
{
    // Most rows are inserted without an id, so SQLite numbers them 1, 2, 3 in insertion order:
    // emplois gives Artiste 1, Ouvrier 2, Technicien 3, Régime Général 4 and Auto Entrepreneur 5,
    // and contratstypes gives Prestations 1 up to Régime Général 4. Tests look rows up by these
    // numbers, so moving or adding a row shifts every later id. Auto-entrepreneur types take
    // explicit ids 100 to 103, apart from contract types 1 to 4. The employer 'Inconnu' gets id 1
    // and the column default '0,0,0'; the period keeps p_attente at its default 7.
    return QStringLiteral(R"SQL(
CREATE TABLE abattements (a_id INTEGER PRIMARY KEY, a_pourcentage INTEGER);
INSERT INTO abattements (a_pourcentage) VALUES (0); INSERT INTO abattements (a_pourcentage) VALUES (20);
INSERT INTO abattements (a_pourcentage) VALUES (25);
CREATE TABLE civilites (c_id INTEGER PRIMARY KEY, c_civilite_courte VARCHAR, c_civilite_longue VARCHAR);
INSERT INTO civilites (c_civilite_courte, c_civilite_longue) VALUES ('Mme', 'Madame');
INSERT INTO civilites (c_civilite_courte, c_civilite_longue) VALUES ('Mlle', 'Mademoiselle');
INSERT INTO civilites (c_civilite_courte, c_civilite_longue) VALUES ('Mr', 'Monsieur');
CREATE TABLE emplois (e_id INTEGER PRIMARY KEY, e_emploi VARCHAR);
INSERT INTO emplois (e_emploi) VALUES ('Artiste'); INSERT INTO emplois (e_emploi) VALUES ('Ouvrier');
INSERT INTO emplois (e_emploi) VALUES ('Technicien'); INSERT INTO emplois (e_emploi) VALUES ('Régime Général');
INSERT INTO emplois (e_emploi) VALUES ('Auto Entrepreneur');
CREATE TABLE autoentrepreneurtypes (ae_id INTEGER PRIMARY KEY, ae_type VARCHAR);
INSERT INTO autoentrepreneurtypes VALUES (100, 'Ventes de marchandises (BIC)');
INSERT INTO autoentrepreneurtypes VALUES (101, 'Prestations de services BIC');
INSERT INTO autoentrepreneurtypes VALUES (102, 'Prestations de services BNC');
INSERT INTO autoentrepreneurtypes VALUES (103, 'Activités libérales (BNC)');
CREATE TABLE autoentrepreneuractivites (aea_id INTEGER PRIMARY KEY, aea_activite VARCHAR);
INSERT INTO autoentrepreneuractivites VALUES (1, 'Prestations de services');
INSERT INTO autoentrepreneuractivites VALUES (2, 'Prestations de services artisanales');
INSERT INTO autoentrepreneuractivites VALUES (3, 'Vente de marchandises, restauration, hébergement');
CREATE TABLE contratstypes (ct_id INTEGER PRIMARY KEY, ct_type VARCHAR);
INSERT INTO contratstypes (ct_type) VALUES ('Prestations'); INSERT INTO contratstypes (ct_type) VALUES ('Enseignements');
INSERT INTO contratstypes (ct_type) VALUES ('Formations'); INSERT INTO contratstypes (ct_type) VALUES ('Régime Général');
CREATE TABLE fraistypes (ft_id INTEGER PRIMARY KEY, ft_type VARCHAR);
INSERT INTO fraistypes (ft_type) VALUES ('Kilométrage'); INSERT INTO fraistypes (ft_type) VALUES ('Accessoire');
INSERT INTO fraistypes (ft_type) VALUES ('Autoroute'); INSERT INTO fraistypes (ft_type) VALUES ('Carburant');
INSERT INTO fraistypes (ft_type) VALUES ('Communication'); INSERT INTO fraistypes (ft_type) VALUES ('Divers');
INSERT INTO fraistypes (ft_type) VALUES ('Documentation'); INSERT INTO fraistypes (ft_type) VALUES ('Hébergement');
INSERT INTO fraistypes (ft_type) VALUES ('Informatique'); INSERT INTO fraistypes (ft_type) VALUES ('Logiciel');
INSERT INTO fraistypes (ft_type) VALUES ('Matériel'); INSERT INTO fraistypes (ft_type) VALUES ('Restauration');
INSERT INTO fraistypes (ft_type) VALUES ('Transport'); INSERT INTO fraistypes (ft_type) VALUES ('Vêtement');
CREATE TABLE employeurs (e_id INTEGER PRIMARY KEY, e_raison_sociale VARCHAR, e_couleur VARCHAR DEFAULT '0,0,0');
INSERT INTO employeurs (e_raison_sociale) VALUES ('Inconnu');
CREATE TABLE remises (r_id INTEGER PRIMARY KEY, r_montant REAL, r_type INTEGER);
CREATE TABLE delais (d_id INTEGER PRIMARY KEY, d_nombre INTEGER, d_type INTEGER);
CREATE TABLE prestations (p_id INTEGER PRIMARY KEY, p_libelle VARCHAR);
CREATE TABLE qualites (q_id INTEGER PRIMARY KEY, q_libelle VARCHAR);
CREATE TABLE structures (s_id INTEGER PRIMARY KEY, s_nom VARCHAR);
CREATE TABLE propositionslibelles (pl_id INTEGER PRIMARY KEY, pl_libelle VARCHAR, pl_statut INTEGER);
CREATE TABLE evenementspaiements (ep_id INTEGER PRIMARY KEY, ep_evenement_id INTEGER, ep_salaries VARCHAR, ep_payes VARCHAR);
CREATE TABLE periodes (p_id INTEGER PRIMARY KEY, p_date_debut DATETIME, p_date_fin DATETIME, p_libelle VARCHAR,
  p_notes VARCHAR, p_conges INTEGER, p_franchise_salaires INTEGER, p_attente INTEGER DEFAULT 7);
INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_conges, p_franchise_salaires)
  VALUES ('2016-08-01 00:00:00.000', '2017-07-31 00:00:00.000', 'Période du 01/08/2016 au 31/07/2017', 12, 5);
CREATE TABLE utilisateur (u_id INTEGER PRIMARY KEY, u_nom VARCHAR, u_emploi_id INTEGER, u_abattement INTEGER,
  u_taux_valide REAL, u_pas REAL, u_adresse VARCHAR, u_codepostal VARCHAR, u_commune VARCHAR,
  u_annee_blanche INTEGER, u_autoentrepreneur_flag INTEGER, u_ae_prelevementliberatoire INTEGER,
  u_ae_categoriepro INTEGER, u_ae_activite INTEGER, u_civilite_id INTEGER, u_periode_en_cours INTEGER,
  u_naissance DATETIME);
INSERT INTO utilisateur (u_nom, u_emploi_id, u_abattement, u_taux_valide, u_pas, u_adresse, u_codepostal, u_commune,
  u_annee_blanche, u_autoentrepreneur_flag, u_ae_prelevementliberatoire, u_ae_categoriepro, u_ae_activite,
  u_civilite_id, u_periode_en_cours, u_naissance)
  VALUES ('Dupont', 2, 2, 52.5, 7.5, '3 rue Haute', '67000', 'Strasbourg', 1, 0, 1, 2, 4, 3, 1,
          '1980-05-17 00:00:00.000');
CREATE TABLE contrats (c_id INTEGER PRIMARY KEY, c_debut_contrat DATETIME, c_fin_contrat DATETIME, c_effectue INTEGER);
CREATE TABLE contratsmodeles (cm_id INTEGER PRIMARY KEY, cm_libelle VARCHAR);
CREATE TABLE datesPeriodesPreferees (dpp_id INTEGER PRIMARY KEY, dpp_element VARCHAR, dpp_date DATETIME);
INSERT INTO datesPeriodesPreferees (dpp_element, dpp_date) VALUES ('contrats_debut', '2016-01-01 00:00:00.000');
INSERT INTO datesPeriodesPreferees (dpp_element, dpp_date) VALUES ('contrats_fin', '2016-12-31 00:00:00.000');
INSERT INTO datesPeriodesPreferees (dpp_element, dpp_date) VALUES ('frais_debut', '2016-01-01 00:00:00.000');
)SQL");
}
