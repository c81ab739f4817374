// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/live_chart.h"

#include "lab/run_engine.h"
#include "plot/plot_chart.h"

#include <QCategoryAxis>
#include <QElapsedTimer>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

PlotRow rowOf(const RoomState& state)
{
    return {static_cast<double>(state.clockHours()),
            static_cast<double>(state.RoomTemp),
            static_cast<double>(state.EnergyKWh),
            static_cast<double>(state.Co2PerDay),
            static_cast<double>(state.HeatingPowerKW),
            static_cast<double>(state.HeatLossKW),
            static_cast<double>(state.SunOn ? state.SunFactor : 0.0L)};
}

} // namespace

LiveChart::LiveChart(PlotChart& chart, RunEngine& engine)
    : m_chart(chart)
    , m_engine(engine)
    , m_file(chart.addFile(tr("This run")))
    , m_setpoint{addSeries(tr("Setpoint"), QPen(QColor(0xcc, 0x79, 0xa7), 1.5, Qt::DashLine)), {}}
    , m_outside{addSeries(tr("Outside"), QPen(QColor(0x56, 0xb4, 0xe9), 1.5, Qt::DotLine)), {}}
    , m_changes(new QScatterSeries(&chart))
{
    m_changes->setName(tr("Scheduled change"));
    m_changes->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    m_changes->setMarkerSize(9);
    m_changes->setColor(QColor(0x00, 0x9e, 0x73));
    m_chart.addSeries(m_changes);
    m_changes->attachAxis(m_chart.timeAxis());
    m_changes->attachAxis(m_chart.axis(Quantity::Temperature));
    styleCurves();
    m_chart.setRowSource(m_file, [this] { return std::span<const PlotRow>(m_rows); });
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(RedrawMilliseconds);
    connect(&m_redraw, &QTimer::timeout, this, &LiveChart::redraw);
    connect(&engine, &RunEngine::minuteStepped, this, &LiveChart::take);
    connect(&engine, &RunEngine::restarted, this, &LiveChart::restart);
    connect(&engine, &RunEngine::stateChanged, this, [this] {
        if (!m_redraw.isActive())
            m_redraw.start();
    });
    restart();
    redraw();
}

QLineSeries* LiveChart::addSeries(const QString& name, const QPen& pen)
{
    auto* series = new QLineSeries(&m_chart);
    series->setName(name);
    series->setPen(pen);
    m_chart.addSeries(series);
    series->attachAxis(m_chart.timeAxis());
    series->attachAxis(m_chart.axis(Quantity::Temperature));
    return series;
}

void LiveChart::keepRun()
{
    m_keptRows = m_rows;
    drawKept();
}

// Made when first asked for, which keeps it out of the window's start.
void LiveChart::drawKept()
{
    if (!m_kept) {
        m_kept = m_chart.addFile(tr("Kept run"));
        m_chart.setRowSource(*m_kept, [this] { return std::span<const PlotRow>(m_keptRows); });
    }
    m_chart.setRows(*m_kept, m_keptRows);
    styleCurves();
}

// The quantities' line styles, as the legend shows them, with the dashed ones in one-pixel
// cosmetic pens: the raster engine strokes those dashes on its fast path, where two-pixel
// dashes took a running lab four times the CPU (11 % of a core at ×60 against 2 %). The room
// temperature's solid line stays bold; a kept run is faint.
void LiveChart::styleCurves()
{
    const auto style = [this](std::size_t file, int alpha) {
        for (const Quantity quantity : AllQuantities) {
            QLineSeries* series = m_chart.series(file, quantity);
            QPen pen = series->pen();
            if (pen.style() != Qt::SolidLine) {
                pen.setWidth(1);
                pen.setCosmetic(true);
            }
            QColor colour = pen.color();
            colour.setAlpha(alpha);
            pen.setColor(colour);
            series->setPen(pen);
        }
    };
    style(m_file, 255);
    if (m_kept)
        style(*m_kept, 90);
}

// A run kept after files were added sits among them; closing them closes it too, so it is
// drawn again after the run's own curves.
void LiveChart::filesClosed()
{
    if (m_kept && *m_kept >= m_chart.fileCount()) {
        m_kept.reset();
        drawKept();
    }
}

