#include "DossierRegles.h"

#include "base/Sqlite.h"

namespace {

const char *schema = R"SQL(
CREATE TABLE abattements (a_id INTEGER PRIMARY KEY, a_pourcentage INTEGER);
INSERT INTO abattements (a_pourcentage) VALUES (0); INSERT INTO abattements (a_pourcentage) VALUES (20);
INSERT INTO abattements (a_pourcentage) VALUES (25);
CREATE TABLE emplois (e_id INTEGER PRIMARY KEY, e_emploi VARCHAR);
INSERT INTO emplois (e_emploi) VALUES ('Artiste'); INSERT INTO emplois (e_emploi) VALUES ('Ouvrier');
INSERT INTO emplois (e_emploi) VALUES ('Technicien'); INSERT INTO emplois (e_emploi) VALUES ('Régime Général');
INSERT INTO emplois (e_emploi) VALUES ('Auto Entrepreneur');
CREATE TABLE utilisateur (u_id INTEGER PRIMARY KEY, u_nom VARCHAR, u_naissance DATETIME, u_codepostal VARCHAR(5),
  u_emploi_id INTEGER, u_srj_valide REAL, u_taux_valide REAL, u_abattement INTEGER, u_periode_en_cours INTEGER);
INSERT INTO utilisateur (u_id, u_nom, u_naissance, u_codepostal, u_emploi_id, u_abattement, u_periode_en_cours)
  VALUES (1, 'Martin', '1980-05-12 00:00:00.000', '75011', 1, 1, 1);
CREATE TABLE contrats (c_id INTEGER PRIMARY KEY, c_employeur_id INTEGER, c_emploi_id INTEGER,
  c_debut_contrat DATETIME, c_fin_contrat DATETIME, c_nbre_heures INTEGER, c_salaire_brut REAL, c_salaire_net REAL,
  c_abattement INTEGER, c_nbre_jours INTEGER, c_liste_dates VARCHAR, c_effectue INTEGER, c_paye INTEGER,
  c_note VARCHAR, c_type INTEGER, c_fonction VARCHAR, c_conges INTEGER, c_dates_travaillees VARCHAR DEFAULT '',
  c_frais_lies VARCHAR DEFAULT '', c_salaire_net_a_payer REAL DEFAULT 0, c_annee_encaissement INTEGER,
  c_lieu VARCHAR DEFAULT '', c_aem_fp INTEGER DEFAULT 1, c_pas REAL DEFAULT 0);
CREATE TABLE securitesociale (ss_id INTEGER PRIMARY KEY, ss_debut DATETIME, ss_fin DATETIME, ss_type_id INTEGER,
  ss_note VARCHAR, ss_rembourse INTEGER, ss_nbre_jours INTEGER, ss_nbre_jours_suspendus INTEGER,
  ss_incidence_heures INTEGER, ss_incidence_periode INTEGER, ss_total_ij REAL DEFAULT 0, ss_ald INTEGER DEFAULT 0,
  ss_rembourse_mutuelle INTEGER DEFAULT 0);
CREATE TABLE employeurs (e_id INTEGER PRIMARY KEY, e_raison_sociale VARCHAR, e_adresse VARCHAR, e_codepostal VARCHAR,
  e_commune VARCHAR, e_email VARCHAR, e_interlocuteur VARCHAR, e_telephone VARCHAR, e_fax VARCHAR,
  e_contratmodele_id INTEGER, e_conventionne INTEGER DEFAULT 1, e_latitude REAL DEFAULT 0,
  e_longitude REAL DEFAULT 0, e_no_siret VARCHAR DEFAULT '', e_no_licence_spectacle VARCHAR DEFAULT '',
  e_prospect INTEGER DEFAULT 1, e_couleur VARCHAR DEFAULT '0,0,0', e_guso INTEGER DEFAULT 0,
  e_qualite_id INTEGER DEFAULT 2, e_no_guso VARCHAR DEFAULT '', e_code_ape VARCHAR DEFAULT '');
INSERT INTO employeurs (e_raison_sociale, e_conventionne, e_prospect) VALUES ('Inconnu', 1, 0);
CREATE TABLE periodes (p_id INTEGER PRIMARY KEY, p_date_debut DATETIME, p_date_fin DATETIME, p_libelle VARCHAR,
  p_notes VARCHAR, p_conges TINYINT DEFAULT 0, p_franchise_salaires TINYINT DEFAULT 0, p_attente TINYINT DEFAULT 7);
INSERT INTO periodes (p_libelle) VALUES ('Période en cours');
)SQL";

} // namespace

QString jourStocke(const QDate &date) { return sql::storedDate(date); }

DossierRegles::DossierRegles(int emploi, const QDate &ouverture, const QDate &finPeriode)
    : TestDossier(QString::fromUtf8(schema))
{
    setEmploi(emploi);
    setPeriode(ouverture, finPeriode);
}

int DossierRegles::ajouteEmployeur(const QString &nom, bool conventionne) const
{
    exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_conventionne) VALUES (?, ?);"),
         {nom, conventionne ? 1 : 0});
    return scalarInt(QStringLiteral("SELECT MAX(e_id) FROM employeurs;"));
}

void DossierRegles::ajoute(const ContratTest &c) const
{
    exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                        "c_nbre_heures, c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_effectue, "
                        "c_paye, c_type, c_dates_travaillees) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?);"),
         {c.employeur, c.emploi, c.debut, c.fin.isValid() ? c.fin : c.debut, c.heures, c.brut, c.brut * 0.8,
          c.abattement, c.jours, c.effectue, c.type, c.datesTravaillees});
}

void DossierRegles::ajoute(const SecuriteSocialeTest &p) const
{
    exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_incidence_heures, "
                        "ss_incidence_periode, ss_total_ij) VALUES (?, ?, ?, ?, ?, ?);"),
         {p.debut, p.debut.addDays(10), p.type, p.incidenceHeures, p.incidencePeriode, p.totalIJ});
}

void DossierRegles::setNaissance(const QDate &date) const
{
    exec(QStringLiteral("UPDATE utilisateur SET u_naissance = ? WHERE u_id = 1;"), {date});
}

void DossierRegles::setCodePostal(const QString &codePostal) const
{
    exec(QStringLiteral("UPDATE utilisateur SET u_codepostal = ? WHERE u_id = 1;"), {codePostal});
}

void DossierRegles::setEmploi(int emploi) const
{
    exec(QStringLiteral("UPDATE utilisateur SET u_emploi_id = ? WHERE u_id = 1;"), {emploi});
}

void DossierRegles::setPeriode(const QDate &debut, const QDate &fin) const
{
    exec(QStringLiteral("UPDATE periodes SET p_date_debut = ?, p_date_fin = ? WHERE p_id = 1;"), {debut, fin});
}
