#include "contracts/ui/EmployersViewController.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"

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
    closeForm();
}

void EmployersViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom_->selectedSegment() == 0);
}

void EmployersViewController::toggleRightView(QObject *)
{
    note("toggleRightView");
    toggleForm();
}

void EmployersViewController::employeursListeLesEmployeurs()
{
    note("employeursListeLesEmployeurs");
}
