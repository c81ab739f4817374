// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/case_name.h"
#include "tests/support/window/form1_fixture.h"
#include "tests/support/window/scene_palette.h"

#include <QRect>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using caseName::PrintTo;

using namespace palette;

// A heater that delivers power, and one that does not (below 1 W).
constexpr long double firing = 1800;
constexpr long double idle = 0;

// The tests call the timer handlers by hand and then read the form's pixels: Timer1Timer moves the
// heat-loss blocks, Timer4Timer draws lamps, exhaust, puffs and the frost warning. The area checks
// return text, empty when all is right, so comparing with "" makes a failure list the offending
// pixels.
class Form1AnimationTest : public Form1Test {
protected:
    // The colour is turned into text so that a failed comparison prints something readable.
    std::string colourAt(int x, int y) const { return hex(pixel(x, y)); }

    // The pixels of area for which ok(x, y) fails, at most a few of them.
    std::string wrongPixels(const QRect& area, const std::function<bool(int, int)>& ok) const
    {
        // Only the first three wrong pixels are described, but every one is counted, since the
        // increment is part of the condition. Forty wrong pixels give "40 wrong: " and three
        // entries.
        std::string found;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!ok(x, y) && ++count <= 3)
                    found.append(pixelText(x, y, pixel(x, y))).append("; ");
            }
        }
        return count == 0 ? std::string() : std::to_string(count) + " wrong: " + found;
    }

    // Empty when the whole area has the colour; a test that expects the area to be disturbed
    // compares with != "" instead.
    std::string notAll(const QRect& area, tk::Color colour) const
    {
        return wrongPixels(area, [&](int x, int y) { return pixel(x, y) == colour; });
    }

    // The heat-loss strip right of the house holds red exactly in the 6 by 6 blocks with
    // these left edges, top y 240.
    std::string lossBlocksAt(const std::vector<int>& lefts) const
    {
        // A QRect built from two points includes both corners. The area is larger than the blocks'
        // rows, 240 to 245, so stray red above or below them is found too.
        return wrongPixels(QRect(QPoint(250, 236), QPoint(335, 250)), [&](int x, int y) {
            const bool inBlock = y >= 240 && y <= 245
                && std::ranges::any_of(lefts, [x](int left) { return x >= left && x <= left + 5; });
            // Comparing the two conditions catches both faults: a block pixel that is not red, and
            // red where no block should be.
            return (pixel(x, y) == red) == inBlock;
        });
    }

    // The chimney holds magenta exactly in the 6 by 6 exhaust blocks with these top edges,
    // x 220 to 225. Rows above 108 are left out: a puff may lie there.
    std::string exhaustBlocksAt(const std::vector<int>& tops) const
    {
        return wrongPixels(QRect(QPoint(218, 108), QPoint(227, 169)), [&](int x, int y) {
            // A block may be cut by the area's upper edge: with top 106 it covers rows 106 to 111,
            // of which 108 to 111 are checked.
            const bool inBlock
                = x >= 220 && x <= 225 && std::ranges::any_of(tops, [y](int top) { return y >= top && y <= top + 5; });
            return (pixel(x, y) == magenta) == inBlock;
        });
    }

    void setHeater(long double power, bool on)
    {
        state().HeatingPower = power;
        state().HeatingOn = on;
    }

    // Covers both lamps with one colour before a tick, so that a lamp the tick does not draw can
    // be recognised afterwards.
    void paintLamps(tk::Color colour)
    {
        form().canvas().setPenColor(colour);
        form().canvas().setBrushColor(colour);
        form().canvas().rectangle(216, 196, 248, 214);
    }
};

