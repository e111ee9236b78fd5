#pragma once

#include "base/strength.h"
#include "base/thread_record.h"

#include <QString>

#include <optional>

namespace torvex {

// The two inputs every start begins with.
inline constexpr float kDefaultNutFactor = 0.2f;
inline constexpr float kDefaultYieldShare = 0.5f;

// The values every window shares, from program start to end. At start every number
// is 0 and every text empty; the main window's start-up then sets the two defaults.
struct CalculationState {
    ThreadRecord thread;       // the thread last clicked in the thread window
    QString materialName;      // the material last clicked in the material window
    float yieldStrength = 0;   // ksi (for a metric class, its MPa converted, for the inch torque)
    std::optional<float> yieldMpa; // a metric class's yield strength as stored, in MPa
    float nutFactor = 0;       // K
    float yieldShare = 0;   // 0.5 = 50 %
    qint16 threadMark = 0;     // kChosen once a thread with a positive major diameter is accepted
    qint16 materialMark = 0;   // kChosen once a material with a positive yield strength is chosen

    static constexpr qint16 kChosen = 5;

    // The material's yield strength in its own unit, the one stored value.
    Strength yield() const
    {
        return yieldMpa ? Strength{*yieldMpa, StrengthUnit::MPa} : Strength{yieldStrength, StrengthUnit::Ksi};
    }
    // Sets the yield strength from its stored value: its ksi for the inch torque, and a metric
    // class's MPa as they are.
    void setYield(const Strength &s)
    {
        yieldStrength = s.unit == StrengthUnit::Ksi ? s.value : float(s.ksi());
        yieldMpa = s.unit == StrengthUnit::MPa ? std::optional<float>(s.value) : std::nullopt;
    }

    // Material mark plus thread mark: 0 with nothing chosen, kChosen with one of the two,
    // twice that with both.
    qint16 selectionProgress() const { return static_cast<qint16>(materialMark + threadMark); }
};

} // namespace torvex
