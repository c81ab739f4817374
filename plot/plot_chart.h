// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/chart_ranges.h"
#include "plot/reader/plot_parser.h"
#include "plot/reader/series_points.h"

#include <QChart>
#include <QColor>
#include <QLegend>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QPalette;
class QValueAxis;

// The chart of every open file: one colour and line style per quantity, one axis per unit
// (°C, kWh, kW for heating power, heat loss and sun, kg/day) in the colour of its curves, at
// most one a side (axis_sides.h), and a mark per file after the first, a few along each of
// its curves. The legend has one entry per quantity, a line in its colour and style, and one
// per file, a line for the first and its mark for the others; a click on one hides or shows
// its curves, and a hidden one is greyed. Once no quantity of a unit is shown, its axis goes;
// a third unit shown takes off the one shown longest ago.
class PlotChart : public QChart {
    Q_OBJECT
public:
    static constexpr std::size_t QuantityCount = AllQuantities.size();

    PlotChart();

    // Adds a file's curves in the next free colour; returns its index.
    std::size_t addFile(const QString& name);
    // With the parser's run, rows added since the last call are all that is drawn anew.
    void setRows(std::size_t file, std::span<const PlotRow> rows, std::optional<std::uint64_t> run = std::nullopt);
    void clearFiles();
    // The files after it move up a place and keep their marks.
    void removeFile(std::size_t file);
    // Draws the file's curves over every other's.
    void bringToFront(std::size_t file);
    // Removes the files from `first` on; those before keep their places.
    void removeFilesFrom(std::size_t first);
    // Where a zoom into a long run finds every row of the file; without one, a zoom shows the
    // thinned curve. The rows must live as long as the file is in the chart.
    void setRowSource(std::size_t file, std::function<std::span<const PlotRow>()> source);

    void setQuantityShown(Quantity quantity, bool shown);
    bool quantityShown(Quantity quantity) const;
    void setFileShown(std::size_t file, bool shown);

    // A fixed range instead of one fitted to the data; nothing fits it again.
    using Range = ChartRanges::Range;
    void setTimeRange(std::optional<Range> range);
    void setQuantityRange(Quantity quantity, std::optional<Range> range);
    std::optional<Range> quantityRange(Quantity quantity) const;
    // The same by the names --range uses: "time", "temperature", "energy", "power", "co2";
    // no range fits the axis to the data again.
    void setNamedRange(const QString& axis, std::optional<Range> range);
    std::optional<Range> namedRange(const QString& axis) const;
    bool fileShown(std::size_t file) const { return m_files.at(file).shown; }

    // Zoom and pan: a view into the data instead of the fixed or fitted ranges, kept as rows
    // come, until resetZoom. A value range is per unit (the quantity owning the axis); none
    // keeps the one shown.
    using ValueRanges = ChartRanges::ValueRanges;
    void zoom(Range time, const ValueRanges& values = {});
    void resetZoom();
    bool zoomed() const;
    // The time range without zoom: fixed or fitted to the data.
    Range fullTimeRange() const { return m_ranges.fullTime(); }

    std::size_t fileCount() const { return m_files.size(); }
    QString fileName(std::size_t file) const { return m_files.at(file).name; }
    bool hasRowSource(std::size_t file) const { return static_cast<bool>(m_files.at(file).rowSource); }
    // Every row of a file from its row source; none for a file without one or no longer here.
    std::span<const PlotRow> rows(std::size_t file) const;
    // Every row of a file's quantity, in order of time, not thinned for drawing.
    const std::vector<CurvePoint>& curve(std::size_t file, Quantity quantity) const;

    // Text, background and grid from the palette, so the chart follows light and dark.
    void applyPalette(const QPalette& palette);

    QLineSeries* series(std::size_t file, Quantity quantity) const;
    // The legend's entries: lines without points, there only to be named and clicked.
    QLineSeries* fileKey(std::size_t file) const { return m_files.at(file).key; }
    QLineSeries* quantityKey(Quantity quantity) const;
    QValueAxis* axis(Quantity quantity) const;
    QCategoryAxis* timeAxis() const { return m_timeAxis; }
    // Okabe-Ito colours, at least 3:1 against the background, light or dark.
    QColor quantityColor(Quantity quantity) const;
    // The file's marks along its curves; none for the first file.
    QScatterSeries* marks(std::size_t file, Quantity quantity) const;
    std::optional<QLegend::MarkerShape> fileMark(std::size_t file) const;

signals:
    void quantityShownChanged(Quantity quantity, bool shown);
    void fileRemoved(std::size_t file);
    // Rows, ranges or what is shown changed.
    void curvesChanged();

private:
    struct File {
        QString name;
        std::array<QLineSeries*, QuantityCount> series{};
        std::array<QScatterSeries*, QuantityCount> marks{};
        std::size_t slot = 0; // its mark, and 0 for none: kept while files before it go
        std::array<DrawnCurve, QuantityCount> drawn;
        std::array<std::vector<CurvePoint>, QuantityCount> curves; // thinned, as drawn
        std::array<bool, QuantityCount> filled{};                  // the series holds its curve
        std::function<std::span<const PlotRow>()> rowSource;       // for the detail of a zoom
        bool derivedPower = false;
        bool powerColumns = false;
        bool shown = true;
        QLineSeries* key = nullptr;
    };

    void fitAxes();
    int timeSteps() const;
    void placeAxes();
    void moveAxis(QValueAxis* axis, Qt::AlignmentFlag side);
    void colourAxes();
    void makeRoomForUnit(Quantity unit);
    void styleFile(File& file);
    void takeOff(const File& file);
    std::size_t freeSlot() const;
    void measureData();
    void drawCurve(File& file, Quantity quantity);
    void redrawLongCurves();
    void showQuantity(Quantity quantity);
    void updateGrid();
    QLineSeries* addKey(const QString& name, const QPen& pen);
    void styleKeys();
    void updateKeys();
    void showSeries(File& file);
    void showCurve(File& file, Quantity quantity);

    QCategoryAxis* m_timeAxis;
    std::array<QValueAxis*, QuantityCount> m_axes{};
    std::array<bool, QuantityCount> m_shown{true, true, false, false, false, false};
    std::vector<File> m_files;
    std::array<QLineSeries*, QuantityCount> m_quantityKeys{};
    std::vector<Quantity> m_unitOrder; // the units shown, the one shown longest ago first
    QColor m_text = Qt::black;
    bool m_dark = false;
    // Measured again only when rows or the shown quantities change: zoom and pan do not go
    // through every row.
    bool m_measured = false;
    ChartRanges m_ranges;
};
