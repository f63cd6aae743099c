/*
 * Tests RVSwitch in several ways. It covers where the knob sits for each mix of value, press and
 * drag, and that action is emitted only for a change made by the user, with the switch itself as
 * the argument. It also checks how disabling changes colours and input, the tint, degenerate sizes
 * and painting. The last two tests place the switch in a shown, active form built by
 * FormulaireAvecInterrupteur, for Tab focus, Space as a click, and the highlight ring around the
 * track. The others drive unshown switches with direct events.
 */
#include "kit/controls/RVSwitch.h"

#include "ControlsTesting.h"

#include <gtest/gtest.h>

#include "kit/FormRows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace controlstesting;

namespace {
// A case names itself for the trace, gives the four states set on the switch, and the expected
// knob x and width.
struct KnobCase {
    const char *name;
    bool on;
    bool active;
    bool dragged;
    bool towardsOn;
    double x;
    double width;
};

// Each field is compared within 0.01, as the expected values are rounded to two decimals.
void expectRect(const QRectF &rect, double x, double y, double w, double h)
{
    EXPECT_NEAR(rect.x(), x, 0.01);
    EXPECT_NEAR(rect.y(), y, 0.01);
    EXPECT_NEAR(rect.width(), w, 0.01);
    EXPECT_NEAR(rect.height(), h, 0.01);
}
} // namespace

TEST(RVSwitch, KnobRestsByValuePressAndDrag)
{
    // In a 50 by 26 switch, the resting knob is 48 / 1.618034 ≈ 29.67 wide and 24 high. It sits at
    // x 1 when off and at 50 − 29.67 − 1 = 19.33 when on. Pressed, it widens to 34.78 and, on the
    // on side, starts at 50 − 34.78 − 1 = 14.22. While dragged, the side follows towardsOn rather
    // than the value.
    const KnobCase cases[] = {
        {"off", false, false, false, false, 1.0, 29.67},
        {"on", true, false, false, false, 19.33, 29.67},
        {"pressed while on", true, true, false, false, 14.22, 34.78},
        {"pressed while off", false, true, false, false, 1.0, 34.78},
        {"dragged towards on while off", false, true, true, true, 14.22, 34.78},
        {"dragged towards off while on", true, true, true, false, 1.0, 34.78},
    };
    for (const KnobCase &c : cases) {
        SCOPED_TRACE(c.name);
        RVSwitch sw;
        sw.resize(50, 26);
        sw.setOn(c.on);
        sw.setActive(c.active);
        sw.setDragged(c.dragged);
        sw.setDraggingTowardsOn(c.towardsOn);
        expectRect(sw.rectForKnob(), c.x, 1.0, c.width, 24.0);
    }
    // A 26-high size gives a 24-high knob, leaving 1 above and 1 below.
    EXPECT_DOUBLE_EQ(RVSwitch::knobHeightForSize(QSizeF(50, 26)), 24.0);
}

TEST(RVSwitch, SetByCodeNeverEmitsAndStateFollowsIsOn)
{
    RVSwitch sw;
    sw.resize(50, 26);
    // The spy counts every emission of action. Each check below expects none.
    QSignalSpy spy(&sw, &RVSwitch::action);
    EXPECT_FALSE(sw.isOn());
    EXPECT_TRUE(sw.isEnabled());

    sw.setOn(true);
    EXPECT_TRUE(sw.isOn());
    EXPECT_TRUE(sw.state());
    sw.setState(false);
    EXPECT_FALSE(sw.isOn());
    EXPECT_FALSE(sw.state());
    sw.setState(false); // same value: laid out again, still silent
    // Setting isOn through the property system also changes state, and silently.
    sw.setProperty("isOn", true);
    EXPECT_TRUE(sw.state());
    EXPECT_EQ(spy.count(), 0);

    // A hidden switch shows its value at once.
    expectRect(sw.knobFrame(), 19.33, 1, 29.67, 24);
    // When on and enabled, the track takes the default tint.
    EXPECT_EQ(sw.trackColor(), RVSwitch::defaultTintColor());
}