TEST_F(Form1AnimationTest, HeatLossBlocksStartRightOfTheWallAndMoveOnePixelPerTick)
{
    // The cycle must begin at step 0, because the tick at that step draws new blocks instead of
    // moving old ones.
    ASSERT_EQ(form().animation().LossAnimStep, 0);

    form().Timer1Timer();
    EXPECT_EQ(lossBlocksAt({255, 275, 295}), "") << "blocks drawn at step 0";

    // Twenty moves of one pixel equal the spacing of the blocks, so they end at 275, 295 and 315.
    for (int n = 1; n <= 20; ++n) {
        form().Timer1Timer();
        EXPECT_EQ(lossBlocksAt({255 + n, 275 + n, 295 + n}), "") << "after the move of step " << n;
    }
    // One drawing tick and twenty moves make 21.
    EXPECT_EQ(form().animation().LossAnimStep, 21);

    // The 22nd tick starts the next cycle; the block that arrived at 315 stays for good.
    form().Timer1Timer();
    EXPECT_EQ(form().animation().LossAnimStep, 1);
    // The new blocks at 275 and 295 cover two that had arrived there. Nothing covers the third, so
    // four are visible.
    EXPECT_EQ(lossBlocksAt({255, 275, 295, 315}), "") << "second cycle drawn";
    for (int n = 1; n <= 3; ++n)
        form().Timer1Timer();
    // Only the three new blocks have moved by 3; the one at 315 no longer belongs to a cycle.
    EXPECT_EQ(lossBlocksAt({258, 278, 298, 315}), "") << "second cycle moving";
}

// `moves` decides both expectations, the step counter and the place of the blocks.
struct LossCase {
    const char* name;
    long double loss;
    bool moves;
};

class Form1HeatLossSignTest : public Form1AnimationTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(Form1HeatLossSignTest, BlocksMoveUnlessTheRoomGainsHeat)
{
    const LossCase& c = GetParam();
    // The blocks have to be drawn before the loss changes, since a negative loss at a cycle start
    // draws none and there would be nothing to see freeze.
    form().Timer1Timer();

    state().HeatLossKW = c.loss;
    for (int i = 0; i < 5; ++i)
        form().Timer1Timer();

    // One drawing tick and five moves give step 6 and shift 255 to 260. With a negative loss the
    // counter stays at 1 and the blocks remain where they were drawn; they are not wiped.
    EXPECT_EQ(form().animation().LossAnimStep, c.moves ? 6 : 1);
    EXPECT_EQ(lossBlocksAt(c.moves ? std::vector{260, 280, 300} : std::vector{255, 275, 295}), "");
}

INSTANTIATE_TEST_SUITE_P(Losses, Form1HeatLossSignTest,
                         ::testing::Values(LossCase{"NegativeFreezes", -0.1L, false}, LossCase{"ZeroAnimates", 0, true},
                                           LossCase{"PositiveAnimates", 0.8L, true}),
                         caseName::FromParam());

TEST_F(Form1AnimationTest, NegativeLossDrawsNoBlocksAtACycleStart)
{
    // Set before the first tick, unlike in the parameterised test, so the cycle never begins: the
    // strip stays free of red and the step stays 0.
    state().HeatLossKW = -0.1L;
    form().Timer1Timer();
    EXPECT_EQ(lossBlocksAt({}), "");
    EXPECT_EQ(form().animation().LossAnimStep, 0);
}

// Fill and outline are separate because they change on different conditions: the right lamp's fill
// follows `heatingOn`, while its outline follows the power.
struct LampCase {
    const char* name;
    long double power;
    bool heatingOn;
    tk::Color leftFill;
    tk::Color leftOutline;
    tk::Color rightFill;
    tk::Color rightOutline;
};

class Form1LampTest : public Form1AnimationTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(Form1LampTest, TickShowsTheHeaterStateInTheLamps)
{
    const LampCase& c = GetParam();
    // Without this known colour, a tick that draws nothing could not be told from one that redraws
    // the same lamps.
    paintLamps(untouched);
    setHeater(c.power, c.heatingOn);

    form().Timer4Timer();

    // Each lamp is sampled at two points, one inside and one on the outline; the right lamp's
    // points lie 13 pixels further right.
    EXPECT_EQ(colourAt(225, 205), hex(c.leftFill)) << "left lamp";
    EXPECT_EQ(colourAt(224, 200), hex(c.leftOutline)) << "left lamp's outline";
    EXPECT_EQ(colourAt(238, 205), hex(c.rightFill)) << "right lamp";
    EXPECT_EQ(colourAt(237, 200), hex(c.rightOutline)) << "right lamp's outline";
}

