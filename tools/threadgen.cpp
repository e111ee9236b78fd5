// torvex_threadgen: writes the three thread tables (DIMUNC.CSV, DIMUNF.CSV, DIMUNEF.CSV)
// from the formulas of ASME B1.1 (Unified Inch Screw Threads, UN and UNR thread form).
//
//   torvex_threadgen OUTPUT_DIR
//
// Every number is computed; the few places where the standard's printed tables differ
// from its own formulas are carried in kExceptions below, each with its source, because
// the printed table is what engineers and inspectors hold a part against.
//
// Plain C++17 on purpose: the tables must not depend on the program that reads them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Series { UNC, UNF, UNEF };

const char *seriesName(Series s)
{
    switch (s) {
    case Series::UNC: return "UNC";
    case Series::UNF: return "UNF";
    case Series::UNEF: return "UNEF";
    }
    return "";
}

const char *seriesFile(Series s)
{
    switch (s) {
    case Series::UNC: return "DIMUNC.CSV";
    case Series::UNF: return "DIMUNF.CSV";
    case Series::UNEF: return "DIMUNEF.CSV";
    }
    return "";
}

// A size as engineers write it ("#10", "1/4", "1 1/8", "2") and its basic major diameter.
struct Size {
    const char *name;
    double major;
};

struct Thread {
    Size size;
    double tpi;
};

// The standard series of ASME B1.1, Table 1 (graded pitches), in order of size.
const std::vector<Thread> kUNC = {
    {{"#1", 0.073}, 64},    {{"#2", 0.086}, 56},      {{"#3", 0.099}, 48},   {{"#4", 0.112}, 40},
    {{"#5", 0.125}, 40},    {{"#6", 0.138}, 32},      {{"#8", 0.164}, 32},   {{"#10", 0.190}, 24},
    {{"#12", 0.216}, 24},   {{"1/4", 0.25}, 20},      {{"5/16", 0.3125}, 18}, {{"3/8", 0.375}, 16},
    {{"7/16", 0.4375}, 14}, {{"1/2", 0.5}, 13},       {{"9/16", 0.5625}, 12}, {{"5/8", 0.625}, 11},
    {{"3/4", 0.75}, 10},    {{"7/8", 0.875}, 9},      {{"1", 1.0}, 8},       {{"1 1/8", 1.125}, 7},
    {{"1 1/4", 1.25}, 7},   {{"1 3/8", 1.375}, 6},    {{"1 1/2", 1.5}, 6},   {{"1 3/4", 1.75}, 5},
    {{"2", 2.0}, 4.5},      {{"2 1/4", 2.25}, 4.5},   {{"2 1/2", 2.5}, 4},   {{"2 3/4", 2.75}, 4},
    {{"3", 3.0}, 4},        {{"3 1/4", 3.25}, 4},     {{"3 1/2", 3.5}, 4},   {{"3 3/4", 3.75}, 4},
    {{"4", 4.0}, 4},
};

const std::vector<Thread> kUNF = {
    {{"#0", 0.060}, 80},    {{"#1", 0.073}, 72},     {{"#2", 0.086}, 64},    {{"#3", 0.099}, 56},
    {{"#4", 0.112}, 48},    {{"#5", 0.125}, 44},     {{"#6", 0.138}, 40},    {{"#8", 0.164}, 36},
    {{"#10", 0.190}, 32},   {{"#12", 0.216}, 28},    {{"1/4", 0.25}, 28},    {{"5/16", 0.3125}, 24},
    {{"3/8", 0.375}, 24},   {{"7/16", 0.4375}, 20},  {{"1/2", 0.5}, 20},     {{"9/16", 0.5625}, 18},
    {{"5/8", 0.625}, 18},   {{"3/4", 0.75}, 16},     {{"7/8", 0.875}, 14},   {{"1", 1.0}, 12},
    {{"1 1/8", 1.125}, 12}, {{"1 1/4", 1.25}, 12},   {{"1 3/8", 1.375}, 12}, {{"1 1/2", 1.5}, 12},
};

const std::vector<Thread> kUNEF = {
    {{"#12", 0.216}, 32},      {{"1/4", 0.25}, 32},       {{"5/16", 0.3125}, 32},    {{"3/8", 0.375}, 32},
    {{"7/16", 0.4375}, 28},    {{"1/2", 0.5}, 28},        {{"9/16", 0.5625}, 24},    {{"5/8", 0.625}, 24},
    {{"11/16", 0.6875}, 24},   {{"3/4", 0.75}, 20},       {{"13/16", 0.8125}, 20},   {{"7/8", 0.875}, 20},
    {{"15/16", 0.9375}, 20},   {{"1", 1.0}, 20},          {{"1 1/16", 1.0625}, 18},  {{"1 1/8", 1.125}, 18},
    {{"1 3/16", 1.1875}, 18},  {{"1 1/4", 1.25}, 18},     {{"1 5/16", 1.3125}, 18},  {{"1 3/8", 1.375}, 18},
    {{"1 7/16", 1.4375}, 18},  {{"1 1/2", 1.5}, 18},      {{"1 9/16", 1.5625}, 18},  {{"1 5/8", 1.625}, 18},
    {{"1 11/16", 1.6875}, 18},
};

