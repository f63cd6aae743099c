#pragma once
// Helpers of the screen tests.

#include <QString>

class QWidget;

namespace widgettesting {
// Renders the widget offscreen to a PNG file; false when it cannot be written.
bool grabToPng(QWidget &widget, const QString &path);
// The path of a screenshot in the folder of a group, which is created:
// $TRAMELO_SCREENSHOTS_DIR/<group>/<name>, or screenshots/<group>/<name> in the
// build folder (the test binaries live in its "tests" folder).
QString screenshotPath(const QString &group, const QString &name);
} // namespace widgettesting
