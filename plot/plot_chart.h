// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/plot_parser.h"
#include "plot/reader/series_points.h"

#include <QChart>
#include <QColor>
#include <QString>

#include <array>
#include <span>
#include <vector>

class QLineSeries;
class QPalette;
class QValueAxis;

// The chart of every open file: one colour per file, one line style per quantity and one
// axis per unit (temperature left in °C, energy right in kWh, heating power, heat loss and
// sun right in kW, CO2 left in kg/day). Quantities switched off hide their curves, legend
// entries and, once no quantity of its unit is shown, their axis.
class PlotChart : public QChart {
    Q_OBJECT
public:
    static constexpr std::size_t QuantityCount = 6;

    PlotChart();

    // Adds a file's curves in the next free colour; returns its index.
    std::size_t addFile(const QString& name);
    void setRows(std::size_t file, std::span<const PlotRow> rows);
    void clearFiles();

    void setQuantityShown(Quantity quantity, bool shown);
    bool quantityShown(Quantity quantity) const;

    // Text, background and grid from the palette, so the chart follows light and dark.
    void applyPalette(const QPalette& palette);

    QLineSeries* series(std::size_t file, Quantity quantity) const;
    QValueAxis* axis(Quantity quantity) const;
    QValueAxis* timeAxis() const { return m_timeAxis; }
    static QColor fileColor(std::size_t file);
    static QString quantityName(Quantity quantity);

private:
    struct File {
        std::array<QLineSeries*, QuantityCount> series{};
        std::array<std::vector<CurvePoint>, QuantityCount> curves;
        bool derivedPower = false;
    };

    void fitAxes();
    void showQuantity(Quantity quantity);
    void updateGrid();

    QValueAxis* m_timeAxis;
    std::array<QValueAxis*, QuantityCount> m_axes{};
    std::array<bool, QuantityCount> m_shown{true, true, false, false, false, false};
    std::vector<File> m_files;
};
