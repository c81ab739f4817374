// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/arguments.h"

#include "core/file_formats.h"
#include "core/number_format.h"
#include "sim/quoted.h"

#include <QCommandLineParser>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Scenario files are a few lines; anything this large is not one.
constexpr std::streamsize MaxScenarioBytes = 1 << 20;

// Turns the command line into a RunRequest, or into a request for help, the version or an error.
// Parser::parse() lets Qt split the words, then runs its steps in a fixed order over one shared
// m_request, because later steps read what earlier ones stored: the format is known before --check
// and --sweep are held against it, and the run's length before the changes are checked. Any step
// can give up through fail(), however deep the call; parseArguments() catches the exception and
// returns it as a value, so its callers deal with one variant.
[[noreturn]] void fail(std::string message)
{
    throw UsageError{std::move(message)};
}

std::string text(const QString& value)
{
    // Goes back to the local 8-bit encoding that parse() decoded the arguments from, so paths and
    // quoted words come out in the encoding they came in.
    return value.toLocal8Bit().toStdString();
}

// `option` is there for the message; the number itself is returned unrounded.
long double nonNegative(std::string_view option, const std::string& value)
{
    const auto number = parseDecimal(value);
    if (!number)
        fail(std::string(option) + ": " + quoted(value) + " is not a number");
    if (*number < 0)
        fail(std::string(option) + ": " + quoted(value) + " is negative");
    return *number;
}

Scenario scenarioFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // One byte more than the limit: a file of 1048576 bytes passes, and a longer one is noticed by
    // that extra byte without reading the rest.
    std::string content(MaxScenarioBytes + 1, '\0');
    if (file)
        file.read(content.data(), MaxScenarioBytes + 1);
    // A short file sets both the fail and the end-of-file state, which is the normal case here.
    // Failing without end of file means that it could not be opened or read.
    if (!file && !file.eof())
        throw ReadError{"cannot read " + quoted(path) + ": " + std::strerror(errno)};
    // Cuts the zero padding down to the bytes read, so an empty file gives an empty text.
    content.resize(static_cast<std::size_t>(file.gcount()));
    if (content.size() > static_cast<std::size_t>(MaxScenarioBytes))
        fail(quoted(path) + " is too large for a scenario file");
    auto read = readScenario(content);
    // The position goes in front as path:line:column, and this counts as a usage error, unlike a
    // file that cannot be read.
    if (const auto* error = std::get_if<ScenarioError>(&read))
        fail(path + ":" + std::to_string(error->line) + ":" + std::to_string(error->column) + ": " + error->message);
    return std::get<Scenario>(std::move(read));
}

class Parser {
public:
    Arguments parse(std::span<const std::string_view> arguments);

private:
    // The value name is what makes Qt expect a value; without it the option would be a plain
    // switch.
    QCommandLineOption valued(const char* name)
    {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setValueName(QStringLiteral("VALUE"));
        m_parser.addOption(option);
        return option;
    }
    // Empty when the option was not given. Of a repeated option Qt returns the last value, so the
    // last one wins.
    std::optional<std::string> last(const char* name) const
    {
        const QString option = QString::fromLatin1(name);
        return m_parser.isSet(option) ? std::optional(text(m_parser.value(option))) : std::nullopt;
    }
    void addOptions();
    void startSettings();
    void changes();
    void output();
    void check();
    void summary();
    void validate();

    QCommandLineParser m_parser;
    // Filled step by step and returned by parse(); its defaults stand for options that were not
    // given.
    RunRequest m_request;
};

void Parser::addOptions()
{
    m_parser.addOptions({{{"h", "help"}, {}}, {{"V", "version"}, {}}});
    // Options for the inputs come from the same rules that startSettings() reads them by, so a new
    // input needs no line here.
    for (const InputRule& rule : inputRules())
        valued(std::string(rule.name).c_str());
    for (const char* name : {"scenario", "hours", "at", "format", "every", "decimal-separator", "output", "check",
                             "tolerance", "price", "sweep"})
        valued(name);
    // These take no value; isSet() is their whole meaning.
    m_parser.addOptions({{"exact", {}}, {"print-scenario", {}}, {"summary", {}}});
}

// Builds the run in layers: defaults, then the scenario file, then the options. The file has to
// come first, since runOf() replaces the whole run and would wipe out settings made before it.
void Parser::startSettings()
{
    Scenario scenario;
    if (const auto path = last("scenario"))
        scenario = scenarioFile(*path);
    m_request.run = runOf(scenario);
    m_request.measure = scenario.measure;
    m_request.minutesGiven = scenario.minutes.has_value();
    for (const InputRule& rule : inputRules()) {
        const std::string option = "--" + std::string(rule.name);
        // Skips the two dashes, which are needed in the messages but not in Qt's option names.
        if (const auto value = last(option.c_str() + 2)) {
            std::string problem;
            const auto setting = readSetting(rule, *value, problem);
            if (!setting)
                fail(option + ": " + problem);
            applySetting(m_request.run.start, *setting);
        }
    }
    if (const auto hours = last("hours")) {
        std::string problem;
        const auto minutes = readRunLength(*hours, problem);
        if (!minutes)
            fail("--hours: " + problem);
        // Noting that a length was given matters to validate(), which otherwise leaves the length
        // of a checked run to the record file.
        m_request.run.minutes = *minutes, m_request.minutesGiven = true;
    }
}

