/*
 * Mouse events here go through sendMouse, on which press, drag, release and click all build, and
 * each event is handled before the call returns. grabImage and near let a test check painted
 * pixels against an expected colour.
 */
#pragma once
// Small helpers of the control tests: mouse events sent straight to a widget
// (no window needed) and colour comparisons on grabbed pixels.

#include "WidgetTesting.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include <cmath>

namespace controlstesting {

inline void sendMouse(QWidget &widget, QEvent::Type type, const QPointF &position,
                      Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // Only the global position is mapped. The local and scene positions are passed as the same
    // point.
    const QPointF global = widget.mapToGlobal(position);
    QMouseEvent event(type, position, position, global, button, buttons, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the widget has reacted by the time the helper
    // returns.
    QApplication::sendEvent(&widget, &event);
}

inline void press(QWidget &widget, const QPointF &at) { sendMouse(widget, QEvent::MouseButtonPress, at); }
inline void drag(QWidget &widget, const QPointF &to)
{
    // A move changes no button of its own but reports the left button as held, as during a drag.
    sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
}
inline void release(QWidget &widget, const QPointF &at)
{
    // The release names the left button as the one that changed and reports no button still held.
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
inline void click(QWidget &widget, const QPointF &at)
{
    press(widget, at);
    release(widget, at);
}

inline QImage grabImage(QWidget &widget)
{
    // Polishing first applies the style and palette before the widget is painted.
    widget.ensurePolished();
    // Every grab comes out in one format with an alpha channel, so tests can read transparency and
    // compare pixels alike.
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Same colour within a small tolerance on each 8-bit channel.
inline bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    // Converting both to RGB lets colours given in other specs compare channel by channel.
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return std::abs(x.red() - y.red()) <= tolerance && std::abs(x.green() - y.green()) <= tolerance &&
           std::abs(x.blue() - y.blue()) <= tolerance && std::abs(x.alpha() - y.alpha()) <= tolerance;
}

inline QString screenshot(const QString &name) { return widgettesting::screenshotPath(QStringLiteral("controls"), name); }

} // namespace controlstesting
