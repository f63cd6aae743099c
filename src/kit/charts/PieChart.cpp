#include "kit/charts/PieChart.h"

#include "kit/charts/ChartText.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QPainter>
#include <QPolygonF>
#include <QPieSeries>
#include <QPieSlice>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double fittedSize = 0.7;
// Room left around a label's text inside its slice.
constexpr double labelMargin = 4;

QFont sliceLabelFont(const QFont &base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

// Angles as Qt Charts counts them: degrees, clockwise from twelve o'clock.
QPointF pointAt(const QPointF &centre, double distance, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x() + distance * std::sin(radians), centre.y() - distance * std::cos(radians)};
}

bool inSector(const QPointF &point, const QPointF &centre, double radius, double start, double span)
{
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    if (std::hypot(dx, dy) > radius)
        return false;
    if (span >= 360)
        return true;
    double angle = std::atan2(dx, -dy) * 180.0 / std::numbers::pi - start;
    angle = std::fmod(angle, 360.0);
    if (angle < 0)
        angle += 360.0;
    return angle <= span;
}

// Whether the whole rectangle lies in the sector: its edges are walked, since
// a rectangle whose corners are inside can still cross the pie's centre.
bool rectInSector(const QRectF &rect, const QPointF &centre, double radius, double start, double span)
{
    constexpr int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const QPointF points[] = {{rect.left() + t * rect.width(), rect.top()},
                                  {rect.left() + t * rect.width(), rect.bottom()},
                                  {rect.left(), rect.top() + t * rect.height()},
                                  {rect.right(), rect.top() + t * rect.height()}};
        for (const QPointF &p : points)
            if (!inSector(p, centre, radius, start, span))
                return false;
    }
    return true;
}

// The pie as Qt Charts lays it out, in scene coordinates: centred in the plot
// area, its size a share of the area's smaller side.
struct Disc {
    QPointF centre;
    double radius = 0;
};

Disc discInScene(const QChart &chart, const QPieSeries &series)
{
    const QRectF area = chart.plotArea();
    return {chart.mapToScene(area.center()), std::min(area.width(), area.height()) / 2 * series.pieSize()};
}

// Whether the segment passes inside the circle, short of its two ends.
bool segmentEntersCircle(const QPointF &a, const QPointF &b, const QPointF &centre, double radius)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(centre - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(nearest.x() - centre.x(), nearest.y() - centre.y()) < radius;
}
} // namespace

PieChart::PieChart(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    auto *chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignRight);
    series_ = new QPieSeries(chart);
    series_->setPieSize(fittedSize);
    chart->addSeries(series_);
    // The view lets go of the chart it was made with without deleting it.
    QChart *parDefaut = QChartView::chart();
    setChart(chart);
    delete parDefaut;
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
    sansCouture();
}

void PieChart::sansCouture()
{
    // A whole disc drawn as one slice would show its border as a radius from
    // the centre: alone, the slice is edged in its own colour.
    const QList<QPieSlice *> drawn = series_->slices();
    if (drawn.size() == 1)
        drawn.first()->setBorderColor(drawn.first()->color());
}

void PieChart::setRadius(double radius)
{
    radius_ = std::isfinite(radius) ? radius : 0;
    updateSize();
}

double PieChart::pieSize() const { return series_->pieSize(); }

void PieChart::setLegendVisible(bool visible) { chart()->legend()->setVisible(visible); }

void PieChart::setEmptyText(const QString &text)
{
    emptyText_ = text;
    viewport()->update();
}

void PieChart::setSliceLabelColour(const QColor &colour)
{
    sliceLabelColour_ = colour;
    viewport()->update();
}

void PieChart::setLabelsBesideNarrowSlices(bool beside)
{
    besideNarrowSlices_ = beside;
    viewport()->update();
}

QList<PieChart::SliceLabel> PieChart::sliceLabels() const
{
    QList<SliceLabel> labels = sliceLabelsInScene();
    for (SliceLabel &label : labels) {
        label.rect = QRectF(mapFromScene(label.rect.topLeft()), mapFromScene(label.rect.bottomRight()));
        if (label.tag.isValid())
            label.rim = mapFromScene(label.rim);
    }
    return labels;
}

