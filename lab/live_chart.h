// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/room_state.h"
#include "plot/reader/plot_parser.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ChangeMarkers;
class PlotChart;
class QLineSeries;
class QScatterSeries;
class RunEngine;

// Draws the engine's run on the files' chart as it goes: the rows as one file, the setpoint
// and the outside temperature as steps, the scheduled changes as lines with their change
// written beside them. Kept runs are files of their own, each with its legend entry and its
// marks, faint behind the run. Rows gather in memory and the chart takes them at most twice
// a second, so a fast run costs the window no more than that.
class LiveChart : public QObject {
    Q_OBJECT
public:
    // Twice a second is enough to watch a curve grow, and keeps a running lab light.
    static constexpr int RedrawMilliseconds = 500;

    LiveChart(PlotChart& chart, RunEngine& engine, char decimalSeparator = '.');

    const std::vector<PlotRow>& rows() const { return m_rows; }
    const QScatterSeries* changeMarks() const { return m_changes; }
    const ChangeMarkers& changeMarkers() const { return *m_markers; }
    // The kept runs' places on the chart, in the order they were kept.
    std::vector<std::size_t> keptFiles() const;
    QString keptName(std::size_t kept) const;
    // Keeps the run drawn so far beside those kept before, named by its number and inputs.
    void keepRun();
    void removeKept(std::size_t kept);
    // The worksheet the run belongs to: the runs kept from now on belong to it too.
    void setWorksheet(const QString& worksheet) { m_worksheet = worksheet; }
    bool keepsRunsOfOtherWorksheets(const QString& worksheet) const;
    void removeRunsOfOtherWorksheets(const QString& worksheet);
    // After the chart's files from some place on were taken off it.
    void filesClosed();
    // The run's own pens again, after the chart took its pens from a new palette.
    void styleCurves();
    // Draws what is pending now rather than at the next redraw.
    void redraw();

signals:
    void keptRunsChanged();

private:
    struct Steps {
        QLineSeries* series;
        std::vector<QPointF> points;
        double last = 0;
    };
    struct Kept {
        QString name;
        QString worksheet;
        std::vector<PlotRow> rows;
        std::size_t file = 0;
    };

    static bool belongsElsewhere(const Kept& kept, const QString& worksheet);
    void restart();
    void drawKept(Kept& kept);
    void take(const RoomState& state, long minute);
    void addStep(Steps& steps, double hours, double value);
    void drawSteps(Steps& steps);
    void markChanges();
    void fitTemperature();
    QLineSeries* addSeries(const QString& name, Qt::PenStyle style);

    PlotChart& m_chart;
    RunEngine& m_engine;
    char m_decimalSeparator;
    std::size_t m_file;
    // Each where its rows stay put while others come and go: the chart reads them.
    std::vector<std::unique_ptr<Kept>> m_kept;
    int m_keptNumber = 0;
    QString m_worksheet;
    std::vector<PlotRow> m_rows;
    std::uint64_t m_run = 0; // counts the restarts, so the chart knows when rows only grew
    Steps m_setpoint;
    Steps m_outside;
    QScatterSeries* m_changes;
    ChangeMarkers* m_markers;
    double m_lowest = 0;
    double m_highest = 0;
    // The temperature range the run last gave the axis; another one was fixed by the user.
    std::optional<std::pair<double, double>> m_ownTemperatureRange;
    QTimer m_redraw;
};
