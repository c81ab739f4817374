// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/image_output.h"

#include "plot/chart_export.h"
#include "plot/plot_chart.h"
#include "plot/watched_file.h"

#include <QApplication>
#include <QChartView>

#include <cstdio>

namespace {

// Renders charts to image files without a visible window. Each input is read to its end and its
// rows are handed to one chart, which is then laid out in a hidden view and saved. Unreadable
// files are reported and skipped, while malformed content is reported but still drawn. The
// palettes here supply the colours that the chart applies.
void complain(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
}

} // namespace

std::unique_ptr<QChartView> layOutChart(PlotChart* chart, QSize size, const QPalette& palette)
{
    chart->applyPalette(palette);
    // The view takes ownership of the chart, hence the release() in the caller.
    auto view = std::make_unique<QChartView>(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(size);
    // With the attribute above, show() brings about the layout but puts nothing on screen; the
    // pending events must run before the view is used.
    view->show();
    QApplication::processEvents();
    return view;
}

int writeOutputImage(const PlotOptions& options)
{
    auto chart = std::make_unique<PlotChart>();
    for (const auto& [axis, range] : options.ranges)
        chart->setNamedRange(axis, range);
    int shown = 0;
    for (const QString& path : options.files) {
        WatchedFile file(path);
        file.readToEnd();
        if (const QString problem = file.problem(); !problem.isEmpty()) {
            complain(problem);
            continue;
        }
        const PlotParser& parser = file.tail().parser();
        if (const std::string malformed = describeMalformed(parser); !malformed.empty())
            complain(QStringLiteral("%1: %2").arg(path, QString::fromStdString(malformed)));
        // The chart keeps thinned curves of its own, so the file may go at the end of this pass.
        chart->setRows(chart->addFile(file.displayName()), parser.rows());
        ++shown;
    }
    if (shown == 0)
        return 1;
    // The desktop's theme is no business of a file made for others.
    const auto view = layOutChart(chart.release(), options.size, options.dark ? darkPalette() : lightPalette());
    if (const QString error = saveChartImage(*view, options.output, options.size); !error.isEmpty()) {
        complain(QStringLiteral("%1: %2").arg(options.output, error));
        return 1;
    }
    return 0;
}

QPalette lightPalette()
{
    QPalette palette(Qt::black, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Mid, QColor(0xc8, 0xc8, 0xc8));
    return palette;
}

QPalette darkPalette()
{
    // Base also decides the curve colours: its lightness of 30 is below the chart's limit of 128,
    // so the set for dark backgrounds is used.
    const QColor background(0x1e, 0x1e, 0x1e);
    QPalette palette(QColor(0xf0, 0xf0, 0xf0), background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    return palette;
}
