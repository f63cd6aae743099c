#pragma once
// Shared by the contract commands: the dossier they read and how they print.

#include "Devtool.h"

#include "datafile/Fichiers.h"

#include <QDate>
#include <QFileInfo>

namespace devtool {

// The dossier to read: it must exist and be a dossier; never created.
inline bool dossierLisible(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        out() << QStringLiteral("Le fichier « %1 » est introuvable.").arg(path) << '\n';
        return false;
    }
    Fichiers fichiers;
    const QString version = fichiers.checkVersion(path);
    if (version != QStringLiteral("3") && version != QStringLiteral("4")) {
        out() << QStringLiteral("Le fichier « %1 » n'est pas un dossier Tramelo.").arg(path) << '\n';
        return false;
    }
    return true;
}

inline QDate jourOption(const Options &options, const QString &name, const QDate &defaut = QDate())
{
    return options.has(name) ? QDate::fromString(options.value(name), Qt::ISODate) : defaut;
}

inline QString jour(const QDate &date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

} // namespace devtool
