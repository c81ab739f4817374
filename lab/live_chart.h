// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "plot/reader/plot_parser.h"

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

class PlotChart;
class QLineSeries;
class QScatterSeries;
class RunEngine;

// Draws the engine's run on the files' chart as it goes: the rows as one file, the setpoint
// and the outside temperature as steps, the scheduled changes as marks on the time axis.
// Rows gather in memory and the chart takes them at most twice a second, so a fast run
// costs the window no more than that.
class LiveChart : public QObject {
    Q_OBJECT
public:
    // Twice a second is enough to watch a curve grow, and keeps a running lab light.
    static constexpr int RedrawMilliseconds = 500;

    LiveChart(PlotChart& chart, RunEngine& engine);

    const std::vector<PlotRow>& rows() const { return m_rows; }
    const QScatterSeries* changeMarks() const { return m_changes; }
    // The kept run's place on the chart, once a run was kept.
    std::optional<std::size_t> keptFile() const { return m_kept; }
    // Keeps the run drawn so far as a faint curve, in place of one kept before.
    void keepRun();
    // After the chart's files from some place on were taken off it.
    void filesClosed();
    // The run's own pens again, after the chart took its pens from a new palette.
    void styleCurves();
    // Draws what is pending now rather than at the next redraw.
    void redraw();

private:
    struct Steps {
        QLineSeries* series;
        std::vector<QPointF> points;
        double last = 0;
    };

    void restart();
    void drawKept();
    void take(const RoomState& state, long minute);
    void addStep(Steps& steps, double hours, double value);
    void drawSteps(Steps& steps);
    void markChanges();
    void fitTemperature();
    QLineSeries* addSeries(const QString& name, const QPen& pen);

    PlotChart& m_chart;
    RunEngine& m_engine;
    std::size_t m_file;
    std::optional<std::size_t> m_kept;
    std::vector<PlotRow> m_rows;
    std::vector<PlotRow> m_keptRows;
    std::uint64_t m_run = 0; // counts the restarts, so the chart knows when rows only grew
    Steps m_setpoint;
    Steps m_outside;
    QScatterSeries* m_changes;
    double m_lowest = 0;
    double m_highest = 0;
    // The temperature range the run last gave the axis; another one was fixed by the user.
    std::optional<std::pair<double, double>> m_ownTemperatureRange;
    QTimer m_redraw;
};
