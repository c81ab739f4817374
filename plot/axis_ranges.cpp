// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/axis_ranges.h"

#include "core/number_format.h"
#include "plot/quantities.h"

#include <algorithm>

// Turns range text into numeric axis spans and refuses the whole text when one item is wrong.
// parseAxisRanges splits at the commas, checks each name against rangeAxisNames and leaves the two
// ends to parseAxisSpan. The name list is built once, on first use: "time", then the quantities
// whose traits carry a range name.
const QStringList& rangeAxisNames()
{
    static const QStringList axes = [] {
        QStringList names{QStringLiteral("time")};
        for (const Quantity quantity : AllQuantities) {
            if (const char* name = traitsOf(quantity).rangeName)
                names.append(QString::fromLatin1(name));
        }
        return names;
    }();
    return axes;
}

std::optional<AxisRange> parseAxisSpan(const QString& low, const QString& high)
{
    const auto from = parseDecimal(low.trimmed().toStdString());
    const auto to = parseDecimal(high.trimmed().toStdString());
    // Equal ends are refused too: "15:15" would be an axis of no length.
    if (!from || !to || *from >= *to)
        return std::nullopt;
    return AxisRange{*from, *to};
}

std::optional<AxisRanges> parseAxisRanges(const QString& text)
{
    AxisRanges ranges;
    for (const QString& item : text.split(QLatin1Char(','))) {
        const QStringList nameAndSpan = item.split(QLatin1Char('='));
        // value(1) is an empty string when the item has no '=', so splitting before the size check
        // below cannot run past the list. Empty text or a trailing comma yields such an item and
        // is refused.
        const QStringList ends = nameAndSpan.value(1).split(QLatin1Char(':'));
        if (nameAndSpan.size() != 2 || ends.size() != 2 || !rangeAxisNames().contains(nameAndSpan[0]))
            return std::nullopt;
        const auto span = parseAxisSpan(ends[0], ends[1]);
        const bool repeated = std::any_of(ranges.begin(), ranges.end(),
                                          [&](const auto& range) { return range.first == nameAndSpan[0]; });
        if (!span || repeated)
            return std::nullopt;
        ranges.push_back({nameAndSpan[0], *span});
    }
    return ranges;
}
