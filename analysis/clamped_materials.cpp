#include "analysis/clamped_materials.h"

#include <QHash>

namespace torvex {

QString clampedMaterialFileName() { return QStringLiteral("clamped.CSV"); }

namespace {

enum Field { Modulus, Expansion, Bearing, Tensile, kFieldCount };
const char *const kFieldNames[] = {"modulus", "expansion coefficient", "allowable bearing pressure", "tensile strength"};
// Far above every engineering material, as for the other tables: only values no part can
// have are refused. The modulus must be above 0 (a layer of it is a spring); an unknown
// bearing pressure or tensile strength is 0.
constexpr float kFieldLimits[] = {100, 100, 1000, 1000};
const char *const kFieldUnits[] = {"Mpsi", "micro-in./in./deg F", "ksi", "ksi"};

const struct {
    WilemanFamily family;
    const char *word;
} kFamilyWords[] = {
    {WilemanFamily::Steel, "steel"},
    {WilemanFamily::Aluminium, "aluminium"},
    {WilemanFamily::Copper, "copper"},
    {WilemanFamily::GreyCastIron, "grey iron"},
    {WilemanFamily::General, "general"},
};

} // namespace

std::optional<WilemanFamily> wilemanFamilyFromWord(const QString &word)
{
    for (const auto &f : kFamilyWords)
        if (word == QLatin1String(f.word))
            return f.family;
    return std::nullopt;
}

static ClampedMaterialRead parseClampedRecords(const QByteArray &content, const QString &fileName)
{
    ClampedMaterialRead out;
    TableReader reader(content);
    const auto count = readRecordCount(reader, fileName, out.error);
    if (!count)
        return out;
    QVector<ClampedMaterial> records;
    records.reserve(*count);
    QHash<QString, int> recordOfName; // 1-based
    for (int r = 1; r <= *count; ++r) {
        const auto name = reader.nextText();
        if (!name) {
            out.error = unreadValueError(reader, fileName, r, *count, QStringLiteral("name"));
            return out;
        }
        if (name->trimmed().isEmpty()) {
            out.error = TableError{fileName, r, QStringLiteral("the name is empty")};
            return out;
        }
        const auto familyWord = reader.nextText();
        if (!familyWord) {
            out.error = unreadValueError(reader, fileName, r, *count, QStringLiteral("family"));
            return out;
        }
        const auto family = wilemanFamilyFromWord(familyWord->trimmed());
        if (!family) {
            out.error = TableError{fileName, r,
                                   QStringLiteral("the family %1 is none of steel, aluminium, copper, grey iron, general")
                                       .arg(quotedValue(*familyWord))};
            return out;
        }
        float values[kFieldCount];
        for (int v = 0; v < kFieldCount; ++v) {
            const auto number = reader.nextNumber();
            if (!number) {
                out.error = unreadValueError(reader, fileName, r, *count, QLatin1String(kFieldNames[v]));
                return out;
            }
            const bool zeroAllowed = v != Modulus;
            if (*number < 0 || (!zeroAllowed && *number == 0) || *number > kFieldLimits[v]) {
                out.error = TableError{fileName, r,
                                       QStringLiteral("the %1 %2 is not possible (%3 to %4 %5)")
                                           .arg(QLatin1String(kFieldNames[v]), quotedValue(reader.lastValue()),
                                                zeroAllowed ? QStringLiteral("0") : QStringLiteral("above 0"))
                                           .arg(double(kFieldLimits[v]))
                                           .arg(QLatin1String(kFieldUnits[v]))};
                return out;
            }
            values[v] = *number;
        }
        // One record per name: a joint file names its material, and must mean one record.
        if (const auto seen = recordOfName.constFind(*name); seen != recordOfName.cend()) {
            out.error = TableError{fileName, r,
                                   QStringLiteral("the name %1 stands in record %2 already").arg(quotedValue(*name)).arg(*seen)};
            return out;
        }
        recordOfName.insert(*name, r);
        records.push_back({*name, values[Modulus], values[Expansion], values[Bearing], values[Tensile], *family});
    }
    if (!reader.atEnd()) {
        out.error = TableError{fileName, *count + 1,
                               QStringLiteral("more values follow the %1 records the count gives").arg(*count)};
        return out;
    }
    out.records = std::move(records);
    return out;
}

ClampedMaterialRead parseClampedMaterials(const QByteArray &content, const QString &fileName)
{
    ClampedMaterialRead out = parseClampedRecords(content, fileName);
    nameValueTooMany(out.error, content, 2 + kFieldCount);
    return out;
}

ClampedMaterialRead readClampedMaterials(const QString &dataDir)
{
    return readTable<ClampedMaterialRead>(dataDir, clampedMaterialFileName(), parseClampedMaterials);
}

const ClampedMaterial *clampedMaterialNamed(const QVector<ClampedMaterial> &records, const QString &name)
{
    for (const ClampedMaterial &m : records)
        if (m.name == name)
            return &m;
    return nullptr;
}

} // namespace torvex
