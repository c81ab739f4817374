// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/case_name.h"
#include "window/window_placement.h"

#include <gtest/gtest.h>

namespace {

using caseName::PrintTo;

struct PlacementCase {
    const char* name;
    QRect available;
    QPoint expected;
};

class WindowPlacementTest : public testing::TestWithParam<PlacementCase> {};

// The stored window: 682 x 451 at (461, 137).
TEST_P(WindowPlacementTest, MovesTheLeastThatMakesTheWindowFit)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(fittedPosition(QRect(461, 137, 682, 451), c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPlacementTest,
                         testing::Values(PlacementCase{"FitsUnchanged", {0, 0, 1280, 1024}, {461, 137}},
                                         PlacementCase{"FitsExactly", {0, 0, 1143, 588}, {461, 137}},
                                         // 1024 - 682 = 342; 768 - 451 = 317 leaves the top where it is.
                                         PlacementCase{"ProjectorCutsTheRightEdge", {0, 0, 1024, 768}, {342, 137}},
                                         // A panel of 40 pixels at the bottom: 560 - 451 = 109.
                                         PlacementCase{"PanelBelow", {0, 0, 800, 560}, {118, 109}},
                                         PlacementCase{"PanelAtTheTopLeft", {500, 200, 1000, 800}, {500, 200}},
                                         // Larger than the screen: the title bar and the left edge stay reachable.
                                         PlacementCase{"SmallerThanTheWindow", {0, 0, 640, 400}, {0, 0}},
                                         PlacementCase{"SecondScreenToTheRight", {1920, 0, 1024, 768}, {1920, 137}}),
                         caseName::FromParam());

} // namespace
