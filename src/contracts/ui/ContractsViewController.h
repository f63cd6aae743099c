#pragma once
// The contracts screen (stand-in until the screen itself is built): the
// interface the main window controller and the other screens drive. Each
// showing leaves any edit, fills the pop-ups of the dossier and lists the
// contracts of the period chosen.

#include "kit/StandInScreen.h"

#include <QDate>
#include <QList>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class RVSwitch;

class ContractsViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit ContractsViewController(QWidget *parent = nullptr);

    void annuleModeEdition();
    void switchBottomViews(QObject *sender) override;
    void toggleRightView(QObject *sender);
    void initialisePopupMenuContratsModeles();
    // Lists the contracts of a period: "tous", "periode_reference", "annee" or "periode".
    void contratsListeLesContrats(const QString &periode);
    void contratsPeriodeChange(QObject *sender);
    void contratsEmployeursTriClick(QObject *sender);
    void contratsPopUpEmployeursTriChange(QObject *sender);
    // The period of the last listing.
    const QString &periodeListee() const { return periodeListee_; }

    // The add button opens the form on its first tab, with the list's tools shown.
    void addEverything(QObject *sender) override;
    // The three pie charts take half the height of their view, less 100 points.
    void windowDidEndLiveResize() override;
    // The unpaid contracts of the alerts menu: leaves any edit, stores and
    // shows the filters of every period, performed and unpaid contracts.
    void prepareContratsNonPayes(QObject *sender);
    // The contracts of one employer between two days, asked by the taxes screen.
    void filtreEmployeurEtPeriode(const QString &employer, const QDate &from, const QDate &to, QObject *sender);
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

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    // The pop-ups filled from the dossier.
    QList<QComboBox *> popUpsDuDossier() const;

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
