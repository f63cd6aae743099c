/*
 * Exercises PieChart and BarChart through their own accessors and through the Qt Charts series and
 * axes they build. Pie tests feed slices with zero, negative and NaN values and markup text, then
 * check which slices reach the QPieSeries, how labels are escaped, how the radius maps to pieSize,
 * and where slice labels are placed. Bar tests feed records out of order and check ordering by
 * position, one bar set per colour, the axis maximum, and that category names are left out rather
 * than shortened. Tests about label layout show the widget and process events first, since layout
 * needs a real size.
 */
#include "kit/charts/BarChart.h"
#include "kit/charts/PieChart.h"

#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>

#include <limits>

TEST(PieChart, DrawsThePositiveSlicesInTheirColoursWithPlainLabels)
{
    PieChart chart;
    chart.resize(400, 300);
    const QColor red(200, 30, 30);
    // Only the two slices with a positive, finite value are kept: 0, -4 and NaN are dropped, while
    // an invalid QColor does not drop a slice.
    chart.setSlices({{QStringLiteral("<b>Artiste</b> & co"), 120, red},
                     {QStringLiteral("Nul"), 0, Qt::blue},
                     {QStringLiteral("Négatif"), -4, Qt::blue},
                     {QStringLiteral("NaN"), std::numeric_limits<double>::quiet_NaN(), Qt::blue},
                     {QStringLiteral("Ouvrier"), 40, QColor()}});
    ASSERT_EQ(chart.slices().size(), 2);
    // The same series object is reused by later setSlices calls, so this pointer is still checked
    // after them.
    auto *series = qobject_cast<QPieSeries *>(chart.chart()->series().first());
    ASSERT_EQ(series->count(), 2);
    EXPECT_EQ(series->slices().first()->color(), red);
    // Qt Charts reads labels as markup: the stored text is escaped so that it shows as written.
    EXPECT_EQ(series->slices().first()->label(), QStringLiteral("&lt;b&gt;Artiste&lt;/b&gt; &amp; co"));
    // Unlike slice labels, the title comes back as given, markup and all.
    chart.setTitle(QStringLiteral("Heures <i>par</i> annexe"));
    EXPECT_EQ(chart.title(), QStringLiteral("Heures <i>par</i> annexe"));

    // A single slice is a whole disc: no border line from its centre.
    for (const QColor &colour : {red, QColor()}) {
        // Checked with a given colour and with an invalid one, and again after applyTheme, which
        // must not bring a separate border colour back.
        chart.setSlices({{QStringLiteral("Artiste"), 720, colour}});
        ASSERT_EQ(series->count(), 1);
        EXPECT_EQ(series->slices().first()->borderColor(), series->slices().first()->color());
        chart.applyTheme();
        EXPECT_EQ(series->slices().first()->borderColor(), series->slices().first()->color());
    }

    chart.setSlices({});
    EXPECT_EQ(series->count(), 0);
}

TEST(PieChart, TheRadiusSetsThePieSizeAndANegativeOneFitsTheView)
{
    PieChart chart;
    chart.resize(500, 400);
    chart.show();
    chart.setRadius(1e9);
    // A huge radius is capped at pieSize 1.0; a negative or NaN radius falls back to 0.7.
    EXPECT_DOUBLE_EQ(chart.pieSize(), 1.0);
    chart.setRadius(-50);
    EXPECT_DOUBLE_EQ(chart.pieSize(), 0.7);
    chart.setRadius(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(chart.pieSize(), 0.7);
}

TEST(PieChart, SliceLabelsAreDrawnOnTheSlicesThatHoldThemAndNeverOverlap)
{
    PieChart chart;
    chart.resize(700, 500);
    chart.setLegendVisible(false);
    chart.show();
    const QList<PieSlice> slices = {{QStringLiteral("Artiste"), 312, Qt::blue},
                                    {QStringLiteral("<i>Ouvrier</i>"), 200, Qt::red},
                                    {QStringLiteral("Technicien"), 140, Qt::darkGreen},
                                    {QStringLiteral("Enseignement"), 4, Qt::magenta},
                                    {QStringLiteral("Nul"), 0, Qt::black}};
    chart.setSlices(slices);
    // Labels are off until a label colour is set; an invalid colour at the end turns them off
    // again.
    EXPECT_TRUE(chart.sliceLabels().isEmpty());  // none unless asked

    chart.setSliceLabelColour(Qt::white);
    const QList<PieChart::SliceLabel> labels = chart.sliceLabels();
    QStringList texts;
    for (const PieChart::SliceLabel &label : labels)
        texts.append(label.text);
    // The narrow slice goes without; the label is the stored text as written.
    EXPECT_EQ(texts, QStringList({"Artiste", "<i>Ouvrier</i>", "Technicien"}));
    // Every label must lie inside the widget and no two may overlap.
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(QRectF(chart.rect()).contains(labels.at(i).rect)) << i;
        for (int j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels.at(i).rect.intersects(labels.at(j).rect)) << i << " " << j;
    }

    // A pie too small for any text shows none; a whole pie has its label under its centre.
    chart.setRadius(12);
    EXPECT_TRUE(chart.sliceLabels().isEmpty());
    // Radius 0 is set back before the single slice is checked; its label is centred horizontally
    // on the plot area's centre, mapped to scene coordinates, and starts at that height.
    chart.setRadius(0);
    chart.setSlices({{QStringLiteral("Artiste"), 10, Qt::blue}});
    ASSERT_EQ(chart.sliceLabels().size(), 1);
    const QPointF middle = chart.chart()->mapToScene(chart.chart()->plotArea().center());
    EXPECT_NEAR(chart.sliceLabels().first().rect.center().x(), middle.x(), 1.0);
    EXPECT_NEAR(chart.sliceLabels().first().rect.top(), middle.y(), 1.0);

    chart.setSliceLabelColour(QColor());
    EXPECT_TRUE(chart.sliceLabels().isEmpty());
}

