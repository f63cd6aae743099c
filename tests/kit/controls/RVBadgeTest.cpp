/*
 * Checks RVBadge from outside: the size it takes for a text and a scale, the defaults set by its
 * factory and constructor, its outline path, the pixels it paints, the menu a press pops up, and
 * that odd scales neither crash nor yield a negative size. Each test builds its own badge, so no
 * state passes between them.
 */
#include "kit/controls/RVBadge.h"

#include "kit/controls/ControlFonts.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QMenu>

#include <cmath>
#include <memory>

using namespace controlstesting;

TEST(RVBadge, SizesItselfToItsText)
{
    // Expected widths are built from the measured advance of "12" in the bold 12-point system
    // font. At scale 1, "12" is expected at 40 + twelve + 2 and at scale 2 that whole sum doubles.
    // One character or no text keeps the 40 by 40 square, which doubles to 80 by 80.
    const double twelve = QFontMetricsF(controlfonts::systemFont(12, true)).horizontalAdvance(QStringLiteral("12"));
    struct SizeCase {
        QString text;
        double scale;
        double width;
        double height;
    };
    const SizeCase cases[] = {
        {QStringLiteral("0"), 1.0, 40, 40},
        {QString(), 1.0, 40, 40},
        {QStringLiteral("12"), 1.0, 40 + twelve + 2, 40},
        {QStringLiteral("0"), 2.0, 80, 80},
        {QStringLiteral("12"), 2.0, (40 + twelve + 2) * 2, 80},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.scale));
        // The factory returns a new badge that the test owns through unique_ptr.
        std::unique_ptr<RVBadge> badge(RVBadge::customBadgeWithString(c.text, Qt::white, Qt::red, false, Qt::white,
                                                                      c.scale, false));
        // A widget's size is whole pixels while the expected widths are fractional, hence the
        // half-pixel tolerance.
        EXPECT_NEAR(badge->width(), c.width, 0.5);
        EXPECT_NEAR(badge->height(), c.height, 0.5);
        EXPECT_EQ(badge->badgeText(), c.text);
    }
}

TEST(RVBadge, DefaultsOfTheFactoriesAndTheTextSize)
{
    // With only the text given, the factory's defaults are what the following checks read.
    std::unique_ptr<RVBadge> plain(RVBadge::customBadgeWithString(QStringLiteral("3")));
    EXPECT_EQ(plain->badgeTextColor(), QColor(Qt::white));
    EXPECT_EQ(plain->badgeInsetColor(), QColor::fromRgbF(1, 0, 0));
    EXPECT_TRUE(plain->badgeFrame());
    EXPECT_EQ(plain->badgeFrameColor(), QColor(Qt::white));
    EXPECT_TRUE(plain->badgeShining());
    EXPECT_DOUBLE_EQ(plain->badgeCornerRoundness(), 0.4);
    EXPECT_DOUBLE_EQ(plain->badgeScaleFactor(), 1.0);
    EXPECT_DOUBLE_EQ(plain->frameLineWidth(), 2.0);
    // One character: 13.5 enlarged by a fifth.
    EXPECT_NEAR(plain->textFont().pointSizeF(), controlfonts::systemFont(16.2, true).pointSizeF(), 0.01);
    // With two characters the expected point size falls back to 13.5, without the one-character
    // enlargement.
    plain->autoBadgeSizeWithString(QStringLiteral("10"));
    EXPECT_NEAR(plain->textFont().pointSizeF(), controlfonts::systemFont(13.5, true).pointSizeF(), 0.01);

    // At scale 2 the frame line is expected at 2.5, not doubled, while the point size doubles from
    // 16.2 to 32.4.
    RVBadge large(QStringLiteral("0"), 2.0, false);
    EXPECT_DOUBLE_EQ(large.frameLineWidth(), 2.5);
    EXPECT_NEAR(large.textFont().pointSizeF(), controlfonts::systemFont(32.4, true).pointSizeF(), 0.01);
}

