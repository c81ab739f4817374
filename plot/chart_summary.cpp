// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_summary.h"

#include "core/file_formats.h"
#include "core/number_format.h"
#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/reader/run_summary.h"

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <cmath>

// Puts the chart into words for people who cannot see it. describeChart makes one sentence per run
// from its figures, joins them and sets them on the view together with a name that counts the
// runs. The sentences, the run lengths and other texts built without Qt share decimalSeparator,
// which follows Qt's default locale and knows only the comma and the point.
char decimalSeparator()
{
    return QLocale().decimalPoint() == QLatin1String(",") ? ',' : '.';
}

namespace {

constexpr double HoursPerDay = 24;

QString fixed(double value, int decimals)
{
    return QString::fromStdString(formatFixed(value, decimals, decimalSeparator()));
}

// "tl.txt: room 18.0 to 21.0 °C, energy at the end 2.50 kWh, 2:00 h"; "tl.txt: no rows yet".
QString runSummary(const QString& name, std::span<const PlotRow> rows)
{
    const auto figures = runFigures(rows);
    if (!figures)
        return QObject::tr("%1: no rows yet").arg(name);
    return QObject::tr("%1: room %2 to %3 °C, energy at the end %4 kWh, %5")
        .arg(name, fixed(figures->coldest, 1), fixed(figures->warmest, 1), fixed(figures->energy, 2),
             runLength(figures->hours));
}

QString chartName(qsizetype runs)
{
    if (runs == 0)
        return QObject::tr("Chart, no file open");
    return runs == 1 ? QObject::tr("Chart of 1 run") : QObject::tr("Chart of %1 runs").arg(runs);
}

} // namespace

QString runLength(double hours)
{
    // A length exactly at the limit still reads as clock time. Beyond it, 84 hours become 84 / 24
    // = "3.5 days".
    if (hours > ClockHoursUpTo)
        return QObject::tr("%1 days").arg(fixed(hours / HoursPerDay, 1));
    // Rounded to whole minutes before the text is made, so 1.9999 hours count as 120 minutes and
    // read "2:00 h", not "1:59 h".
    return QObject::tr("%1 h").arg(QString::fromStdString(clockText(std::lround(hours * 60))));
}

void describeChart(PlotView& view, const PlotChart& chart)
{
    QStringList runs;
    for (std::size_t file = 0; file < chart.fileCount(); ++file) {
        // A file without a row source is left out of both the description and the count, so the
        // name can give fewer runs than fileCount().
        if (chart.hasRowSource(file))
            runs.append(runSummary(chart.fileName(file), chart.rows(file)));
    }
    // With nothing to describe, the description tells how to open a file instead.
    const QString description = runs.isEmpty()
        ? QObject::tr("Open a record file or a table with File → Open Files (Ctrl+Shift+O)")
        : runs.join(QStringLiteral("; "));
    view.setChartName(chartName(runs.size()));
    if (view.accessibleDescription() != description)
        view.setAccessibleDescription(description);
}
