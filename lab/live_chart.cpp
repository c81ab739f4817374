// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/live_chart.h"

#include "lab/change_markers.h"
#include "lab/chart_texts.h"
#include "lab/run_engine.h"
#include "plot/plot_chart.h"

#include <QCategoryAxis>
#include <QElapsedTimer>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <QPen>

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

LiveChart::LiveChart(PlotChart& chart, RunEngine& engine, char decimalSeparator)
    : m_chart(chart)
    , m_engine(engine)
    , m_decimalSeparator(decimalSeparator)
    , m_file(chart.addFile(tr("This run")))
    , m_setpoint{addSeries(tr("Setpoint"), Qt::DashLine), {}}
    , m_outside{addSeries(tr("Outside"), Qt::DotLine), {}}
    , m_changes(new QScatterSeries(&chart))
{
    m_changes->setName(tr("Scheduled change"));
    m_changes->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    m_changes->setMarkerSize(14);
    m_chart.addSeries(m_changes);
    m_changes->attachAxis(m_chart.timeAxis());
    m_changes->attachAxis(m_chart.axis(Quantity::Temperature));
    m_markers = new ChangeMarkers(m_chart, *m_changes, this);
    styleCurves();
    // The setpoint and outside steps belong to the room's axis and go with it.
    connect(&m_chart, &PlotChart::quantityShownChanged, this, [this](Quantity quantity, bool shown) {
        if (quantity == Quantity::Temperature) {
            m_setpoint.series->setVisible(shown);
            m_outside.series->setVisible(shown);
        }
    });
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

QLineSeries* LiveChart::addSeries(const QString& name, Qt::PenStyle style)
{
    auto* series = new QLineSeries(&m_chart);
    series->setName(name);
    series->setPen(QPen(Qt::black, 1.5, style));
    m_chart.addSeries(series);
    series->attachAxis(m_chart.timeAxis());
    series->attachAxis(m_chart.axis(Quantity::Temperature));
    return series;
}

std::vector<std::size_t> LiveChart::keptFiles() const
{
    std::vector<std::size_t> files;
    for (const auto& kept : m_kept)
        files.push_back(kept->file);
    return files;
}

QString LiveChart::keptName(std::size_t kept) const
{
    return m_kept.at(kept)->name;
}

void LiveChart::keepRun()
{
    auto kept = std::make_unique<Kept>();
    kept->name = keptRunName(++m_keptNumber, m_engine.state(), m_decimalSeparator);
    kept->worksheet = m_worksheet;
    kept->rows = m_rows;
    drawKept(*m_kept.emplace_back(std::move(kept)));
    emit keptRunsChanged();
}

// The files after a kept run move up when it goes: the other kept runs follow them.
void LiveChart::removeKept(std::size_t kept)
{
    const std::size_t file = m_kept.at(kept)->file;
    m_chart.removeFile(file);
    m_kept.erase(m_kept.begin() + static_cast<std::ptrdiff_t>(kept));
    for (const auto& other : m_kept) {
        if (other->file > file)
            --other->file;
    }
    emit keptRunsChanged();
}

// A run kept with no worksheet loaded is the class's own: no worksheet takes it.
bool LiveChart::belongsElsewhere(const Kept& kept, const QString& worksheet)
{
    return !kept.worksheet.isEmpty() && kept.worksheet != worksheet;
}

bool LiveChart::keepsRunsOfOtherWorksheets(const QString& worksheet) const
{
    return std::ranges::any_of(m_kept, [&worksheet](const auto& kept) { return belongsElsewhere(*kept, worksheet); });
}

void LiveChart::removeRunsOfOtherWorksheets(const QString& worksheet)
{
    for (std::size_t kept = m_kept.size(); kept-- > 0;) {
        if (belongsElsewhere(*m_kept[kept], worksheet))
            removeKept(kept);
    }
}

// The run's own curves stay on top of the kept ones, which would otherwise cover it.
void LiveChart::drawKept(Kept& kept)
{
    kept.file = m_chart.addFile(kept.name);
    m_chart.setRowSource(kept.file, [&kept] { return std::span<const PlotRow>(kept.rows); });
    m_chart.setRows(kept.file, kept.rows);
    m_chart.bringToFront(m_file);
    styleCurves();
}

// The quantities' colours and line styles, as the legend shows them, with the dashed ones in
// one-pixel cosmetic pens: the raster engine strokes those dashes on its fast path, where
// two-pixel dashes took a running lab four times the CPU (11 % of a core at ×60 against 2 %).
// The room temperature's solid line stays bold; a kept run is faint, its marks less so.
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
            if (QScatterSeries* marks = m_chart.marks(file, quantity)) {
                colour.setAlpha(std::min(255, alpha * 2));
                marks->setColor(colour);
                marks->setBorderColor(colour);
            }
        }
    };
    style(m_file, 255);
    for (const auto& kept : m_kept)
        style(kept->file, 150);
    const QColor room = m_chart.quantityColor(Quantity::Temperature);
    m_setpoint.series->setPen(QPen(room, 1.5, Qt::DashLine));
    m_outside.series->setPen(QPen(room, 2, Qt::DotLine));
    const QColor text = m_chart.legend()->labelColor();
    m_changes->setColor(text);
    m_changes->setBorderColor(text);
    QColor line = text;
    line.setAlpha(150);
    m_markers->setColors(line, text, m_chart.backgroundBrush().color());
}

// A run kept after files were added sits among them; closing them closes it too, so it is
// drawn again after the run's own curves.
void LiveChart::filesClosed()
{
    const std::size_t left = m_chart.fileCount();
    for (const auto& kept : m_kept) {
        if (kept->file >= left)
            drawKept(*kept);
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

// A mark at the foot of the temperature axis and a line with its text for every change the
// scenario has made so far.
void LiveChart::markChanges()
{
    const Scenario& scenario = m_engine.scenario();
    const long now = m_engine.minute();
    const double foot = m_chart.axis(Quantity::Temperature)->min();
    const double startHours = m_rows.front().hours;
    QList<QPointF> marks;
    std::vector<ChangeMarkers::Marker> markers;
    const auto mark = [&](long minute, const Change& change) {
        if (minute <= 0 || minute > now)
            return;
        const double hours = startHours + minute / 60.0;
        marks.append(QPointF(hours, foot));
        markers.push_back({hours, changeText(change.setting, m_decimalSeparator)});
    };
    for (const Change& change : scenario.changes)
        mark(change.minute, change);
    for (long day = 0; !scenario.daily.empty() && day * MinutesPerDay <= now; ++day) {
        for (const Change& change : scenario.daily)
            mark(day * MinutesPerDay + change.minute, change);
    }
    m_changes->replace(marks);
    m_markers->setMarkers(std::move(markers));
}
