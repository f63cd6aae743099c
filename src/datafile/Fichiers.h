#pragma once
// The data-file record: the version-4 format, creation of new and example
// dossiers, detection, upgrade and conversion of older files.

#include "base/Ruvedovazavu.h"

#include <QDate>
#include <QHash>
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
        Resultat() = default;
        Resultat(bool fait, const QString &pourquoi) : ok(fait), message(pourquoi) {}

        bool ok = false;
        QString message;
        // What a new file holds, read from it before it took its name (once
        // placed, a journal that appeared beside it would be played into it
        // by any reading that may write): the rows of each of its tables,
        // and its lock.
        QHash<QString, qint64> lignes;
        bool verrouille = false;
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
    // Why a new dossier cannot open its rights on that day for that job: a
    // day the start assistant's field « Ouverture des droits » does not take,
    // or one whose first period would end past the last day a date field
    // holds (the field's words, with the last opening that fits). Empty when
    // it can.
    static QString refusDeLOuverture(int emploiId, const QDate &ouverture);
    // Why a dossier cannot start with this daily allowance, in the words of
    // the field « Allocation journalière »: one below 0 or past
    // fichiers::allocationMaximale would make it refuse to open. Empty when it can.
    static QString refusDeLAllocation(double taux);

    // Creates the new dossier at nomDuFichier from the fields, unless
    // refusDeLOuverture refuses its opening date or refusDeLAllocation its
    // allowance. An existing file is never touched; nothing is left behind
    // when the creation fails.
    Resultat nouveauV4();
    Resultat nouveauV4(const QDate &aujourdhui);
    // Writes the rows of a new dossier (profile, first period, remembered
    // dates, lock) into a connection that already holds the schema.
    bool ecritNouveauDossier(const sql::Connection &connection, const QDate &aujourdhui) const;

    // The example dossier: 0 "Artiste uniquement", 1 "Technicien uniquement",
    // 2 "Artiste et Technicien" (profilsDExemple, the start assistant's titles).
    static QStringList profilsDExemple();
    Resultat demoV4(int choix, const QString &fichier);
    Resultat demoV4(int choix, const QString &fichier, const QDate &aujourdhui);

    // The new or example dossier is locked with that password (the stored
    // form of verrou::), as the new-file form's lock does.
    void verrouilleAvec(const QString &motDePasse)
    {
        password_ = motDePasse;
        isLocked_ = 1;
    }
    // Writes the lock asked for (isLocked 1) into a connection that holds the
    // schema; true when none is asked.
    bool ecritVerrou(const sql::Connection &connection) const;

    // Writes a new dossier at path: the schema, then `remplissage`, in one
    // transaction on the object's connection, into a temporary file of the
    // target folder that is renamed to path at the end. Refuses a path that
    // already exists, a name with a journal beside it (fichiers::
    // refusDuJournal, before anything is written and again at the rename),
    // and a lock asked for without a password; removes the temporary file on
    // failure.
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

    // The format of a file: "0" (not a dossier: no table, not an SQLite file,
    // unreadable, or not the whole set of tables of a format), "1", "2",
    // "2.5" (older predecessor formats, converted), "3" (predecessor format,
    // opened and upgraded) or "4". The file is only read, never created; the
    // result is kept in versionNuvra.
    QString checkVersion(const QString &path);
    // The same detection without the probe for table propositions, so that a
    // version-4 file reads "3".
    QString version(const QString &path);
    // True when the file is a database of SQLite, whatever its tables: SQLite
    // reads it as one, or knows it for one it cannot read to the end
    // (damaged, busy, its interrupted write waiting in its journal). False for
    // a missing path, a folder, an empty file and a file SQLite cannot open.
    // Only read, never created.
    static bool estUneBaseSqlite(const QString &path);
    // Opens an existing dossier for writing on the object's connection (never
    // creates it) and runs the upgrade pass; returns the path. erreur() is
    // empty when the file opened and the pass ran to its end. A dossier left
    // in write-ahead-log mode is returned to the rollback journal of the
    // format once the pass has been committed.
    QString openV4(const QString &path);
    QString ouvreV3(const QString &path) { return openV4(path); }
    // The upgrade pass on the object's open connection, run at every opening:
    // it adds what an older file lacks, seeds later rows and repairs derived
    // columns, all in one transaction. Returns false; a failure of the file
    // itself rolls the whole pass back and sets erreur().
    bool nouveautesVerif();
    // With this on, the pass is rolled back, and erreur() says the file is
    // not recognised, unless it leaves every table of the format with
    // exactly the format's columns. The opening of a dossier sets it.
    void setExigeLeFormat(bool exige) { exigeLeFormat_ = exige; }
    void closeConnection();
    // The upgrade pass gives up, rolls back and says so past this time: a
    // crafted file must not hang the opening. 20 seconds unless changed.
    static void setDureeMaximaleMiseAJour(int millisecondes);

    const QString &versionNuvra() const { return versionNuvra_; }
    void setVersionNuvra(const QString &v) { versionNuvra_ = v; }
    // Why the last opening, upgrade or conversion failed, in French; empty
    // when it succeeded.
    const QString &erreur() const { return erreur_; }

    // ---- Conversion of predecessor files

    // Converts a file of version "1", "2" or "2.5" into a new version-4 dossier
    // beside it, V4_<name>.tm4 (or the first free "V4_<name> (n).tm4"), and
    // keeps a copy V<version>_<file name> of the source, which is only read.
    // Returns the new file's path, or an empty text when the conversion failed:
    // erreur() then tells why and nothing of it is left on disk. The
    // progression receives 0, 10, 20 ... 100 as the steps end.
    QString conversionFichier(const QString &path, const QString &version,
                              const std::function<void(int)> &progression = {},
                              const QDate &aujourdhui = QDate::currentDate());
    // The label shown beside the progress of a conversion.
    static QString texteConversionEnCours() { return QStringLiteral("Conversion de fichier en cours..."); }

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

    // ---- Detection, opening, upgrade and conversion
    QString detecte(const QString &path, bool sondePropositions);

    QString versionNuvra_ = QStringLiteral("0");
    QString erreur_;
    bool exigeLeFormat_ = false;
};
