#include "kit/charts/PieChart.h"

#include "kit/charts/ChartText.h"

#include <QChart>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

#include <cmath>

namespace {
constexpr double fittedSize = 0.7;
}

PieChart::PieChart(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    auto *chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignRight);
    series_ = new QPieSeries(chart);
    series_->setPieSize(fittedSize);
    chart->addSeries(series_);
    setChart(chart);
    applyTheme();
}

void PieChart::setTitle(const QString &title) { chart()->setTitle(charttext::plain(title)); }

QString PieChart::title() const { return charttext::unescaped(chart()->title()); }

void PieChart::setSlices(const QList<PieSlice> &slices)
{
    series_->clear();
    slices_.clear();
    for (const PieSlice &slice : slices) {
        if (!std::isfinite(slice.value) || slice.value <= 0)
            continue;
        QPieSlice *drawn = series_->append(charttext::plain(slice.label), slice.value);
        if (slice.colour.isValid()) {
            drawn->setColor(slice.colour);
            drawn->setBorderColor(slice.colour.darker(115));
        }
        slices_.append(slice);
    }
}

void PieChart::setRadius(double radius)
{
    radius_ = std::isfinite(radius) ? radius : 0;
    updateSize();
}

double PieChart::pieSize() const { return series_->pieSize(); }

void PieChart::setLegendVisible(bool visible) { chart()->legend()->setVisible(visible); }

void PieChart::applyTheme()
{
    chart()->setTheme(charttext::isDark() ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    // The theme repaints the slices: the colours given stay theirs.
    const QList<QPieSlice *> drawn = series_->slices();
    for (int index = 0; index < drawn.size() && index < slices_.size(); ++index) {
        if (slices_.at(index).colour.isValid()) {
            drawn.at(index)->setColor(slices_.at(index).colour);
            drawn.at(index)->setBorderColor(slices_.at(index).colour.darker(115));
        }
    }
}

void PieChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    updateSize();
}

void PieChart::updateSize()
{
    if (radius_ <= 0) {
        series_->setPieSize(fittedSize);
        return;
    }
    const QRectF area = chart()->plotArea();
    const double side = std::min(area.width(), area.height());
    series_->setPieSize(side > 0 ? std::clamp(2 * radius_ / side, 0.0, 1.0) : fittedSize);
}
