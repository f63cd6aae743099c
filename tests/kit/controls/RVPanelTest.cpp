/*
 * Tests RVPanel's header outline, both from headerPath on a sized panel and from the static
 * titlePathWithinRect, its default and set colours as painted, and drawBorder and render when only
 * part of the panel is redrawn. The header path lies at y 172 to 198 while the grabbed header
 * shows at row 15, so the path coordinates run bottom-up and grabbed pixels count from the top.
 */
#include "kit/controls/RVPanel.h"

#include "base/Functions.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace controlstesting;

TEST(RVPanel, HeaderGeometryOfAWholeWidthTitle)
{
    RVPanel panel;
    panel.resize(300, 200);
    // Bottom-up: T = (0, 180, 300, 10), R = (2.5, 2.5, 296, 196).
    EXPECT_EQ(panel.headerPath().boundingRect(), QRectF(QPointF(2, 172), QPointF(298.5, 198)));
    // The static function, given the same R, a zero radius and T, yields the same bounds as
    // headerPath on the 300 by 200 panel.
    EXPECT_EQ(RVPanel::titlePathWithinRect(QRectF(2.5, 2.5, 296, 196), 0, QRectF(0, 180, 300, 10)).boundingRect(),
              QRectF(QPointF(2, 172), QPointF(298.5, 198)));
}

TEST(RVPanel, TitleTabNarrowerThanThePanel)
{
    // A tab 100 wide in a panel 296 wide ends at maxX; its corners at (maxX, minY) and (minX, maxY) are rounded.
    const QPainterPath tab = RVPanel::titlePathWithinRect(QRectF(2.5, 2.5, 296, 196), 5, QRectF(2.5, 180, 100, 10));
    const QRectF bounds = tab.boundingRect();
    EXPECT_NEAR(bounds.left(), 2, 0.01);
    EXPECT_NEAR(bounds.right(), 102, 0.01);
    EXPECT_NEAR(bounds.top(), 172, 0.01);
    EXPECT_NEAR(bounds.bottom(), 198, 0.01);
    // (2.3, 197.7) sits in the (minX, maxY) corner of the bounds and falls outside because that
    // corner is rounded. The tab's middle is inside.
    EXPECT_FALSE(tab.contains(QPointF(2.3, 197.7)));  // rounded corner
    EXPECT_TRUE(tab.contains(QPointF(50, 190)));
}

TEST(RVPanel, PaintsBackgroundHeaderAndBorder)
{
    // The black host shows through wherever the panel paints nothing, which the last check uses.
    QWidget host;
    host.resize(300, 200);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(QStringLiteral("#000000")));
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    RVPanel panel(&host);
    panel.resize(300, 200);
    // By default the border and the header share panelHeaderColor.
    EXPECT_EQ(panel.backgroundColor(), Functions::panelBackgroundColor());
    EXPECT_EQ(panel.borderColor(), Functions::panelHeaderColor());
    EXPECT_EQ(panel.backgroundHeaderColor(), Functions::panelHeaderColor());
    // Distinct colours let the header and the border be told apart in pixels.
    panel.setBackgroundHeaderColor(Qt::red);
    panel.setBorderColor(Qt::green);
    const QImage image = grabImage(panel);
    EXPECT_TRUE(near(image.pixelColor(150, 15), Qt::red));                           // header, at the top
    EXPECT_TRUE(near(image.pixelColor(150, 100), Functions::panelBackgroundColor())); // body
    // Column 1 falls in the 2.5-point border and column 4 already in the body. Row 198 is the
    // bottom border.
    EXPECT_TRUE(near(image.pixelColor(1, 100), Qt::green));                           // 2.5-point border
    EXPECT_TRUE(near(image.pixelColor(4, 100), Functions::panelBackgroundColor()));
    EXPECT_TRUE(near(image.pixelColor(150, 198), Qt::green));
    // The grab of the host includes its child panel.
    EXPECT_TRUE(near(grabImage(host).pixelColor(0, 0), Qt::black)); // clipped corner
}

TEST(RVPanel, PartialRedrawDrawsNoBorder)
{
    RVPanel panel;
    panel.resize(300, 200);
    panel.setBorderColor(Qt::green);
    // The black canvas shows which pixels drawBorder touched.
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        // The painter is flipped to draw bottom-up. Pixel row 150 maps to y 50, inside the given
        // rect, yet it stays black: a rect shorter than the panel draws no border.
        painter.translate(0, 200);
        painter.scale(1, -1);
        panel.drawBorder(painter, QRectF(0, 0, 300, 120));
    }
    EXPECT_TRUE(near(image.pixelColor(1, 150), Qt::black));
    {
        QPainter painter(&image);
        // A rect covering the whole panel, with no flip, draws the border at column 1.
        panel.drawBorder(painter, QRectF(0, 0, 300, 200));
    }
    EXPECT_TRUE(near(image.pixelColor(1, 150), Qt::green));
}

TEST(RVPanel, DegenerateSizes)
{
    // A tiny square, a thin wide strip and a thin tall strip. Only a non-null grab is required.
    for (const QSize size : {QSize(1, 1), QSize(4, 4), QSize(300, 8), QSize(8, 300)}) {
        RVPanel panel;
        panel.resize(size);
        EXPECT_FALSE(grabImage(panel).isNull());
    }
}

TEST(RVPanel, ARedrawOfPartOfTheWidthKeepsThePanelsOwnEdges)
{
    // As when the window grows: only the new strip on the right is drawn again.
    RVPanel panel;
    panel.resize(300, 200);
    panel.setBorderColor(Qt::green);
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // Only the right half of the panel is rendered, placed at x 150, so the panel's and the
    // image's columns line up.
    panel.render(&image, QPoint(150, 0), QRegion(150, 0, 150, 200));
    // Column 151 is the edge of the redrawn strip but the inside of the panel, so no border is
    // drawn there.
    EXPECT_TRUE(near(image.pixelColor(151, 100), Functions::panelBackgroundColor())); // no edge inside the panel
    EXPECT_TRUE(near(image.pixelColor(298, 100), Qt::green));                         // its right edge
    EXPECT_TRUE(near(image.pixelColor(100, 100), Qt::black));                         // left part not drawn
}
