#include "contracts/ui/ContractsViewController.h"

#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/platform/ComboBoxPopUp.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

ContractsViewController::ContractsViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Contrats"), true, parent)
{
    segments({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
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

QList<QComboBox *> ContractsViewController::popUpsDuDossier() const
{
    return {contratsPopUpTypesTri_,  contratsPopUpType_,     contratsPopUpEmploisTri_, contratsPopUpEmploi_,
            contratsPopUpEmployeursTri_, contratsPopUpEmployeur_, contratsPopUpFraisType_, contratsPopUpAbattement_};
}

void ContractsViewController::prepare(QObject *sender)
{
    annuleModeEdition();
    note("setFile");
    showFirstBottomPane(sender);
    initialisePopupMenuContratsModeles();
    if (!hasFile())
        return;
    const auto fill = [this](QComboBox *popUp, void (*filler)(PopUpMenu &, const QString &)) {
        ComboBoxPopUp menu(popUp);
        filler(menu, file());
    };
    fill(contratsPopUpTypesTri_, &Functions::rempliListeTypeContrats);
    fill(contratsPopUpType_, &Functions::rempliListeTypeContrats);
    fill(contratsPopUpEmploisTri_, &Functions::rempliListeEmplois);
    fill(contratsPopUpEmploi_, &Functions::rempliListeEmplois);
    fill(contratsPopUpEmployeursTri_, &Functions::rempliListeEmployeurs);
    fill(contratsPopUpEmployeur_, &Functions::rempliListeEmployeurs);
    fill(contratsPopUpFraisType_, &Functions::rempliListeFraisTypes);
    fill(contratsPopUpAbattement_, &Functions::rempliListeAbattements);
    static const QStringList periodes = {QStringLiteral("tous"), QStringLiteral("periode_reference"),
                                         QStringLiteral("annee"), QStringLiteral("periode")};
    const int index = contratsPeriode_->currentIndex();
    if (index >= 0 && index < periodes.size())
        contratsListeLesContrats(periodes.at(index));
}

void ContractsViewController::clearScreen()
{
    for (QComboBox *popUp : popUpsDuDossier())
        popUp->clear();
}

void ContractsViewController::addEverything(QObject *sender)
{
    exportButton_->setHidden(false);
    exportCSV_->setHidden(false);
    contratsPopUpNouveauxModeles_->setHidden(false);
    sortPanel_->setHidden(false);
    contratTabs_->setCurrentIndex(0);
    toggleRightView(sender);
}

void ContractsViewController::windowDidEndLiveResize()
{
    setPieChartsRadius(hostView_->height() / 2.0 - 100);
}

void ContractsViewController::prepareContratsNonPayes(QObject *sender)
{
    annuleModeEdition();
    showFirstBottomPane(sender);
    prefs::writeInt(QStringLiteral("Contrats_DatesTri"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTriActif"), 0);
    prefs::writeBool(QStringLiteral("Contrats_Emplois"), false);
    prefs::writeInt(QStringLiteral("Contrats_Types"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EffectueOuNon"), 1);
    prefs::writeInt(QStringLiteral("Contrats_PayesOuNon"), 2);
    settings::store().sync();
    contratsPeriode_->setCurrentIndex(0);
    contratsEmploisTri_->setOn(false);
    if (contratsPopUpTypesTri_->count() > 1)
        contratsPopUpTypesTri_->setCurrentIndex(1);
    scPayes_->setSelectedSegment(2);
}

void ContractsViewController::filtreEmployeurEtPeriode(const QString &employer, const QDate &from, const QDate &to,
                                                       QObject *sender)
{
    contratsPeriode_->setCurrentIndex(3);
    contratsPeriodeChange(sender);
    contratsPeriodeDu_->setDate(from);
    contratsPeriodeAu_->setDate(to);
    contratsEmployeursTri_->setOn(true);
    contratsEmployeursTriClick(sender);
    contratsPopUpEmployeursTri_->setEnabled(true);
    const int index = contratsPopUpEmployeursTri_->findText(employer);
    if (index >= 0)
        contratsPopUpEmployeursTri_->setCurrentIndex(index);
    contratsPopUpEmployeursTriChange(sender);
}

void ContractsViewController::annuleModeEdition()
{
    note("annuleModeEdition");
    closeForm();
}

void ContractsViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom()->selectedSegment() == 0);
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
