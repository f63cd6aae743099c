#include "kit/controls/RVSwitch.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

using namespace controlstesting;

namespace {
struct KnobCase {
    const char *name;
    bool on;
    bool active;
    bool dragged;
    bool towardsOn;
    double x;
    double width;
};

void expectRect(const QRectF &rect, double x, double y, double w, double h)
{
    EXPECT_NEAR(rect.x(), x, 0.01);
    EXPECT_NEAR(rect.y(), y, 0.01);
    EXPECT_NEAR(rect.width(), w, 0.01);
    EXPECT_NEAR(rect.height(), h, 0.01);
}
} // namespace

TEST(RVSwitch, KnobRestsByValuePressAndDrag)
{
    const KnobCase cases[] = {
        {"off", false, false, false, false, 1.0, 29.67},
        {"on", true, false, false, false, 19.33, 29.67},
        {"pressed while on", true, true, false, false, 14.22, 34.78},
        {"pressed while off", false, true, false, false, 1.0, 34.78},
        {"dragged towards on while off", false, true, true, true, 14.22, 34.78},
        {"dragged towards off while on", true, true, true, false, 1.0, 34.78},
    };
    for (const KnobCase &c : cases) {
        SCOPED_TRACE(c.name);
        RVSwitch sw;
        sw.resize(50, 26);
        sw.setOn(c.on);
        sw.setActive(c.active);
        sw.setDragged(c.dragged);
        sw.setDraggingTowardsOn(c.towardsOn);
        expectRect(sw.rectForKnob(), c.x, 1.0, c.width, 24.0);
    }
    EXPECT_DOUBLE_EQ(RVSwitch::knobHeightForSize(QSizeF(50, 26)), 24.0);
}

TEST(RVSwitch, SetByCodeNeverEmitsAndStateFollowsIsOn)
{
    RVSwitch sw;
    sw.resize(50, 26);
    QSignalSpy spy(&sw, &RVSwitch::action);
    EXPECT_FALSE(sw.isOn());
    EXPECT_TRUE(sw.isEnabled());

    sw.setOn(true);
    EXPECT_TRUE(sw.isOn());
    EXPECT_TRUE(sw.state());
    sw.setState(false);
    EXPECT_FALSE(sw.isOn());
    EXPECT_FALSE(sw.state());
    sw.setState(false); // same value: laid out again, still silent
    sw.setProperty("isOn", true);
    EXPECT_TRUE(sw.state());
    EXPECT_EQ(spy.count(), 0);

    // A hidden switch shows its value at once.
    expectRect(sw.knobFrame(), 19.33, 1, 29.67, 24);
    EXPECT_EQ(sw.trackColor(), RVSwitch::defaultTintColor());
}

TEST(RVSwitch, ClickTogglesAndEmitsOnceWithItselfAsSender)
{
    RVSwitch sw;
    sw.resize(50, 26);
    QSignalSpy spy(&sw, &RVSwitch::action);

    press(sw, QPointF(10, 13));
    EXPECT_TRUE(sw.isActive());
    EXPECT_EQ(spy.count(), 0) << "nothing is sent before the button is released";
    release(sw, QPointF(10, 13));
    EXPECT_FALSE(sw.isActive());
    EXPECT_TRUE(sw.isOn());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<RVSwitch *>(), &sw);

    click(sw, QPointF(40, 13));
    EXPECT_FALSE(sw.isOn());
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(sw.hasDragged());
    EXPECT_FALSE(sw.isDraggingTowardsOn());
}

TEST(RVSwitch, DragEndsOnTheSideUnderThePointer)
{
    struct DragCase {
        const char *name;
        bool initially;
        double lastX;
        bool expected;
        int emitted;
    };
    const DragCase cases[] = {
        {"off dragged right", false, 45, true, 1},
        {"on dragged left", true, 3, false, 1},
        {"off dragged back left", false, 10, false, 0},
        {"on dragged to its own side", true, 30, true, 0},
        {"exactly half the width counts as on", false, 25, true, 1},
        {"just before half stays off", false, 24.9, false, 0},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        RVSwitch sw;
        sw.resize(50, 26);
        sw.setOn(c.initially);
        QSignalSpy spy(&sw, &RVSwitch::action);
        press(sw, QPointF(20, 13));
        drag(sw, QPointF(40, 13));
        drag(sw, QPointF(c.lastX, 13));
        EXPECT_TRUE(sw.hasDragged());
        release(sw, QPointF(c.lastX, 13));
        EXPECT_EQ(sw.isOn(), c.expected);
        EXPECT_EQ(spy.count(), c.emitted);
        EXPECT_FALSE(sw.hasDragged());
    }
}

