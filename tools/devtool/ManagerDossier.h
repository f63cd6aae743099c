#pragma once
// Opening a dossier for the manager module's commands: read-only, never
// created; a missing path or a file that is not a dossier gives a French
// message.

#include "Devtool.h"

#include "base/Sqlite.h"

#include <QFileInfo>

namespace devtool {

inline bool ouvreDossierEnLecture(const QString &path, sql::Connection &db)
{
    if (!QFileInfo(path).isFile()) {
        err() << "Ce dossier est introuvable : " << path << '\n';
        return false;
    }
    if (!db.open(path, sql::OpenMode::ReadOnly) || !db.hasTable(QStringLiteral("propositionslibelles"))) {
        err() << "Ce fichier n'est pas un dossier Tramelo : " << path << '\n';
        return false;
    }
    return true;
}

} // namespace devtool
