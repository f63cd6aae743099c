/*
 * Tests RVRoundedProgressView's three values and how setProgress keeps them in step: the requested
 * progress, currentProgress and the drawn strokeEnd. Input is clamped into 0..1 and applied at
 * once unless animated while the view is shown. It also checks the ring geometry taken from the
 * view's size, and that colours and widths set on the view reach the line layers only at the next
 * setProgress. The remaining checks cover the QPropertyAnimation built on strokeEnd and the
 * painted arc.
 */
#include "kit/controls/RVRoundedProgressView.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QPropertyAnimation>

#include <cmath>
#include <limits>
#include <memory>

using namespace controlstesting;

TEST(RVRoundedProgressView, ClampsItsValue)
{
    // Each pair is a given value and the one kept: out-of-range values clamp to the nearer end,
    // NaN goes to 0 and the infinities to the matching bound.
    const std::pair<double, double> cases[] = {
        {1.3, 1.0}, {-0.2, 0.0}, {0.25, 0.25}, {std::nan(""), 0.0},
        {std::numeric_limits<double>::infinity(), 1.0}, {-std::numeric_limits<double>::infinity(), 0.0},
    };
    RVRoundedProgressView view;
    view.resize(100, 100);
    for (const auto &[given, kept] : cases) {
        SCOPED_TRACE(given);
        view.setProgress(given);
        EXPECT_DOUBLE_EQ(view.progress(), kept);
        EXPECT_DOUBLE_EQ(view.currentProgress(), kept);
        EXPECT_DOUBLE_EQ(view.strokeEnd(), kept); // not animated: at once
        // The view is never shown, so even an animated call sets strokeEnd at once.
        view.setProgress(given, true);            // hidden: jumps as well
        EXPECT_DOUBLE_EQ(view.strokeEnd(), kept);
    }
}

TEST(RVRoundedProgressView, CircleIsCentredAndShiftedOntoPixelCentres)
{
    RVRoundedProgressView view;
    view.resize(100, 80);
    EXPECT_DOUBLE_EQ(view.progressLineWidth(), 15.0);
    EXPECT_DOUBLE_EQ(view.backgroundLineWidth(), 20.0);
    EXPECT_DOUBLE_EQ(view.duration(), 0.4);
    // R = 80 / 2 - 20 = 20.
    EXPECT_EQ(view.circleRect(), QRectF(30, 20, 40, 40));

    // The path is shifted by half a pixel on both axes, so its bounds start at 30.5, 20.5 and keep
    // their size of 40.
    const QPainterPath circle = RVRoundedProgressView::newCirclePathRefForRect(view.circleRect());
    const QRectF bounds = circle.boundingRect();
    EXPECT_NEAR(bounds.x(), 30.5, 0.01);
    EXPECT_NEAR(bounds.y(), 20.5, 0.01);
    EXPECT_NEAR(bounds.width(), 40, 0.01);
    EXPECT_NEAR(bounds.height(), 40, 0.01);
    // Starts at 12 o'clock and runs clockwise: a quarter of the way it is at 3 o'clock.
    EXPECT_NEAR(circle.pointAtPercent(0).x(), 50.5, 0.01);
    EXPECT_NEAR(circle.pointAtPercent(0).y(), 20.5, 0.01);
    EXPECT_NEAR(circle.pointAtPercent(0.25).x(), 70.5, 0.3);
    EXPECT_NEAR(circle.pointAtPercent(0.25).y(), 40.5, 0.3);
    // The other points lie 20 from (50.5, 40.5), the rect's centre plus the same half-pixel shift.
    for (const double t : {0.1, 0.4, 0.6, 0.9}) {
        const QPointF p = circle.pointAtPercent(t);
        EXPECT_NEAR(std::hypot(p.x() - 50.5, p.y() - 40.5), 20, 0.05);
    }
}

