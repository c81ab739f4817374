// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/real.h"

#include <optional>
#include <string>
#include <string_view>

// Number-to-text for the readouts and the files, and the one reader of decimals. Locale independent: the caller
// passes the decimal separator. Never exponent form, no digit grouping; infinities and
// NaN come out as "inf", "-inf" and "nan".

// Up to 15 significant digits, rounded to nearest; no trailing zeros and no trailing
// separator, so whole numbers show without decimals. "-0" shows as "0".
std::string formatGeneral(Real value, char decimalSeparator);

// All integer digits (at least one), exactly `decimals` decimals (decimals >= 0), "-" for negatives.
// A value exactly halfway between two results rounds away from zero (0.125 -> "0.13", 2.5 -> "3").
// A negative value that rounds to zero shows without the minus (-0.001 -> "0.00").
std::string formatFixed(Real value, int decimals, char decimalSeparator);

// formatFixed appended to `text`, without a string of its own in the common case.
void appendFixed(std::string& text, Real value, int decimals, char decimalSeparator);

// The shortest text that reads back as the same value, "." as separator: "20",
// "19.98628...", "1e-06". Exponent form where it is shorter, as CSV readers take it.
std::string formatRoundTrip(Real value);

// Text-to-number for what the programs read: "-"? digits, then optionally "." or "," and
// digits. Nothing else: no exponent, no spaces, no "+", no "inf". The writers never
// produce them, so they mean damaged or foreign text.
std::optional<double> parseDecimal(std::string_view text);
