#include "cli/bolt_torque.h"

#include "base/bolt_load.h"
#include "base/calculation.h"
#include "base/number_format.h"
#include "base/table_reader.h"
#include "chart/torque_chart.h" // seriesOfDesignation

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace torvex::cli {

BoltTables readBoltTables(const QString &dataDir)
{
    BoltTables t;
    for (const SeriesInfo &info : kSeriesTable)
        t.threads[int(info.series) - 1] = loadThreadTable(dataDir, info.series);
    t.materials = readMaterialTable(dataDir);
    t.properties = readMaterialProperties(dataDir, t.materials);
    return t;
}

namespace {

struct Parsed {
    std::optional<float> value;
    QString error;
};

// A decimal in exponent notation, as scripts and spreadsheets write small values ("1e-1",
// "2.5E-1"): digits with at most one point, then e and a whole exponent; to the nearest float,
// as a plain decimal is.
std::optional<float> exponentNumber(const QByteArray &t)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)[eE][+-]?\\d{1,4}$"));
    if (!form.match(QString::fromLatin1(t)).hasMatch())
        return std::nullopt;
    float f = 0;
    const char *first = t.constData() + (t.startsWith('+') ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, t.constData() + t.size(), f, std::chars_format::scientific);
    if (ec != std::errc() || end != t.constData() + t.size() || !std::isfinite(f))
        return std::nullopt;
    return f;
}

Parsed plainNumber(const QString &text, const QString &what)
{
    // Letters outside Latin-1 become '?', which no number contains.
    const QByteArray typed = text.trimmed().toLatin1();
    std::optional<float> v = parsePlainNumber(typed);
    if (!v)
        v = exponentNumber(typed);
    if (!v)
        return {std::nullopt, QStringLiteral("%1 %2 is not a number.").arg(what, quotedValue(text))};
    return {v, QString()};
}

// A number above 0 and at most 1, `fallback` for empty text; `note` follows the bound in
// the fault.
NumberArgument unitIntervalArgument(const QString &text, const QString &what, float fallback, const QString &note)
{
    if (text.trimmed().isEmpty())
        return {fallback, QString()};
    const Parsed p = plainNumber(text, what);
    if (!p.value)
        return {0, p.error};
    if (!(*p.value > 0 && *p.value <= 1))
        return {0, QStringLiteral("%1 %2 must lie above 0 and at most 1%3.").arg(what, quotedValue(text.trimmed()), note)};
    return {*p.value, QString()};
}

} // namespace

NumberArgument nutFactorArgument(const QString &text, const QString &what)
{
    return unitIntervalArgument(text, what, kDefaultNutFactor, QString());
}

NumberArgument yieldPercentArgument(const QString &text, const QString &what, bool underShareName, const QString &instead)
{
    if (text.trimmed().isEmpty())
        return {kDefaultYieldShare, QString()};
    const Parsed p = plainNumber(text, what);
    if (!p.value)
        return {0, p.error};
    if (!(*p.value > 0 && *p.value <= 100))
        return {0, QStringLiteral("%1 %2 must lie above 0 and at most 100 (per cent of yield).")
                       .arg(what, quotedValue(text.trimmed()))};
    // 0.6 under a name saying "share" is 0.6 % of yield, a bolt barely tightened: far more
    // likely 60 % typed as a fraction. Refused rather than guessed either way.
    if (underShareName && *p.value <= 1) {
        const QString meant = formatNumber(double(*p.value) * 100);
        return {0, QStringLiteral("%1 %2 is read in per cent: %3 % of yield. Did you mean %4 %? %5")
                       .arg(what, quotedValue(text.trimmed()), formatNumber(double(*p.value)), meant,
                            instead.isEmpty() ? QStringLiteral("Write %1.").arg(meant)
                                              : QStringLiteral("Give %1 %2.").arg(instead, meant))};
    }
    // The windows hold 50 % as 0.5f: the percentage typed is turned into that fraction.
    return {static_cast<float>(double(*p.value) / 100.0), QString()};
}

