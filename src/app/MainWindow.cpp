#include "app/MainWindow.h"

#include "base/AppInfo.h"

#include <QLabel>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(appinfo::applicationName());
    auto *placeholder = new QLabel(tr("Aucun fichier ouvert..."), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    resize(1100, 720);
}
