#pragma once
// The employers screen (stand-in until the screen itself is built): the
// interface the main window controller drives.

#include "kit/StandInScreen.h"

class controllerProtocol;
class QComboBox;
class SegmentedControl;

class EmployersViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit EmployersViewController(QWidget *parent = nullptr);

    // Leaves any edit: closes the form and gives the add button back.
    void annuleModeEdition();
    // 0 the list, 1 the cumulated amounts, 2 the pie chart; the add button
    // serves only the list.
    void switchBottomViews(QObject *sender);
    // Opens the form for a new employer when it is closed, otherwise closes it.
    void toggleRightView(QObject *sender);
    void employeursListeLesEmployeurs();

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *qualite() const { return qualite_; }
    QComboBox *employeursPopUpContratModele() const { return employeursPopUpContratModele_; }
    QComboBox *listeEmployeursPourCumuls() const { return listeEmployeursPourCumuls_; }
    QWidget *hostView() const { return hostView_; }
    // The radius of the pie chart, in points.
    double pieChartRadius() const { return pieChartRadius_; }
    void setPieChartRadius(double radius) { pieChartRadius_ = radius; }

private:
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QComboBox *qualite_ = nullptr;
    QComboBox *employeursPopUpContratModele_ = nullptr;
    QComboBox *listeEmployeursPourCumuls_ = nullptr;
    QWidget *hostView_ = nullptr;
    double pieChartRadius_ = 0;
};
