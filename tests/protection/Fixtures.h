/*
 * Inserts rows with plain SQL, so tests can set up rows without the checks that the save functions
 * apply. ajoute fills every contrats column from a Contrat. An invalid end date becomes the start
 * date, net pay is 80 % of gross, net to pay is 75 %, the cash-in year is the start year, and
 * c_paye is 0. ajoutePeriode stores a securitesociale period with an empty note and zero flags and
 * incidences.
 */
#pragma once
// Contracts and periods written straight into a test dossier.

#include "TestDossier.h"

#include <QDate>
#include <QString>

namespace protectiontest {

struct Contrat {
    QDate debut;
    QDate fin;
    int heures = 0;
    double brut = 0.0;
    int jours = 1;
    int effectue = 1;
    int conges = 1;
    int type = 1;
    int employeur = 1;
    int emploi = 1;
};

inline void ajoute(const TestDossier &dossier, const Contrat &c)
{
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_nbre_heures, c_salaire_brut, c_salaire_net, c_nbre_jours, c_effectue, c_paye, "
                                "c_type, c_conges, c_salaire_net_a_payer, c_annee_encaissement) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?);"),
                 {c.employeur, c.emploi, c.debut, c.fin.isValid() ? c.fin : c.debut, c.heures, c.brut, c.brut * 0.8,
                  c.jours, c.effectue, c.type, c.conges, c.brut * 0.75, c.debut.year()});
}

// Counts both ends: 1 to 3 May gives daysTo 2, plus 1, so 3 days.
inline void ajoutePeriode(const TestDossier &dossier, const QDate &debut, const QDate &fin, int type = 2)
{
    dossier.exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, "
                                "ss_nbre_jours, ss_nbre_jours_suspendus, ss_incidence_heures, ss_incidence_periode) "
                                "VALUES (?, ?, ?, '', 0, ?, 0, 0, 0);"),
                 {debut, fin, type, int(debut.daysTo(fin)) + 1});
}

} // namespace protectiontest
