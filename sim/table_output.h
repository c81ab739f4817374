// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/output.h"
#include "sim/simulation.h"

#include <string>
#include <string_view>

// Every quantity of the run as semicolon-separated columns with CR LF line ends. The first
// line, "sep=;", makes Excel split the columns whatever its regional list separator; the
// header is ASCII because Excel misreads UTF-8 without a byte-order mark and ignores
// "sep=" after one.
inline constexpr std::string_view TableSeparatorLine = "sep=;\r\n";
inline constexpr std::string_view TableHeaderLine
    = "Time (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);Energy (kWh);CO2 (kg/day)\r\n";

// One row: the clock, then hours, room, heating, heat loss, sun, energy and CO2 rate.
std::string tableRowLine(const RoomState& state, long minute, char decimalSeparator);

// A row at the start and after every `every` simulated minutes.
class TableOutput : public RunObserver {
public:
    TableOutput(Output& output, char decimalSeparator, long every);

    bool start(const RoomState& state) override;
    bool tick(const RoomState& state, long minute, bool recordRowDue) override;

private:
    Output& m_output;
    char m_decimalSeparator;
    long m_every;
};
