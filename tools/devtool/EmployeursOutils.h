#pragma once
// The check that the dossier an import writes to is one, made without
// creating it (devtool::ouvreDossier would leave the process read-only).
#include "Devtool.h"

#include "base/MessagesDossier.h"
#include "base/Sqlite.h"
#include "datafile/Ecriture.h"

#include <QFileInfo>

namespace devtool {

// Prints the French message and answers false when PATH is no dossier.
inline bool estUnDossierModifiable(const QString &path)
{
    const QFileInfo fichier(path);
    if (!fichier.exists() || !fichier.isFile()) {
        err() << QStringLiteral("Le fichier « %1 » est introuvable.").arg(path) << '\n';
        return false;
    }
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    if (!db.hasTable(QStringLiteral("employeurs")) || !db.hasTable(QStringLiteral("contrats"))) {
        // Held by another program, it reads as nothing at all.
        if (fichiers::occupe(path))
            err() << messagesdossier::occupe(QStringLiteral("« %1 »").arg(path)) << '\n';
        // A write that did not end leaves a journal that only a writing opening replays.
        else if (fichiers::journalACote(path))
            err() << refusNonFerme(QStringLiteral("« %1 »").arg(path)) << '\n';
        else
            err() << QStringLiteral("« %1 » n'est pas un dossier Tramelo.").arg(path) << '\n';
        return false;
    }
    return true;
}

} // namespace devtool
