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
// A series by its short name in any letter case: "UNC", "UNF", "UNEF", or the metric
// series' "M" and "MF" (every --series takes them all, as the windows list them).
std::optional<Series> seriesByName(const QString &name);
QString seriesShortName(Series s); // "UNC", "UNF", "UNEF", "M", "MF"
// The short names a --series takes, for its messages: "UNC, UNF, UNEF, M and MF" (`last`
// the word before the last name: "and", "or").
QString seriesNames(const QString &last);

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

// One bolt taken in as the windows take it: the main window's Calculate and the inputs of its
// Joint Details (the tightening method it starts with for the nut factor, no tolerance), an
// inch thread and a metric one alike (Joint Details gives a metric one in its units).
struct BoltInputs {
    QString error; // the bolt cannot be worked out: why, in one sentence; the rest is empty
    TorqueDisplay shown;
    Strength materialYield; // as the material table stores it and the main window takes it
    // The thread record's diameter (in., or mm for a metric one) and stress area (in.^2, or
    // mm^2), as the main window's torque is worked out from them.
    float basicMajorDia = 0, tensileStressArea = 0;
    JointInputs inputs;
};
// The same bolt worked out by Joint Details.
struct BoltTorque : BoltInputs {
    JointDetails details;
};
// "Unknown material "NAME"; torvex materials lists them."
QString unknownMaterialMessage(const QString &name);

BoltInputs boltInputs(const BoltTables &tables, const QString &designation, const QString &materialName,
                      float nutFactor, float yieldShare);
// The same from a thread already looked up (threadNamed) and the property records that may
// hold for the material (materialRecordsOf): a batch finds each thread and each material's
// records once, not once for every pair of them.
BoltInputs boltInputs(const BoltTables &tables, const ThreadArgument &thread, const QString &materialName,
                      const MaterialPropertiesRead &properties, float nutFactor, float yieldShare);
// The property table's records that may hold for the material `materialName` names as
// boltInputs finds it (its own and the others of its grade, MaterialSizeRecords), or the whole
// table where it names none or the table could not be read: Joint Details' look-up in them
// gives what it gives in the whole table.
MaterialPropertiesRead materialRecordsOf(const BoltTables &tables, const QString &materialName);
BoltTorque boltTorque(const BoltTables &tables, const QString &designation, const QString &materialName,
                      float nutFactor, float yieldShare);

// Whether the main window's torque belongs beside the values Joint Details works from: it is
// worked from the chosen record's yield, so beside another record's values, or a size no
// record covers, it does not (the chart leaves it out there, Joint Details says so).
inline bool shownTorqueHolds(const JointInputs &in)
{
    return in.applying.fit == RecordFit::Unknown || in.applying.ownValues();
}
inline bool shownTorqueHolds(const JointDetails &d) { return shownTorqueHolds(d.inputs); }

// Why no torque is given for a bolt worked out, in a sentence, or empty when it has one: a
// size outside its material's standard (the size range sentence says so), or tables whose
// values give no clamp load. `torque` ends with status 1 there, as the batch's error row does.
QString noTorqueReason(const JointDetails &d);
inline QString noTorqueReason(const BoltTorque &b) { return noTorqueReason(b.details); }

} // namespace torvex::cli
