// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/case_name.h"
#include "tests/support/window/form1_fixture.h"
#include "tests/support/window/scene_palette.h"

#include <QRect>
#include <QTest>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

using namespace palette;

// Points of the layout that no label or picture covers, so the first paint leaves the
// scene's own colour there.
const QPoint sunCentre(80, 50);
// The disc's outline passes here, 30 pixels straight above sunCentre. Tests read this point for
// the pen colour and sunCentre for the brush colour, so one drawing of the disc gives two separate
// answers.
const QPoint sunTop(80, 20);
const QPoint rightLampCentre(238, 205);
// On the lamp's outline, where rightLampCentre lies in its filling. The colour here tells which
// pen drew the lamp.
const QPoint rightLampTop(237, 200);
const QPoint house(160, 180);
// Built from two corner points, both of which belong to the rectangle, so it is 10 columns by 65
// rows. A redrawn chimney starts at y 105, five rows above the outline at y 110 that the first
// paint shows.
const QRect chimneyAsRedrawn(QPoint(218, 105), QPoint(227, 169));

class Form1SceneTest : public Form1Test {
protected:
    std::string colourAt(QPoint point) const { return hex(pixel(point.x(), point.y())); }

    // QRect::right() and bottom() name the last column and row inside the area, while the canvas
    // rectangle ends before the coordinates it gets, hence the + 1: the chimney's right() of 227
    // is passed as 228. The canvas keeps this pen and brush afterwards, which matters to drawing
    // that does not choose its own pen.
    void paintArea(const QRect& area, tk::Color colour)
    {
        tk::Canvas& canvas = form().canvas();
        canvas.setPenColor(colour);
        canvas.setBrushColor(colour);
        canvas.rectangle(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    }

    // The pixels of area that differ from what expected(x, y) says, at most a few.
    std::string mismatches(const QRect& area, const std::function<tk::Color(int, int)>& expected) const
    {
        // An empty result means that the whole area matches, so callers compare it with "".
        // Otherwise it starts with the full number of wrong pixels and quotes the first three in
        // reading order, which keeps a failure readable when a whole area is wrong.
        std::string found;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // The order of the two conditions matters: the count goes up only for a pixel that
                // differs, and it goes on counting after the third, when nothing more is appended.
                if (pixel(x, y) != expected(x, y) && ++count <= 3)
                    found.append(pixelText(x, y, pixel(x, y))).append(" not ").append(hex(expected(x, y))).append("; ");
            }
        }
        return count == 0 ? std::string() : std::to_string(count) + " wrong: " + found;
    }

    // The chimney from y 105 to 169, navy outline and grey inside, and nothing around it.
    std::string chimneyRepaintedOver(tk::Color around) const
    {
        // The area checked is one pixel larger on each side, x 217 to 228 and y 104 to 170. That
        // ring must still have the colour around, which catches a redraw that spills over. The
        // caller has to paint the same enlarged area in that colour beforehand.
        return mismatches(chimneyAsRedrawn.adjusted(-1, -1, 1, 1), [&](int x, int y) {
            if (!chimneyAsRedrawn.contains(x, y))
                return around;
            const bool edge = x == chimneyAsRedrawn.left() || x == chimneyAsRedrawn.right()
                || y == chimneyAsRedrawn.top() || y == chimneyAsRedrawn.bottom();
            return edge ? navy : grey;
        });
    }

    // The first pixel that is not meadow, walking along row y from x in steps of step.
    tk::Color firstOffTheMeadow(int x, int y, int step) const
    {
        // The walk ends only at a pixel of another colour, so the caller must choose a row and a
        // direction that meet something before the edge of the surface.
        while (pixel(x, y) == meadow)
            x += step;
        return pixel(x, y);
    }
};

struct ScenePoint {
    const char* name;
    QPoint point;
    tk::Color colour;
};