TEST(RVBadge, OutlineIsACircleOrAPill)
{
    RVBadge badge(QStringLiteral("0"), 1.0, false);
    // Roundness 0.4 of 40: radius 16, inset 4 -> a circle of diameter 32.
    EXPECT_EQ(badge.badgePath().boundingRect(), QRectF(4, 4, 32, 32));
    // (20, 5) is 15 from the centre (20, 20), inside radius 16. (6, 6) is about 19.8 away: inside
    // the bounding square but outside the circle.
    EXPECT_TRUE(badge.badgePath().contains(QPointF(20, 5)));
    EXPECT_FALSE(badge.badgePath().contains(QPointF(6, 6)));

    // Three characters widen the badge. The outline keeps its height of 32 and stretches sideways
    // into a pill.
    badge.autoBadgeSizeWithString(QStringLiteral("123"));
    const QRectF pill = badge.badgePath().boundingRect();
    EXPECT_NEAR(pill.height(), 32, 0.01);
    EXPECT_GT(pill.width(), 32);
}

TEST(RVBadge, DrawsFillRimAndText)
{
    // No text, a blue fill, and a green rim switched on, at scale 1.
    std::unique_ptr<RVBadge> badge(
        RVBadge::customBadgeWithString(QString(), Qt::white, Qt::blue, true, Qt::green, 1.0, false));
    QImage image = grabImage(*badge);
    EXPECT_TRUE(near(image.pixelColor(20, 20), Qt::blue));
    // The rim runs along the outline's top edge at row 4, where it blends with its neighbours,
    // hence the wide tolerance.
    EXPECT_TRUE(near(image.pixelColor(20, 4), Qt::green, 40)); // on the rim
    // (1, 1) lies outside the circle, which starts at 4, so it stays fully transparent.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);             // outside the bubble

    // Without the rim the edge is the fill.
    badge->setBadgeFrame(false);
    image = grabImage(*badge);
    EXPECT_TRUE(near(image.pixelColor(20, 5), Qt::blue, 10));

    // With text: some pixels of the middle take the text colour.
    badge->autoBadgeSizeWithString(QStringLiteral("8"));
    image = grabImage(*badge);
    // Counts near-white pixels in the central 20 by 20 square. More than 10 means a glyph was
    // drawn, and the tolerance of 30 allows for its blended edges.
    int white = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            if (near(image.pixelColor(x, y), Qt::white, 30))
                ++white;
    EXPECT_GT(white, 10);
}

TEST(RVBadge, ClickPopsItsMenuUp)
{
    std::unique_ptr<RVBadge> badge(RVBadge::customBadgeWithString(QStringLiteral("2")));
    QMenu menu;
    menu.addAction(QStringLiteral("Alerte"));
    // A click with no menu set leaves no popup active.
    click(*badge, QPointF(10, 10)); // no menu: nothing happens
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    badge->setMenu(&menu);
    // A press alone shows the menu. No release is needed.
    press(*badge, QPointF(20, 20));
    EXPECT_TRUE(menu.isVisible());
    // The menu is closed so no popup outlives the test, and showing it leaves the badge text
    // unchanged.
    menu.close();
    EXPECT_EQ(badge->badgeText(), QStringLiteral("2"));
}

TEST(RVBadge, DegenerateScalesDrawNothingAndDoNotCrash)
{
    // Zero, negative, NaN and a tiny scale.
    for (const double scale : {0.0, -1.0, std::nan(""), 0.01}) {
        RVBadge badge(QStringLiteral("42"), scale, true);
        EXPECT_GE(badge.width(), 0);
        EXPECT_GE(badge.height(), 0);
        // The widget is made at least 1 by 1, so the grab has a pixel to check.
        badge.resize(std::max(1, badge.width()), std::max(1, badge.height()));
        EXPECT_FALSE(grabImage(badge).isNull());
    }
}
