// The opening shared by the commands that read a dossier.
#include "Devtool.h"

#include "base/MessagesDossier.h"
#include "datafile/Controle.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/Lock.h"
#include "datafile/NombresFinis.h"
#include "datafile/Ouverture.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace devtool {

namespace {

std::nullopt_t refuse(const QString &message)
{
    err() << message << '\n';
    err().flush();
    return std::nullopt;
}

// A file that is readable yet holds neither a dossier nor a predecessor file.
QString refusHorsFormat(const QString &path, const QString &chemin)
{
    // Unless another program held it while it was read.
    if (fichiers::occupe(chemin))
        return messagesdossier::occupe(path);
    // A damaged file may still show some of its tables: every page is read.
    const sql::Connection db(chemin, sql::OpenMode::ReadOnly);
    if (db.scalarText(QStringLiteral("PRAGMA quick_check;")) != QLatin1String("ok"))
        return QStringLiteral("Le fichier %1 est endommagé : il ne peut pas être lu jusqu'au bout.").arg(path);
    return QStringLiteral("Le fichier %1 n'est pas reconnu : ce n'est pas un dossier Tramelo.").arg(path);
}

} // namespace

QString refusNonFerme(const QString &designation)
{
    return QStringLiteral("Le dossier %1 n'a pas été fermé correctement. Ouvrez-le dans Tramelo, qui le remettra en "
                          "état, puis recommencez.")
        .arg(designation);
}

namespace {

// refusDeLecture, the file named by designation in the messages.
QString refusDeLectureDe(const QString &path, const QString &designation)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("Le fichier %1 est introuvable.").arg(designation);
    // Links are followed; what they lead to must be a plain file (a folder or
    // a pipe would be refused by SQLite, or block it).
    const QString chemin = info.canonicalFilePath();
    if (!QFileInfo(chemin).isFile())
        return QStringLiteral("%1 n'est pas un fichier : indiquez le chemin d'un dossier Tramelo (.tm4).")
            .arg(designation);
    // Before SQLite reads it, which would take that for its journal.
    if (const QString voisinage = fichiers::refusDuVoisinage(chemin); !voisinage.isEmpty())
        return messageAvecNoms(voisinage, {path});
    if (fichiers::occupe(chemin))
        return messagesdossier::occupe(designation);
    // Only the opening may replay the journal: reading would find the file
    // as the interrupted write left it, or be refused. Where this user could
    // not have it replayed either, the opening's reason is the one to give.
    if (fichiers::ecritureInterrompue(chemin)) {
        const QString obstacle = fichiers::refusRemiseEnEtat(chemin);
        return obstacle.isEmpty() ? refusNonFerme(designation) : messageAvecNoms(obstacle, {path});
    }

    const sql::Connection db(chemin, sql::OpenMode::ReadOnly);
    sql::Statement lecture = db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
    if (lecture.isValid() && lecture.next())
        return QString();
    const int code = db.isOpen() ? sqlite3_extended_errcode(db.handle()) : SQLITE_CANTOPEN;
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
        return QStringLiteral("Le fichier %1 est endommagé ou n'est pas un dossier Tramelo.").arg(designation);
    if (sql::estOccupe(code))
        return messagesdossier::occupe(designation);
    return QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(designation);
}

// Every refusal of ouvreDossier but the lock's, the dossier named by
// designation in the messages: the connection to it when it passes.
std::optional<sql::Connection> examineDossier(const QString &path, const QString &designation,
                                              bool *texteCompteZero)
{
    const QString illisible = refusDeLectureDe(path, designation);
    if (!illisible.isEmpty())
        return refuse(illisible);
    const QString chemin = QFileInfo(path).canonicalFilePath();

    Fichiers fichiers;
    const QString version = fichiers.checkVersion(chemin);
    if (version == QLatin1String("0"))
        return refuse(refusHorsFormat(designation, chemin));
    if (version != QLatin1String("4"))
        return refuse(QStringLiteral("Le fichier %1 est d'un format précédent : ouvrez-le d'abord dans Tramelo, "
                                     "qui le mettra au format actuel.")
                          .arg(designation));
    // What the opening refuses is not read either.
    fichiers::ExamenDesNombres nombres;
    const fichiers::Controle controle = fichiers::controleDossier(chemin, version, &nombres);
    if (!controle.accepte())
        return refuse(fichiers::occupe(chemin) ? messagesdossier::occupe(designation)
                                               : messageAvecNoms(controle.message, {path}));

    sql::Connection db(chemin, sql::OpenMode::ReadOnly);
    if (nombres.abime)
        return refuse(QStringLiteral("Le fichier %1 est endommagé : %2.")
                          .arg(designation, fichiers::descriptionNombreNonFini(*nombres.abime)));
    if (texteCompteZero)
        *texteCompteZero = nombres.texteCompteZero;
    return db;
}

} // namespace

QString refusDeLecture(const QString &path) { return refusDeLectureDe(path, nom(path)); }

std::optional<sql::Connection> ouvreDossier(const QString &path)
{
    // Before anything reads it.
    tiensLeDossierLu(path);
    sql::setReadOnlyEverywhere(true);
    bool texteCompteZero = false;
    std::optional<sql::Connection> db = examineDossier(path, nom(path), &texteCompteZero);
    if (!db)
        return std::nullopt;
    if (texteCompteZero)
        signaleMontantsIllisibles();
    // The lock is a gate: nothing of a locked dossier is shown without its password.
    // The empty text, as when none is given, unlocks nothing; nor does any
    // text a dossier without a stored password.
    if (verrou::isFileLocked(*db) && !verrou::aUnMotDePasse(*db))
        return refuse(verrou::refusSansMotDePasse());
    if (verrou::isFileLocked(*db) && !verrou::isPasswordReadOnly(motDePasseDuDossier().value_or(QString()), *db))
        return refuse(QStringLiteral("Ce dossier est verrouillé."));
    return db;
}

bool accepteDEcrireDans(const QString &path, const QString &designation)
{
    const QString nomDuDossier = designation.isEmpty() ? nom(path) : designation;
    {
        // Closed before the writer opens the file.
        const std::optional<sql::Connection> db = examineDossier(path, nomDuDossier, nullptr);
        if (!db)
            return false;
    }
    // Said as the opening says it, rather than as a write that failed.
    if (const QString refus = OuvertureDossier::refusLectureSeule(path, nomDuDossier,
                                                                  QStringLiteral("rien n'a été modifié."));
        !refus.isEmpty()) {
        refuse(refus);
        return false;
    }
    return deverrouillePourEcrire(path);
}

} // namespace devtool
