#pragma once

#include "base/bolt_load.h"
#include "base/calculation_state.h"
#include "base/torque.h"
#include "materials/material_properties.h"
#include "materials/size_range.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace torvex {

// What the chosen torque does to the joint: the clamp load it is meant to buy, the torque
// in three units, how far the preload scatters with the tightening method, how it compares
// with the proof and yield loads, and a nut factor worked out from friction coefficients.
// Loads are in pounds-force, torques in inch-pounds unless a name says otherwise.

// How a tightening method sets the preload: through the torque (the wrench's tolerance and
// the scatter of K both reach the preload), or by the bolt's own stretch, tension or turn
// (the scatter applies to the target preload itself, and the torque tolerance does not).
enum class PreloadControl { Torque, Tension };

// A way of tightening and the scatter of the preload it leaves.
struct TighteningMethod {
    QString label;  // as offered in the choice of methods
    double scatter; // u: the preload lies within ±u of its nominal value
    PreloadControl control;
    QString source;
};
// In order of rising accuracy.
const QVector<TighteningMethod> &tighteningMethods();
inline constexpr int kTorqueWrenchDryMethod = 1;
inline constexpr int kTorqueWrenchLubricatedMethod = 2;
// A nut factor from this value up is that of a dry (not lubricated) joint.
inline constexpr double kDryNutFactor = 0.18;
// The method a window starts with: a torque wrench, its scatter as the nut factor says the
// joint is dry (±35 %) or lubricated (±25 %).
int defaultMethod(double nutFactor);

struct PreloadBand {
    double min = 0;
    double max = 0;
};
// The preload range of a torque-controlled method at a wrench setting T ± ΔT:
// (T − ΔT)(1 − u) / (K · D), never below 0, to (T + ΔT)(1 + u) / (K · D). None when K · D
// is not positive, ΔT is negative or u lies outside 0 to 1.
std::optional<PreloadBand> preloadBand(double torqueInLb, double torqueTolerance, double scatter,
                                       double nutFactor, double basicMajorDia);
// The preload range of a tension-controlled method: F (1 − u) to F (1 + u). None when F is
// negative or u lies outside 0 to 1.
std::optional<PreloadBand> tensionBand(double preloadLbf, double scatter);
// VDI 2230's tightening factor alpha_A = FMmax / FMmin of a band F (1 -+ u): (1 + u) / (1 - u),
// u below 1.
double tighteningFactorOfScatter(double scatter);
// The preload range `method` leaves at a wrench setting T ± ΔT (ΔT in in-lb): through the
// torque for a torque-controlled method, on F = T / (K · D) itself for a tension-controlled
// one. The joint details and the joint analysis both take it from here.
std::optional<PreloadBand> methodPreloadBand(const TighteningMethod &method, double torqueInLb, double toleranceInLb,
                                             double nutFactor, double basicMajorDia);

// How the torque tolerance is given: in inch-pounds (a Unified thread's), newton-metres (a
// metric thread's), or in per cent of the torque.
enum class ToleranceUnit { InLb, Percent, NewtonMetres };

// The nut factor of the long-form torque equation:
// K = [P / (2π) + μt · E / (2 cos 30°) + μb · Db / 2] / D, P = 1 / threads per inch.
double nutFactorFromFriction(double basicMajorDia, double basicPitchDia, double threadsPerInch,
                             double muThread, double muHead, double bearingDia);
// The same relation solved for the thread friction μt that gives the nut factor K:
// μt = (K · D − P / (2π) − μb · Db / 2) · 2 cos 30° / E; without μb the head takes the
// thread's own friction, μt = (K · D − P / (2π)) / (E / (2 cos 30°) + Db / 2). None where K is
// too small for any friction (K · D at or below the lead's share, and μb's), or an input is
// not positive.
std::optional<double> threadFrictionFromNutFactor(double basicMajorDia, double basicPitchDia, double threadsPerInch,
                                                  double nutFactor, std::optional<double> muHead, double bearingDia);
// The mean bearing diameter of a hex head or nut 1.5 D across flats.
double defaultBearingDia(double basicMajorDia);
// A nut factor as it is written into the calculation: three decimals, "0.198".
QString nutFactorText(double nutFactor);
// A number typed into a field: a plain decimal, blanks around it allowed.
std::optional<double> parseFieldNumber(const QString &text);