void LiveChart::restart()
{
    const RoomState& state = m_engine.state();
    ++m_run;
    m_rows.clear();
    if (const auto& minutes = m_engine.scenario().minutes)
        m_rows.reserve(static_cast<std::size_t>(*minutes) + 1);
    m_rows.push_back(rowOf(state));
    m_setpoint.points.clear();
    m_outside.points.clear();
    m_lowest = std::min({static_cast<double>(state.RoomTemp), static_cast<double>(state.SetpointTemp),
                         static_cast<double>(state.OutsideTemp)});
    m_highest = std::max({static_cast<double>(state.RoomTemp), static_cast<double>(state.SetpointTemp),
                          static_cast<double>(state.OutsideTemp)});
    addStep(m_setpoint, 0, static_cast<double>(state.SetpointTemp));
    addStep(m_outside, 0, static_cast<double>(state.OutsideTemp));
    if (!m_redraw.isActive())
        m_redraw.start();
}

void LiveChart::take(const RoomState& state, long)
{
    const PlotRow row = rowOf(state);
    m_rows.push_back(row);
    // The inputs this minute ran with, before the changes made after it.
    addStep(m_setpoint, row.hours, static_cast<double>(state.SetpointTemp));
    addStep(m_outside, row.hours, static_cast<double>(state.OutsideTemp));
    m_lowest = std::min(m_lowest, row.room);
    m_highest = std::max(m_highest, row.room);
}

void LiveChart::addStep(Steps& steps, double hours, double value)
{
    if (!steps.points.empty() && value == steps.last)
        return;
    if (!steps.points.empty())
        steps.points.emplace_back(hours, steps.last);
    steps.points.emplace_back(hours, value);
    steps.last = value;
    m_lowest = std::min(m_lowest, value);
    m_highest = std::max(m_highest, value);
}

void LiveChart::drawSteps(Steps& steps)
{
    QList<QPointF> points(steps.points.begin(), steps.points.end());
    points.append(QPointF(m_rows.back().hours, steps.last));
    steps.series->replace(points);
}

void LiveChart::redraw()
{
    m_redraw.stop();
    QElapsedTimer cost;
    cost.start();
    // Within one run the chart adds only the rows that came since the last redraw.
    m_chart.setRows(m_file, m_rows, m_run);
    drawSteps(m_setpoint);
    drawSteps(m_outside);
    fitTemperature();
    markChanges();
    // Drawing the whole run again grows with its length: the next one waits long enough
    // that drawing takes at most a quarter of the time.
    m_redraw.setInterval(std::max(RedrawMilliseconds, 3 * static_cast<int>(cost.elapsed())));
}

// The setpoint and outside steps are not the chart's curves, so the run fits the axis to
// them itself, unless the user fixed a range since.
void LiveChart::fitTemperature()
{
    const auto current = m_chart.quantityRange(Quantity::Temperature);
    if (current && current != m_ownTemperatureRange)
        return;
    m_ownTemperatureRange = PlotChart::Range{std::floor(m_lowest) - 1, std::ceil(m_highest) + 1};
    if (current != m_ownTemperatureRange)
        m_chart.setQuantityRange(Quantity::Temperature, m_ownTemperatureRange);
}

// A mark at the foot of the temperature axis for every change the scenario has made so far.
void LiveChart::markChanges()
{
    const Scenario& scenario = m_engine.scenario();
    const long now = m_engine.minute();
    const double foot = m_chart.axis(Quantity::Temperature)->min();
    const double startHours = m_rows.front().hours;
    QList<QPointF> marks;
    for (const Change& change : scenario.changes) {
        if (change.minute > 0 && change.minute <= now)
            marks.append(QPointF(startHours + change.minute / 60.0, foot));
    }
    for (long day = 0; !scenario.daily.empty() && day * MinutesPerDay <= now; ++day) {
        for (const Change& change : scenario.daily) {
            const long minute = day * MinutesPerDay + change.minute;
            if (minute > 0 && minute <= now)
                marks.append(QPointF(startHours + minute / 60.0, foot));
        }
    }
    m_changes->replace(marks);
}
