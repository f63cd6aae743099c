// Amounts: rounding to the cent, the written figures and the reading of what
// the user types.
#include "base/Functions.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A figure's text that spells 10^15 or more, counted on the text itself: it
// tells a figure past what a double holds ("1e400", too large) from one
// below its smallest (0).
bool estTropGrand(const QString &chiffres)
{
    static const QRegularExpression nombre(
        QStringLiteral("^[+-]?0*([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?)([0-9]+))?$"));
    const QRegularExpressionMatch m = nombre.match(chiffres);
    if (!m.hasMatch() || !chiffres.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return false;
    // The power of ten of the first significant digit, counted on the text:
    // no reading of the figure can overflow or depend on the locale.
    const QString entiers = m.captured(1);
    const QString decimales = m.captured(2);
    qint64 ordre = 0;
    if (!entiers.isEmpty()) {
        ordre = entiers.size() - 1;
    } else {
        const qsizetype premier = decimales.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
        if (premier < 0)
            return false;  // zero
        ordre = -(premier + 1);
    }
    const QString exposant = m.captured(4);
    // An exponent of more than seven digits only says more of the same.
    const qint64 puissance = exposant.size() > 7 ? 10000000 : exposant.toLongLong();
    ordre += m.captured(3) == QLatin1String("-") ? -puissance : puissance;
    return ordre >= 15;
}

} // namespace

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
    const std::optional<double> valeur = lisNombreSaisi(texte, champ, message);
    if (!valeur || std::fabs(*valeur) <= montantMaximal)
        return valeur;
    if (message)
        *message = nombreTropGrand(champ);
    return std::nullopt;
}

std::optional<double> Functions::lisNombreSaisi(const QString &texte, const QString &champ, QString *message)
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
    // Digits with one decimal mark at most, and a power of ten written after
    // them ("1e5", "2,5E-3"): no "inf", no "nan", no thousands mark.
    static const QRegularExpression forme(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (forme.match(chiffres).hasMatch()) {
        bool ok = false;
        const double valeur = chiffres.toDouble(&ok);
        if (ok && std::isfinite(valeur))
            return valeur + 0.0;
        // Past what a double holds; below its smallest figure, the text writes 0.
        if (estTropGrand(chiffres)) {
            if (message)
                *message = nombreTropGrand(champ);
            return std::nullopt;
        }
        return 0.0;
    }
    if (message)
        *message = pasUnNombre(champ);
    return std::nullopt;
}

QString Functions::nombreTropGrand(const QString &champ) { return QStringLiteral("« %1 » est trop grand.").arg(champ); }

QString Functions::pasUnNombre(const QString &champ) { return QStringLiteral("« %1 » doit être un nombre.").arg(champ); }