TEST(BarChart, OneBarPerRecordByPositionEachInItsColour)
{
    BarChart chart;
    chart.resize(500, 300);
    const QColor blue(30, 60, 200);
    const QColor green(30, 160, 60);
    // Records arrive at positions 3, 1, 2; categories follow position order, and the infinite
    // height is stored as 0.
    chart.setBars({{3, 250.5, QStringLiteral("Mars"), blue},
                   {1, 100, QStringLiteral("Janvier"), green},
                   {2, std::numeric_limits<double>::infinity(), QStringLiteral("Février"), blue}});
    EXPECT_EQ(chart.categories(), QStringList({"Janvier", "Février", "Mars"}));
    EXPECT_DOUBLE_EQ(chart.bars().at(1).height, 0.0);
    // The axis maximum is never below the tallest finite bar.
    EXPECT_GE(chart.maximum(), 250.5);

    auto *series = qobject_cast<QStackedBarSeries *>(chart.chart()->series().first());
    // Each colour is one set holding a value at every category, 0 where another colour's bar
    // stands: blue has 0 at "Janvier" and 250.5 at "Mars", green 100 at "Janvier".
    ASSERT_EQ(series->count(), 2);  // one set per colour
    for (QBarSet *set : series->barSets()) {
        ASSERT_EQ(set->count(), 3);
        if (set->color() == blue) {
            EXPECT_DOUBLE_EQ(set->at(0), 0.0);
            EXPECT_DOUBLE_EQ(set->at(2), 250.5);
        } else {
            EXPECT_EQ(set->color(), green);
            EXPECT_DOUBLE_EQ(set->at(0), 100.0);
        }
    }

    // No bars, or only zeros: an empty chart with a sane axis.
    chart.setBars({{0, 0, QStringLiteral("Rien"), blue}});
    // A single zero bar still gives a positive maximum, so the value axis keeps a range.
    EXPECT_GT(chart.maximum(), 0.0);
    chart.setBars({});
    EXPECT_TRUE(chart.categories().isEmpty());
}

TEST(BarChart, TwoBarsOfOneCategoryKeepTwoPlaces)
{
    BarChart chart;
    // Two records sharing a category name at different positions stay two axis places instead of
    // merging.
    chart.setBars({{1, 10, QStringLiteral("Théâtre"), Qt::red}, {2, 20, QStringLiteral("Théâtre"), Qt::red}});
    auto *axis = qobject_cast<QBarCategoryAxis *>(chart.chart()->axes(Qt::Horizontal).first());
    EXPECT_EQ(axis->count(), 2);
}

TEST(BarChart, AFixedValueRangeShowsItsNumbersWhole)
{
    // Qt sizes the value axis too narrow for ticks at a fixed interval: the
    // numbers were drawn as "…", a monthly gross chart with no readable scale.
    BarChart chart;
    chart.resize(900, 400);
    chart.setAxisTitles(QStringLiteral("PERIODE"), QStringLiteral("MONTANT"));
    // The top of the axis is fixed at 11050, above the tallest bar of 10980, as the last check
    // shows.
    chart.setValueRange(11050, 500);
    chart.setBars({{1, 4107.83, QStringLiteral("mars"), Qt::blue}, {2, 10980, QStringLiteral("juin"), Qt::blue}});
    chart.show();
    // The axis lays out its labels only once the window is exposed and events are processed, so
    // labelsTruncated is read after that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QCoreApplication::processEvents();
    auto *axis = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).first());
    ASSERT_NE(axis, nullptr);
    EXPECT_FALSE(axis->labelsTruncated());
    EXPECT_DOUBLE_EQ(chart.maximum(), 11050.0);
}

TEST(BarChart, CategoriesThatDoNotFitAreLeftOutNeverShortened)
{
    // A year of contracts is some two hundred bars, each named after its
    // employer: shortened to the width of its bar, every name read "…".
    const struct {
        int bars;
        bool all;
    } cases[] = {{200, false}, {3, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bars);
        BarChart chart;
        chart.resize(900, 400);
        QList<BarPlotRecord> bars;
        for (int i = 0; i < c.bars; ++i)
            bars.append({double(i * 10), 100.0 + i, QStringLiteral("Théâtre numéro %1").arg(i), Qt::blue});
        chart.setBars(bars);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        QCoreApplication::processEvents();
        auto *axis = qobject_cast<QBarCategoryAxis *>(chart.chart()->axes(Qt::Horizontal).first());
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->count(), c.bars);
        EXPECT_FALSE(axis->labelsTruncated());
        // One entry per bar, empty where the name is left out; a non-empty entry is always the
        // bar's full category.
        const QStringList shown = chart.shownCategories();
        ASSERT_EQ(shown.size(), c.bars);
        int named = 0;
        for (int i = 0; i < c.bars; ++i) {
            if (shown.at(i).isEmpty())
                continue;
            ++named;
            EXPECT_EQ(shown.at(i), bars.at(i).category);
        }
        if (c.all)
            EXPECT_EQ(named, c.bars);
        else
            EXPECT_TRUE(named > 2 && named < c.bars / 4) << named;
        // Narrower, fewer names fit.
        if (!c.all) {
            chart.resize(500, 400);
            QCoreApplication::processEvents();
            // Non-empty entries counted after narrowing to 500 pixels must be fewer than at 900.
            EXPECT_LT(chart.shownCategories().size() - chart.shownCategories().count(QString()), named);
            EXPECT_FALSE(axis->labelsTruncated());
        }
    }
}
