// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/image_output.h"

#include "plot/chart_export.h"
#include "plot/plot_chart.h"
#include "plot/watched_file.h"

#include <QApplication>
#include <QChartView>

#include <cstdio>

namespace {

void complain(const QString& text)
{
    std::fprintf(stderr, "calidometer-plot: %s\n", qPrintable(text));
}

} // namespace

std::unique_ptr<QChartView> layOutChart(PlotChart* chart, QSize size)
{
    chart->applyPalette(QApplication::palette());
    auto view = std::make_unique<QChartView>(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(size);
    view->show();
    QApplication::processEvents();
    return view;
}

int writeOutputImage(const PlotOptions& options)
{
    auto chart = std::make_unique<PlotChart>();
    for (const QString& path : options.files) {
        WatchedFile file(path);
        file.refresh();
        if (const QString problem = file.problem(); !problem.isEmpty()) {
            complain(problem);
            return 1;
        }
        const PlotParser& parser = file.tail().parser();
        if (const std::string malformed = describeMalformed(parser); !malformed.empty())
            complain(QStringLiteral("%1: %2").arg(path, QString::fromStdString(malformed)));
        chart->setRows(chart->addFile(file.displayName()), parser.rows());
    }
    const auto view = layOutChart(chart.release(), options.size);
    if (const QString error = saveChartImage(*view, options.output); !error.isEmpty()) {
        complain(QStringLiteral("%1: %2").arg(options.output, error));
        return 1;
    }
    return 0;
}
