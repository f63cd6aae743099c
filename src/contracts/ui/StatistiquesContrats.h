#pragma once
// The statistics and charts panes of the contracts tab: the statistics,
// hours and salaries grids, and the three pie charts with their chooser. They
// show the figures of one listing (listecontrats::) and take no input.

#include <QObject>

class PieChart;
class QStackedWidget;
class QTableWidget;
class QWidget;
class SegmentedControl;
struct ListeContrats;

class StatistiquesContrats : public QObject {
    Q_OBJECT
public:
    // Builds both panes into the left view, after its list page.
    explicit StatistiquesContrats(QStackedWidget *leftView);

    QWidget *statsView() const { return statsView_; }
    QWidget *graphView() const { return graphView_; }
    QTableWidget *contratsGrilleStats() const { return contratsGrilleStats_; }
    QTableWidget *contratsGrilleHeures() const { return contratsGrilleHeures_; }
    QTableWidget *salairesListe() const { return salairesListe_; }
    SegmentedControl *graphChoice() const { return graphChoice_; }
    QWidget *hostView() const { return hostView_; }
    // 0 hours by job, 1 hours by contract type, 2 gross by scheme.
    PieChart *pieChart(int index) const { return pieCharts_[index]; }

    void afficheLesGrilles(const ListeContrats &liste);
    // The charts are drawn when their pane is shown: a listing does not wait
    // for hidden charts. False when they were left for later.
    bool afficheLesGraphiques(const ListeContrats &liste);
    // The chart the chooser names, at the size its host allows.
    void showHide();
    double pieChartsRadius() const { return pieChartsRadius_; }
    void setPieChartsRadius(double radius);
    // The radius that fits the charts' host.
    void ajusteLesGraphiques();

private:
    void construitLesStatistiques(QStackedWidget *parent);
    void construitLesGraphiques(QStackedWidget *parent);

    QStackedWidget *leftView_ = nullptr;
    QWidget *statsView_ = nullptr;
    QWidget *graphView_ = nullptr;
    QTableWidget *contratsGrilleStats_ = nullptr;
    QTableWidget *contratsGrilleHeures_ = nullptr;
    QTableWidget *salairesListe_ = nullptr;
    SegmentedControl *graphChoice_ = nullptr;
    QWidget *hostView_ = nullptr;
    QStackedWidget *pies_ = nullptr;
    PieChart *pieCharts_[3] = {nullptr, nullptr, nullptr};
    double pieChartsRadius_ = 0;
};