TEST_F(Form1SceneTest, FirstPaintShowsMeadowSkyHouseRoofAndChimney)
{
    // Some points are neighbours on purpose: navy at (223, 110) with sky at (223, 109) fixes the
    // chimney's top to one exact row. The point at x 681 lies in the last column of the 682 pixel
    // wide window.
    const std::vector<ScenePoint> points{
        {"meadow", {350, 420}, meadow},
        {"meadow's outline at the right edge", {681, 300}, navy},
        {"sky", {300, 50}, sky},
        {"sky's outline at its lower edge", {300, 159}, navy},
        {"house wall", {200, 210}, grey},
        {"house wall's left outline", {150, 230}, navy},
        {"roof", {200, 160}, maroon},
        {"roof near its base", {180, 185}, maroon},
        {"chimney", {223, 140}, grey},
        {"chimney's left outline", {218, 140}, navy},
        {"chimney's top outline", {223, 110}, navy},
        {"sky above the chimney", {223, 109}, sky},
        {"meadow right of the wall", {255, 240}, meadow},
    };
    for (const ScenePoint& p : points)
        EXPECT_EQ(colourAt(p.point), hex(p.colour)) << p.name;

    // Along row 175 the roof's slopes are the first pixels off the meadow from either side.
    EXPECT_EQ(hex(firstOffTheMeadow(141, 175, 1)), hex(teal)) << "left slope";
    // The starting points 141 and 259 are mirror images about the roof's middle at x 200. By the
    // slope of 6/7, row 175 has its edge at 140 + 6/7 * 15 = 152.86, so the walks should end at
    // 153 and 247. Only the colour found there is checked here; the exact edges have their own
    // test.
    EXPECT_EQ(hex(firstOffTheMeadow(259, 175, -1)), hex(teal)) << "right slope";
}

// Both values are the reverse of what creation leaves: Timer3 starts enabled and Timer1 disabled,
// so each expectation needs the paint to have switched its timer.
TEST_F(Form1SceneTest, FirstPaintSwitchesTheTimersOfTheScene)
{
    EXPECT_FALSE(form().Timer3.enabled());
    EXPECT_TRUE(form().Timer1.enabled());
}

// The roof's edges by hand: a slope crosses row y at x = 140 + 6/7 (190 - y) on the left
// and at its mirror 400 - x on the right; 6/7 of a whole number is never a half, so the
// nearest pixel is always plain. For example row 155: 140 + 30 = 170 and 230; row 121:
// 199.14 and 200.86, so 199 and 201.
struct RoofRow {
    const char* name;
    int y;
    int left;  // teal
    int right; // teal; maroon lies strictly between
};

// Rounds 6/7 (190 - y) to the nearest whole pixel in integers: adding 3 before dividing by 7 lifts
// fractions above one half to the next number. For y 121 this is (69 * 6 + 3) / 7 = 417 / 7 = 59,
// giving 199. It holds for y up to 190; below the base the numerator turns negative and the
// division would round the other way.
int roofEdgeLeft(int y)
{
    return 140 + ((190 - y) * 6 + 3) / 7;
}

// Where the chimney (x 218 to 227) covers the roof's rows, on either side of the middle.
bool covered(int x, int y)
{
    // Folds the left half onto the right one, so that a point is left out together with its mirror
    // image. For x 180 the fold gives 220, which lies in the chimney's columns, so 180 is skipped
    // as well although the roof shows there. Without this the symmetry check would compare roof
    // with chimney.
    const int right = std::max(x, 400 - x);
    return y < 171 && right >= 218 && right < 228;
}

TEST_F(Form1SceneTest, TheRoofIsOutlinedAtEveryCornerSymmetricAndFilled)
{
    // The scene alone: labels and pictures wait for the next repaint pass.
    form().Aufbau();
    const std::vector<RoofRow> rows{
        {"apex", 120, 200, 200},    {"below the apex", 121, 199, 201},
        {"halfway", 155, 170, 230}, {"a row above the base", 183, 146, 254},
        {"base", 190, 140, 260},
    };
    for (const RoofRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(hex(pixel(r.left, r.y)), hex(teal));
        EXPECT_EQ(hex(pixel(r.right, r.y)), hex(teal));
        // The neighbours just outside must not be teal, which fixes the outline to this very pixel
        // rather than to a thicker line. At the apex left and right are both 200, so the pixels
        // examined are 199 and 201.
        EXPECT_NE(hex(pixel(r.left - 1, r.y)), hex(teal));
        EXPECT_NE(hex(pixel(r.right + 1, r.y)), hex(teal));
        // Ties the formula to the values worked out by hand, because the loop over all rows below
        // relies on the formula alone.
        EXPECT_EQ(roofEdgeLeft(r.y), r.left);
    }
    // The base is teal along its whole length, unlike the rows above it with their maroon filling.
    // That is why the next loop stops before row 190; it starts after row 120 because the apex is
    // a single pixel, already checked above.
    for (int x = 140; x <= 260; ++x)
        ASSERT_EQ(hex(pixel(x, 190)), hex(teal)) << "the base at x = " << x;

    for (int y = 121; y < 190; ++y) {
        const int left = roofEdgeLeft(y);
        EXPECT_EQ(mismatches(QRect(QPoint(left, y), QPoint(400 - left, y)),
                             [&](int x, int) {
                                 // For a pixel hidden by the chimney the expected colour is
                                 // whatever is there, so the comparison passes and the chimney
                                 // does not count as a fault of the roof.
                                 if (covered(x, y))
                                     return pixel(x, y);
                                 return x == left || x == 400 - left ? teal : maroon;
                             }),
                  "")
            << "row " << y;
        // A distance of 61 reaches x 139 and 261, one pixel beyond the corners of the base, so the
        // surroundings next to the slopes have to be symmetric too.
        for (int dx = 0; dx <= 61; ++dx) {
            if (covered(200 - dx, y))
                continue;
            ASSERT_EQ(hex(pixel(200 - dx, y)), hex(pixel(200 + dx, y)))
                << "row " << y << ", " << dx << " off the middle";
        }
    }
}

