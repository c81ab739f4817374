// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/reader/series_points.h"

#include <QString>
#include <Qt>

#include <optional>
#include <string_view>

// What the chart, its dialogs, its table and its readout know of each quantity, in one
// table: every name of it is read from here.
struct QuantityTraits {
    Quantity quantity;
    // The quantity whose axis it is drawn on: one axis per unit.
    Quantity axis;
    // --range's name of its axis; null where it is drawn on another's.
    const char* rangeName;
    Qt::AlignmentFlag side;
    std::string_view unit;
    Qt::PenStyle penStyle;
    const char* name;  // marked for translation in the context "Quantity"
    const char* title; // of its axis, marked likewise; null where it is drawn on another's
};

const QuantityTraits& traitsOf(Quantity quantity);

// The short name, translated: "room", "energy".
QString quantityName(Quantity quantity);
QString unitText(Quantity quantity);
// The legend's and the data table's name, translated: "room °C".
QString legendName(Quantity quantity);
// The title of the axis the quantity is drawn on, translated: "Room temperature (°C)".
QString axisTitle(Quantity quantity);
// The quantity owning the axis --range names so; none for "time" and unknown names.
std::optional<Quantity> quantityOfRangeName(const QString& name);
