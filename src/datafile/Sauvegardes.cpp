/*
 * Makes backup copies of a dossier file and records in that dossier the date of its last backup.
 * copieDeSauvegardeWithFile drives the user's side: it builds a proposed name from the backup-name
 * preferences and the user's name read from the dossier, asks for a destination, and refuses the
 * current file or a refused destination. It then asks before replacing, calls copieDuDossier, and
 * only after a successful copy calls enregistreDateSauvegarde on the source. copieDuDossier writes
 * a snapshot to a temporary file beside the destination, checks it, and only then puts it in the
 * destination's place.
 */
#include "datafile/Sauvegardes.h"

#include "datafile/Ecriture.h"
#include "datafile/Chemins.h"

#include "base/Functions.h"
#include "base/Presenter.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Shared by every panel of the backup flow, so all of them carry the same title and closing
// button.
const QString titreSauvegardes = QStringLiteral("Sauvegardes");
const QString fermer = QStringLiteral("Fermer");

sauvegardes::Resultat echec(const QString &message)
{
    return {false, message};
}

} // namespace

namespace sauvegardes {

// Slashes and control characters are dropped first, then leading dots. For example "/..notes"
// becomes "..notes" and then "notes", while "..." leaves nothing and gives "sauvegarde".
QString nomPropose(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            continue;
        clean.append(c);
    }
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    return clean.isEmpty() ? QStringLiteral("sauvegarde") : clean;
}

