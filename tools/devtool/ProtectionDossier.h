#pragma once
// Stand-in for the shared read-only opening of a dossier by the devtool
// commands of social security, paid leave and neighbouring rights.

#include "Devtool.h"

#include "datafile/Fichiers.h"

#include <QFileInfo>

namespace devtool::protection {

// True when the path names a dossier; otherwise says so in French.
inline bool dossierLisible(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        err() << "Le dossier est introuvable : " << path << '\n';
        return false;
    }
    Fichiers fichiers;
    const QString version = fichiers.checkVersion(path);
    if (version != QStringLiteral("3") && version != QStringLiteral("4")) {
        err() << "Ce fichier n'est pas un dossier Tramelo : " << path << '\n';
        return false;
    }
    return true;
}

} // namespace devtool::protection
