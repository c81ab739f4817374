// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/report.h"

#include "core/file_formats.h"
#include "core/number_format.h"

// Builds a check's text in order: the differences kept, a count of those beyond them, then a
// verdict. A reason for stopping takes the verdict's place, so such a check never claims a match.
// readFailure is not looked at, so the caller has to report it first.
std::string checkReport(const RecordCheck& check, const std::string& name, const CheckRequest& request)
{
    std::string text;
    for (const std::string& difference : check.shown)
        text += difference + "\n";
    // With 25 differences and 20 shown this says 5 more.
    if (check.differing > static_cast<long>(check.shown.size()))
        text += "... and " + std::to_string(check.differing - static_cast<long>(check.shown.size()))
            + " more lines differ\n";
    if (check.unexplained)
        return text + *check.unexplained + "\n";
    const std::string how
        = request.exact ? "compared byte for byte" : "numbers compared within " + formatGeneral(request.tolerance, '.');
    const std::string ticked = "RECORD ticked at " + clockText(check.recordMinute);
    if (check.differing == 0)
        return text + "all " + std::to_string(check.lines) + " lines of " + name + " match the simulation (" + ticked
            + ", " + how + ")\n";
    return text + std::to_string(check.differing) + " of " + std::to_string(check.lines) + " lines of " + name
        + " differ from the simulation (" + ticked + ", " + how + ")\n";
}
