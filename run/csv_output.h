// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/output.h"
#include "run/simulation.h"

// The run as CSV (see core/file_formats.h): a row at the start and after every `every` simulated minutes.
class CsvOutput : public RunObserver {
public:
    CsvOutput(Output& output, long every);

    bool start(const RoomState& state) override;
    bool tick(const RoomState& state, long minute, bool recordRowDue) override;

private:
    Output& m_output;
    long m_every;
};
