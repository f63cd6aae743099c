#include "contracts/ui/EmployersViewController.h"

#include "kit/controls/SegmentedControl.h"
#include "kit/platform/ComboBoxPopUp.h"

#include "base/Functions.h"

#include <QComboBox>

EmployersViewController::EmployersViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Employeurs"), true, parent)
{
    segments({QStringLiteral("Liste"), QStringLiteral("Cumuls"), QStringLiteral("Graphique")});
    qualite_ = outlet<QComboBox>("qualite");
    employeursPopUpContratModele_ = outlet<QComboBox>("employeursPopUpContratModele");
    listeEmployeursPourCumuls_ = outlet<QComboBox>("listeEmployeursPourCumuls");
    hostView_ = outlet<QWidget>("hostView");
}

void EmployersViewController::prepare(QObject *sender)
{
    showFirstBottomPane(sender);
    annuleModeEdition();
    note("setFile");
    ComboBoxPopUp qualites(qualite_);
    Functions::rempliListeQualitesEmployeurs(qualites, file());
    ComboBoxPopUp modeles(employeursPopUpContratModele_);
    Functions::rempliListeContratsModeles(modeles, file());
    ComboBoxPopUp employeurs(listeEmployeursPourCumuls_);
    Functions::rempliListeEmployeurs(employeurs, file());
    if (employeursPopUpContratModele_->count() > 0)
        employeursPopUpContratModele_->setCurrentIndex(0);
    employeursListeLesEmployeurs();
}

void EmployersViewController::clearScreen()
{
    for (QComboBox *popUp : {qualite_, employeursPopUpContratModele_, listeEmployeursPourCumuls_})
        popUp->clear();
}

void EmployersViewController::annuleModeEdition()
{
    note("annuleModeEdition");
    closeForm();
}

void EmployersViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom()->selectedSegment() == 0);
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

void EmployersViewController::windowDidEndLiveResize()
{
    setPieChartRadius(hostView_->height() / 2.0 - 100);
}