NumberArgument yieldFractionArgument(const QString &text, const QString &what)
{
    return unitIntervalArgument(text, what, kDefaultYieldShare,
                                QStringLiteral(" (a fraction of yield; a column named \"yield %\" takes per cent)"));
}

QString seriesShortName(Series s) { return QString::fromLatin1(seriesInfo(s).letters); }

std::optional<Series> seriesByName(const QString &name)
{
    for (const SeriesInfo &info : kSeriesTable)
        if (name.trimmed().compare(QLatin1String(info.letters), Qt::CaseInsensitive) == 0)
            return info.series;
    return std::nullopt;
}

QString seriesNames(const QString &last)
{
    QStringList names;
    for (const SeriesInfo &info : kSeriesTable)
        names << QLatin1String(info.letters);
    const QString tail = names.takeLast();
    return names.join(QStringLiteral(", ")) + QLatin1Char(' ') + last + QLatin1Char(' ') + tail;
}

std::optional<MetricName> metricName(const QString &designation)
{
    // M, the diameter, and optionally a times sign (x, X or ×, blanks about it) and the pitch.
    static const QRegularExpression form(
        QStringLiteral("^[Mm](\\d+(?:\\.\\d+)?)(?:\\s*[xX\u00d7]\\s*(\\d+(?:\\.\\d+)?))?$"));
    const QRegularExpressionMatch m = form.match(designation.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return MetricName{m.captured(1), m.captured(2)};
}

ThreadArgument threadNamed(const BoltTables &tables, const QString &designation)
{
    const auto unknown = [&designation] {
        return ThreadArgument{nullptr, QStringLiteral("Unknown thread %1; torvex threads lists them.").arg(quotedValue(designation))};
    };
    if (const std::optional<MetricName> name = metricName(designation)) {
        // As ISO 965 writes it, "M10x1.5"; "M10" alone is the coarse pitch, ISO 261's first
        // choice for the size, which the coarse table holds one of a size.
        const QString written = QStringLiteral("M%1x%2").arg(name->diameter, name->pitch);
        // A bad table spoils only its own series: the other is looked in, and the fault told
        // where neither holds the thread.
        QString fault;
        for (const SeriesInfo &info : kSeriesTable) {
            if (info.system != ThreadSystem::Metric || (name->pitch.isEmpty() && info.series != Series::MetricCoarse))
                continue;
            const ThreadLoad &load = tables.threads[int(info.series) - 1];
            if (load.error) {
                fault = fault.isEmpty() ? load.error->message() : fault;
                continue;
            }
            if (!name->pitch.isEmpty()) {
                if (const ThreadRecord *r = load.table.lastWith(written))
                    return {r, QString()};
                continue;
            }
            const ThreadRecord *found = nullptr;
            for (const ThreadRecord &r : load.table.records)
                if (r.designation.startsWith(written))
                    found = &r; // the last, as a look-up finds it
            if (found)
                return {found, QString()};
        }
        return fault.isEmpty() ? unknown() : ThreadArgument{nullptr, fault};
    }
    const SeriesArgument series = seriesOfThread(designation);
    if (!series.error.isEmpty())
        return {nullptr, series.error};
    const ThreadLoad &threads = tables.threads[int(series.series) - 1];
    if (threads.error)
        return {nullptr, threads.error->message()};
    if (const ThreadRecord *thread = threads.table.lastWith(designation.trimmed()))
        return {thread, QString()};
    return unknown();
}

SeriesArgument seriesOfThread(const QString &designation)
{
    if (designation.trimmed().isEmpty())
        return {Series::Coarse, QStringLiteral("No thread is given.")};
    if (const std::optional<Series> s = seriesOfDesignation(designation))
        return {*s, QString()};
    return {Series::Coarse, QStringLiteral("Thread %1 names no series: it ends in UNC, UNF or UNEF, as "
                                           "\"1/2-13 UNC\", or is metric, as \"M10x1.5\" or \"M10\".")
                                .arg(quotedValue(designation))};
}

QString unknownMaterialMessage(const QString &name)
{
    return QStringLiteral("Unknown material %1; torvex materials lists them.").arg(quotedValue(name));
}

BoltInputs boltInputs(const BoltTables &tables, const QString &designation, const QString &materialName,
                      float nutFactor, float yieldShare)
{
    return boltInputs(tables, threadNamed(tables, designation), materialName, tables.properties, nutFactor,
                      yieldShare);
}

MaterialPropertiesRead materialRecordsOf(const BoltTables &tables, const QString &materialName)
{
    const MaterialRecord *material =
        tables.materials.error ? nullptr : lastMaterialNamed(tables.materials.records, materialName.trimmed());
    if (!material || tables.properties.error)
        return tables.properties;
    MaterialPropertiesRead out;
    out.records = MaterialSizeRecords(tables.properties.records, material->name).records();
    return out;
}

BoltInputs boltInputs(const BoltTables &tables, const ThreadArgument &named, const QString &materialName,
                      const MaterialPropertiesRead &properties, float nutFactor, float yieldShare)
{
    BoltInputs out;
    if (!named.record) {
        out.error = named.error;
        return out;
    }
    const ThreadRecord *thread = named.record;
    if (tables.materials.error) {
        out.error = tables.materials.error->message();
        return out;
    }
    if (materialName.trimmed().isEmpty()) {
        out.error = QStringLiteral("No material is given.");
        return out;
    }
    const MaterialRecord *material = lastMaterialNamed(tables.materials.records, materialName.trimmed());
    if (!material) {
        out.error =
            unknownMaterialMessage(materialName);
        return out;
    }

    // The clicks a user makes in the windows, through the calculation's own operations.
    CalculationState state;
    Calculation calc(state);
    calc.startUp();
    calc.takeNutFactor(nutFactorText(nutFactor), nutFactor);
    calc.setYieldShare(yieldShare);
    calc.clickThread(*thread);
    calc.takeThread();
    calc.clickMaterial(std::make_pair(material->name, material->yield()));
    calc.takeMaterial(material->name, material->category, material->yield());
    if (!calc.isCalculateShown()) {
        out.error = QStringLiteral("%1 with %2 cannot be calculated: the table gives no diameter or no yield "
                                   "strength.")
                        .arg(quotedValue(thread->designation), quotedValue(material->name));
        return out;
    }
    calc.calculate();
    out.shown = *calc.shownTorque();
    out.materialYield = material->yield();
    out.basicMajorDia = thread->value(BasicMajorDia);
    out.tensileStressArea = thread->value(TensileStressArea);
    JointInputs in = jointInputs(state, properties);
    // The method Joint Details starts with for this nut factor; no tolerance, as it starts,
    // in the unit it starts with for the thread.
    in.method = defaultMethod(in.nutFactor);
    in.toleranceUnit = in.system == ThreadSystem::Metric ? ToleranceUnit::NewtonMetres : ToleranceUnit::InLb;
    in.shownTorque = calc.shownTorque();
    out.inputs = in;
    return out;
}

BoltTorque boltTorque(const BoltTables &tables, const QString &designation, const QString &materialName,
                      float nutFactor, float yieldShare)
{
    BoltTorque out;
    static_cast<BoltInputs &>(out) = boltInputs(tables, designation, materialName, nutFactor, yieldShare);
    if (out.error.isEmpty())
        out.details = jointDetails(out.inputs);
    return out;
}

QString noTorqueReason(const JointDetails &d)
{
    if (d.inputs.applying.fit == RecordFit::OutsideStandard)
        return d.sizeRange + QLatin1Char('.');
    if (!d.clampLoadLbf || !d.torque)
        return QStringLiteral("The torque cannot be worked out from the tables' values.");
    return QString();
}

} // namespace torvex::cli
