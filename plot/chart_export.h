// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QChartView;

// The chart as the view shows it, at `size`: a PNG (at the screen's pixel ratio, so it is
// sharp on high-DPI screens), an SVG or a PDF, chosen by the file's suffix. Returns an
// empty string on success, else the reason.
QString saveChartImage(QChartView& view, const QString& path, QSize size, qreal pixelRatio = 1.0);
QImage chartImage(QChartView& view, QSize size, qreal pixelRatio = 1.0);
bool isExportSuffix(const QString& path);
// A name without an ending gets the one of the type chosen in the dialog's `filter`
// ("SVG drawing (*.svg)"); a name with one keeps it, and one that is no image type is
// refused when saving.
QString withImageSuffix(const QString& path, const QString& filter);
