// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_summary.h"

#include "plot/plot_view.h"
#include "plot/reader/run_summary.h"
#include "plot/watched_file.h"

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QWidget>

char decimalSeparator()
{
    return QLocale().decimalPoint() == QLatin1String(",") ? ',' : '.';
}

void describeChart(PlotView& chart, const std::vector<WatchedFile*>& files)
{
    QStringList runs;
    for (const WatchedFile* file : files)
        runs.append(QString::fromStdString(
            runSummary(file->displayName().toStdString(), file->tail().parser().rows(), decimalSeparator())));
    const QString name = QString::fromStdString(chartName(files.size()));
    const QString description = files.empty() ? QObject::tr("Open a record file or a table with File → Open (Ctrl+O)")
                                              : runs.join(QStringLiteral("; "));
    chart.setChartName(name);
    if (chart.accessibleDescription() != description)
        chart.setAccessibleDescription(description);
}