struct FrictionNutFactor {
    std::optional<double> nutFactor; // set when the inputs are good
    QString error;                   // otherwise what is wrong, in plain words
};
// Checks the friction fields of a thread (no thread: D, E or threads per inch not positive)
// and works out the nut factor.
// The lengths may be in any one unit (`lengthUnit`, as the messages name it): K is a ratio of them.
FrictionNutFactor frictionNutFactor(double basicMajorDia, double basicPitchDia, double threadsPerInch,
                                    const QString &muThread, const QString &muHead, const QString &bearingDia,
                                    ThreadSystem lengthUnit = ThreadSystem::Unified);
// The same for the thread of the calculation, none unless its mark says it is chosen; a metric
// thread's lengths and pitch in mm, the bearing diameter typed in mm.
FrictionNutFactor frictionNutFactor(const CalculationState &state, const QString &muThread, const QString &muHead,
                                    const QString &bearingDia);
// The bearing diameter offered for the thread of the calculation ("0.625"), in the thread's
// own unit (in. or mm); empty without one.
QString defaultBearingText(const CalculationState &state);

// Inches as a fraction in 64ths where they are one ("2 1/2", "7/16"), else as a decimal.
QString inchFraction(double inches);
// Where the thread lies against the sizes `whose` values hold for, in plain words:
// "ASTM A193 B7 values hold from 1/4 to 2 1/2 in.; this thread is 3 in.: outside".
QString sizeRangeSentence(const QString &whose, SizeRange range, double minDia, double maxDia, double basicMajorDia);
// The same for the record that applies to the thread, naming both ends of the chosen
// record's range and never the chosen name again: which other record's values are used,
// that the size lies outside the standard (no torque then), or that a metric class's values
// are used as given.
QString sizeRangeSentence(const ApplyingRecord &applying, double basicMajorDia);

// The same for a metric thread: every length in mm ("The material's values hold from 1.6 to 16
// mm; this thread is 10 mm: inside"); a metric class's ends as stored, an inch grade's converted.
QString metricSizeRangeSentence(const ApplyingRecord &applying, double majorDiaMm);
// An inch grade's size range end, held in inches, in mm to the hundredth as that sentence
// gives it: 1/4 in. is 6.35 mm, 1 1/8 in. 28.58 mm.
double sizeRangeEndMm(double inches);

struct JointInputs {
    // The thread's system: an ISO metric thread's lines are in mm, N and N·m with the inch
    // units beside them; its arithmetic is the same, from D and As converted to inches here.
    ThreadSystem system = ThreadSystem::Unified;
    QString designation;          // empty: no thread chosen
    double basicMajorDia = 0;     // D, in.
    double tensileStressArea = 0; // As, sq. in.
    double threadMajorDia = 0;    // D as the thread table gives it, in its system's unit (in. or mm)
    double threadStressArea = 0;  // As likewise (sq. in. or mm²)
    QString materialName;         // empty: no material chosen
    double yieldStrength = 0;     // Sy, ksi, for the one inch arithmetic (a metric class's MPa converted)
    // Sy as stored, in its own unit (a metric class's MPa), for the yield line; not given: the
    // ksi above as they are.
    Strength yield;
    std::optional<double> proofStrength; // Sp, ksi, when the material's standard gives one
    SizeRange sizeRange = SizeRange::Unknown;
    double minDia = 0, maxDia = 0; // the size range, in.
    ApplyingRecord applying;       // the record whose values hold for the thread
    double nutFactor = 0;         // K
    double yieldShare = 0;     // f, 0.5 = 50 %
    int method = kTorqueWrenchDryMethod; // index into tighteningMethods()
    double torqueTolerance = 0;   // ±ΔT, in the unit below
    ToleranceUnit toleranceUnit = ToleranceUnit::InLb;
    std::optional<TorqueDisplay> shownTorque; // the main window's result, once calculated
    Strength shownTorqueYield;    // the calculation's Sy as stored, which that result is worked from
    QString propertiesProblem;    // the material property file could not be read: its message
};

