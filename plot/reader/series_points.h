// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/plot_parser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct CurvePoint {
    double x;
    double y;
};

// The last three are columns of the simulator's table only.
enum class Quantity { Temperature, Energy, HeatingPower, Co2, HeatLoss, Sun };
inline constexpr std::array AllQuantities{Quantity::Temperature, Quantity::Energy,   Quantity::HeatingPower,
                                          Quantity::Co2,         Quantity::HeatLoss, Quantity::Sun};

// The curve of one quantity over the simulated hours. The heating power is the table's
// column where there is one; a record file has none, so there it is the mean over each
// interval between two rows, ΔkWh / Δh, drawn as a step across the interval. An interval
// whose time does not advance has no mean. Heat loss and sun have no curve without a table.
// The row's column of the quantity as the file holds it: NaN for a record file's heating,
// heat loss and sun, which it has no column for.
double columnValue(const PlotRow& row, Quantity quantity);
// Whether the rows carry the heating, heat loss and sun columns.
bool hasPowerColumns(std::span<const PlotRow> rows);
std::vector<CurvePoint> curveOf(std::span<const PlotRow> rows, Quantity quantity);

// Thins a curve for drawing: per bucket of equal width in x, the first, lowest, highest and
// last point in their order, so every peak and the line's envelope stay where they are.
// With at least one bucket per pixel column the drawn envelope stays the same.
std::vector<CurvePoint> thinForDrawing(std::span<const CurvePoint> points, std::size_t buckets);
// The same as thinForDrawing(curveOf(rows, quantity), buckets), without the whole curve in
// memory on the way.
std::vector<CurvePoint> drawnCurveOf(std::span<const PlotRow> rows, Quantity quantity, std::size_t buckets);

// Keeps the first, lowest, highest and last point of each bucket of `width` in x from
// `start`, fed one point at a time.
class BucketThinner {
public:
    BucketThinner(double start, double width);
    double start() const { return m_start; }
    double width() const { return m_width; }
    long long bucketOf(double x) const;
    void add(const CurvePoint& point, std::vector<CurvePoint>& out);
    // Writes what is kept of the open bucket and closes it.
    void flush(std::vector<CurvePoint>& out);
    // Writes what is kept of the open bucket so far; it stays open.
    void writeOpen(std::vector<CurvePoint>& out) const;

private:
    struct Kept {
        std::size_t index = 0;
        CurvePoint point{};
    };
    double m_start;
    double m_width;
    std::size_t m_index = 0;
    std::size_t m_count = 0;
    long long m_bucket = 0;
    Kept m_first, m_low, m_high, m_last;
};

// One curve of a file thinned for drawing, as the rows come: rows added to the same run
// (PlotParser::run) are thinned into the buckets laid out before, so a followed file costs
// its new rows, not all of them. The buckets leave room for the curve to grow by a quarter;
// past that, neighbouring buckets are merged pairwise from what they kept, which costs the
// buckets, not the rows. Another run is drawn anew.
class DrawnCurve {
public:
    // Without a run the rows are always drawn anew.
    void draw(std::span<const PlotRow> rows, Quantity quantity, std::size_t buckets, std::optional<std::uint64_t> run);
    std::vector<CurvePoint> points() const;
    // Where the buckets start and how wide each is; none while the curve is kept whole.
    struct Layout {
        double start;
        double width;
    };
    std::optional<Layout> layout() const;

private:
    bool append(std::span<const PlotRow> rows);
    bool widenFor(double x);
    void drawAll(std::span<const PlotRow> rows);

    std::vector<CurvePoint> m_kept;
    std::optional<BucketThinner> m_thinner; // none while the curve is short enough to keep whole
    std::optional<std::uint64_t> m_run;
    Quantity m_quantity = Quantity::Temperature;
    std::size_t m_buckets = 0;
    std::size_t m_rows = 0;
};
