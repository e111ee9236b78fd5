#include "materials/material_properties.h"

namespace torvex {

QString materialPropertiesFileName() { return QStringLiteral("matlprop.CSV"); }

namespace {

const char *const kFieldNames[] = {"smallest diameter", "largest diameter", "proof strength", "tensile strength"};
// Far above every standard size and strength, as for the thread and material tables: only
// values no bolt can have are refused; 0 stays allowed (a proof strength the standard lacks).
constexpr float kFieldLimits[] = {100, 100, 1000, 1000};
const char *const kFieldUnits[] = {"in.", "in.", "ksi", "ksi"};

} // namespace

MaterialPropertiesRead parseMaterialProperties(const QByteArray &content, const QString &fileName)
{
    MaterialPropertiesRead out;
    TableReader reader(content);
    const auto count = readRecordCount(reader, fileName, out.error);
    if (!count)
        return out;
    QVector<MaterialProperties> records;
    records.reserve(*count);
    for (int r = 1; r <= *count; ++r) {
        const auto name = reader.nextText();
        if (!name && reader.strayAfterQuote()) {
            out.error = strayAfterQuoteError(fileName, r, reader.lastValue());
            return out;
        }
        if (!name) {
            // The quote may have opened in the record before.
            out.error = reader.unclosedQuote()
                            ? unclosedQuoteError(fileName, r - 1)
                            : TableError{fileName, r, QStringLiteral("the file ends before record %1 of %2 is complete").arg(r).arg(*count)};
            return out;
        }
        float values[4];
        for (int v = 0; v < 4; ++v) {
            const auto number = reader.nextNumber();
            if (number && (*number < 0 || *number > kFieldLimits[v])) {
                out.error = TableError{fileName, r,
                                       QStringLiteral("the %1 %2 is not possible (0 to %3 %4)")
                                           .arg(QLatin1String(kFieldNames[v]), quotedValue(reader.lastValue()))
                                           .arg(double(kFieldLimits[v]))
                                           .arg(QLatin1String(kFieldUnits[v]))};
                return out;
            }
            if (number) {
                values[v] = *number;
                continue;
            }
            if (reader.unclosedQuote())
                out.error = unclosedQuoteError(fileName, r);
            else if (reader.strayAfterQuote())
                out.error = strayAfterQuoteError(fileName, r, reader.lastValue());
            else if (reader.endedEarly())
                out.error = TableError{fileName, r,
                                       QStringLiteral("the file ends before the %1 of record %2 of %3").arg(QLatin1String(kFieldNames[v])).arg(r).arg(*count)};
            else
                out.error = TableError{fileName, r,
                                       QStringLiteral("the %1 %2 is not a number").arg(QLatin1String(kFieldNames[v]), quotedValue(reader.lastValue()))};
            return out;
        }
        records.push_back(MaterialProperties{*name, values[0], values[1], values[2], values[3]});
    }
    out.records = std::move(records);
    return out;
}

MaterialPropertiesRead readMaterialProperties(const QString &dataDir)
{
    return readTable<MaterialPropertiesRead>(dataDir, materialPropertiesFileName(), parseMaterialProperties);
}

StrengthCheck checkMaterialStrength(const QVector<MaterialProperties> &records, const QString &materialName, float basicMajorDia)
{
    const MaterialProperties *found = nullptr;
    for (const MaterialProperties &p : records)
        if (p.name == materialName)
            found = &p;
    StrengthCheck out;
    if (!found)
        return out;
    out.minDia = found->minDia;
    out.maxDia = found->maxDia;
    out.range = basicMajorDia < found->minDia   ? SizeRange::BelowRange
                : basicMajorDia > found->maxDia ? SizeRange::AboveRange
                                                : SizeRange::InRange;
    if (found->proofKsi > 0)
        out.proofKsi = found->proofKsi;
    out.tensileKsi = found->tensileKsi;
    return out;
}

} // namespace torvex
