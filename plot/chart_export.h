// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QChartView;

// The chart as the view shows it, at the view's size: a PNG (at the screen's pixel ratio,
// so it is sharp on high-DPI screens), an SVG or a PDF, chosen by the file's suffix.
// Returns an empty string on success, else the reason.
QString saveChartImage(QChartView& view, const QString& path, qreal pixelRatio = 1.0);
QImage chartImage(QChartView& view, qreal pixelRatio = 1.0);
bool isExportSuffix(const QString& path);
