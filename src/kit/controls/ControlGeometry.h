#pragma once
// Path helpers shared by the custom controls.

#include <QPainterPath>
#include <QPointF>

namespace controlgeometry {
// Appends to the path a line from its current point towards the corner, then an
// arc of the given radius tangent to both lines (current point to corner, corner
// to the target point), ending on the second line. With a radius of 0, or when
// the three points are aligned, the path simply reaches the corner.
void addArcToPoint(QPainterPath &path, const QPointF &corner, const QPointF &target, double radius);
} // namespace controlgeometry
