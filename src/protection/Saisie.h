#pragma once
// Private stand-in for the kit's amount helpers of Functions, until they are
// merged: rounding to the cent and reading an amount typed by the user.

#include <QString>

#include <cmath>
#include <optional>

namespace protection::saisie {

// Rounded to the cent as "%.2f" writes the stored binary value.
inline std::optional<double> montantAuCentime(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return QString::number(value, 'f', 2).toDouble();
}

// "," or "." as decimal mark, spaces and "€" ignored, empty = 0.
inline std::optional<double> lisMontantSaisi(const QString &texte, const QString &champ, QString *message = nullptr)
{
    QString t = texte;
    t.remove(QChar(0x20AC));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        if (message)
            *message = QStringLiteral("« %1 » doit être un nombre.").arg(champ);
        return std::nullopt;
    }
    return value;
}

} // namespace protection::saisie
