// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_chart.h"

#include "plot/axis_sides.h"
#include "plot/quantities.h"
#include "plot/reader/axis_ticks.h"
#include "plot/reader/chart_ranges.h"

#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPalette>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A bucket per pixel column of a chart up to some 1,600 pixels wide, a bucket per two or
// three columns of a larger image, so thinning keeps the line's envelope where it was. A
// quarter of the buckets is left for a followed file to grow into; a curve that grows past
// them merges them pairwise and still fills at least half, a bucket per column up to some
// 1,000 pixels. Each point drawn costs: stroking the curves is most of what a followed file
// costs.
constexpr std::size_t DrawingBuckets = 2048;

Quantity unitOf(Quantity quantity)
{
    return traitsOf(quantity).axis;
}

std::size_t indexOf(Quantity quantity)
{
    return static_cast<std::size_t>(quantity);
}

QPen penOf(const QColor& color, Quantity quantity)
{
    QPen pen(color, 2, traitsOf(quantity).penStyle);
    if (pen.style() == Qt::CustomDashLine)
        pen.setDashPattern({6, 2, 1, 2, 1, 2, 1, 2});
    return pen;
}

// A few marks along each curve of a file tell its curves from another file's in the same
// colour and line style; each file's sit a little further along, so they do not cover each
// other's.
constexpr int MarksPerCurve = 8;
constexpr std::array<QLegend::MarkerShape, 6> MarkShapes{
    QLegend::MarkerShapeCircle,           QLegend::MarkerShapeRectangle, QLegend::MarkerShapeTriangle,
    QLegend::MarkerShapeRotatedRectangle, QLegend::MarkerShapeStar,      QLegend::MarkerShapePentagon};

QScatterSeries::MarkerShape scatterShape(QLegend::MarkerShape shape)
{
    switch (shape) {
    case QLegend::MarkerShapeRectangle:
        return QScatterSeries::MarkerShapeRectangle;
    case QLegend::MarkerShapeTriangle:
        return QScatterSeries::MarkerShapeTriangle;
    case QLegend::MarkerShapeRotatedRectangle:
        return QScatterSeries::MarkerShapeRotatedRectangle;
    case QLegend::MarkerShapeStar:
        return QScatterSeries::MarkerShapeStar;
    case QLegend::MarkerShapePentagon:
        return QScatterSeries::MarkerShapePentagon;
    default:
        return QScatterSeries::MarkerShapeCircle;
    }
}

QList<QPointF> marksAlong(const std::vector<CurvePoint>& curve, std::size_t slot)
{
    QList<QPointF> marks;
    if (curve.size() < 2)
        return marks;
    const double first = curve.front().x;
    const double width = curve.back().x - first;
    // Within the curve's ends, where a mark would be cut by the plot's edge.
    const double offset = 0.25 + 0.5 * static_cast<double>(slot % MarkShapes.size()) / MarkShapes.size();
    for (int mark = 0; mark < MarksPerCurve; ++mark) {
        const double x = first + width * (mark + offset) / MarksPerCurve;
        const auto after = std::lower_bound(curve.begin() + 1, curve.end() - 1, x,
                                            [](const CurvePoint& point, double hours) { return point.x < hours; });
        const CurvePoint& before = *std::prev(after);
        // On the line as drawn between the two points around it.
        const double share = after->x > before.x ? (x - before.x) / (after->x - before.x) : 0;
        const double y = before.y + share * (after->y - before.y);
        if (std::isfinite(y))
            marks.append(QPointF(x, y));
    }
    return marks;
}

