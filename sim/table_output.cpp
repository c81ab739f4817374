// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/table_output.h"

#include "model/number_format.h"

// Writes a run as table rows: the separator line, the header and a row for minute 0, then one row
// per due tick, with a failed write handed back as false.
std::string tableRowLine(const RoomState& state, long minute, char decimalSeparator)
{
    // The separator goes before each value, so the clock comes first without one and no row ends
    // in one.
    const auto field = [decimalSeparator](long double value, int decimals) {
        return ';' + formatFixed(value, decimals, decimalSeparator);
    };
    // SunFactor starts at 0.5 whatever the switch says; after a step it is that step's gain.
    const long double sunKW = state.SunOn ? state.SunFactor : 0.0L;
    return clockText(minute) + field(minute / 60.0L, 4) + field(state.RoomTemp, 2) + field(state.HeatingPowerKW, 3)
        + field(state.HeatLossKW, 3) + field(sunKW, 3) + field(state.EnergyKWh, 3) + field(state.Co2PerDay, 2) + "\r\n";
}

TableOutput::TableOutput(Output& output, char decimalSeparator, long every)
    : m_output(output)
    , m_decimalSeparator(decimalSeparator)
    , m_every(every)
{
}

bool TableOutput::start(const RoomState& state)
{
    return m_output.write(TableSeparatorLine) && m_output.write(TableHeaderLine)
        && m_output.write(tableRowLine(state, 0, m_decimalSeparator));
}

bool TableOutput::tick(const RoomState& state, long minute, bool)
{
    // A minute between rows counts as success: with m_every at 15, minute 16 writes nothing and
    // returns true.
    return minute % m_every != 0 || m_output.write(tableRowLine(state, minute, m_decimalSeparator));
}
