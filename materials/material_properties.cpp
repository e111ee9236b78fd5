#include "materials/material_properties.h"

#include "base/bolt_load.h"
#include "base/number_format.h"
#include "materials/material_table.h"
#include "materials/metric_materials.h"

#include <QHash>

#include <cmath>

namespace torvex {

QString materialPropertiesFileName() { return QStringLiteral("matlprop.CSV"); }

namespace {

// A record: the name, the grade, then these numbers.
enum Field { MinDia, MaxDia, Proof, Tensile, Endurance, kFieldCount };
constexpr int kFirstNumber = 2;
const char *const kFieldUnits[] = {"in.", "in.", "ksi", "ksi", "ksi"};

// Far above every standard size and strength, as for the thread and material tables: only
// values no bolt can have are refused; 0 stays allowed (a proof strength the standard lacks).
const TableDescription &propertyTable()
{
    static const TableDescription table = [] {
        TableDescription t;
        t.recordStartFields = 1;
        t.recordMissing = "the file ends before record %1 of %2 is complete";
        t.refuseValuesAfterCount = true;
        t.fields = {RecordField::text("name"),
                    RecordField::text("grade").required(),
                    RecordField::number("smallest diameter", 100, kFieldUnits[MinDia]),
                    RecordField::number("largest diameter", 100, kFieldUnits[MaxDia]),
                    RecordField::number("proof strength", 1000, kFieldUnits[Proof]),
                    RecordField::number("tensile strength", 1000, kFieldUnits[Tensile]),
                    RecordField::number("endurance strength", 1000, kFieldUnits[Endurance])};
        return t;
    }();
    return table;
}

const char *fieldName(Field f) { return propertyTable().fields[std::size_t(kFirstNumber + f)].word; }

QString withUnit(float value, const char *unit) { return formatNumber(value) + QLatin1Char(' ') + QLatin1String(unit); }

// A value of one record against another of the same record: the faults a record can have
// although each of its values is possible alone.
std::optional<QString> crossFieldFault(const float *v)
{
    const auto above = [&](Field high, Field low) {
        return valueAboveText(fieldName(high), v[high], kFieldUnits[high], fieldName(low), v[low], kFieldUnits[low]);
    };
    if (v[MinDia] > v[MaxDia])
        return above(MinDia, MaxDia);
    if (v[Proof] > v[Tensile])
        return above(Proof, Tensile);
    if (v[Endurance] > v[Tensile])
        return above(Endurance, Tensile);
    return std::nullopt;
}

} // namespace

QString valueAboveText(const char *high, float highValue, const char *highUnit, const char *low, float lowValue,
                       const char *lowUnit)
{
    return QStringLiteral("the %1 %2 is above the %3 %4")
        .arg(QLatin1String(high), withUnit(highValue, highUnit), QLatin1String(low), withUnit(lowValue, lowUnit));
}

std::optional<QString> nameGivenTwice(QHash<QString, int> &seen, const QString &name, int record)
{
    // One record per name: with two, which one a look-up found would be the file's order.
    if (const auto before = seen.constFind(name); before != seen.cend())
        return QStringLiteral("the name %1 stands in record %2 already").arg(quotedValue(name)).arg(*before);
    seen.insert(name, record);
    return std::nullopt;
}

MaterialPropertiesRead parseMaterialProperties(const QByteArray &content, const QString &fileName,
                                               const QVector<MaterialRecord> *materials)
{
    QHash<QString, int> recordOfName; // 1-based
    return readTableRecords<MaterialProperties>(content, fileName, propertyTable(),
                                                [&](RecordValues &v, QVector<MaterialProperties> &records) -> std::optional<QString> {
        const float *values = v.numbers.data() + kFirstNumber;
        if (std::optional<QString> fault = crossFieldFault(values))
            return fault;
        const QString &name = v.texts[0];
        if (std::optional<QString> fault = nameGivenTwice(recordOfName, name, v.record))
            return fault;
        MaterialProperties rec{name, v.texts[1], values[MinDia], values[MaxDia], values[Proof], values[Tensile], values[Endurance], 0, {}};
        if (materials) {
            if (const MaterialRecord *m = lastMaterialNamed(*materials, rec.name)) {
                if (m->yieldStrength > rec.tensileKsi)
                    return QStringLiteral("the yield strength %1 ksi that %2 gives is above the tensile strength %3")
                        .arg(formatNumber(m->yieldStrength), materialFileName(), withUnit(rec.tensileKsi, kFieldUnits[Tensile]));
                rec.yieldKsi = m->yieldStrength;
            }
        }
        records.push_back(std::move(rec));
        return std::nullopt;
    });
}

MaterialPropertiesRead readMaterialProperties(const QString &dataDir)
{
    return readMaterialProperties(dataDir, readMaterialTable(dataDir));
}

MaterialPropertiesRead readMaterialProperties(const QString &dataDir, const MaterialRead &materials)
{
    const QVector<MaterialRecord> *yields = materials.error ? nullptr : &materials.records;
    MaterialPropertiesRead read = readTable<MaterialPropertiesRead>(dataDir, materialPropertiesFileName(),
                                                                    [yields](const QByteArray &content, const QString &name) {
                                                                        return parseMaterialProperties(content, name, yields);
                                                                    });
    if (read.error)
        return read;
    const MetricMaterialsRead metric = readMetricMaterials(dataDir);
    if (metric.error)
        return MaterialPropertiesRead{{}, metric.error};
    read.records = withMetricRecords(std::move(read.records), metric.properties);
    return read;
}

bool isMetricGrade(const QString &grade)
{
    return grade.startsWith(QLatin1String("ISO 898-1")) || grade.startsWith(QLatin1String("ISO 3506"));
}

ThreadSystem standardSystem(const MaterialProperties &record)
{
    return record.metric || isMetricGrade(record.grade) ? ThreadSystem::Metric : ThreadSystem::Unified;
}

QString ApplyingRecord::text() const
{
    switch (fit) {
    case RecordFit::Own:
        return QStringLiteral("in range");
    case RecordFit::OtherOfGrade:
        return QStringLiteral("values of %1").arg(record->name);
    case RecordFit::OutsideStandard:
        return QStringLiteral("outside the standard");
    case RecordFit::MetricStandard:
    case RecordFit::InchStandard: {
        const QString text = QStringLiteral("the standard covers %1 threads; its values are used as given")
                                 .arg(fit == RecordFit::MetricStandard ? QStringLiteral("metric") : QStringLiteral("inch"));
        return ownValues() ? text : text + QStringLiteral(" (%1)").arg(record->name);
    }
    case RecordFit::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

MaterialSizeRecords::MaterialSizeRecords(const QVector<MaterialProperties> &records, const QString &materialName)
{
    for (const MaterialProperties &p : records)
        if (p.name == materialName) {
            m_own = p;
            break;
        }
    if (!m_own)
        return;
    for (const MaterialProperties &p : records)
        if (p.grade == m_own->grade && p.name != m_own->name)
            m_others.push_back(p);
}

QVector<MaterialProperties> MaterialSizeRecords::records() const
{
    QVector<MaterialProperties> out;
    if (m_own)
        out.push_back(*m_own);
    out += m_others;
    return out;
}

SizeRange sizeRangeOf(const MaterialProperties &record, float basicMajorDia)
{
    return basicMajorDia < record.minDia   ? SizeRange::BelowRange
           : basicMajorDia > record.maxDia ? SizeRange::AboveRange
                                           : SizeRange::InRange;
}

ApplyingRecord MaterialSizeRecords::at(float basicMajorDia) const { return at(basicMajorDia, ThreadSystem::Unified); }

namespace {

// A thread's diameter, given in its own system's unit, in the unit of the record's range.
double diameterInRecordUnit(const MaterialProperties &p, double basicMajorDia, ThreadSystem system)
{
    const ThreadSystem rangeUnit = p.metric ? ThreadSystem::Metric : ThreadSystem::Unified;
    if (rangeUnit == system)
        return basicMajorDia;
    return system == ThreadSystem::Metric ? basicMajorDia / kMillimetresPerInch : basicMajorDia * kMillimetresPerInch;
}

} // namespace

SizeRange sizeRangeOf(const MaterialProperties &record, float basicMajorDia, ThreadSystem system)
{
    if (!record.metric && system == ThreadSystem::Unified) // as the inch table has always compared
        return sizeRangeOf(record, basicMajorDia);
    const double d = diameterInRecordUnit(record, double(decimalValue(basicMajorDia)), system);
    return d < decimalValue(record.ownMinDia())   ? SizeRange::BelowRange
           : d > decimalValue(record.ownMaxDia()) ? SizeRange::AboveRange
                                                  : SizeRange::InRange;
}

bool MaterialProperties::enduranceHoldsFor(float basicMajorDia, ThreadSystem system) const
{
    if (!(enduranceKsi > 0))
        return false;
    if (!metric)
        return true;
    const double d = diameterInRecordUnit(*this, double(decimalValue(basicMajorDia)), system);
    return d >= decimalValue(metric->enduranceMinDiaMm) && d <= decimalValue(metric->enduranceMaxDiaMm);
}

ApplyingRecord MaterialSizeRecords::at(float basicMajorDia, ThreadSystem system) const
{
    ApplyingRecord out;
    if (!m_own)
        return out;
    out.own = m_own;
    const auto covers = [basicMajorDia, system](const MaterialProperties &p) {
        return sizeRangeOf(p, basicMajorDia, system) == SizeRange::InRange;
    };
    if (covers(*m_own)) {
        out.record = m_own;
    } else {
        for (const MaterialProperties &p : m_others)
            if (covers(p)) {
                out.record = p;
                break;
            }
    }
    const ThreadSystem standard = standardSystem(*m_own);
    if (!out.record)
        out.fit = RecordFit::OutsideStandard;
    else if (standard != system)
        out.fit = standard == ThreadSystem::Metric ? RecordFit::MetricStandard : RecordFit::InchStandard;
    else
        out.fit = out.ownValues() ? RecordFit::Own : RecordFit::OtherOfGrade;
    return out;
}

ApplyingRecord applyingRecord(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia)
{
    return MaterialSizeRecords(records, materialName).at(basicMajorDia);
}

ApplyingRecord applyingRecord(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia,
                              ThreadSystem system)
{
    return MaterialSizeRecords(records, materialName).at(basicMajorDia, system);
}

} // namespace torvex
