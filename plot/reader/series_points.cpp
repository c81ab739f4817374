// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/reader/series_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Hands the points of the curve from row `from` on to `visit` in order, without keeping the
// curve. A point is the row's value; a step of the mean power is two points, made once the
// row that ends its interval is there.
template <class Visit>
void forEachPoint(std::span<const PlotRow> rows, Quantity quantity, Visit visit, std::size_t from = 0)
{
    // Decided by the first row alone, so the rows of one call are treated as all table or all
    // record rows.
    const bool fromColumn = hasPowerColumns(rows);
    if (quantity == Quantity::HeatingPower && !fromColumn) {
        // Row 0 ends no interval. With a later `from`, the row before it is still read, so the
        // interval between old and new rows is not lost.
        for (std::size_t i = std::max<std::size_t>(from, 1); i < rows.size(); ++i) {
            const double hours = rows[i].hours - rows[i - 1].hours;
            if (hours <= 0)
                continue;
            // For example, 0.5 kWh over 0.25 h is 2 kW, visited at the start and at the end of the
            // interval.
            const double kilowatts = (rows[i].energy - rows[i - 1].energy) / hours;
            visit(CurvePoint{rows[i - 1].hours, kilowatts});
            visit(CurvePoint{rows[i].hours, kilowatts});
        }
        return;
    }
    if ((quantity == Quantity::HeatLoss || quantity == Quantity::Sun) && !fromColumn)
        return;
    // subspan() must not start past the end, hence the min.
    for (const PlotRow& row : rows.subspan(std::min(from, rows.size())))
        visit(CurvePoint{row.hours, columnValue(row, quantity)});
}

// The infinities let the first point set both ends. Without points the difference maxX - minX is
// negative infinity, which the width checks reject.
struct Extent {
    std::size_t count = 0;
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
};

// `feed` is called once to measure and again to keep the points, so it has to hand over the same
// points each time.
template <class Feed>
Extent extentOf(Feed feed)
{
    Extent extent;
    feed([&](const CurvePoint& point) {
        ++extent.count;
        extent.minX = std::min(extent.minX, point.x);
        extent.maxX = std::max(extent.maxX, point.x);
    });
    return extent;
}

// Thins the points a `feed` call hands over, after a first pass has measured them.
template <class Feed>
std::vector<CurvePoint> thinned(Feed feed, std::size_t buckets)
{
    const Extent extent = extentOf(feed);
    std::vector<CurvePoint> kept;
    const double width = buckets == 0 ? 0 : (extent.maxX - extent.minX) / static_cast<double>(buckets);
    // A bucket keeps up to four points, so a curve of at most four per bucket is kept whole. The
    // negated comparison also catches a NaN width, besides the zero width of points that share one
    // x.
    if (buckets == 0 || extent.count <= buckets * 4 || !(width > 0)) {
        kept.reserve(extent.count);
        feed([&](const CurvePoint& point) { kept.push_back(point); });
        return kept;
    }
    kept.reserve(buckets * 4);
    BucketThinner thinner(extent.minX, width);
    feed([&](const CurvePoint& point) { thinner.add(point, kept); });
    thinner.flush(kept);
    return kept;
}

} // namespace

double columnValue(const PlotRow& row, Quantity quantity)
{
    switch (quantity) {
    case Quantity::Temperature:
        return row.room;
    case Quantity::Energy:
        return row.energy;
    case Quantity::Co2:
        return row.co2;
    case Quantity::HeatingPower:
        return row.heating;
    case Quantity::HeatLoss:
        return row.heatLoss;
    case Quantity::Sun:
        return row.sun;
    }
    return 0;
}

bool hasPowerColumns(std::span<const PlotRow> rows)
{
    return !rows.empty() && !std::isnan(rows.front().heating);
}

std::vector<CurvePoint> curveOf(std::span<const PlotRow> rows, Quantity quantity)
{
    std::vector<CurvePoint> points;
    points.reserve(quantity == Quantity::HeatingPower ? rows.size() * 2 : rows.size());
    forEachPoint(rows, quantity, [&](const CurvePoint& point) { points.push_back(point); });
    return points;
}

std::vector<CurvePoint> thinForDrawing(std::span<const CurvePoint> points, std::size_t buckets)
{
    return thinned(
        [points](auto visit) {
            for (const CurvePoint& point : points)
                visit(point);
        },
        buckets);
}

std::vector<CurvePoint> drawnCurveOf(std::span<const PlotRow> rows, Quantity quantity, std::size_t buckets)
{
    return thinned([rows, quantity](auto visit) { forEachPoint(rows, quantity, visit); }, buckets);
}

BucketThinner::BucketThinner(double start, double width)
    : m_start(start)
    , m_width(width)
{
}

long long BucketThinner::bucketOf(double x) const
{
    // The point at the very end of a measured range gets the index after the last: 0 to 10 in ten
    // buckets has width 1, and x = 10 lands in bucket 10. The output can therefore pass four times
    // the bucket count a little.
    return static_cast<long long>((x - m_start) / m_width);
}

