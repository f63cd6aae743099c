#pragma once
// The tables that the backups and the CSV export and import read and write,
// with their declared columns, and the placeholder employer of every dossier.

#include "base/Sqlite.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

inline QString dossierSql()
{
    return QStringLiteral(
        "CREATE TABLE contrats (c_id INTEGER PRIMARY KEY, c_employeur_id INTEGER, c_emploi_id INTEGER, "
        "c_debut_contrat DATETIME, c_fin_contrat DATETIME, c_nbre_heures INTEGER, c_salaire_brut REAL, "
        "c_salaire_net REAL, c_abattement INTEGER, c_nbre_jours INTEGER, c_liste_dates VARCHAR, c_effectue INTEGER, "
        "c_paye INTEGER, c_note VARCHAR, c_type INTEGER, c_fonction VARCHAR, c_conges INTEGER, "
        "c_dates_travaillees VARCHAR DEFAULT '', c_frais_lies VARCHAR DEFAULT '', c_salaire_net_a_payer REAL DEFAULT 0, "
        "c_annee_encaissement INTEGER, c_lieu VARCHAR DEFAULT '', c_aem_fp INTEGER DEFAULT 1, c_pas REAL DEFAULT 0);"
        "CREATE TABLE employeurs (e_id INTEGER PRIMARY KEY, e_raison_sociale VARCHAR, e_adresse VARCHAR, "
        "e_codepostal VARCHAR, e_commune VARCHAR, e_email VARCHAR, e_interlocuteur VARCHAR, e_telephone VARCHAR, "
        "e_fax VARCHAR, e_contratmodele_id INTEGER, e_conventionne INTEGER DEFAULT 1, e_latitude REAL DEFAULT 0, "
        "e_longitude REAL DEFAULT 0, e_no_siret VARCHAR DEFAULT '', e_no_licence_spectacle VARCHAR DEFAULT '', "
        "e_prospect INTEGER DEFAULT 1, e_couleur VARCHAR DEFAULT '0,0,0', e_guso INTEGER DEFAULT 0, "
        "e_qualite_id INTEGER DEFAULT 2, e_no_guso VARCHAR DEFAULT '', e_code_ape VARCHAR DEFAULT '');"
        "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, e_interlocuteur, "
        "e_telephone, e_fax, e_contratmodele_id, e_conventionne, e_prospect, e_couleur) VALUES ('Inconnu', "
        "'Inconnue', '', 'Inconnue', '', 'Inconnu', '', '', 0, 1, 0, '0,0,0');"
        "CREATE TABLE fraistypes (ft_id INTEGER PRIMARY KEY, ft_type TEXT(255));"
        "INSERT INTO fraistypes (ft_type) VALUES ('Kilométrage'); INSERT INTO fraistypes (ft_type) VALUES ('Accessoire');"
        "CREATE TABLE frais (f_id INTEGER PRIMARY KEY, f_categorie INTEGER, f_details VARCHAR, f_montant REAL, "
        "f_date DATETIME, f_fichier VARCHAR, f_contrat_lie VARCHAR DEFAULT '', f_rembourse INTEGER DEFAULT 0);"
        "CREATE TABLE congeshistorique (ch_id INTEGER PRIMARY KEY, ch_date DATETIME, ch_montant REAL, ch_encaisse INTEGER);"
        "CREATE TABLE fiscalitehistorique (fh_id INTEGER PRIMARY KEY, fh_date DATETIME, fh_montant REAL, fh_credit INTEGER);"
        "CREATE TABLE assedichistorique (ah_id INTEGER PRIMARY KEY, ah_date DATETIME, ah_montant REAL);"
        "CREATE TABLE fichiersauvegardes (fs_id INTEGER PRIMARY KEY, fs_date DATETIME);");
}

// The bytes of a file, to check that it was left as it was.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a dossier refuse writes while it lives. As a user, its mode is made
// read-only; as root, which writes through any mode, another connection holds
// the write lock instead (readers still read).
class UnwritableDossier {
public:
    explicit UnwritableDossier(const QString &path) : path_(path)
    {
        if (::geteuid() != 0) {
            permissions_ = QFile::permissions(path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        } else {
            lock_.open(path, sql::OpenMode::ReadWrite);
            lock_.exec(QStringLiteral("BEGIN IMMEDIATE;"));
        }
    }
    ~UnwritableDossier()
    {
        if (lock_.isOpen())
            lock_.exec(QStringLiteral("ROLLBACK;"));
        else
            QFile::setPermissions(path_, permissions_);
    }
    UnwritableDossier(const UnwritableDossier &) = delete;
    UnwritableDossier &operator=(const UnwritableDossier &) = delete;

private:
    QString path_;
    QFile::Permissions permissions_;
    sql::Connection lock_;
};
