// Amounts: rounding to the cent and the reading of what the user types.
#include "base/Functions.h"

#include <QRegularExpression>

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