TEST(RVSwitch, ClickTogglesAndEmitsOnceWithItselfAsSender)
{
    RVSwitch sw;
    sw.resize(50, 26);
    QSignalSpy spy(&sw, &RVSwitch::action);

    // The press lands on the off side at x 10. The switch is active while the button is held.
    press(sw, QPointF(10, 13));
    EXPECT_TRUE(sw.isActive());
    EXPECT_EQ(spy.count(), 0) << "nothing is sent before the button is released";
    release(sw, QPointF(10, 13));
    EXPECT_FALSE(sw.isActive());
    EXPECT_TRUE(sw.isOn());
    ASSERT_EQ(spy.count(), 1);
    // The signal's argument is the switch itself.
    EXPECT_EQ(spy.at(0).at(0).value<RVSwitch *>(), &sw);

    // A click toggles wherever it lands: x 10 turned it on, and x 40 now turns it off.
    click(sw, QPointF(40, 13));
    EXPECT_FALSE(sw.isOn());
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(sw.hasDragged());
    EXPECT_FALSE(sw.isDraggingTowardsOn());
}

TEST(RVSwitch, DragEndsOnTheSideUnderThePointer)
{
    struct DragCase {
        const char *name;
        bool initially;
        double lastX;
        bool expected;
        int emitted;
    };
    // Each case presses at 20, drags to 40, then to lastX. The result is on when lastX is at least
    // 25, half the width. action fires only when that differs from the starting value.
    const DragCase cases[] = {
        {"off dragged right", false, 45, true, 1},
        {"on dragged left", true, 3, false, 1},
        {"off dragged back left", false, 10, false, 0},
        {"on dragged to its own side", true, 30, true, 0},
        {"exactly half the width counts as on", false, 25, true, 1},
        {"just before half stays off", false, 24.9, false, 0},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        RVSwitch sw;
        sw.resize(50, 26);
        sw.setOn(c.initially);
        QSignalSpy spy(&sw, &RVSwitch::action);
        press(sw, QPointF(20, 13));
        drag(sw, QPointF(40, 13));
        drag(sw, QPointF(c.lastX, 13));
        EXPECT_TRUE(sw.hasDragged());
        release(sw, QPointF(c.lastX, 13));
        EXPECT_EQ(sw.isOn(), c.expected);
        EXPECT_EQ(spy.count(), c.emitted);
        // Release clears the drag flag in every case.
        EXPECT_FALSE(sw.hasDragged());
    }
}

TEST(RVSwitch, DisabledShowsNeutralTrackKeepsItsKnobAndIgnoresTheMouse)
{
    RVSwitch sw;
    sw.resize(50, 26);
    sw.setOn(true);
    QSignalSpy spy(&sw, &RVSwitch::action);

    // Disabled, the track turns white with a faint border and the knob face drops to half alpha.
    sw.setEnabled(false);
    EXPECT_EQ(sw.trackColor(), QColor(Qt::white));
    EXPECT_EQ(sw.trackBorderColor(), QColor::fromRgbF(0, 0, 0, 0.2f));
    EXPECT_NEAR(sw.knobFaceColor().alphaF(), 0.5, 0.01);

    // The click is ignored: the value stays on and nothing is emitted.
    click(sw, QPointF(10, 13));
    EXPECT_TRUE(sw.isOn());
    EXPECT_EQ(spy.count(), 0);

    // Set by code while disabled: the value changes, the knob stays.
    sw.setOn(false);
    EXPECT_FALSE(sw.isOn());
    // The knob stays at the on position, 19.33, although the value is now off.
    expectRect(sw.knobFrame(), 19.33, 1, 29.67, 24);

    // Enabled again with the value on, the colours come back and a click toggles and emits once.
    sw.setOn(true);
    sw.setEnabled(true);
    EXPECT_EQ(sw.trackColor(), RVSwitch::defaultTintColor());
    EXPECT_EQ(sw.knobFaceColor(), QColor(Qt::white));
    click(sw, QPointF(10, 13));
    EXPECT_FALSE(sw.isOn());
    EXPECT_EQ(spy.count(), 1);
}

TEST(RVSwitch, TintColourAndResize)
{
    RVSwitch sw;
    sw.resize(50, 26);
    EXPECT_EQ(sw.tintColor(), QColor::fromRgbF(0.341f, 0.729f, 0.922f));
    sw.setTintColor(Qt::red);
    EXPECT_EQ(sw.tintColor(), QColor(Qt::red));
    sw.setOn(true);
    EXPECT_EQ(sw.trackColor(), QColor(Qt::red));
    EXPECT_EQ(sw.trackBorderColor(), QColor(Qt::red));
    // An invalid colour resets the tint to the default.
    sw.setTintColor(QColor());
    EXPECT_EQ(sw.tintColor(), RVSwitch::defaultTintColor());

    // Shown, a resize still moves the knob at once.
    sw.show();
    sw.resize(80, 30);
    // 80 by 30 gives a 28-high knob, 78 / 1.618034 ≈ 48.21 wide, at x 80 − 48.21 − 1 ≈ 30.79.
    expectRect(sw.knobFrame(), 80 - 78 / 1.618034 - 1, 1, 78 / 1.618034, 28);
    sw.hide();
}