// Grey for a legend entry whose curves are hidden.
QColor dimmed(const QColor& text, const QColor& background)
{
    return QColor((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                  (text.blue() + background.blue()) / 2);
}

// Each setter lays the ticks out: a new range under the old step (or the reverse) could
// mean hundreds of thousands of ticks for a moment, so the larger step goes first.
void applyLayout(QValueAxis* axis, const ValueAxisLayout& layout)
{
    const bool coarser = axis->tickType() == QValueAxis::TicksDynamic && layout.step >= axis->tickInterval();
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    if (coarser)
        axis->setTickInterval(layout.step);
    axis->setRange(layout.low, layout.high);
    axis->setTickInterval(layout.step);
    // The same format set again would still lay the whole chart out anew.
    const QString format = QStringLiteral("%.%1f").arg(layout.decimals);
    if (axis->labelFormat() != format)
        axis->setLabelFormat(format);
}

bool sameTicks(QCategoryAxis& axis, double first, const std::vector<TimeTick>& ticks)
{
    const QStringList labels = axis.categoriesLabels();
    if (axis.startValue() != first || labels.size() != static_cast<qsizetype>(ticks.size()))
        return false;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const TimeTick& tick = ticks[static_cast<std::size_t>(i)];
        if (labels[i] != QString::fromStdString(tick.label) || axis.endValue(labels[i]) != tick.hours)
            return false;
    }
    return true;
}

// Clock times up to two days, days beyond, as many as the plot's width holds without cutting
// one short. Each label taken down and put up again lays the axis out anew, so the same ticks
// stay.
void labelTime(QCategoryAxis* axis, double first, double last, int steps)
{
    axis->setRange(first, last);
    const std::vector<TimeTick> ticks = timeTicks(first, last, steps);
    if (!sameTicks(*axis, first, ticks)) {
        for (const QString& label : axis->categoriesLabels())
            axis->remove(label);
        axis->setStartValue(first);
        for (const TimeTick& tick : ticks)
            axis->append(QString::fromStdString(tick.label), tick.hours);
    }
    axis->setTitleText(ticksInDays(first, last) ? PlotChart::tr("Simulated time (days)")
                                                : PlotChart::tr("Simulated time (h:mm)"));
}

} // namespace

PlotChart::PlotChart()
    : m_timeAxis(new QCategoryAxis(this))
{
    setAnimationOptions(QChart::NoAnimation);
    // Numbers with the user's decimal separator.
    setLocalizeNumbers(true);
    m_timeAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    addAxis(m_timeAxis, Qt::AlignBottom);
    for (const Quantity quantity : AllQuantities) {
        if (unitOf(quantity) != quantity)
            continue;
        auto* axis = new QValueAxis(this);
        axis->setTitleText(axisTitle(quantity));
        axis->setLabelFormat(QStringLiteral("%g"));
        addAxis(axis, traitsOf(quantity).side);
        m_axes[indexOf(quantity)] = axis;
    }
    for (const Quantity quantity : AllQuantities)
        m_axes[indexOf(quantity)] = m_axes[indexOf(unitOf(quantity))];
    legend()->setAlignment(Qt::AlignBottom);
    legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    legend()->setShowToolTips(true);
    for (const Quantity quantity : AllQuantities) {
        QLineSeries* key = addKey(legendName(quantity), penOf(quantityColor(quantity), quantity));
        m_quantityKeys[indexOf(quantity)] = key;
        connect(legend()->markers(key).front(), &QLegendMarker::clicked, this,
                [this, quantity] { setQuantityShown(quantity, !quantityShown(quantity)); });
    }
    for (const Quantity quantity : AllQuantities)
        showQuantity(quantity);
    fitAxes();
    connect(this, &QChart::plotAreaChanged, this, [this] {
        const auto [first, last] = m_ranges.shownTime();
        labelTime(m_timeAxis, first, last, timeSteps());
    });
}

// The legend shows a marker for every visible series: a curve's is hidden again each time,
// the keys name it. A hidden series holds no points: Qt Charts lays out every series' line
// again, shown or not, whenever its points or an axis change.
void PlotChart::showCurve(File& file, Quantity quantity)
{
    const std::size_t index = indexOf(quantity);
    QLineSeries* series = file.series[index];
    const bool shown = file.shown && m_shown[index];
    if (shown && !file.filled[index]) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(file.curves[index].size()));
        for (const CurvePoint& point : file.curves[index])
            points.append(QPointF(point.x, point.y));
        series->replace(points);
        if (QScatterSeries* marks = file.marks[index])
            marks->replace(marksAlong(file.curves[index], file.slot));
    } else if (!shown && file.filled[index]) {
        series->clear();
        if (QScatterSeries* marks = file.marks[index])
            marks->clear();
    }
    file.filled[index] = shown;
    series->setVisible(shown);
    for (QLegendMarker* marker : legend()->markers(series))
        marker->setVisible(false);
    if (QScatterSeries* marks = file.marks[index]) {
        marks->setVisible(shown);
        for (QLegendMarker* marker : legend()->markers(marks))
            marker->setVisible(false);
    }
}

