// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/image_output.h"

#include "plot/chart_export.h"
#include "plot/plot_chart.h"
#include "plot/reader/file_tail.h"

#include <QApplication>
#include <QChartView>
#include <QFile>
#include <QFileInfo>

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
        FileRead read = readPlotFile(QFile::encodeName(path).toStdString());
        if (read.error) {
            complain(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(*read.error)));
            return 2;
        }
        if (read.parser.format() == PlotFormat::Unknown || read.parser.format() == PlotFormat::Pending) {
            complain(QStringLiteral("%1: not a record file or table (line 1 reads \"%2\")")
                         .arg(path, QString::fromLocal8Bit(read.parser.unknownHeader())));
            return 2;
        }
        if (const std::string malformed = describeMalformed(read.parser); !malformed.empty())
            complain(QStringLiteral("%1: %2").arg(path, QString::fromStdString(malformed)));
        chart->setRows(chart->addFile(QFileInfo(path).fileName()), read.parser.rows());
    }
    const auto view = layOutChart(chart.release(), options.size);
    if (const QString error = saveChartImage(*view, options.output); !error.isEmpty()) {
        complain(QStringLiteral("%1: %2").arg(options.output, error));
        return 1;
    }
    return 0;
}
