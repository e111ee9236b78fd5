#pragma once

#include "base/record_reader.h"
#include "base/strength.h"
#include "base/thread_record.h"
#include "materials/size_range.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

namespace torvex {

QString materialPropertiesFileName(); // "matlprop.CSV"

struct MaterialRecord;
using MaterialRead = TableRead<MaterialRecord>;

// What the standard of a material gives beyond its yield strength: the diameters its values
// hold for, its proof, tensile and endurance strengths, and the grade whose records of other
// diameters take over outside that range.
struct MaterialProperties {
    QString name;           // as in matl2.CSV
    QString grade;          // the records of one grade and standard, e.g. "SAE J429 Grade 5"
    float minDia = 0;       // in., smallest nominal diameter the values hold for
    float maxDia = 0;       // in., largest
    float proofKsi = 0;     // 0: the standard gives no proof strength
    float tensileKsi = 0;   // minimum tensile strength
    float enduranceKsi = 0; // fully corrected endurance strength, rolled threads; 0: no source
    float yieldKsi = 0;     // the yield strength of matl2.CSV's record of this name; 0: unknown
    // For a metric class (metricMaterialFileName()), the diameters and strengths above are its
    // own values converted when read (mm / 25.4, MPa / 6.894757293168), for the code that works
    // in inches; the values as its standard gives them are these.
    struct Metric {
        float minDiaMm = 0;
        float maxDiaMm = 0;
        float yieldMpa = 0;
        float proofMpa = 0;
        float tensileMpa = 0;
        float enduranceMpa = 0;
        // The diameters the endurance strength's source gives it for, both included: its own
        // range, narrower than the class's (0 and 0 where the endurance is 0).
        float enduranceMinDiaMm = 0;
        float enduranceMaxDiaMm = 0;
    };
    std::optional<Metric> metric;

    // The kind of thread the standard is written for, whose units its values are given in.
    ThreadSystem system() const { return metric ? ThreadSystem::Metric : ThreadSystem::Unified; }
    // Each strength once, in its own unit: MPa for a metric class, ksi otherwise.
    Strength yield() const { return own(yieldKsi, &Metric::yieldMpa); }
    Strength proof() const { return own(proofKsi, &Metric::proofMpa); }
    Strength tensile() const { return own(tensileKsi, &Metric::tensileMpa); }
    Strength endurance() const { return own(enduranceKsi, &Metric::enduranceMpa); }
    // The smallest and largest diameter in the record's own unit: mm for a metric class, in.
    // otherwise.
    float ownMinDia() const { return metric ? metric->minDiaMm : minDia; }
    float ownMaxDia() const { return metric ? metric->maxDiaMm : maxDia; }
    // Whether the endurance strength holds for a thread of `system`, its diameter in its own
    // unit: an inch grade's for the record's sizes, as matlprop.CSV gives it; a metric class's
    // only within its source's range, in mm, so no size takes a value no source gives it.
    bool enduranceHoldsFor(float basicMajorDia, ThreadSystem system) const;

private:
    Strength own(float ksi, float Metric::*mpa) const
    {
        return metric ? Strength{(*metric).*mpa, StrengthUnit::MPa} : Strength{ksi, StrengthUnit::Ksi};
    }
};

// Where a nominal diameter (in.) lies against a record's size range, both ends included.
SizeRange sizeRangeOf(const MaterialProperties &record, float basicMajorDia);
// The same for a thread of `system`, its diameter in its own unit (in. or mm), held against the
// range in the record's own unit (a metric class's mm, an inch grade's in.).
SizeRange sizeRangeOf(const MaterialProperties &record, float basicMajorDia, ThreadSystem system);

using MaterialPropertiesRead = TableRead<MaterialProperties>;

// The words of the property tables for two values of one record that contradict each other:
// "the proof strength 150 ksi is above the tensile strength 120 ksi".
QString valueAboveText(const char *high, float highValue, const char *highUnit, const char *low, float lowValue,
                       const char *lowUnit);
// A record's name that an earlier record of the table has already, in `seen` (name to 1-based
// record): the fault, or none, the name then taken into `seen` as record `record`.
std::optional<QString> nameGivenTwice(QHash<QString, int> &seen, const QString &name, int record);

// Reads the property table from `dataDir`, whole or not at all. Where the material table
// beside it reads well, each record takes the yield strength of its material from there,
// and a yield strength above the record's tensile strength is a bad record of this file;
// a bad material table is left for its own reader to report.
MaterialPropertiesRead readMaterialProperties(const QString &dataDir);
// The same with the material table the caller has already read, so matl2.CSV is read once.
MaterialPropertiesRead readMaterialProperties(const QString &dataDir, const MaterialRead &materials);
// The same from content; `materials`, when given, supplies and checks the yield strengths.
MaterialPropertiesRead parseMaterialProperties(const QByteArray &content, const QString &fileName,
                                               const QVector<MaterialRecord> *materials = nullptr);


// How the values that hold for a thread's diameter were found.
enum class RecordFit {
    Unknown,         // the material has no record (or the property table could not be read)
    Own,             // the material's own record covers the diameter
    OtherOfGrade,    // another record of the same grade covers it: its values hold
    OutsideStandard, // no record of the grade covers it: no values hold
    MetricStandard,  // a metric property class on a Unified thread: its values used as given
    InchStandard,    // an inch grade on a metric thread: its values used as given
};

// The record that applies to one material and one diameter.
struct ApplyingRecord {
    RecordFit fit = RecordFit::Unknown;
    std::optional<MaterialProperties> record; // whose values hold; none when Unknown or OutsideStandard
    std::optional<MaterialProperties> own;    // the material's own record, for its range; none when Unknown

