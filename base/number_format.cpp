#include "base/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace torvex {

namespace {

// Significant digits d1 d2 ... (the first one not 0) times 10^exponent, laid out at `to`
// in plain decimal notation without trailing zeros; returns the end. Doubles reach 10^308
// and 10^-324: kMaxPlainChars holds every digit and zero of the widest.
char *plainDecimal(char *to, bool negative, const char *digits, int nDigits, int exponent)
{
    while (nDigits > 1 && digits[nDigits - 1] == '0')
        --nDigits;
    if (negative)
        *to++ = '-';
    if (exponent < 0) {
        *to++ = '0';
        *to++ = '.';
        to = std::fill_n(to, -exponent - 1, '0');
        to = std::copy_n(digits, nDigits, to);
    } else if (exponent + 1 >= nDigits) {
        to = std::copy_n(digits, nDigits, to);
        to = std::fill_n(to, exponent + 1 - nDigits, '0');
    } else {
        to = std::copy_n(digits, exponent + 1, to);
        *to++ = '.';
        to = std::copy_n(digits + exponent + 1, nDigits - exponent - 1, to);
    }
    return to;
}

// NaN, infinities and zero, written at `to`; nullptr for any other value.
char *specialChars(char *to, double value)
{
    if (std::isfinite(value) && value != 0)
        return nullptr;
    const char *text = std::isnan(value) ? "NaN" : std::isinf(value) ? (value < 0 ? "-Infinity" : "Infinity") : value == 0 ? "0" : nullptr;
    return text ? std::copy_n(text, std::strlen(text), to) : nullptr;
}

QString latin1(const char *from, const char *to) { return QString::fromLatin1(from, to - from); }

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr unsigned long long kWholePowersOfTen[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
                                                    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull,
                                                    1000000000000ull, 10000000000000ull, 100000000000000ull,
                                                    1000000000000000ull};

// The quick way to the first `count` significant digits of a magnitude from about 1e-8 to
// 1e15, as the whole number n (10^(count-1) <= n < 10^count) and its decimal exponent:
// |value| times an exact power of ten is rounded once (by at most half its last place), so
// its nearest whole number is the correctly rounded digits unless it lies within that error
// of a half (or of a power of ten, where the exponent may be one off). Then it says false
// and the slow way decides: the digits are always those of the exactly rounded value.
// `slack` widens that margin around a half, in units of the last digit (see writeSignificant).
bool quickDigits(double magnitude, int count, unsigned long long &n, int &exponent, double slack = 0)
{
    // The decimal exponent from the binary one (log10(2) times it, rounded down): at most
    // one too small, which the first try finds.
    // (Both taken without a call to the maths library: this runs for every number written.)
    int binary;
    quint64 bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = int((bits >> 52) & 0x7ff);
    binary = biased != 0 && biased != 0x7ff ? biased - 1023 : std::ilogb(magnitude); // a normal number's exponent
    const double scaled = binary * 0.30102999566398120;
    int e = int(scaled); // toward zero: one more down for a negative fraction, as floor
    if (double(e) > scaled)
        --e;
    for (int tries = 0; tries < 2; ++tries) {
        const int k = count - 1 - e;
        if (k < 0 || k > 22)
            return false;
        const double y = magnitude * kPowersOfTen[k];
        if (y < kPowersOfTen[count - 1])
            return false; // not to be: the exponent is never too large
        if (y >= kPowersOfTen[count]) {
            ++e;
            continue;
        }
        const double error = y * 0x1p-52 + slack; // twice the rounding's bound
        const double whole = double(static_cast<unsigned long long>(y)); // y is positive and below 2^53: floor
        const double fraction = y - whole; // exact: y is below 2^53
        if (std::fabs(fraction - 0.5) <= error || y - kPowersOfTen[count - 1] <= 1 || kPowersOfTen[count] - y <= 1)
            return false;
        n = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
        exponent = e;
        return true;
    }
    return false;
}

// "00" to "99": two digits a division (every result written takes its digits from here).
struct DigitPairs {
    char text[200];
    constexpr DigitPairs() : text()
    {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = char('0' + i / 10);
            text[2 * i + 1] = char('0' + i % 10);
        }
    }
};
constexpr DigitPairs kDigitPairs;

// The `count` digits of n (below 10^count), most significant first.
void digitsOf(unsigned long long n, int count, char *digits)
{
    int i = count;
    for (; i >= 2; i -= 2, n /= 100)
        std::memcpy(digits + i - 2, kDigitPairs.text + 2 * (n % 100), 2);
    if (i == 1)
        digits[0] = char('0' + n);
}

// The digits of |value| in scientific form with `count` significant digits (at most 15),
// rounded as printf rounds; returns the decimal exponent. std::to_chars writes as printf
// does in the C locale whatever the process's locale: Qt sets the C library's locale from
// the environment, and printf's decimal point would then be the user's (two bytes in
// ps_AF.UTF-8), which the digits below must never depend on.
int scientificDigits(double value, int count, char *digits)
{
    int exponent = 0;
    unsigned long long n = 0;
    if (quickDigits(std::fabs(value), count, n, exponent)) {
        digitsOf(n, count, digits);
        return exponent;
    }
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, count - 1);
    *written.ptr = '\0';
    // buf: d.ddd...e[+-]xx, or de[+-]xx for a single digit
    digits[0] = buf[0];
    if (count > 1)
        std::memcpy(digits + 1, buf + 2, count - 1);
    return std::atoi(std::strchr(buf, 'e') + 1);
}

} // namespace