struct ReadoutCase {
    const char* name;
    char separator;
    const char* energy;
    const char* power;
};

// Inherits the pixel helpers from Form1SceneTest and takes its case from WithParamInterface, so
// that the same checks run once for each decimal separator.
class Form1FirstPaintReadoutTest : public Form1SceneTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(Form1FirstPaintReadoutTest, FirstPaintWritesSetpointEnergyLossPowerAndTheHeatingButton)
{
    const ReadoutCase& c = GetParam();
    recreate(c.separator);
    // The stored caption is 10 and the stored spinner position 0, so the two values of 20 in this
    // test can only come from the paint.
    EXPECT_EQ(form().Label5.caption(), QStringLiteral("20"));
    EXPECT_EQ(form().Label16.caption(), QString::fromLatin1(c.energy));
    // With the comma the expected 0,0 kW equals the text stored in the window, so for the two
    // power labels it is the Point case that proves a write. The energy differs from its stored
    // text in both cases, because the paint writes two decimals.
    EXPECT_EQ(form().Label19.caption(), QString::fromLatin1(c.power));
    EXPECT_EQ(form().Label20.caption(), QString::fromLatin1(c.power));
    EXPECT_EQ(form().Button5.text(), QStringLiteral("0/I"));
    EXPECT_EQ(form().UpDown1.position(), 20);
}

INSTANTIATE_TEST_SUITE_P(Separators, Form1FirstPaintReadoutTest,
                         ::testing::Values(ReadoutCase{"Point", '.', "0.00 kWh", "0.0 kW"},
                                           ReadoutCase{"Comma", ',', "0,00 kWh", "0,0 kW"}),
                         caseName::FromParam());

TEST_F(Form1SceneTest, RepaintAfterStopEnablesTheHeatLossAnimationOnly)
{
    form().RadioButton2.setCheckMark(true);
    // Stopping has to switch both animations off first. Otherwise the checks after the repaint
    // could not tell a timer that was switched on from one that was never off.
    ASSERT_FALSE(form().Timer1.enabled());
    ASSERT_FALSE(form().Timer4.enabled());

    // As when the window system uncovers part of the window.
    form().invalidate(form().Label9.geometry());
    form().repaintNow();

    EXPECT_TRUE(form().Timer1.enabled());
    EXPECT_FALSE(form().Timer4.enabled());
    EXPECT_TRUE(state().Stopped);
}

TEST_F(Form1SceneTest, RepaintRefreshesTheReadoutsFromTheModel)
{
    state().EnergyKWh = 12.345678L;
    state().HeatLossKW = 1.26L;
    state().HeatingPowerKW = 1.8L;
    // A text the window never shows by itself: if the repaint left the button alone, the x would
    // remain and the last check would fail.
    form().Button5.setText(QStringLiteral("x"));

    // Only a small corner is marked for repainting, far from Button5 at (248, 384). The readouts
    // therefore have to be refreshed by any repaint, not just by one that covers them.
    form().invalidate(QRect(0, 0, 10, 10));
    form().repaintNow();

    EXPECT_EQ(form().Label16.caption(), QStringLiteral("12.35 kWh"));
    EXPECT_EQ(form().Label20.caption(), QStringLiteral("1.3 kW"));
    EXPECT_EQ(form().Label19.caption(), QStringLiteral("1.8 kW"));
    EXPECT_EQ(form().Button5.text(), QStringLiteral("0/I"));
}

