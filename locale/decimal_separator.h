// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's decimal separator from the regional settings, a point or a comma. The window
// and the simulator read it the same way, so both write the same numbers.
char userDecimalSeparator();