TEST(RVSwitch, DisabledShowsNeutralTrackKeepsItsKnobAndIgnoresTheMouse)
{
    RVSwitch sw;
    sw.resize(50, 26);
    sw.setOn(true);
    QSignalSpy spy(&sw, &RVSwitch::action);

    sw.setEnabled(false);
    EXPECT_EQ(sw.trackColor(), QColor(Qt::white));
    EXPECT_EQ(sw.trackBorderColor(), QColor::fromRgbF(0, 0, 0, 0.2f));
    EXPECT_NEAR(sw.knobFaceColor().alphaF(), 0.5, 0.01);

    click(sw, QPointF(10, 13));
    EXPECT_TRUE(sw.isOn());
    EXPECT_EQ(spy.count(), 0);

    // Set by code while disabled: the value changes, the knob stays.
    sw.setOn(false);
    EXPECT_FALSE(sw.isOn());
    expectRect(sw.knobFrame(), 19.33, 1, 29.67, 24);

    sw.setOn(true);
    sw.setEnabled(true);
    EXPECT_EQ(sw.trackColor(), RVSwitch::defaultTintColor());
    EXPECT_EQ(sw.knobFaceColor(), QColor(Qt::white));
    click(sw, QPointF(10, 13));
    EXPECT_FALSE(sw.isOn());
    EXPECT_EQ(spy.count(), 1);
}

TEST(RVSwitch, TintColourAndResize)
{
    RVSwitch sw;
    sw.resize(50, 26);
    EXPECT_EQ(sw.tintColor(), QColor::fromRgbF(0.341f, 0.729f, 0.922f));
    sw.setTintColor(Qt::red);
    EXPECT_EQ(sw.tintColor(), QColor(Qt::red));
    sw.setOn(true);
    EXPECT_EQ(sw.trackColor(), QColor(Qt::red));
    EXPECT_EQ(sw.trackBorderColor(), QColor(Qt::red));
    sw.setTintColor(QColor());
    EXPECT_EQ(sw.tintColor(), RVSwitch::defaultTintColor());

    // Shown, a resize still moves the knob at once.
    sw.show();
    sw.resize(80, 30);
    expectRect(sw.knobFrame(), 80 - 78 / 1.618034 - 1, 1, 78 / 1.618034, 28);
    sw.hide();
}

TEST(RVSwitch, DegenerateSizesDrawWithoutNaN)
{
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 30), QSize(30, 2), QSize(1, 40)}) {
        RVSwitch sw;
        sw.resize(size);
        sw.setOn(true);
        const QRectF knob = sw.rectForKnob();
        EXPECT_TRUE(std::isfinite(knob.x()) && std::isfinite(knob.width()));
        EXPECT_GE(knob.width(), 0);
        EXPECT_GE(knob.height(), 0);
        if (!size.isEmpty())
            EXPECT_FALSE(grabImage(sw).isNull());
    }
}

TEST(RVSwitch, PaintsTintWhenOnAndWhiteWhenOff)
{
    RVSwitch sw;
    sw.resize(50, 26);
    sw.setOn(true);
    QImage on = grabImage(sw);
    // Left of the knob, mid-height: the track.
    EXPECT_TRUE(near(on.pixelColor(8, 13), RVSwitch::defaultTintColor()));
    sw.setOn(false);
    QImage off = grabImage(sw);
    EXPECT_TRUE(near(off.pixelColor(42, 13), Qt::white));
    // The knob is white in both states.
    EXPECT_TRUE(near(on.pixelColor(34, 13), Qt::white));
    EXPECT_TRUE(near(off.pixelColor(15, 13), Qt::white));
}
