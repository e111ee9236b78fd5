#pragma once

namespace torvex {

// The arithmetic of a bolt's clamp load and the torque that buys it, in one place for every
// window that shows it (the joint details, the torque chart). Loads are in pounds-force,
// torques in inch-pounds unless a name says otherwise.

inline constexpr double kNewtonsPerPound = 4.4482216152605;
inline constexpr double kNewtonMetresPerInchPound = 0.112984829;
inline constexpr double kMillimetresPerInch = 25.4;

// 1 ksi = 1000 lbf / sq. in. = 4448.2216152605 N / 645.16 mm^2.
inline constexpr double kMegapascalsPerKsi = 1000.0 * kNewtonsPerPound / 645.16;

// The share of the proof load that supplier torque charts tighten to.
inline constexpr double kSupplierChartProofShare = 0.75;

// A single-precision table value as the decimal it was written as (0.1419f gives 0.1419,
// not 0.141900003): results worked from it then round as a hand calculation would.
double decimalValue(float value);

// A stress in ksi acting on an area in square inches, in lbf: Sy · As · 1000.
double loadLbf(double strengthKsi, double area);
// F = f · Sy · As · 1000.
double clampLoadLbf(double yieldShare, double yieldStrengthKsi, double tensileStressArea);
double kiloNewtons(double lbf);
// The short form T = K · D · F.
double torqueInLb(double nutFactor, double basicMajorDia, double clampLoadLbf);

// The same for an ISO metric bolt, in its own units: a stress in MPa (N/mm^2) on an area in
// mm^2 is a load in N, F = f · S · As; the torque T = K · d · F in N·m, with d in mm / 1000.
double clampLoadNewtons(double share, double stressMpa, double areaMm2);
double torqueNewtonMetres(double nutFactor, double majorDiaMm, double clampLoadN);

struct Torque {
    double inLb = 0;
    double ftLb = 0;
    double nm = 0;
};
Torque torqueUnits(double inLb);

} // namespace torvex
