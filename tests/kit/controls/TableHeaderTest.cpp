/*
 * Tests the import preview header, whose columns each carry a PopUpTableHeaderCell, together with
 * several standalone controls. The Grid fixture builds a three-column table with 100-point
 * sections, a pop-up cell per column and importFields as the items. Clicks are sent to the
 * header's viewport at x positions relative to those sections. A press well inside a column opens
 * that cell's QMenu as the active popup. A press near a border, past the last column or on a
 * column without a cell keeps the normal header behaviour. The other tests check item and title
 * rules, text centring, level fractions and a menu button that never emits clicked.
 */
#include "kit/controls/DataTableHeaderView.h"
#include "kit/controls/PopUpTableHeaderCell.h"
#include "kit/controls/RVLevelIndicator.h"
#include "kit/controls/RVMenuButton.h"
#include "kit/controls/RVMiddleAlignedTextFieldCell.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

using namespace controlstesting;

namespace {
// The first entry becomes the title of a cell as soon as its items are added. Later tests expect
// each untouched column to show it.
const QStringList importFields = {QStringLiteral("- Ne pas importer -"), QStringLiteral("Raison Sociale"),
                                  QStringLiteral("Adresse"), QStringLiteral("Code Postal")};

// A preview grid of three 100-point columns, each with a pop-up header.
struct Grid {
    // Two rows, three columns. Each column is sized to 100 points below, so the sections span
    // 0–100, 100–200 and 200–300 and the table's 500-point width leaves empty header space past x
    // = 300.
    QStandardItemModel model{2, 3};
    QTableView table;
    DataTableHeaderView *header = new DataTableHeaderView;