TEST(RVSwitch, DegenerateSizesDrawWithoutNaN)
{
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 30), QSize(30, 2), QSize(1, 40)}) {
        RVSwitch sw;
        sw.resize(size);
        sw.setOn(true);
        const QRectF knob = sw.rectForKnob();
        // Whatever the size, the knob must stay finite and not negative.
        EXPECT_TRUE(std::isfinite(knob.x()) && std::isfinite(knob.width()));
        EXPECT_GE(knob.width(), 0);
        EXPECT_GE(knob.height(), 0);
        // An empty widget has no pixels to check, so it is not grabbed.
        if (!size.isEmpty())
            EXPECT_FALSE(grabImage(sw).isNull());
    }
}

TEST(RVSwitch, PaintsTintWhenOnAndWhiteWhenOff)
{
    RVSwitch sw;
    sw.resize(50, 26);
    sw.setOn(true);
    QImage on = grabImage(sw);
    // Left of the knob, mid-height: the track.
    EXPECT_TRUE(near(on.pixelColor(8, 13), RVSwitch::defaultTintColor()));
    sw.setOn(false);
    QImage off = grabImage(sw);
    // When off, the knob spans 1 to about 30.67, so column 42 shows the white track.
    EXPECT_TRUE(near(off.pixelColor(42, 13), Qt::white));
    // The knob is white in both states.
    EXPECT_TRUE(near(on.pixelColor(34, 13), Qt::white));
    EXPECT_TRUE(near(off.pixelColor(15, 13), Qt::white));
}

namespace {
// A field, a switch in a row that holds it against its left edge, a field.
struct FormulaireAvecInterrupteur {
    // The window is shown and made active so keyboard focus can move within it. The check reports
    // a window that never became active.
    FormulaireAvecInterrupteur()
    {
        auto *colonne = new QVBoxLayout(&fenetre);
        avant = new QLineEdit(&fenetre);
        colonne->addWidget(avant);
        sw = new RVSwitch;
        colonne->addWidget(formrows::switchRow(sw, QStringLiteral("Payé"), &fenetre));
        apres = new QLineEdit(&fenetre);
        colonne->addWidget(apres);
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    }
    // The window as drawn, in its own pixels.
    QImage image() { return grabImage(fenetre); }
    // The pixel just left of the track, at mid-height: where the ring passes.
    QColor aGaucheDeLaPiste()
    {
        // The point 3 pixels left of the switch, at half its height, mapped into window
        // coordinates.
        const QPoint p = sw->mapTo(&fenetre, QPoint(-3, sw->height() / 2));
        return image().pixelColor(p);
    }
    QWidget fenetre;
    QLineEdit *avant = nullptr;
    RVSwitch *sw = nullptr;
    QLineEdit *apres = nullptr;
};

// Sends a Space key straight to the widget. repetition marks it as auto-repeat.
void espace(QWidget *w, QEvent::Type type, bool repetition = false)
{
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repetition);
    QApplication::sendEvent(w, &event);
}
} // namespace