// The rows at 0.5 W and 1 W enclose the limit between idle and firing. In the idle rows only the
// right fill depends on the switch, lime for on and black for off.
INSTANTIATE_TEST_SUITE_P(HeaterStates, Form1LampTest,
                         ::testing::Values(LampCase{"IdleHeatingOn", idle, true, grey, grey, lime, grey},
                                           LampCase{"IdleHeatingOff", idle, false, grey, grey, black, grey},
                                           LampCase{"HalfAWattIsIdle", 0.5L, true, grey, grey, lime, grey},
                                           LampCase{"FiringHeatingOn", firing, true, amber, white, lime, white},
                                           LampCase{"OneWattIsFiring", 1, true, amber, white, lime, white},
                                           // Switched off, still firing until the next thermal step.
                                           LampCase{"FiringHeatingOff", firing, false, untouched, untouched, untouched,
                                                    untouched}),
                         caseName::FromParam());

TEST_F(Form1AnimationTest, ExhaustBlocksRiseThroughTheChimneyInSeventeenTickCycles)
{
    setHeater(firing, true);
    // At step 0 the next firing tick draws the blocks; later ticks of the cycle raise them.
    ASSERT_EQ(form().animation().ChimneyAnimStep, 0);

    form().Timer4Timer();
    EXPECT_EQ(exhaustBlocksAt({154, 138, 122}), "") << "blocks drawn at the first firing tick";

    // The blocks are 16 pixels apart, so sixteen rises bring them to 138, 122 and 106.
    for (int m = 1; m <= 16; ++m) {
        form().Timer4Timer();
        EXPECT_EQ(exhaustBlocksAt({154 - m, 138 - m, 122 - m}), "") << "after the rise of step " << m;
    }
    EXPECT_EQ(form().animation().ChimneyAnimStep, 17);

    // 17 firing ticks after the first one the next three are drawn; the top one stays.
    form().Timer4Timer();
    EXPECT_EQ(form().animation().ChimneyAnimStep, 1);
    // New blocks cover the old ones at 138 and 122. The one at 106 has no successor on top of it
    // and stays visible.
    EXPECT_EQ(exhaustBlocksAt({154, 138, 122, 106}), "") << "second cycle drawn";
}

TEST_F(Form1AnimationTest, PuffsStayInTheirBoxAboveTheChimney)
{
    // A fixed seed makes the puffs' places and sizes repeat, which the exact limits at the end of
    // the test rely on.
    form().random().seed(20240611);
    setHeater(firing, true);
    const QRect box(QPoint(215, 71), QPoint(236, 107));
    // The margin of 15 pixels on each side is where a puff drawn outside its box would show.
    const QRect around = box.adjusted(-15, -15, 15, 15);
    // Exhaust blocks rise to the chimney top, partly into the puff's box.
    const QRect exhaustColumn(QPoint(220, 100), QPoint(225, 169));
    // The limits start beyond any possible result, so the first puff replaces all four.
    int left = 1000, right = 0, top = 1000, bottom = 0;
    int puffs = 0;

    for (int tick = 0; tick < 4000; ++tick) {
        form().Timer4Timer();
        const SceneAnimation& a = form().animation();
        if (!a.PuffShown || a.PuffTick)
            continue; // no new puff on this tick
        ++puffs;
        // `PuffX` is the left edge, but `PuffY` is the bottom one: the puff reaches up from it by
        // `PuffH`. The right and bottom values lie one past the last pixel.
        left = std::min(left, a.PuffX);
        right = std::max(right, a.PuffX + a.PuffW);
        top = std::min(top, a.PuffY - a.PuffH);
        bottom = std::max(bottom, a.PuffY);
        ASSERT_GE(a.PuffW, 3);
        ASSERT_GE(a.PuffH, 3);
        // Only the puff colours count, so the scenery around the box does not matter. Magenta
        // inside the exhaust column is excused because it may belong to a rising block; lime has
        // no such exception.
        const std::string stray = wrongPixels(around, [&](int x, int y) {
            const tk::Color here = pixel(x, y);
            const bool puffColour = here == lime || (here == magenta && !exhaustColumn.contains(x, y));
            return !puffColour || box.contains(x, y);
        });
        ASSERT_EQ(stray, "") << "puff " << a.PuffX << "," << a.PuffY << " " << a.PuffW << "x" << a.PuffH;
    }

    // A new puff comes on every fourth firing tick, 4000 / 4.
    EXPECT_EQ(puffs, 1000);
    // The puffs reach every edge of the box, and none goes beyond: x 215..237, y 71..108
    // from corner to corner.
    EXPECT_EQ(left, 215);
    EXPECT_EQ(right, 237);
    EXPECT_EQ(top, 71);
    EXPECT_EQ(bottom, 108);
}

