// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/chart_texts.h"

#include "core/units.h"

#include <QCoreApplication>

namespace {

// Builds the chart's short texts from input settings and room states. Words go through one
// translation context, the same "ChartTexts" that the QT_TRANSLATE_NOOP marks name, so that the
// lookup finds what was extracted. Numbers come from the input's own rule and then get the user's
// decimal separator.
QString translated(const char* text)
{
    return QCoreApplication::translate("ChartTexts", text);
}

QString valueOf(Input input, int position, char decimalSeparator)
{
    QString text = QString::fromStdString(valueText(ruleOf(input), position));
    return text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
}

QString nameOf(Input input)
{
    // Without a default, so a compiler can warn when an input is added and has no name here; a
    // value outside the enumeration gives an empty name.
    switch (input) {
    case Input::Setpoint:
        return translated(QT_TRANSLATE_NOOP("ChartTexts", "setpoint"));
    case Input::Outside:
        return translated(QT_TRANSLATE_NOOP("ChartTexts", "outside"));
    case Input::UValue:
        return translated(QT_TRANSLATE_NOOP("ChartTexts", "U-value"));
    case Input::Heating:
        return translated(QT_TRANSLATE_NOOP("ChartTexts", "heating"));
    case Input::Sun:
        return translated(QT_TRANSLATE_NOOP("ChartTexts", "sun"));
    }
    return {};
}

} // namespace

QString changeText(Setting setting, char decimalSeparator)
{
    // A switch reads as a word, with any value but 0 as on; other inputs take the value as a
    // position on their rule's scale.
    const QString value = ruleOf(setting.input).isSwitch
        ? (setting.value != 0 ? translated(QT_TRANSLATE_NOOP("ChartTexts", "on"))
                              : translated(QT_TRANSLATE_NOOP("ChartTexts", "off")))
        : valueOf(setting.input, setting.value, decimalSeparator);
    return nameOf(setting.input) + QLatin1Char(' ') + value;
}

QString keptRunName(int number, const RoomState& state, char decimalSeparator)
{
    // The number fills %1 first, then the three texts fill %2 to %4 in one call, so nothing
    // inserted is itself searched for place marks.
    return translated(QT_TRANSLATE_NOOP("ChartTexts", "Kept %1: %2 %3, U %4"))
        .arg(number)
        .arg(valueOf(Input::Outside, positionOf(state, Input::Outside), decimalSeparator),
             QString::fromUtf8(unit::Celsius.data(), static_cast<qsizetype>(unit::Celsius.size())),
             valueOf(Input::UValue, positionOf(state, Input::UValue), decimalSeparator));
}
