#include "kit/controls/RVSegmentedControl.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace controlstesting;

namespace {
void makeThree(SegmentedControl &control)
{
    control.setLabels({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    control.resize(300, 24);
}
} // namespace

TEST(SegmentedControl, SelectionByCodeIsSilentAndChecked)
{
    SegmentedControl control;
    makeThree(control);
    QSignalSpy spy(&control, &SegmentedControl::action);
    EXPECT_EQ(control.selectedSegment(), -1);
    control.setSelectedSegment(2);
    EXPECT_EQ(control.selectedSegment(), 2);
    control.setSelectedSegment(3); // out of range: unchanged
    EXPECT_EQ(control.selectedSegment(), 2);
    control.setSelectedSegment(-1);
    EXPECT_EQ(control.selectedSegment(), -1);
    EXPECT_EQ(spy.count(), 0);

    control.setSelectedSegment(2);
    control.setSegmentCount(2); // the selected segment goes away
    EXPECT_EQ(control.selectedSegment(), -1);
    EXPECT_EQ(control.label(1), QStringLiteral("Statistiques"));
    EXPECT_TRUE(control.label(5).isNull());
}

TEST(SegmentedControl, ClickSelectsAndEmitsOnceEvenOnTheSelectedSegment)
{
    RVSegmentedControl control;
    makeThree(control);
    control.setSelectedSegment(0);
    QSignalSpy spy(&control, &SegmentedControl::action);

    click(control, QPointF(150, 12));
    EXPECT_EQ(control.selectedSegment(), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<SegmentedControl *>(), &control);

    click(control, QPointF(160, 12));
    EXPECT_EQ(spy.count(), 2);

    // Pressed on one segment, released on another: nothing chosen.
    press(control, QPointF(20, 12));
    EXPECT_EQ(control.highlightedSegment(), 0);
    drag(control, QPointF(250, 12));
    EXPECT_EQ(control.highlightedSegment(), -1);
    release(control, QPointF(250, 12));
    EXPECT_EQ(control.selectedSegment(), 1);
    EXPECT_EQ(spy.count(), 2);
}

TEST(SegmentedControl, SegmentsShareTheWidth)
{
    SegmentedControl control;
    makeThree(control);
    EXPECT_EQ(control.frameOfSegment(0), QRectF(0, 0, 100, 24));
    EXPECT_EQ(control.frameOfSegment(2), QRectF(200, 0, 100, 24));
    EXPECT_EQ(control.segmentAt(QPointF(299.5, 5)), 2);
    EXPECT_EQ(control.segmentAt(QPointF(301, 5)), -1);
    EXPECT_TRUE(control.frameOfSegment(3).isNull());
}

TEST(SegmentedControl, TheOrangeCellGroundsEverySegment)
{
    SegmentedControl control;
    makeThree(control);
    control.setCell(std::make_unique<RVSegmentedCell>());
    control.setSelectedSegment(1);
    const QImage image = grabImage(control);
    // Away from the labels: the ground of an unselected segment is orange; the
    // selected one is the same orange, darkened.
    EXPECT_TRUE(near(image.pixelColor(5, 12), RVSegmentedCell::groundColor(), 4));
    const QColor selected = image.pixelColor(105, 12);
    EXPECT_GT(selected.red(), 150);
    EXPECT_LT(selected.red(), 240);
    EXPECT_EQ(control.cell().controlTint(), SegmentedCell::ControlTint::Clear);
}

TEST(SegmentedControl, DegenerateSizesAndCounts)
{
    RVSegmentedControl control;
    for (const QSize size : {QSize(1, 1), QSize(3, 24), QSize(300, 2)}) {
        control.resize(size);
        control.setSegmentCount(0);
        EXPECT_FALSE(grabImage(control).isNull());
        makeThree(control);
        control.resize(size);
        EXPECT_FALSE(grabImage(control).isNull());
    }
}
