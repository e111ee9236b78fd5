#pragma once

#include "base/record_reader.h"
#include "materials/size_range.h"

#include <QByteArray>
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
};

// Where a nominal diameter (in.) lies against a record's size range, both ends included.
SizeRange sizeRangeOf(const MaterialProperties &record, float basicMajorDia);

using MaterialPropertiesRead = TableRead<MaterialProperties>;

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
};

// The record that applies to one material and one diameter.
struct ApplyingRecord {
    RecordFit fit = RecordFit::Unknown;
    std::optional<MaterialProperties> record; // whose values hold; none when Unknown or OutsideStandard
    std::optional<MaterialProperties> own;    // the material's own record, for its range; none when Unknown

    // True when the values come from the material's own record, as the main window's do.
    bool ownValues() const { return record && own && record->name == own->name; }
    // "in range"; "values of <record>"; "outside the standard"; "the standard covers metric
    // threads; its values are used as given" (naming the record where it is not the own one);
    // "unknown".
    QString text() const;
};

// ISO 898-1 and ISO 3506 classes are for metric threads, which none of the thread tables hold.
bool isMetricGrade(const QString &grade);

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
    ApplyingRecord at(float basicMajorDia) const;

private:
    std::optional<MaterialProperties> m_own;
    QVector<MaterialProperties> m_others; // the grade's other records, file order
};

// A metric thread's diameter in the property table's inches, as the table writes an ISO class's
// ends: to four decimals (16 mm as 0.6299 in.), or to three where no record holds it at four
// (39 mm as 1.535 in.), so that both ends of every class's sizes belong to it.
float metricTableDia(const MaterialSizeRecords &records, double majorDiaMm);

// One question of MaterialSizeRecords.
ApplyingRecord applyingRecord(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia);

} // namespace torvex
