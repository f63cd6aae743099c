#pragma once
// What the charts share: the desktop's look, and labels that Qt Charts would
// read as markup made plain.

#include <QString>

namespace charttext {
// Dark desktop look.
bool isDark();
// A stored text as a label shown as written.
QString plain(const QString &text);
QString unescaped(const QString &label);
} // namespace charttext