char *writeNumber(char *to, double value)
{
    if (char *end = specialChars(to, value))
        return end;
    // A whole number below 10^7 is its own seven significant digits (a batch writes one
    // recommended torque a row): its digits straight from the integer.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e7) {
        const auto whole = static_cast<unsigned long long>(magnitude);
        if (double(whole) == magnitude) {
            char digits[7];
            int count = 0;
            for (unsigned long long n = whole; n != 0; n /= 10)
                digits[6 - count++] = char('0' + n % 10);
            if (value < 0)
                *to++ = '-';
            return std::copy_n(digits + 7 - count, count, to);
        }
    }
    // Seven significant digits in scientific form give the digits and the exponent.
    char digits[7];
    const int exponent = scientificDigits(value, 7, digits);
    return plainDecimal(to, value < 0, digits, 7, exponent);
}

QString formatNumber(double value)
{
    char buf[kMaxPlainChars];
    return latin1(buf, writeNumber(buf, value));
}

QString formatMessageNumber(double value)
{
    const double size = std::abs(value);
    if (std::isfinite(value) && size != 0 && (size < 1e-6 || size >= 1e15))
        return QString::number(value, 'g', 7);
    return formatNumber(value);
}

char *writeSignificant(char *to, double value, int digits)
{
    if (char *end = specialChars(to, value))
        return end;
    constexpr int kExact = 15; // digits a double always holds: the value as written
    digits = std::clamp(digits, 1, kExact);

    int exponent = 0;
    unsigned long long n = 0;
    // Fewer digits straight from the value, rounded once: the 15 digits as written lie within
    // half a unit of their last place of it, so rounding them at the last digit kept gives
    // the same digits unless the value lies that close to a half there (or to a power of
    // ten), which quickDigits leaves to the way below.
    if (digits < kExact && quickDigits(std::fabs(value), digits, n, exponent, 0.5 / kPowersOfTen[kExact - digits])) {
        char d[kExact];
        digitsOf(n, digits, d);
        return plainDecimal(to, value < 0, d, digits, exponent);
    }
    if (quickDigits(std::fabs(value), kExact, n, exponent)) {
        // Only the digits kept and the first one dropped matter: half away from zero is
        // (those digits + 5) / 10.
        unsigned long long kept = n;
        if (digits < kExact) {
            kept = (n / kWholePowersOfTen[kExact - digits - 1] + 5) / 10;
            if (kept == kWholePowersOfTen[digits]) { // 9.99.. became 10.0..
                kept = kWholePowersOfTen[digits - 1];
                ++exponent;
            }
        }
        char d[kExact];
        digitsOf(kept, digits, d);
        return plainDecimal(to, value < 0, d, digits, exponent);
    }
    char d[kExact + 2];
    d[0] = '0';          // room for a carry out of the first digit
    d[kExact + 1] = '0'; // the first dropped digit when all are kept
    exponent = scientificDigits(value, kExact, d + 1);
    // Half away from zero: the magnitude rounds up from a 5 in the first dropped digit.
    if (d[1 + digits] >= '5') {
        int i = digits;
        while (d[i] == '9')
            d[i--] = '0';
        ++d[i];
    }
    const char *first = d + 1;
    if (d[0] != '0') { // 9.99.. became 10.0..
        first = d;
        ++exponent;
    }
    return plainDecimal(to, value < 0, first, digits, exponent);
}

QString formatSignificant(double value, int digits)
{
    char buf[kMaxPlainChars];
    return latin1(buf, writeSignificant(buf, value, digits));
}

namespace {

// The whole-number digits of a magnitude of 1 or more, floor(log10) + 1: counted against the
// powers of ten where it lies clear of them, by the logarithm where it lies at or next to one
// (so every count is the logarithm's).
int wholeDigits(double magnitude)
{
    for (int w = 1; w < int(std::size(kPowersOfTen)); ++w) {
        if (magnitude >= kPowersOfTen[w])
            continue;
        if (magnitude > kPowersOfTen[w - 1] * (1 + 1e-12) && magnitude < kPowersOfTen[w] * (1 - 1e-12))
            return w;
        break;
    }
    return int(std::floor(std::log10(magnitude))) + 1;
}

} // namespace

char *writePlainResult(char *to, double value, int digits)
{
    if (!std::isfinite(value) || value == 0)
        return writeSignificant(to, value, digits);
    // The whole-number digits of the value as written, so 9999.7 at 4 digits still
    // becomes "10000" by the one rounding below.
    // Only a value of about `digits` whole-number digits or more needs them counted.
    const double magnitude = std::fabs(value);
    const bool manyDigits = digits < 1 || digits > 14 || magnitude >= kPowersOfTen[digits] / 2;
    const int whole = magnitude >= 1 && manyDigits ? wholeDigits(magnitude) : 0;
    return writeSignificant(to, value, std::max(digits, std::min(whole, 15)));
}

QString formatPlainResult(double value, int digits)
{
    char buf[kMaxPlainChars];
    return latin1(buf, writePlainResult(buf, value, digits));
}

QString formatResult(double value, int digits) { return groupThousands(formatPlainResult(value, digits)); }

QString groupThousands(const QString &plain)
{
    const int start = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    int end = start;
    while (end < plain.size() && plain.at(end).isDigit())
        ++end;
    QString out = plain;
    for (int at = end - 3; at > start; at -= 3)
        out.insert(at, QLatin1Char(','));
    return out;
}

QString formatPrintNumber(double value)
{
    if (value < 0)
        return QLatin1Char('-') + formatNumber(-value) + QLatin1Char(' ');
    return QLatin1Char(' ') + formatNumber(value) + QLatin1Char(' ');
}

} // namespace torvex