TEST(RVSwitch, TabReachesAnEnabledSwitchAndSpaceWorksAsAClick)
{
    FormulaireAvecInterrupteur f;
    QSignalSpy spy(f.sw, &RVSwitch::action);
    bool valeurAuSignal = false;
    // Records the value at the moment action fires, to show the value has already turned.
    QObject::connect(f.sw, &RVSwitch::action, f.sw, [&](RVSwitch *s) { valeurAuSignal = s->isOn(); });

    f.avant->setFocus(Qt::TabFocusReason);
    // Tab from the first field moves the keyboard to the switch.
    QTest::keyClick(f.avant, Qt::Key_Tab);
    ASSERT_TRUE(f.sw->hasFocus());

    // Down, the knob stretches as under the finger; up, the value turns and
    // the action follows once, the value already changed.
    espace(f.sw, QEvent::KeyPress);
    EXPECT_TRUE(f.sw->isActive());
    // Auto-repeated release and press pairs while Space is held must emit nothing.
    for (int repetition = 0; repetition < 3; ++repetition) {
        espace(f.sw, QEvent::KeyRelease, true);
        espace(f.sw, QEvent::KeyPress, true);
    }
    EXPECT_EQ(spy.count(), 0);
    espace(f.sw, QEvent::KeyRelease);
    EXPECT_FALSE(f.sw->isActive());
    EXPECT_TRUE(f.sw->isOn());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<RVSwitch *>(), f.sw);
    EXPECT_TRUE(valeurAuSignal);

    // keyClick sends a press and a release, so the switch toggles back off.
    QTest::keyClick(f.sw, Qt::Key_Space);
    EXPECT_FALSE(f.sw->isOn());
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(valeurAuSignal);

    // Space let go after the keyboard left the switch changes nothing.
    espace(f.sw, QEvent::KeyPress);
    // Tab moves the keyboard away while Space is held. The switch stops being active, and the
    // later release is ignored.
    QTest::keyClick(f.sw, Qt::Key_Tab);
    EXPECT_TRUE(f.apres->hasFocus());
    EXPECT_FALSE(f.sw->isActive());
    espace(f.sw, QEvent::KeyRelease);
    EXPECT_FALSE(f.sw->isOn());
    EXPECT_EQ(spy.count(), 2);

    // Disabled: Tab passes over it, nothing gives it the keyboard, Space does nothing.
    f.sw->setEnabled(false);
    f.avant->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.avant, Qt::Key_Tab);
    EXPECT_TRUE(f.apres->hasFocus());
    // A disabled switch does not take focus, even when asked directly.
    f.sw->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(f.sw->hasFocus());
    QTest::keyClick(f.sw, Qt::Key_Space);
    EXPECT_FALSE(f.sw->isOn());
    EXPECT_EQ(spy.count(), 2);

    // Disabled while it has the keyboard, it lets go of it.
    f.sw->setEnabled(true);
    f.sw->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.sw->hasFocus());
    // Disabling the switch while it has the keyboard makes it give up focus.
    f.sw->setEnabled(false);
    EXPECT_FALSE(f.sw->hasFocus());
}

TEST(RVSwitch, ARingInTheHighlightColourShowsTheFocusAroundTheTrack)
{
    FormulaireAvecInterrupteur f;
    // Without focus, the pixel left of the track must differ from the highlight, so that finding
    // the highlight there means the ring.
    const QColor surligne = f.sw->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor fond = f.aGaucheDeLaPiste();
    EXPECT_FALSE(near(fond, surligne, 40));

    // Against the row's edge, the ring is whole all the same.
    for (const bool allume : {false, true}) {
        // The ring must show at the left, where the row holds the switch against its edge, and
        // below the track, in both states.
        SCOPED_TRACE(allume ? "on" : "off");
        f.sw->setOn(allume);
        f.sw->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(near(f.aGaucheDeLaPiste(), surligne, 40)) << f.aGaucheDeLaPiste().name().toStdString();
        // 2 pixels below the switch's bottom, at the middle of its width.
        const QPoint dessous = f.sw->mapTo(&f.fenetre, QPoint(f.sw->width() / 2, f.sw->height() + 2));
        EXPECT_TRUE(near(f.image().pixelColor(dessous), surligne, 40));
        f.avant->setFocus(Qt::TabFocusReason);
        // With focus elsewhere, the pixel returns to the background within the default tolerance.
        EXPECT_TRUE(near(f.aGaucheDeLaPiste(), fond));
    }

    // The ring follows the switch as the window is laid out again.
    f.sw->setFocus(Qt::TabFocusReason);
    // The window grows by 40 by 60, and processing events runs the layout. The ring must still
    // appear left of the switch at its new place.
    f.fenetre.resize(f.fenetre.width() + 40, f.fenetre.height() + 60);
    QApplication::processEvents();
    EXPECT_TRUE(near(f.aGaucheDeLaPiste(), surligne, 40));
    f.sw->hide();
    // Hidden, the switch leaves only the background where its ring was.
    EXPECT_TRUE(near(f.image().pixelColor(f.sw->mapTo(&f.fenetre, QPoint(-3, f.sw->height() / 2))), fond));
}
