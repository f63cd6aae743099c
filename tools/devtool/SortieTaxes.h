#pragma once
// Shared pieces of the taxes and expenses commands.

#include "Devtool.h"

#include <QDate>

namespace devtool {

inline QString iso(const QDate &date) { return date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("-"); }

inline QDate isoOption(const Options &options, const QString &name, const QDate &defaut = QDate())
{
    return options.jour(name, defaut);
}

} // namespace devtool