// Each --at takes two words; the second is left to the parser's positional arguments, in
// the same order.
void Parser::changes()
{
    const QStringList times = m_parser.values(QStringLiteral("at"));
    const QStringList assignments = m_parser.positionalArguments();
    // More assignments than times means a stray word; the first one without a partner, at index
    // times.size(), is named.
    if (assignments.size() > times.size())
        fail("unexpected argument " + quoted(text(assignments[times.size()])) + " (see --help)");
    // Marks where the file's changes end, so that the order check below compares command-line
    // changes with each other and not with the file's last one.
    const std::size_t fromFile = m_request.run.changes.size();
    for (qsizetype i = 0; i < times.size(); ++i) {
        const std::string time = text(times[i]);
        const auto minute = readClock(time);
        if (!minute || *minute / 60 > MaxRunHours)
            fail("--at: " + quoted(time) + " is not a time H:MM (such as 2:00 or 26:45)");
        // Fewer assignments than times: this --at has no second word left.
        if (i == assignments.size())
            fail("--at " + time + " needs NAME=VALUE after the time");
        const std::string assignment = text(assignments[i]);
        std::string problem;
        const auto setting = readAssignment(assignment, problem);
        if (!setting)
            fail("--at " + time + " " + assignment + ": " + problem);
        if (m_request.run.changes.size() > fromFile && *minute < m_request.run.changes.back().minute)
            fail("--at " + time + ": comes after --at " + clockText(m_request.run.changes.back().minute)
                 + "; give the changes in time order");
        m_request.run.changes.push_back({*minute, *setting});
    }
    // The command line's changes come after the file's at the same minute.
    std::stable_sort(m_request.run.changes.begin(), m_request.run.changes.end(),
                     [](const Change& a, const Change& b) { return a.minute < b.minute; });
}

void Parser::output()
{
    if (const auto format = last("format")) {
        if (*format != "record" && *format != "table" && *format != "csv" && *format != "measurements")
            fail("--format: " + quoted(*format) + " is not record, table, csv or measurements");
        m_request.format = *format == "record" ? OutputFormat::Record
            : *format == "csv"                 ? OutputFormat::Csv
                                               : OutputFormat::Table;
        // Measurements share the Table format and are told apart by this flag, so --every and
        // --decimal-separator are accepted for them as well.
        m_request.measurements = *format == "measurements";
    }
    if (const auto every = last("every")) {
        const auto value = parseDecimal(*every);
        // The range is tested before the cast, so the cast to long sees just values that fit; 1.5
        // fails the last comparison.
        if (!value || *value < 1 || *value > MaxRunHours * 60.0 || *value != static_cast<long>(*value))
            fail("--every: " + quoted(*every) + " is not a whole number of minutes from 1");
        if (m_request.format == OutputFormat::Record)
            fail("--every: only for --format table or csv");
        m_request.every = static_cast<long>(*value);
    }
    if (const auto separator = last("decimal-separator")) {
        if (*separator != "." && *separator != ",")
            fail("--decimal-separator: " + quoted(*separator) + " is neither . nor ,");
        if (m_request.format == OutputFormat::Csv)
            fail("--decimal-separator: not with --format csv, which always writes \".\"");
        m_request.decimalSeparator = (*separator)[0];
    }
    // "-" leaves the output path unset, the same as not giving the option.
    if (const auto path = last("output"); path && *path != "-")
        m_request.output = *path;
    m_request.printScenario = m_parser.isSet(QStringLiteral("print-scenario"));
}

void Parser::check()
{
    const auto path = last("check");
    const auto tolerance = last("tolerance");
    const bool exact = m_parser.isSet(QStringLiteral("exact"));
    if (!path) {
        // Both options change how lines are compared, so they mean nothing without a file to
        // compare.
        if (tolerance || exact)
            fail(std::string(tolerance ? "--tolerance" : "--exact") + ": only with --check");
        return;
    }
    if (tolerance && exact)
        fail("--tolerance: not with --exact, which compares bytes");
    m_request.check = CheckRequest{*path, tolerance ? nonNegative("--tolerance", *tolerance) : 0, exact};
    // Needs output() to have run, as it reads the format and the print-scenario flag from the
    // request.
    if (m_request.format != OutputFormat::Record || m_parser.isSet(QStringLiteral("output")) || m_request.printScenario)
        fail("--check: compares a record file and writes no output; leave out --format, --output and "
             "--print-scenario");
}

