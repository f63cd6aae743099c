/*
 * Shows a fraction as a ring built from two stroke layers. setProgress() clamps the target and
 * rebuilds both layers from the current widths and colours. It then either runs an eased animation
 * of the strokeEnd property from the previous target or sets strokeEnd at once. paintEvent() draws
 * the background circle, then an arc covering strokeEnd of it, recomputing the circle from the
 * present size with the layers' saved widths.
 */
#include "kit/controls/RVRoundedProgressView.h"

#include "kit/controls/ControlGeometry.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

namespace {
// NaN passes through std::clamp untouched, so it becomes 0 first; infinities clamp to 0 or 1.
double clampedFraction(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

QEasingCurve easeInEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}
} // namespace

RVRoundedProgressView::RVRoundedProgressView(QWidget *parent) : QWidget(parent) { configure(); }

RVRoundedProgressView::~RVRoundedProgressView() = default;

void RVRoundedProgressView::configure()
{
    currentProgress_ = 0;
    duration_ = 0.4;
    progressLineWidth_ = 15.0;
    // Progress in a light grey, background in a darker one.
    progressLineColor_ = QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
    backgroundLineWidth_ = 20.0;
    backgroundLineColor_ = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
}

QRectF RVRoundedProgressView::circleRect() const
{
    return circleRectFor(std::max(progressLineWidth_, backgroundLineWidth_));
}

QRectF RVRoundedProgressView::circleRectFor(double lineWidth) const
{
    // A 100x80 view with a widest stroke of 20 gets radius 40 - 20 = 20 and square (30, 20, 40,
    // 40); the negated test also rejects NaN.
    const double radius = std::min(width(), height()) / 2.0 - lineWidth;
    if (!(radius > 0))
        return {};
    const QRectF bounds = rect();
    return QRectF(bounds.x() + bounds.width() / 2 - radius, bounds.y() + bounds.height() / 2 - radius, 2 * radius,
                  2 * radius);
}

QPainterPath RVRoundedProgressView::newCirclePathRefForRect(const QRectF &rect)
{
    QPainterPath path;
    if (!(rect.width() > 0) || !(rect.height() > 0))
        return path;
    const QRectF r = rect.translated(0.5, 0.5);
    const double radius = rect.width() / 2;
    path.moveTo(r.center().x(), r.top());
    controlgeometry::addArcToPoint(path, r.topRight(), QPointF(r.right(), r.center().y()), radius);
    controlgeometry::addArcToPoint(path, r.bottomRight(), QPointF(r.center().x(), r.bottom()), radius);
    controlgeometry::addArcToPoint(path, r.bottomLeft(), QPointF(r.left(), r.center().y()), radius);
    controlgeometry::addArcToPoint(path, r.topLeft(), QPointF(r.center().x(), r.top()), radius);
    path.closeSubpath();
    return path;
}

QPropertyAnimation *RVRoundedProgressView::fillAnimationWithDuration(double seconds)
{
    auto *animation = new QPropertyAnimation(this, "strokeEnd", this);
    // Zero, negative or non-finite seconds mean no animation; the cap at one hour keeps the
    // millisecond count within int.
    const double ms = std::isfinite(seconds) && seconds > 0 ? seconds * 1000.0 : 0.0;
    animation->setDuration(int(std::lround(std::min(ms, 3600000.0))));
    animation->setStartValue(currentProgress_);
    animation->setEndValue(progress_);
    animation->setEasingCurve(easeInEaseOut());
    return animation;
}

void RVRoundedProgressView::setProgress(double progress, bool animated)
{
    progress_ = clampedFraction(progress);

    const QPainterPath circle = newCirclePathRefForRect(circleRect());
    hasLayers_ = true;
    backgroundLayer_ = {circle, backgroundLineColor_, backgroundLineWidth_};
    progressLayer_ = {circle, progressLineColor_, progressLineWidth_};

    // A running animation was started with DeleteWhenStopped, so stopping it also disposes of it.
    if (animation_)
        animation_->stop();
    QPropertyAnimation *animation = fillAnimationWithDuration(animated ? duration_ : 0.0);
    // A zero duration or a hidden view skips the animation: it is deleted unused and the arc jumps
    // to the target.
    if (animation->duration() > 0 && isVisible()) {
        animation_ = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        delete animation;
        setStrokeEnd(progress_);
    }
    // The next animation starts from here, the last target, not from wherever an interrupted arc
    // was drawn.
    currentProgress_ = progress_;
    update();
}

void RVRoundedProgressView::setStrokeEnd(double value)
{
    // Each animation frame lands here and schedules a repaint.
    strokeEnd_ = clampedFraction(value);
    update();
}

void RVRoundedProgressView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Layouts size the view after the screen has filled it: keep the ring centred,
    // with the widths and colours it was laid out with.
    if (hasLayers_) {
        // The widths saved at the last setProgress() are used, so later setter calls do not shift
        // the ring until the next one.
        const double lineWidth = std::max(backgroundLayer_.lineWidth, progressLayer_.lineWidth);
        const QPainterPath circle = newCirclePathRefForRect(circleRectFor(lineWidth));
        backgroundLayer_.path = circle;
        progressLayer_.path = circle;
    }
}

void RVRoundedProgressView::paintEvent(QPaintEvent *)
{
    if (!hasLayers_)
        return;
    // The widths are those of the last setProgress(); the circle follows the current size.
    const QPainterPath circle = newCirclePathRefForRect(
        circleRectFor(std::max(backgroundLayer_.lineWidth, progressLayer_.lineWidth)));
    // An empty circle means the view is too small for the wider stroke.
    if (circle.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    if (backgroundLayer_.lineWidth > 0) {
        // Flat caps end each stroke exactly at its endpoints instead of reaching half a width
        // beyond them.
        painter.setPen(QPen(backgroundLayer_.strokeColor, backgroundLayer_.lineWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(circle);
    }
    if (progressLayer_.lineWidth <= 0 || strokeEnd_ <= 0)
        return;
    painter.setPen(QPen(progressLayer_.strokeColor, progressLayer_.lineWidth, Qt::SolidLine, Qt::FlatCap));
    // A full fraction strokes the closed circle rather than a 360-degree arc.
    if (strokeEnd_ >= 1.0) {
        painter.drawPath(circle);
        return;
    }
    // The arc from 12 o'clock, clockwise, over the fraction of the circle.
    const QRectF square = circle.boundingRect();
    QPainterPath arc;
    // Qt angles run counter-clockwise from 3 o'clock, so 90 is the top and a negative sweep goes
    // clockwise: strokeEnd 0.25 sweeps -90 and ends at 3 o'clock.
    arc.arcMoveTo(square, 90.0);
    arc.arcTo(square, 90.0, -360.0 * strokeEnd_);
    painter.drawPath(arc);
}
