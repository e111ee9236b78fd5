#pragma once

#include <QString>

namespace torvex {

// The program's one way of showing a number: plain decimal notation (never an exponent),
// at most 7 significant digits, no trailing zeros, no decimal point when whole, a leading
// zero below 1 ("0.25"). Single-precision values carry no more than 7 meaningful digits.
QString formatNumber(double value);

// `value` rounded to `digits` significant digits, then shown as formatNumber shows it:
// 904.6 to 4 digits is "904.6", 9046.25 is "9046", 123456 is "123500".
QString formatSignificant(double value, int digits);

// The report's number item: a blank (a minus sign for a negative value), the value in the
// general format, then a blank: 20 prints as " 20 ".
QString formatPrintNumber(double value);

} // namespace torvex
