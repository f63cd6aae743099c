#include "contracts/ui/ContractsViewController.h"

#include "kit/Protocols.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

ContractsViewController::ContractsViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Contrats"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    contratsPopUpTypesTri_ = outlet<QComboBox>("contratsPopUpTypesTri");
    contratsPopUpType_ = outlet<QComboBox>("contratsPopUpType");
    contratsPopUpEmploisTri_ = outlet<QComboBox>("contratsPopUpEmploisTri");
    contratsPopUpEmploi_ = outlet<QComboBox>("contratsPopUpEmploi");
    contratsPopUpEmployeursTri_ = outlet<QComboBox>("contratsPopUpEmployeursTri");
    contratsPopUpEmployeur_ = outlet<QComboBox>("contratsPopUpEmployeur");
    contratsPopUpFraisType_ = outlet<QComboBox>("contratsPopUpFraisType");
    contratsPopUpAbattement_ = outlet<QComboBox>("contratsPopUpAbattement");
    contratsPeriode_ = outlet<QComboBox>("contratsPeriode");
    contratsPeriode_->addItems({QStringLiteral("Tous les contrats"), QStringLiteral("Période de référence"),
                                QStringLiteral("Année en cours"), QStringLiteral("Période définie")});
    contratsPopUpNouveauxModeles_ = outlet<QComboBox>("contratsPopUpNouveauxModeles");
    contratsPeriodeDu_ = outlet<QDateEdit>("contratsPeriodeDu");
    contratsPeriodeAu_ = outlet<QDateEdit>("contratsPeriodeAu");
    contratsEmploisTri_ = outlet<RVSwitch>("contratsEmploisTri");
    contratsEmployeursTri_ = outlet<RVSwitch>("contratsEmployeursTri");
    scPayes_ = outlet<SegmentedControl>("scPayes");
    scPayes_->setLabels({QStringLiteral("Tous"), QStringLiteral("Payés"), QStringLiteral("Non payés")});
    scPayes_->setSelectedSegment(0);
    exportButton_ = outlet<QPushButton>("exportButton");
    exportCSV_ = outlet<QPushButton>("exportCSV");
    sortPanel_ = outlet<QWidget>("sortPanel");
    contratTabs_ = outlet<QTabWidget>("contratTabs");
    contratTabs_->addTab(new QWidget, QStringLiteral("Contrat"));
    contratTabs_->addTab(new QWidget, QStringLiteral("Frais"));
    hostView_ = outlet<QWidget>("hostView");
}

void ContractsViewController::annuleModeEdition()
{
    note("annuleModeEdition");
    closeForm();
}

void ContractsViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom_->selectedSegment() == 0);
}

void ContractsViewController::toggleRightView(QObject *)
{
    note("toggleRightView");
    toggleForm();
}

void ContractsViewController::initialisePopupMenuContratsModeles()
{
    note("initialisePopupMenuContratsModeles");
}

void ContractsViewController::contratsListeLesContrats(const QString &periode)
{
    note("contratsListeLesContrats");
    periodeListee_ = periode;
}

void ContractsViewController::contratsPeriodeChange(QObject *)
{
    note("contratsPeriodeChange");
}

void ContractsViewController::contratsEmployeursTriClick(QObject *)
{
    note("contratsEmployeursTriClick");
}

void ContractsViewController::contratsPopUpEmployeursTriChange(QObject *)
{
    note("contratsPopUpEmployeursTriChange");
}
