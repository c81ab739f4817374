// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/run_output.h"

#include "run/csv_output.h"
#include "run/record_output.h"
#include "run/simulation.h"
#include "run/table_output.h"

// Picks the observer that turns the simulated states into text for `format` and lets simulate()
// drive it. Each observer lives on the stack for its own case; `every` reaches the table and the
// CSV, not the record.
void writeRun(const RoomRun& run, OutputFormat format, long every, char decimalSeparator, Output& output)
{
    switch (format) {
    case OutputFormat::Record: {
        RecordOutput record(output, decimalSeparator);
        simulate(run, record);
        return;
    }
    case OutputFormat::Table: {
        TableOutput table(output, decimalSeparator, every);
        simulate(run, table);
        return;
    }
    case OutputFormat::Csv: {
        CsvOutput csv(output, every);
        simulate(run, csv);
        return;
    }
    }
}
