#include "app/MainWindow.h"

#include "app/Controller.h"

#include <QCloseEvent>
#include <QCoreApplication>

MainWindow::MainWindow(Controller *controller, QWidget *parent) : QMainWindow(parent), controller_(controller)
{
    setObjectName(QStringLiteral("mainWindow"));
    setMinimumSize(1024, 640);
    resize(1280, 800);
}

const QString &MainWindow::openFile() const
{
    return controller_->file();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window quits: the backup offer first, never a refusal.
    controller_->applicationShouldTerminate();
    controller_->applicationWillTerminate();
    event->accept();
    if (controller_->applicationShouldTerminateAfterLastWindowClosed())
        QCoreApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    controller_->windowDidResize();
    controller_->windowDidEndLiveResize();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        controller_->windowDidBecomeKey();
}