const std::vector<Thread> &threadsOf(Series s)
{
    switch (s) {
    case Series::UNC: return kUNC;
    case Series::UNF: return kUNF;
    case Series::UNEF: return kUNEF;
    }
    return kUNC;
}

// ---- Decimal arithmetic ---------------------------------------------------------------
// The standard computes its limits from values already rounded to 4 places, so the limits
// are exact sums of 4-place numbers. They are kept as whole counts of 0.0001 in.

using Tenths = long long; // a count of 0.0001 in.

// Rounds x / unit to a whole number, a tie going to the even neighbour. A tie is
// recognised within a hair of binary noise, since 0.2075 is not exact in a double.
long long roundHalfEven(double x, double unit)
{
    const double q = x / unit;
    const double lower = std::floor(q);
    const double frac = q - lower;
    const double eps = 1e-7;
    long long n = static_cast<long long>(lower);
    if (std::fabs(frac - 0.5) < eps)
        return (n % 2 == 0) ? n : n + 1;
    return frac > 0.5 ? n + 1 : n;
}

// n / d rounded to a whole number, a tie going to the even neighbour (n >= 0, d > 0).
long long divHalfEven(long long n, long long d)
{
    long long q = n / d;
    const long long r2 = 2 * (n % d);
    if (r2 > d || (r2 == d && q % 2 != 0))
        ++q;
    return q;
}

Tenths to4(double x) { return roundHalfEven(x, 1e-4); }

