#include "base/strength.h"

#include "base/bolt_load.h"
#include "base/number_format.h"

namespace torvex {

QString strengthUnitText(StrengthUnit unit)
{
    return unit == StrengthUnit::MPa ? QStringLiteral("MPa") : QStringLiteral("ksi");
}

StrengthUnit strengthUnitBeside(ThreadSystem system)
{
    return system == ThreadSystem::Metric ? StrengthUnit::MPa : StrengthUnit::Ksi;
}

double Strength::in(StrengthUnit wanted) const
{
    const double own = decimalValue(value);
    if (wanted == unit)
        return own;
    return wanted == StrengthUnit::MPa ? own * kMegapascalsPerKsi : own / kMegapascalsPerKsi;
}

QString strengthNumberText(const Strength &strength, StrengthUnit shownIn)
{
    // In its own unit the number is the stored one, in the general number format, as the inch
    // windows have always shown their ksi.
    if (shownIn == strength.unit)
        return formatNumber(strength.value);
    return formatPlainResult(strength.in(shownIn), 4);
}

QString strengthText(const Strength &strength, StrengthUnit shownIn)
{
    return strengthNumberText(strength, shownIn) + QLatin1Char(' ') + strengthUnitText(shownIn);
}

} // namespace torvex