QLineSeries* PlotChart::addKey(const QString& name, const QPen& pen)
{
    auto* key = new QLineSeries(this);
    key->setName(name);
    key->setPen(pen);
    addSeries(key);
    key->attachAxis(m_timeAxis);
    key->attachAxis(m_axes[0]);
    return key;
}

// A dimmed label for what is hidden; heat loss and sun only where a table has them.
void PlotChart::updateKeys()
{
    const QColor background = backgroundBrush().color();
    const bool tables = std::any_of(m_files.begin(), m_files.end(), [](const File& file) { return file.powerColumns; });
    for (const Quantity quantity : AllQuantities) {
        quantityKey(quantity)->setVisible(tables || unitOf(quantity) == quantity);
        legend()
            ->markers(quantityKey(quantity))
            .front()
            ->setLabelBrush(quantityShown(quantity) ? m_text : dimmed(m_text, background));
    }
    for (const File& file : m_files)
        legend()->markers(file.key).front()->setLabelBrush(file.shown ? m_text : dimmed(m_text, background));
    styleKeys();
}

// A file's entry shows its mark, in the text's colour: the colours are the quantities'.
void PlotChart::styleKeys()
{
    for (const File& file : m_files) {
        QLegendMarker* marker = legend()->markers(file.key).front();
        marker->setShape(file.slot == 0 ? QLegend::MarkerShapeFromSeries
                                        : MarkShapes[(file.slot - 1) % MarkShapes.size()]);
        marker->setBrush(file.shown ? m_text : dimmed(m_text, backgroundBrush().color()));
    }
}

std::optional<QLegend::MarkerShape> PlotChart::fileMark(std::size_t file) const
{
    const std::size_t slot = m_files.at(file).slot;
    if (slot == 0)
        return std::nullopt;
    return MarkShapes[(slot - 1) % MarkShapes.size()];
}

QScatterSeries* PlotChart::marks(std::size_t file, Quantity quantity) const
{
    return m_files.at(file).marks[indexOf(quantity)];
}

// The first mark no file has, so a file keeps its mark while others come and go.
std::size_t PlotChart::freeSlot() const
{
    std::size_t slot = 0;
    while (std::any_of(m_files.begin(), m_files.end(), [slot](const File& file) { return file.slot == slot; }))
        ++slot;
    return slot;
}

void PlotChart::styleFile(File& file)
{
    file.key->setPen(penOf(m_text, Quantity::Temperature));
    for (const Quantity quantity : AllQuantities) {
        file.series[indexOf(quantity)]->setPen(penOf(quantityColor(quantity), quantity));
        if (QScatterSeries* marks = file.marks[indexOf(quantity)]) {
            marks->setColor(quantityColor(quantity));
            marks->setBorderColor(quantityColor(quantity));
        }
    }
}