TEST_F(Form1AnimationTest, PuffIsShownForTwoTicksThenWipedForTwo)
{
    form().random().seed(7);
    setHeater(firing, true);
    const QRect box(QPoint(215, 71), QPoint(236, 107));
    std::vector<bool> shown;
    for (int tick = 0; tick < 8; ++tick) {
        form().Timer4Timer();
        // The condition fails on lime pixels, so a text that is not empty means that some lime,
        // and therefore a puff, is in the box.
        shown.push_back(!wrongPixels(box, [&](int x, int y) { return pixel(x, y) != lime; }).empty());
    }
    // The first wipe (tick 2) uses the start values, all 0; the first puff comes on tick 4.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, false, false, true}));
}

TEST_F(Form1AnimationTest, IdleTickWipesThePuffAndRepaintsTheChimney)
{
    form().random().seed(99);
    setHeater(firing, true);
    // The fourth tick is the one that shows the first puff. By then the exhaust has been drawn
    // once and raised three times, from 154 to 151.
    for (int tick = 0; tick < 4; ++tick)
        form().Timer4Timer();
    const SceneAnimation& a = form().animation();
    ASSERT_TRUE(a.PuffShown);
    // The corners are inclusive in a QRect, so one is taken off the right and bottom edges.
    const QRect puff(QPoint(a.PuffX, a.PuffY - a.PuffH), QPoint(a.PuffX + a.PuffW - 1, a.PuffY - 1));
    // Makes sure there is something to wipe; otherwise the check after the idle tick would pass
    // without proving anything.
    ASSERT_NE(notAll(puff, sky), "") << "a puff is on screen";
    ASSERT_EQ(exhaustBlocksAt({151, 135, 119}), "") << "exhaust in the chimney";

    state().HeatingPower = idle;
    form().Timer4Timer();

    EXPECT_EQ(notAll(puff, sky), "") << "puff wiped";
    // The wipe comes after the chimney and may cut into its top.
    const QRect chimney(QPoint(218, 105), QPoint(227, 169));
    // The order of the choices matters: a pixel that belongs to the wiped puff is sky even on the
    // chimney, then the border is navy and the inside grey.
    const std::string chimneyWrong = wrongPixels(chimney, [&](int x, int y) {
        const bool edge = x == chimney.left() || x == chimney.right() || y == chimney.top() || y == chimney.bottom();
        return pixel(x, y) == (puff.contains(x, y) ? sky : edge ? navy : grey);
    });
    EXPECT_EQ(chimneyWrong, "") << "chimney repainted from y 105 to 169";
    // Four firing ticks had been counted, and the idle tick adds none.
    EXPECT_EQ(a.ChimneyAnimStep, 4) << "the exhaust cycle waits while the heater is idle";
    // The idle tick removes the puff's pixels but leaves this flag set, so the flag alone does not
    // tell what is on screen.
    EXPECT_TRUE(a.PuffShown);
}

struct FrostCase {
    const char* name;
    long double roomTemp;
    long double power;
    bool warning;
};

class Form1FrostWarningTest : public Form1AnimationTest, public ::testing::WithParamInterface<FrostCase> {};

TEST_P(Form1FrostWarningTest, WarningShowsBelowThreeDegreesOnEveryTick)
{
    const FrostCase& c = GetParam();
    // The label starts in the opposite state, so the test passes only if the tick itself sets it,
    // whether to show or to hide.
    form().Label21.setVisible(!c.warning);
    state().RoomTemp = c.roomTemp;
    state().HeatingPower = c.power;

    form().Timer4Timer();

    EXPECT_EQ(form().Label21.isVisible(), c.warning);
}

// Exactly 3.0 degrees gives no warning. Each temperature is tried idle and firing, because the
// tick draws different things in those two states and the label must not depend on which.
INSTANTIATE_TEST_SUITE_P(Temperatures, Form1FrostWarningTest,
                         ::testing::Values(FrostCase{"BelowThreeIdle", 2.9L, idle, true},
                                           FrostCase{"ThreeIdle", 3.0L, idle, false},
                                           FrostCase{"BelowThreeFiring", 2.9L, firing, true},
                                           FrostCase{"ThreeFiring", 3.0L, firing, false}),
                         caseName::FromParam());

} // namespace
