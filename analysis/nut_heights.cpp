#include "analysis/nut_heights.h"

#include <cmath>

namespace torvex {

namespace {

struct NutRow {
    int dia;       // basic major diameter, 64ths of an inch
    int thickness; // basic thickness H, 64ths of an inch
};

// ASME B18.2.2-2015, the basic thickness H of hex nuts and of heavy hex nuts, as Machinery's
// Handbook (31st ed., Table 7, "American National Standard and Unified Standard Hex Nuts ...
// ANSI/ASME B18.2.2-2015") prints them, in 64ths. Hex: 1/4 to 1 1/2 in.
constexpr NutRow kHex[] = {
    {16, 14}, {20, 17}, {24, 21}, {28, 24}, {32, 28}, {36, 31}, {40, 35}, {48, 41},
    {56, 48}, {64, 55}, {72, 62}, {80, 68}, {88, 75}, {96, 82},
};
// Heavy hex: 1/4 to 4 in.
constexpr NutRow kHeavyHex[] = {
    {16, 15},   {20, 19},   {24, 23},   {28, 27},   {32, 31},   {36, 35},   {40, 39},
    {48, 47},   {56, 55},   {64, 63},   {72, 71},   {80, 78},   {88, 86},   {96, 94},
    {104, 102}, {112, 110}, {128, 126}, {144, 141}, {160, 157}, {176, 173}, {192, 189},
    {208, 204}, {224, 220}, {240, 236}, {256, 252},
};

template <std::size_t N>
std::optional<double> find(const NutRow (&rows)[N], double d)
{
    for (const NutRow &r : rows)
        if (std::abs(r.dia / 64.0 - d) < 1e-6)
            return r.thickness / 64.0;
    return std::nullopt;
}

} // namespace

std::optional<double> asmeNutHeight(NutKind kind, double d)
{
    if (kind == NutKind::Iso4032)
        return std::nullopt;
    return kind == NutKind::Hex ? find(kHex, d) : find(kHeavyHex, d);
}

} // namespace torvex
