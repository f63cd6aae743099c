/*
 * Rounds amounts to whole euros and formats them for display, leaving the number and currency
 * texts to Functions.
 */
#include "taxes/Montants.h"

#include "base/Functions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace montants {

namespace {
QString deuxDecimales(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return QString::fromLatin1(text);
}
} // namespace

double arrondiALEuro(double value)
{
    // NaN and the infinities come back unchanged.
    if (!std::isfinite(value))
        return value;
    // Work on the written digits, so that 0.5 stays a half whatever its binary form.
    QString text = deuxDecimales(value);
    // Replacing the comma covers a C locale whose decimal separator is a comma.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const bool negatif = text.startsWith(QLatin1Char('-'));
    if (negatif)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const double entier = text.left(point).toDouble();
    const int centimes = text.mid(point + 1, 2).toInt();
    // Only the first two decimals decide. 12.49 gives 12 and 12.50 gives 13. For -3.50, the sign
    // is removed first, the value rounds to 4, and -4 is returned.
    const double arrondi = centimes >= 50 ? entier + 1 : entier;
    return negatif ? -arrondi : arrondi;
}

QString description(double value) { return Functions::nombreCourt(value); }

QString monnaie(double value, const QString &symbole)
{
    return Functions::nombre(value, 2) + QLatin1Char(' ') + symbole;
}

} // namespace montants
