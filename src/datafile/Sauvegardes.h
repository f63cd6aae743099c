#pragma once
// Backup copies of a dossier and the date of the last one. The copy is a
// consistent snapshot (SQLite's backup) written to a temporary file beside the
// destination and renamed at the end, so that a failed copy leaves nothing
// half-written and never damages a file already there.

#include <QDate>
#include <QString>

namespace sauvegardes {

struct Resultat {
    bool ok = false;
    QString message;  // French, for the user, when the copy failed
};

// The name a save panel may propose: without "/", control characters or a
// leading "."; "sauvegarde" when nothing is left.
QString nomPropose(const QString &name);

// True when both paths name the same file: canonical paths (also for a file
// not yet created), then device and inode (hard links).
bool memeFichier(const QString &first, const QString &second);

// Copies the dossier to the destination, replacing a file already there. The
// dossier itself is only read.
Resultat copieDuDossier(const QString &dossier, const QString &destination);

// Records the date in row 1 of fichiersauvegardes of the dossier (inserted the
// first time). False when it could not be written.
bool enregistreDateSauvegarde(const QString &dossier, const QDate &date);

// The folder where the backup save panel starts: "filesLastPath" when set, else
// the dossier folder "Tramelo" of the user's documents.
QString dossierDeDepart();

} // namespace sauvegardes
