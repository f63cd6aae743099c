#pragma once
// A bar chart fed with BarPlotRecord values: one bar per record, in the order
// of their positions, each in its own colour, its category under it. The
// theme follows the desktop (dark or light); labels are shown as plain text.
//
//   chart->setBars(core.barres());   // QList<BarPlotRecord> from the subsystem's core

#include "base/BarPlotRecord.h"

#include <QChartView>
#include <QList>

class QBarCategoryAxis;
class QStackedBarSeries;
class QValueAxis;

class BarChart : public QChartView {
    Q_OBJECT
public:
    explicit BarChart(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Heights that are not finite are drawn as 0.
    void setBars(const QList<BarPlotRecord> &bars);
    // The bars drawn, by position.
    const QList<BarPlotRecord> &bars() const { return bars_; }
    // The bars' categories, one per bar.
    QStringList categories() const;
    // The category labels the axis shows, one per bar: those that do not fit
    // beside the ones before them are left out (empty), never shortened.
    QStringList shownCategories() const;
    // The top of the value axis.
    double maximum() const;
    // A value axis from 0 to `top` with a tick every `interval`, kept through
    // later setBars; a top of 0 or less fits the axis to the bars again.
    void setValueRange(double top, double interval);
    // The titles of the category axis and of the value axis.
    void setAxisTitles(const QString &categories, const QString &values);
    QStringList axisTitles() const;
    void applyTheme();

private:
    void fitValueAxis();
    void labelCategories();

    QStackedBarSeries *series_ = nullptr;
    QBarCategoryAxis *axisX_ = nullptr;
    QValueAxis *axisY_ = nullptr;
    QList<BarPlotRecord> bars_;
    QStringList shown_;
    qreal labelledWidth_ = -1;
    double fixedTop_ = 0;
    double tickInterval_ = 0;
};
