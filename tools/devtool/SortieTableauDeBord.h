#pragma once
// Shared pieces of the dashboard and payments commands: the plain forms of their values.

#include "Devtool.h"

#include <QDate>
#include <QVariant>

namespace devtool {

// A shown date "dd/MM/yyyy" in ISO form; other texts unchanged.
inline QString dateIso(const QString &shown)
{
    const QDate date = QDate::fromString(shown, QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? date.toString(Qt::ISODate) : champ(shown);
}

inline QString ratio(double value) { return QString::number(value, 'f', 4); }

} // namespace devtool
