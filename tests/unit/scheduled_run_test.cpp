// SPDX-License-Identifier: GPL-3.0-or-later
// A scheduled run's changes over several days: a daily routine comes back every day, a
// one-off change is made once, and each takes effect from the tick after its minute.
#include "core/scheduled_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr long Days = 4;

// The setpoint each tick ran with: the one set at the last change before it.
std::vector<int> setpointsOfTicks(std::vector<Change> changes, std::vector<Change> daily)
{
    ScheduledRun run(RoomState{}, std::move(changes), std::move(daily));
    std::vector<int> setpoints{positionOf(run.state(), Input::Setpoint)};
    while (run.minute() < Days * MinutesPerDay) {
        run.step([&setpoints](const RoomState& state, long, bool) {
            setpoints.push_back(positionOf(state, Input::Setpoint));
            return true;
        });
    }
    return setpoints;
}

// Night setback from 22:00 to 6:00 from the first evening on, the room's start setpoint
// until then.
int nightSetback(long minute)
{
    const long before = minute - 1; // the clock when the setting the tick used was made
    const long clock = before % MinutesPerDay;
    const bool night = before >= 22 * 60 && (clock >= 22 * 60 || clock < 6 * 60);
    return night ? 16 : 20;
}

TEST(ScheduledRun, ADailyRoutineComesBackEveryDay)
{
    const std::vector<int> seen
        = setpointsOfTicks({}, {{6 * 60, {Input::Setpoint, 20}}, {22 * 60, {Input::Setpoint, 16}}});
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(Days * MinutesPerDay + 1));
    for (long minute = 1; minute < static_cast<long>(seen.size()); ++minute)
        ASSERT_EQ(seen[static_cast<std::size_t>(minute)], nightSetback(minute)) << "tick " << minute;
}

// A one-off change on the third day wins over the routine at its minute and lasts until the
// routine's next change.
TEST(ScheduledRun, AOneOffChangeComesOnceAndWinsAtItsMinute)
{
    const long party = 2 * MinutesPerDay + 22 * 60;
    const std::vector<int> seen = setpointsOfTicks({{party, {Input::Setpoint, 23}}},
                                                   {{6 * 60, {Input::Setpoint, 20}}, {22 * 60, {Input::Setpoint, 16}}});
    for (long minute = 1; minute < static_cast<long>(seen.size()); ++minute) {
        const bool partying = minute > party && minute <= party + 8 * 60;
        ASSERT_EQ(seen[static_cast<std::size_t>(minute)], partying ? 23 : nightSetback(minute)) << "tick " << minute;
    }
}

} // namespace
