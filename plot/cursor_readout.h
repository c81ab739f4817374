// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGraphicsItem>
#include <QPen>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class PlotChart;

// The chart's cursor: a vertical line on a row's time and beside it that time and the value of
// every visible curve there, each line in its curve's colour and style. It snaps to the row of
// the shown files nearest to where it is put. The texts are made when the row changes, not on
// every mouse move.
class CursorReadout : public QGraphicsItem {
public:
    explicit CursorReadout(PlotChart* chart);

    // Puts the cursor on the row nearest `hours`; false (and hidden) when no file is shown.
    bool moveTo(double hours);
    // One row later or earlier; false at the end.
    bool step(bool forward);
    void clear();
    std::optional<double> hours() const { return m_hours; }
    // The time ("1:30", or "2.50 days" as the time axis counts days), then one line per
    // visible curve ("tl.txt: room 20.00 °C"); empty without a cursor.
    QStringList lines() const;
    // After new rows, another range or another plot area.
    void refresh();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Line {
        QString text;
        QPen pen;
    };

    std::optional<double> nearestRow(double hours) const;
    void readValues();
    void place();

    PlotChart* m_chart;
    std::optional<double> m_hours;
    QString m_time;
    std::vector<Line> m_lines;
    QRectF m_area; // the plot area, in the chart's coordinates
    double m_x = 0;
    QRectF m_box;
};
