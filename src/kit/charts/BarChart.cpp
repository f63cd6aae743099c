#include "kit/charts/BarChart.h"

#include "kit/charts/ChartText.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

BarChart::BarChart(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    auto *chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->legend()->setVisible(false);
    // Axis numbers as a French reader writes them ("3 000").
    chart->setLocale(QLocale(QLocale::French, QLocale::France));
    chart->setLocalizeNumbers(true);
    series_ = new QStackedBarSeries(chart);
    series_->setBarWidth(0.7);
    chart->addSeries(series_);
    axisX_ = new QBarCategoryAxis(chart);
    axisY_ = new QValueAxis(chart);
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    // Ticks at a fixed interval leave the axis too narrow for its numbers:
    // shortened, the whole scale read "…".
    axisY_->setTruncateLabels(false);
    // Shortened to the width of their bar, the categories of a year of
    // contracts all read "…": those that fit are shown whole, the others left out.
    axisX_->setTruncateLabels(false);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    // The view lets go of the chart it was made with without deleting it.
    QChart *parDefaut = QChartView::chart();
    setChart(chart);
    delete parDefaut;
    // The labels that fit follow the width of the plot.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF &area) {
        if (!qFuzzyCompare(area.width() + 1, labelledWidth_ + 1))
            labelCategories();
    });
    applyTheme();
}

void BarChart::setTitle(const QString &title) { chart()->setTitle(charttext::plain(title)); }

QString BarChart::title() const { return charttext::unescaped(chart()->title()); }

void BarChart::setBars(const QList<BarPlotRecord> &bars)
{
    bars_ = bars;
    for (BarPlotRecord &bar : bars_)
        if (!std::isfinite(bar.height))
            bar.height = 0;
    std::stable_sort(bars_.begin(), bars_.end(),
                     [](const BarPlotRecord &a, const BarPlotRecord &b) { return a.position < b.position; });

    series_->clear();
    // One set per colour, stacked: each bar is the only non-zero value of its
    // set at its place, so that every bar keeps its own colour.
    QList<QColor> colours;
    for (const BarPlotRecord &bar : bars_)
        if (!colours.contains(bar.colour))
            colours.append(bar.colour);
    for (const QColor &colour : colours) {
        auto *set = new QBarSet(QString());
        for (const BarPlotRecord &bar : bars_)
            set->append(bar.colour == colour ? bar.height : 0.0);
        if (colour.isValid()) {
            set->setColor(colour);
            set->setBorderColor(colour.darker(115));
        }
        series_->append(set);
    }

    labelCategories();
    fitValueAxis();
}

void BarChart::labelCategories()
{
    // From left to right, a label is shown when it fits under the plot after
    // the last one shown; before the chart is laid out, every label is.
    const QRectF area = chart()->plotArea();
    labelledWidth_ = area.width();
    const qreal slot = bars_.isEmpty() ? 0 : area.width() / bars_.size();
    const QFontMetricsF metrics(axisX_->labelsFont());
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("MM"));
    qreal free = area.left();
    shown_.clear();
    for (int index = 0; index < bars_.size(); ++index) {
        const QString &text = bars_.at(index).category;
        const qreal width = metrics.horizontalAdvance(text);
        const qreal centre = area.left() + slot * (index + 0.5);
        const bool fits = slot <= 0 || (centre - width / 2 >= free && centre + width / 2 <= area.right());
        shown_.append(fits ? text : QString());
        if (fits && !text.isEmpty())
            free = centre + width / 2 + gap;
    }

    QStringList labels;
    for (int index = 0; index < shown_.size(); ++index) {
        // Every bar needs a place of its own on the axis, whatever its label:
        // a label already there takes zero-width characters that tell it apart.
        QString label = charttext::plain(shown_.at(index));
        for (int mark = index; labels.contains(label); mark /= 2)
            label.append(mark % 2 ? QChar(0x200D) : QChar(0x200B));
        labels.append(label);
    }
    axisX_->clear();
    axisX_->append(labels);
}

void BarChart::fitValueAxis()
{
    double top = 0;
    double bottom = 0;
    for (const BarPlotRecord &bar : bars_) {
        top = std::max(top, bar.height);
        bottom = std::min(bottom, bar.height);
    }
    if (fixedTop_ > 0) {
        axisY_->setRange(std::min(0.0, bottom), fixedTop_);
        axisY_->setTickType(QValueAxis::TicksDynamic);
        axisY_->setTickAnchor(0);
        axisY_->setTickInterval(tickInterval_);
        return;
    }
    axisY_->setTickType(QValueAxis::TicksFixed);
    axisY_->setRange(bottom, top > bottom ? top : bottom + 1);
    axisY_->applyNiceNumbers();
}

void BarChart::setValueRange(double top, double interval)
{
    fixedTop_ = std::isfinite(top) ? top : 0;
    tickInterval_ = std::isfinite(interval) && interval > 0 ? interval : std::max(fixedTop_, 1.0);
    fitValueAxis();
}

void BarChart::setAxisTitles(const QString &categories, const QString &values)
{
    axisX_->setTitleText(charttext::plain(categories));
    axisY_->setTitleText(charttext::plain(values));
}

QStringList BarChart::axisTitles() const
{
    return {charttext::unescaped(axisX_->titleText()), charttext::unescaped(axisY_->titleText())};
}

QStringList BarChart::categories() const
{
    QStringList labels;
    for (const BarPlotRecord &bar : bars_)
        labels.append(bar.category);
    return labels;
}

QStringList BarChart::shownCategories() const { return shown_; }

double BarChart::maximum() const { return axisY_->max(); }

void BarChart::applyTheme()
{
    chart()->setTheme(charttext::isDark() ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart()->legend()->setVisible(false);
    setBars(QList<BarPlotRecord>(bars_));
}
