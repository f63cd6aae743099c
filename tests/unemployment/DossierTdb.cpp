/*
 * Builds a throwaway dossier for the unemployment tests. The constructor runs the data-file
 * schema, then inserts user row 1 and period 1. The helpers then add employers, contracts,
 * sick-leave spans and allowance payments, or change that user row and period, all through the
 * exec and scalarInt calls inherited from TestDossier. Helpers that return an id read the largest
 * id right after their insert, so they assume new rows get the highest id. The setters only ever
 * target user 1 and period 1.
 */
#include "DossierTdb.h"

#include "datafile/Fichiers.h"

DossierTdb::DossierTdb(int emploi, const QDate &ouverture, const QDate &finPeriode)
    // One transaction: the schema is written with a single sync.
    : TestDossier(QStringLiteral("BEGIN;\n") + Fichiers::schemaScript() + QStringLiteral("COMMIT;"))
{
    // The user row names period 1 as current through u_periode_en_cours = 1, and the next insert
    // creates that period. Rate and daily-wage fields start at 0, which the tests later compare
    // against to prove nothing was written.
    exec(QStringLiteral("INSERT INTO utilisateur (u_id, u_nom, u_prenom, u_codepostal, u_emploi_id, u_abattement, "
                        "u_periode_en_cours, u_civilite_id, u_adresse, u_commune, u_taux_valide, u_srj_valide) "
                        "VALUES (1, 'Martin', 'Claire', '75011', ?, 1, 1, 1, '3 rue Oberkampf', 'Paris', 0, 0);"),
         {emploi});
    exec(QStringLiteral("INSERT INTO periodes (p_id, p_libelle, p_date_debut, p_date_fin) VALUES (1, ?, ?, ?);"),
         {QStringLiteral("Période en cours"), ouverture, finPeriode});
}

int DossierTdb::ajouteEmployeur(const QString &nom, bool guso) const
{
    exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_guso) VALUES (?, ?);"), {nom, guso ? 1 : 0});
    // MAX(e_id) is the row just inserted only while ids keep growing; the returned id is what
    // Contrat::employeur expects.
    return scalarInt(QStringLiteral("SELECT MAX(e_id) FROM employeurs;"));
}

void DossierTdb::ajoute(const Contrat &c) const
{
    // Every contract gets emploi id 1, c_paye 0 and an empty worked-dates text. An invalid end is
    // replaced by the start, so a Contrat with only debut set becomes a one-day contract.
    exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                        "c_nbre_heures, c_salaire_brut, c_salaire_net, c_salaire_net_a_payer, c_abattement, "
                        "c_nbre_jours, c_effectue, c_paye, c_type, c_dates_travaillees) "
                        "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '');"),
         {c.employeur, c.debut, c.fin.isValid() ? c.fin : c.debut, c.heures, c.brut, c.net, c.netAPayer,
          c.abattement, c.jours, c.effectue, c.type});
}

void DossierTdb::ajoute(const PeriodeSS &p) const
{
    // The end is derived from the day count, inclusive of the start: 1 April 2024 with jours 2
    // gives 2 April 2024. ss_rembourse is always 1.
    exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, "
                        "ss_nbre_jours, ss_nbre_jours_suspendus, ss_incidence_heures, ss_incidence_periode) "
                        "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?);"),
         {p.debut, p.debut.addDays(p.jours - 1), p.type, p.note, p.jours, p.joursSuspendus, p.incidenceHeures,
          p.incidencePeriode});
}

void DossierTdb::ajouteVersement(const QDate &date, double montant) const
{
    exec(QStringLiteral("INSERT INTO assedichistorique (ah_date, ah_montant) VALUES (?, ?);"), {date, montant});
}

void DossierTdb::setTaux(double taux) const
{
    // Matches only u_id 1; if a test has moved the user row to another id, this updates nothing
    // and reports no error here.
    exec(QStringLiteral("UPDATE utilisateur SET u_taux_valide = ? WHERE u_id = 1;"), {taux});
}

void DossierTdb::setAutoEntrepreneur(bool oui) const
{
    exec(QStringLiteral("UPDATE utilisateur SET u_autoentrepreneur_flag = ? WHERE u_id = 1;"), {oui ? 1 : 0});
}

void DossierTdb::setPeriode(const QDate &debut, const QDate &fin) const
{
    // Changes the dates of period 1 only, which is the period the constructor marks as current.
    exec(QStringLiteral("UPDATE periodes SET p_date_debut = ?, p_date_fin = ? WHERE p_id = 1;"), {debut, fin});
}

int DossierTdb::ajoutePeriode(const QDate &debut, const QDate &fin, const QString &libelle) const
{
    exec(QStringLiteral("INSERT INTO periodes (p_libelle, p_date_debut, p_date_fin) VALUES (?, ?, ?);"),
         {libelle, debut, fin});
    // Same largest-id read as for employers; the new period is not made current, since
    // u_periode_en_cours is left alone.
    return scalarInt(QStringLiteral("SELECT MAX(p_id) FROM periodes;"));
}

int DossierTdb::compte(const QString &table) const
{
    // The table name is pasted into the SQL text rather than bound, because a placeholder cannot
    // stand for a table name.
    return scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table));
}
