#pragma once
// Shared pieces of the taxes and expenses commands.

#include "Devtool.h"

#include <QDate>

namespace devtool {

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
