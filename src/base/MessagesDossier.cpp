/*
 * Builds the French messages shown when the dossier cannot be used. It has a fixed text for a
 * dossier held by another program, one for a full disk, and echecEcriture, which picks among the
 * causes of a failed write. The second echecEcriture uses the thread's last recorded SQLite
 * failure only when that failure's file resolves to the dossier's canonical path.
 */
#include "base/MessagesDossier.h"

#include "base/Sqlite.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace messagesdossier {

QString occupe(const QString &designation)
{
    return QStringLiteral("Le dossier %1 est utilisé par un autre programme. Réessayez quand il l'aura libéré.")
        .arg(designation);
}

QString manqueDePlace(const QString &nom)
{
    return QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : vérifiez qu'il reste de la place sur le disque.")
        .arg(nom);
}

QString echecEcriture(int code, const QString &path, const QString &sinon)
{
    // The checks run in a fixed order: a missing file wins over any code, then busy, then a full
    // disk, then the caller's text, then the generic text.
    const QFileInfo dossier(path);
    // Whatever SQLite said: a file that is no longer there was moved or deleted.
    if (!path.isEmpty() && !dossier.exists())
        return QStringLiteral("Le dossier %1 est introuvable : il a été déplacé ou supprimé. Rien n'a été enregistré.")
            .arg(dossier.fileName());
    if (sql::estOccupe(code))
        return QStringLiteral(
            "L'enregistrement a échoué : le dossier est utilisé par un autre programme. Rien n'a été modifié.");
    // Masking with 0xff reduces an extended result code to its primary code, so every extended
    // variant of SQLITE_FULL reads as a full disk.
    if ((code & 0xff) == SQLITE_FULL)
        return manqueDePlace(dossier.fileName()) + QStringLiteral(" Rien n'a été modifié.");
    if (!sinon.isEmpty())
        return sinon;
    return QStringLiteral("L'enregistrement a échoué : le dossier n'a pas été modifié.");
}

QString echecEcriture(const QString &path, const QString &sinon)
{
    const sql::Echec echec = sql::dernierEchec();
    // A missing file has an empty canonical path, so two vanished paths may match here;
    // echecEcriture then reports the missing dossier before it looks at the code.
    const bool memeFichier = !echec.fichier.isEmpty() && !path.isEmpty()
                             && QFileInfo(echec.fichier).canonicalFilePath() == QFileInfo(path).canonicalFilePath();
    // A failure recorded on another file passes 0, so its reason is not reported against this
    // dossier.
    return echecEcriture(memeFichier ? echec.code : 0, path, sinon);
}

} // namespace messagesdossier
