#include "taxes/ui/ChargesViewController.h"

#include "app/Protocols.h"
#include "app/controls/SegmentedControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

ChargesViewController::ChargesViewController(QWidget *parent) : StandInScreen(QStringLiteral("Frais"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    category_ = outlet<QComboBox>("category");
    sortedCategory_ = outlet<QComboBox>("sortedCategory");
    periodFrom_ = outlet<QDateEdit>("periodFrom");
    periodTo_ = outlet<QDateEdit>("periodTo");
    categoriesButton_ = outlet<QPushButton>("categoriesButton");
    leftView_ = outlet<QWidget>("leftView");
}

void ChargesViewController::cancelEditionMode()
{
    note("cancelEditionMode");
    formOpen_ = false;
    if (delegateController_)
        delegateController_->resetAddEverythingBttn();
}

void ChargesViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    if (delegateController_)
        delegateController_->changeStateAddEverythingBttn(bttnChoiceBottom_->selectedSegment() == 0);
}

void ChargesViewController::toggleRightView(QObject *)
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

void ChargesViewController::listItems()
{
    note("listItems");
}

void ChargesViewController::listByCategoryAndEmployer()
{
    note("listByCategoryAndEmployer");
}