QList<PieChart::SliceLabel> PieChart::sliceLabelsInScene() const
{
    QList<SliceLabel> labels;
    if (!sliceLabelColour_.isValid())
        return labels;
    const auto [centre, radius] = discInScene(*chart(), *series_);
    if (!(radius > 0))
        return labels;
    const QFontMetricsF metrics(sliceLabelFont(font()));
    const QList<QPieSlice *> drawn = series_->slices();
    QList<int> narrow;
    QList<int> order;  // the slice of each label
    for (int index = 0; index < drawn.size() && index < slices_.size(); ++index) {
        const qsizetype before = labels.size();
        const QString text = slices_.at(index).label;
        if (text.trimmed().isEmpty())
            continue;
        const double start = drawn.at(index)->startAngle();
        const double span = drawn.at(index)->angleSpan();
        const QSizeF size = metrics.size(Qt::TextSingleLine, text) + QSizeF(2 * labelMargin, 2 * labelMargin);
        // A whole pie shows its label just under the centre, clear of the seam
        // its border draws upwards; a slice, on its middle radius, a little
        // outside the middle first, then inwards and outwards.
        static const QList<double> alongTheRadius = {0.6, 0.55, 0.65, 0.5, 0.7, 0.45, 0.75, 0.4, 0.8, 0.35, 0.3};
        const bool whole = span >= 360;
        const QList<double> distances = whole ? QList<double>{0.0} : alongTheRadius;
        for (double share : distances) {
            const QPointF at = whole ? centre + QPointF(0, size.height() / 2)
                                     : pointAt(centre, share * radius, start + span / 2);
            const QRectF rect(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height());
            if (rectInSector(rect, centre, radius, start, span)) {
                labels.append({text, rect, {}, {}});
                order.append(index);
                break;
            }
        }
        if (labels.size() == before)
            narrow.append(index);
    }
    if (!besideNarrowSlices_ || narrow.isEmpty())
        return labels;

    // Beside the pie, in a column on the slice's side, level with the
    // slice's middle; a tag that meets one already placed moves on away from
    // the pie's equator, or, with no room left there, towards it.
    const QRectF bounds = sceneRect();
    for (int index : narrow) {
        const QString text = slices_.at(index).label;
        const double middle = drawn.at(index)->startAngle() + drawn.at(index)->angleSpan() / 2;
        const QPointF at = pointAt(centre, radius + 16, middle);
        const QSizeF size = metrics.size(Qt::TextSingleLine, text) + QSizeF(2 * labelMargin, 2 * labelMargin);
        const bool right = at.x() >= centre.x();
        const QRectF first(right ? centre.x() + radius + 16 : centre.x() - radius - 16 - size.width(),
                           at.y() - size.height() / 2, size.width(), size.height());
        const double away = at.y() >= centre.y() ? 1 : -1;
        for (double direction : {away, -away}) {
            QRectF rect = first;
            bool moved = true;
            for (int tries = 0; moved && tries < 200; ++tries) {
                moved = false;
                for (const SliceLabel &placed : labels) {
                    const QRectF other = placed.rect.adjusted(-1, -1, 1, 1);
                    if (!rect.intersects(other))
                        continue;
                    rect.moveTop(direction > 0 ? other.bottom() : other.top() - rect.height());
                    moved = true;
                }
            }
            if (!moved && bounds.contains(rect)) {
                labels.append({text, rect, drawn.at(index)->color(), pointAt(centre, radius + 3, middle)});
                order.append(index);
                break;
            }
        }
    }
    // In the order of the slices, as the labels on them.
    QList<std::pair<int, SliceLabel>> ordered;
    for (qsizetype i = 0; i < labels.size(); ++i)
        ordered.append({order.at(i), labels.at(i)});
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    labels.clear();
    for (const auto &entry : ordered)
        labels.append(entry.second);
    return labels;
}

void PieChart::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    if (slices_.isEmpty() && !emptyText_.isEmpty()) {
        painter->save();
        QFont font = this->font();
        font.setPointSizeF(font.pointSizeF() * 1.2);
        painter->setFont(font);
        painter->setPen(charttext::isDark() ? QColor(200, 204, 208) : QColor(96, 100, 104));
        painter->drawText(sceneRect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
        painter->restore();
        return;
    }
    const QList<SliceLabel> labels = sliceLabelsInScene();
    if (labels.isEmpty())
        return;
    const auto [centre, radius] = discInScene(*chart(), *series_);
    painter->save();
    painter->setFont(sliceLabelFont(font()));
    // A faint shadow keeps a light text readable on a pale slice.
    const QColor shadow(0, 0, 0, sliceLabelColour_.lightness() > 127 ? 120 : 0);
    for (const SliceLabel &label : labels) {
        if (label.tag.isValid()) {
            const bool onTheRight = label.rect.left() >= label.rim.x();
            const QPointF end(onTheRight ? label.rect.left() : label.rect.right(), label.rect.center().y());
            // Straight to the tag unless that cuts across the pie: then out
            // sideways first, to the column's edge, clear of the pie.
            QPolygonF line{label.rim};
            if (segmentEntersCircle(label.rim, end, centre, radius))
                line.append(QPointF(onTheRight ? centre.x() + radius + 8 : centre.x() - radius - 8, label.rim.y()));
            line.append(end);
            painter->setPen(QPen(label.tag.darker(140), 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(line);
            painter->setBrush(label.tag);
            painter->drawRoundedRect(label.rect, 3, 3);
            // On a pale tag the light text would fade: it turns dark there.
            if (std::abs(label.tag.lightness() - sliceLabelColour_.lightness()) < 110) {
                painter->setPen(sliceLabelColour_.lightness() > 127 ? QColor(25, 25, 25) : QColor(Qt::white));
                painter->drawText(label.rect, Qt::AlignCenter | Qt::TextSingleLine, label.text);
                continue;
            }
        }
        if (shadow.alpha() > 0) {
            painter->setPen(shadow);
            painter->drawText(label.rect.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, label.text);
        }
        painter->setPen(sliceLabelColour_);
        painter->drawText(label.rect, Qt::AlignCenter | Qt::TextSingleLine, label.text);
    }
    painter->restore();
}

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
    sansCouture();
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
