#pragma once
// The images of the main window's toolbar and left bar, by name ("dashboard",
// "tdb_mono", "add", "locked"...). Colour images are a white symbol on a
// rounded coloured tile; monochrome ones ("..._mono" and the others of the
// "M" theme) a dark grey symbol alone. Drawn once per name and kept.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace toolbarimages {
// An empty icon for a name that is not known.
QIcon icon(const QString &name);
// The same image with its monochrome symbol drawn in that colour (on dark grounds).
QIcon icon(const QString &name, const QColor &monoTint);
bool isKnown(const QString &name);
QStringList names();
// The ink of the symbols of the main window's left bar.
inline QColor leftBarInk() { return QColor(0xf2, 0xf5, 0xf8); }
} // namespace toolbarimages
