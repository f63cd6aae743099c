/*
 * Checks SegmentedControl and RVSegmentedControl through their public calls, simulated mouse
 * input, keyboard events and grabbed images. A QSignalSpy on the action signal counts emissions,
 * which separates selections made by code (silent) from selections made by the user (emitted).
 * Hit-testing and segment frames are checked against the even split of the width. The orange
 * RVSegmentedCell is checked by sampling pixels. Tiny sizes and a count of zero are painted to
 * check that painting still produces an image. The keyboard test needs an active window before
 * focus and key clicks reach the control.
 */
#include "kit/controls/RVSegmentedControl.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace controlstesting;

namespace {
// With a width of 300, three segments come out at 100 points each: 0–100, 100–200 and 200–300. The
// frame and click coordinates in the tests below rely on this split.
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
    // Setting the selection by code must never emit action. The spy count stays at 0 through
    // valid, out-of-range and cleared selections.
    control.setSelectedSegment(2);
    EXPECT_EQ(control.selectedSegment(), 2);
    control.setSelectedSegment(3); // out of range: unchanged
    EXPECT_EQ(control.selectedSegment(), 2);
    control.setSelectedSegment(-1);
    EXPECT_EQ(control.selectedSegment(), -1);
    EXPECT_EQ(spy.count(), 0);

    control.setSelectedSegment(2);
    // Shrinking the count from 3 to 2 removes index 2, so the selection falls back to -1. The
    // labels still in range are kept, and a label index past the end reads as a null string.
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

    // x = 150 falls in segment 1 (100–200). A single click moves the selection from 0 to 1 and
    // emits once, with the control itself as the argument.
    click(control, QPointF(150, 12));
    EXPECT_EQ(control.selectedSegment(), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<SegmentedControl *>(), &control);

    // x = 160 is still in segment 1, which is already selected. The click still emits, so the
    // count goes to 2.
    click(control, QPointF(160, 12));
    EXPECT_EQ(spy.count(), 2);

    // Pressed on one segment, released on another: nothing chosen.
    press(control, QPointF(20, 12));
    EXPECT_EQ(control.highlightedSegment(), 0);
    // Dragging out of the pressed segment clears the highlight. The release at x = 250 is then
    // over segment 2, but it does not select it, because the press started in segment 0.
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
    // The right edge 299.5 still hits segment 2. x = 301 lies past the width and hits nothing.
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
    // x = 105 is just inside the selected segment 1. Its red channel must stay between 150 and
    // 240: still a strong red, but below a light ground.
    const QColor selected = image.pixelColor(105, 12);
    EXPECT_GT(selected.red(), 150);
    EXPECT_LT(selected.red(), 240);
    // Installing this cell leaves the control tint at Clear.
    EXPECT_EQ(control.cell().controlTint(), SegmentedCell::ControlTint::Clear);
}

TEST(SegmentedControl, DegenerateSizesAndCounts)
{
    RVSegmentedControl control;
    // The sizes cover 1×1, 3×24 (one point per segment with three segments) and 300×2. Each size
    // is painted with zero segments and then with three.
    for (const QSize size : {QSize(1, 1), QSize(3, 24), QSize(300, 2)}) {
        control.resize(size);
        control.setSegmentCount(0);
        EXPECT_FALSE(grabImage(control).isNull());
        makeThree(control);
        // makeThree resizes the control to 300×24, so the degenerate size is set again before the
        // second grab.
        control.resize(size);
        EXPECT_FALSE(grabImage(control).isNull());
    }
}

TEST(SegmentedControl, TabReachesItAndTheArrowsChooseTheNeighbouringSegment)
{
    QWidget fenetre;
    auto *colonne = new QVBoxLayout(&fenetre);
    auto *avant = new QLineEdit(&fenetre);
    colonne->addWidget(avant);
    auto *control = new SegmentedControl(&fenetre);
    control->setLabels({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    colonne->addWidget(control);
    auto *apres = new QLineEdit(&fenetre);
    colonne->addWidget(apres);
    fenetre.show();
    // Keyboard focus and key clicks only reach widgets in the active window, so the test waits for
    // activation before sending any keys.
    QApplication::setActiveWindow(&fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    control->setSelectedSegment(0);
    QSignalSpy spy(control, &SegmentedControl::action);

    avant->setFocus(Qt::TabFocusReason);
    QTest::keyClick(avant, Qt::Key_Tab);
    ASSERT_TRUE(control->hasFocus());

    struct Touche {
        Qt::Key key;
        int selected;
        int emitted;
    };
    // Each row gives the key, the expected selection after it and the running emission count.
    // Moving past either end keeps the selection and sends nothing. Each step that moves the
    // selection emits once.
    const Touche touches[] = {
        {Qt::Key_Right, 1, 1}, {Qt::Key_Right, 2, 2},
        {Qt::Key_Right, 2, 2}, // the last segment stays chosen, nothing is sent again
        {Qt::Key_Left, 1, 3},  {Qt::Key_Left, 0, 4}, {Qt::Key_Left, 0, 4},
    };
    for (const Touche &t : touches) {
        QTest::keyClick(control, t.key);
        EXPECT_EQ(control->selectedSegment(), t.selected);
        EXPECT_EQ(spy.count(), t.emitted);
    }
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last().at(0).value<SegmentedControl *>(), control);
    // Space chooses the segment shown again, as a click on it does ("Tout" once more).
    QTest::keyClick(control, Qt::Key_Space);
    EXPECT_EQ(control->selectedSegment(), 0);
    EXPECT_EQ(spy.count(), 5);

    // With nothing chosen, an arrow chooses the first segment.
    control->setSelectedSegment(-1);
    // With no selection, Left picks segment 0 rather than staying at -1.
    QTest::keyClick(control, Qt::Key_Left);
    EXPECT_EQ(control->selectedSegment(), 0);

    // The focus is drawn as a ring in the highlight colour along the edge.
    const QColor surligne = control->palette().color(QPalette::Active, QPalette::Highlight);
    // The sample point is the top edge, one point down, in the middle of the width. It is compared
    // with a tolerance of 60, both while focused and after focus has moved to the next line edit.
    const QPoint bord(control->width() / 2, 1);
    EXPECT_TRUE(near(grabImage(*control).pixelColor(bord), surligne, 60));
    QTest::keyClick(control, Qt::Key_Tab);
    EXPECT_TRUE(apres->hasFocus());
    EXPECT_FALSE(near(grabImage(*control).pixelColor(bord), surligne, 60));
}