std::size_t PlotChart::addFile(const QString& name)
{
    const std::size_t file = m_files.size();
    const std::size_t slot = freeSlot();
    File& added = m_files.emplace_back();
    added.name = name;
    added.slot = slot;
    for (const Quantity quantity : AllQuantities) {
        auto* series = new QLineSeries(this);
        series->setName(name + QStringLiteral(": ") + legendName(quantity));
        addSeries(series);
        series->attachAxis(m_timeAxis);
        series->attachAxis(m_axes[indexOf(quantity)]);
        added.series[indexOf(quantity)] = series;
        if (slot > 0) {
            auto* marks = new QScatterSeries(this);
            marks->setName(series->name());
            marks->setMarkerShape(scatterShape(MarkShapes[(slot - 1) % MarkShapes.size()]));
            marks->setMarkerSize(8);
            addSeries(marks);
            marks->attachAxis(m_timeAxis);
            marks->attachAxis(m_axes[indexOf(quantity)]);
            added.marks[indexOf(quantity)] = marks;
        }
        showCurve(added, quantity);
    }
    added.key = addKey(name, penOf(m_text, Quantity::Temperature));
    styleFile(added);
    // By its key, not its place: a file before it going moves it up.
    connect(legend()->markers(added.key).front(), &QLegendMarker::clicked, this, [this, key = added.key] {
        const auto at
            = std::find_if(m_files.begin(), m_files.end(), [key](const File& file) { return file.key == key; });
        const auto index = static_cast<std::size_t>(at - m_files.begin());
        setFileShown(index, !fileShown(index));
    });
    for (const Quantity quantity : AllQuantities)
        showQuantity(quantity);
    return file;
}

// Zoomed into a long run, the zoomed time is drawn from the rows themselves, with a row
// beyond either end so the line reaches the edges: it shows every row again.
void PlotChart::drawCurve(File& file, Quantity quantity)
{
    std::vector<CurvePoint> curve;
    const std::span<const PlotRow> rows
        = m_ranges.timeZoomed() && file.rowSource ? file.rowSource() : std::span<const PlotRow>();
    if (rows.size() > DrawingBuckets * 4) {
        const auto [zoomFirst, zoomLast] = m_ranges.shownTime();
        const auto first = std::lower_bound(rows.begin(), rows.end(), zoomFirst,
                                            [](const PlotRow& row, double hours) { return row.hours < hours; });
        const auto last = std::upper_bound(first, rows.end(), zoomLast,
                                           [](double hours, const PlotRow& row) { return hours < row.hours; });
        const auto from = first == rows.begin() ? first : std::prev(first);
        curve = thinForDrawing(curveOf({from, last == rows.end() ? last : std::next(last)}, quantity), DrawingBuckets);
    } else {
        curve = file.drawn[indexOf(quantity)].points();
    }
    auto& drawn = file.curves[indexOf(quantity)];
    const auto same = [](const CurvePoint& a, const CurvePoint& b) { return a.x == b.x && a.y == b.y; };
    if (!std::equal(curve.begin(), curve.end(), drawn.begin(), drawn.end(), same)) {
        drawn = std::move(curve);
        file.filled[indexOf(quantity)] = false;
    }
    showCurve(file, quantity);
}

void PlotChart::redrawLongCurves()
{
    for (File& file : m_files) {
        if (file.rowSource) {
            for (const Quantity quantity : AllQuantities)
                drawCurve(file, quantity);
        }
    }
}

std::span<const PlotRow> PlotChart::rows(std::size_t file) const
{
    return file < m_files.size() && m_files[file].rowSource ? m_files[file].rowSource() : std::span<const PlotRow>();
}

void PlotChart::setRowSource(std::size_t file, std::function<std::span<const PlotRow>()> source)
{
    m_files.at(file).rowSource = std::move(source);
}

void PlotChart::setRows(std::size_t file, std::span<const PlotRow> rows, std::optional<std::uint64_t> run)
{
    File& target = m_files.at(file);
    for (const Quantity quantity : AllQuantities) {
        // Only the thinned curve is kept: it holds each bucket's lowest and highest point, so
        // the axes fit it as they would fit every row.
        target.drawn[indexOf(quantity)].draw(rows, quantity, DrawingBuckets, run);
        drawCurve(target, quantity);
        // A single row has no line to draw; its point shows it.
        target.series[indexOf(quantity)]->setPointsVisible(target.curves[indexOf(quantity)].size() == 1);
    }
    m_measured = false;
    target.derivedPower = !rows.empty() && !hasPowerColumns(rows);
    target.powerColumns = hasPowerColumns(rows);
    updateKeys();
    const bool derived
        = std::any_of(m_files.begin(), m_files.end(), [](const File& file) { return file.derivedPower; });
    // A record file has no heating column: say how its power is worked out.
    axis(Quantity::HeatingPower)
        ->setTitleText(derived ? tr("Mean heating power (kW = ΔkWh / Δh)") : axisTitle(Quantity::HeatingPower));
    fitAxes();
}

