#pragma once

#include <QString>

namespace torvex {

// The program's one way of showing a number: plain decimal notation (never an exponent),
// at most 7 significant digits, no trailing zeros, no decimal point when whole, a leading
// zero below 1 ("0.25"). Single-precision values carry no more than 7 meaningful digits.
QString formatNumber(double value);

// A measured or derived value to `digits` significant digits (1 to 15), otherwise as the
// general format: plain decimal, no trailing zeros, no decimal point when whole, a leading
// zero below 1. Rounds half away from zero on the value as written in decimal (its first
// 15 significant digits), so at 4 digits 29.035 gives "29.04", 54.395 gives "54.4" (54.40
// without its trailing zero) and 6527.4 gives "6527"; 1.0005 gives "1.001" although its
// nearest double lies a hair below the half.
QString formatSignificant(double value, int digits);

// The report's number item: a blank (a minus sign for a negative value), the value in the
// general format, then a blank: 20 prints as " 20 ".
QString formatPrintNumber(double value);

} // namespace torvex
