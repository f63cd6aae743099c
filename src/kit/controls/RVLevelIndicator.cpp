/*
 * Paints a progress bar as a level meter. The background colour fills the damaged area, and
 * levelFraction() turns value() into a 0..1 share of the span. paintEvent() fills that share of an
 * inset well in green, or grey-green when disabled, then strokes a rounded grey outline over it.
 */
#include "kit/controls/RVLevelIndicator.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

RVLevelIndicator::RVLevelIndicator(QWidget *parent) : QProgressBar(parent)
{
    // paintEvent() replaces the base drawing entirely; hiding the text keeps the bar from
    // reporting a label it never shows.
    setTextVisible(false);
}

QColor RVLevelIndicator::backgroundColor() const
{
    return backgroundColor_.isValid() ? backgroundColor_ : QColor(Qt::black);
}

void RVLevelIndicator::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    update();
}

double RVLevelIndicator::levelFraction() const
{
    // Worked in double so that subtracting int limits cannot overflow; minimum 0, maximum 200,
    // value 50 give span 200, value 50, fraction 0.25.
    const double span = double(maximum()) - double(minimum());
    const double value = double(this->value()) - double(minimum());
    // An empty span would divide zero by zero: a value at or above both ends counts as full,
    // anything else as empty.
    if (span <= 0)
        return this->value() >= maximum() && this->value() >= minimum() ? 1.0 : 0.0;
    return std::clamp(value / span, 0.0, 1.0);
}

void RVLevelIndicator::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The colour lies behind the level, so that the level stays visible.
    painter.fillRect(event->rect(), backgroundColor());
    // The half-point inset puts the one-point outline on pixel centres; a widget one pixel wide or
    // high shows only the background.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The level sits 1.5 points inside the outline: a 100x20 widget gives bounds 99x19 at 0.5 and
    // a well 96x16 at 2.0.
    const QRectF well = bounds.adjusted(1.5, 1.5, -1.5, -1.5);
    const double fraction = levelFraction();
    if (well.width() > 0 && well.height() > 0 && fraction > 0) {
        QRectF level = well;
        level.setWidth(well.width() * fraction);
        // An inverted bar anchors the level to the well's right edge, so it grows leftwards.
        if (invertedAppearance())
            level.moveRight(well.right());
        painter.fillRect(level, isEnabled() ? QColor(76, 191, 76) : QColor(150, 170, 150));
    }
    painter.setPen(QPen(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.8f), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds, 2, 2);
}
