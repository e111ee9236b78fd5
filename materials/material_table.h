#pragma once

#include "base/table_reader.h"

#include <QString>
#include <QVector>

#include <optional>

namespace torvex {

struct MaterialRecord {
    QString name;
    QString category;
    float yieldStrength = 0; // ksi
};

QString materialFileName(); // "matl2.CSV"

struct MaterialRead {
    QVector<MaterialRecord> records; // file order; empty when the file is bad
    std::optional<TableError> error;
};

// Reads the material table from `dataDir`, whole or not at all.
MaterialRead readMaterialTable(const QString &dataDir);
MaterialRead parseMaterialTable(const QByteArray &content, const QString &fileName);

// The last record, in file order, whose name equals `name`; nullptr when none does.
const MaterialRecord *lastMaterialNamed(const QVector<MaterialRecord> &records, const QString &name);

} // namespace torvex