struct SetpointCase {
    const char* name;
    long double setpoint;
    const char* caption;
    int position;
};

class Form1SetpointRepaintTest : public Form1SceneTest, public ::testing::WithParamInterface<SetpointCase> {};

TEST_P(Form1SetpointRepaintTest, RepaintShowsTheSetpointAndPutsItsSpinnerThere)
{
    const SetpointCase& c = GetParam();
    state().SetpointTemp = c.setpoint;
    form().invalidate(QRect(0, 0, 10, 10));
    form().repaintNow();
    EXPECT_EQ(form().UpDown1.position(), c.position);
    EXPECT_EQ(form().Label5.caption(), QString::fromLatin1(c.caption));
    // Moving the spinner must not feed its whole number back into the model: after the repaint the
    // spinner stands at 21 while the setpoint is still 21.7. The value is only kept, never
    // recomputed, so exact equality is right here.
    EXPECT_EQ(state().SetpointTemp, c.setpoint);
}

INSTANTIATE_TEST_SUITE_P(Setpoints, Form1SetpointRepaintTest,
                         ::testing::Values(SetpointCase{"UpperLimit", 25, "25", 25},
                                           SetpointCase{"LowerLimit", 15, "15", 15},
                                           // Truncated, not rounded: 21.7 stands at 21.
                                           SetpointCase{"FractionTruncated", 21.7L, "21.7", 21}),
                         caseName::FromParam());

TEST_F(Form1SceneTest, ScenePaintingDisablesTheDelayedPaintAndLeavesNavyPenAndGreyBrush)
{
    // The first paint has already switched Timer3 off, and it leaves its own pen and brush. Each
    // of the three is set to something else here, so the values checked below must come from this
    // call of Aufbau.
    form().Timer3.setEnabled(true);
    form().canvas().setPenColor(white);
    form().canvas().setBrushColor(red);

    form().Aufbau();

    EXPECT_FALSE(form().Timer3.enabled());
    EXPECT_EQ(hex(form().canvas().penColor()), hex(navy));
    EXPECT_EQ(hex(form().canvas().brushColor()), hex(grey));
}

// Switching the heating on by the button draws the right lamp with whatever pen the last
// drawing left on the canvas.
struct PenLeftCase {
    const char* name;
    // Has to leave HeatingOn false, because the test then clicks the button once and expects that
    // click to switch the heating on. The drawing it does decides which pen stays on the canvas.
    std::function<void(TForm1&)> drawBefore;
    tk::Color outline;
};

class Form1LampOutlineTest : public Form1SceneTest, public ::testing::WithParamInterface<PenLeftCase> {};

TEST_P(Form1LampOutlineTest, HeatingSwitchedOnByButtonOutlinesTheLampWithThePenLeftBehind)
{
    const PenLeftCase& c = GetParam();
    c.drawBefore(form());
    ASSERT_FALSE(state().HeatingOn);

    form().Button5Click();

    EXPECT_TRUE(state().HeatingOn);
    EXPECT_EQ(colourAt(rightLampCentre), hex(lime));
    EXPECT_EQ(colourAt(rightLampTop), hex(c.outline));
    EXPECT_EQ(colourAt({233, 205}), hex(c.outline)) << "left edge of the lamp";
}

