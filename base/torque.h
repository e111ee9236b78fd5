#pragma once

#include "base/calculation_state.h"

#include <QString>

namespace torvex {

QString torqueCaptionFtLbs();  // "Recommended Torque, ft-lbs."
QString torqueCaptionInLbs();  // "Recommended Torque, in-lbs."

struct TorqueDisplay {
    double wholeNumber = 0; // what the torque box shows
    QString caption;        // the torque caption with its unit
};

// T in foot-pounds, from K, f, D, Sy and As, each step held in single precision.
float torqueFootPounds(float nutFactor, float yieldFraction, float basicMajorDia, float yieldStrength,
                       float tensileStressArea);
// The unit and the rounded whole number for a torque T in foot-pounds: foot-pounds from
// 1 ft-lb up (exactly 1 included), inch-pounds below. A T that is negative or not finite
// shows as a T of 0 (0 in-lbs).
TorqueDisplay displayTorque(float footPounds);
// The whole "Calculate" step on the shared state.
TorqueDisplay calculateTorque(const CalculationState &state);

} // namespace torvex
