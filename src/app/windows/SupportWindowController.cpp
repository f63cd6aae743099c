#include "app/windows/SupportWindowController.h"

#include "app/shell/ScreenStandIn.h"

SupportWindowController::SupportWindowController(const QString &file, QWidget *parent) : QWidget(parent, Qt::Window), file_(file)
{
    setObjectName(QStringLiteral("SupportWindowController"));
    setWindowTitle(QStringLiteral("Informations et Support"));
    standin::decorate(this, QStringLiteral("Informations et Support"));
    resize(640, 460);
}

void SupportWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}
