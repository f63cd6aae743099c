/*
 * Lays a white ground under the whole control and an orange ground under each segment, then leaves
 * the rest of the drawing to the base classes.
 */
#include "kit/controls/RVSegmentedControl.h"

#include <QPaintEvent>
#include <QPainter>

void RVSegmentedControl::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the same
        // widget.
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
    }
    SegmentedControl::paintEvent(event);
}

QColor RVSegmentedCell::groundColor() { return QColor::fromRgbF(1.0f, 0.5f, 0.0f, 1.0f); }

void RVSegmentedCell::drawSegment(QPainter &painter, int segment, const QRectF &frame, const SegmentedControl &view)
{
    setControlTint(ControlTint::Clear);
    painter.fillRect(frame, groundColor());
    SegmentedCell::drawSegment(painter, segment, frame, view);
}
