#pragma once

#include "base/calculation_state.h"
#include "base/strength.h"

#include <QString>

namespace torvex {

// The unit the main window shows its torque in: for a Unified thread chosen by the torque's
// size, for an ISO metric thread always newton-metres.
enum class TorqueUnit { FootPounds, InchPounds, NewtonMetres };

QString torqueCaption(TorqueUnit unit); // "Recommended Torque, ft-lbs." / ", in-lbs." / ", N·m"
QString torqueUnitText(TorqueUnit unit); // "ft-lbs." / "in-lbs." / "N·m", the caption's last word

struct TorqueDisplay {
    // What the torque box shows: a whole number in ft-lbs. and in-lbs.; in N·m whole from
    // 10 N·m up and to two decimals below (displayTorqueNewtonMetres).
    double wholeNumber = 0;
    TorqueUnit unit = TorqueUnit::FootPounds;

    QString caption() const { return torqueCaption(unit); }
    QString text() const; // the number and its unit: "54 ft-lbs."
};

// T in foot-pounds, from K, f, D, Sy and As, each step held in single precision.
float torqueFootPounds(float nutFactor, float yieldShare, float basicMajorDia, float yieldStrength,
                       float tensileStressArea);
// The unit and the rounded whole number for a torque T in foot-pounds: foot-pounds from
// 1 ft-lb up (exactly 1 included), inch-pounds below. A T that is negative or not finite
// shows as a T of 0 (0 in-lbs).
TorqueDisplay displayTorque(float footPounds);
// A metric torque in N·m as metric torque tables print it: to two decimals below 10 N·m
// (4.83), whole from 10 N·m up (50, 218), halves rounded up. A T that is negative or not
// finite shows as 0 N·m.
TorqueDisplay displayTorqueNewtonMetres(double newtonMetres);

// The main window's torque: the one number its Calculate shows, and the number every other
// window shows where it names "the main window's torque" (the chart's Recommended Torque,
// the joint details' torque shown).
//
// Why there are two precisions: this number is worked in single precision, step by step,
// because that is how the calculator has always rounded and the user compares it with
// what it showed before (at an exact half, 136.5 ft-lb rounds up to 137 here, while the
// same torque worked in double precision may fall a hair below the half and round to 136).
// The clamp loads and torques the joint details and the chart work out for themselves
// (base/bolt_load.h) are engineering values in double precision from the table's decimals,
// shown to four significant digits; they never stand in for this number.
TorqueDisplay mainWindowTorque(float nutFactor, float yieldShare, float basicMajorDia, float yieldStrength,
                               float tensileStressArea);
// The main window's torque of an ISO metric thread, T = K · d · f · Sy · As in N·m: d in mm,
// As in mm^2 as the table gives them, Sy in ksi as matl2.CSV holds an inch grade, converted
// to MPa here, at the arithmetic's edge. Worked in double precision from the
// values' decimals, as the metric torque tables are, not step by step in single precision:
// there is no earlier metric result whose rounding it has to keep.
TorqueDisplay metricMainWindowTorque(float nutFactor, float yieldShare, float majorDiaMm, float yieldStrengthKsi,
                                     float tensileStressAreaMm2);
// The same from a yield strength in its own unit: a metric class's MPa as its standard gives
// them (640 MPa, not 92.8 ksi converted back), an inch grade's ksi converted here.
TorqueDisplay metricMainWindowTorque(float nutFactor, float yieldShare, float majorDiaMm, const Strength &yield,
                                     float tensileStressAreaMm2);
// The same for the thread, material and options of the calculation state, in the units of
// the thread's system.
TorqueDisplay mainWindowTorque(const CalculationState &state);

} // namespace torvex
