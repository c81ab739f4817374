// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <QPoint>
#include <QString>

class CursorReadout;
class PlotChart;
class QRubberBand;

// The chart under the mouse and the keys. Hovering shows the cursor with the value of every
// visible curve; the wheel zooms the time around the mouse; dragging draws a rectangle to zoom
// into (a flat one zooms the time only); Shift+drag or the middle button pans; a double-click
// or Home shows all again. Left and Right move the cursor by one row, + and - zoom, Escape
// takes the cursor away. A cursor moved by keys is the view's accessible name, so a screen
// reader speaks its time and values.
class PlotView : public QChartView {
    Q_OBJECT
public:
    explicit PlotView(PlotChart* chart, QWidget* parent = nullptr);

    // The chart's accessible name; a cursor moved by keys stands in for it while shown.
    void setChartName(const QString& name);

    const CursorReadout& cursor() const { return *m_cursor; }
    // The cursor's lines joined into one, as it is spoken; empty without a cursor.
    QString readoutText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag { None, Zoom, Pan };

    QRectF plotAreaInView() const;
    double hoursAt(double x) const;
    void zoomTimeAround(double hours, double factor);
    void zoomInto(const QRect& rectangle);
    void panBy(QPoint pixels);
    void keepCursorShown();
    void speakCursor();

    PlotChart* m_plot;
    CursorReadout* m_cursor;
    QRubberBand* m_band;
    Drag m_drag = Drag::None;
    QPoint m_pressed;
    QPoint m_last;
    QString m_chartName; // the accessible name while no cursor is spoken
    bool m_speakingCursor = false;
};
