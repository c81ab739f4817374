// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_summary.h"

#include "plot/plot_chart.h"
#include "plot/plot_view.h"
#include "plot/reader/run_summary.h"

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QWidget>

char decimalSeparator()
{
    return QLocale().decimalPoint() == QLatin1String(",") ? ',' : '.';
}

void describeChart(PlotView& view, const PlotChart& chart)
{
    QStringList runs;
    for (std::size_t file = 0; file < chart.fileCount(); ++file) {
        if (chart.hasRowSource(file))
            runs.append(QString::fromStdString(
                runSummary(chart.fileName(file).toStdString(), chart.rows(file), decimalSeparator())));
    }
    const QString name = QString::fromStdString(chartName(static_cast<std::size_t>(runs.size())));
    const QString description = runs.isEmpty()
        ? QObject::tr("Open a record file or a table with File → Open Files (Ctrl+Shift+O)")
        : runs.join(QStringLiteral("; "));
    view.setChartName(name);
    if (view.accessibleDescription() != description)
        view.setAccessibleDescription(description);
}
