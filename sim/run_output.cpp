// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/run_output.h"

#include "sim/csv_output.h"
#include "sim/record_output.h"
#include "sim/simulation.h"
#include "sim/summary.h"
#include "sim/sweep.h"
#include "sim/table_output.h"

// Picks one form of output for a run, the first match winning: a sweep, then a summary, then the
// run's format. For a format it hands simulate an observer that holds the output, and that
// observer has to live until simulate returns.
void writeRun(const RunDescription& run, Output& output, char decimalSeparator)
{
    if (!run.sweeps.empty())
        writeSweep(run, output, decimalSeparator);
    else if (run.summary)
        output.write(summaryText(summarize(run), decimalSeparator));
    else if (run.format == OutputFormat::Record) {
        RecordOutput record(output, decimalSeparator);
        simulate(run, record);
    } else if (run.format == OutputFormat::Table) {
        TableOutput table(output, decimalSeparator, run.every);
        simulate(run, table);
    } else {
        // CSV is given no decimal separator, so the caller's choice does not reach it.
        CsvOutput csv(output, run.every);
        simulate(run, csv);
    }
}
