/*
 * Builds a throwaway dossier from the schema script of a new data file, gives it one user row and
 * one period, and writes test rows through parameterized statements. The constructor must insert
 * those rows before its setters run, because every setter is an UPDATE keyed on u_id 1 or p_id 1
 * and would change nothing without them. The add helpers fill the columns a test doesn't choose
 * with fixed values.
 */
#include "DossierRegles.h"

#include "base/Sqlite.h"
#include "datafile/Fichiers.h"

namespace {

// The user's row and the current period, which a new dossier receives at creation.
const char *profilEtPeriode = R"SQL(
INSERT INTO utilisateur (u_id, u_nom, u_naissance, u_codepostal, u_emploi_id, u_abattement, u_periode_en_cours)
  VALUES (1, 'Martin', '1980-05-12 00:00:00.000', '75011', 1, 1, 1);
INSERT INTO periodes (p_libelle) VALUES ('Période en cours');
)SQL";

} // namespace

QString jourStocke(const QDate &date) { return sql::storedDate(date); }

// u_emploi_id is inserted as 1 and then overwritten by setEmploi; the period row gets its dates
// only through setPeriode.
DossierRegles::DossierRegles(int emploi, const QDate &ouverture, const QDate &finPeriode)
    : TestDossier(Fichiers::schemaScript())
{
    exec(QString::fromUtf8(profilEtPeriode));
    setEmploi(emploi);
    setPeriode(ouverture, finPeriode);
}

int DossierRegles::ajouteEmployeur(const QString &nom, bool conventionne) const
{
    exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_conventionne) VALUES (?, ?);"),
         {nom, conventionne ? 1 : 0});
    // MAX(e_id) is the row just inserted as long as ids only grow.
    return scalarInt(QStringLiteral("SELECT MAX(e_id) FROM employeurs;"));
}

void DossierRegles::ajoute(const ContratTest &c) const
{
    // An invalid fin becomes the start day, net pay is gross × 0.8 (1000 gives 800), and c_paye is
    // always 0.
    exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                        "c_nbre_heures, c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_effectue, "
                        "c_paye, c_type, c_dates_travaillees) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?);"),
         {c.employeur, c.emploi, c.debut, c.fin.isValid() ? c.fin : c.debut, c.heures, c.brut, c.brut * 0.8,
          c.abattement, c.jours, c.effectue, c.type, c.datesTravaillees});
}

void DossierRegles::ajoute(const SecuriteSocialeTest &p) const
{
    // The end is always ten days after the start.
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
