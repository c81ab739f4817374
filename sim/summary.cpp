// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/summary.h"

#include "core/model_step.h"
#include "core/number_format.h"
#include "run/simulation.h"

#include <algorithm>
#include <array>

namespace {

// Gathers a run's totals and writes them as a summary or as a row of a sweep's table. Totals
// watches the ticks, keeping extremes, minute counts and the last state, and result turns these
// into a RunSummary once the run is over. fieldsOf is the single list of names, values and
// decimals behind the summary, the sweep's header and its rows, which keeps their columns in step.
class Totals : public RunObserver {
public:
    bool start(const RoomState& state) override
    {
        // The starting temperature counts for the extremes, though it adds no minute to the
        // counts.
        m_summary.lowestRoom = m_summary.highestRoom = state.RoomTemp;
        return true;
    }

    // Each tick stands for the minute it simulated.
    bool tick(const RoomState& state, long minute, bool) override
    {
        m_summary.lowestRoom = std::min(m_summary.lowestRoom, state.RoomTemp);
        m_summary.highestRoom = std::max(m_summary.highestRoom, state.RoomTemp);
        // A room exactly on the band's lower edge is not counted.
        if (state.RoomTemp < state.SetpointTemp - ThermostatBandHalfWidth)
            ++m_minutesBelowBand;
        if (state.RoomTemp < FrostWarningBelow)
            ++m_minutesBelowFrost;
        // Copied at each tick, since the observer is not told which one is the last.
        m_last = state;
        m_minutes = minute;
        return true;
    }

    // Needs at least one tick, because the hours are a divisor. 90 minutes give 1.5 hours, and 3
    // kWh over them a mean of 2 kW.
    RunSummary result(std::optional<long double> price)
    {
        m_summary.hours = m_minutes / 60.0L;
        // The counter does not have to start at zero, so its starting value is taken off.
        m_summary.energyKWh = m_last.EnergyKWh - RoomState::CounterStart;
        m_summary.meanHeatingKW = m_summary.energyKWh / m_summary.hours;
        m_summary.co2AtEnd = m_last.Co2PerDay;
        m_summary.hoursBelowBand = m_minutesBelowBand / 60.0L;
        m_summary.hoursBelowFrost = m_minutesBelowFrost / 60.0L;
        // Without a price the cost stays empty, and fieldsOf leaves the field out.
        if (price)
            m_summary.cost = m_summary.energyKWh * *price;
        return m_summary;
    }

private:
    RunSummary m_summary;
    RoomState m_last;
    long m_minutes = 0;
    long m_minutesBelowBand = 0;
    long m_minutesBelowFrost = 0;
};

struct Field {
    const char* name;
    long double value;
    int decimals;
};

// The order here is the order of the output. The optional cost comes last, so it moves no other
// column.
std::vector<Field> fieldsOf(const RunSummary& s)
{
    std::vector<Field> fields{{"hours (h)", s.hours, 2},
                              {"energy (kWh)", s.energyKWh, 3},
                              {"mean heating power (kW)", s.meanHeatingKW, 3},
                              {"CO2 rate at the end (kg/day)", s.co2AtEnd, 2},
                              {"lowest room temperature (deg C)", s.lowestRoom, 2},
                              {"highest room temperature (deg C)", s.highestRoom, 2},
                              {"hours below the setpoint band (h)", s.hoursBelowBand, 2},
                              {"hours below 3 deg C (h)", s.hoursBelowFrost, 2}};
    if (s.cost)
        fields.push_back({"cost", *s.cost, 2});
    return fields;
}

// CSV keeps the full value and ignores both the field's decimals and the separator.
std::string number(const Field& field, bool csv, char decimalSeparator)
{
    return csv ? formatRoundTrip(field.value) : formatFixed(field.value, field.decimals, decimalSeparator);
}

} // namespace

RunSummary summarize(const RoomRun& run, std::optional<long double> price)
{
    // The result of simulate can be ignored, as Totals never stops a run.
    Totals totals;
    simulate(run, totals);
    return totals.result(price);
}

std::string summaryText(const RunSummary& summary, char decimalSeparator)
{
    std::string text;
    for (const Field& field : fieldsOf(summary))
        text.append(field.name).append(": ").append(number(field, false, decimalSeparator)) += '\n';
    return text;
}

std::string sweepHeader(const std::vector<Sweep>& sweeps, bool withCost, bool csv)
{
    const char separator = csv ? ',' : ';';
    std::string header;
    for (const Sweep& sweep : sweeps) {
        const InputRule& rule = ruleOf(sweep.input);
        header.append(rule.name).append(" (").append(rule.unit).append(")") += separator;
    }
    // Only the field names of this summary are used. Setting a cost, even 0, makes its column
    // appear; withCost has to agree with the rows, or they and the header differ in length.
    RunSummary shape;
    if (withCost)
        shape.cost = 0;
    for (const Field& field : fieldsOf(shape))
        header.append(field.name) += separator;
    // Each field added a separator, and the last one has to go.
    header.pop_back();
    return header.append(csv ? "\n" : "\r\n");
}

std::string sweepRow(const std::vector<int>& positions, const std::vector<Sweep>& sweeps, const RunSummary& summary,
                     bool csv, char decimalSeparator)
{
    const char separator = csv ? ',' : ';';
    std::string row;
    // positions needs an entry for each sweep, in the same order.
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
        const InputRule& rule = ruleOf(sweeps[i].input);
        const long double value = inputValue(rule.input, positions[i]);
        // Outside CSV, an input with one position per unit is written whole, as 20, and a finer
        // one with one decimal, as 1.2.
        row += (csv ? formatRoundTrip(value) : formatFixed(value, rule.positionsPerUnit == 1 ? 0 : 1, decimalSeparator))
            + separator;
    }
    for (const Field& field : fieldsOf(summary))
        row += number(field, csv, decimalSeparator) + separator;
    row.pop_back();
    return row.append(csv ? "\n" : "\r\n");
}
