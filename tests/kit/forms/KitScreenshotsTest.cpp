// Renders the kit's form pieces and charts offscreen to build/screenshots/kit,
// as a screen would lay them out, for a look by eye.
#include "kit/charts/BarChart.h"
#include "kit/charts/PieChart.h"
#include "kit/forms/CheckImages.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/FormHeader.h"

#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds the output path under the "kit" folder through widgettesting::screenshotPath; each test
// passes only its own PNG file name.
QString screenshot(const QString &name) { return widgettesting::screenshotPath(QStringLiteral("kit"), name); }
} // namespace

TEST(KitScreenshots, FormHeadersAndCheckImages)
{
    QWidget host;
    host.resize(420, 260);
    auto *layout = new QVBoxLayout(&host);
    // One header per edit state, "ajout" then "modif", stacked so both looks land in the same
    // image.
    for (const QString &state : {QStringLiteral("ajout"), QStringLiteral("modif")}) {
        auto *header = new FormHeader(&host);
        header->setEditState(state);
        layout->addWidget(header);
    }
    auto *grid = new QGridLayout;
    int column = 0;
    // Each check image takes one column: its 20-pixel pixmap on row 0 and its name on row 1;
    // column is advanced only after the caption so the two stay paired.
    for (const QString &name : checkimages::names()) {
        auto *image = new QLabel(&host);
        image->setPixmap(checkimages::pixmap(name, 20));
        image->setAlignment(Qt::AlignCenter);
        auto *caption = new QLabel(name, &host);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(image, 0, column);
        grid->addWidget(caption, 1, column++);
    }
    layout->addLayout(grid);
    // The stretch keeps the headers and the grid packed at the top of the host instead of spread
    // over its height.
    layout->addStretch();
    // grabToPng reports whether the file was written; EXPECT_TRUE rather than ASSERT lets the
    // pop-over shot below still be taken if this one fails.
    EXPECT_TRUE(widgettesting::grabToPng(host, screenshot(QStringLiteral("form-headers-and-checks.png"))));

    DeletePopOver popOver;
    popOver.setMessage(QStringLiteral("Supprimer l'employeur « Théâtre de l'Œuvre » ?"));
    // The pop-over has no parent or layout giving it a size, so it is sized to its message before
    // the grab.
    popOver.adjustSize();
    EXPECT_TRUE(widgettesting::grabToPng(popOver, screenshot(QStringLiteral("delete-popover.png"))));
}

TEST(KitScreenshots, Charts)
{
    PieChart pie;
    pie.resize(520, 360);
    pie.setTitle(QStringLiteral("Heures par annexe"));
    pie.setSliceLabelColour(Qt::white);
    // The last slice is too narrow for its label, which is left out.
    pie.setSlices({{QStringLiteral("Artiste"), 312, QColor(0x2f, 0x80, 0xed)},
                   {QStringLiteral("Ouvrier"), 96, QColor(0xe6, 0x7e, 0x22)},
                   {QStringLiteral("Technicien"), 140, QColor(0x27, 0xae, 0x60)},
                   {QStringLiteral("Enseignement"), 6, QColor(0x8e, 0x44, 0xad)}});
    EXPECT_TRUE(widgettesting::grabToPng(pie, screenshot(QStringLiteral("pie-chart.png"))));

    BarChart bars;
    bars.resize(620, 340);
    bars.setTitle(QStringLiteral("Revenus par mois"));
    const QStringList mois = {QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),
                              QStringLiteral("avr."),  QStringLiteral("mai"),   QStringLiteral("juin")};
    // The zero for "mars" keeps a month with no bar in the picture; the six amounts line up with
    // the six month labels indexed by the loop.
    const double montants[] = {1200.5, 830, 0, 2410.25, 1560, 990};
    QList<BarPlotRecord> records;
    // Each record takes its index as x, the amount, the month as label, and one of two colours
    // alternating between even and odd indexes.
    for (int index = 0; index < mois.size(); ++index)
        records.append({double(index), montants[index], mois.at(index),
                        index % 2 ? QColor(0x8e, 0x44, 0xad) : QColor(0x16, 0xa0, 0x85)});
    bars.setBars(records);
    EXPECT_TRUE(widgettesting::grabToPng(bars, screenshot(QStringLiteral("bar-chart.png"))));
}