// NAME=FROM:TO:STEP over a spinner's positions.
Sweep sweepOf(const std::string& text)
{
    const std::string context = "--sweep " + text;
    const std::size_t equals = text.find('=');
    const std::size_t first = text.find(':', equals);
    // For setpoint=18:22:2 the colons are at 11 and 14, so FROM ends before 11, TO is the two
    // characters from 12, and STEP begins at 15. Without "=" both searches find nothing and the
    // text is refused below.
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    std::string problem;
    const auto from = equals == std::string::npos ? std::nullopt : readAssignment(text.substr(0, first), problem);
    if (!from || second == std::string::npos)
        fail(context + ": not NAME=FROM:TO:STEP" + (problem.empty() ? "" : " (" + problem + ")"));
    const InputRule& rule = ruleOf(from->input);
    // Switches have no spinner positions to step through.
    if (rule.isSwitch)
        fail(context + ": only setpoint, outside and u-value can be swept");
    const auto to = readSetting(rule, text.substr(first + 1, second - first - 1), problem);
    if (!to)
        fail(context + ": " + problem);
    const auto step = parseDecimal(text.substr(second + 1));
    const double positions = step ? std::round(*step * rule.positionsPerUnit) : 0;
    // A missing, zero or negative STEP gives less than 1 position. The small margin allows for
    // binary fractions: at 10 positions per unit, 0.3 gives 3, while 0.25 gives 2.5 and is
    // refused.
    if (positions < 1 || std::fabs(*step * rule.positionsPerUnit - positions) > 1e-6)
        fail(context + ": the STEP is not a whole number of the spinner's steps: " + rangeText(rule));
    if (to->value < from->value)
        fail(context + ": FROM is above TO");
    return {rule.input, from->value, to->value, static_cast<int>(positions)};
}

void Parser::summary()
{
    constexpr long MaxSweepRuns = 10'000;
    m_request.summary = m_parser.isSet(QStringLiteral("summary"));
    long runs = 1;
    for (const QString& value : m_parser.values(QStringLiteral("sweep"))) {
        m_request.sweeps.push_back(sweepOf(text(value)));
        const Sweep& sweep = m_request.sweeps.back();
        // Both ends count and a remainder is dropped: positions 18 to 21 in steps of 2 give 3 / 2
        // + 1 = 2 runs. Checking after each sweep keeps the product small before the next
        // multiplication.
        runs *= (sweep.to - sweep.from) / sweep.step + 1;
        if (runs > MaxSweepRuns)
            fail("--sweep: more than 10000 runs in the grid");
    }
    if (const auto price = last("price"))
        m_request.price = nonNegative("--price", *price);
    const bool summarizing = m_request.summary || !m_request.sweeps.empty();
    if (m_request.price && !summarizing)
        fail("--price: only with --summary or --sweep");
    if (!summarizing)
        return;
    if (m_request.check || m_request.printScenario || m_parser.isSet(QStringLiteral("every")))
        fail("--summary, --sweep: not with --check, --print-scenario or --every");
    if (m_request.sweeps.empty() && m_parser.isSet(QStringLiteral("format")))
        fail("--summary: prints a block of totals; leave out --format");
    // Record is also the default format, so it is an error just when --format was given.
    if (!m_request.sweeps.empty() && m_request.format == OutputFormat::Record
        && m_parser.isSet(QStringLiteral("format")))
        fail("--sweep: writes a table or csv, not a record");
}

void Parser::validate()
{
    // With --check and no length given, the file says how long the run was.
    if (m_request.check && !m_request.minutesGiven)
        return;
    for (const Change& change : m_request.run.changes) {
        // A change at the end of the run or later could not reach any step.
        if (change.minute >= m_request.run.minutes)
            fail("--at " + clockText(change.minute) + ": outside the run, which ends at "
                 + clockText(m_request.run.minutes));
    }
}

std::string unknownOption(const QString& name)
{
    return "unknown option " + quoted((name.size() == 1 ? "-" : "--") + text(name)) + " (see --help)";
}

Arguments Parser::parse(std::span<const std::string_view> arguments)
{
    addOptions();
    // Qt takes the first entry of the list for the program's name and skips it, so one is put in
    // front of the arguments.
    QStringList list{QStringLiteral("calidometer-sim")};
    for (const std::string_view argument : arguments)
        list << QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
    // parse() reports errors back, where Qt's process() would print them and exit by itself.
    if (!m_parser.parse(list)) {
        if (!m_parser.unknownOptionNames().isEmpty())
            fail(unknownOption(m_parser.unknownOptionNames().front()));
        std::string message = text(m_parser.errorText());
        // Qt's sentence is fitted to the other messages: a small first letter and no full stop.
        message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
        fail(message.ends_with('.') ? message.substr(0, message.size() - 1) : message);
    }
    // Help and version come before the other steps, so a bad value elsewhere on the line does not
    // hide them.
    if (m_parser.isSet(QStringLiteral("help")))
        return ShowHelp{};
    if (m_parser.isSet(QStringLiteral("version")))
        return ShowVersion{};
    startSettings();
    changes();
    output();
    check();
    summary();
    validate();
    return m_request;
}

} // namespace

Arguments parseArguments(std::span<const std::string_view> arguments)
{
    try {
        return Parser().parse(arguments);
    } catch (UsageError& error) {
        // Moved, as the caught object is not needed again.
        return std::move(error);
    } catch (ReadError& error) {
        return std::move(error);
    }
}
