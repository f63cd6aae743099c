#pragma once
// Small dossiers for the employer tests: a real new dossier (seed employer 1,
// "Inconnu") with the employers and contracts a test adds.

#include "TestDossier.h"

#include <QString>

// Adds an employer and returns its id.
inline int ajouteEmployeur(const TestDossier &dossier, const QString &nom, const QString &codePostal = QString(),
                           const QString &commune = QStringLiteral("Paris"), int contratModeleId = 0)
{
    dossier.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, "
                                "e_interlocuteur, e_telephone, e_fax, e_contratmodele_id) "
                                "VALUES (?, '', ?, ?, '', '', '', '', ?);"),
                 {nom, codePostal.isNull() ? QStringLiteral("") : codePostal, commune, contratModeleId});
    return dossier.scalarInt(QStringLiteral("SELECT MAX(e_id) FROM employeurs;"));
}

// Adds a contract of the employer and returns its id.
inline int ajouteContrat(const TestDossier &dossier, int employeurId, int jours, int heures, double brut, double net)
{
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_nbre_heures, c_salaire_brut, c_salaire_net, c_nbre_jours, c_effectue, c_type) "
                                "VALUES (?, 1, '2024-03-01 00:00:00.000', '2024-03-02 00:00:00.000', ?, ?, ?, ?, 1, 1);"),
                 {employeurId, heures, brut, net, jours});
    return dossier.scalarInt(QStringLiteral("SELECT MAX(c_id) FROM contrats;"));
}

// Adds a contract template made for the employer and returns its id.
inline int ajouteModele(const TestDossier &dossier, const QString &libelle, int employeurId)
{
    dossier.exec(QStringLiteral("INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, "
                                "cm_nbre_heures, cm_salaire_brut, cm_salaire_net, cm_employeur) "
                                "VALUES (?, 1, 1, 1, 12, 100, 80, ?);"),
                 {libelle, employeurId});
    return dossier.scalarInt(QStringLiteral("SELECT MAX(cm_id) FROM contratsmodeles;"));
}
