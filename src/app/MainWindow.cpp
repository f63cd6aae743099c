#include "app/MainWindow.h"

#include "app/Controller.h"
#include "kit/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace {
const QSize preferredSize(1280, 800);
const QSize floorSize(1024, 640);
// Room kept for the title bar and borders the desktop adds around the window,
// above it while the desktop has not told them.
const QSize frameAllowance(0, 40);

QMargins orAllowance(const QMargins &frame)
{
    return frame.isNull() ? QMargins(0, frameAllowance.height(), 0, 0) : frame;
}

// The room taken by the frame: the desktop's, and never less than a title bar.
QSize roomForFrame(const QMargins &frame)
{
    return QSize(frame.left() + frame.right(), std::max(frameAllowance.height(), frame.top() + frame.bottom()));
}
} // namespace

MainWindow::MainWindow(Controller *controller, QWidget *parent) : QMainWindow(parent), controller_(controller)
{
    setObjectName(QStringLiteral("mainWindow"));
    setMinimumSize(floorSize);
    resize(preferredSize);
}

QRect MainWindow::screenArea() const
{
    if (screenArea_.isValid())
        return screenArea_;
    const QScreen *own = screen();
    return own ? own->availableGeometry() : QRect();
}

QRect MainWindow::firstGeometry(const QRect &area, const QSize &minimum, const QMargins &frame)
{
    if (!area.isValid())
        return QRect(QPoint(0, 0), preferredSize.expandedTo(minimum));
    const QMargins margins = orAllowance(frame);
    const QSize size = preferredSize.boundedTo(area.size() - roomForFrame(margins)).expandedTo(minimum);
    // The window with its frame is centred, and kept within the area.
    QRect outer(QPoint(0, 0), size.grownBy(margins));
    outer.moveCenter(area.center());
    return windowplacement::frameWithin(outer, area, outer.size()).marginsRemoved(margins);
}

QSize MainWindow::minimumFor(const QSize &needed, const QRect &area, const QMargins &frame)
{
    const QSize minimum = floorSize.expandedTo(needed);
    return area.isValid() ? minimum.boundedTo(area.size() - roomForFrame(orAllowance(frame))) : minimum;
}

QMargins MainWindow::knownFrame() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void MainWindow::placeOnScreen()
{
    followLayoutMinimum();
    const QMargins frame = knownFrame();
    setGeometry(firstGeometry(screenArea(), minimumSize(), frame));
    frameAwaited_ = frame.isNull();
}

void MainWindow::keepFrameOnScreen()
{
    const QRect area = screenArea();
    if (!area.isValid() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    followLayoutMinimum();
    const QMargins frame = knownFrame();
    const QRect outer = frameGeometry();
    const QRect within = windowplacement::frameWithin(outer, area, minimumSize().grownBy(frame));
    if (within != outer)
        setGeometry(within.marginsRemoved(frame));
}

void MainWindow::followLayoutMinimum()
{
    // The screens are built as they are first shown, and their forms open and
    // close: the window never gets smaller than what their controls need.
    const QSize minimum = minimumFor(minimumSizeHint(), screenArea(), knownFrame());
    if (minimum != minimumSize())
        setMinimumSize(minimum);
}

void MainWindow::keepGrowthOnScreen()
{
    // Grown by a minimum, the window keeps its corner: pulled back left and up
    // so that what grew stays on the screen, its title bar included.
    const QRect area = screenArea();
    if (!isVisible() || !area.isValid())
        return;
    QRect frame = frameGeometry();
    frame.setTop(qMin(frame.top(), geometry().top() - frameAllowance.height()));
    QPoint shift(qMin(0, area.right() - frame.right()), qMin(0, area.bottom() - frame.bottom()));
    shift.setX(qMax(shift.x(), qMin(0, area.left() - frame.left())));
    shift.setY(qMax(shift.y(), qMin(0, area.top() - frame.top())));
    if (!shift.isNull())
        setGeometry(geometry().translated(shift));
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest)
        followLayoutMinimum();
    // The desktop frames a window once it is shown, when the frame may reach
    // past the screen's edge.
    if (frameAwaited_ && isVisible() && !knownFrame().isNull()) {
        frameAwaited_ = false;
        keepFrameOnScreen();
    }
    return handled;
}

const QString &MainWindow::openFile() const
{
    return controller_->file();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window quits, unless the user stays on a form whose
    // input is not yet saved; then the backup offer, never a refusal.
    if (!controller_->applicationShouldTerminate()) {
        event->ignore();
        return;
    }
    controller_->applicationWillTerminate();
    event->accept();
    if (controller_->applicationShouldTerminateAfterLastWindowClosed())
        QCoreApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Grown to a new minimum (a form opened), not by the user's hand.
    const QSize before = event->oldSize();
    const QSize now = event->size();
    if (before.isValid() && ((now.width() > before.width() && now.width() == minimumWidth()) ||
                             (now.height() > before.height() && now.height() == minimumHeight())))
        keepGrowthOnScreen();
    controller_->windowDidResize();
    controller_->windowDidEndLiveResize();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        controller_->windowDidBecomeKey();
}
