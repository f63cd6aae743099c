/*
 * Checks the style names RVBSButtonCell and RVTMView accept, the number and fill colour each maps
 * to, how unknown names and numbers out of range are handled, and the colour helpers behind a
 * pressed button. Expected colours are built either from fractions or from 0–255 values divided by
 * 256, and compared exactly or within one unit by near.
 */
#include "kit/controls/ColorExtensions.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/RVTMView.h"

#include "base/Functions.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace controlstesting;
using namespace colorextensions;

namespace {
// One row per style: its name, the number kbButtonType reports, its fill colour and its title
// colour.
struct StyleCase {
    const char *name;
    int type;
    QColor color;
    QColor title;
};

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }
// Divides by 256, not 255, so 255 gives 255/256, as colorWith255sRGBRed does at the end of the
// file.
QColor of256(double r, double g, double b) { return rgb(r / 256, g / 256, b / 256); }
} // namespace

TEST(RVBSButtonCell, TenNamedStyles)
{
    const StyleCase cases[] = {
        {"Default", 0, of256(134, 151, 168), Qt::white}, {"Primary", 1, rgb(0, 0.33, 0.80), Qt::white},
        {"Info", 2, rgb(0.18, 0.59, 0.71), Qt::white},   {"Success", 3, of256(115, 223, 135), Qt::white},
        {"Warning", 4, rgb(0.97, 0.58, 0.02), Qt::white}, {"Danger", 5, rgb(0.74, 0.21, 0.18), Qt::white},
        {"Inverse", 6, rgb(1, 1, 1), Qt::black},          {"GUSO", 7, of256(228, 52, 135), Qt::white},
        {"BlueLogo", 8, of256(87, 186, 235), Qt::white},  {"Disabled", 9, of256(169, 185, 199), Qt::white},
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.name);
        RVBSButtonCell button(QStringLiteral("Carte"));
        button.setStyle(QString::fromLatin1(c.name));
        EXPECT_EQ(button.kbButtonType(), c.type);
        EXPECT_TRUE(near(button.getColorForButtonType(), c.color, 0));
        EXPECT_EQ(button.titleColor(), c.title);

        RVTMView view;
        view.setStyle(QString::fromLatin1(c.name));
        EXPECT_EQ(view.kbButtonType(), c.type);
        // The view's colour is not compared for "Default"; a view given no style fills with
        // blueForBackground.
        if (c.type != 0)
            EXPECT_EQ(view.getColorForButtonType(), button.getColorForButtonType());
    }
    RVTMView view;
    EXPECT_EQ(view.getColorForButtonType(), Functions::blueForBackground());
}

TEST(RVBSButtonCell, EmptyAndUnknownNamesAndNumbersOutOfRange)
{
    RVBSButtonCell button;
    button.setStyle(QStringLiteral("Danger"));
    // An unknown name keeps the previous style, 5 for "Danger", while an empty or null name resets
    // it to 0.
    button.setStyle(QStringLiteral("Rouge"));
    EXPECT_EQ(button.kbButtonType(), 5);
    button.setStyle(QStringLiteral(""));
    EXPECT_EQ(button.kbButtonType(), 0);
    button.setStyle(QStringLiteral("Info"));
    button.setStyle(QString());
    EXPECT_EQ(button.kbButtonType(), 0);

    // A number past the ten styles gives an invalid fill colour and a white title, and the button
    // still paints.
    button.setKBButtonType(12);
    EXPECT_FALSE(button.getColorForButtonType().isValid());
    EXPECT_EQ(button.titleColor(), QColor(Qt::white));
    button.resize(80, 24);
    EXPECT_FALSE(grabImage(button).isNull());
}

TEST(RVBSButtonCell, FlatFillAndDarkerWhenPressed)
{
    QWidget host;
    host.resize(100, 30);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(QStringLiteral("#00ff00")));
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    RVBSButtonCell button(QStringLiteral("OK"), &host);
    button.resize(100, 30);
    button.setStyle(QStringLiteral("Primary"));
    QImage image = grabImage(button);
    EXPECT_TRUE(near(image.pixelColor(5, 5), rgb(0, 0.33, 0.80), 1));
    EXPECT_TRUE(near(image.pixelColor(5, 25), rgb(0, 0.33, 0.80), 1));
    // Sampled on the host, whose green must show at the button's corner.
    EXPECT_GT(grabImage(host).pixelColor(0, 0).green(), 100); // rounded corner shows what lies below

    button.setDown(true);
    image = grabImage(button);
    // Pressed, the fill is the Primary colour darkened by 0.12.
    EXPECT_TRUE(near(image.pixelColor(5, 5), darkenColorByValue(rgb(0, 0.33, 0.80), 0.12).toRgb(), 1));

    // A click still acts as a push button.
    button.setDown(false);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    click(button, QPointF(50, 15));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ColorExtensions, LighterDarkerAndLight)
{
    EXPECT_TRUE(isLightColor(Qt::white));
    // Grey 0.8 is not light but 0.81 is; a pinkish 1, 0.7, 0.7 and an invalid colour are not light
    // either.
    EXPECT_FALSE(isLightColor(rgb(0.8, 0.8, 0.8)));
    EXPECT_FALSE(isLightColor(rgb(1.0, 0.7, 0.7)));
    EXPECT_TRUE(isLightColor(rgb(0.81, 0.81, 0.81)));
    EXPECT_FALSE(isLightColor(Functions::modernGray()));
    EXPECT_FALSE(isLightColor(QColor()));

    // Each channel loses 0.12 (0.5 to 0.38, 0.6 to 0.48, 0.7 to 0.58), and alpha becomes 1
    // whatever the input's 0.3.
    const QColor darker = darkenColorByValue(QColor::fromRgbF(0.5f, 0.6f, 0.7f, 0.3f), 0.12);
    EXPECT_NEAR(darker.redF(), 0.38, 0.001);
    EXPECT_NEAR(darker.greenF(), 0.48, 0.001);
    EXPECT_NEAR(darker.blueF(), 0.58, 0.001);
    EXPECT_DOUBLE_EQ(darker.alphaF(), 1.0);
    // Not clamped.
    EXPECT_GT(lightenColorByValue(Qt::white, 0.2).redF(), 1.1);
    EXPECT_LT(darkenColorByValue(Qt::black, 0.2).redF(), -0.1);

    // 255/256, kept on 16 bits, not 1.0.
    EXPECT_NEAR(RVBSButtonCell::colorWith255sRGBRed(255, 0, 128, 0.5).redF(), 0.99609375, 1e-6);
    EXPECT_LT(RVBSButtonCell::colorWith255sRGBRed(255, 0, 128, 0.5).redF(), 0.999);
    // Blue 128 over 256 gives 0.5.
    EXPECT_NEAR(RVTMView::colorWith255sRGBRed(255, 0, 128, 0.5).blueF(), 0.5, 1e-4);
}
