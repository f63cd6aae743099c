/*
 * Test fixture that opens a new TestDossier, adds the c_pas column the statement reads, and offers
 * one writer per table the taxes tests fill. These cover employers, contracts, expenses and their
 * links to contracts, the benefit, paid-leave and sick-pay histories, neighbouring-rights income
 * and the vehicle in the profile. Writers that create a row return its id by reading the largest
 * id right after the insert, so rows should be written one at a time through this fixture.
 */
#pragma once
// A new dossier, as the application has opened it once (with the withholding
// rate column), and writers of the rows the statement and the expenses read.

#include "TestDossier.h"

#include <QDate>
#include <QString>

struct DossierTaxes {
    TestDossier dossier{TestDossier::Nouveau{}};

    // The column is added once per fixture, before any contrat() call binds c_pas.
    DossierTaxes() { dossier.exec(QStringLiteral("ALTER TABLE contrats ADD COLUMN c_pas REAL DEFAULT 0;")); }

    const QString &path() const { return dossier.path(); }

    int employeur(const QString &nom, const QString &codePostal = QStringLiteral("75001")) const
    {
        dossier.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal) VALUES (?, ?);"),
                     {nom, codePostal});
        // MAX(e_id) is the row just inserted as long as nothing else inserts between the two
        // statements.
        return dossier.scalarInt(QStringLiteral("SELECT MAX(e_id) FROM employeurs;"));
    }

    struct Contrat {
        int employeur = 1;
        QDate debut;
        QDate fin;
        double net = 0;
        int jours = 1;
        int heures = 12;
        // With 0, the year of fin is stored: a contract ending on 31/03/2024 is cashed in 2024. If
        // fin is null, QDate::year() gives 0.
        int encaissement = 0;  // 0: the year of the end
        // Defaults give a one-day, 12-hour contract, done, for employer 1 and job 1, with no
        // withholding.
        int type = 1;
        int effectue = 1;
        double pas = 0;
        int emploi = 1;
    };
    int contrat(const Contrat &c) const
    {
        dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                    "c_salaire_net, c_nbre_jours, c_nbre_heures, c_annee_encaissement, c_type, "
                                    "c_effectue, c_pas) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                     {c.employeur, c.emploi, c.debut, c.fin, c.net, c.jours, c.heures,
                      c.encaissement ? c.encaissement : c.fin.year(), c.type, c.effectue, c.pas});
        return dossier.scalarInt(QStringLiteral("SELECT MAX(c_id) FROM contrats;"));
    }

    int frais(int categorie, double montant, const QDate &date, const QString &note = QStringLiteral("")) const
    {
        // f_fichier is always written empty, so no file is attached to an expense made here.
        dossier.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) "
                                    "VALUES (?, ?, ?, ?, '');"),
                     {categorie, note, montant, date});
        return dossier.scalarInt(QStringLiteral("SELECT MAX(f_id) FROM frais;"));
    }
    void lie(int contrat, int frais) const
    {
        // The link is kept in two places: a row in the join table and the contract id as text in
        // f_contrat_lie.
        dossier.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (?, ?);"),
                     {contrat, frais});
        dossier.exec(QStringLiteral("UPDATE frais SET f_contrat_lie = ? WHERE f_id = ?;"), {QString::number(contrat), frais});
    }
    void assedic(const QDate &date, double montant) const
    {
        dossier.exec(QStringLiteral("INSERT INTO assedichistorique (ah_date, ah_montant) VALUES (?, ?);"), {date, montant});
    }
    void conges(const QDate &date, double montant, int encaisse = 0) const
    {
        dossier.exec(QStringLiteral("INSERT INTO congeshistorique (ch_date, ch_montant, ch_encaisse) VALUES (?, ?, ?);"),
                     {date, montant, encaisse});
    }
    void securiteSociale(const QDate &debut, double ij, int ald = 0) const
    {
        // The sick-pay row always has type 2 and lasts four days: ss_fin is debut plus 3.
        dossier.exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_total_ij, ss_ald) "
                                    "VALUES (?, ?, 2, ?, ?);"),
                     {debut, debut.addDays(3), ij, ald});
    }
    void droitsVoisins(int organisme, const QDate &date, double montant) const
    {
        // Category 1 and empty details are fixed; only amount, date and body vary.
        dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                    "dv_organisme_id) VALUES (1, '', ?, ?, ?);"),
                     {montant, date, organisme});
    }
    void vehicule(int type, int puissance) const
    {
        // Only the profile row with u_id 1 is updated. Without that row nothing changes, which is
        // how a test gets a profile with no vehicle.
        dossier.exec(QStringLiteral("UPDATE utilisateur SET u_vehicule_type = ?, u_vehicule_puissance = ? WHERE u_id = 1;"),
                     {type, puissance});
    }
};
