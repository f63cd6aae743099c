#pragma once
// The characters of a text from outside (an argument, a file name, a stored
// text, a page's download name) that must not be written as they are where
// the program shows or places that text: those that leave their line or
// drive a terminal, and those that are invisible yet hide or reorder what
// follows them. One rule for every such text; each place keeps its own way
// of writing those characters (escaped in a message, a space in a column,
// "\uXXXX" in a script, left out of a file name).

#include <QString>

#include <functional>

namespace caracteres {

enum class Sorte {
    Visible,
    Controle,    // U+0000 to U+001F, U+007F to U+009F: a line break, a tab, a terminal escape
    Separateur,  // U+2028, U+2029: a line or a paragraph of its own
    Invisible,   // every format character (bidirectional marks, joiners, soft hyphen, U+FEFF) and
                 // the tag characters U+E0000 to U+E007F
};

// Judged on the whole character: a tag character comes as two UTF-16 units.
Sorte sorte(char32_t code);

// The text with each character that is not Visible replaced by what `rendu`
// gives for it (nothing: left out); every other character kept as it is.
QString remplace(const QString &texte, const std::function<QString(char32_t code, Sorte sorte)> &rendu);

// A text from outside as a message names it, on its line whatever it holds:
// a control character written "\x1B", any other "\u202E", "\u00AD" (or
// "\U000E0041" past U+FFFF).
QString echappe(const QString &texte);

} // namespace caracteres
