// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class QChart;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QXYSeries;

// A line across the plot at each change made, its change written beside it at the top, on a
// ground of the chart's background so the curves behind do not garble it. The chart owns the
// lines and labels and takes them down with it.
class ChangeMarkers : public QObject {
    Q_OBJECT
public:
    struct Marker {
        double hours;
        QString text;
    };

    // `place` is a series on the chart's time axis, which maps hours to the plot.
    ChangeMarkers(QChart& chart, QXYSeries& place, QObject* parent);

    void setMarkers(std::vector<Marker> markers);
    QStringList texts() const;
    // Where each label shown lies on the chart.
    QList<QRectF> labelRects() const;
    // Also takes the legend's font again.
    void setColors(const QColor& line, const QColor& text, const QColor& ground);

private:
    struct Drawn {
        QGraphicsLineItem* line;
        QGraphicsRectItem* label;
    };

    void layOut();
    Drawn make(const QString& text);

    QChart& m_chart;
    QXYSeries& m_place;
    std::vector<Marker> m_markers;
    std::vector<Drawn> m_drawn;
    QColor m_line = Qt::darkGray;
    QColor m_text = Qt::black;
    QColor m_ground = Qt::white;
};
