// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_export.h"

#include <QChartView>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

// Writes the chart to a file or an image through one drawing routine, paintChart, whatever the
// format. saveChartImage picks the writer by the lower-cased suffix, so "A.PNG" and "a.png" are
// the same type; withImageSuffix has to run before it when the name may lack a suffix. The savers
// report failure as a translated reason and success as an empty string.
QString suffixOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

// Draws the scene, not the widget, so SVG and PDF keep lines and text as vectors. A chart
// cannot be laid out smaller than its legend and axes need; a smaller image gets it scaled.
void paintChart(QChartView& view, QPainter& painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The viewport's whole rectangle is mapped onto the whole target. Keeping the aspect ratio
    // would leave empty strips where the two shapes differ.
    view.render(&painter, QRectF(QPointF(0, 0), size), view.viewport()->rect(), Qt::IgnoreAspectRatio);
}

// At the screen's resolution, so text has the size it has in the window and the PNG.
QString savePdf(QChartView& view, const QString& path, QSize size)
{
    QPdfWriter writer(path);
    const int dpi = view.logicalDpiY();
    constexpr double PointsPerInch = 72;
    // Pixels become points: at 96 dpi a width of 900 is 900 * 72 / 96 = 675 points. With the
    // writer's resolution set to the same dpi, the page is again 900 units wide, which is what
    // paintChart draws in.
    writer.setPageSize(QPageSize(QSizeF(size) * PointsPerInch / dpi, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(dpi);
    QPainter painter;
    if (!painter.begin(&writer))
        return QObject::tr("cannot write the PDF");
    paintChart(view, painter, size);
    // end() finishes the document, so its result counts as much as that of begin().
    return painter.end() ? QString() : QObject::tr("cannot write the PDF");
}

QString saveSvg(QChartView& view, const QString& path, QSize size)
{
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setResolution(view.logicalDpiY());
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QObject::tr("Calidometer chart"));
    QPainter painter;
    if (!painter.begin(&generator))
        return QObject::tr("cannot write the SVG");
    paintChart(view, painter, size);
    return painter.end() ? QString() : QObject::tr("cannot write the SVG");
}

} // namespace

QString withImageSuffix(const QString& path, const QString& filter)
{
    // Whatever follows the last dot counts as a suffix: "run.v2" stays as it is.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    const auto match = pattern.match(filter);
    // "SVG drawing (*.svg)" gives "svg"; a filter without such a pattern, as "All files (*)",
    // gives "png".
    return path + QLatin1Char('.') + (match.hasMatch() ? match.captured(1) : QStringLiteral("png"));
}

bool isExportSuffix(const QString& path)
{
    const QString suffix = suffixOf(path);
    return suffix == QLatin1String("png") || suffix == QLatin1String("svg") || suffix == QLatin1String("pdf");
}

QImage chartImage(QChartView& view, QSize size, qreal pixelRatio)
{
    // The image holds physical pixels while paintChart works in logical ones: 600 by 400 at a
    // ratio of 2 makes 1200 by 800 pixels, and the ratio set on the image scales the painter to
    // match.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage's pixels are uninitialised, so the background is filled before anything is
    // drawn.
    image.fill(view.chart()->backgroundBrush().color());
    QPainter painter(&image);
    paintChart(view, painter, size);
    return image;
}

QString saveChartImage(QChartView& view, const QString& path, QSize size, qreal pixelRatio)
{
    const QString suffix = suffixOf(path);
    if (suffix == QLatin1String("svg"))
        return saveSvg(view, path, size);
    if (suffix == QLatin1String("pdf"))
        return savePdf(view, path, size);
    if (suffix != QLatin1String("png"))
        return QObject::tr("unknown image type \"%1\" (PNG, SVG or PDF)").arg(suffix);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an early
    // return leaves an existing image as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!chartImage(view, size, pixelRatio).save(&file, "PNG"))
        return QObject::tr("cannot encode the PNG");
    return file.commit() ? QString() : file.errorString();
}
