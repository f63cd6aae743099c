#pragma once
// How the taxes and expenses figures are rounded and written.

#include <QString>

namespace montants {

// The statement's rounding to whole euros: the amount written with two
// decimals, that decimal number rounded half away from zero.
double arrondiALEuro(double value);
// The plain description of a number: "25", "12.5", "-3.25" (no grouping, a dot).
QString description(double value);
// French currency style: "1 234,56 €"; with another unit, "1 234,56 km".
QString monnaie(double value, const QString &symbole = QStringLiteral("€"));

} // namespace montants