void PlotChart::clearFiles()
{
    removeFilesFrom(0);
}

void PlotChart::removeFilesFrom(std::size_t first)
{
    for (std::size_t index = first; index < m_files.size(); ++index)
        takeOff(m_files[index]);
    m_files.resize(std::min(first, m_files.size()));
    m_measured = false;
    updateKeys();
    fitAxes();
}

void PlotChart::removeFile(std::size_t file)
{
    takeOff(m_files.at(file));
    m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(file));
    m_measured = false;
    updateKeys();
    fitAxes();
    emit fileRemoved(file);
}

// Qt Charts draws the series in the order they were added: the file's go and come back.
void PlotChart::bringToFront(std::size_t file)
{
    File& front = m_files.at(file);
    for (const Quantity quantity : AllQuantities) {
        for (QXYSeries* series : {static_cast<QXYSeries*>(front.series[indexOf(quantity)]),
                                  static_cast<QXYSeries*>(front.marks[indexOf(quantity)])}) {
            if (!series)
                continue;
            removeSeries(series);
            addSeries(series);
            series->attachAxis(m_timeAxis);
            series->attachAxis(m_axes[indexOf(quantity)]);
        }
        showCurve(front, quantity);
    }
}

void PlotChart::takeOff(const File& file)
{
    const auto remove = [this](QAbstractSeries* series) {
        if (series) {
            removeSeries(series);
            delete series;
        }
    };
    for (QLineSeries* series : file.series)
        remove(series);
    for (QScatterSeries* marks : file.marks)
        remove(marks);
    remove(file.key);
}

void PlotChart::setQuantityShown(Quantity quantity, bool shown)
{
    if (m_shown[indexOf(quantity)] == shown)
        return;
    if (shown)
        makeRoomForUnit(unitOf(quantity));
    m_shown[indexOf(quantity)] = shown;
    showQuantity(quantity);
    fitAxes();
    emit quantityShownChanged(quantity, shown);
}

void PlotChart::setFileShown(std::size_t file, bool shown)
{
    m_files.at(file).shown = shown;
    showSeries(m_files[file]);
    updateKeys();
    emit curvesChanged();
}

void PlotChart::showSeries(File& file)
{
    for (const Quantity quantity : AllQuantities)
        showCurve(file, quantity);
}

void PlotChart::setTimeRange(std::optional<Range> range)
{
    m_ranges.setFixedTime(range);
    fitAxes();
}

void PlotChart::setQuantityRange(Quantity quantity, std::optional<Range> range)
{
    m_ranges.setFixed(indexOf(unitOf(quantity)), range);
    fitAxes();
}

void PlotChart::setNamedRange(const QString& axis, std::optional<Range> range)
{
    if (axis == QLatin1String("time"))
        setTimeRange(range);
    else if (const auto quantity = quantityOfRangeName(axis))
        setQuantityRange(*quantity, range);
}

std::optional<PlotChart::Range> PlotChart::namedRange(const QString& axis) const
{
    if (axis == QLatin1String("time"))
        return m_ranges.fixedTime();
    const auto quantity = quantityOfRangeName(axis);
    return quantity ? quantityRange(*quantity) : std::nullopt;
}

std::optional<PlotChart::Range> PlotChart::quantityRange(Quantity quantity) const
{
    return m_ranges.fixed(indexOf(unitOf(quantity)));
}

QLineSeries* PlotChart::quantityKey(Quantity quantity) const
{
    return m_quantityKeys[indexOf(quantity)];
}

bool PlotChart::quantityShown(Quantity quantity) const
{
    return m_shown[indexOf(quantity)];
}

