/*
 * Builds SQL scripts that recreate small dossiers in the predecessor formats, versions 1, 2, 2.5
 * and 3, with a few rows chosen to exercise edge cases. Each builder returns one string wrapped by
 * enUneTransaction; the caller runs it against an empty SQLite file. The version-3 fixture writes
 * its dates with milliseconds and no zone, while versions 2 and 1 write zoned date-times, apart
 * from the version-1 birth date.
 */
#pragma once
// Small files of the predecessor formats, written from SQL, for the tests of
// detection, upgrade, conversion and opening. Dates are written the way the
// predecessor wrote them: a date, a time and a zone.

#include <QString>

namespace predecessors {

// One write to disk for the whole fixture.
inline QString enUneTransaction(const QString &sql)
{
    // The scripts begin and end with a newline, and each appended statement ends with ";\n", so
    // "X;\n" becomes "BEGIN;\nX;\nCOMMIT;\n" with every statement on its own line.
    return QStringLiteral("BEGIN;\n") + sql + QStringLiteral("COMMIT;\n");
}

// Version 3: the tables and columns a version-3 dossier holds before the
// upgrade pass, with `jobs` rows in emplois (3 or 4), a user, one period, two
// employers and contracts for the rebuild of worked days.
inline QString version3(int jobs = 3)
{
    // The lookup tables get fixed rows whose ids follow insertion order: abattements 0, 20 and 25,
    // three civilités, three emplois, three contract types, four social-security types and two
    // frais types. The utilisateur row is forced to id 1, and it points at emploi 1 and period 1.
    // Employer 1 is a placeholder and employer 2 is real. The frais row uses category 2, the
    // second frais type. All three contracts belong to employer 2 and emploi 1, and each works 12
    // hours a day: 36 hours over a three-day list, 12 hours in a single day with an empty list,
    // and 48 hours over "30, 31,1,2". That last list holds a space and runs from one month into
    // the next, so a rebuild of worked days must carry the month across and trim its entries.
    // Columns left out of an INSERT, such as the salaries, stay NULL.
    QString sql = QStringLiteral(R"(
CREATE TABLE abattements (a_id INTEGER PRIMARY KEY, a_pourcentage INTEGER);
INSERT INTO abattements (a_pourcentage) VALUES (0);
INSERT INTO abattements (a_pourcentage) VALUES (20);
INSERT INTO abattements (a_pourcentage) VALUES (25);
CREATE TABLE civilites (c_id INTEGER PRIMARY KEY, c_civilite_courte VARCHAR, c_civilite_longue VARCHAR);
INSERT INTO civilites (c_civilite_courte, c_civilite_longue) VALUES ('Mme', 'Madame');
INSERT INTO civilites (c_civilite_courte, c_civilite_longue) VALUES ('Mlle', 'Mademoiselle');
INSERT INTO civilites (c_civilite_courte, c_civilite_longue) VALUES ('Mr', 'Monsieur');
CREATE TABLE emplois (e_id INTEGER PRIMARY KEY, e_emploi VARCHAR);
INSERT INTO emplois (e_emploi) VALUES ('Artiste');
INSERT INTO emplois (e_emploi) VALUES ('Ouvrier');
INSERT INTO emplois (e_emploi) VALUES ('Technicien');
CREATE TABLE utilisateur (u_id INTEGER PRIMARY KEY, u_nom VARCHAR, u_prenom VARCHAR, u_pseudonyme VARCHAR,
  u_telephone VARCHAR(10), u_nir VARCHAR(15), u_naissance DATETIME, u_adresse VARCHAR, u_codepostal VARCHAR(5),
  u_commune VARCHAR(100), u_emploi_id INTEGER, u_identifiant_assedic VARCHAR(15), u_date_debut_dossier DATETIME,
  u_conges_spectacles VARCHAR(30), u_guso VARCHAR(30), u_civilite_id INTEGER, u_audiens VARCHAR(30),
  u_email VARCHAR(100), u_lieu_naissance VARCHAR(100), u_nationalite VARCHAR(50), u_pays VARCHAR(100),
  u_fax VARCHAR(10), u_photo VARCHAR, u_srj_valide REAL, u_taux_valide REAL, u_abattement INTEGER,
  u_periode_en_cours INTEGER, u_nbre_enfants INTEGER, u_carte_identite VARCHAR, u_permis_conduire VARCHAR,
  u_telephone_mobile VARCHAR(10), u_rib_etablissement VARCHAR(30), u_rib_guichet VARCHAR(30),
  u_rib_compte VARCHAR(30), u_rib_cle VARCHAR(5));
CREATE TABLE contratstypes (ct_id INTEGER PRIMARY KEY, ct_type VARCHAR);
INSERT INTO contratstypes (ct_type) VALUES ('Prestations');
INSERT INTO contratstypes (ct_type) VALUES ('Enseignements');
INSERT INTO contratstypes (ct_type) VALUES ('Formations');
CREATE TABLE contrats (c_id INTEGER PRIMARY KEY, c_employeur_id INTEGER, c_emploi_id INTEGER, c_debut_contrat DATETIME,
  c_fin_contrat DATETIME, c_nbre_heures INTEGER, c_salaire_brut REAL, c_salaire_net REAL, c_abattement INTEGER,
  c_nbre_jours INTEGER, c_liste_dates VARCHAR, c_effectue INTEGER, c_paye INTEGER, c_note VARCHAR, c_type INTEGER,
  c_fonction VARCHAR, c_conges INTEGER);
CREATE TABLE contratsmodeles (cm_id INTEGER PRIMARY KEY, cm_libelle VARCHAR, cm_emploi_id INTEGER, cm_type_id INTEGER,
  cm_nbre_jours INTEGER, cm_nbre_heures INTEGER, cm_salaire_brut REAL, cm_salaire_net REAL);
CREATE TABLE securitesocialetypes (sst_id INTEGER PRIMARY KEY, sst_type VARCHAR);
INSERT INTO securitesocialetypes (sst_type) VALUES ('Accident du travail');
INSERT INTO securitesocialetypes (sst_type) VALUES ('Maladie');
INSERT INTO securitesocialetypes (sst_type) VALUES ('Maternité');
INSERT INTO securitesocialetypes (sst_type) VALUES ('Paternité');
CREATE TABLE securitesociale (ss_id INTEGER PRIMARY KEY, ss_debut DATETIME, ss_fin DATETIME, ss_type_id INTEGER,
  ss_note VARCHAR, ss_rembourse INTEGER, ss_nbre_jours INTEGER, ss_nbre_jours_suspendus INTEGER,
  ss_incidence_heures INTEGER, ss_incidence_periode INTEGER);
CREATE TABLE employeurs (e_id INTEGER PRIMARY KEY, e_raison_sociale VARCHAR, e_adresse VARCHAR, e_codepostal VARCHAR,
  e_commune VARCHAR, e_email VARCHAR, e_interlocuteur VARCHAR, e_telephone VARCHAR, e_fax VARCHAR,
  e_contratmodele_id INTEGER);
CREATE TABLE fraistypes (ft_id INTEGER PRIMARY KEY, ft_type TEXT(255));
INSERT INTO fraistypes (ft_type) VALUES ('Kilométrage');
INSERT INTO fraistypes (ft_type) VALUES ('Carburant');
CREATE TABLE frais (f_id INTEGER PRIMARY KEY, f_categorie INTEGER, f_details VARCHAR, f_montant REAL, f_date DATETIME,
  f_fichier VARCHAR);
CREATE TABLE periodes (p_id INTEGER PRIMARY KEY, p_date_debut DATETIME, p_date_fin DATETIME, p_libelle VARCHAR,
  p_notes VARCHAR);
CREATE TABLE datesPeriodesPreferees (dpp_id INTEGER PRIMARY KEY, dpp_element VARCHAR, dpp_date DATETIME);
CREATE TABLE congeshistorique (ch_id INTEGER PRIMARY KEY, ch_date DATETIME, ch_montant REAL, ch_encaisse INTEGER);
CREATE TABLE fiscalitehistorique (fh_id INTEGER PRIMARY KEY, fh_date DATETIME, fh_montant REAL, fh_credit INTEGER);
CREATE TABLE assedichistorique (ah_id INTEGER PRIMARY KEY, ah_date DATETIME, ah_montant REAL);
CREATE TABLE fichiersauvegardes (fs_id INTEGER PRIMARY KEY, fs_date DATETIME);

INSERT INTO utilisateur (u_id, u_nom, u_prenom, u_emploi_id, u_date_debut_dossier, u_periode_en_cours)
  VALUES (1, 'Martin', 'Jeanne', 1, '2011-01-01 00:00:00.000', 1);
INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes)
  VALUES ('2011-01-01 00:00:00.000', '2011-11-15 00:00:00.000', 'Période du 01/01/2011 au 15/11/2011', '');
INSERT INTO employeurs (e_raison_sociale, e_adresse, e_commune, e_contratmodele_id) VALUES ('Inconnu', 'Inconnue', 'Inconnue', 0);
INSERT INTO employeurs (e_raison_sociale, e_adresse, e_commune, e_contratmodele_id) VALUES ('Théâtre A', '', 'Paris', 0);
INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) VALUES (2, 'Plein', 40.0, '2011-03-12 00:00:00.000', '');
INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_liste_dates, c_effectue, c_paye, c_type)
  VALUES (2, 1, '2011-03-12 00:00:00.000', '2011-03-14 00:00:00.000', 36, '12,13,14', 1, 1, 1);
INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_liste_dates, c_effectue, c_paye, c_type)
  VALUES (2, 1, '2011-05-20 00:00:00.000', '2011-05-20 00:00:00.000', 12, '', 1, 1, 1);
INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_liste_dates, c_effectue, c_paye, c_type)
  VALUES (2, 1, '2011-01-30 00:00:00.000', '2011-02-02 00:00:00.000', 48, '30, 31,1,2', 1, 1, 1);
)");
    // Any count below 4 leaves the three emplois above. version3(4) adds a fourth row, which gets
    // e_id 4. The row is appended before enUneTransaction wraps the script, so it lands inside the
    // same transaction.
    if (jobs >= 4)
        sql += QStringLiteral("INSERT INTO emplois (e_emploi) VALUES ('Régime Général');\n");
    return enUneTransaction(sql);
}

// Versions 2 and 2.5: the same tables, with a table QLP_SchemaTable in version 2.
inline QString version2(bool schemaTable)
{
    // Columns carry no types and rows no explicit ids, so links go through the implicit ROWID.
    // Three etablissements are inserted and then row 3 is deleted, so the second declaration
    // points at an establishment that no longer exists. Declarations keep their amounts as text
    // with a decimal comma ("510,00"), and so does the user's u_srj ("52,46"). The planned
    // contract stores plain numbers, so both forms have to be read. Zones alternate between +0100
    // and +0200. Frais name their category in text: "Carburant" matches a version-3 frais type,
    // while "Essence" matches none. Declaration 1 works 36 hours over 3 listed days. The third
    // declaration works 32 hours over 4 days that cross a month boundary.
    QString sql = QStringLiteral(R"(
CREATE TABLE utilisateur (u_nom, u_prenom, u_nomusage, u_telephone, u_nir, u_naissance, u_adresse, u_codepostal,
  u_commune, u_job, u_identifiant, u_date_debut_dossier, u_conges_spectacles, u_guso, u_sexe, u_audiens, u_email,
  u_lieu_naissance, u_nationalite, u_pays, u_fax, u_photo, u_srj, u_taux_journalier);
CREATE TABLE etablissements (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email);
CREATE TABLE frais (f_date, f_categorie, f_libelle, f_montant);
CREATE TABLE declarations (d_etablissement_id, d_emploi, d_debut_contrat, d_fin_contrat, d_nbre_heures,
  d_salaire_brut, d_salaire_net, d_abattement, d_nbre_jours, d_liste_dates);
CREATE TABLE cachets_planifies (cp_etablissement_id, cp_emploi, cp_debut_contrat, cp_fin_contrat, cp_nbre_heures,
  cp_salaire_brut, cp_salaire_net, cp_abattement, cp_nbre_jours, cp_liste_dates);
CREATE TABLE archives (a_date_debut, a_date_fin);

INSERT INTO utilisateur VALUES ('Martin', 'Jeanne', 'Jeannot', '0102030405', '2750175123456',
  '1975-01-10 00:00:00 +0100', '1 rue des Lilas', '75001', 'Paris', 'Artiste', 'ID123', '2009-01-01 00:00:00 +0100',
  'CS1', 'G1', 'Mme', 'AU1', 'jeanne@example.org', 'Lyon', 'Française', 'France', '0100000000', '', '52,46', '31,5');
INSERT INTO etablissements VALUES ('Théâtre A', '2 place du Marché', '69001', 'Lyon', 'a@example.org');
INSERT INTO etablissements VALUES ('Théâtre B', '3 quai Ouest', '33000', 'Bordeaux', 'b@example.org');
INSERT INTO etablissements VALUES ('Salle fermée', '', '', '', '');
DELETE FROM etablissements WHERE ROWID = 3;
INSERT INTO frais VALUES ('2011-03-12 00:00:00 +0100', 'Carburant', 'Plein', 12.5);
INSERT INTO frais VALUES ('2011-04-01 00:00:00 +0200', 'Essence', 'Autre plein', 30);
INSERT INTO declarations VALUES (2, 'Artiste', '2011-03-12 00:00:00 +0100', '2011-03-14 00:00:00 +0100', 36,
  '510,00', '365,55', '20', 3, '12,13,14');
INSERT INTO declarations VALUES (3, 'Artiste', '2011-06-01 00:00:00 +0200', '2011-06-01 00:00:00 +0200', 12,
  '170,00', '121,85', '20', 1, '1');
INSERT INTO declarations VALUES (1, 'Technicien', '2011-01-30 00:00:00 +0100', '2011-02-02 00:00:00 +0100', 32,
  '1000,5', '700,25', '25', 4, '30,31,1,2');
INSERT INTO cachets_planifies VALUES (2, 'Ouvrier', '2012-05-01 00:00:00 +0200', '2012-05-02 00:00:00 +0200', 16,
  340, 243.7, 0, 2, '1,2');
INSERT INTO archives VALUES ('2007-01-01 00:00:00 +0100', '2007-11-15 00:00:00 +0100');
)");
    // The empty QLP_SchemaTable, created last inside the transaction, is the only difference
    // between the two calls. With true the script describes version 2, and with false version 2.5.
    if (schemaTable)
        sql += QStringLiteral("CREATE TABLE QLP_SchemaTable (name);\n");
    return enUneTransaction(sql);
}

