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

    // The schema script of a version-4 dossier, one statement per entry, in order.
    static const QStringList &schemaStatements();

    // ---- Detection, opening and upgrade

    // The format of a file: "0" (not a dossier: no table, not an SQLite file,
    // unreadable, or none of the tables of a dossier), "1", "2", "2.5" (older
    // predecessor formats, converted), "3" (predecessor format, opened and
    // upgraded) or "4". The file is only read, never created; the result is
    // kept in versionNuvra.
    QString checkVersion(const QString &path);
    // The same detection without the probe for table propositions, so that a
    // version-4 file reads "3".
    QString version(const QString &path);
    // Opens an existing dossier for writing on the object's connection (never
    // creates it) and runs the upgrade pass; returns the path. erreur() is
    // empty when the file opened and the pass ran to its end.
    QString openV4(const QString &path);
    QString ouvreV3(const QString &path) { return openV4(path); }
    // The upgrade pass on the object's open connection, run at every opening:
    // it adds what an older file lacks, seeds later rows and repairs derived
    // columns, all in one transaction. Returns false; a failure of the file
    // itself rolls the whole pass back and sets erreur().
    bool nouveautesVerif();
    void closeConnection();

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
    // ---- Detection, opening, upgrade and conversion
    QString detecte(const QString &path, bool sondePropositions);

    QString versionNuvra_ = QStringLiteral("0");
    QString erreur_;
};
