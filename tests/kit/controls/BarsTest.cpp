/*
 * Paints flat panel widgets offscreen and samples pixels to check each one's fill colour and its
 * optional border, and checks that the splash panel window sheds title decorations. Colours are
 * compared within one unit per channel by the near helper.
 */
#include "kit/controls/Bars.h"
#include "kit/controls/RVTMView.h"
#include "kit/controls/SplashPanel.h"

#include "base/Functions.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

using namespace controlstesting;

TEST(FlatViews, FillWithTheirSharedColour)
{
    LeftBar left;
    BottomBar bottom;
    BottomPanel panel;
    RightView right;
    RVTMView styled;
    const std::pair<QWidget *, QColor> cases[] = {
        {&left, Functions::modernGray()},          {&bottom, Functions::modernGrayDarker()},
        {&panel, Functions::blueForBackground()}, {&right, Functions::modernGray()},
        {&styled, Functions::blueForBackground()},
    };
    // Both a corner pixel and the centre of the 60×40 view must show the view's colour.
    for (const auto &[view, colour] : cases) {
        SCOPED_TRACE(view->metaObject()->className());
        view->resize(60, 40);
        const QImage image = grabImage(*view);
        EXPECT_TRUE(near(image.pixelColor(0, 0), colour, 1));
        EXPECT_TRUE(near(image.pixelColor(30, 20), colour, 1));
    }
}

TEST(FlatViews, BorderOnlyWhenAWidthIsSet)
{
    BottomPanel panel;
    panel.resize(60, 40);
    // With no border width the left edge shows the fill; with width 2, columns 0 and 1 turn border
    // grey and column 3 is fill again.
    EXPECT_TRUE(near(grabImage(panel).pixelColor(0, 20), Functions::blueForBackground(), 1));
    panel.setBorderWidth(2);
    const QImage image = grabImage(panel);
    EXPECT_TRUE(near(image.pixelColor(0, 20), Functions::grayForBackground(), 1));
    EXPECT_TRUE(near(image.pixelColor(1, 20), Functions::grayForBackground(), 1));
    EXPECT_TRUE(near(image.pixelColor(3, 20), Functions::blueForBackground(), 1));

    RVTMView view;
    view.resize(3, 3);
    // A border wider than a 3×3 view must still paint.
    view.setBorderWidth(10);
    view.setStyle(QStringLiteral("Danger"));
    EXPECT_FALSE(grabImage(view).isNull());
}

TEST(SplashPanel, IsAlwaysBorderless)
{
    // The title and close hints asked for are dropped and FramelessWindowHint is added, while the
    // given rectangle stays the geometry.
    splashPanel panel(QRect(10, 20, 300, 200), Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    EXPECT_TRUE(panel.isWindow());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(panel.geometry(), QRect(10, 20, 300, 200));
}
