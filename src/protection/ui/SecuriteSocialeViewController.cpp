#include "protection/ui/SecuriteSocialeViewController.h"

#include "app/Protocols.h"
#include "app/controls/SegmentedControl.h"

#include <QComboBox>

SecuriteSocialeViewController::SecuriteSocialeViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Sécurité Sociale"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Périodes"), QStringLiteral("Droits")});
    type_ = outlet<QComboBox>("type");
    sortedType_ = outlet<QComboBox>("sortedType");
}

void SecuriteSocialeViewController::listItems(const QString &)
{
    note("listItems");
}

void SecuriteSocialeViewController::cancelEditionMode()
{
    note("cancelEditionMode");
    formOpen_ = false;
    if (delegateController_)
        delegateController_->resetAddEverythingBttn();
}

void SecuriteSocialeViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    if (delegateController_)
        delegateController_->changeStateAddEverythingBttn(bttnChoiceBottom_->selectedSegment() == 0);
}

void SecuriteSocialeViewController::periodHasChanged(QObject *)
{
    note("periodHasChanged");
}

void SecuriteSocialeViewController::toggleRightView(QObject *)
{
    note("toggleRightView");
    formOpen_ = !formOpen_;
    if (!delegateController_)
        return;
    if (formOpen_)
        delegateController_->switchAddEverythingBttnToCancel();
    else
        delegateController_->resetAddEverythingBttn();
}