INSTANTIATE_TEST_SUITE_P(PenLeftBy, Form1LampOutlineTest,
                         ::testing::Values(PenLeftCase{"ScenePainting",
                                                       [](TForm1& f) {
                                                           f.state().HeatingOn = false;
                                                           f.Aufbau();
                                                       },
                                                       navy},
                                           PenLeftCase{"IdleTickWithHeatingOff",
                                                       [](TForm1& f) {
                                                           // The heating is switched off before the tick here,
                                                           // so the tick itself runs with the heating off and
                                                           // leaves a grey pen.
                                                           f.state().HeatingOn = false;
                                                           f.Timer4Timer();
                                                       },
                                                       grey},
                                           PenLeftCase{"IdleTickThatWipedThePuff",
                                                       [](TForm1& f) {
                                                           // The order is the reverse of the case above: the
                                                           // tick runs with the heating still on and leaves the
                                                           // sky's colour in the pen. Only then is the flag
                                                           // cleared, as the test requires. Swapping the two
                                                           // lines would turn this into the grey case.
                                                           f.Timer4Timer();
                                                           f.state().HeatingOn = false;
                                                       },
                                                       sky},
                                           PenLeftCase{"FiringTickThatStartedTheExhaust",
                                                       [](TForm1& f) {
                                                           f.state().HeatingOn = false;
                                                           // Apart from this power the case is set up like
                                                           // IdleTickWithHeatingOff. The power alone, with the
                                                           // heating flag off, makes the tick leave a magenta
                                                           // pen instead of a grey one.
                                                           f.state().HeatingPower = 1800;
                                                           f.Timer4Timer();
                                                       },
                                                       magenta},
                                           PenLeftCase{"HeatLossTickThatDrewNewBlocks",
                                                       [](TForm1& f) {
                                                           f.state().HeatingOn = false;
                                                           f.Timer1Timer();
                                                       },
                                                       red}),
                         caseName::FromParam());

TEST_F(Form1SceneTest, HeatingButtonSwitchesOffThenOn)
{
    // Covers the chimney and a ring of one pixel around it, so that the check after the click sees
    // both a part that was not redrawn and a stroke that went too far. It also leaves the pen in
    // this colour; the navy outline of the lamp further down therefore shows that switching off
    // brings its own pen.
    paintArea(chimneyAsRedrawn.adjusted(-1, -1, 1, 1), untouched);

    form().Button5Click();
    EXPECT_FALSE(state().HeatingOn);
    EXPECT_EQ(form().Label8.caption(), QStringLiteral("OFF"));
    EXPECT_EQ(hex(form().Label8.fontColor()), hex(black));
    EXPECT_EQ(chimneyRepaintedOver(untouched), "");
    EXPECT_EQ(colourAt(rightLampCentre), hex(black));
    EXPECT_EQ(colourAt(rightLampTop), hex(navy));

    form().Button5Click();
    EXPECT_TRUE(state().HeatingOn);
    EXPECT_EQ(form().Label8.caption(), QStringLiteral("ON"));
    EXPECT_EQ(hex(form().Label8.fontColor()), hex(red));
    EXPECT_EQ(colourAt(rightLampCentre), hex(lime));
}

TEST_F(Form1SceneTest, HeatingButtonClickedByMouseSwitchesTheHeating)
{
    // Goes through the button itself and so also checks that its click is connected to the
    // handler, which a direct call of Button5Click does not.
    QTest::mouseClick(&form().Button5, Qt::LeftButton);
    EXPECT_FALSE(state().HeatingOn);
    EXPECT_EQ(form().Label8.caption(), QStringLiteral("OFF"));
}

struct HouseClickCase {
    const char* name;
    QPoint point;
    bool switches;
};

class Form1HouseClickTest : public Form1SceneTest, public ::testing::WithParamInterface<HouseClickCase> {};

// Only the house area itself switches: the labels and the trend arrow lying on it take
// their clicks themselves.
TEST_P(Form1HouseClickTest, ClickInTheHouseAreaSwitchesTheHeatingUnlessAControlLiesThere)
{
    const HouseClickCase& c = GetParam();
    paintArea(chimneyAsRedrawn.adjusted(-1, -1, 1, 1), untouched);
    // The area around the right lamp, 14 by 14 pixels, is wiped as well, so that the last check
    // can tell whether the click drew the lamp.
    paintArea(QRect(QPoint(231, 198), QPoint(244, 211)), untouched);

    clickAt(c.point);

    // The heating is on when a test starts, so a click that switches leaves it off and a click
    // caught by another control leaves it on.
    EXPECT_EQ(state().HeatingOn, !c.switches);
    EXPECT_EQ(form().Label8.caption(), c.switches ? QStringLiteral("OFF") : QStringLiteral("ON"));
    EXPECT_EQ(hex(form().Label8.fontColor()), hex(c.switches ? black : red));
    if (c.switches) {
        EXPECT_EQ(chimneyRepaintedOver(untouched), "");
    } else {
        EXPECT_EQ(colourAt({223, 140}), hex(untouched));
    }
    // This is where the house differs from Button5, whose click repaints the lamp at once. Here
    // the wiped colour must still be there after either kind of click.
    EXPECT_EQ(colourAt(rightLampCentre), hex(untouched)) << "the lamp waits for the heating animation";
}