// The inputs as the calculation holds them: the thread and the material once their marks say
// they are chosen, K and f always, the size range and proof strength from the property table
// (read by the caller, afresh). Where another record of the material's grade covers the
// thread, its yield and proof strengths are the inputs; where none does, there is no yield
// strength to work from. Method, tolerance and the shown torque are left to the caller.
JointInputs jointInputs(const CalculationState &state, const MaterialPropertiesRead &properties);

// Every value the joint details show; a value that cannot be worked out (something not
// chosen, or a zero or negative D, As, Sy or K) has none.
struct JointDetails {
    JointInputs inputs;
    QString missing; // what is still to be chosen; empty once a thread and a material are
    std::optional<double> clampLoadLbf;
    std::optional<double> clampLoadKN;
    std::optional<Torque> torque;
    QString sizeRange; // the size range sentence; empty without a diameter to check
    std::optional<double> proofPercent; // F as a percentage of the proof load
    std::optional<Torque> torqueAt75PercentProof; // at 75 % of the proof load, same K
    std::optional<double> toleranceInLb; // ±ΔT in in-lb, for a torque-controlled method
    std::optional<PreloadBand> preload;
    std::optional<double> preloadMaxYieldPercent; // preload max as a percentage of the yield load
    bool mayYield = false;             // preload max reaches the yield load
    bool exceedsProof = false;         // preload max exceeds the proof load
};
JointDetails jointDetails(const JointInputs &inputs);
// Only its size range sentence, the same text (for a batch, which needs it only where the
// size lies outside the standard).
QString jointSizeRange(const JointInputs &inputs);
// Only the clamp load and torque of jointDetails, the same numbers (for a batch, which
// works out many nut factors and shares on one thread and material).
struct JointLoad {
    std::optional<double> clampLoadLbf; // none without a stress area and yield strength
    std::optional<Torque> torque;       // none without a nut factor and diameter
};
JointLoad jointLoad(const JointInputs &inputs);
// The same from the numbers of the inputs it works from.
JointLoad jointLoad(double tensileStressArea, double yieldStrength, double yieldShare, double nutFactor,
                    double basicMajorDia);

// The plain warnings that go with the preload range, none when it is safe.
QStringList jointWarnings(const JointDetails &details);

// Each value the details show, in a fixed order.
enum class JointItem {
    Thread, MajorDia, StressArea, Material, YieldStrength, NutFactor, YieldFraction,
    ClampLoadLbf, ClampLoadKN, TorqueInLb, TorqueFtLb, TorqueNm, ShownTorque,
    SizeRange, ProofPercent, TorqueAt75PercentProofInLb, TorqueAt75PercentProofFtLb, TorqueAt75PercentProofNm,
    Method, PreloadBasis, TorqueTolerance, PreloadMin, PreloadMax, PreloadMaxYieldPercent,
    ClampLoadN, // a metric thread's clamp load, before its kN and lbf
};
struct JointLine {
    JointItem item;
    QString caption; // values of one quantity in several units share it
    // The inputs as the calculation holds them ("1.6875 in."), the results to 4 significant
    // digits but every whole-number digit, grouped ("6,527 lbf"), each with its unit; empty
    // when there is none.
    QString value;
    // The value says why the quantity has none ("no proof strength on file"), for every
    // unit of its caption at once.
    bool remark = false;
};
// The other system's units beside the thread's own: as the window shows them (a metric
// thread's inch units beside its loads, torques and strengths; an inch thread's N·m and kN
// alone), none of them (a metric thread in mm, MPa, N and N·m only), or the other system's
// beside (an inch thread's clamp load in N too), as the command line's --units asks.
enum class OtherUnits { AsWindow, None, Beside };
// The values as text, a metric thread's in mm, MPa, N and N·m first, the inch units beside
// its clamp load and torques (the same rows, in the same order, its clamp load one box more).
// Without a readable property file the size range, the proof share and
// the chart torque are "unknown" once a thread and a material are chosen.
QVector<JointLine> jointDetailsLines(const JointDetails &details, OtherUnits other = OtherUnits::AsWindow);
// The details as plain text for the clipboard and the printer: what is missing and the
// property file's fault first, if any, then one "Caption: value unit" line per value of
// jointDetailsLines ("not available" for a value that has none; a remark once for all the
// units of its caption), then the warnings.
QString jointDetailsText(const JointDetails &details, OtherUnits other = OtherUnits::AsWindow);

} // namespace torvex