TEST(RVRoundedProgressView, WidthsAndColoursShowAtTheNextSetProgress)
{
    RVRoundedProgressView view;
    view.resize(100, 100);
    // No layers exist before the first setProgress.
    EXPECT_EQ(view.progressLineLayer(), nullptr);
    EXPECT_EQ(view.backgroundLineLayer(), nullptr);

    view.setProgress(0.5);
    ASSERT_NE(view.progressLineLayer(), nullptr);
    // The defaults are two-thirds grey for progress and one-third grey for the background.
    EXPECT_EQ(view.progressLineLayer()->strokeColor, QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3));
    EXPECT_EQ(view.backgroundLineLayer()->strokeColor, QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3));

    view.setProgressLineColor(Qt::blue);
    view.setBackgroundLineColor(Qt::white);
    view.setProgressLineWidth(8);
    // The setters alone leave the layer with its old colour and its width of 15.
    EXPECT_NE(view.progressLineLayer()->strokeColor, QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(view.progressLineLayer()->lineWidth, 15);

    // Calling again with the same value is enough to push the new widths and colours.
    view.setProgress(0.5);
    EXPECT_EQ(view.progressLineLayer()->strokeColor, QColor(Qt::blue));
    EXPECT_EQ(view.backgroundLineLayer()->strokeColor, QColor(Qt::white));
    EXPECT_DOUBLE_EQ(view.progressLineLayer()->lineWidth, 8);
}

TEST(RVRoundedProgressView, AnimationRunsFromThePreviousTarget)
{
    RVRoundedProgressView view;
    view.resize(100, 100);
    view.setProgress(0.2);
    view.setProgress(0.7, false);
    // 0.4 seconds becomes 400 ms. Built just after the jump to 0.7, the animation both starts and
    // ends at 0.7, and it is returned stopped for the test to own.
    std::unique_ptr<QPropertyAnimation> animation(view.fillAnimationWithDuration(0.4));
    EXPECT_EQ(animation->propertyName(), QByteArray("strokeEnd"));
    EXPECT_EQ(animation->duration(), 400);
    EXPECT_DOUBLE_EQ(animation->startValue().toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(animation->endValue().toDouble(), 0.7);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    // Eased in and out.
    EXPECT_LT(animation->easingCurve().valueForProgress(0.2), 0.2);
    EXPECT_GT(animation->easingCurve().valueForProgress(0.8), 0.8);

    // Shown, an animated change starts from the previous target and ends on the new one.
    view.show();
    // currentProgress takes the new target at once, while strokeEnd lies between the old and new
    // targets, with 1e-9 slack for rounding.
    view.setProgress(0.9, true);
    EXPECT_DOUBLE_EQ(view.currentProgress(), 0.9);
    EXPECT_GE(view.strokeEnd(), 0.7 - 1e-9);
    EXPECT_LE(view.strokeEnd(), 0.9 + 1e-9);
    view.hide();
}

TEST(RVRoundedProgressView, DrawsTheArcClockwiseFromTheTop)
{
    RVRoundedProgressView view;
    view.resize(100, 100);
    view.setProgressLineColor(Qt::blue);
    view.setBackgroundLineColor(Qt::white);
    // With radius 100 / 2 − 20 = 30, progress 0.3 covers 108 degrees clockwise from the top. So 3
    // o'clock is blue, while 6 o'clock and just left of the top are still the white background.
    view.setProgress(0.3);
    const QImage image = grabImage(view);
    // Circle of radius 30 centred at (50.5, 50.5).
    EXPECT_TRUE(near(image.pixelColor(60, 21), Qt::blue, 10));  // just right of 12 o'clock
    EXPECT_TRUE(near(image.pixelColor(80, 50), Qt::blue, 10));  // 3 o'clock
    EXPECT_TRUE(near(image.pixelColor(40, 21), Qt::white, 10)); // just left of 12 o'clock
    EXPECT_TRUE(near(image.pixelColor(50, 80), Qt::white, 10)); // 6 o'clock
}

TEST(RVRoundedProgressView, DegenerateSizesDrawNoRing)
{
    // Each size has its smaller side at 40 or less, which by R = side / 2 − 20 gives a radius of
    // zero or less.
    for (const QSize size : {QSize(1, 1), QSize(40, 40), QSize(40, 100), QSize(200, 10)}) {
        RVRoundedProgressView view;
        view.resize(size);
        // An animated call on a hidden view, as above, applies at once.
        view.setProgress(0.5, true);
        EXPECT_TRUE(view.circleRect().isEmpty());
        EXPECT_TRUE(view.progressLineLayer()->path.isEmpty());
        EXPECT_FALSE(grabImage(view).isNull());
    }
    // Laid out again when a layout gives the view its size.
    RVRoundedProgressView view;
    view.resize(10, 10);
    view.setProgressLineColor(Qt::blue);
    view.setProgress(0.5);
    // Growing the view alone lays the ring out again, without another setProgress.
    view.resize(100, 100);
    const QImage image = grabImage(view);
    EXPECT_TRUE(near(image.pixelColor(80, 50), Qt::blue, 10));
    EXPECT_FALSE(view.progressLineLayer()->path.isEmpty());
}
