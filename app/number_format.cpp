#include "app/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace torvex {

QString formatNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0)
        return QStringLiteral("0");

    // Seven significant digits in scientific form give the digits and the exponent;
    // they are then laid out in plain decimal notation.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(value));
    // buf: d.dddddde[+-]xx
    char digits[8];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 6);
    digits[7] = '\0';
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);

    int nDigits = 7;
    while (nDigits > 1 && digits[nDigits - 1] == '0')
        --nDigits;

    QString out;
    if (value < 0)
        out += QLatin1Char('-');
    if (exponent < 0) {
        out += QStringLiteral("0.");
        out += QString(-exponent - 1, QLatin1Char('0'));
        out += QString::fromLatin1(digits, nDigits);
    } else if (exponent + 1 >= nDigits) {
        out += QString::fromLatin1(digits, nDigits);
        out += QString(exponent + 1 - nDigits, QLatin1Char('0'));
    } else {
        out += QString::fromLatin1(digits, exponent + 1);
        out += QLatin1Char('.');
        out += QString::fromLatin1(digits + exponent + 1, nDigits - exponent - 1);
    }
    return out;
}

QString formatSignificant(double value, int digits)
{
    if (!std::isfinite(value) || digits < 1)
        return formatNumber(value);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    return formatNumber(std::strtod(buf, nullptr));
}

QString formatPrintNumber(double value)
{
    if (value < 0)
        return QLatin1Char('-') + formatNumber(-value) + QLatin1Char(' ');
    return QLatin1Char(' ') + formatNumber(value) + QLatin1Char(' ');
}

} // namespace torvex
