#include "analysis/iso_head_sizes.h"

#include <QStringList>

#include <cmath>

namespace torvex {

namespace {

struct SizeRow {
    double d;     // nominal diameter, mm
    double pitch; // coarse pitch, mm
    double value; // mm
};

// ISO 4762 (hexagon socket head cap screws), dw min, the sizes M1.6 to M64 it prints, as
// geartoolkit.com's "ISO 4762 - Hexagon Socket Cap Head Screw Dimensions" prints them
// (https://geartoolkit.com/standard/iso/iso-4762/). VDI 2230 Part 1 (2015) Example B1 takes the
// same 17.23 mm as dW for its M12 screw.
constexpr SizeRow kIso4762BearingFace[] = {
    {1.6, 0.35, 2.72}, {2, 0.4, 3.48},    {2.5, 0.45, 4.18}, {3, 0.5, 5.07},    {4, 0.7, 6.53},
    {5, 0.8, 8.03},    {6, 1, 9.38},      {8, 1.25, 12.33},  {10, 1.5, 15.33},  {12, 1.75, 17.23},
    {14, 2, 20.17},    {16, 2, 23.17},    {20, 2.5, 28.87},  {24, 3, 34.81},    {30, 3.5, 43.61},
    {36, 4, 52.54},    {42, 4.5, 61.34},  {48, 5, 70.34},    {56, 5.5, 82.26},  {64, 6, 94.26},
};

// ISO 4014 (hexagon head bolts), product grade A, dw min, M1.6 to M24, as the omdl library's
// ISO 4014a table holds them (github.com/royasutton/omdl,
// database/component/fastener/iso_4014a.scad, its "washer face diameter" column).
constexpr SizeRow kIso4014BearingFace[] = {
    {1.6, 0.35, 2.27}, {2, 0.4, 3.07},   {2.5, 0.45, 4.07}, {3, 0.5, 4.57},  {4, 0.7, 5.88},
    {5, 0.8, 6.88},    {6, 1, 8.88},     {8, 1.25, 11.63},  {10, 1.5, 14.63}, {12, 1.75, 16.63},
    {14, 2, 19.37},    {16, 2, 22.49},   {20, 2.5, 28.19},  {24, 3, 33.61},
};

// ISO 4032 (hexagon nuts, style 1), m max, the preferred sizes M3 to M64, where two tables
// agree: Engineers Edge's "BS EN ISO 4032 Hexagon nuts style 1", Table 1
// (https://www.engineersedge.com/hardware/bs_en_iso_4032_hexagon_nuts__14571.htm) and Trojan
// Special Fasteners' "ISO 4032" (https://www.trojansf.co.uk/standards/iso-4032).
constexpr SizeRow kIso4032Height[] = {
    {3, 0.5, 2.4},   {4, 0.7, 3.2},   {5, 0.8, 4.7},   {6, 1, 5.2},     {8, 1.25, 6.8},  {10, 1.5, 8.4},
    {12, 1.75, 10.8}, {16, 2, 14.8},  {20, 2.5, 18},   {24, 3, 21.5},   {30, 3.5, 25.6}, {36, 4, 31},
    {42, 4.5, 34},   {48, 5, 38},     {56, 5.5, 45},   {64, 6, 51},
};

template <std::size_t N>
std::optional<double> find(const SizeRow (&rows)[N], double d, double pitch)
{
    for (const SizeRow &r : rows)
        if (std::abs(r.d - d) < 1e-6 && std::abs(r.pitch - pitch) < 1e-6)
            return r.value;
    return std::nullopt;
}

template <std::size_t N>
QString sizes(const SizeRow (&rows)[N])
{
    QStringList names;
    for (const SizeRow &r : rows)
        names << QStringLiteral("M") + QString::number(r.d);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::optional<double> iso4762BearingDia(double d, double pitch) { return find(kIso4762BearingFace, d, pitch); }
std::optional<double> iso4014BearingDia(double d, double pitch) { return find(kIso4014BearingFace, d, pitch); }
std::optional<double> iso4032NutHeight(double d, double pitch) { return find(kIso4032Height, d, pitch); }
QString iso4762Sizes() { return sizes(kIso4762BearingFace); }
QString iso4014Sizes() { return sizes(kIso4014BearingFace); }
QString iso4032Sizes() { return sizes(kIso4032Height); }

} // namespace torvex
