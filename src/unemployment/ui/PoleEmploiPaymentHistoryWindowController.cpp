#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"

#include "kit/StandInScreen.h"

PoleEmploiPaymentHistoryWindowController::PoleEmploiPaymentHistoryWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PoleEmploiPaymentHistoryWindowController"));
    setWindowTitle(QStringLiteral("Historique des versements"));
    standin::decorate(this, QStringLiteral("Historique des versements"));
    resize(640, 440);
}

void PoleEmploiPaymentHistoryWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}
