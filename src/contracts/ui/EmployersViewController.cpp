#include "contracts/ui/EmployersViewController.h"

#include "app/Protocols.h"
#include "app/controls/SegmentedControl.h"

#include <QComboBox>

EmployersViewController::EmployersViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Employeurs"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Liste"), QStringLiteral("Cumuls"), QStringLiteral("Graphique")});
    qualite_ = outlet<QComboBox>("qualite");
    employeursPopUpContratModele_ = outlet<QComboBox>("employeursPopUpContratModele");
    listeEmployeursPourCumuls_ = outlet<QComboBox>("listeEmployeursPourCumuls");
    hostView_ = outlet<QWidget>("hostView");
}

void EmployersViewController::annuleModeEdition()
{
    note("annuleModeEdition");
    formOpen_ = false;
    if (delegateController_)
        delegateController_->resetAddEverythingBttn();
}

void EmployersViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    if (delegateController_)
        delegateController_->changeStateAddEverythingBttn(bttnChoiceBottom_->selectedSegment() == 0);
}

void EmployersViewController::toggleRightView(QObject *)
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

void EmployersViewController::employeursListeLesEmployeurs()
{
    note("employeursListeLesEmployeurs");
}