// A third unit would put two axes on one side: the unit shown longest ago goes.
void PlotChart::makeRoomForUnit(Quantity unit)
{
    if (std::ranges::find(m_unitOrder, unit) != m_unitOrder.end() || m_unitOrder.size() < AxisSidesCount)
        return;
    const Quantity oldest = m_unitOrder.front();
    for (const Quantity other : AllQuantities) {
        if (unitOf(other) == oldest)
            setQuantityShown(other, false);
    }
}

void PlotChart::showQuantity(Quantity quantity)
{
    m_measured = false;
    const Quantity unit = unitOf(quantity);
    bool unitShown = false;
    for (const Quantity other : AllQuantities)
        unitShown = unitShown || (unitOf(other) == unit && m_shown[indexOf(other)]);
    m_axes[indexOf(quantity)]->setVisible(unitShown);
    const auto listed = std::ranges::find(m_unitOrder, unit);
    if (!unitShown && listed != m_unitOrder.end())
        m_unitOrder.erase(listed);
    else if (unitShown && listed == m_unitOrder.end())
        m_unitOrder.push_back(unit);
    placeAxes();
    colourAxes();
    for (File& file : m_files)
        showCurve(file, quantity);
    updateKeys();
    updateGrid();
}

void PlotChart::placeAxes()
{
    for (const auto& [unit, side] : axisSides(m_unitOrder)) {
        if (m_axes[indexOf(unit)]->alignment() != side)
            moveAxis(m_axes[indexOf(unit)], side);
    }
}

// Qt Charts has no way to move an axis: it goes, comes back on the other side and takes its
// series again.
void PlotChart::moveAxis(QValueAxis* axis, Qt::AlignmentFlag side)
{
    QList<QAbstractSeries*> attached;
    for (QAbstractSeries* each : QChart::series()) {
        if (each->attachedAxes().contains(axis))
            attached.append(each);
    }
    removeAxis(axis);
    addAxis(axis, side);
    for (QAbstractSeries* each : attached)
        each->attachAxis(axis);
}

// An axis in the colour of its first quantity shown, so each reads as its curves' scale.
void PlotChart::colourAxes()
{
    for (const Quantity unit : AllQuantities) {
        if (unitOf(unit) != unit)
            continue;
        Quantity shown = unit;
        for (const Quantity other : AllQuantities) {
            if (unitOf(other) == unit && m_shown[indexOf(other)]) {
                shown = other;
                break;
            }
        }
        const QColor color = quantityColor(shown);
        QValueAxis* axis = m_axes[indexOf(unit)];
        axis->setLabelsColor(color);
        axis->setTitleBrush(color);
        axis->setLinePenColor(color);
    }
}

void PlotChart::applyPalette(const QPalette& palette)
{
    setBackgroundBrush(palette.brush(QPalette::Base));
    setBackgroundPen(Qt::NoPen);
    setBackgroundRoundness(0);
    const QColor text = palette.color(QPalette::Text);
    m_text = text;
    m_dark = palette.color(QPalette::Base).lightness() < 128;
    legend()->setLabelColor(text);
    for (const Quantity quantity : AllQuantities)
        quantityKey(quantity)->setPen(penOf(quantityColor(quantity), quantity));
    for (File& file : m_files)
        styleFile(file);
    updateKeys();
    QColor grid = palette.color(QPalette::Mid);
    m_timeAxis->setLabelsColor(text);
    m_timeAxis->setTitleBrush(text);
    m_timeAxis->setLinePenColor(text);
    std::array<QValueAxis*, QuantityCount + 1> axes{m_timeAxis};
    std::copy(m_axes.begin(), m_axes.end(), axes.begin() + 1);
    for (QValueAxis* axis : axes) {
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(grid);
    }
    colourAxes();
}

void PlotChart::updateGrid()
{
    // Only the time axis and the axis of the first shown quantity draw grid lines; more would cross.
    const auto first = std::find(m_shown.begin(), m_shown.end(), true);
    QValueAxis* gridAxis = first == m_shown.end() ? nullptr : m_axes[static_cast<std::size_t>(first - m_shown.begin())];
    for (QValueAxis* axis : m_axes)
        axis->setGridLineVisible(axis == gridAxis);
}