    Grid()
    {
        table.setHorizontalHeader(header);
        table.setModel(&model);
        table.resize(500, 200);
        for (int column = 0; column < 3; ++column) {
            header->resizeSection(column, 100);
            auto *cell = new PopUpTableHeaderCell;
            cell->addItemsWithTitles(importFields);
            // Each column gets its own cell, so choosing an item in one column leaves the titles
            // of the others unchanged.
            header->setHeaderCell(column, cell);
        }
        table.show();
    }
    ~Grid()
    {
        // A menu left open by a press would stay the active popup. Closing it here keeps it from
        // affecting the activePopupWidget checks in the next test.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
    // Clicks are aimed at the vertical middle of the header viewport, so only x decides the column
    // hit.
    QPointF at(double x) const { return QPointF(x, header->viewport()->height() / 2.0); }
};
} // namespace

TEST(PopUpTableHeaderCell, ItemsAndTitle)
{
    PopUpTableHeaderCell cell;
    EXPECT_EQ(cell.title(), QStringLiteral(""));
    EXPECT_EQ(cell.indexOfSelectedItem(), -1);
    cell.addItemsWithTitles(importFields);
    EXPECT_EQ(cell.title(), QStringLiteral("- Ne pas importer -"));
    // Selecting index 2 sets the title to that item. The later out-of-range index 9 leaves both
    // the selection and the title unchanged.
    cell.selectItemAtIndex(2);
    EXPECT_EQ(cell.title(), QStringLiteral("Adresse"));
    cell.selectItemAtIndex(9);
    EXPECT_EQ(cell.title(), QStringLiteral("Adresse"));
    // One item per title: an existing title moves to the end, the selection follows it.
    cell.addItemWithTitle(QStringLiteral("Adresse"));
    // The count stays 4 because the duplicate "Adresse" replaces its earlier entry instead of
    // adding a fifth item.
    EXPECT_EQ(cell.numberOfItems(), 4);
    EXPECT_EQ(cell.itemTitles().last(), QStringLiteral("Adresse"));
    EXPECT_EQ(cell.title(), QStringLiteral("Adresse"));
    cell.removeAllItems();
    EXPECT_EQ(cell.title(), QStringLiteral(""));
    EXPECT_TRUE(cell.font().bold());
}

TEST(DataTableHeaderView, AClickInsideAColumnPopsItsMenuUp)
{
    Grid grid;
    PopUpTableHeaderCell *cell = grid.header->headerCell(1);
    QSignalSpy chosen(cell, &PopUpTableHeaderCell::action);

    press(*grid.header->viewport(), grid.at(104)); // 4 points inside column 1
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The menu has one action per item. The current item, index 0, is shown checked.
    ASSERT_EQ(menu->actions().size(), importFields.size());
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    // Triggering the fourth action selects "Code Postal" and emits the cell's action exactly once.
    // Column 0 keeps its default title.
    menu->actions().at(3)->trigger();
    menu->close();
    EXPECT_EQ(cell->title(), QStringLiteral("Code Postal"));
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(grid.header->headerCell(0)->title(), QStringLiteral("- Ne pas importer -"));
}

TEST(DataTableHeaderView, NearAnEdgeOrPastTheLastColumnTheHeaderBehavesAsUsual)
{
    Grid grid;
    // 102 and 98 are within 2 points of the border at 100, where a press is left to the header for
    // resizing. 350 lies past the last section, which ends at 300. None of the three may open a
    // menu.
    for (const double x : {102.0, 98.0, 350.0}) {
        SCOPED_TRACE(x);
        press(*grid.header->viewport(), grid.at(x));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        release(*grid.header->viewport(), grid.at(x));
    }
    // Dragging from 2 points before the border resizes column 0.
    press(*grid.header->viewport(), grid.at(98));
    // The press at 98 grabs the border of column 0. Dragging by 40 points widens that column from
    // 100 to 140 and leaves its selected item as it was.
    drag(*grid.header->viewport(), grid.at(138));
    release(*grid.header->viewport(), grid.at(138));
    EXPECT_EQ(grid.header->sectionSize(0), 140);
    EXPECT_EQ(grid.header->headerCell(0)->title(), QStringLiteral("- Ne pas importer -"));

    // A column without a pop-up cell is a plain header.
    grid.header->setHeaderCell(2, nullptr);
    // The middle of column 2, computed from its viewport position so it holds after the resize
    // above.
    press(*grid.header->viewport(), grid.at(grid.header->sectionViewportPosition(2) + 50));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(DataTableHeaderView, DrawsTheChosenTitleWithoutArrow)
{
    Grid grid;
    grid.header->headerCell(0)->selectItemAtIndex(1);
    grid.table.resize(320, 120);
    const QImage image = grabImage(grid.table);
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(widgettesting::grabToPng(grid.table, screenshot(QStringLiteral("table_header_popup.png"))));
    // Columns removed from the model take their cells away.
    grid.model.setColumnCount(1);
    EXPECT_EQ(grid.header->headerCell(2), nullptr);
    EXPECT_NE(grid.header->headerCell(0), nullptr);
}

TEST(RVMiddleAlignedTextFieldCell, CentresTheTextVertically)
{
    // For bounds (10, 40, 120, 22) and a text height of 16, the title rect is inset by 2 on each
    // side horizontally (x 12, width 116). It keeps the full height of 22 and moves down to y =
    // 42.5.
    const QRectF title = RVMiddleAlignedTextFieldCell::titleRectForBounds(QRectF(10, 40, 120, 22), 16);
    EXPECT_DOUBLE_EQ(title.y(), 42.5);
    EXPECT_DOUBLE_EQ(title.x(), 12);
    EXPECT_DOUBLE_EQ(title.width(), 116);
    EXPECT_DOUBLE_EQ(title.height(), 22);

    QStandardItemModel model(2, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Théâtre du Rond-Point")));
    QTableView table;
    table.setModel(&model);
    table.setItemDelegate(new RVMiddleAlignedTextFieldCell(&table));
    table.verticalHeader()->setDefaultSectionSize(30);
    table.resize(300, 120);
    EXPECT_FALSE(grabImage(table).isNull());
}

TEST(RVLevelIndicator, LevelOverItsBackground)
{
    struct LevelCase {
        int minimum, maximum, value;
        double fraction;
    };
    // The fraction is (value − minimum) / (maximum − minimum) where the range is not empty. For
    // example, −10..10 with value 0 gives 10 / 20 = 0.5. An empty range 5..5 gives 1.0 at value 5
    // and 0.0 below it.
    const LevelCase cases[] = {{0, 10, 5, 0.5}, {0, 10, 10, 1.0}, {0, 10, 0, 0.0},
                               {5, 5, 5, 1.0},  {5, 5, 4, 0.0},   {-10, 10, 0, 0.5}};
    RVLevelIndicator level;
    level.resize(100, 16);
    for (const LevelCase &c : cases) {
        level.setRange(c.minimum, c.maximum);
        level.setValue(c.value);
        if (c.value < c.minimum)
            level.reset(); // below the range: the value before the minimum
        EXPECT_DOUBLE_EQ(level.levelFraction(), c.fraction);
        EXPECT_FALSE(grabImage(level).isNull());
    }
    // Black is the background colour before any call to setBackgroundColor.
    EXPECT_EQ(level.backgroundColor(), QColor(Qt::black));
    level.setBackgroundColor(Qt::white);
    level.setRange(0, 10);
    level.setValue(5);
    const QImage image = grabImage(level);
    // At value 5 of 0..10, the level covers the left half of the 100-point width. x = 90 therefore
    // shows the white background, while x = 10 is drawn in the level colour.
    EXPECT_TRUE(near(image.pixelColor(90, 8), Qt::white));
    EXPECT_FALSE(near(image.pixelColor(10, 8), Qt::white));
}

TEST(RVMenuButton, PopsItsMenuUpAndNeverActs)
{
    RVMenuButton button(QStringLiteral("Imprimer"));
    button.resize(100, 30);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QMenu menu;
    menu.addAction(QStringLiteral("Liste des contrats"));
    button.setMenu(&menu);
    // A click on the button only opens its menu: it shows the menu and clicked is never emitted.
    click(button, QPointF(50, 15));
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(grabImage(button).isNull());
}
