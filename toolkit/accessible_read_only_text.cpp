// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/accessible_read_only_text.h"

#include <algorithm>

namespace tk {

// Answers Qt's text queries from a single string, which text() and characterCount() fetch anew
// through readOnlyText(), so offsets apply to its current value.
void AccessibleReadOnlyText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleReadOnlyText::text(int startOffset, int endOffset) const
{
    const QString value = readOnlyText();
    if (endOffset < 0 || endOffset > value.size())
        endOffset = static_cast<int>(value.size());
    // Needs endOffset corrected first, as clamp requires an upper bound of at least 0. With "20
    // °C", 3 to -1 becomes 3 to 5, "°C"; 7 to 9 becomes 5 to 5, empty.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return value.mid(startOffset, endOffset - startOffset);
}

int AccessibleReadOnlyText::characterCount() const
{
    return static_cast<int>(readOnlyText().size());
}

QString AccessibleReadOnlyText::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace tk
