#pragma once
// The one check of a file about to be used as a dossier, made alike by the
// opening (before anything is written) and by the tools that only read a
// dossier. It reads the file and never writes or creates anything.

#include "datafile/NombresFinis.h"

#include <QString>

namespace sql {
class Connection;
}

namespace fichiers {

struct Controle {
    enum class Refus {
        Aucun,
        DeclencheursOuVues,  // the schema would run someone else's code through this program's statements
        NonReconnu,          // tables or columns that are neither the format's nor made so by the upgrade pass
        Endommage,           // a page of the file cannot be read
    };
    Refus refus = Refus::Aucun;
    QString message;  // French, naming the file; empty when the file passed

    bool accepte() const { return refus == Refus::Aucun; }
};

// The file at path, detected as `version`. Every version: no trigger and no
// view. Versions "3" and "4" besides: each table of the format that the file
// holds has the format's columns, less only columns the upgrade pass adds to
// a table such as this one; a table is missing only when the pass creates
// it; every page of the file can be read. With nombres, a file that passed
// is searched for damaged numbers there and then (examineLesNombres), while
// the check still holds its pages.
Controle controleDossier(const QString &path, const QString &version, ExamenDesNombres *nombres = nullptr);

// True when the file holds every table of a version-4 dossier, but the one
// the upgrade pass creates in any dossier: a current dossier is recognised
// by its whole set of tables.
bool aLesTablesDUnDossier(const sql::Connection &db);

// True when every table of the format is there with exactly its columns: what
// the upgrade pass leaves in a dossier it accepted.
bool aLeFormatComplet(const sql::Connection &db);

// "Le fichier <nom> n'est pas reconnu. Il ne sera pas ouvert par Tramelo."
QString messageNonReconnu(const QString &nom);
// "Le fichier <nom> est endommagé. Il ne sera pas ouvert par Tramelo."
QString messageEndommage(const QString &nom);

} // namespace fichiers
