#pragma once

#include "base/calculation_state.h"
#include "joint/joint_details.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "threads/thread_table.h"

#include <QString>

#include <array>
#include <iterator>
#include <optional>

namespace torvex::cli {

// The tables one command reads, each once, with the same readers and bad-file rules as the
// windows. A bad thread table spoils only the threads of its series; a bad material table
// every bolt; a bad property table only the size range and proof lines, as in Joint Details.
struct BoltTables {
    std::array<ThreadLoad, std::size(kSeriesTable)> threads; // by Series, as the series table orders them
    MaterialRead materials;
    MaterialPropertiesRead properties;
};
BoltTables readBoltTables(const QString &dataDir);

// A nut factor or share of yield as typed: a plain decimal; what is wrong with it otherwise,
// in a sentence that names `what` ("--nut-factor", "nut factor").
struct NumberArgument {
    float value = 0;
    QString error;
};
// K from above 0 to 1; empty text gives the default.
NumberArgument nutFactorArgument(const QString &text, const QString &what);
// The share of yield to reach, given in per cent from above 0 to 100, as the fraction the
// calculation holds (50 gives 0.5); empty text gives the default. Under a name that says
// "share" (--yield-share, the batch's "yield share": the old spellings, which held per cent
// too) a value of 1 or less reads as a fraction typed in per cent's place and is refused
// with the per cent it likely meant; `instead` says what to write ("--yield-percent").
NumberArgument yieldPercentArgument(const QString &text, const QString &what, bool underShareName = false,
                                    const QString &instead = QString());
// A share of yield as a fraction, from above 0 to 1 (0.5 is half the yield strength); empty
// text gives the default.
NumberArgument yieldFractionArgument(const QString &text, const QString &what);

// The series a designation names by its last word, or the fault in plain words.
struct SeriesArgument {
    Series series = Series::Coarse;
    QString error;
};
SeriesArgument seriesOfThread(const QString &designation);
// A series by its short name in any letter case: "UNC", "UNF" or "UNEF", and with
// `metricToo` the metric series' "M" and "MF" as well.
std::optional<Series> seriesByName(const QString &name, bool metricToo = false);
QString seriesShortName(Series s); // "UNC", "UNF", "UNEF", "M", "MF"
// The short names a --series takes, for its messages: "UNC, UNF, UNEF, M and MF" (`last`
// the word before the last name: "and", "or").
QString seriesNames(bool metricToo, const QString &last);

// An ISO metric designation as a user types it: "M10x1.5", "M10 x 1.5", "M10×1.5" (the
// multiplication sign), "M10X1.5", and "M10" for the coarse pitch; the letter M in either
// case. The diameter and the pitch as typed; the pitch empty for "M10".
struct MetricName {
    QString diameter, pitch;
};
std::optional<MetricName> metricName(const QString &designation);
// Whether the text is written as a metric designation (metricName reads it).
inline bool isMetricDesignation(const QString &designation) { return metricName(designation).has_value(); }

// The record a designation names in the tables, Unified or metric, or why there is none.
struct ThreadArgument {
    const ThreadRecord *record = nullptr;
    QString error;
};
ThreadArgument threadNamed(const BoltTables &tables, const QString &designation);

// The values of an ISO metric bolt in its own units: lengths in mm, areas in mm^2, stresses in
// MPa, loads in N, torques in N·m. Each strength from its one stored value (a metric class's MPa
// as they are, an inch grade's ksi converted at this edge); the arithmetic is base/bolt_load's,
// the band the joint details' own.
struct MetricBolt {
    QString designation;
    double majorDia = 0, tensileStressArea = 0; // d (mm), As (mm^2), as the table gives them
    QString materialName;
    double materialYieldStrength = 0; // MPa, the material table's record, as the main window works from it
    double yieldStrength = 0;         // MPa, of the record whose values hold for the size; 0: none holds
    std::optional<double> proofStrength; // MPa, where that record gives one
    ApplyingRecord applying;          // whose values hold for this size
    SizeRange sizeRange = SizeRange::Unknown;
    double minDia = 0, maxDia = 0;    // the material's own size range in mm: a class's as stored, an inch grade's to three digits
    QString propertiesProblem;        // the property table could not be read: its message
    double nutFactor = 0, yieldFraction = 0;
    std::optional<double> clampLoad;  // F = f · Sy · As, N
    std::optional<double> torque;     // T = K · d · F, N·m
    std::optional<double> proofPercent;   // F as a percentage of the proof load
    std::optional<double> chartTorque;    // at 75 % of the proof load, same K, N·m
    int method = kTorqueWrenchDryMethod;  // the one Joint Details starts with for K
    std::optional<PreloadBand> preload;   // N
    std::optional<double> preloadMaxYieldPercent;
    QStringList warnings; // Joint Details' words: the highest preload reaches yield, exceeds proof
};

// One bolt worked out as the windows work it: the main window's Calculate and its Joint
// Details (the tightening method it starts with for the nut factor, no tolerance). A metric
// thread's values are in `metric` (its Joint Details are worked in inches and say so).
struct BoltTorque {
    QString error; // the bolt cannot be worked out: why, in one sentence; the rest is empty
    TorqueDisplay shown;
    bool metric = false;
    MetricBolt metricValues;
    Strength materialYield; // as the material table stores it and the main window takes it
    // The thread record's diameter (in., or mm for a metric one) and stress area (in.^2, or
    // mm^2), as the main window's torque is worked out from them.
    float basicMajorDia = 0, tensileStressArea = 0;
    JointDetails details;
};
// "Unknown material "NAME"; torvex materials lists them."
QString unknownMaterialMessage(const QString &name);

BoltTorque boltTorque(const BoltTables &tables, const QString &designation, const QString &materialName,
                      float nutFactor, float yieldFraction);

// Whether the main window's torque belongs beside the values Joint Details works from: it is
// worked from the chosen record's yield, so beside another record's values, or a size no
// record covers, it does not (the chart leaves it out there, Joint Details says so).
inline bool shownTorqueHolds(const JointDetails &d)
{
    return d.inputs.applying.fit == RecordFit::Unknown || d.inputs.applying.ownValues();
}

// Why no torque is given for a bolt worked out, in a sentence, or empty when it has one: a
// size outside its material's standard (the size range sentence says so), or tables whose
// values give no clamp load. `torque` ends with status 1 there, as the batch's error row does.
QString noTorqueReason(const JointDetails &d);
QString noTorqueReason(const MetricBolt &b);
QString noTorqueReason(const BoltTorque &b);

// The words of the size range of a metric bolt, as the chart gives them ("in range"); its
// own range in mm.
QString metricSizeRangeSentence(const MetricBolt &b);

} // namespace torvex::cli
