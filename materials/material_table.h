#pragma once

#include "base/record_reader.h"
#include "base/strength.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace torvex {

struct MaterialRecord {
    QString name;
    QString category;
    // ksi: matl2.CSV's value; for a metric class its MPa converted when the record is read,
    // for the code that works in inches.
    float yieldStrength = 0;
    // A metric class's yield strength as its standard gives it, in MPa; none for matl2.CSV.
    std::optional<float> yieldMpa;

    // The one stored value in its own unit: MPa for a metric class, ksi otherwise.
    Strength yield() const
    {
        return yieldMpa ? Strength{*yieldMpa, StrengthUnit::MPa} : Strength{yieldStrength, StrengthUnit::Ksi};
    }
};

QString materialFileName(); // "matl2.CSV"

using MaterialRead = TableRead<MaterialRecord>;

// Reads the material table from `dataDir`, whole or not at all.
MaterialRead readMaterialTable(const QString &dataDir);
MaterialRead parseMaterialTable(const QByteArray &content, const QString &fileName);

// The last record, in file order, whose name equals `name`; nullptr when none does.
const MaterialRecord *lastMaterialNamed(const QVector<MaterialRecord> &records, const QString &name);

// Order of the material list: letters without regard to case, runs of digits by their value
// ("B7" before "B16", "Property Class 4.6" before "10.9"), the same on every system whatever
// its language setting.
bool materialNameBefore(const QString &a, const QString &b);
// The records' names in list order; equal names stay separate entries, in file order.
QStringList sortedMaterialNames(const QVector<MaterialRecord> &records);
// The name as the list shows it: the blank inside a mixed number ("1 1/2") does not break,
// so a wrapped size range never reads as "1" at the end of one line and "1/2" below it.
QString keepMixedNumbersTogether(const QString &name);

} // namespace torvex
