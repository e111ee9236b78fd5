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
// no metric table (no records, no fault): matl2.CSV and matlprop.CSV, which still hold the
// classes converted to ksi and in., are then read alone, as before the table came; a file that
// is there is held to every rule of a table.
MetricMaterialsRead readMetricMaterials(const QString &dataDir);
MetricMaterialsRead parseMetricMaterials(const QByteArray &content, const QString &fileName);

// The records of the inch tables and the metric table as one list, as a look-up should see
// them: each metric class's record of the metric table in place of the inch table's record of
// its name (matl2.CSV and matlprop.CSV still carry the classes converted, 92.8 ksi for 640 MPa,
// for the windows that read those files alone), the metric table's other records after them.
QVector<MaterialRecord> withMetricRecords(QVector<MaterialRecord> inch, const QVector<MaterialRecord> &metric);
QVector<MaterialProperties> withMetricRecords(QVector<MaterialProperties> inch, const QVector<MaterialProperties> &metric);

} // namespace torvex
