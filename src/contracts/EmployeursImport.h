#pragma once
// Copies the employers of another dossier ("tm4", or the predecessor's "nv3")
// that the open dossier lacks, judged by name, postcode and town. The other
// file is someone else's: it is opened read-only and untrusted, and only read.

#include <QString>

#include <optional>

struct ResultatImport {
    enum Statut {
        Importe,
        AucunFichier,         // no dossier open
        DejaOuvert,           // the source is the open dossier
        Introuvable,          // no such file
        PasUnDossier,         // a folder or a pipe, not SQLite, or no table employeurs with the columns to read
        NonFerme,             // left by an interrupted write: opening it once in Tramelo puts it back
        Endommage,            // an employer holds a number that is not one (infinite)
        MotDePasseDemande,    // the source is locked: ask its password and try again
        MotDePasseIncorrect,  // the password given does not unlock it
        SansMotDePasse,       // the source is locked but has no password: nothing may unlock it
        Echec,                // the open dossier refused the writes (held by another program...): nothing changed
    };
    Statut statut = Echec;
    int importes = 0;
    int presents = 0;
    QString message;  // under the title employeurs::titreImport
};

namespace employeurs {

inline const QString titreImport = QStringLiteral("Import d'employeurs");

// A path starting with "~/" (or "~" alone) in the user's home folder.
QString developpeTilde(const QString &path);
// True when the path ends with ".tm4", in any case: every column is read;
// any other file is read as a predecessor's, ten columns.
bool estUnDossierTm4(const QString &path);

// Imports in one transaction. A locked source asks for its password first
// (MotDePasseDemande); the password is checked without writing to the source,
// and the empty text unlocks none. A locked source without a password is
// refused (SansMotDePasse): the source is never written, so it cannot be
// given one here.
ResultatImport importationDepuis(const QString &dossier, const QString &source,
                                 const std::optional<QString> &motDePasse = std::nullopt);

} // namespace employeurs
