#pragma once

#include <QString>

namespace torvex {

// The program's one way of showing a number: plain decimal notation (never an exponent),
// at most 7 significant digits, no trailing zeros, no decimal point when whole, a leading
// zero below 1 ("0.25"). Single-precision values carry no more than 7 meaningful digits.
QString formatNumber(double value);

// The report's number item: a blank (a minus sign for a negative value), the value in the
// general format, then a blank: 20 prints as " 20 ".
QString formatPrintNumber(double value);

} // namespace torvex
