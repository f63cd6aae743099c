#pragma once
// Backup copies of a dossier and the date of the last one. The copy is a
// consistent snapshot (SQLite's backup) written to a temporary file beside the
// destination and renamed at the end, so that a failed copy leaves nothing
// half-written and never damages a file already there.

#include <QDate>
#include <QString>

class QObject;

namespace sauvegardes {

struct Resultat {
    bool ok = false;
    QString message;  // French, for the user, when the copy failed
};

// The name a save panel may propose: without "/", control characters or a
// leading "."; "sauvegarde" when nothing is left.
QString nomPropose(const QString &name);

// Copies the dossier to the destination, replacing a file already there. The
// dossier itself is only read.
Resultat copieDuDossier(const QString &dossier, const QString &destination);

// Records the date in row 1 of fichiersauvegardes of the dossier (inserted the
// first time). False when it could not be written.
bool enregistreDateSauvegarde(const QString &dossier, const QDate &date);

// The proposed name of a backup copy, without extension, from the flags
// prefix, user's name and date (used as booleans); "aucun fichier
// ouvert..." without a file. The rule is Preferences::nomFichierSauvegarde.
QString constructionNomFichierSauvegardeWithPrefixe(int prefixe, int nom, int date, const QString &file);
// Asks where to copy the dossier (a save panel proposing the name given,
// or without one the name of the three backup-name preferences), copies
// it and records today's date as that of its last backup. Tells the user
// the outcome; true when the copy was made.
bool copieDeSauvegardeWithFile(const QString &path, const QString &proposedName = QString(), QObject *window = nullptr);
// Date of the last backup copy recorded in the dossier; invalid when none.
QDate dateDerniereSauvegardeFromFile(const QString &path);

// The folder where the backup save panel starts: "filesLastPath" when set, else
// the dossier folder "Tramelo" of the user's documents.
QString dossierDeDepart();

} // namespace sauvegardes
