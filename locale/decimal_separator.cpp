// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/decimal_separator.h"

#include <QLocale>

// Takes the system locale's decimal point when it is one ASCII character; an empty, longer or
// non-ASCII one gives '.'.
char userDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    const char16_t unit = point.size() == 1 ? point.front().unicode() : u'.';
    return unit < 0x80 ? static_cast<char>(unit) : '.';
}
