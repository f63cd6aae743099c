#pragma once
// Fonts of the custom controls. Their sizes are given in points of the window
// geometry (one point is one device-independent pixel), so the text keeps its
// proportions to the shapes drawn around it whatever the screen's DPI.

#include <QFont>

class QPaintDevice;

namespace controlfonts {
// The system font, asked for by name ("Lucida Grande", mapped at start-up).
QFont systemFont(qreal size, bool bold = false);
// The family asked for by name at a size in geometry points.
QFont fontOfSize(const QString &family, qreal size, bool bold = false);
} // namespace controlfonts
