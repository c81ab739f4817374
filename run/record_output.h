// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/output.h"
#include "run/simulation.h"

#include <string>

// The run as the window records it in "tl.txt" when RECORD is switched on before the first
// tick: the header, a first row with the start values, then a row at every minute 30 and 0.
class RecordOutput : public RunObserver {
public:
    RecordOutput(Output& output, char decimalSeparator);

    bool start(const RoomState& state) override;
    bool tick(const RoomState& state, long minute, bool recordRowDue) override;

private:
    Output& m_output;
    char m_decimalSeparator;
    std::string m_row; // reused, so a row costs no allocation
};
