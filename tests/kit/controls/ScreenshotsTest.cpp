// Renders every control offscreen to build/screenshots/controls, in the
// surroundings the screens give them, for a look by eye.
#include "kit/controls/Bars.h"
#include "kit/controls/DataTableHeaderView.h"
#include "kit/controls/PopUpTableHeaderCell.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/RVBadge.h"
#include "kit/controls/RVLevelIndicator.h"
#include "kit/controls/RVMenuButton.h"
#include "kit/controls/RVPanel.h"
#include "kit/controls/RVRoundedProgressView.h"
#include "kit/controls/RVSegmentedControl.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/RVTMView.h"

#include "base/Functions.h"
#include "kit/FormRows.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace controlstesting;

namespace {
QWidget *plainHost(const QSize &size, const QColor &colour)
{
    // The caller owns the returned widget. Children created with it as parent are deleted along
    // with it.
    auto *host = new QWidget;
    host->resize(size);
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, colour);
    host->setPalette(palette);
    // Without auto-fill the Window colour is never painted, so the grab would not show the grey
    // ground.
    host->setAutoFillBackground(true);
    return host;
}

void save(QWidget &host, const char *name)
{
    // EXPECT rather than ASSERT, so a failed write is reported while the remaining screenshots are
    // still produced.
    EXPECT_TRUE(widgettesting::grabToPng(host, screenshot(QString::fromLatin1(name))));
}
} // namespace

// Ten switches are placed on a grid of five columns 80 points apart and two rows 50 points apart.
// For example, index 7 lands at x = 20 + 2·80 = 180 and y = 20 + 1·50 = 70. The cases cover off,
// on, active, dragging towards on, disabled, tinted and three sizes.
TEST(Screenshots, Switches)
{
    std::unique_ptr<QWidget> host(plainHost(QSize(420, 120), QColor(236, 236, 236)));
    struct Placement {
        bool on, active, dragged, towardsOn, enabled;
        QColor tint;
        QSize size;
    };
    const Placement placements[] = {
        {false, false, false, false, true, QColor(), QSize(50, 26)},
        {true, false, false, false, true, QColor(), QSize(50, 26)},
        {true, true, false, false, true, QColor(), QSize(50, 26)},
        {false, true, true, true, true, QColor(), QSize(50, 26)},
        {false, false, false, false, false, QColor(), QSize(50, 26)},
        {true, false, false, false, false, QColor(), QSize(50, 26)},
        {true, false, false, false, true, Functions::orange(), QSize(50, 26)},
        {true, false, false, false, true, QColor(), QSize(38, 20)},
        {false, false, false, false, true, QColor(), QSize(80, 36)},
        {true, false, false, false, true, Functions::modernGray(), QSize(80, 36)},
    };
    int index = 0;
    for (const Placement &p : placements) {
        auto *sw = new RVSwitch(host.get());
        sw->resize(p.size);
        sw->move(20 + (index % 5) * 80, 20 + (index / 5) * 50);
        // An invalid QColor marks a case that keeps the switch's default tint.
        if (p.tint.isValid())
            sw->setTintColor(p.tint);
        sw->setOn(p.on);
        sw->setActive(p.active);
        sw->setDragged(p.dragged);
        sw->setDraggingTowardsOn(p.towardsOn);
        // All state setters run before updateLayer and setEnabled, so each switch is drawn in the
        // exact combination listed for its case.
        sw->updateLayer();
        sw->setEnabled(p.enabled);
        ++index;
    }
    save(*host, "switches.png");
}

