#include "unemployment/ui/NewPeriodAssistantWindowController.h"

#include "kit/StandInScreen.h"

NewPeriodAssistantWindowController::NewPeriodAssistantWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("NewPeriodAssistantWindowController"));
    setWindowTitle(QStringLiteral("Nouvelle période"));
    standin::decorate(this, QStringLiteral("Nouvelle période"));
    resize(560, 380);
}

void NewPeriodAssistantWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}
