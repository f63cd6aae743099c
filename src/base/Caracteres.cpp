/*
 * Sorts each code point as visible, control, separator or invisible, then rebuilds a text with
 * every non-visible one replaced by a caller's function. echappe is that function set to write
 * escapes. remplace walks UTF-16 units but joins a surrogate pair before judging it, so a
 * character past U+FFFF is judged and replaced whole and never split.
 */
#include "base/Caracteres.h"

#include <QChar>

namespace caracteres {

Sorte sorte(char32_t code)
{
    if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
        return Sorte::Controle;
    if (code == 0x2028 || code == 0x2029)
        return Sorte::Separateur;
    // The whole tag block, its unassigned codes too: a newer reader may
    // take them as tags.
    if ((code >= 0xe0000 && code <= 0xe007f) || QChar::category(code) == QChar::Other_Format)
        return Sorte::Invisible;
    return Sorte::Visible;
}

QString remplace(const QString &texte, const std::function<QString(char32_t code, Sorte sorte)> &rendu)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        // A high surrogate with no low one after it, or a lone low one, is judged on its own unit.
        // It is no control or format character, so it is kept.
        const bool paire = c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate();
        const char32_t code = paire ? QChar::surrogateToUcs4(c, texte.at(i + 1)) : c.unicode();
        const Sorte s = sorte(code);
        if (s == Sorte::Visible) {
            resultat += c;
            if (paire)
                resultat += texte.at(i + 1);
        } else {
            // The replacement may be empty, which drops the character, and a pair is replaced once
            // for both units.
            resultat += rendu(code, s);
        }
        if (paire)
            ++i;
    }
    return resultat;
}

namespace {
QString echappement(char32_t code)
{
    const auto hexa = [code](const char *prefixe, int chiffres) {
        return QLatin1String(prefixe)
               + QString::number(uint(code), 16).toUpper().rightJustified(chiffres, QLatin1Char('0'));
    };
    if (sorte(code) == Sorte::Controle)
        return hexa("\\x", 2);
    return code <= 0xffff ? hexa("\\u", 4) : hexa("\\U", 8);
}
} // namespace

QString echappe(const QString &texte)
{
    return remplace(texte, [](char32_t code, Sorte) { return echappement(code); });
}

} // namespace caracteres
