// The opening shared by the commands that read a dossier.
#include "Devtool.h"

#include "datafile/Fichiers.h"
#include "datafile/NombresFinis.h"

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

bool journalPresent(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 || QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

} // namespace

std::optional<sql::Connection> ouvreDossier(const QString &path)
{
    sql::setReadOnlyEverywhere(true);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return refuse(QStringLiteral("Le fichier %1 est introuvable.").arg(path));
    // Links are followed; what they lead to must be a plain file (a folder or
    // a pipe would be refused by SQLite, or block it).
    const QString chemin = info.canonicalFilePath();
    if (!QFileInfo(chemin).isFile())
        return refuse(QStringLiteral("%1 n'est pas un fichier : indiquez le chemin d'un dossier Tramelo (.tm4).")
                          .arg(path));

    sql::Connection db(chemin, sql::OpenMode::ReadOnly);
    sql::Statement lecture = db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
    const bool lisible = lecture.isValid() && lecture.next();
    const int code = db.isOpen() ? sqlite3_extended_errcode(db.handle()) : SQLITE_CANTOPEN;
    lecture.finalize();
    if (!lisible) {
        if (journalPresent(chemin) || code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY)
            return refuse(QStringLiteral("Le dossier %1 n'a pas été fermé correctement. Ouvrez-le dans Tramelo, "
                                         "qui le remettra en état, puis recommencez.")
                              .arg(path));
        if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
            return refuse(QStringLiteral("Le fichier %1 est endommagé ou n'est pas un dossier Tramelo.").arg(path));
        return refuse(QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(path));
    }

    // A truncated or damaged file may still list its tables: read every page.
    if (db.scalarText(QStringLiteral("PRAGMA quick_check;")) != QLatin1String("ok"))
        return refuse(QStringLiteral("Le fichier %1 est endommagé : il ne peut pas être lu jusqu'au bout.").arg(path));

    Fichiers fichiers;
    const QString version = fichiers.checkVersion(chemin);
    if (version == QLatin1String("4")) {
        if (const auto nonFini = fichiers::premierNombreNonFini(db))
            return refuse(QStringLiteral("Le fichier %1 est endommagé : %2.")
                              .arg(path, fichiers::descriptionNombreNonFini(*nonFini)));
        return db;
    }
    if (version != QLatin1String("0"))
        return refuse(QStringLiteral("Le fichier %1 est d'un format précédent : ouvrez-le d'abord dans Tramelo, "
                                     "qui le mettra au format actuel.")
                          .arg(path));
    return refuse(QStringLiteral("Le fichier %1 n'est pas reconnu : ce n'est pas un dossier Tramelo.").arg(path));
}

} // namespace devtool
