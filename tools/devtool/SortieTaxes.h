#pragma once
// Shared pieces of the taxes and expenses commands.

#include "Devtool.h"

#include "base/Sqlite.h"

#include <QDate>
#include <QFileInfo>

namespace devtool {

// Opens nothing itself: checks that the path names a dossier that can be read.
// Prints the French message and returns false otherwise.
inline bool dossierLisible(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        err() << QStringLiteral("Le fichier %1 est introuvable.").arg(path) << '\n';
        return false;
    }
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    if (!db.isOpen() || !db.hasTable(QStringLiteral("contrats")) || !db.hasTable(QStringLiteral("frais"))) {
        err() << QStringLiteral("Le fichier %1 n'est pas un dossier Tramelo.").arg(path) << '\n';
        return false;
    }
    return true;
}

// A field of a tab-separated line: tabs and line breaks become spaces.
inline QString champ(const QString &text)
{
    QString flat = text;
    for (QChar &c : flat)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return flat;
}

inline QString iso(const QDate &date) { return date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("-"); }

inline QDate isoOption(const Options &options, const QString &name, const QDate &defaut = QDate())
{
    return options.has(name) ? QDate::fromString(options.value(name), Qt::ISODate) : defaut;
}

} // namespace devtool
