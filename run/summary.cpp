// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/summary.h"

#include "core/model_step.h"
#include "core/number_format.h"
#include "run/simulation.h"

#include <algorithm>

namespace {

// Adds up one run into a few totals and turns them into text. summarize() passes a Totals through
// simulate(), which feeds it the start and each tick, and then asks it for the result.
// summaryFields() is the one place that fixes names, order and decimals; summaryText() here and
// the sweep's table both build on it.
class Totals : public RunObserver {
public:
    bool start(const RoomState& state) override
    {
        // Both extremes begin at the start state, so a run that just warms up has its start as the
        // lowest.
        m_summary.lowestRoom = m_summary.highestRoom = state.RoomTemp;
        return true;
    }

    // Each tick stands for the minute it simulated.
    bool tick(const RoomState& state, long minute, bool) override
    {
        m_summary.lowestRoom = std::min(m_summary.lowestRoom, state.RoomTemp);
        m_summary.highestRoom = std::max(m_summary.highestRoom, state.RoomTemp);
        // Strictly below: with a setpoint of 20 and a half width of 0.2, 19.7 counts and 19.9 does
        // not.
        if (state.RoomTemp < state.SetpointTemp - ThermostatBandHalfWidth)
            ++m_minutesBelowBand;
        if (state.RoomTemp < FrostWarningBelow)
            ++m_minutesBelowFrost;
        m_last = state;
        m_minutes = minute;
        return true;
    }

    // Call it after the run: it needs the last state and the minute count, 90 minutes giving 1.5
    // hours.
    RunSummary result(std::optional<Real> price)
    {
        m_summary.hours = m_minutes / 60.0_r;
        // The counter begins at CounterStart, so that much is taken off to leave the run's own
        // use.
        m_summary.energyKWh = m_last.EnergyKWh - RoomState::CounterStart;
        m_summary.meanHeatingKW = m_summary.energyKWh / m_summary.hours;
        m_summary.co2AtEnd = m_last.Co2PerDay;
        m_summary.hoursBelowBand = m_minutesBelowBand / 60.0_r;
        m_summary.hoursBelowFrost = m_minutesBelowFrost / 60.0_r;
        // Without a price the cost stays empty, and summaryFields() then leaves its field out.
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

} // namespace

std::vector<SummaryField> summaryFields(const RunSummary& s)
{
    std::vector<SummaryField> fields{{"hours (h)", s.hours, 2},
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

std::string fieldText(const SummaryField& field, bool roundTrip, char decimalSeparator)
{
    // For a round trip, the field's decimals and the separator are ignored.
    return roundTrip ? formatRoundTrip(field.value) : formatFixed(field.value, field.decimals, decimalSeparator);
}

RunSummary summarize(const RoomRun& run, std::optional<Real> price)
{
    Totals totals;
    simulate(run, totals);
    return totals.result(price);
}

std::string summaryText(const RunSummary& summary, char decimalSeparator)
{
    std::string text;
    for (const SummaryField& field : summaryFields(summary))
        text.append(field.name).append(": ").append(fieldText(field, false, decimalSeparator)) += '\n';
    return text;
}