void PlotChart::measureData()
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    Range time{Infinity, -Infinity};
    std::array<Range, QuantityCount> values;
    values.fill({Infinity, -Infinity});
    for (const Quantity quantity : AllQuantities) {
        if (!m_shown[indexOf(quantity)])
            continue;
        auto& [low, high] = values[indexOf(unitOf(quantity))];
        // The whole run, also while a zoom draws only part of it.
        for (const File& file : m_files) {
            for (const CurvePoint& point : file.drawn[indexOf(quantity)].points()) {
                low = std::min(low, point.y);
                high = std::max(high, point.y);
                time.first = std::min(time.first, point.x);
                time.second = std::max(time.second, point.x);
            }
        }
    }
    m_ranges.setData(values, time);
    m_measured = true;
}

void PlotChart::fitAxes()
{
    if (!m_measured)
        measureData();
    for (const Quantity quantity : AllQuantities) {
        if (unitOf(quantity) == quantity)
            applyLayout(m_axes[indexOf(quantity)], m_ranges.valueAxis(indexOf(quantity)));
    }
    const auto [first, last] = m_ranges.shownTime();
    labelTime(m_timeAxis, first, last, timeSteps());
    emit curvesChanged();
}

// Qt Charts cuts a time label wider than the room between two ticks to "12:…": a label gets
// its width and a gap either side. Before the first layout, the most the axis takes.
int PlotChart::timeSteps() const
{
    const qreal width = plotArea().width();
    if (width <= 0)
        return ChartRanges::Steps;
    const QFontMetricsF metrics(m_timeAxis->labelsFont());
    const qreal label = metrics.horizontalAdvance(QStringLiteral("00:00")) + 2 * metrics.averageCharWidth();
    return std::clamp(static_cast<int>(width / label), 1, ChartRanges::Steps);
}

void PlotChart::zoom(Range time, const ValueRanges& values)
{
    m_ranges.zoom(time, values);
    redrawLongCurves();
    fitAxes();
}

void PlotChart::resetZoom()
{
    const bool timeZoomed = m_ranges.timeZoomed();
    m_ranges.resetZoom();
    if (timeZoomed)
        redrawLongCurves();
    fitAxes();
}

bool PlotChart::zoomed() const
{
    return m_ranges.zoomed();
}

const std::vector<CurvePoint>& PlotChart::curve(std::size_t file, Quantity quantity) const
{
    return m_files.at(file).curves[indexOf(quantity)];
}

QLineSeries* PlotChart::series(std::size_t file, Quantity quantity) const
{
    return m_files.at(file).series[indexOf(quantity)];
}

QValueAxis* PlotChart::axis(Quantity quantity) const
{
    return m_axes[indexOf(quantity)];
}

QColor PlotChart::quantityColor(Quantity quantity) const
{
    // Okabe-Ito, safe for the common colour blindnesses, in the order of Quantity: the room
    // vermilion, energy blue, heating reddish purple, CO2 bluish green, heat loss black, sun
    // yellow. On white the light ones fall below 3:1, so there darker shades of the same hues
    // stand in for them; on a dark background white stands in for black.
    static const std::array<QColor, QuantityCount> light{QColor(0xd5, 0x5e, 0x00), QColor(0x00, 0x72, 0xb2),
                                                         QColor(0xa8, 0x4c, 0x84), QColor(0x00, 0x7f, 0x5c),
                                                         QColor(0x00, 0x00, 0x00), QColor(0x8c, 0x68, 0x00)};
    static const std::array<QColor, QuantityCount> dark{QColor(0xe6, 0x9f, 0x00), QColor(0x56, 0xb4, 0xe9),
                                                        QColor(0xcc, 0x79, 0xa7), QColor(0x00, 0x9e, 0x73),
                                                        QColor(0xff, 0xff, 0xff), QColor(0xf0, 0xe4, 0x42)};
    return (m_dark ? dark : light)[indexOf(quantity)];
}