void BucketThinner::add(const CurvePoint& point, std::vector<CurvePoint>& out)
{
    const long long bucket = bucketOf(point.x);
    // A bucket is a run of consecutive points; a step back in time starts a new one.
    if (m_count > 0 && (point.x < m_last.point.x || bucket != m_bucket))
        flush(out);
    // The index runs on across buckets; it tells later which of the four kept points are the same
    // one.
    const Kept kept{m_index++, point};
    if (m_count++ == 0) {
        m_bucket = bucket;
        m_first = m_low = m_high = kept;
    }
    // Strict comparisons, here and for the highest, keep the earliest of equal values.
    if (point.y < m_low.point.y)
        m_low = kept;
    if (point.y > m_high.point.y)
        m_high = kept;
    m_last = kept;
}

void BucketThinner::flush(std::vector<CurvePoint>& out)
{
    writeOpen(out);
    m_count = 0;
}

void BucketThinner::writeOpen(std::vector<CurvePoint>& out) const
{
    if (m_count == 0)
        return;
    // Sorted by index, the same point kept in several roles stands side by side, which std::unique
    // needs. Values 1, 2, 3 keep two points, as the first is the lowest and the last the highest;
    // 3, 1, 5, 4 keep all four.
    const bool lowFirst = m_low.index <= m_high.index;
    std::array<Kept, 4> keep{m_first, lowFirst ? m_low : m_high, lowFirst ? m_high : m_low, m_last};
    const auto end
        = std::unique(keep.begin(), keep.end(), [](const Kept& a, const Kept& b) { return a.index == b.index; });
    for (auto it = keep.begin(); it != end; ++it)
        out.push_back(it->point);
}

void DrawnCurve::draw(std::span<const PlotRow> rows, Quantity quantity, std::size_t buckets,
                      std::optional<std::uint64_t> run)
{
    // Appending needs the same run, quantity and bucket count, and no fewer rows than before,
    // since append() looks only at the rows from m_rows on.
    const bool appended
        = run && run == m_run && quantity == m_quantity && buckets == m_buckets && rows.size() >= m_rows;
    m_run = run;
    m_quantity = quantity;
    m_buckets = buckets;
    // A failed append() may leave m_kept half extended; that does no harm, as drawAll() clears it
    // first.
    if (!appended || !append(rows))
        drawAll(rows);
    m_rows = rows.size();
}

std::vector<CurvePoint> DrawnCurve::points() const
{
    std::vector<CurvePoint> points;
    points.reserve(m_kept.size() + 4);
    points.insert(points.end(), m_kept.begin(), m_kept.end());
    // The open bucket goes into the copy only, so rows added later can still change its lowest,
    // highest and last point.
    if (m_thinner)
        m_thinner->writeOpen(points);
    return points;
}

std::optional<DrawnCurve::Layout> DrawnCurve::layout() const
{
    if (!m_thinner)
        return std::nullopt;
    return Layout{m_thinner->start(), m_thinner->width()};
}

bool DrawnCurve::append(std::span<const PlotRow> rows)
{
    bool fits = true;
    forEachPoint(
        rows, m_quantity,
        [&](const CurvePoint& point) {
            // forEachPoint() cannot be stopped from here, so the points left after a failure are
            // passed over.
            if (!fits)
                return;
            if (!m_thinner) {
                m_kept.push_back(point);
                // With 100 buckets the curve stays whole up to 400 points; the 401st fails the
                // append, and drawAll() then lays out buckets.
                fits = m_kept.size() <= m_buckets * 4;
                return;
            }
            fits = widenFor(point.x);
            if (fits)
                m_thinner->add(point, m_kept);
        },
        m_rows);
    return fits;
}

// Widths that are the old one times a power of two from the same start split the line where
// the old ones did, so thinning what each bucket kept again keeps what thinning every row
// would have kept.
bool DrawnCurve::widenFor(double x)
{
    const double start = m_thinner->start();
    double width = m_thinner->width();
    // Negated so that a NaN counts as beyond. The loop below then ends at an infinite width, and
    // the curve is drawn anew.
    const auto beyond = [&] { return !((x - start) / width < static_cast<double>(m_buckets)); };
    if (!beyond())
        return true;
    // With start 0, width 1.25 and 100 buckets the layout ends at 125; x = 130 doubles the width
    // to 2.5 and the end to 250.
    while (beyond() && std::isfinite(width))
        width *= 2;
    if (!std::isfinite(width))
        return false;
    std::vector<CurvePoint> kept;
    kept.reserve(m_kept.size() + 4);
    kept.swap(m_kept);
    // The open bucket lives only in the old thinner, so it has to be written out before emplace()
    // replaces that.
    m_thinner->writeOpen(kept);
    m_thinner.emplace(start, width);
    for (const CurvePoint& point : kept)
        m_thinner->add(point, m_kept);
    return true;
}

void DrawnCurve::drawAll(std::span<const PlotRow> rows)
{
    m_kept.clear();
    m_thinner.reset();
    const auto feed = [&](auto visit) { forEachPoint(rows, m_quantity, visit); };
    const Extent extent = extentOf(feed);
    // Room to grow by a quarter before neighbouring buckets are merged.
    const double width = m_buckets == 0 ? 0 : (extent.maxX - extent.minX) * 1.25 / static_cast<double>(m_buckets);
    if (m_buckets == 0 || extent.count <= m_buckets * 4 || !(width > 0)) {
        feed([&](const CurvePoint& point) { m_kept.push_back(point); });
        return;
    }
    m_thinner.emplace(extent.minX, width);
    // No flush at the end: the last bucket stays open for append(), and points() adds what it
    // holds.
    feed([&](const CurvePoint& point) { m_thinner->add(point, m_kept); });
}
