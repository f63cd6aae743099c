/*
 * Rounds the corner between the path's current point, a corner and a target point. The arc of the
 * given radius is tangent to both legs. From the angle θ between the legs, the tangent points lie
 * r/tan(θ/2) from the corner, and the centre lies r/sin(θ/2) along the bisector. For a right angle
 * with r = 10, both tangent points are 10 from the corner and the centre is about 14.14 away.
 * Degenerate input falls back to a straight line to the corner.
 */
#include "kit/controls/ControlGeometry.h"

#include <QRectF>

#include <algorithm>

#include <cmath>

namespace controlgeometry {

void addArcToPoint(QPainterPath &path, const QPointF &corner, const QPointF &target, double radius)
{
    const QPointF start = path.currentPosition();
    const QPointF toStart = start - corner;
    const QPointF toTarget = target - corner;
    const double lengthStart = std::hypot(toStart.x(), toStart.y());
    const double lengthTarget = std::hypot(toTarget.x(), toTarget.y());
    if (!(radius > 0) || !std::isfinite(radius) || lengthStart <= 0 || lengthTarget <= 0) {
        path.lineTo(corner);
        return;
    }
    const QPointF u1 = toStart / lengthStart;
    const QPointF u2 = toTarget / lengthTarget;
    // Rounding can push the dot product just outside [-1, 1], where acos would return NaN.
    const double cosine = std::clamp(u1.x() * u2.x() + u1.y() * u2.y(), -1.0, 1.0);
    const double angle = std::acos(cosine); // between the two legs, at the corner
    // Near 0 the tangent distance becomes infinite. Near π the bisector u1 + u2 is almost zero and
    // cannot be normalised. Both cases need the straight-line fallback.
    if (angle < 1e-9 || M_PI - angle < 1e-9) {
        path.lineTo(corner);
        return;
    }
    const double tangentDistance = radius / std::tan(angle / 2);
    const QPointF tangent1 = corner + u1 * tangentDistance;
    const QPointF tangent2 = corner + u2 * tangentDistance;
    QPointF bisector = u1 + u2;
    bisector /= std::hypot(bisector.x(), bisector.y());
    const QPointF centre = corner + bisector * (radius / std::sin(angle / 2));

    path.lineTo(tangent1);
    // Qt measures angles counter-clockwise with y growing downwards.
    const auto angleOf = [&centre](const QPointF &p) {
        // Negating y turns widget coordinates, where y grows downwards, into the counter-clockwise
        // angles arcTo expects.
        return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180.0 / M_PI;
    };
    const double startAngle = angleOf(tangent1);
    double sweep = angleOf(tangent2) - startAngle;
    // Folding the sweep into (-180, 180] makes the arc take the short way, inside the corner. For
    // example, 170° to -100° gives -270°, which folds to +90°.
    while (sweep > 180.0)
        sweep -= 360.0;
    while (sweep < -180.0)
        sweep += 360.0;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    path.arcTo(circle, startAngle, sweep);
}

} // namespace controlgeometry
