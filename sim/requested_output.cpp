// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/requested_output.h"

#include "sim/summary.h"
#include "sim/sweep.h"

void writeRequested(const RunRequest& request, Output& output, char decimalSeparator)
{
    if (!request.sweeps.empty())
        writeSweep(request, output, decimalSeparator);
    else if (request.summary)
        output.write(summaryText(summarize(request.run, request.price), decimalSeparator));
    else
        writeRun(request.run, request.format, request.every, decimalSeparator, output);
}
