#include "app/MainWindow.h"

#include "app/Controller.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QScreen>

namespace {
const QSize preferredSize(1280, 800);
const QSize floorSize(1024, 640);
// Room kept for the title bar and borders the desktop adds around the window.
const QSize frameAllowance(0, 40);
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

QRect MainWindow::firstGeometry(const QRect &area, const QSize &minimum)
{
    if (!area.isValid())
        return QRect(QPoint(0, 0), preferredSize.expandedTo(minimum));
    const QSize size = preferredSize.boundedTo(area.size() - frameAllowance).expandedTo(minimum);
    // The window with its title bar is centred; the title bar stays on the screen.
    QRect frame(QPoint(0, 0), size + frameAllowance);
    frame.moveCenter(area.center());
    frame.moveTopLeft(QPoint(qMax(area.left(), frame.left()), qMax(area.top(), frame.top())));
    return QRect(frame.topLeft() + QPoint(0, frameAllowance.height()), size);
}

QSize MainWindow::minimumFor(const QSize &needed, const QRect &area)
{
    const QSize minimum = floorSize.expandedTo(needed);
    return area.isValid() ? minimum.boundedTo(area.size() - frameAllowance) : minimum;
}

void MainWindow::placeOnScreen()
{
    followLayoutMinimum();
    setGeometry(firstGeometry(screenArea(), minimumSize()));
}

void MainWindow::followLayoutMinimum()
{
    // The screens are built as they are first shown, and their forms open and
    // close: the window never gets smaller than what their controls need.
    const QSize minimum = minimumFor(minimumSizeHint(), screenArea());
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
