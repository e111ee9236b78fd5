#include "base/torque.h"

#include "base/bolt_load.h"
#include "base/number_format.h"

#include <cmath>

namespace torvex {

QString torqueCaption(TorqueUnit unit)
{
    return QStringLiteral("Recommended Torque, ") + torqueUnitText(unit);
}

QString torqueUnitText(TorqueUnit unit)
{
    switch (unit) {
    case TorqueUnit::FootPounds:
        return QStringLiteral("ft-lbs.");
    case TorqueUnit::InchPounds:
        return QStringLiteral("in-lbs.");
    case TorqueUnit::NewtonMetres:
        break;
    }
    return QStringLiteral("N·m");
}

QString TorqueDisplay::text() const { return formatNumber(wholeNumber) + QLatin1Char(' ') + torqueUnitText(unit); }

float torqueFootPounds(float nutFactor, float yieldShare, float basicMajorDia, float yieldStrength,
                       float tensileStressArea)
{
    const float kf = static_cast<float>(double(nutFactor) * double(yieldShare));
    // Sy in ksi times As in square inches is the preload in kips; kip-inches / 0.012 = ft-lb.
    return static_cast<float>(double(kf) * double(basicMajorDia) * double(yieldStrength) * double(tensileStressArea) / 0.012);
}

TorqueDisplay displayTorque(float footPounds)
{
    TorqueDisplay out;
    // No real bolt has a negative torque and no number means an infinite one: such a T can
    // only come from values the tables refuse, and is shown as a T of 0 is.
    if (!std::isfinite(footPounds) || footPounds < 0)
        footPounds = 0;
    float shown;
    if (footPounds >= 1) {
        shown = footPounds;
        out.unit = TorqueUnit::FootPounds;
    } else {
        shown = static_cast<float>(double(footPounds) * 12.0);
        out.unit = TorqueUnit::InchPounds;
    }
    out.wholeNumber = std::floor(double(shown) + 0.5);
    return out;
}

TorqueDisplay displayTorqueNewtonMetres(double newtonMetres)
{
    TorqueDisplay out;
    out.unit = TorqueUnit::NewtonMetres;
    if (!std::isfinite(newtonMetres) || newtonMetres < 0)
        newtonMetres = 0;
    // Rounded from its shortest decimal text at 9 significant digits, so that a torque worked
    // out as 4.825 (4.82499999... in binary) shows 4.83, as it does by hand.
    const double tidy = QString::number(newtonMetres, 'g', 9).toDouble();
    const double scale = tidy < 10 ? 100.0 : 1.0;
    const double shown = std::floor(tidy * scale + 0.5) / scale;
    // 9.996 rounds to 10.00, which from 10 N·m on is shown whole: the same number either way.
    out.wholeNumber = shown;
    return out;
}

TorqueDisplay metricMainWindowTorque(float nutFactor, float yieldShare, float majorDiaMm, float yieldStrengthKsi,
                                     float tensileStressAreaMm2)
{
    return metricMainWindowTorque(nutFactor, yieldShare, majorDiaMm, Strength{yieldStrengthKsi, StrengthUnit::Ksi},
                                  tensileStressAreaMm2);
}

TorqueDisplay metricMainWindowTorque(float nutFactor, float yieldShare, float majorDiaMm, const Strength &yield,
                                     float tensileStressAreaMm2)
{
    const double clamp = clampLoadNewtons(decimalValue(yieldShare), yield.mpa(), decimalValue(tensileStressAreaMm2));
    return displayTorqueNewtonMetres(torqueNewtonMetres(decimalValue(nutFactor), decimalValue(majorDiaMm), clamp));
}

TorqueDisplay mainWindowTorque(float nutFactor, float yieldShare, float basicMajorDia, float yieldStrength,
                               float tensileStressArea)
{
    return displayTorque(torqueFootPounds(nutFactor, yieldShare, basicMajorDia, yieldStrength, tensileStressArea));
}

TorqueDisplay mainWindowTorque(const CalculationState &state)
{
    if (state.thread.system == ThreadSystem::Metric)
        return metricMainWindowTorque(state.nutFactor, state.yieldShare, state.thread.value(BasicMajorDia),
                                      state.yield(), state.thread.value(TensileStressArea));
    return mainWindowTorque(state.nutFactor, state.yieldShare, state.thread.value(BasicMajorDia),
                            state.yieldStrength, state.thread.value(TensileStressArea));
}

} // namespace torvex
