#pragma once
// Shared pieces of the dashboard and payments commands: the read-only check of
// the dossier named on the command line and the plain forms of their values.

#include "Devtool.h"

#include "datafile/Fichiers.h"

#include <QDate>
#include <QFileInfo>
#include <QVariant>

namespace devtool {

// True when the path names a dossier that can be read; otherwise says why on
// the error stream. Nothing is created.
inline bool dossierLisible(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        err() << QStringLiteral("Le fichier « %1 » est introuvable.\n").arg(path);
        return false;
    }
    Fichiers fichiers;
    if (fichiers.checkVersion(path) != QLatin1String("4")) {
        err() << QStringLiteral("« %1 » n'est pas un dossier Tramelo.\n").arg(path);
        return false;
    }
    return true;
}

// A shown date "dd/MM/yyyy" in ISO form; other texts unchanged.
inline QString dateIso(const QString &shown)
{
    const QDate date = QDate::fromString(shown, QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? date.toString(Qt::ISODate) : shown;
}

// A label on one line.
inline QString uneLigne(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

inline QString ratio(double value) { return QString::number(value, 'f', 4); }

} // namespace devtool
