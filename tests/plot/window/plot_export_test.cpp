// SPDX-License-Identifier: GPL-3.0-or-later
// The program's --output, run as a user would run it, and its errors.
#include "core/version.h"
#include "plot/chart_export.h"
#include "plot/image_output.h"
#include "plot/plot_chart.h"
#include "plot/reader/file_tail.h"
#include "tests/support/case_name.h"
#include "tests/support/plot/plot_test_files.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <map>

#include <optional>

namespace {

using caseName::PrintTo;

const QString Program = QStringLiteral(PLOT_PROGRAM);
const QString Rising = QStringLiteral(PLOT_TEST_DATA "/rising.txt");   // 18 °C at 0 h up to 22 °C at 4 h
const QString Falling = QStringLiteral(PLOT_TEST_DATA "/falling.txt"); // 22 °C at 0 h down to 18 °C at 4 h

struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

// `display` is DISPLAY's value, "" to leave it unset; QT_QPA_PLATFORM is then unset too.
ProgramRun runPlot(const QStringList& arguments, std::optional<QString> display = std::nullopt)
{
    QProcess process;
    if (display) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        if (!display->isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), *display);
        process.setProcessEnvironment(environment);
    }
    process.start(Program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

bool near(QRgb pixel, const QColor& color)
{
    const int distance = std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green())
        + std::abs(qBlue(pixel) - color.blue());
    return distance < 90;
}

// Antialiased lines a pixel or two off their exact place: look around the point.
bool colorAround(const QImage& image, QPoint centre, const QColor& color)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint at = centre + QPoint(dx, dy);
            if (image.rect().contains(at) && near(image.pixel(at), color))
                return true;
        }
    }
    return false;
}

class PlotExport : public testing::Test {
protected:
    // The same chart laid out in this process tells where a value lands in the image.
    QPoint pixelOf(std::size_t file, double hours, double celsius)
    {
        const QPointF position
            = m_chart->mapToPosition(QPointF(hours, celsius), m_chart->series(file, Quantity::Temperature));
        return m_view->mapFromScene(m_chart->mapToScene(position));
    }
    void layOut(QSize size)
    {
        m_chart = new PlotChart;
        for (const QString& path : {Rising, Falling}) {
            const FileRead read = readPlotFile(path.toStdString());
            m_chart->setRows(m_chart->addFile(QFileInfo(path).fileName()), read.parser.rows());
        }
        m_view = layOutChart(m_chart, size, lightPalette());
    }

    ScratchDirectory m_directory;
    PlotChart* m_chart = nullptr;
    std::unique_ptr<QChartView> m_view;
};

TEST_F(PlotExport, PngShowsEachFileAlongItsPath)
{
    const QString output = QString::fromStdString(m_directory.file("chart.png").string());
    const ProgramRun run = runPlot(
        {QStringLiteral("--output"), output, QStringLiteral("--size"), QStringLiteral("640x400"), Rising, Falling});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(output);
    ASSERT_EQ(image.size(), QSize(640, 400));

    layOut(QSize(640, 400));
    const QColor room = m_chart->quantityColor(Quantity::Temperature);
    for (const double hours : {0.5, 1.2, 2.8, 3.5}) {
        SCOPED_TRACE("at " + std::to_string(hours) + " h");
        const QPoint rising = pixelOf(0, hours, 18 + hours);
        const QPoint falling = pixelOf(1, hours, 22 - hours);
        EXPECT_TRUE(colorAround(image, rising, room)) << rising.x() << "," << rising.y();
        EXPECT_TRUE(colorAround(image, falling, room)) << falling.x() << "," << falling.y();
        // Between the two lines lies neither.
        const QPoint between = (rising + falling) / 2;
        if (std::abs(rising.y() - falling.y()) > 20) {
            EXPECT_FALSE(colorAround(image, between, room));
        }
    }
    // The second file is told from the first by its marks, filled, on its own line.
    EXPECT_EQ(m_chart->marks(0, Quantity::Temperature), nullptr);
    const QList<QPointF> marks = m_chart->marks(1, Quantity::Temperature)->points();
    ASSERT_GE(marks.size(), 4);
    for (const QPointF& mark : marks) {
        EXPECT_NEAR(mark.y(), 22 - mark.x(), 0.01);
        const QPoint at = pixelOf(1, mark.x(), mark.y());
        for (const QPoint off : {QPoint(-2, 0), QPoint(2, 0), QPoint(0, -2), QPoint(0, 2)})
            EXPECT_TRUE(near(image.pixel(at + off), room)) << "mark at " << mark.x() << " h";
    }
}

