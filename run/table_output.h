// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/output.h"
#include "run/simulation.h"

#include <string>

// The table (see core/file_formats.h): a row at the start and after every `every` simulated minutes.
class TableOutput : public RunObserver {
public:
    TableOutput(Output& output, char decimalSeparator, long every);

    bool start(const RoomState& state) override;
    bool tick(const RoomState& state, long minute, bool recordRowDue) override;

private:
    Output& m_output;
    char m_decimalSeparator;
    long m_every;
    std::string m_row; // reused, so a row costs no allocation
};
