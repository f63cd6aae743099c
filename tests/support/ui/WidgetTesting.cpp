/*
 * Carries out the screen-test helpers declared in WidgetTesting.h. It renders a widget to a PNG
 * file and builds a screenshot path under a root that can be configured. It also turns the mouse
 * wheel by sending spontaneous wheel events to the top-level window, and measures how far a window
 * lies from the position windowplacement would centre it at. The wheel goes through
 * qt_sendSpontaneousEvent, which QCoreApplication befriends, so Qt treats it as a real wheel.
 */
#include "WidgetTesting.h"

#include "kit/WindowPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QWheelEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

// QCoreApplication befriends this function: an event sent through it arrives
// as from the window system, and only such a wheel goes on to the parents.
bool qt_sendSpontaneousEvent(QObject *receiver, QEvent *event)
{
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace widgettesting {
bool grabToPng(QWidget &widget, const QString &path)
{
    // Polishing first applies the style before the widget is rendered, even when it has never been
    // shown.
    widget.ensurePolished();
    return widget.grab().save(path, "PNG");
}

QString screenshotPath(const QString &group, const QString &name)
{
    // An unset variable and one set to an empty text both fall back to the folder next to the test
    // binaries.
    const QString configured = qEnvironmentVariable("TRAMELO_SCREENSHOTS_DIR");
    const QString root = configured.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"))
                             : configured;
    QDir folder(QDir(root).absoluteFilePath(group));
    // The folder is created with any missing parents; if that fails, the path is still returned,
    // and the write in grabToPng is what reports it.
    folder.mkpath(QStringLiteral("."));
    return QDir::cleanPath(folder.absoluteFilePath(name));
}

void turnWheel(QWidget &widget, int notches, std::optional<QPoint> at)
{
    QWidget *fenetre = widget.window();
    // Forces a native window so that windowHandle() below is not null for a window that has never
    // been shown.
    fenetre->winId();
    // The global point is computed once, so every notch lands at the same screen spot even if the
    // content scrolls under it.
    const QPoint global = widget.mapToGlobal(at.value_or(widget.rect().center()));
    for (int cran = 0; cran < std::abs(notches); ++cran) {
        // Each notch is one standard step of 120 on the vertical angle delta. For example, notches
        // = -3 sends three events of -120, and 0 sends none.
        QWheelEvent molette(fenetre->mapFromGlobal(global), global, QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        qt_sendSpontaneousEvent(fenetre->windowHandle(), &molette);
    }
}

QPoint offCentre(const QWidget &window, const QRect &over)
{
    // screenAt returns null when the centre of over is on no screen; the window's own screen is
    // then used.
    const QScreen *screen = QGuiApplication::screenAt(over.center());
    const QRect available = (screen ? screen : window.screen())->availableGeometry();
    const QRect frame = window.frameGeometry();
    // For example, a frame at (100, 50) whose centred origin is (80, 50) gives (20, 0).
    return frame.topLeft() - windowplacement::originCentredOver(frame, over, available);
}
} // namespace widgettesting
