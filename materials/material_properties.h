#pragma once

#include "base/table_reader.h"
#include "materials/size_range.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace torvex {

QString materialPropertiesFileName(); // "matlprop.CSV"

// What the standard of a material gives beyond its yield strength: the diameters its values
// hold for, and its proof and tensile strengths.
struct MaterialProperties {
    QString name;
    float minDia = 0;     // in., smallest nominal diameter the values hold for
    float maxDia = 0;     // in., largest
    float proofKsi = 0;   // 0: the standard gives no proof strength
    float tensileKsi = 0; // minimum tensile strength
};

struct MaterialPropertiesRead {
    QVector<MaterialProperties> records; // file order; empty when the file is bad
    std::optional<TableError> error;
};

// Reads the property table from `dataDir`, whole or not at all.
MaterialPropertiesRead readMaterialProperties(const QString &dataDir);
MaterialPropertiesRead parseMaterialProperties(const QByteArray &content, const QString &fileName);


struct StrengthCheck {
    SizeRange range = SizeRange::Unknown;
    float minDia = 0, maxDia = 0;    // valid unless Unknown
    std::optional<float> proofKsi;   // set when known and > 0
    std::optional<float> tensileKsi; // set when known
};

// Where a basic major diameter (in.) lies against the range of the material's record, both
// ends included, with the strengths. The last record of that name counts; a material without
// a record is Unknown, which is no fault.
StrengthCheck checkMaterialStrength(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia);

} // namespace torvex