// Version 1: no planned contracts, no archives, fewer columns.
inline QString version1()
{
    // There are no planned contracts and no archives. Declarations have neither d_nbre_jours nor
    // d_liste_dates, so worked days can only come from the start and end dates. Amounts are plain
    // numbers. The birth date uses a slash form rather than a zoned date-time. All four
    // declarations belong to establishment 1. The first two fall in the same month. The last two
    // start on the same day: one ends a few days later with abattement 0, and the other runs about
    // a month with 240 hours, so their periods overlap.
    return enUneTransaction(QStringLiteral(R"(
CREATE TABLE utilisateur (u_nom, u_prenom, u_nomusage, u_telephone, u_nir, u_naissance, u_adresse, u_codepostal,
  u_commune, u_job, u_identifiant);
CREATE TABLE etablissements (e_raison_sociale, e_adresse, e_codepostal, e_commune);
CREATE TABLE frais (f_date, f_categorie, f_libelle, f_montant);
CREATE TABLE declarations (d_etablissement_id, d_emploi, d_debut_contrat, d_fin_contrat, d_nbre_heures,
  d_salaire_brut, d_salaire_net, d_abattement);

INSERT INTO utilisateur VALUES ('Durand', 'Paul', '', '0102030405', '1750175123456', '10/01/1975', '', '', 'Nantes',
  'Technicien', 'ID9');
INSERT INTO etablissements VALUES ('Studio X', '1 rue Y', '44000', 'Nantes');
INSERT INTO frais VALUES ('2011-03-05 00:00:00 +0100', 'Carburant', 'Plein', 20);
INSERT INTO declarations VALUES (1, 'Technicien', '2011-03-05 00:00:00 +0100', '2011-03-07 00:00:00 +0100', 24, 300, 210.5, 20);
INSERT INTO declarations VALUES (1, 'Technicien', '2011-03-10 00:00:00 +0100', '2011-03-11 00:00:00 +0100', 16, 200, 140, 20);
INSERT INTO declarations VALUES (1, 'Technicien', '2011-01-30 00:00:00 +0100', '2011-02-02 00:00:00 +0100', 32, 400, 280, 0);
INSERT INTO declarations VALUES (1, 'Technicien', '2011-01-30 00:00:00 +0100', '2011-03-01 00:00:00 +0100', 240, 3000, 2100, 25);
)"));
}

} // namespace predecessors
