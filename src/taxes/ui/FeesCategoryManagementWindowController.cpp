#include "taxes/ui/FeesCategoryManagementWindowController.h"

#include "kit/StandInScreen.h"

FeesCategoryManagementWindowController::FeesCategoryManagementWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FeesCategoryManagementWindowController"));
    setWindowTitle(QStringLiteral("Catégories de frais"));
    standin::decorate(this, QStringLiteral("Catégories de frais"));
    resize(520, 420);
}