// The four points all lie within the bounds of Label18, x 152 to 256 and y 168 to 264. What
// separates the cases is therefore only whether another control lies on top of it at that point.
INSTANTIATE_TEST_SUITE_P(Points, Form1HouseClickTest,
                         ::testing::Values(HouseClickCase{"House", house, true},
                                           HouseClickCase{"RoomTemperatureReadout", {200, 234}, false},
                                           HouseClickCase{"TrendArrow", {165, 230}, false},
                                           HouseClickCase{"DegreeSign", {235, 234}, false}),
                         caseName::FromParam());

TEST_F(Form1SceneTest, SecondClickOnTheHouseSwitchesTheHeatingBackOn)
{
    clickAt(house);
    clickAt(house);
    EXPECT_TRUE(state().HeatingOn);
    EXPECT_EQ(form().Label8.caption(), QStringLiteral("ON"));
    EXPECT_EQ(hex(form().Label8.fontColor()), hex(red));
}

// Two ways call a handler directly and two send a mouse click. The direct ones show what the
// handlers do, the clicks that the button and the area over the sun lead to them.
enum class SunSwitch { Button4Click, Label22Click, MouseOnTheButton, MouseOnTheSun };

struct SunSwitchCase {
    const char* name;
    SunSwitch how;
};

class Form1SunSwitchTest : public Form1SceneTest, public ::testing::WithParamInterface<SunSwitchCase> {
protected:
    void switchSun()
    {
        switch (GetParam().how) {
        case SunSwitch::Button4Click:
            form().Button4Click();
            break;
        case SunSwitch::Label22Click:
            form().Label22Click();
            break;
        case SunSwitch::MouseOnTheButton:
            QTest::mouseClick(&form().Button4, Qt::LeftButton);
            break;
        case SunSwitch::MouseOnTheSun:
            // The centre lies inside Label22, which covers x 59 to 104 and y 32 to 80, so the
            // click arrives at that label.
            clickAt(sunCentre);
            break;
        }
    }
};

TEST_P(Form1SunSwitchTest, EachSwitchTurnsTheDiscYellowThenGreyAndStopsTheDelayedPaint)
{
    // The first paint left Timer3 off, so it is switched on again to give the click something to
    // stop. The white pen makes sure that the navy outline below is the handler's own choice and
    // not a leftover.
    form().Timer3.setEnabled(true);
    form().canvas().setPenColor(white);

    switchSun();
    EXPECT_TRUE(state().SunOn);
    EXPECT_FALSE(form().Timer3.enabled());
    EXPECT_EQ(colourAt(sunCentre), hex(yellow));
    EXPECT_EQ(colourAt(sunTop), hex(navy));

    switchSun();
    EXPECT_FALSE(state().SunOn);
    // Switched off means a grey disc, not the bare sky that the first paint leaves at this place.
    EXPECT_EQ(colourAt(sunCentre), hex(grey));
    EXPECT_EQ(colourAt(sunTop), hex(navy));
}

INSTANTIATE_TEST_SUITE_P(Switches, Form1SunSwitchTest,
                         ::testing::Values(SunSwitchCase{"Button4Click", SunSwitch::Button4Click},
                                           SunSwitchCase{"Label22Click", SunSwitch::Label22Click},
                                           SunSwitchCase{"MouseOnTheButton", SunSwitch::MouseOnTheButton},
                                           SunSwitchCase{"MouseOnTheSun", SunSwitch::MouseOnTheSun}),
                         caseName::FromParam());

TEST_F(Form1SceneTest, SunClickWhileTheUValueTableIsShownOnlyHidesTheTable)
{
    // The table covers x 59 to 355 and y 0 to 208 and so lies over the sun's centre. The click
    // below must end at the table; had it gone through, the disc would be yellow instead of sky.
    form().Label11Click();
    ASSERT_TRUE(form().Memo2.isVisible());

    clickAt(sunCentre);

    EXPECT_FALSE(form().Memo2.isVisible());
    EXPECT_FALSE(state().SunOn);
    EXPECT_EQ(colourAt(sunCentre), hex(sky));
}

} // namespace
