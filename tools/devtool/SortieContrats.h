#pragma once
// Shared by the contract commands: the dossier they read and how they print.

#include "Devtool.h"

#include <QDate>

namespace devtool {

inline QDate jourOption(const Options &options, const QString &name, const QDate &defaut = QDate())
{
    return options.has(name) ? QDate::fromString(options.value(name), Qt::ISODate) : defaut;
}

inline QString jour(const QDate &date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

} // namespace devtool
