#include "app/windows/PreferencesWindowController.h"

#include "app/shell/ScreenStandIn.h"

PreferencesWindowController::PreferencesWindowController(const QString &file, QWidget *parent) : QWidget(parent, Qt::Window), file_(file)
{
    setObjectName(QStringLiteral("PreferencesWindowController"));
    setWindowTitle(QStringLiteral("Préférences"));
    standin::decorate(this, QStringLiteral("Préférences"));
    resize(640, 460);
}

void PreferencesWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}
