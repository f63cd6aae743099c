// Amounts: rounding to the cent, the written figures and the reading of what
// the user types.
#include "base/Functions.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::optional<double> Functions::montantAuCentime(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // std::round takes halves away from zero; the product is the double the
    // rules mean by "x × 100". Adding 0.0 turns the -0.0 of a small negative
    // amount into 0.0.
    return std::round(value * 100.0) / 100.0 + 0.0;
}

namespace {

// The value a figure with that many decimals shows: rounded there, halves
// away from zero, as montantAuCentime does at two; +0 for every zero, so that
// no figure reads "-0". A value that is not finite, or too large to be
// scaled, is written as it is.
double commeEcrit(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double echelle = std::pow(10.0, std::clamp(decimals, 0, 15));
    const double produit = value * echelle;
    if (!std::isfinite(produit))
        return value + 0.0;
    return std::round(produit) / echelle + 0.0;
}

} // namespace

QString Functions::nombre(double value, int decimals)
{
    return QLocale(QLocale::French, QLocale::France).toString(commeEcrit(value, decimals), 'f', decimals);
}

QString Functions::montantEnEuros(double amount) { return nombre(amount, 2) + QStringLiteral(" €"); }

QString Functions::chiffres(double value, int decimals)
{
    return QString::number(commeEcrit(value, decimals), 'f', decimals);
}

QString Functions::nombreCourt(double value)
{
    // Fifteen significant digits, all a double holds: 47.33 - 1.34 reads
    // 45.99, not its binary tail.
    return QString::number(value + 0.0, 'g', 15);
}

std::optional<double> Functions::montantADeuxDecimales(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // printf rounds the exact binary value, as the text written with "%.2f" does.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::strtod(text, nullptr) + 0.0;
}

std::optional<double> Functions::lisMontantSaisi(const QString &texte, const QString &champ, QString *message)
{
    QString chiffres;
    chiffres.reserve(texte.size());
    for (const QChar c : texte) {
        if (c.isSpace() || c == QChar(0x20AC))
            continue;
        chiffres.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    if (chiffres.isEmpty())
        return 0.0;
    // Digits with one decimal mark at most: no exponent, no "inf", no thousands mark.
    static const QRegularExpression forme(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (forme.match(chiffres).hasMatch()) {
        bool ok = false;
        const double valeur = chiffres.toDouble(&ok);
        if (ok && std::isfinite(valeur))
            return valeur + 0.0;
    }
    if (message)
        *message = QStringLiteral("« %1 » doit être un nombre.").arg(champ);
    return std::nullopt;
}