    // True when the values come from the material's own record, as the main window's do.
    bool ownValues() const { return record && own && record->name == own->name; }
    // "in range"; "values of <record>"; "outside the standard"; "the standard covers metric
    // threads; its values are used as given", or "inch threads" for an inch grade on a metric
    // thread (naming the record where it is not the own one); "unknown".
    QString text() const;
};

// ISO 898-1 and ISO 3506 classes are for metric threads.
bool isMetricGrade(const QString &grade);
// The kind of thread a record's standard is written for: a metric class's, whether its values
// are held in MPa and mm or, as a property table in the inch format may hold them, converted to
// ksi and in.
ThreadSystem standardSystem(const MaterialProperties &record);

// The records that may hold for one material: its own and the others of its grade, found
// once, so that asking for every size of a series is linear in the sizes.
class MaterialSizeRecords {
public:
    MaterialSizeRecords() = default; // no record: every diameter is Unknown
    MaterialSizeRecords(const QVector<MaterialProperties> &records, const QString &materialName);

    bool known() const { return m_own.has_value(); }
    const std::optional<MaterialProperties> &own() const { return m_own; }
    // Both ends of a range included. The own record first; then, in file order, the
    // records of its grade (whose ranges do not overlap in the shipped table).
    // `basicMajorDia` in inches, of a Unified thread.
    ApplyingRecord at(float basicMajorDia) const;
    // The same for a thread of `system`, its diameter in its own unit (in. or mm): held
    // against each record's range in the record's unit, so a metric class on a metric thread
    // is in range or outside by its millimetres; a record of the other kind of thread says so
    // (MetricStandard, InchStandard) and its values are used as given.
    ApplyingRecord at(float basicMajorDia, ThreadSystem system) const;
    // The records themselves, the own one first, then the grade's others in file order: the
    // records of the same name and grade found in them are these again.
    QVector<MaterialProperties> records() const;

private:
    std::optional<MaterialProperties> m_own;
    QVector<MaterialProperties> m_others; // the grade's other records, file order
};


// One question of MaterialSizeRecords.
ApplyingRecord applyingRecord(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia);
ApplyingRecord applyingRecord(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia,
                              ThreadSystem system);

} // namespace torvex
