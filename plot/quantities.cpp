// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/quantities.h"

#include "core/units.h"

#include <QCoreApplication>

#include <array>

namespace {

// In the order of Quantity. Heat loss and sun share the heating power's axis: all three
// are kilowatts.
constexpr std::array<QuantityTraits, AllQuantities.size()> Traits{{
    {Quantity::Temperature, Quantity::Temperature, "temperature", Qt::AlignLeft, unit::Celsius, Qt::SolidLine,
     QT_TRANSLATE_NOOP("Quantity", "room"), QT_TRANSLATE_NOOP("Quantity", "Room temperature (°C)")},
    {Quantity::Energy, Quantity::Energy, "energy", Qt::AlignRight, unit::KilowattHour, Qt::DashLine,
     QT_TRANSLATE_NOOP("Quantity", "energy"), QT_TRANSLATE_NOOP("Quantity", "Energy (kWh)")},
    {Quantity::HeatingPower, Quantity::HeatingPower, "power", Qt::AlignRight, unit::Kilowatt, Qt::DotLine,
     QT_TRANSLATE_NOOP("Quantity", "heating"), QT_TRANSLATE_NOOP("Quantity", "Power (kW)")},
    {Quantity::Co2, Quantity::Co2, "co2", Qt::AlignLeft, unit::Co2Rate, Qt::DashDotLine,
     QT_TRANSLATE_NOOP("Quantity", "CO2"), QT_TRANSLATE_NOOP("Quantity", "CO2 rate (kg/day)")},
    {Quantity::HeatLoss, Quantity::HeatingPower, nullptr, Qt::AlignRight, unit::Kilowatt, Qt::DashDotDotLine,
     QT_TRANSLATE_NOOP("Quantity", "heat loss"), nullptr},
    {Quantity::Sun, Quantity::HeatingPower, nullptr, Qt::AlignRight, unit::Kilowatt, Qt::CustomDashLine,
     QT_TRANSLATE_NOOP("Quantity", "sun"), nullptr},
}};

// Every quantity in its place; an axis of its own exactly where it has a title and a range
// name, and another's axis only where that one owns it.
constexpr bool consistent()
{
    for (std::size_t i = 0; i < Traits.size(); ++i) {
        const QuantityTraits& traits = Traits[i];
        const bool owner = traits.axis == traits.quantity;
        if (traits.quantity != AllQuantities[i] || owner != (traits.title != nullptr)
            || owner != (traits.rangeName != nullptr)
            || Traits[static_cast<std::size_t>(traits.axis)].axis != traits.axis)
            return false;
    }
    return true;
}
static_assert(consistent());

QString translated(const char* text)
{
    return QCoreApplication::translate("Quantity", text);
}

} // namespace

const QuantityTraits& traitsOf(Quantity quantity)
{
    return Traits[static_cast<std::size_t>(quantity)];
}

QString quantityName(Quantity quantity)
{
    return translated(traitsOf(quantity).name);
}

// The one unit with a word in it is said in the user's language.
QString unitText(Quantity quantity)
{
    if (quantity == Quantity::Co2)
        return translated(QT_TRANSLATE_NOOP("Quantity", "kg/day"));
    const std::string_view unit = traitsOf(quantity).unit;
    return QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
}

QString legendName(Quantity quantity)
{
    return quantityName(quantity) + QLatin1Char(' ') + unitText(quantity);
}

QString axisTitle(Quantity quantity)
{
    return translated(traitsOf(traitsOf(quantity).axis).title);
}

std::optional<Quantity> quantityOfRangeName(const QString& name)
{
    for (const QuantityTraits& traits : Traits) {
        if (traits.rangeName && name == QLatin1String(traits.rangeName))
            return traits.quantity;
    }
    return std::nullopt;
}
