#pragma once
// Helpers of the screen tests.

#include <QString>

class QWidget;

namespace widgettesting {
// Renders the widget offscreen to a PNG file; false when it cannot be written.
bool grabToPng(QWidget &widget, const QString &path);
} // namespace widgettesting
