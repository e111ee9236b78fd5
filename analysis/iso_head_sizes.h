#pragma once

#include <QString>

#include <optional>

namespace torvex {

// The bearing face dw min of an ISO 4762 hexagon socket head cap screw of an ISO metric coarse
// thread of nominal diameter d and pitch P (mm), in mm. None for a size or a pitch the table
// does not hold (fine threads: ISO 4762 is a coarse-thread standard).
std::optional<double> iso4762BearingDia(double d, double pitch);

// The bearing face dw min of an ISO 4014 hexagon head bolt, product grade A, of an ISO metric
// coarse thread of nominal diameter d and pitch P (mm), in mm; none for a size or pitch not held.
std::optional<double> iso4014BearingDia(double d, double pitch);

// The height m max of an ISO 4032 hexagon nut, style 1, of an ISO metric coarse thread of
// nominal diameter d and pitch P (mm), in mm. None for a size or pitch not held.
std::optional<double> iso4032NutHeight(double d, double pitch);

// The sizes each table holds, as a message names them ("M3, M4, ..."), each of coarse pitch.
QString iso4762Sizes();
QString iso4014Sizes();
QString iso4032Sizes();

} // namespace torvex
