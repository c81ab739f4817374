// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/help_text.h"

#include "core/inputs.h"

namespace {

// Puts together the text for --help from two fixed blocks with one generated line per input
// between them. helpText() starts with Usage, adds an inputLine() for each rule in the order of
// inputRules(), and closes with Options. The inputs' ranges and defaults therefore follow the
// rules they are checked by, while the rest is typed by hand. Usage ends with a heading and a line
// break, and Options begins straight with an option, so the generated lines fit between them
// without extra breaks.
constexpr std::string_view Usage
    = R"(Usage: calidometer-sim [--setpoint N] [--outside N] [--u-value X] [--heating on|off]
                       [--sun on|off] [--scenario FILE] [--hours H] [--at H:MM NAME=VALUE]...
                       [--format record|table|csv] [--every N] [--decimal-separator .|,]
                       [--output FILE] [--print-scenario]
                       [--summary] [--sweep NAME=FROM:TO:STEP]... [--price PER_KWH]
                       [--check FILE [--tolerance T | --exact]]

Runs Calidometer's room model without its window, at full speed: one step per simulated
minute, the same steps and the same numbers as the window. Options take their value as
--name=value or --name value.

Inputs (defaults are the window's start values; only values its controls can reach):
)";

// Nothing ties this text to the parser: an option added in Parser::addOptions(), or a limit
// changed there, shows up here when its lines are edited too. In a raw string the line breaks, the
// indents and the backslashes in the examples are printed as they stand, and the text must not
// contain a closing parenthesis followed by a double quote, which would end it.
constexpr std::string_view Options
    = R"(  --scenario FILE     read start settings, the length, changes at H:MM and daily changes
                      from FILE; the other inputs and --at given beside it apply after it
  --hours H           length of the run in simulated hours, up to 1000000, a whole number
                      of minutes (default 24)
  --at H:MM NAME=VALUE
                      set an input when the clock shows H:MM, as a click in the window
                      would: the next step uses it. NAME is setpoint, outside, u-value,
                      heating or sun. Repeatable, in time order, before the end of the run.

Output:
  --format record     what the window writes to tl.txt when RECORD is switched on before
                      the first tick: a header, a first row, a row every 30 minutes (default)
  --format table      every quantity with its unit, a row every --every N minutes
                      (default 1), columns separated by ";" for spreadsheets
  --format csv        for scripts: the inputs and every quantity, "," between columns, "."
                      as decimal separator, LF line ends, all digits; a row every --every N
  --format measurements
                      the lab's measurement table: the time and the readings as its
                      readouts round them, at the scenario's measure times and columns
                      (or every --every N minutes: room, energy, CO2), ";" between columns
  --decimal-separator .|,
                      decimal separator of record, table and measurements (default: that of your
                      regional settings)
  --output FILE       write to FILE instead of standard output ("-": standard output)
  --print-scenario    print the scenario the command line describes instead of running it

Totals:
  --summary           print the run's totals instead of its rows: energy, mean heating
                      power, CO2 rate at the end, lowest and highest room temperature,
                      hours below the setpoint band (setpoint - 0.2), hours below 3 degrees C
  --sweep NAME=FROM:TO:STEP
                      one run per value of a spinner input (setpoint, outside, u-value),
                      one summary row per run, as a table or with --format csv; repeat
                      for a grid
  --price PER_KWH     with --summary or --sweep: the cost of the energy

Checking:
  --check FILE        compare a record file (tl.txt; "-": standard input) with the simulated
                      record for the same inputs. The first row's time tells when RECORD was
                      ticked, the file's end where the run ends; every line that differs is
                      shown (the first 20, then a count)
  --tolerance T       let numbers differ by up to T (default 0); numbers are compared, so
                      "." or "," and LF or CR LF line ends pass
  --exact             compare bytes instead of numbers

  -h, --help          show this help
  -V, --version       show the version

Exit status: 0 done (or all lines match), 1 a file could not be read or written or a line
differs, 2 bad usage.

Examples:
  Energy per day at -10 degrees C outside for U-values 0.3 to 1.5, at 0.35 per kWh:
    calidometer-sim --outside -10 --sweep u-value=0.3:1.5:0.3 --price 0.35

  Two days with the window's start values, as the window would record them:
    calidometer-sim --hours 48 --output tl.txt

  A cold week with well insulated walls, every quarter hour, for a German spreadsheet:
    calidometer-sim --outside -10 --u-value 0.3 --hours 168 --format table --every 15 \
        --decimal-separator , --output week.csv

  Check a student's record: sun on from the start, heating off at 2:00, sun off at 6:30,
  let each number be off by 0.01:
    calidometer-sim --sun on --at 2:00 heating=off --at 6:30 sun=off \
        --check tl.txt --tolerance 0.01
)";

constexpr std::size_t OptionColumn = 20;

// "  --setpoint N        room setpoint, 15 to 25 degrees C in steps of 1 (default 20)"
std::string inputLine(const InputRule& rule)
{
    // The parentheses around the choice are needed, since + binds more tightly than ?:. N stands
    // for an input with one position per unit, so whole numbers, and X for one with finer steps.
    std::string line = "  --" + std::string(rule.name)
        + (rule.isSwitch                    ? " on|off"
               : rule.positionsPerUnit == 1 ? " N"
                                            : " X");
    // resize() pads a short start with spaces but would also cut a long one. "  --heating on|off"
    // has 18 characters and so keeps two spaces before its description; a longer input name needs
    // a larger column.
    line.resize(OptionColumn, ' ');
    line += std::string(rule.description);
    // A switch gets no range, as on|off already names both of its values.
    if (!rule.isSwitch)
        line += ", " + rangeText(rule, rule.unit);
    // The default is worked out from the rule's start position, so it changes along with the rule.
    return line + " (default " + valueText(rule, rule.startPosition) + ")\n";
}

} // namespace

// Builds the text anew at each call and returns it without printing, which leaves the choice of
// stream to the caller.
std::string helpText()
{
    std::string text(Usage);
    // A new input rule gets its help line here by itself, but the usage lines at the top and the
    // NAME lists in Options have to be extended by hand.
    for (const InputRule& rule : inputRules())
        text += inputLine(rule);
    return text.append(Options);
}
