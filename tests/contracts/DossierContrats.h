/*
 * The DossierContrats fixture's constructor opens the new dossier through Fichiers::openV4 and
 * expects no error text. Each helper then inserts one row with bound values and reads the new id
 * back as the largest id of that table. Both contract writers end in ajoute(const Contrat &),
 * which writes c_liste_dates and c_frais_lies as empty text. Links between contracts and expenses
 * go into contrats_frais through lie and are counted by liens.
 */
#pragma once
// A real new dossier as the application opens it (upgraded, so contrats has
// all its columns), with helpers that add employers, contracts, expenses,
// templates and social-security periods in plain SQL.

#include "contracts/Contrats.h"
#include "datafile/Fichiers.h"

#include "QtPrinters.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

class DossierContrats : public TestDossier {
public:
    // The defaults are user job 1 and opening on 2024-01-01, both passed to TestDossier through
    // Nouveau.
    explicit DossierContrats(int emploiUtilisateur = 1, const QDate &ouverture = QDate(2024, 1, 1))
        : TestDossier(Nouveau{.emploiId = emploiUtilisateur, .ouverture = ouverture})
    {
        Fichiers fichiers;
        fichiers.openV4(path());
        EXPECT_EQ(fichiers.erreur(), QString());
    }

    // The address is blank, and the postcode and town are fixed at 75001 and Paris. modele goes
    // into e_contratmodele_id unchecked, so a test can name a template that does not exist.
    int ajouteEmployeur(const QString &nom, int conventionne = 1, int modele = 0) const
    {
        exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, "
                            "e_contratmodele_id, e_conventionne) VALUES (?, '', '75001', 'Paris', ?, ?);"),
             {nom, modele, conventionne});
        return scalarInt(QStringLiteral("SELECT MAX(e_id) FROM employeurs;"));
    }

    // An invalid end date falls back to the start date. Of the 23 columns listed, c_liste_dates
    // and c_frais_lies get literal empty text, so the list binds 21 values in column order.
    qint64 ajoute(const Contrat &c) const
    {
        exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                            "c_nbre_heures, c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, "
                            "c_liste_dates, c_effectue, c_paye, c_note, c_type, c_fonction, c_conges, "
                            "c_dates_travaillees, c_frais_lies, c_salaire_net_a_payer, c_annee_encaissement, "
                            "c_lieu, c_aem_fp, c_pas) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, "
                            "'', ?, ?, ?, ?, ?);"),
             {c.employeurId, c.emploiId, c.debut, c.fin.isValid() ? c.fin : c.debut, c.heures, c.brut, c.net,
              c.abattementId, c.jours, c.effectue, c.paye, c.note, c.type, c.fonction, c.conges,
              c.datesTravaillees, c.netAPayer, c.anneeEncaissement, c.lieu, c.aemFp, c.pas});
        // The new contract's id is read back as the largest c_id.
        return scalarInt(QStringLiteral("SELECT MAX(c_id) FROM contrats;"));
    }

    // A contract of one kind over a range, the rest left plain.
    qint64 ajoute(const QDate &debut, const QDate &fin, int type = 1, int emploi = 1, int employeur = 1,
                  double brut = 0, int heures = 0) const
    {
        Contrat c;
        c.employeurId = employeur;
        c.emploiId = emploi;
        c.debut = debut;
        c.fin = fin;
        c.type = type;
        c.brut = brut;
        // The net salary is set equal to the gross.
        c.net = brut;
        c.heures = heures;
        // Both ends count: 2024-01-01 to 2024-01-03 gives 2 + 1 = 3 days, and a single day gives
        // 1.
        c.jours = int(debut.daysTo(fin)) + 1;
        c.abattementId = 1;
        c.effectue = 1;
        // The year of cashing is the start date's year.
        c.anneeEncaissement = debut.year();
        return ajoute(c);
    }

    qint64 ajouteFrais(int categorie, double montant, const QDate &date, const QString &details = QString()) const
    {
        exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) "
                            "VALUES (?, ?, ?, ?, '');"),
             {categorie, details.isNull() ? QStringLiteral("") : details, montant, date});
        return scalarInt(QStringLiteral("SELECT MAX(f_id) FROM frais;"));
    }

    void lie(qint64 contrat, qint64 frais) const
    {
        // Neither id is checked, and the same expense may be linked to several contracts, as the
        // deletion test does.
        exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (?, ?);"), {contrat, frais});
    }

    int liens(qint64 contrat) const
    {
        return scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats_frais WHERE contrat_id = ?;"), {contrat});
    }

    void ajouteSecuriteSociale(const QDate &debut, const QDate &fin) const
    {
        // Every period is written with ss_type_id 2.
        exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id) VALUES (?, ?, 2);"),
             {debut, fin});
    }

    int ajouteModele(const QString &libelle, int emploi, int type, int jours, int heures, double brut, double net,
                     int employeur = 1) const
    {
        // The template's expense fields are written as 0 or empty text, and the template belongs
        // to employer 1 unless told otherwise.
        exec(QStringLiteral("INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, "
                            "cm_nbre_heures, cm_salaire_brut, cm_salaire_net, cm_employeur, cm_associer_frais, "
                            "cm_fraistype_id, cm_frais_montant, cm_frais_details, cm_salaire_net_a_payer) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, '', 0);"),
             {libelle, emploi, type, jours, heures, brut, net, employeur});
        return scalarInt(QStringLiteral("SELECT MAX(cm_id) FROM contratsmodeles;"));
    }
};
