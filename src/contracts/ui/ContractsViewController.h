#pragma once
// The contracts screen (stand-in until the screen itself is built): the
// interface the main window controller drives.

#include "kit/StandInScreen.h"

class controllerProtocol;
class filesProtocol;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class RVSwitch;
class SegmentedControl;

class ContractsViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit ContractsViewController(QWidget *parent = nullptr);

    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    void annuleModeEdition();
    void switchBottomViews(QObject *sender);
    void toggleRightView(QObject *sender);
    void initialisePopupMenuContratsModeles();
    // Lists the contracts of a period: "tous", "periode_reference", "annee" or "periode".
    void contratsListeLesContrats(const QString &periode);
    void contratsPeriodeChange(QObject *sender);
    void contratsEmployeursTriClick(QObject *sender);
    void contratsPopUpEmployeursTriChange(QObject *sender);
    // The period of the last listing.
    const QString &periodeListee() const { return periodeListee_; }

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *contratsPopUpTypesTri() const { return contratsPopUpTypesTri_; }
    QComboBox *contratsPopUpType() const { return contratsPopUpType_; }
    QComboBox *contratsPopUpEmploisTri() const { return contratsPopUpEmploisTri_; }
    QComboBox *contratsPopUpEmploi() const { return contratsPopUpEmploi_; }
    QComboBox *contratsPopUpEmployeursTri() const { return contratsPopUpEmployeursTri_; }
    QComboBox *contratsPopUpEmployeur() const { return contratsPopUpEmployeur_; }
    QComboBox *contratsPopUpFraisType() const { return contratsPopUpFraisType_; }
    QComboBox *contratsPopUpAbattement() const { return contratsPopUpAbattement_; }
    QComboBox *contratsPeriode() const { return contratsPeriode_; }
    QComboBox *contratsPopUpNouveauxModeles() const { return contratsPopUpNouveauxModeles_; }
    QDateEdit *contratsPeriodeDu() const { return contratsPeriodeDu_; }
    QDateEdit *contratsPeriodeAu() const { return contratsPeriodeAu_; }
    RVSwitch *contratsEmploisTri() const { return contratsEmploisTri_; }
    RVSwitch *contratsEmployeursTri() const { return contratsEmployeursTri_; }
    SegmentedControl *scPayes() const { return scPayes_; }
    QPushButton *exportButton() const { return exportButton_; }
    QPushButton *exportCSV() const { return exportCSV_; }
    QWidget *sortPanel() const { return sortPanel_; }
    QTabWidget *contratTabs() const { return contratTabs_; }
    QWidget *hostView() const { return hostView_; }
    // The radius of the three pie charts, in points.
    double pieChartsRadius() const { return pieChartsRadius_; }
    void setPieChartsRadius(double radius) { pieChartsRadius_ = radius; }

private:
    filesProtocol *delegateFiles_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QComboBox *contratsPopUpTypesTri_ = nullptr;
    QComboBox *contratsPopUpType_ = nullptr;
    QComboBox *contratsPopUpEmploisTri_ = nullptr;
    QComboBox *contratsPopUpEmploi_ = nullptr;
    QComboBox *contratsPopUpEmployeursTri_ = nullptr;
    QComboBox *contratsPopUpEmployeur_ = nullptr;
    QComboBox *contratsPopUpFraisType_ = nullptr;
    QComboBox *contratsPopUpAbattement_ = nullptr;
    QComboBox *contratsPeriode_ = nullptr;
    QComboBox *contratsPopUpNouveauxModeles_ = nullptr;
    QDateEdit *contratsPeriodeDu_ = nullptr;
    QDateEdit *contratsPeriodeAu_ = nullptr;
    RVSwitch *contratsEmploisTri_ = nullptr;
    RVSwitch *contratsEmployeursTri_ = nullptr;
    SegmentedControl *scPayes_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QPushButton *exportCSV_ = nullptr;
    QWidget *sortPanel_ = nullptr;
    QTabWidget *contratTabs_ = nullptr;
    QWidget *hostView_ = nullptr;
    double pieChartsRadius_ = 0;
    QString periodeListee_;
};
