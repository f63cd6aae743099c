/*
 * Escapes stored text into chart labels and reads it back, and reports the desktop's dark mode for
 * chart themes.
 */
#include "kit/charts/ChartText.h"

#include "base/Ruvedovazavu.h"

#include <QTextDocumentFragment>

namespace charttext {

bool isDark() { return Ruvedovazavu::isDarkMode(); }

QString plain(const QString &text) { return text.toHtmlEscaped(); }

QString unescaped(const QString &label) { return QTextDocumentFragment::fromHtml(label).toPlainText(); }

} // namespace charttext