Resultat copieDuDossier(const QString &dossier, const QString &destination)
{
    const QFileInfo source(dossier);
    // isFile is false both for a missing path and for a folder, so either one is refused before
    // anything is read.
    if (dossier.isEmpty() || !source.isFile())
        return echec(QStringLiteral("Le dossier « %1 » est introuvable : aucune copie de sauvegarde n'a été faite.")
                         .arg(dossier));
    // Tested before any write, so a copy onto the dossier itself never reaches the replace step.
    if (chemins::memeFichier(dossier, destination))
        return echec(QStringLiteral("Vous ne pouvez pas enregistrer une copie de sauvegarde en écrasant le fichier en cours."));
    const QFileInfo cible(destination);
    if (cible.isDir())
        return echec(QStringLiteral("« %1 » est un dossier du disque : choisissez un nom de fichier pour la copie de sauvegarde.")
                         .arg(destination));
    if (const QString refus = fichiers::refusDeDestination(destination); !refus.isEmpty())
        return echec(refus);
    const QString folder = cible.absolutePath();
    if (!QFileInfo(folder).isDir())
        return echec(QStringLiteral("Le dossier « %1 » n'existe pas : la copie de sauvegarde n'a pas été faite.").arg(folder));

    sql::Connection db(dossier, sql::OpenMode::ReadOnly);
    // Counting the schema rows proves the source opens and reads as SQLite before any temporary
    // file is made, so this failure leaves nothing on disk.
    if (!db.isOpen() || !db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;")).next())
        return echec(QStringLiteral("Le fichier « %1 » n'a pas pu être lu : aucune copie de sauvegarde n'a été faite.")
                         .arg(dossier));

    // Auto-removal stays on until the replace succeeds, so every failure return below deletes the
    // temporary file when it goes out of scope.
    QTemporaryFile temporaire;
    // Kept open, and so held, until it has its name (see tiensTemporaire).
    if (!fichiers::ouvreTemporaire(temporaire, cible.absoluteFilePath()))
        return echec(QStringLiteral("La copie de sauvegarde n'a pas pu être écrite dans « %1 » : ce dossier n'accepte pas "
                                    "l'écriture.")
                         .arg(folder));
    const QString temporaryPath = temporaire.fileName();

    // Both a failed backup and a failed check give this message: the only things the user can act
    // on are write access and free space.
    const QString impossible =
        QStringLiteral("La copie de sauvegarde n'a pas pu être écrite dans « %1 ». Vérifiez que ce dossier accepte "
                       "l'écriture et qu'il reste de la place sur le disque.")
            .arg(folder);
    QString error;
    // The backup runs from the read-only connection, so the dossier itself is never written.
    if (!sql::backupDatabase(db, temporaryPath, &error)) {
        qWarning("Backup copy failed: %s", qPrintable(error));
        return echec(impossible);
    }
    db.close();
    {
        // Scoped so the copy's connection is closed before the file is renamed. Any answer other
        // than "ok", including none when the copy cannot be opened, counts as a failure.
        sql::Connection copy(temporaryPath, sql::OpenMode::ReadOnly);
        if (copy.scalarText(QStringLiteral("PRAGMA quick_check;")) != QStringLiteral("ok"))
            return echec(impossible);
    }
    // Keeps the dossier's permissions but adds owner read and write, so the copy can later be
    // replaced or deleted even when the dossier is read-only.
    QFile::setPermissions(temporaryPath, source.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    // The destination is replaced in one step: a reader sees the old file
    // or the whole copy, never a part of it.
    QString refus;
    // When remplaceAvec gives no reason of its own, the general write message is shown.
    if (!fichiers::remplaceAvec(temporaryPath, destination, &refus))
        return echec(refus.isEmpty() ? impossible : refus);
    temporaire.setAutoRemove(false);
    return {true, QString()};
}

bool enregistreDateSauvegarde(const QString &dossier, const QDate &date)
{
    if (dossier.isEmpty() || !QFileInfo(dossier).isFile() || !date.isValid())
        return false;
    sql::Connection db(dossier, sql::OpenMode::ReadWrite);
    // A dossier without the table is left untouched and reported as not written; the table is
    // never created here.
    if (!db.isOpen() || !db.hasTable(QStringLiteral("fichiersauvegardes")))
        return false;
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    // Worked case: a table whose only row is fs_id 3 is not empty, so the UPDATE below changes 0
    // rows and row 1 is then inserted.
    const bool empty = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fichiersauvegardes;")) == 0;
    bool written = false;
    if (empty) {
        written = db.exec(QStringLiteral("INSERT INTO fichiersauvegardes (fs_date) VALUES (?);"), {date});
    } else {
        written = db.exec(QStringLiteral("UPDATE fichiersauvegardes SET fs_date = ? WHERE fs_id = 1;"), {date});
        // Rows without row 1: the date belongs in row 1 all the same.
        if (written && db.changes() == 0)
            written = db.exec(QStringLiteral("INSERT INTO fichiersauvegardes (fs_id, fs_date) VALUES (1, ?);"), {date});
    }
    // Nothing is committed unless the insert or update succeeded.
    return written && transaction.commit();
}

QString dossierDeDepart()
{
    const QString last = prefs::readText(QStringLiteral("filesLastPath"));
    if (!last.isEmpty())
        return last;
    return prefs::defaultStorageFolder();
}


// Each flag is tested against zero. Without a file, no name is read from a user table and an empty
// name is passed on.
QString constructionNomFichierSauvegardeWithPrefixe(int prefixe, int nom, int date, const QString &file)
{
    // Read-only: proposing a name never creates or changes a file.
    const QString lastName =
        file.isEmpty() ? QString()
                       : sql::Connection(file, sql::OpenMode::ReadOnly)
                             .scalarText(QStringLiteral("SELECT u_nom FROM utilisateur WHERE u_id=1;"));
    return Preferences::nomFichierSauvegarde(file, prefixe != 0, nom != 0, date != 0, lastName, QDate::currentDate(),
                                             prefs::readInt(QStringLiteral("SaveDateFormat")));
}

bool copieDeSauvegardeWithFile(const QString &path, const QString &proposedName, QObject *window)
{
    // Checked before the save panel, so the user is never asked where to copy a file that is not
    // there.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Functions::alerteAvecTitre(titreSauvegardes,
                        QStringLiteral("Le dossier « %1 » est introuvable : aucune copie de sauvegarde n'a été faite.")
                            .arg(path),
                        fermer, QString(), 0, window);
        return false;
    }
    // Only a null name, the default argument, builds one from preferences. An empty but non-null
    // name is passed through as it is, and nomPropose turns it into "sauvegarde".
    const QString name = proposedName.isNull()
                             ? constructionNomFichierSauvegardeWithPrefixe(
                                   prefs::readBool(QStringLiteral("Configuration_FichierSauvegardePrefixe")),
                                   prefs::readBool(QStringLiteral("Configuration_FichierSauvegardeNom")),
                                   prefs::readBool(QStringLiteral("Configuration_FichierSauvegardeDate")), path)
                             : proposedName;
    Presenter &presenter = Presenter::current();
    QString chosen = presenter.saveFile(titreSauvegardes, dossierDeDepart(), nomPropose(name),
                                        {Functions::fileExtension()}, window);
    if (chosen.isEmpty())
        return false;
    // The suffix is compared without regard to case. Any other suffix is kept and the extension is
    // appended after it, so "copie.txt" becomes "copie.txt" plus the extension.
    if (QFileInfo(chosen).suffix().compare(Functions::fileExtension(), Qt::CaseInsensitive) != 0)
        chosen += QLatin1Char('.') + Functions::fileExtension();

    // Compared after the extension is added, because that final name is the one that will be
    // written.
    if (chemins::memeFichier(chosen, path)) {
        presenter.information(titreSauvegardes,
                              QStringLiteral("Vous ne pouvez pas enregistrer une copie de sauvegarde en écrasant le "
                                             "fichier en cours.\n\nToutes vos informations sont déjà enregistrées "
                                             "dans celui-ci."),
                              fermer, window);
        return false;
    }
    const QFileInfo target(chosen);
    // Told before the question: such a name is not the user's to replace.
    if (const QString refus = fichiers::refusDeDestination(chosen); !refus.isEmpty() && !target.isDir()) {
        Functions::alerteAvecTitre(titreSauvegardes, refus, fermer, QString(), 0, window);
        return false;
    }
    if (target.exists() && !target.isDir()) {
        // The question defaults to no, so an unthinking confirmation keeps the existing file.
        const bool replace = presenter.questionDefaultNo(
            titreSauvegardes,
            QStringLiteral("Un fichier nommé « %1 » existe déjà dans « %2 ».\n\nVoulez-vous le remplacer par la copie "
                           "de sauvegarde ?")
                .arg(target.fileName(), target.absolutePath()),
            QStringLiteral("Remplacer"), QStringLiteral("Annuler"), window);
        if (!replace)
            return false;
    }

    const Resultat copy = copieDuDossier(path, chosen);
    if (!copy.ok) {
        Functions::alerteAvecTitre(titreSauvegardes, copy.message, fermer, QString(), 0, window);
        return false;
    }
    // The date goes into the dossier itself: the copy keeps the previous one.
    if (!enregistreDateSauvegarde(path, QDate::currentDate())) {
        Functions::alerteAvecTitre(titreSauvegardes,
                        QStringLiteral("La copie de sauvegarde a été enregistrée dans « %1 », mais sa date n'a pas pu "
                                       "être notée dans le dossier en cours.")
                            .arg(chosen),
                        fermer, QString(), 0, window);
        // Still true: the copy exists, and only the date in the current dossier is missing.
        return true;
    }
    presenter.information(titreSauvegardes, QStringLiteral("La sauvegarde de votre fichier a été effectuée."), fermer,
                          window);
    return true;
}

QDate dateDerniereSauvegardeFromFile(const QString &path)
{
    // Read-only: reading a date never creates or changes a file.
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    // Reads row 1 only, the same row that enregistreDateSauvegarde writes.
    return Functions::convertionDateSQLiteEnNSDate(
        db.scalarText(QStringLiteral("SELECT fs_date FROM fichiersauvegardes WHERE fs_id = 1;")));
}

} // namespace sauvegardes
