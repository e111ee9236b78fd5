#include "materials/metric_materials.h"

#include "base/bolt_load.h"
#include "base/number_format.h"

#include <QHash>

#include <cmath>

namespace torvex {

QString metricMaterialFileName() { return QStringLiteral("matlm.CSV"); }

namespace {

// A record: the name, the category, the grade, then these numbers, each in its own unit. The
// endurance strength's source gives it for fewer sizes than the class's standard covers, so it
// carries its own range.
enum Field { MinDia, MaxDia, Yield, Proof, Tensile, Endurance, EnduranceMinDia, EnduranceMaxDia, kFieldCount };
constexpr int kFirstNumber = 3;
const char *const kFieldUnits[] = {"mm", "mm", "MPa", "MPa", "MPa", "MPa", "mm", "mm"};

// Far above every metric size and strength, as for the other tables (100 mm, as the metric
// thread tables; 7000 MPa, just above their 1000 ksi): only values no bolt can have are
// refused. 0 stays allowed where it means "not given" (a proof strength the standard lacks).
const TableDescription &metricTable()
{
    static const TableDescription table = [] {
        TableDescription t;
        t.recordStartFields = 1;
        t.recordMissing = "the file ends before record %1 of %2 is complete";
        t.refuseValuesAfterCount = true;
        t.fields = {RecordField::text("name").required(),
                    RecordField::text("category"),
                    RecordField::text("grade").required(),
                    RecordField::number("smallest diameter", 100, kFieldUnits[MinDia]),
                    RecordField::number("largest diameter", 100, kFieldUnits[MaxDia]).aboveZero(),
                    RecordField::number("yield strength", 7000, kFieldUnits[Yield]),
                    RecordField::number("proof strength", 7000, kFieldUnits[Proof]),
                    RecordField::number("tensile strength", 7000, kFieldUnits[Tensile]).aboveZero(),
                    RecordField::number("endurance strength", 7000, kFieldUnits[Endurance]),
                    RecordField::number("smallest diameter of the endurance strength", 100, kFieldUnits[EnduranceMinDia]),
                    RecordField::number("largest diameter of the endurance strength", 100, kFieldUnits[EnduranceMaxDia])};
        return t;
    }();
    return table;
}

const char *fieldName(Field f) { return metricTable().fields[std::size_t(kFirstNumber + f)].word; }

// Values of one record that contradict each other although each is possible alone.
std::optional<QString> crossFieldFault(const float *v)
{
    const auto above = [&](Field high, Field low) {
        return valueAboveText(fieldName(high), v[high], kFieldUnits[high], fieldName(low), v[low], kFieldUnits[low]);
    };
    if (v[MinDia] > v[MaxDia])
        return above(MinDia, MaxDia);
    for (Field f : {Yield, Proof, Endurance})
        if (v[f] > v[Tensile])
            return above(f, Tensile);
    const auto range = [&](Field low, Field high) {
        return QStringLiteral("%1 to %2 mm").arg(formatNumber(v[low]), formatNumber(v[high]));
    };
    // An endurance strength holds for the sizes its source names, none without one: a range
    // beside a 0 would read as a value given, a value without a range would hold for no size.
    if (!(v[Endurance] > 0)) {
        if (v[EnduranceMinDia] != 0 || v[EnduranceMaxDia] != 0)
            return QStringLiteral("the endurance strength is 0, yet its diameters are %1: give both as 0")
                .arg(range(EnduranceMinDia, EnduranceMaxDia));
        return std::nullopt;
    }
    if (v[EnduranceMinDia] > v[EnduranceMaxDia])
        return above(EnduranceMinDia, EnduranceMaxDia);
    if (!(v[EnduranceMaxDia] > 0))
        return QStringLiteral("the endurance strength %1 MPa has no diameters: give the sizes its source gives it for")
            .arg(formatNumber(v[Endurance]));
    if (v[EnduranceMaxDia] < v[MinDia] || v[EnduranceMinDia] > v[MaxDia])
        return QStringLiteral("the diameters of the endurance strength, %1, lie outside the record's %2")
            .arg(range(EnduranceMinDia, EnduranceMaxDia), range(MinDia, MaxDia));
    return std::nullopt;
}

// The inch view of a metric value, for the code that works in inches: converted once, here.
float inches(float mm) { return float(decimalValue(mm) / 25.4); }
float ksi(float mpa) { return float(decimalValue(mpa) / kMegapascalsPerKsi); }

} // namespace

MetricMaterialsRead parseMetricMaterials(const QByteArray &content, const QString &fileName)
{
    MetricMaterialsRead out;
    QVector<MaterialRecord> materials;
    QHash<QString, int> recordOfName; // 1-based
    const TableRead<MaterialProperties> read = readTableRecords<MaterialProperties>(
        content, fileName, metricTable(), [&](RecordValues &v, QVector<MaterialProperties> &records) -> std::optional<QString> {
            const float *n = v.numbers.data() + kFirstNumber;
            if (std::optional<QString> fault = crossFieldFault(n))
                return fault;
            const QString &name = v.texts[0];
            if (std::optional<QString> fault = nameGivenTwice(recordOfName, name, v.record))
                return fault;
            MaterialProperties p{name,           v.texts[2],     inches(n[MinDia]),  inches(n[MaxDia]), ksi(n[Proof]),
                                 ksi(n[Tensile]), ksi(n[Endurance]), ksi(n[Yield]), {}};
            p.metric = MaterialProperties::Metric{n[MinDia],  n[MaxDia],    n[Yield],          n[Proof],
                                                  n[Tensile], n[Endurance], n[EnduranceMinDia], n[EnduranceMaxDia]};
            materials.push_back({name, v.texts[1], p.yieldKsi, n[Yield]});
            records.push_back(std::move(p));
            return std::nullopt;
        });
    out.error = read.error;
    if (!out.error) {
        out.properties = read.records;
        out.materials = std::move(materials);
    }
    return out;
}

namespace {

template <typename Record>
QVector<Record> merged(QVector<Record> inch, const QVector<Record> &metric)
{
    QHash<QString, int> metricOfName;
    for (int i = 0; i < metric.size(); ++i)
        metricOfName.insert(metric[i].name, i);
    QVector<bool> placed(metric.size(), false);
    for (Record &r : inch)
        if (const auto m = metricOfName.constFind(r.name); m != metricOfName.cend()) {
            r = metric[*m];
            placed[*m] = true;
        }
    for (int i = 0; i < metric.size(); ++i)
        if (!placed[i])
            inch.push_back(metric[i]);
    return inch;
}

} // namespace

QVector<MaterialRecord> withMetricRecords(QVector<MaterialRecord> inch, const QVector<MaterialRecord> &metric)
{
    return merged(std::move(inch), metric);
}

QVector<MaterialProperties> withMetricRecords(QVector<MaterialProperties> inch, const QVector<MaterialProperties> &metric)
{
    return merged(std::move(inch), metric);
}

MetricMaterialsRead readMetricMaterials(const QString &dataDir)
{
    const FileChoice choice = chooseFile(dataDir, metricMaterialFileName());
    if (choice.path.isEmpty() && choice.clashing.isEmpty())
        return {};
    return readTable<MetricMaterialsRead>(dataDir, metricMaterialFileName(), parseMetricMaterials);
}

} // namespace torvex
