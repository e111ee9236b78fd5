#pragma once

#include "base/record_reader.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace torvex {

// The bolting materials of metric standards (the ISO 898-1 property classes, the ISO 3506-1
// stainless grades), held in their own units so that the published values are exact: one
// record a class and size range, read by the same record reader as every table.
QString metricMaterialFileName(); // "matlm.CSV"

// A metric class as its two views: the material list's record (yield in MPa, and in ksi for
// the code that works in inches) and its property record (diameters in mm, strengths in MPa,
// and their inch views).
struct MetricMaterialsRead {
    QVector<MaterialRecord> materials;
    QVector<MaterialProperties> properties;
    std::optional<TableError> error;
};

// Reads the metric material table from `dataDir`, whole or not at all. A folder without it has
// no metric classes (no records, no fault): matl2.CSV and matlprop.CSV are then read alone, as
// the inch program reads them; a file that is there is held to every rule of a table.
MetricMaterialsRead readMetricMaterials(const QString &dataDir);
MetricMaterialsRead parseMetricMaterials(const QByteArray &content, const QString &fileName);

// The records of the inch tables and the metric table as one list, as a look-up sees them: the
// inch tables' in their order, then the metric table's; a metric record whose name an inch
// record has takes that record's place (an older matl2.CSV or matlprop.CSV kept beside the
// program with the classes converted to ksi), so a name is never answered twice.
QVector<MaterialRecord> withMetricRecords(QVector<MaterialRecord> inch, const QVector<MaterialRecord> &metric);
QVector<MaterialProperties> withMetricRecords(QVector<MaterialProperties> inch, const QVector<MaterialProperties> &metric);

} // namespace torvex