TEST_F(PlotExport, LegendNamesEveryFileAndQuantity)
{
    layOut(QSize(640, 400));
    QStringList labels;
    for (const QLegendMarker* marker : m_chart->legend()->markers()) {
        if (marker->isVisible())
            labels.append(marker->label());
    }
    // One entry per quantity in its line style, one per file in its colour; heat loss and
    // sun come with the table (falling.txt).
    EXPECT_EQ(labels.join(", ").toStdString(),
              QStringList({"room °C", "energy kWh", "heating kW", "CO2 kg/day", "heat loss kW", "sun kW", "rising.txt",
                           "falling.txt"})
                  .join(", ")
                  .toStdString());
    // The first file's entry is a line, the second's its mark.
    EXPECT_EQ(m_chart->legend()->markers(m_chart->fileKey(0)).front()->shape(), QLegend::MarkerShapeFromSeries);
    ASSERT_TRUE(m_chart->fileMark(1));
    EXPECT_EQ(m_chart->legend()->markers(m_chart->fileKey(1)).front()->shape(), *m_chart->fileMark(1));
    EXPECT_EQ(m_chart->quantityKey(Quantity::Energy)->pen().style(),
              m_chart->series(0, Quantity::Energy)->pen().style());

    // The SVG keeps text as text: the legend's names are in it.
    const QString output = QString::fromStdString(m_directory.file("chart.svg").string());
    const ProgramRun run = runPlot(
        {QStringLiteral("--output"), output, QStringLiteral("--size"), QStringLiteral("1200x500"), Rising, Falling});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile svg(output);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains("viewBox=\"0 0 1200 500\""));
    for (const QString& label : labels)
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
    // The 9 pt labels at the screen's 96 dpi, 12 pixels as in the PNG, not 9 at 72 dpi.
    EXPECT_TRUE(text.contains("font-size=\"12\""));
    EXPECT_FALSE(text.contains("font-size=\"9\""));
}

// The axes as the image shows them: fixed by --range, ticks on whole steps; without
// --dark a light background whatever the desktop says.
TEST_F(PlotExport, RangeIsKeptInTheImage)
{
    const QString output = QString::fromStdString(m_directory.file("range.png").string());
    const ProgramRun run
        = runPlot({QStringLiteral("--output"), output, QStringLiteral("--size"), QStringLiteral("640x400"),
                   QStringLiteral("--range"), QStringLiteral("time=1:3,temperature=15:25"), Rising});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(output);
    ASSERT_EQ(image.size(), QSize(640, 400));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

    m_chart = new PlotChart;
    m_chart->setNamedRange(QStringLiteral("time"), PlotChart::Range{1, 3});
    m_chart->setNamedRange(QStringLiteral("temperature"), PlotChart::Range{15, 25});
    const FileRead read = readPlotFile(Rising.toStdString());
    m_chart->setRows(m_chart->addFile(QStringLiteral("rising.txt")), read.parser.rows());
    m_view = layOutChart(m_chart, QSize(640, 400), lightPalette());
    EXPECT_EQ(m_chart->timeAxis()->min(), 1);
    EXPECT_EQ(m_chart->timeAxis()->max(), 3);
    EXPECT_EQ(m_chart->timeAxis()->categoriesLabels(),
              QStringList({"1:00", "1:15", "1:30", "1:45", "2:00", "2:15", "2:30", "2:45", "3:00"}));
    EXPECT_EQ(m_chart->axis(Quantity::Temperature)->tickInterval(), 2);
    // Rising is at 19 °C at 1 h and 21 °C at 3 h: both ends of the line lie where the fixed
    // axes put them.
    EXPECT_TRUE(colorAround(image, pixelOf(0, 1.05, 19.05), m_chart->quantityColor(Quantity::Temperature)));
    EXPECT_TRUE(colorAround(image, pixelOf(0, 2.95, 20.95), m_chart->quantityColor(Quantity::Temperature)));
}

