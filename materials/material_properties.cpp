#include "materials/material_properties.h"

#include "base/number_format.h"
#include "materials/material_table.h"

#include <QHash>

namespace torvex {

QString materialPropertiesFileName() { return QStringLiteral("matlprop.CSV"); }

namespace {

enum Field { MinDia, MaxDia, Proof, Tensile, Endurance, kFieldCount };
const char *const kFieldNames[] = {"smallest diameter", "largest diameter", "proof strength", "tensile strength",
                                   "endurance strength"};
// Far above every standard size and strength, as for the thread and material tables: only
// values no bolt can have are refused; 0 stays allowed (a proof strength the standard lacks).
constexpr float kFieldLimits[] = {100, 100, 1000, 1000, 1000};
const char *const kFieldUnits[] = {"in.", "in.", "ksi", "ksi", "ksi"};

QString withUnit(float value, Field f) { return formatNumber(value) + QLatin1Char(' ') + QLatin1String(kFieldUnits[f]); }

// A value of one record against another of the same record: the faults a record can have
// although each of its values is possible alone.
std::optional<QString> crossFieldFault(const float (&v)[kFieldCount])
{
    const auto above = [&](Field high, Field low) {
        return QStringLiteral("the %1 %2 is above the %3 %4")
            .arg(QLatin1String(kFieldNames[high]), withUnit(v[high], high), QLatin1String(kFieldNames[low]),
                 withUnit(v[low], low));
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

static MaterialPropertiesRead parsePropertyRecords(const QByteArray &content, const QString &fileName,
                                                  const QVector<MaterialRecord> *materials)
{
    MaterialPropertiesRead out;
    TableReader reader(content);
    const auto count = readRecordCount(reader, fileName, out.error);
    if (!count)
        return out;
    QVector<MaterialProperties> records;
    records.reserve(*count);
    QHash<QString, int> recordOfName; // 1-based
    recordOfName.reserve(*count);
    for (int r = 1; r <= *count; ++r) {
        const auto name = reader.nextText();
        if (!name && reader.strayAfterQuote()) {
            out.error = strayAfterQuoteError(fileName, r, reader);
            return out;
        }
        if (!name) {
            // The quote may have opened in the record before.
            out.error = reader.unclosedQuote()
                            ? unclosedQuoteError(fileName, r - 1)
                            : TableError{fileName, r, QStringLiteral("the file ends before record %1 of %2 is complete").arg(r).arg(*count)};
            return out;
        }
        const auto grade = reader.nextText();
        if (!grade) {
            out.error = unreadValueError(reader, fileName, r, *count, QStringLiteral("grade"));
            return out;
        }
        if (grade->trimmed().isEmpty()) {
            out.error = TableError{fileName, r, QStringLiteral("the grade is empty")};
            return out;
        }
        float values[kFieldCount];
        for (int v = 0; v < kFieldCount; ++v) {
            const auto number = reader.nextNumber();
            if (!number) {
                out.error = unreadValueError(reader, fileName, r, *count, QLatin1String(kFieldNames[v]));
                return out;
            }
            if (*number < 0 || *number > kFieldLimits[v]) {
                out.error = TableError{fileName, r,
                                       QStringLiteral("the %1 %2 is not possible (0 to %3 %4)")
                                           .arg(QLatin1String(kFieldNames[v]), quotedValue(reader.lastValue()))
                                           .arg(double(kFieldLimits[v]))
                                           .arg(QLatin1String(kFieldUnits[v]))};
                return out;
            }
            values[v] = *number;
        }
        if (const std::optional<QString> fault = crossFieldFault(values)) {
            out.error = TableError{fileName, r, *fault};
            return out;
        }
        // One record per name: with two, which one a look-up found would be the file's order.
        if (const auto seen = recordOfName.constFind(*name); seen != recordOfName.cend()) {
            out.error = TableError{fileName, r,
                                   QStringLiteral("the name %1 stands in record %2 already").arg(quotedValue(*name)).arg(*seen)};
            return out;
        }
        recordOfName.insert(*name, r);
        MaterialProperties rec{*name, *grade, values[MinDia], values[MaxDia], values[Proof], values[Tensile], values[Endurance]};
        if (materials) {
            if (const MaterialRecord *m = lastMaterialNamed(*materials, rec.name)) {
                if (m->yieldStrength > rec.tensileKsi) {
                    out.error = TableError{fileName, r,
                                           QStringLiteral("the yield strength %1 ksi that %2 gives is above the tensile strength %3")
                                               .arg(formatNumber(m->yieldStrength), materialFileName(), withUnit(rec.tensileKsi, Tensile))};
                    return out;
                }
                rec.yieldKsi = m->yieldStrength;
            }
        }
        records.push_back(std::move(rec));
    }
    // A count below the records present would leave the last ones unread without a word.
    if (!reader.atEnd()) {
        out.error = TableError{fileName, *count + 1,
                               QStringLiteral("more values follow the %1 records the count gives").arg(*count)};
        return out;
    }
    out.records = std::move(records);
    return out;
}

MaterialPropertiesRead parseMaterialProperties(const QByteArray &content, const QString &fileName,
                                               const QVector<MaterialRecord> *materials)
{
    MaterialPropertiesRead out = parsePropertyRecords(content, fileName, materials);
    nameValueTooMany(out.error, content, 2 + kFieldCount);
    return out;
}

MaterialPropertiesRead readMaterialProperties(const QString &dataDir)
{
    return readMaterialProperties(dataDir, readMaterialTable(dataDir));
}

MaterialPropertiesRead readMaterialProperties(const QString &dataDir, const MaterialRead &materials)
{
    const QVector<MaterialRecord> *yields = materials.error ? nullptr : &materials.records;
    return readTable<MaterialPropertiesRead>(dataDir, materialPropertiesFileName(),
                                             [yields](const QByteArray &content, const QString &name) {
                                                 return parseMaterialProperties(content, name, yields);
                                             });
}

bool isMetricGrade(const QString &grade)
{
    return grade.startsWith(QLatin1String("ISO 898-1")) || grade.startsWith(QLatin1String("ISO 3506"));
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
    case RecordFit::MetricStandard: {
        const QString text = QStringLiteral("the standard covers metric threads; its values are used as given");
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

SizeRange sizeRangeOf(const MaterialProperties &record, float basicMajorDia)
{
    return basicMajorDia < record.minDia   ? SizeRange::BelowRange
           : basicMajorDia > record.maxDia ? SizeRange::AboveRange
                                           : SizeRange::InRange;
}

ApplyingRecord MaterialSizeRecords::at(float basicMajorDia) const
{
    ApplyingRecord out;
    if (!m_own)
        return out;
    out.own = m_own;
    const auto covers = [basicMajorDia](const MaterialProperties &p) {
        return sizeRangeOf(p, basicMajorDia) == SizeRange::InRange;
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
    if (!out.record)
        out.fit = RecordFit::OutsideStandard;
    else if (isMetricGrade(m_own->grade))
        out.fit = RecordFit::MetricStandard;
    else
        out.fit = out.ownValues() ? RecordFit::Own : RecordFit::OtherOfGrade;
    return out;
}

ApplyingRecord applyingRecord(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia)
{
    return MaterialSizeRecords(records, materialName).at(basicMajorDia);
}

} // namespace torvex
