// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/reliability/room_invariants.h"

#include <cmath>

namespace {

// Checks a room state field by field and reports the first value out of range. This helper rejects
// NaN and infinity as well as fractions, which the clock checks rely on.
bool isWhole(long double value)
{
    return std::isfinite(value) && std::floor(value) == value;
}

} // namespace

testing::AssertionResult roomIsSound(const RoomState& state)
{
    // Written so that NaN fails too.
    if (!(state.HeatingPower >= 0.0L && state.HeatingPower <= 16000.0L))
        return testing::AssertionFailure() << "HeatingPower is " << static_cast<double>(state.HeatingPower);
    // 59 passes, while 59.5 is not whole and 60 is too large.
    if (!isWhole(state.SimMinute) || state.SimMinute < 0.0L || state.SimMinute > 59.0L)
        return testing::AssertionFailure() << "SimMinute is " << static_cast<double>(state.SimMinute);
    // Hours have no upper bound, so 30 passes.
    if (!isWhole(state.SimHour) || state.SimHour < 0.0L)
        return testing::AssertionFailure() << "SimHour is " << static_cast<double>(state.SimHour);
    return testing::AssertionSuccess();
}
