#include "base/bolt_load.h"

#include <charconv>

namespace torvex {

double decimalValue(float value)
{
    // The shortest text that reads back as the same float is the decimal it was written as.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    double out = value;
    std::from_chars(buf, written.ptr, out);
    return out;
}

double loadLbf(double strengthKsi, double area) { return strengthKsi * area * 1000.0; }

double clampLoadLbf(double yieldShare, double yieldStrengthKsi, double tensileStressArea)
{
    return yieldShare * loadLbf(yieldStrengthKsi, tensileStressArea);
}

double kiloNewtons(double lbf) { return lbf * kNewtonsPerPound / 1000.0; }

double torqueInLb(double nutFactor, double basicMajorDia, double clampLoadLbf)
{
    return nutFactor * basicMajorDia * clampLoadLbf;
}

double clampLoadNewtons(double share, double stressMpa, double areaMm2) { return share * stressMpa * areaMm2; }

double torqueNewtonMetres(double nutFactor, double majorDiaMm, double clampLoadN)
{
    return nutFactor * (majorDiaMm / 1000.0) * clampLoadN;
}

Torque torqueUnits(double inLb) { return {inLb, inLb / 12.0, inLb * kNewtonMetresPerInchPound}; }

} // namespace torvex
