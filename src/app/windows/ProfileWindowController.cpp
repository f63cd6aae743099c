/*
 * A separate top-level window titled "Profil", marked by standin::decorate and sized 640 by 460.
 * showWindow ignores its sender and shows, raises and activates it.
 */
#include "app/windows/ProfileWindowController.h"

#include "app/shell/ScreenStandIn.h"

ProfileWindowController::ProfileWindowController(const QString &file, QWidget *parent) : QWidget(parent, Qt::Window), file_(file)
{
    setObjectName(QStringLiteral("ProfileWindowController"));
    setWindowTitle(QStringLiteral("Profil"));
    standin::decorate(this, QStringLiteral("Profil"));
    resize(640, 460);
}

void ProfileWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}
