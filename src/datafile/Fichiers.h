#pragma once
// The data-file record: the version-4 format, creation of new and example
// dossiers, detection, upgrade and conversion of older files.

#include "base/Ruvedovazavu.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class Fichiers : public Ruvedovazavu {
public:
    Fichiers();
    explicit Fichiers(const QString &path);

    // ---- Schema and creation of new and example dossiers

    // The answers of the new-file form. Fichiers() is this initializer with the
    // defaults: no path, deduction state 1, rate 0, job 1, opening date today,
    // civility 3, no names, not self-employed, no password, no lock.
    Fichiers(const QString &nomDuFichier, int abattementState, double taux, int emploiId,
             const QDate &dateOuvertureDesDroits, int civiliteId, const QString &prenom, const QString &nom,
             bool isAutoEntrepreneur, const QString &password, int isLocked);

    // What a creation tells its caller: done, or a French message to show.
    struct Resultat {
        bool ok = false;
        QString message;
        explicit operator bool() const { return ok; }
    };

    // The schema script of a version-4 dossier: 37 tables and 93 seed rows, one
    // statement per entry, in order. A conversion runs it into its new file.
    static const QStringList &schemaStatements();
    // The same statements as one text, each ended by ";".
    static const QString &schemaScript();
    // Runs the schema script; stops at the first failing statement.
    static bool executeSchema(const sql::Connection &connection);
    // The fifteen remembered date elements, in the order of their ids 1 to 15.
    static const QStringList &elementsDatesPreferees();
    // Length in days of the first rights period for a job id of emplois
    // (1 "Artiste", 2 "Ouvrier", 3 "Technicien"); 0 for any other id.
    static int dureePeriodeDeReference(int emploiId);

    // Creates the new dossier at nomDuFichier from the fields. An existing file
    // is never touched; nothing is left behind when the creation fails.
    Resultat nouveauV4();
    Resultat nouveauV4(const QDate &aujourdhui);
    // Writes the rows of a new dossier (profile, first period, remembered
    // dates, lock) into a connection that already holds the schema.
    bool ecritNouveauDossier(const sql::Connection &connection, const QDate &aujourdhui) const;

    // The example dossier: 0 "Artiste uniquement", 1 "Technicien uniquement",
    // 2 "Artiste et Technicien".
    Resultat demoV4(int choix, const QString &fichier);
    Resultat demoV4(int choix, const QString &fichier, const QDate &aujourdhui);

    // Writes a new dossier at path: the schema, then `remplissage`, in one
    // transaction on the object's connection, into a temporary file of the
    // target folder that is renamed to path at the end. Refuses a path that
    // already exists; removes the temporary file on failure.
    Resultat creeFichier(const QString &path, const std::function<bool(const sql::Connection &)> &remplissage);

    const QString &nomDuFichier() const { return nomDuFichier_; }
    int abattementState() const { return abattementState_; }
    double taux() const { return taux_; }
    int emploiId() const { return emploiId_; }
    const QDate &dateOuvertureDesDroits() const { return dateOuvertureDesDroits_; }
    int civiliteId() const { return civiliteId_; }
    const QString &prenom() const { return prenom_; }
    const QString &nom() const { return nom_; }
    bool isAutoEntrepreneur() const { return isAutoEntrepreneur_; }
    const QString &password() const { return password_; }
    int isLocked() const { return isLocked_; }
    const QString &sql() const { return sql_; }

    // ---- Detection, opening and upgrade

    // ---- Conversion of predecessor files

private:
    // ---- Schema and creation: the fields of the new-file form
    QString nomDuFichier_ = QStringLiteral("");
    int abattementState_ = 1;
    double taux_ = 0.0;
    int emploiId_ = 1;
    QDate dateOuvertureDesDroits_ = QDate::currentDate();
    int civiliteId_ = 3;
    QString prenom_ = QStringLiteral("");
    QString nom_ = QStringLiteral("");
    bool isAutoEntrepreneur_ = false;
    QString password_ = QStringLiteral("");
    int isLocked_ = 0;
    QString sql_ = schemaScript();
};
