#pragma once
// The employers screen (stand-in until the screen itself is built): the
// interface the main window controller drives. Each showing leaves any edit,
// fills the qualities, templates and employers pop-ups of the dossier and
// lists the employers.

#include "kit/StandInScreen.h"

class QComboBox;

class EmployersViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit EmployersViewController(QWidget *parent = nullptr);

    // Leaves any edit: closes the form and gives the add button back.
    void annuleModeEdition();
    // 0 the list, 1 the cumulated amounts, 2 the pie chart; the add button
    // serves only the list.
    void switchBottomViews(QObject *sender) override;
    // Opens the form for a new employer when it is closed, otherwise closes it.
    void toggleRightView(QObject *sender);
    void employeursListeLesEmployeurs();

    void addEverything(QObject *sender) override { toggleRightView(sender); }
    // The pie chart takes half the height of its view, less 100 points.
    void windowDidEndLiveResize() override;

    QComboBox *qualite() const { return qualite_; }
    QComboBox *employeursPopUpContratModele() const { return employeursPopUpContratModele_; }
    QComboBox *listeEmployeursPourCumuls() const { return listeEmployeursPourCumuls_; }
    QWidget *hostView() const { return hostView_; }
    // The radius of the pie chart, in points.
    double pieChartRadius() const { return pieChartRadius_; }
    void setPieChartRadius(double radius) { pieChartRadius_ = radius; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    QComboBox *qualite_ = nullptr;
    QComboBox *employeursPopUpContratModele_ = nullptr;
    QComboBox *listeEmployeursPourCumuls_ = nullptr;
    QWidget *hostView_ = nullptr;
    double pieChartRadius_ = 0;
};
