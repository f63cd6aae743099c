#pragma once
// Helpers of the screen tests.

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace widgettesting {
// Renders the widget offscreen to a PNG file; false when it cannot be written.
bool grabToPng(QWidget &widget, const QString &path);
// The path of a screenshot in the folder of a group, which is created:
// $TRAMELO_SCREENSHOTS_DIR/<group>/<name>, or screenshots/<group>/<name> in the
// build folder (the test binaries live in its "tests" folder).
QString screenshotPath(const QString &group, const QString &name);
// Turns the mouse wheel by `notches` (negative: towards the user, down the
// page) with the pointer kept where it was at the start, over the point `at`
// of the widget (its middle by default), as the system hands a real wheel to
// its window: Qt finds the widget under the pointer at each notch, gives the
// focus by policy and passes an ignored wheel on to the parents.
void turnWheel(QWidget &widget, int notches, std::optional<QPoint> at = std::nullopt);
// How far the window's frame lies from centred over the frame `over`, where
// the screen leaves room for it: the test screen is smaller than the main
// window, and a window is never put with its title bar off the screen.
QPoint offCentre(const QWidget &window, const QRect &over);
} // namespace widgettesting
