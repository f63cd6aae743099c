#include "kit/controls/RVPanel.h"

#include "kit/controls/ControlGeometry.h"
#include "base/Functions.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double lineWidth = 5.0;
constexpr double sideMargin = 0.0;

// Origin rounded down and far edges rounded up, to whole points.
QRectF integral(const QRectF &rect)
{
    const double left = std::floor(rect.left());
    const double top = std::floor(rect.top());
    return QRectF(left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top);
}
} // namespace

RVPanel::RVPanel(QWidget *parent)
    : QWidget(parent),
      backgroundColor_(Functions::panelBackgroundColor()),
      borderColor_(Functions::panelHeaderColor()),
      backgroundHeaderColor_(Functions::panelHeaderColor())
{
}

QPainterPath RVPanel::titlePathWithinRect(const QRectF &rect, double cornerRadius, const QRectF &titleRect)
{
    const double minX = std::trunc(rect.x());
    const double maxY = std::trunc(rect.y() + rect.height());
    const double maxX = std::trunc(minX + titleRect.width() + 2 * (titleRect.x() - rect.x()));
    // The strip reaches as far below the title as the outer top lies above it.
    const double minY = std::trunc(titleRect.y() - (maxY - (titleRect.y() + titleRect.height())));

    QPainterPath path;
    path.moveTo(minX, minY);
    if (rect.width() - titleRect.width() < 20) {
        // The title spans the panel.
        path.lineTo(rect.x() + rect.width(), minY);
        controlgeometry::addArcToPoint(path, QPointF(rect.x() + rect.width(), maxY),
                                       QPointF(rect.x() + rect.width() / 2, maxY), cornerRadius);
    } else {
        // A title tab narrower than the panel.
        controlgeometry::addArcToPoint(path, QPointF(maxX, minY), QPointF(maxX, maxY), cornerRadius);
        path.lineTo(maxX, maxY);
    }
    controlgeometry::addArcToPoint(path, QPointF(minX, maxY), QPointF(minX, minY), cornerRadius);
    path.closeSubpath();
    return path;
}

QPainterPath RVPanel::headerPath() const
{
    const QRectF bounds(0, 0, width(), height());
    const double titleWidth = std::min(bounds.width() + 2 * lineWidth, bounds.width() - 2 * sideMargin);
    const QRectF title(bounds.x(), bounds.y() + bounds.height() - headerHeight_ - 2 * lineWidth, titleWidth,
                       headerHeight_);
    const QRectF outer = integral(bounds.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2))
                             .translated(0.5, 0.5);
    return titlePathWithinRect(outer, 0, title);
}

void RVPanel::fillHeader(QPainter &painter) const { painter.fillPath(headerPath(), backgroundHeaderColor_); }

void RVPanel::drawBorder(QPainter &painter, const QRectF &area) const
{
    if (area.height() < height())
        return;
    painter.save();
    painter.setPen(QPen(borderColor_, lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, cornerRadius_, cornerRadius_);
    painter.restore();
}

void RVPanel::paintEvent(QPaintEvent *event)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    painter.setClipPath(corners);

    const QRectF area = event->rect();
    painter.fillRect(area, backgroundColor_);
    // Header and border are laid out bottom-up.
    painter.translate(0, height());
    painter.scale(1, -1);
    fillHeader(painter);
    // A whole-height redraw of part of the width (the panel grown) strokes the
    // panel's own edges, clipped to the area: the area's sides are not edges.
    const QRectF redrawn(area.x(), height() - area.y() - area.height(), area.width(), area.height());
    drawBorder(painter, redrawn.height() >= height() ? QRectF(rect()) : redrawn);
}
