// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/requested_output.h"

#include "run/measurements.h"
#include "run/summary.h"
#include "run/sweep.h"

namespace {

// What the lab's table of the same scenario shows, with the simulator's plain headers.
std::string measurementsText(const RunRequest& request, char decimalSeparator)
{
    // A copy, so the defaults filled in below leave the request as it was.
    MeasurePlan plan = request.measure;
    // The request's interval steps in only when the plan has neither an interval nor fixed times.
    if (!plan.every && plan.at.empty())
        plan.every = request.every;
    if (plan.columns.empty())
        plan.columns = {Reading::Room, Reading::Energy, Reading::Co2};
    std::vector<std::string> header{"Time (h:mm)"};
    // Built after the default columns are set, and in the order measureRun gets them, so each
    // header stands over its own values.
    for (const Reading reading : plan.columns)
        header.emplace_back(ruleOf(reading).column);
    return measurementsText(header, measureRun(request.run, plan, plan.columns, decimalSeparator), ';');
}

} // namespace

void writeRequested(const RunRequest& request, Output& output, char decimalSeparator)
{
    // The first match wins: a sweep goes before measurements, and those before a summary. For a
    // sweep the format only decides between CSV and not.
    if (!request.sweeps.empty())
        writeSweep(request.run, request.sweeps, request.price, request.format == OutputFormat::Csv, output,
                   decimalSeparator);
    else if (request.measurements)
        output.write(measurementsText(request, decimalSeparator));
    else if (request.summary)
        output.write(summaryText(summarize(request.run, request.price), decimalSeparator));
    else
        writeRun(request.run, request.format, request.every, decimalSeparator, output);
}
