#pragma once
// What the employer commands share: the check that a path is a dossier they
// can read, made without creating or changing it.
#include "Devtool.h"

#include "base/Sqlite.h"

#include <QFileInfo>

namespace devtool {

// Prints the French message and answers false when PATH is no dossier.
inline bool estUnDossierLisible(const QString &path)
{
    const QFileInfo fichier(path);
    if (!fichier.exists() || !fichier.isFile()) {
        out() << QStringLiteral("Le fichier « %1 » est introuvable.").arg(path) << '\n';
        return false;
    }
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    if (!db.hasTable(QStringLiteral("employeurs")) || !db.hasTable(QStringLiteral("contrats"))) {
        out() << QStringLiteral("« %1 » n'est pas un dossier Tramelo.").arg(path) << '\n';
        return false;
    }
    return true;
}

} // namespace devtool
