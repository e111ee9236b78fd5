#include "materials/material_table.h"

#include "materials/metric_materials.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace torvex {

QString materialFileName() { return QStringLiteral("matl2.CSV"); }

namespace {

// A name, a category and the yield strength in ksi: far above the strongest bolt steel (about
// 200 ksi) is refused; 0 stays allowed, as for a material whose strength the table does not give.
const TableDescription &materialTable()
{
    static const TableDescription table = [] {
        TableDescription t;
        t.recordStartFields = 2;
        t.recordMissing = "the file ends before record %1 of %2 is complete";
        t.fields = {RecordField::text("name"), RecordField::text("category"), RecordField::number("yield strength", 1000, "ksi")};
        return t;
    }();
    return table;
}

} // namespace

MaterialRead parseMaterialTable(const QByteArray &content, const QString &fileName)
{
    return readTableRecords<MaterialRecord>(content, fileName, materialTable(), [](RecordValues &v, QVector<MaterialRecord> &records) {
        records.push_back({std::move(v.texts[0]), std::move(v.texts[1]), v.numbers[2], std::nullopt});
        return std::optional<QString>();
    });
}

MaterialRead readMaterialTable(const QString &dataDir)
{
    MaterialRead read = readTable<MaterialRead>(dataDir, materialFileName(), parseMaterialTable);
    if (read.error)
        return read;
    // The metric classes in their own units: their table is part of the list, and a bad one
    // refuses the list as a bad matl2.CSV does.
    const MetricMaterialsRead metric = readMetricMaterials(dataDir);
    if (metric.error)
        return MaterialRead{{}, metric.error};
    read.records = withMetricRecords(std::move(read.records), metric.materials);
    return read;
}

const MaterialRecord *lastMaterialNamed(const QVector<MaterialRecord> &records, const QString &name)
{
    const MaterialRecord *found = nullptr;
    for (const MaterialRecord &r : records)
        if (r.name == name)
            found = &r;
    return found;
}

namespace {

const QCollator &materialCollator()
{
    // The names are English; the C locale of a bare system would collate by code point and
    // ignore the numeric mode, so the language is fixed rather than taken from the system.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

bool materialNameBefore(const QString &a, const QString &b) { return materialCollator().compare(a, b) < 0; }

QStringList sortedMaterialNames(const QVector<MaterialRecord> &records)
{
    QStringList names;
    names.reserve(records.size());
    for (const MaterialRecord &r : records)
        names << r.name;
    std::stable_sort(names.begin(), names.end(), materialNameBefore);
    return names;
}

QString keepMixedNumbersTogether(const QString &name)
{
    static const QRegularExpression mixed(QStringLiteral("(\\d) (?=\\d+/\\d)"));
    QString shown = name;
    return shown.replace(mixed, QStringLiteral("\\1") + QChar(0x00A0));
}

} // namespace torvex