// Writes a count of 10^-places as a plain decimal with a leading zero: 2175, 4 -> "0.2175".
std::string fixed(long long count, int places)
{
    const bool negative = count < 0;
    unsigned long long v = negative ? static_cast<unsigned long long>(-count) : static_cast<unsigned long long>(count);
    std::string digits = std::to_string(v);
    if (places > 0) {
        if (digits.size() <= static_cast<size_t>(places))
            digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(places), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

// ---- Where the printed tables differ from the formulas ---------------------------------

// The numbers of a record, in file order after the designation.
enum Field {
    BasicMajor, ThreadsPerInch, BasicPitch, UnrMinorExt, BasicMinorInt, LeadDeg, LeadMin,
    MinorSection, TensileStress,
    MinMajorExt1, MinPitchExt1, MaxMinorInt1, MaxPitchInt1,
    MinMajorExt2, MinPitchExt2, MaxMinorInt2, MaxPitchInt2,
    MinMajorExt3, MinPitchExt3, MaxMinorInt3, MaxPitchInt3,
    FieldCount,
    Allowance12 = FieldCount, // the allowance that classes 1A and 2A share; not a field
};

struct Exception {
    Series series;
    const char *size;
    double tpi;
    int quantity;          // a Field, or Allowance12
    const char *published; // as the table prints it
    const char *source;
};

// Values printed in ASME B1.1 where its own formulas give another. The limits are from
// Table 2 (limits of size), the areas from the tables of basic dimensions of the series;
// data/README.md names the copies each was read from.
const std::vector<Exception> kExceptions = {
    // 0.3 x 0.005501 = 0.00165 rounds to .0017; the table prints .0016 for 1A and 2A, and
    // their minimum major and pitch diameters follow from it.
    {Series::UNC, "5/8", 11, Allowance12, "0.0016", "Table 2: 5/8-11 UNC 1A, 2A allowance .0016"},
    // .1177 + 1.3 x 0.75 x 0.002821 (= .00275048, rounds to .0028) = .1205.
    {Series::UNC, "#6", 32, MaxPitchInt3, "0.1204", "Table 2: #6-32 UNC 3B max pitch diameter .1204"},
    // 3.1416 x (.1177/2 - 3H/16)^2 = .0090849; the table's .00909 comes from the unrounded E.
    {Series::UNC, "#6", 32, TensileStress, "0.00909", "UNC basic dimensions: #6-32 tensile stress area .00909"},
    // The sections at the minor diameter below come out of pi/4 x (D - 1.299038P)^2 as
    // .004967, .0015041, .0056656, .0087447 and .48055; the tables print one unit off.
    {Series::UNC, "#4", 40, MinorSection, "0.00496", "UNC basic dimensions: #4-40 section at minor diameter .00496"},
    {Series::UNF, "#0", 80, MinorSection, "0.00151", "UNF basic dimensions: #0-80 section at minor diameter .00151"},
    {Series::UNF, "#4", 48, MinorSection, "0.00566", "UNF basic dimensions: #4-48 section at minor diameter .00566"},
    {Series::UNF, "#6", 40, MinorSection, "0.00874", "UNF basic dimensions: #6-40 section at minor diameter .00874"},
    {Series::UNF, "7/8", 14, MinorSection, "0.480", "UNF basic dimensions: 7/8-14 section at minor diameter .480"},
    // 3.1416 x (.2854/2 - 3H/16)^2 = .058104
    {Series::UNF, "5/16", 24, TensileStress, "0.0580", "UNF basic dimensions: 5/16-24 tensile stress area .0580"},
};

bool appliesTo(const Exception &e, Series s, const Thread &t)
{
    return e.series == s && std::string(e.size) == t.size.name && e.tpi == t.tpi;
}

const Exception *findException(Series s, const Thread &t, int quantity)
{
    for (const Exception &e : kExceptions)
        if (appliesTo(e, s, t) && e.quantity == quantity)
            return &e;
    return nullptr;
}

// A 4-place decimal as written in the exceptions, in 0.0001 in.
Tenths parseTenths(const char *text) { return std::llround(std::strtod(text, nullptr) * 1e4); }

// ---- One record ----------------------------------------------------------------------

std::string designation(Series s, const Thread &t)
{
    char tpi[16];
    if (t.tpi == std::floor(t.tpi))
        std::snprintf(tpi, sizeof tpi, "%d", static_cast<int>(t.tpi));
    else
        std::snprintf(tpi, sizeof tpi, "%.1f", t.tpi);
    return std::string(t.size.name) + "-" + tpi + " " + seriesName(s);
}

// The decimals the standard's table of basic dimensions prints its two areas with.
// They step down with size rather than follow a significant-figure rule, and the coarse
// and fine tables step at different sizes (#8-32 UNC .0140, #8-36 UNF .01474).
int areaPlaces(Series s, double major)
{
    if (s == Series::UNC && major < 0.164)
        return 5;
    if (s == Series::UNF && major <= 0.164)
        return 5;
    if (major <= 0.5)
        return 4;
    if (major <= 1.5)
        return 3;
    return 2;
}

// The extra-fine series takes the diameter term of its pitch-diameter tolerance in steps:
// each size is toleranced as the nearest of #10, 1/4, 3/8, 1/2, 5/8, 3/4, 1, 1 1/4, 1 1/2
// and 1 3/4 in., a size halfway between two going to the smaller. So 5/16-32 carries the
// tolerances of 1/4-32, 7/8-20 those of 3/4-20 and 1 3/16-18 those of 1 1/4-18, as the
// printed limits of all 22 extra-fine threads from #12 to 1 1/2 in. show; their own
// diameters miss 15 of those 66 values.
double toleranceDiameter(double major)
{
    static const double steps[] = {0.190, 0.25, 0.375, 0.5, 0.625, 0.75, 1.0, 1.25, 1.5, 1.75};
    double best = steps[0];
    for (double step : steps)
        if (std::fabs(step - major) < std::fabs(best - major) - 1e-9)
            best = step;
    return best;
}

// Class 1A and 1B are standard only for UNC and UNF threads of 1/4 in. and larger.
bool hasClass1(Series s, double major) { return s != Series::UNEF && major >= 0.25; }

struct Record {
    std::string designation;
    std::vector<std::string> fields; // the 21 numbers, written as they go into the file
};

Record makeRecord(Series s, const Thread &t)
{
    const double D = t.size.major;
    const double P = 1.0 / t.tpi;
    const double H = 0.866025 * P;
    const double p23 = std::pow(P, 2.0 / 3.0);

    const Tenths d = to4(D);
    const Tenths E = to4(D - 0.649519 * P);
    const Tenths K = to4(D - 1.082532 * P);
    // The UNR root lies H/8 below the basic minor diameter; the tables take H/8 as 0.10825P
    // (H = 0.8660P) and round it to 4 places like every other term, which is what puts
    // 1 3/4-5 UNC at 1.5119 (1.5335 - .0216, the .02165 tie going to the even digit).
    const Tenths Ks = K - to4(0.10825 * P);

    // Lead angle at the basic pitch diameter, to the nearest minute.
    const double leadDeg = std::atan(P / (kPi * E * 1e-4)) * 180.0 / kPi;
    long long totalMinutes = roundHalfEven(leadDeg * 60.0, 1.0);
    const long long leadD = totalMinutes / 60;
    const long long leadM = totalMinutes % 60;

    const int ap = areaPlaces(s, D);
    const double areaUnit = std::pow(10.0, -ap);
    const double minorDia = D - 1.299038 * P;
    const long long minorArea = roundHalfEven(kPi / 4.0 * minorDia * minorDia, areaUnit);
    const double stress = E * 1e-4 / 2.0 - 3.0 * H / 16.0;
    const long long tensileArea = roundHalfEven(3.1416 * stress * stress, areaUnit);

    // Pitch-diameter tolerance of class 2A, in millionths; the other classes are fixed
    // multiples of it. Length of engagement: D for UNC and UNF, 9 pitches for UNEF, whose
    // diameter term is that of its tolerance step (toleranceDiameter).
    const double LE = (s == Series::UNEF) ? 9.0 * P : D;
    const double Dt = (s == Series::UNEF) ? toleranceDiameter(D) : D;
    const long long tol2A = roundHalfEven(0.0015 * std::cbrt(Dt) + 0.0015 * std::sqrt(LE) + 0.015 * p23, 1e-6);
    // millionths x ratio, rounded to 0.0001 in.: n / d with d in millionths per tenth.
    const Tenths pdTolA[3] = {divHalfEven(15 * tol2A, 1000), divHalfEven(tol2A, 100), divHalfEven(75 * tol2A, 10000)};
    const Tenths pdTolB[3] = {divHalfEven(195 * tol2A, 10000), divHalfEven(13 * tol2A, 1000), divHalfEven(975 * tol2A, 100000)};

    Tenths allowance12 = divHalfEven(3 * tol2A, 1000);
    if (const Exception *e = findException(s, t, Allowance12))
        allowance12 = parseTenths(e->published);
    const Tenths allowance[3] = {allowance12, allowance12, 0};

    const Tenths majorTol[3] = {to4(0.090 * p23), to4(0.060 * p23), to4(0.060 * p23)};

    // Minor-diameter tolerance of internal threads.
    const double base = 0.05 * p23 + 0.03 * P / D - 0.002;
    const double tol12Floor = 0.25 * P - 0.4 * P * P;
    double minorTol12 = tol12Floor;
    if (D < 0.25)
        minorTol12 = std::min(std::max(base, tol12Floor), 0.394 * P);
    const double tol3Floor = (t.tpi >= 13) ? 0.23 * P - 1.5 * P * P : 0.120 * P;
    const double minorTol3 = std::min(std::max(base, tol3Floor), 0.394 * P);
    const Tenths minorTol[3] = {to4(minorTol12), to4(minorTol12), to4(minorTol3)};

    Record r;
    r.designation = designation(s, t);
    auto dia = [&](Tenths v) { r.fields.push_back(fixed(v, 4)); };
    dia(d);
    r.fields.push_back(t.tpi == std::floor(t.tpi) ? std::to_string(static_cast<int>(t.tpi)) : fixed(static_cast<long long>(t.tpi * 10), 1));
    dia(E);
    dia(Ks);
    dia(K);
    r.fields.push_back(std::to_string(leadD));
    r.fields.push_back(std::to_string(leadM));
    r.fields.push_back(fixed(minorArea, ap));
    r.fields.push_back(fixed(tensileArea, ap));

    for (int c = 1; c <= 3; ++c) {
        const int i = c - 1;
        if (c == 1 && !hasClass1(s, D)) {
            for (int k = 0; k < 4; ++k)
                r.fields.push_back("0");
            continue;
        }
        const Tenths minMajor = d - allowance[i] - majorTol[i];
        const Tenths minPitch = E - allowance[i] - pdTolA[i];
        const Tenths maxMinor = K + minorTol[i];
        const Tenths maxPitch = E + pdTolB[i];
        dia(minMajor);
        dia(minPitch);
        // The standard prints the class 1B and 2B minor diameters of #6 and larger to
        // 3 places, as drill-size figures.
        if (c < 3 && D >= 0.138)
            r.fields.push_back(fixed(divHalfEven(maxMinor, 10), 3));
        else
            dia(maxMinor);
        dia(maxPitch);
    }

    for (const Exception &e : kExceptions)
        if (e.quantity < FieldCount && appliesTo(e, s, t))
            r.fields[static_cast<size_t>(e.quantity)] = e.published;
    return r;
}

bool writeTable(Series s, const std::string &dir)
{
    const std::string path = dir + "/" + seriesFile(s);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "torvex_threadgen: cannot write " << path << "\n";
        return false;
    }
    const auto &threads = threadsOf(s);
    out << threads.size() << "\n";
    for (const Thread &t : threads) {
        const Record r = makeRecord(s, t);
        out << '"' << r.designation << '"';
        for (const std::string &f : r.fields)
            out << ',' << f;
        out << "\n";
    }
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: torvex_threadgen OUTPUT_DIR\n";
        return 2;
    }
    bool ok = true;
    for (Series s : {Series::UNC, Series::UNF, Series::UNEF})
        ok = writeTable(s, argv[1]) && ok;
    return ok ? 0 : 1;
}
