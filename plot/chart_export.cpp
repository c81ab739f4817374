// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/chart_export.h"

#include <QChartView>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

QString suffixOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

// Draws the scene, not the widget, so SVG and PDF keep lines and text as vectors.
void paintChart(QChartView& view, QPainter& painter, const QRectF& target)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    view.render(&painter, target, view.viewport()->rect());
}

QString savePdf(QChartView& view, const QString& path)
{
    QPdfWriter writer(path);
    const QSizeF size = view.viewport()->size();
    writer.setPageSize(QPageSize(size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return QObject::tr("cannot write the PDF");
    paintChart(view, painter, QRectF(QPointF(0, 0), size));
    return painter.end() ? QString() : QObject::tr("cannot write the PDF");
}

QString saveSvg(QChartView& view, const QString& path)
{
    QSvgGenerator generator;
    generator.setFileName(path);
    const QSize size = view.viewport()->size();
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QObject::tr("Calidometer chart"));
    QPainter painter;
    if (!painter.begin(&generator))
        return QObject::tr("cannot write the SVG");
    paintChart(view, painter, QRectF(QPointF(0, 0), size));
    return painter.end() ? QString() : QObject::tr("cannot write the SVG");
}

} // namespace

bool isExportSuffix(const QString& path)
{
    const QString suffix = suffixOf(path);
    return suffix == QLatin1String("png") || suffix == QLatin1String("svg") || suffix == QLatin1String("pdf");
}

QImage chartImage(QChartView& view, qreal pixelRatio)
{
    const QSize size = view.viewport()->size();
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(view.chart()->backgroundBrush().color());
    QPainter painter(&image);
    paintChart(view, painter, QRectF(QPointF(0, 0), size));
    return image;
}

QString saveChartImage(QChartView& view, const QString& path, qreal pixelRatio)
{
    const QString suffix = suffixOf(path);
    if (suffix == QLatin1String("svg"))
        return saveSvg(view, path);
    if (suffix == QLatin1String("pdf"))
        return savePdf(view, path);
    if (suffix != QLatin1String("png"))
        return QObject::tr("unknown image type \"%1\" (PNG, SVG or PDF)").arg(suffix);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!chartImage(view, pixelRatio).save(&file, "PNG"))
        return QObject::tr("cannot encode the PNG");
    return file.commit() ? QString() : file.errorString();
}