// The keyboard in a switch off, then on, in the rows of a form.
TEST(Screenshots, FocusedSwitches)
{
    // The off switch keeps its default state. Only the second switch is set on.
    std::unique_ptr<QWidget> host(plainHost(QSize(360, 90), QColor(236, 236, 236)));
    auto *colonne = new QVBoxLayout(host.get());
    auto *off = new RVSwitch;
    auto *on = new RVSwitch;
    on->setOn(true);
    colonne->addWidget(formrows::switchRow(off, QStringLiteral("Remboursé"), host.get()));
    colonne->addWidget(formrows::switchRow(on, QStringLiteral("Payé"), host.get()));
    host->show();
    // Focus is only drawn in the active window, so the host is shown and activated before either
    // switch takes focus.
    QApplication::setActiveWindow(host.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
    off->setFocus(Qt::TabFocusReason);
    // Each grab is taken right after focus moves, so the two images differ only in which switch
    // holds the focus.
    save(*host, "switch-focused-off.png");
    on->setFocus(Qt::TabFocusReason);
    save(*host, "switch-focused-on.png");
}

TEST(Screenshots, SegmentedControls)
{
    // The controls are children of a BottomBar so that they are drawn over the bar's own
    // background, as in the screens.
    std::unique_ptr<BottomBar> bar(new BottomBar);
    bar->resize(440, 130);
    const QStringList labels = {QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")};
    auto *plain = new SegmentedControl(bar.get());
    plain->setLabels(labels);
    plain->setSelectedSegment(0);
    plain->setGeometry(20, 12, 300, 24);
    auto *white = new RVSegmentedControl(bar.get());
    white->setLabels(labels);
    white->setSelectedSegment(1);
    white->setGeometry(20, 52, 300, 24);
    auto *orange = new SegmentedControl(bar.get());
    orange->setLabels({QStringLiteral("Tous"), QStringLiteral("Payés"), QStringLiteral("Non payés")});
    // Setting RVSegmentedCell on a plain SegmentedControl gives the orange ground checked in
    // SegmentedControlTest.
    orange->setCell(std::make_unique<RVSegmentedCell>());
    orange->setSelectedSegment(2);
    orange->setGeometry(20, 92, 300, 24);
    // This one is set disabled after it has a selection, so the image shows a selected segment in
    // the disabled look.
    auto *disabled = new RVSegmentedControl(bar.get());
    disabled->setLabels({QStringLiteral("A"), QStringLiteral("B")});
    disabled->setSelectedSegment(0);
    disabled->setEnabled(false);
    disabled->setGeometry(340, 52, 80, 24);
    save(*bar, "segmented.png");
}

TEST(Screenshots, Badges)
{
    std::unique_ptr<LeftBar> bar(new LeftBar);
    bar->resize(520, 110);
    int x = 10;
    // Captures x by reference, so each badge is placed after the actual width of the one before it
    // plus a 10-point gap, whatever its count text.
    const auto place = [&](RVBadge *badge) {
        badge->move(x, 10);
        x += badge->width() + 10;
    };
    // The counts from "0" to "128" show how a badge widens for one, two and three digits.
    for (const QString &count : {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("128")})
        place(RVBadge::customBadgeWithString(count, Qt::white, Functions::orange(), false, Qt::white, 1.0, false,
                                             bar.get()));
    place(RVBadge::customBadgeWithString(QStringLiteral("7"), bar.get()));
    place(new RVBadge(QStringLiteral("25"), Qt::white, QColor(0, 120, 215), true, Qt::white, 1.0, false, bar.get()));
    place(new RVBadge(QStringLiteral("5"), 2.0, true, bar.get()));
    // An empty string shows how a badge is drawn with no text.
    place(new RVBadge(QString(), Qt::white, Functions::orange(), true, Qt::white, 1.0, false, bar.get()));
    save(*bar, "badges.png");
}

TEST(Screenshots, Rings)
{
    std::unique_ptr<BottomPanel> panel(new BottomPanel);
    panel->resize(620, 150);
    // The values cover the empty ring, partial fills, a full ring and 1.4, which lies past the
    // full value.
    const double values[] = {0.0, 0.3, 0.75, 1.0, 1.4};
    int index = 0;
    for (const double value : values) {
        auto *ring = new RVRoundedProgressView(panel.get());
        ring->setGeometry(10 + index * 120, 15, 120, 120);
        // The fifth ring, index 4 with value 1.4, keeps its default line colours. The others use
        // the logo blue over white.
        if (index != 4) {
            ring->setProgressLineColor(Functions::blueFromLogoColor());
            ring->setBackgroundLineColor(Qt::white);
        }
        ring->setProgress(value, true);
        ++index;
    }
    save(*panel, "rings.png");
}

TEST(Screenshots, PanelAndFlatViews)
{
    std::unique_ptr<QWidget> host(plainHost(QSize(660, 240), QColor(236, 236, 236)));
    auto *panel = new RVPanel(host.get());
    panel->setGeometry(20, 20, 300, 200);
    auto *left = new LeftBar(host.get());
    left->setGeometry(340, 20, 60, 200);
    auto *right = new RightView(host.get());
    right->setGeometry(410, 20, 100, 90);
    auto *bottomPanel = new BottomPanel(host.get());
    bottomPanel->setBorderWidth(1);
    bottomPanel->setGeometry(520, 20, 120, 90);
    auto *bottom = new BottomBar(host.get());
    bottom->setGeometry(410, 180, 230, 40);
    auto *tm = new RVTMView(host.get());
    tm->setGeometry(410, 120, 110, 50);
    // A second TM view next to the default one, with the "GUSO" style, so both looks appear side
    // by side.
    auto *tm2 = new RVTMView(host.get());
    tm2->setStyle(QStringLiteral("GUSO"));
    tm2->setGeometry(530, 120, 110, 50);
    save(*host, "panel_and_views.png");
}

TEST(Screenshots, StyledButtons)
{
    std::unique_ptr<QWidget> host(plainHost(QSize(560, 150), QColor(236, 236, 236)));
    // Ten style names on a 5×2 grid, 106 points apart horizontally and 44 vertically. Each
    // button's title is its style name, so the screenshot labels itself.
    const char *styles[] = {"Default", "Primary", "Info",     "Success", "Warning",
                            "Danger",  "Inverse", "GUSO",     "BlueLogo", "Disabled"};
    int index = 0;
    for (const char *style : styles) {
        auto *button = new RVBSButtonCell(QString::fromLatin1(style), host.get());
        button->setStyle(QString::fromLatin1(style));
        button->setGeometry(20 + (index % 5) * 106, 20 + (index / 5) * 44, 96, 28);
        ++index;
    }
    // A third row at y = 108 holds a Primary button held down, a menu button and a level indicator
    // at 7 of 0..10 over white.
    auto *pressed = new RVBSButtonCell(QStringLiteral("Appuyé"), host.get());
    pressed->setStyle(QStringLiteral("Primary"));
    pressed->setDown(true);
    pressed->setGeometry(20, 108, 96, 28);
    auto *menu = new RVMenuButton(QStringLiteral("Imprimer"), host.get());
    menu->setGeometry(126, 108, 96, 28);
    auto *level = new RVLevelIndicator(host.get());
    level->setBackgroundColor(Qt::white);
    level->setRange(0, 10);
    level->setValue(7);
    level->setGeometry(232, 114, 150, 16);
    save(*host, "buttons.png");
}