// Below the size the legend and axes need, the chart is scaled into the image rather than
// the image made larger.
TEST_F(PlotExport, SizeIsHonouredDownToTheSmallest)
{
    for (const QSize size : {QSize(64, 64), QSize(150, 90), QSize(1600, 900)}) {
        const QString output = QString::fromStdString(m_directory.file("size.png").string());
        const QString text = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        const ProgramRun run
            = runPlot({QStringLiteral("--output"), output, QStringLiteral("--size"), text, Rising, Falling});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QImage(output).size(), size) << text.toStdString();
    }
}

TEST(SaveImageName, TakesTheTypeChosenInTheDialog)
{
    EXPECT_EQ(withImageSuffix("chart", "SVG drawing (*.svg)"), "chart.svg");
    EXPECT_EQ(withImageSuffix("chart", "PDF document (*.pdf)"), "chart.pdf");
    EXPECT_EQ(withImageSuffix("chart.png", "SVG drawing (*.svg)"), "chart.png");
    // Named, not doubled: saving then says the type is unknown.
    EXPECT_EQ(withImageSuffix("chart.jpg", "PNG image (*.png)"), "chart.jpg");
    EXPECT_FALSE(isExportSuffix("chart.jpg"));
}

TEST_F(PlotExport, PdfIsWritten)
{
    const QString output = QString::fromStdString(m_directory.file("chart.pdf").string());
    const ProgramRun run = runPlot({QStringLiteral("--output"), output, Rising});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile pdf(output);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The default 1024 x 640 pixels at the screen's 96 dpi: 768 x 480 points, so text keeps
    // its size relative to the chart.
    static const QRegularExpression mediaBox(QStringLiteral(R"(/MediaBox \[0 0 768(\.0+)? 480(\.0+)?\])"));
    EXPECT_TRUE(QString::fromLatin1(bytes).contains(mediaBox));
}

struct CommandCase {
    const char* name;
    QStringList arguments; // "OUT" stands for an image path in the scratch directory
    int exitCode;
    const char* message;
    bool onStandardOutput = false;                 // where the message is expected; standard error otherwise
    std::optional<QString> display = std::nullopt; // see runPlot
};

class PlotCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(PlotCommandLine, ExitCodeAndMessage)
{
    ScratchDirectory directory;
    const QString out = QString::fromStdString(directory.file("out.png").string());
    const auto badRows = directory.file("bad.txt");
    writeFile(badRows, recordHeader() + recordRow(0) + "x;y\r\n" + recordRow(1) + ";;;;\r\n");
    const auto foreign = directory.file("foreign.txt");
    writeFile(foreign, "Datum;Wert\r\n");
    const auto empty = directory.file("empty.txt");
    writeFile(empty, "");
    // In one pass: a path put in for one placeholder may itself hold another's letters
    // ("/tmp/plot-test-OztBAD").
    const std::map<QString, QString> paths{
        {QStringLiteral("OUT"), out},
        {QStringLiteral("BAD"), QString::fromStdString(badRows.string())},
        {QStringLiteral("FOREIGN"), QString::fromStdString(foreign.string())},
        {QStringLiteral("EMPTY"), QString::fromStdString(empty.string())},
        {QStringLiteral("MISSING"), QString::fromStdString(directory.file("none.txt").string())}};
    static const QRegularExpression placeholder(QStringLiteral("OUT|BAD|FOREIGN|EMPTY|MISSING"));
    QStringList arguments;
    for (const QString& argument : GetParam().arguments) {
        QString filled;
        qsizetype at = 0;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(argument)) {
            filled += argument.mid(at, match.capturedStart() - at) + paths.at(match.captured());
            at = match.capturedEnd();
        }
        arguments.append(filled + argument.mid(at));
    }
    const ProgramRun run = runPlot(arguments, GetParam().display);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    const QString& where = GetParam().onStandardOutput ? run.out : run.err;
    EXPECT_TRUE(where.contains(QString::fromUtf8(GetParam().message))) << where.toStdString();
    if (GetParam().exitCode != 0) {
        EXPECT_FALSE(QFile::exists(out));
    } else if (arguments.contains(out)) {
        EXPECT_TRUE(QFile::exists(out));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PlotCommandLine,
    testing::Values(
        CommandCase{"help", {"--help"}, 0, "--output <FILE>", true},
        CommandCase{"version", {"--version"}, 0, "calidometer-lab " CALIDO_VERSION, true},
        // An empty file is the same problem for the image and for the window.
        CommandCase{"empty_file", {"--output", "OUT", "EMPTY"}, 1, "empty.txt: empty, not even a header line"},
        CommandCase{"output_with_equals", {"--output=OUT", "BAD"}, 0, "bad.txt: 2 malformed lines skipped"},
        CommandCase{"missing_file", {"--output", "OUT", "MISSING"}, 1, "none.txt: No such file or directory"},
        CommandCase{"foreign_file",
                    {"--output", "OUT", "FOREIGN"},
                    1,
                    "foreign.txt: not a record file or table (line 1 reads \"Datum;Wert\")"},
        CommandCase{
            "malformed_lines", {"--output", "OUT", "BAD"}, 0, "bad.txt: 2 malformed lines skipped: lines 3 and 5"},
        CommandCase{"size_too_small", {"--output", "OUT", "--size", "10x10", "BAD"}, 2, "--size wants WIDTHxHEIGHT"},
        CommandCase{"size_not_numbers", {"--output", "OUT", "--size", "wide", "BAD"}, 2, "not \"wide\""},
        CommandCase{"size_without_output", {"--size", "300x200", "BAD"}, 2, "--size needs --output"},
        CommandCase{"unknown_image_type", {"--output", "chart.jpg", "BAD"}, 2, "ending in .png, .svg or .pdf"},
        CommandCase{"output_without_file", {"--output", "OUT"}, 2, "needs at least one FILE"},
        CommandCase{"unknown_option", {"--colour"}, 2, "Unknown option 'colour'"},
        // No display needed for the arguments or an image; the window says in one line it has none.
        CommandCase{"help_without_display", {"--help"}, 0, "--output <FILE>", true, ""},
        CommandCase{"usage_error_without_display", {"--colour"}, 2, "Unknown option 'colour'", false, ""},
        CommandCase{"output_without_display", {"--output", "OUT", "BAD"}, 0, "bad.txt: 2 malformed", false, ""},
        CommandCase{"output_with_unreachable_display", {"--output", "OUT", "BAD"}, 0, "bad.txt: 2", false, ":97"},
        CommandCase{"window_without_display", {"BAD"}, 1, "cannot open a display (DISPLAY is not set)\n", false, ""},
        CommandCase{"window_with_unreachable_display",
                    {"BAD"},
                    1,
                    "calidometer-lab: cannot open the display \":97\"\n",
                    false,
                    ":97"},
        // Some files drawn: the others are named, and the image is still made.
        CommandCase{"one_missing_among_others", {"--output", "OUT", "MISSING", "BAD"}, 0, "none.txt: No such file"},
        CommandCase{"range_unknown_axis", {"--range", "humidity=0:1", "BAD"}, 2, "--range wants AXIS=LOW:HIGH"},
        CommandCase{"range_backwards", {"--range", "time=24:0", "BAD"}, 2, "not \"time=24:0\""},
        CommandCase{"range_twice", {"--range", "time=0:1,time=0:2", "BAD"}, 2, "at most once"},
        CommandCase{"dark_without_output", {"--dark", "BAD"}, 2, "--dark needs --output"},
        CommandCase{"unwritable_output",
                    {"--output", "/proc/no/such/dir/chart.png", "BAD"},
                    1,
                    "/proc/no/such/dir/chart.png: "}),
    caseName::FromParam());

} // namespace
