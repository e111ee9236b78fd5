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
    if (shownIn == strength.unit)
        return formatNumber(strength.in(shownIn));
    return formatPlainResult(strength.in(shownIn), 4);
}

QString strengthText(const Strength &strength, StrengthUnit shownIn)
{
    return strengthNumberText(strength, shownIn) + QLatin1Char(' ') + strengthUnitText(shownIn);
}

} // namespace torvex
