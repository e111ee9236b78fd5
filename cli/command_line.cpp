#include "cli/command_line.h"

#include "analysis/analyse_command.h"
#include "analysis/joint_file.h"
#include "base/bolt_load.h"
#include "base/csv.h"
#include "base/command_input.h"
#include "base/file_save.h"
#include "base/number_format.h"
#include "base/table_reader.h"
#include "chart/torque_chart.h"
#include "cli/batch.h"
#include "cli/bolt_torque.h"
#include "joint/torque_tension_test.h"
#include "materials/material_table.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <cerrno>
#include <cstring>
#include <optional>

namespace torvex::cli {

namespace {

const QString kProgram = QStringLiteral("torvex");

// A batch or joint file is read whole; this is far above any list of bolts a person keeps.
constexpr qint64 kMaxInputBytes = 64 * 1024 * 1024;

CommandOutput failure(const QString &command, const QString &sentence, int status = kStatusBadInput)
{
    // One line, whatever the sentence quotes.
    QString line = sentence;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QString who = command.isEmpty() ? kProgram : kProgram + QLatin1Char(' ') + command;
    return {status, QByteArray(), (who + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8()};
}

CommandOutput printed(const QByteArray &out) { return {kStatusOk, out, QByteArray()}; }

// Where a command reads standard input and streams its output (the batch writes its rows
// there as it works them out); either may be null.
struct Streams {
    QIODevice *in = nullptr;
    QIODevice *out = nullptr;
};

// One command: its word, what it does in a line, its usage and its options.
struct Command {
    const char *name;
    const char *summary;
    const char *usage; // after "torvex NAME "
    const char *description;
    std::function<QList<QCommandLineOption>()> options;
    // Runs the command on parsed arguments; the parser holds the options and positionals.
    std::function<CommandOutput(const QString &dataDir, const QCommandLineParser &, const Streams &)> run;
    int positionals; // how many positional arguments it takes
};

QCommandLineOption valueOption(const QString &name, const QString &description, const QString &valueName)
{
    return QCommandLineOption(name, description, valueName);
}

QList<QCommandLineOption> boltOptions()
{
    return {valueOption(QStringLiteral("nut-factor"), QStringLiteral("The nut factor K (0.2 by default)."),
                        QStringLiteral("K")),
            valueOption(QStringLiteral("yield-percent"),
                        QStringLiteral("The share of the yield strength to reach, in per cent (50 by default)."),
                        QStringLiteral("PCT")),
            valueOption(QStringLiteral("yield-share"),
                        QStringLiteral("The old spelling of --yield-percent, in per cent as well; 1 or less is refused, "
                                       "being a fraction typed in per cent's place."),
                        QStringLiteral("PCT"))};
}

// The share of yield of --yield-percent, or of --yield-share where a script still spells it so.
NumberArgument yieldPercentOption(const QCommandLineParser &p)
{
    const QString percent = QStringLiteral("yield-percent"), share = QStringLiteral("yield-share");
    if (p.isSet(percent) && p.isSet(share))
        return {0, QStringLiteral("--yield-percent and --yield-share are one option: give one of them.")};
    const QString option = p.isSet(share) ? share : percent;
    if (p.isSet(option) && p.value(option).trimmed().isEmpty())
        return {0, QStringLiteral("--%1 is empty.").arg(option)};
    return yieldPercentArgument(p.value(option), QStringLiteral("--") + option, option == share,
                                QStringLiteral("--yield-percent"));
}

QCommandLineOption materialOption()
{
    return valueOption(QStringLiteral("material"), QStringLiteral("The material, as torvex materials lists it."),
                       QStringLiteral("NAME"));
}

QCommandLineOption jsonOption()
{
    return QCommandLineOption(QStringLiteral("json"), QStringLiteral("Prints one JSON object (as --format json)."));
}

// One flag for every command with a summary line (the batch's count of failed rows, the
// torque's reason for none): the status alone tells then.
QCommandLineOption quietOption()
{
    return QCommandLineOption(QStringLiteral("quiet"),
                              QStringLiteral("Leaves out the summary line on standard error; the exit status still tells."));
}

QCommandLineOption outputOption(const QString &what)
{
    return valueOption(QStringLiteral("output"),
                       QStringLiteral("Writes %1 to FILE instead of standard output: a file whole or not at all, keeping its "
                                      "permissions, a device or FIFO straight into.")
                           .arg(what),
                       QStringLiteral("FILE"));
}

// The value typed for an option; none when the option is left out.
std::optional<QString> required(const QCommandLineParser &p, const QString &option)
{
    if (!p.isSet(option))
        return std::nullopt;
    return p.value(option);
}

// A number option: its default when left out, a fault when given empty.
NumberArgument optionNumber(const QCommandLineParser &p, const QString &option,
                            NumberArgument (*parse)(const QString &, const QString &))
{
    const QString typed = QStringLiteral("--") + option;
    if (p.isSet(option) && p.value(option).trimmed().isEmpty())
        return {0, typed + QStringLiteral(" is empty.")};
    return parse(p.value(option), typed);
}

// Writes `bytes` to the --output file if one is named, else hands them to standard output.
CommandOutput deliver(const QString &command, const QCommandLineParser &p, const QByteArray &bytes)
{
    if (!p.isSet(QStringLiteral("output")) || p.value(QStringLiteral("output")) == QLatin1String("-"))
        return printed(bytes);
    const QString path = p.value(QStringLiteral("output"));
    if (const std::optional<QString> failed = saveFileWhole(path, bytes))
        return failure(command, QStringLiteral("Cannot write %1: %2.").arg(quotedValue(path), *failed));
    return {};
}

// ---- output formats

enum class Format { Text, Csv, Tsv, Json };

QCommandLineOption formatOption(const QString &byDefault)
{
    return valueOption(QStringLiteral("format"),
                       QStringLiteral("The layout of the output: text, csv, tsv or json; %1.").arg(byDefault),
                       QStringLiteral("FORMAT"));
}

// The layout asked for (--format, or --json where the command has it), or the line saying
// what is wrong with it.
struct FormatChoice {
    Format format = Format::Text;
    std::optional<CommandOutput> fault;
};
FormatChoice chosenFormat(const QString &command, const QCommandLineParser &p, Format byDefault, bool jsonFlag = false)
{
    FormatChoice c{jsonFlag ? Format::Json : byDefault, std::nullopt};
    if (!p.isSet(QStringLiteral("format")))
        return c;
    const QString typed = p.value(QStringLiteral("format"));
    static const QVector<std::pair<QString, Format>> names{{QStringLiteral("text"), Format::Text},
                                                           {QStringLiteral("csv"), Format::Csv},
                                                           {QStringLiteral("tsv"), Format::Tsv},
                                                           {QStringLiteral("json"), Format::Json}};
    const auto named = std::find_if(names.begin(), names.end(), [&typed](const auto &n) {
        return typed.trimmed().compare(n.first, Qt::CaseInsensitive) == 0;
    });
    if (named == names.end())
        c.fault = failure(command, QStringLiteral("--format %1 is none of text, csv, tsv and json.").arg(quotedValue(typed)));
    else if (jsonFlag && named->second != Format::Json)
        c.fault = failure(command, QStringLiteral("--json and --format %1 ask for two layouts; give one.").arg(named->first));
    else
        c.format = named->second;
    return c;
}

// --units: the system whose units are shown beside a thread's own (inch or metric); none
// where it is not given.
QCommandLineOption unitsOption()
{
    return valueOption(QStringLiteral("units"),
                       QStringLiteral("inch or metric: the system whose units are shown beside the thread's own (by "
                                      "default the thread's alone: in., lbf, in-lb and ft-lb for UNC, UNF and UNEF; "
                                      "mm, N and N\u00b7m for M and MF)."),
                       QStringLiteral("SYSTEM"));
}
struct UnitsChoice {
    std::optional<ThreadSystem> system;
    std::optional<CommandOutput> fault;
};
UnitsChoice chosenUnits(const QString &command, const QCommandLineParser &p)
{
    UnitsChoice c;
    if (!p.isSet(QStringLiteral("units")))
        return c;
    const QString typed = p.value(QStringLiteral("units")).trimmed();
    if (typed.compare(QLatin1String("inch"), Qt::CaseInsensitive) == 0)
        c.system = ThreadSystem::Unified;
    else if (typed.compare(QLatin1String("metric"), Qt::CaseInsensitive) == 0)
        c.system = ThreadSystem::Metric;
    else
        c.fault = failure(command, QStringLiteral("--units %1 is neither inch nor metric.").arg(quotedValue(typed)));
    return c;
}

// Rows of cells as RFC 4180 CSV (CRLF line ends, as every CSV the program writes) or as
// tab-separated lines (LF, as the chart's copy for a spreadsheet).
QByteArray delimited(const QVector<QStringList> &rows, Format format)
{
    const bool csv = format == Format::Csv;
    QString out;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells << (csv ? csvField(cell) : tsvField(cell));
        out += cells.join(csv ? QLatin1Char(',') : QLatin1Char('\t')) + (csv ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }
    return out.toUtf8();
}

// A value as a cell: a number as printed in the JSON (no thousands commas), words as they are,
// a list of words joined by "; ", nothing for null.
QString cellText(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isArray()) {
        QStringList parts;
        for (const QJsonValue &e : v.toArray())
            parts << cellText(e);
        return parts.join(QStringLiteral("; "));
    }
    return v.toString();
}

// A list of records (threads, materials) in a layout other than text: a header row and a row
// a record; or one JSON object with the records under `listKey` and the unit of each of
// their keys under "units".
struct Column {
    QString key;    // the JSON key
    QString header; // the CSV header, its unit in brackets
    QJsonValue unit;
};
constexpr int kListJsonSchema = 2; // 2: the units under the list's key
QByteArray recordList(Format format, const QString &listKey, const QVector<Column> &columns, const QVector<QJsonArray> &rows)
{
    if (format == Format::Json) {
        QJsonArray list;
        QJsonObject units;
        for (const Column &c : columns)
            units.insert(c.key, c.unit);
        for (const QJsonArray &row : rows) {
            QJsonObject o;
            for (int i = 0; i < columns.size(); ++i)
                o.insert(columns[i].key, row[i]);
            list << o;
        }
        // The units by the same path as the values: under the list's key, as the chart's rows.
        return QJsonDocument(QJsonObject{{QStringLiteral("schema"), kListJsonSchema},
                                         {listKey, list},
                                         {QStringLiteral("units"), QJsonObject{{QStringLiteral("schema"), QJsonValue()}, {listKey, units}}}})
            .toJson(QJsonDocument::Indented);
    }
    QVector<QStringList> cells{{}};
    for (const Column &c : columns)
        cells.front() << c.header;
    for (const QJsonArray &row : rows) {
        cells << QStringList();
        for (const QJsonValue &v : row)
            cells.back() << cellText(v);
    }
    return delimited(cells, format);
}

// ---- torque

// The layout of `torque --json`: raised when a key is renamed, removed or changes its meaning
// (1 was the layout without units, whose objects could be null).
constexpr int kTorqueJsonSchema = 2;

// A number as the window shows it, so the JSON carries no digit the window does not (904.6,
// not 904.6125000000001): a worked-out value to 4 significant digits and its whole digits,
// an input as the calculation holds it. The rounded value prints shortest-round-trip.
double shownResult(double v) { return groupThousands(formatResult(v, 4)).remove(QLatin1Char(',')).toDouble(); }
double shownInput(double v) { return formatNumber(v).toDouble(); }
// A stored strength as it is shown in `unit`: as stored in its own unit, converted to four
// significant digits (class 8.8's 640 MPa is 92.82 ksi).
double shownStrength(const Strength &s, StrengthUnit unit) { return strengthNumberText(s, unit).toDouble(); }

// A JSON object built with, key for key, the unit of each value: the unit's text for a
// number ("1" for a pure number, a factor), null for words, yes-or-no and lists of words, and
// for a nested object an object of its keys. So `units` always names every key, and every
// object is there whether or not its numbers are known (then they are null). The keys keep
// the order they were given in, for the columns of a CSV.
struct WithUnits {
    struct Entry {
        QString key;
        QJsonValue value;
        QJsonValue unit;
        std::shared_ptr<WithUnits> object; // a nested object instead of a value
    };
    QVector<Entry> entries;

    WithUnits &number(const QString &key, const std::optional<double> &v, const QString &unit)
    {
        entries.append({key, v ? QJsonValue(*v) : QJsonValue(), unit, nullptr});
        return *this;
    }
    WithUnits &other(const QString &key, const QJsonValue &v)
    {
        entries.append({key, v, QJsonValue(), nullptr});
        return *this;
    }
    WithUnits &object(const QString &key, const WithUnits &o)
    {
        entries.append({key, QJsonValue(), QJsonValue(), std::make_shared<WithUnits>(o)});
        return *this;
    }
    QJsonObject values() const
    {
        QJsonObject out;
        for (const Entry &e : entries)
            out.insert(e.key, e.object ? QJsonValue(e.object->values()) : e.value);
        return out;
    }
    QJsonObject units() const
    {
        QJsonObject out;
        for (const Entry &e : entries)
            out.insert(e.key, e.object ? QJsonValue(e.object->units()) : e.unit);
        return out;
    }
    // One header row and one row of values: nested keys as "clampLoad.lbf", each header with
    // its unit in brackets where it has one ("clampLoad.lbf (lbf)").
    void flatten(const QString &prefix, QStringList &headers, QStringList &cells) const
    {
        for (const Entry &e : entries) {
            if (e.object) {
                e.object->flatten(prefix + e.key + QLatin1Char('.'), headers, cells);
                continue;
            }
            const bool shownUnit = e.unit.isString() && e.unit.toString() != QLatin1String("1");
            headers << (shownUnit ? QStringLiteral("%1 (%2)").arg(prefix + e.key, e.unit.toString()) : prefix + e.key);
            cells << cellText(e.value);
        }
    }
};

std::optional<double> shown(const std::optional<double> &v, double (*round)(double))
{
    return v ? std::optional<double>(round(*v)) : std::nullopt;
}

// A torque in in-lb, ft-lb and N·m; the inch units null where `inchUnits` leaves them out (a
// metric bolt without --units inch).
WithUnits torqueObject(const std::optional<Torque> &t, bool inchUnits = true)
{
    const auto part = [&t](double Torque::*unit) {
        return t ? std::optional<double>(shownResult((*t).*unit)) : std::nullopt;
    };
    const auto inch = [&](double Torque::*unit) { return inchUnits ? part(unit) : std::nullopt; };
    WithUnits o;
    o.number(QStringLiteral("inLb"), inch(&Torque::inLb), QStringLiteral("in-lb"))
        .number(QStringLiteral("ftLb"), inch(&Torque::ftLb), QStringLiteral("ft-lb"))
        .number(QStringLiteral("nm"), part(&Torque::nm), QStringLiteral("N·m"));
    return o;
}

QString sizeRangeKey(SizeRange r)
{
    switch (r) {
    case SizeRange::InRange:
        return QStringLiteral("inside");
    case SizeRange::BelowRange:
        return QStringLiteral("below");
    case SizeRange::AboveRange:
        return QStringLiteral("above");
    case SizeRange::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString lineValue(const QVector<JointLine> &lines, JointItem item)
{
    for (const JointLine &l : lines)
        if (l.item == item)
            return l.value;
    return QString();
}

// A bolt's values as Joint Details works them, each in its thread's unit (in., sq. in., ksi,
// lbf for an inch bolt; mm, mm^2, MPa, N for a metric one), which `units` names; the texts
// are Joint Details' own lines. `otherUnits` adds the other system's: an inch bolt's clamp
// load in N, a metric bolt's loads and torques in lbf, in-lb and ft-lb (null otherwise).
// A metric bolt has the inch bolt's keys in their order, so a CSV of either has one layout.
WithUnits torqueValues(const BoltTorque &bolt, bool otherUnits)
{
    const JointDetails &d = bolt.details;
    const JointInputs &in = d.inputs;
    const bool metric = in.system == ThreadSystem::Metric;
    const QVector<JointLine> lines = jointDetailsLines(d, otherUnits ? OtherUnits::Beside : OtherUnits::None);
    const QString percent = QStringLiteral("%"), nm = QStringLiteral("N·m");
    const QString length = metric ? QStringLiteral("mm") : QStringLiteral("in.");
    const QString stress = metric ? QStringLiteral("MPa") : QStringLiteral("ksi");
    const QString load = metric ? QStringLiteral("N") : QStringLiteral("lbf");
    // A strength in the thread's unit: as stored in its own, converted to four significant digits.
    const auto strength = [metric](const Strength &s) { return shownStrength(s, metric ? StrengthUnit::MPa : StrengthUnit::Ksi); };
    const auto inThreadUnits = [metric](const std::optional<double> &lbf) {
        return lbf ? std::optional<double>(shownResult(metric ? *lbf * kNewtonsPerPound : *lbf)) : std::nullopt;
    };
    const bool inchUnits = !metric || otherUnits;
    QJsonArray warnings;
    for (const QString &w : jointWarnings(d))
        warnings << w;
    const bool rangeKnown = in.sizeRange != SizeRange::Unknown;
    // An end in the thread's unit: a metric class's mm as stored, in inches to four significant
    // digits (a conversion adds no digits the standard gave); an inch grade's in. as stored, in
    // mm to the hundredth as the size range sentence gives it.
    const auto rangeEnd = [&](bool maxEnd) -> std::optional<double> {
        if (!rangeKnown)
            return std::nullopt;
        const MaterialProperties &own = *in.applying.own;
        const double inches = maxEnd ? in.maxDia : in.minDia;
        if (own.metric)
            return metric ? shownInput(decimalValue(maxEnd ? own.ownMaxDia() : own.ownMinDia())) : shownResult(inches);
        return metric ? sizeRangeEndMm(inches) : shownInput(inches);
    };
    WithUnits sizeRange;
    sizeRange
        .other(QStringLiteral("check"), in.propertiesProblem.isEmpty() ? sizeRangeKey(in.sizeRange) : QStringLiteral("unknown"))
        .other(QStringLiteral("text"), lineValue(lines, JointItem::SizeRange))
        .number(QStringLiteral("minDia"), rangeEnd(false), length)
        .number(QStringLiteral("maxDia"), rangeEnd(true), length)
        // Whose values hold for this size, in the chart's words, and the record's name.
        .other(QStringLiteral("values"), chartSizeRangeText(in.applying))
        .other(QStringLiteral("record"), in.applying.record ? QJsonValue(in.applying.record->name) : QJsonValue());
    WithUnits recommended;
    // The main window's number, with the words Joint Details gives it (the yield it is
    // worked from where another record's values hold) and whether it holds for the size.
    const QString shownUnit = bolt.shown.unit == TorqueUnit::FootPounds   ? QStringLiteral("ft-lb")
                              : bolt.shown.unit == TorqueUnit::InchPounds ? QStringLiteral("in-lb")
                                                                          : nm;
    recommended.number(QStringLiteral("value"), bolt.shown.wholeNumber, shownUnit)
        .other(QStringLiteral("unit"), shownUnit)
        .other(QStringLiteral("text"), lineValue(lines, JointItem::ShownTorque))
        .number(QStringLiteral("yieldStrength"), strength(bolt.materialYield), stress)
        .other(QStringLiteral("holdsForThisSize"), shownTorqueHolds(d));
    WithUnits clampLoad;
    const std::optional<double> newtons =
        (metric || otherUnits) && d.clampLoadLbf ? std::optional<double>(*d.clampLoadLbf * kNewtonsPerPound) : std::nullopt;
    clampLoad.number(QStringLiteral("lbf"), inchUnits ? shown(d.clampLoadLbf, shownResult) : std::nullopt, QStringLiteral("lbf"))
        .number(QStringLiteral("kN"), shown(d.clampLoadKN, shownResult), QStringLiteral("kN"))
        .number(QStringLiteral("N"), shown(newtons, shownResult), QStringLiteral("N"));
    const auto band = [&](double PreloadBand::*end) {
        return d.preload ? inThreadUnits((*d.preload).*end) : std::nullopt;
    };
    WithUnits preload;
    preload.number(QStringLiteral("min"), band(&PreloadBand::min), load).number(QStringLiteral("max"), band(&PreloadBand::max), load);

    WithUnits o;
    o.other(QStringLiteral("schema"), kTorqueJsonSchema)
        .other(QStringLiteral("thread"), in.designation)
        .number(QStringLiteral("basicMajorDia"), shownInput(metric ? in.threadMajorDia : in.basicMajorDia), length)
        .number(QStringLiteral("tensileStressArea"), shownInput(metric ? in.threadStressArea : in.tensileStressArea),
                metric ? QStringLiteral("mm^2") : QStringLiteral("sq. in."))
        .other(QStringLiteral("material"), in.materialName)
        // The material table's, as the main window shows it; and the one Joint Details works
        // from, none where no record's values hold for the size.
        .number(QStringLiteral("materialYieldStrength"), strength(bolt.materialYield), stress)
        .number(QStringLiteral("yieldStrength"), in.yieldStrength > 0 ? std::optional<double>(strength(in.yield)) : std::nullopt, stress)
        .number(QStringLiteral("nutFactor"), shownInput(in.nutFactor), QStringLiteral("1"))
        // Percentages say so in their keys; the "Share" keys hold the same per cent, for the
        // scripts that read them.
        .number(QStringLiteral("yieldPercent"), shownInput(in.yieldShare * 100), percent)
        .number(QStringLiteral("yieldShare"), shownInput(in.yieldShare * 100), percent)
        .object(QStringLiteral("recommendedTorque"), recommended)
        .object(QStringLiteral("clampLoad"), clampLoad)
        .object(QStringLiteral("torque"), torqueObject(d.torque, inchUnits))
        .object(QStringLiteral("sizeRange"), sizeRange)
        .number(QStringLiteral("proofStrength"),
                in.proofStrength && in.applying.record ? std::optional<double>(strength(in.applying.record->proof())) : std::nullopt, stress)
        .number(QStringLiteral("proofPercent"), shown(d.proofPercent, shownResult), percent)
        .number(QStringLiteral("proofShare"), shown(d.proofPercent, shownResult), percent)
        .object(QStringLiteral("chartTorque"), torqueObject(d.torqueAt75PercentProof, inchUnits))
        .other(QStringLiteral("method"), lineValue(lines, JointItem::Method))
        .number(QStringLiteral("torqueTolerance"), shownInput(in.torqueTolerance),
                in.toleranceUnit == ToleranceUnit::Percent        ? percent
                : in.toleranceUnit == ToleranceUnit::NewtonMetres ? nm
                                                                  : QStringLiteral("in-lb"))
        .object(QStringLiteral("preload"), preload)
        .number(QStringLiteral("preloadMaxYieldPercent"), shown(d.preloadMaxYieldPercent, shownResult), percent)
        .number(QStringLiteral("preloadMaxYieldShare"), shown(d.preloadMaxYieldPercent, shownResult), percent)
        .other(QStringLiteral("warnings"), warnings)
        .other(QStringLiteral("propertiesProblem"), in.propertiesProblem.isEmpty() ? QJsonValue() : QJsonValue(in.propertiesProblem));
    return o;
}

// The values beside their units, as one JSON object.
QByteArray jsonWithUnits(const WithUnits &o)
{
    QJsonObject out = o.values();
    out.insert(QStringLiteral("units"), o.units());
    return QJsonDocument(out).toJson(QJsonDocument::Indented);
}

// The nut factor and the share of yield, as torque and chart both take them: the nut
// factor's fault is told first, as the options are listed.
struct BoltFactors {
    NumberArgument nutFactor, yieldShare;
    QString error() const { return !nutFactor.error.isEmpty() ? nutFactor.error : yieldShare.error; }
};

BoltFactors boltFactors(const QCommandLineParser &p)
{
    return {optionNumber(p, QStringLiteral("nut-factor"), nutFactorArgument), yieldPercentOption(p)};
}

CommandOutput runTorque(const QString &dataDir, const QCommandLineParser &p, const Streams &)
{
    const QString command = QStringLiteral("torque");
    const std::optional<QString> thread = required(p, QStringLiteral("thread"));
    if (!thread)
        return failure(command, QStringLiteral("--thread is missing; torvex threads lists the designations."));
    const std::optional<QString> material = required(p, QStringLiteral("material"));
    if (!material)
        return failure(command, QStringLiteral("--material is missing; torvex materials lists the names."));
    const BoltFactors factors = boltFactors(p);
    if (!factors.error().isEmpty())
        return failure(command, factors.error());

    const FormatChoice format = chosenFormat(command, p, Format::Text, p.isSet(QStringLiteral("json")));
    if (format.fault)
        return *format.fault;
    const UnitsChoice units = chosenUnits(command, p);
    if (units.fault)
        return *units.fault;

    const BoltTorque bolt = boltTorque(readBoltTables(dataDir), *thread, *material, factors.nutFactor.value,
                                       factors.yieldShare.value);
    if (!bolt.error.isEmpty())
        return failure(command, bolt.error);
    // The thread's own units always; the other system's beside them where --units names it.
    const bool otherUnits = units.system && *units.system != bolt.details.inputs.system;
    CommandOutput out;
    if (format.format == Format::Text) {
        // Joint Details' own text, as its Copy gives it.
        out = printed(jointDetailsText(bolt.details, otherUnits ? OtherUnits::Beside : OtherUnits::None).toUtf8());
    } else {
        const WithUnits values = torqueValues(bolt, otherUnits);
        if (format.format == Format::Json) {
            out = printed(jsonWithUnits(values));
        } else {
            QStringList headers, cells;
            values.flatten(QString(), headers, cells);
            out = printed(delimited({headers, cells}, format.format));
        }
    }
    // The values that could be worked out are shown; a bolt without a torque is the batch's
    // error row, and its summary line says why.
    const QString noTorque = noTorqueReason(bolt);
    if (!noTorque.isEmpty()) {
        out.status = kStatusCheckFailed;
        if (!p.isSet(QStringLiteral("quiet")))
            out.err = failure(command, noTorque).err;
    }
    return out;
}

// ---- chart

// The chart in each layout: the window's Export (CSV), its copy for a spreadsheet (tab-
// separated), its printed lines (text), or one JSON object of its rows.
constexpr int kChartJsonSchema = 1;

// The JSON key of a chart column; its unit is the one its header gives in brackets.
QString chartKey(ChartColumn c)
{
    switch (c) {
    case ChartColumn::Designation: return QStringLiteral("designation");
    case ChartColumn::BasicMajorDia: return QStringLiteral("basicMajorDia");
    case ChartColumn::ThreadsPerInch: return QStringLiteral("threadsPerInch");
    case ChartColumn::TensileStressArea: return QStringLiteral("tensileStressArea");
    case ChartColumn::ClampLoad: return QStringLiteral("clampLoad");
    case ChartColumn::TorqueFtLb: return QStringLiteral("torqueFtLb");
    case ChartColumn::TorqueInLb: return QStringLiteral("torqueInLb");
    case ChartColumn::TorqueNm: return QStringLiteral("torqueNm");
    case ChartColumn::Recommended: return QStringLiteral("recommendedTorque");
    case ChartColumn::SizeRange: return QStringLiteral("sizeRange");
    case ChartColumn::Check: return QStringLiteral("check");
    }
    return QString();
}

QByteArray chartJson(const TorqueChart &chart)
{
    const QVector<QStringList> cells = chart.exportCells();
    const QStringList &headers = cells.front();
    // The export's columns: the shown ones, the Recommended Torque's unit beside its number.
    QStringList keys, units;
    // A metric series' third column is its pitch in mm, not a count per inch.
    const bool metric = seriesInfo(chart.inputs.series).system == ThreadSystem::Metric;
    for (ChartColumn c : chart.columns()) {
        keys << (metric && c == ChartColumn::ThreadsPerInch ? QStringLiteral("pitch") : chartKey(c));
        if (c == ChartColumn::Recommended)
            keys << QStringLiteral("recommendedTorqueUnit");
    }
    for (const QString &h : headers) {
        const qsizetype open = h.lastIndexOf(QStringLiteral(" ("));
        units << (open > 0 && h.endsWith(QLatin1Char(')')) ? h.mid(open + 2).chopped(1) : QString());
    }
    // A column is a number where every cell of it that is not empty reads as one.
    QVector<bool> numeric(headers.size(), true);
    for (int r = 1; r < cells.size(); ++r)
        for (int c = 0; c < headers.size(); ++c) {
            bool ok = cells[r][c].isEmpty();
            if (!ok)
                cells[r][c].toDouble(&ok);
            numeric[c] = numeric[c] && ok;
        }
    QJsonArray rows;
    for (int r = 1; r < cells.size(); ++r) {
        QJsonObject row;
        for (int c = 0; c < headers.size(); ++c)
            row.insert(keys[c], cells[r][c].isEmpty() ? QJsonValue() : numeric[c] ? QJsonValue(cells[r][c].toDouble()) : QJsonValue(cells[r][c]));
        rows << row;
    }
    // The Recommended Torque's unit is its row's own (in-lb or ft-lb, as the main window
    // shows it), given beside it: none for the column.
    QJsonObject rowUnits;
    for (int c = 0; c < headers.size(); ++c)
        // Threads per inch is a count per inch, as the thread list gives it: its header has no
        // unit in brackets.
        rowUnits.insert(keys[c], !numeric[c] || keys[c] == QLatin1String("recommendedTorque") ? QJsonValue()
                                 : keys[c] == QLatin1String("threadsPerInch")                ? QJsonValue(QStringLiteral("1/in."))
                                 : units[c].isEmpty()                                        ? QJsonValue(QStringLiteral("1"))
                                                                                             : QJsonValue(units[c]));
    const QString notes = chart.notes();
    const QJsonObject o{{QStringLiteral("schema"), kChartJsonSchema},
                        {QStringLiteral("heading"), chart.heading()},
                        {QStringLiteral("notes"), notes.isEmpty() ? QJsonValue() : QJsonValue(notes)},
                        {QStringLiteral("rows"), rows},
                        {QStringLiteral("units"), QJsonObject{{QStringLiteral("schema"), QJsonValue()},
                                                              {QStringLiteral("heading"), QJsonValue()},
                                                              {QStringLiteral("notes"), QJsonValue()},
                                                              {QStringLiteral("rows"), rowUnits}}}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

QByteArray chartOutput(const TorqueChart &chart, Format format)
{
    switch (format) {
    case Format::Csv:
        return chartCsv(chart);
    case Format::Tsv:
        return chartTabText(chart).toUtf8();
    case Format::Json:
        return chartJson(chart);
    case Format::Text:
        break;
    }
    return (chartPrintLines(chart, 0).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

CommandOutput runChart(const QString &dataDir, const QCommandLineParser &p, const Streams &)
{
    const QString command = QStringLiteral("chart");
    const std::optional<QString> seriesName = required(p, QStringLiteral("series"));
    if (!seriesName)
        return failure(command, QStringLiteral("--series is missing: %1.").arg(seriesNames(QStringLiteral("or"))));
    // The chart window's list holds every series, the metric ones too.
    const std::optional<Series> series = seriesByName(*seriesName);
    if (!series)
        return failure(command, QStringLiteral("--series %1 is none of %2.")
                                    .arg(quotedValue(*seriesName), seriesNames(QStringLiteral("and"))));
    // As the window's Units choice: inch beside a metric series adds its torques in ft-lb and
    // in-lb; a Unified series' chart is in inches alone, its torques in all three units.
    const UnitsChoice units = chosenUnits(command, p);
    if (units.fault)
        return *units.fault;
    const ThreadSystem system = seriesInfo(*series).system;
    if (units.system == ThreadSystem::Metric && system == ThreadSystem::Unified)
        return failure(command, QStringLiteral("--units metric is for a metric series (M, MF): the chart of a Unified "
                                               "series is in inches, its torques in ft-lb, in-lb and N·m."));
    const std::optional<QString> materialName = required(p, QStringLiteral("material"));
    if (!materialName)
        return failure(command, QStringLiteral("--material is missing; torvex materials lists the names."));
    ChartBasis basis = ChartBasis::PercentOfYield;
    if (p.isSet(QStringLiteral("basis"))) {
        const QString b = p.value(QStringLiteral("basis")).trimmed();
        if (b.compare(QStringLiteral("proof"), Qt::CaseInsensitive) == 0)
            basis = ChartBasis::SeventyFivePercentOfProof;
        else if (b.compare(QStringLiteral("yield"), Qt::CaseInsensitive) != 0)
            return failure(command, QStringLiteral("--basis %1 is neither yield nor proof.").arg(quotedValue(b)));
    }
    const BoltFactors factors = boltFactors(p);
    if (!factors.error().isEmpty())
        return failure(command, factors.error());
    // The chart of proof loads every bolt to 75 % of the proof strength: a share would be ignored.
    if (basis == ChartBasis::SeventyFivePercentOfProof && p.isSet(QStringLiteral("yield-share")))
        return failure(command, QStringLiteral("--yield-share is not used with --basis proof, which loads every bolt to 75 % "
                                               "of the proof strength; leave one of them out."));
    const FormatChoice format = chosenFormat(command, p, Format::Csv);
    if (format.fault)
        return *format.fault;

    const MaterialRead materials = readMaterialTable(dataDir);
    if (materials.error)
        return failure(command, materials.error->message());
    const MaterialRecord *material = lastMaterialNamed(materials.records, materialName->trimmed());
    if (!material)
        return failure(command,
                       unknownMaterialMessage(*materialName));

    ChartInputs in;
    in.series = *series;
    in.basis = basis;
    in.inchColumns = system == ThreadSystem::Metric && units.system == ThreadSystem::Unified;
    in.materialName = material->name;
    in.yieldStrength = material->yieldStrength;
    in.yieldMpa = material->yieldMpa;
    in.nutFactor = factors.nutFactor.value;
    in.yieldShare = factors.yieldShare.value;
    // As the chart window does: a bad property file leaves the size ranges and proof unknown.
    const MaterialPropertiesRead properties = readMaterialProperties(dataDir, materials);
    if (!properties.error)
        in.records = MaterialSizeRecords(properties.records, material->name);
    // The window's words name its control; the command names its option.
    if (basis == ChartBasis::SeventyFivePercentOfProof && !chartHasProofStrength(in))
        return failure(command, noProofStrengthMessage(in.materialName, QStringLiteral("--basis yield charts it")));
    const TorqueChart chart = buildTorqueChart(in, dataDir);
    if (chart.rows.isEmpty())
        return failure(command, chart.message);
    return deliver(command, p, chartOutput(chart, format.format));
}

// ---- batch


// --delimiter as typed: one of the characters a spreadsheet saves with, or its name.
std::optional<char> delimiterOption(const QString &typed)
{
    const QString t = typed.trimmed().toLower();
    if (t == QLatin1String(",") || t == QLatin1String("comma"))
        return ',';
    if (t == QLatin1String(";") || t == QLatin1String("semicolon"))
        return ';';
    if (t == QLatin1String("\t") || t == QLatin1String("tab") || typed == QLatin1String("\t"))
        return '\t';
    if (t == QLatin1String("|") || t == QLatin1String("pipe"))
        return '|';
    return std::nullopt;
}

CommandOutput runBatchCommand(const QString &dataDir, const QCommandLineParser &p, const Streams &streams)
{
    const QString command = QStringLiteral("batch");
    if (p.positionalArguments().isEmpty())
        return failure(command, QStringLiteral("No batch file is given (FILE.csv, or - for standard input)."));
    BatchOptions options;
    if (p.isSet(QStringLiteral("delimiter"))) {
        const std::optional<char> d = delimiterOption(p.value(QStringLiteral("delimiter")));
        if (!d)
            return failure(command, QStringLiteral("--delimiter %1 is none of comma, semicolon, tab and pipe (\",\" \";\" \"|\").")
                                        .arg(quotedValue(p.value(QStringLiteral("delimiter")))));
        options.delimiter = *d;
    }
    if (p.isSet(QStringLiteral("digits"))) {
        bool ok = false;
        const int digits = p.value(QStringLiteral("digits")).trimmed().toInt(&ok);
        // Never fewer than the windows show; more than 15 a double does not hold.
        if (!ok || digits < kTorqueDigits || digits > 15)
            return failure(command, QStringLiteral("--digits %1 is not a whole number from %2 to 15.")
                                        .arg(quotedValue(p.value(QStringLiteral("digits"))))
                                        .arg(kTorqueDigits));
        options.digits = digits;
    }
    if (p.isSet(QStringLiteral("format"))) {
        const QString f = p.value(QStringLiteral("format")).trimmed().toLower();
        if (f == QLatin1String("json"))
            options.json = true;
        else if (f != QLatin1String("csv"))
            return failure(command, QStringLiteral("--format %1 is neither csv nor json.").arg(quotedValue(p.value(QStringLiteral("format")))));
    }
    const UnitsChoice units = chosenUnits(command, p);
    if (units.fault)
        return *units.fault;
    options.units = units.system;
    CommandInput input(p.positionalArguments().front(), streams.in, kMaxInputBytes, QStringLiteral("a batch file"));
    if (!input.fault().isEmpty())
        return failure(command, QStringLiteral("%1: %2.").arg(input.name(), input.fault()));
    const BatchSource source = [&input] { return input.read(); };

    // To standard output the rows go as they are worked out, so memory stays flat however
    // long the batch; to a file they are held, for the file is written whole or not at all.
    const bool toFile = p.isSet(QStringLiteral("output")) && p.value(QStringLiteral("output")) != QLatin1String("-");
    QIODevice *stream = toFile ? nullptr : streams.out;
    QByteArray held;
    bool writeFailed = false;
    int writeErrno = 0;
    const BatchSink sink = [&](QByteArrayView bytes) {
        if (!stream) {
            held += bytes;
            return true;
        }
        errno = 0;
        writeFailed = stream->write(bytes.data(), bytes.size()) != bytes.size();
        if (writeFailed)
            writeErrno = errno;
        return !writeFailed;
    };
    BatchResult result;
    try {
        result = streamBatch(readBoltTables(dataDir), source, sink, input.name(), options);
    } catch (const std::bad_alloc &) {
        return failure(command, QStringLiteral("%1: there is not memory enough for it.").arg(input.name()));
    }
    // A reader that has read enough (head, a pager closed) ends the batch quietly, as the
    // other commands end there; any other failed write is told, with no summary of rows
    // that were never written.
    if (writeFailed && writeErrno == EPIPE)
        return {kStatusClosedPipe, QByteArray(), QByteArray()};
    if (writeFailed)
        return failure(command, QStringLiteral("standard output could not be written%1.")
                                    .arg(writeErrno ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(writeErrno)) : QString()));
    if (!input.fault().isEmpty())
        return failure(command, QStringLiteral("%1: %2.").arg(input.name(), input.fault()));
    if (!result.error.isEmpty())
        return failure(command, result.error);
    CommandOutput out = deliver(command, p, held);
    if (out.status != kStatusOk)
        return out;
    if (result.failed > 0) {
        out.status = kStatusCheckFailed;
        if (!p.isSet(QStringLiteral("quiet")))
            out.err = (result.bolts == 1
                           ? QStringLiteral("torvex batch: The bolt could not be worked out; its Error column says why.\n")
                           : QStringLiteral("torvex batch: %1 of %2 bolts could not be worked out; their Error column says why.\n")
                                 .arg(result.failed)
                                 .arg(result.bolts))
                          .toUtf8();
    }
    return out;
}

// ---- analyse

CommandOutput runAnalyseCommand(const QString &dataDir, const QCommandLineParser &p, const Streams &streams)
{
    if (p.positionalArguments().isEmpty())
        return failure(QStringLiteral("analyse"), QStringLiteral("No joint file is given (FILE.%1).").arg(jointFileSuffix()));
    const AnalyseOutput done = runAnalyse(dataDir, p.positionalArguments().front(), p.isSet(QStringLiteral("json")), streams.in);
    // Its message as every command's: one line after "torvex analyse:", whatever the path holds.
    if (done.status == kStatusBadInput && !done.err.isEmpty())
        return failure(QStringLiteral("analyse"), QString::fromUtf8(done.err).trimmed());
    return {done.status, done.out, done.err};
}

// ---- tension-test

// A value option of the torque-tension test: given, a plain decimal, above 0 and at most `max`.
std::optional<double> testInput(const QCommandLineParser &p, const QString &option, const QString &what,
                                double max, const QString &unit, QString &error)
{
    const QString typed = QStringLiteral("--") + option;
    if (!p.isSet(option)) {
        error = QStringLiteral("%1 is missing: %2, in %3.").arg(typed, what, unit);
        return std::nullopt;
    }
    const QString text = p.value(option);
    // Letters outside Latin-1 become '?', which no number holds.
    const std::optional<double> v = plainDecimalValue(text.toLatin1());
    if (!v)
        error = QStringLiteral("%1 %2 is not a number.").arg(typed, quotedValue(text));
    else if (!(*v > 0 && *v <= max))
        error = QStringLiteral("%1 %2 must lie above 0 and at most %3 %4.")
                    .arg(typed, quotedValue(text.trimmed()), formatResult(max, 1), unit);
    else
        return v;
    return std::nullopt;
}

CommandOutput runTensionTest(const QString &, const QCommandLineParser &p, const Streams &)
{
    const QString command = QStringLiteral("tension-test");
    if (p.positionalArguments().isEmpty())
        return failure(command, QStringLiteral("No file of preloads is given (FILE.csv, one preload a line)."));
    QString error;
    const std::optional<double> torque = testInput(p, QStringLiteral("torque"), QStringLiteral("the effective torque of the tests"),
                                                   kMaxTestTorqueInLb, QStringLiteral("in-lb"), error);
    if (!torque)
        return failure(command, error);
    const std::optional<double> diameter = testInput(p, QStringLiteral("diameter"), QStringLiteral("the nominal bolt diameter"),
                                                     kMaxTestDiameterIn, QStringLiteral("in."), error);
    if (!diameter)
        return failure(command, error);
    const TensionTestStatistics stats = tensionTestOfFile(p.positionalArguments().front(), {*torque, *diameter});
    if (!stats.error.isEmpty())
        return failure(command, stats.error);
    if (p.isSet(QStringLiteral("json")))
        return printed(QJsonDocument(tensionTestJson(stats)).toJson(QJsonDocument::Indented));
    return printed(tensionTestText(stats).toUtf8());
}

// ---- threads and materials

CommandOutput runThreads(const QString &dataDir, const QCommandLineParser &p, const Streams &)
{
    const QString command = QStringLiteral("threads");
    const FormatChoice format = chosenFormat(command, p, Format::Text);
    if (format.fault)
        return *format.fault;
    QVector<Series> wanted;
    for (const SeriesInfo &info : kSeriesTable)
        wanted << info.series;
    if (p.isSet(QStringLiteral("series"))) {
        const std::optional<Series> s = seriesByName(p.value(QStringLiteral("series")));
        if (!s)
            return failure(command, QStringLiteral("--series %1 is none of %2.")
                                        .arg(quotedValue(p.value(QStringLiteral("series"))), seriesNames(QStringLiteral("and"))));
        wanted = {*s};
    }
    // The columns of the systems listed, each in its own units: a Unified thread's in inches,
    // a metric one's in mm, its pitch in place of threads per inch; a row leaves the other
    // system's empty.
    bool inch = false, metric = false;
    for (Series s : wanted)
        (seriesInfo(s).system == ThreadSystem::Metric ? metric : inch) = true;
    QString out;
    QVector<QJsonArray> rows;
    for (Series s : wanted) {
        const ThreadLoad load = loadThreadTable(dataDir, s);
        if (load.error) {
            CommandOutput bad = failure(command, load.error->message());
            bad.out = out.toUtf8();
            return bad;
        }
        const bool isMetric = seriesInfo(s).system == ThreadSystem::Metric;
        for (const QString &d : load.table.designations()) {
            out += d + QLatin1Char('\n');
            const ThreadRecord &t = *load.table.lastWith(d);
            QJsonArray row{d, seriesShortName(s)};
            const auto of = [&t](ThreadField f) { return QJsonValue(shownInput(decimalValue(t.value(f)))); };
            if (inch)
                for (ThreadField f : {BasicMajorDia, ThreadsPerInch, TensileStressArea})
                    row << (isMetric ? QJsonValue() : of(f));
            if (metric)
                for (ThreadField f : {BasicMajorDia, ThreadsPerInch, TensileStressArea})
                    row << (isMetric ? of(f) : QJsonValue());
            rows << row;
        }
    }
    if (format.format == Format::Text)
        return printed(out.toUtf8());
    // The chart's words for the thread's own columns.
    const QStringList chart = chartHeaders();
    QVector<Column> columns{{QStringLiteral("designation"), chart[int(ChartColumn::Designation)], QJsonValue()},
                            {QStringLiteral("series"), QStringLiteral("Series"), QJsonValue()}};
    if (inch)
        columns += {{QStringLiteral("basicMajorDia"), chart[int(ChartColumn::BasicMajorDia)], QStringLiteral("in.")},
                    {QStringLiteral("threadsPerInch"), chart[int(ChartColumn::ThreadsPerInch)], QStringLiteral("1/in.")},
                    {QStringLiteral("tensileStressArea"), chart[int(ChartColumn::TensileStressArea)], QStringLiteral("sq. in.")}};
    if (metric)
        columns += {{QStringLiteral("basicMajorDiaMm"), QStringLiteral("Basic Major Diameter (mm)"), QStringLiteral("mm")},
                    {QStringLiteral("pitchMm"), QStringLiteral("Pitch (mm)"), QStringLiteral("mm")},
                    {QStringLiteral("tensileStressAreaMm2"), QStringLiteral("Tensile Stress Area (mm^2)"), QStringLiteral("mm^2")}};
    return printed(recordList(format.format, QStringLiteral("threads"), columns, rows));
}

CommandOutput runMaterials(const QString &dataDir, const QCommandLineParser &p, const Streams &)
{
    const QString command = QStringLiteral("materials");
    const FormatChoice format = chosenFormat(command, p, Format::Text);
    if (format.fault)
        return *format.fault;
    const MaterialRead read = readMaterialTable(dataDir);
    if (read.error)
        return failure(command, read.error->message());
    QString out;
    QVector<QJsonArray> rows;
    for (const QString &name : sortedMaterialNames(read.records)) {
        out += name + QLatin1Char('\n');
        rows << QJsonArray{name, shownStrength(lastMaterialNamed(read.records, name)->yield(), StrengthUnit::Ksi)};
    }
    if (format.format == Format::Text)
        return printed(out.toUtf8());
    return printed(recordList(format.format, QStringLiteral("materials"),
                              {{QStringLiteral("name"), QStringLiteral("Material"), QJsonValue()},
                               {QStringLiteral("yieldStrength"), QStringLiteral("Yield Strength (ksi)"), QStringLiteral("ksi")}},
                              rows));
}

const QVector<Command> &commands()
{
    static const QVector<Command> all{
        {"torque", "The torque of one bolt, as the main window and Joint Details show it.",
         "--thread DESIGNATION --material NAME [options]",
         "Prints the torque the main window shows after Calculate and the values of Joint Details: the "
         "clamp load, the torque in in-lb, ft-lb and N\u00b7m, the size range and proof lines and the "
         "preload scatter of the tightening method Joint Details starts with. A metric thread (M10x1.5, "
         "M10 x 1.5, M10\u00d71.5, or M10 for the coarse pitch) is given in mm, mm^2, MPa, N, kN and "
         "N\u00b7m, the main window's torque in N\u00b7m; --units inch adds lbf, in-lb and ft-lb beside them, "
         "--units metric an inch thread's clamp load in N. Ends with status 1, saying why, "
         "when the bolt has no torque (a size outside its material's records).",
         [] {
             return QList<QCommandLineOption>{
                        valueOption(QStringLiteral("thread"),
                                    QStringLiteral("The thread, as \"1/2-13 UNC\" or \"M10x1.5\"."),
                                    QStringLiteral("DESIGNATION")),
                        materialOption()}
                    + boltOptions()
                    + QList<QCommandLineOption>{unitsOption(), formatOption(QStringLiteral("text by default")), jsonOption(),
                                                quietOption()};
         },
         runTorque, 0},
        {"chart", "The Torque Chart of a series as CSV, as its Export writes it.",
         "--series UNC|UNF|UNEF|M|MF --material NAME [--units inch|metric] [options]",
         "Prints the Torque Chart of every size of the series for the material, byte for byte what the "
         "chart window's Export writes (--format tsv: its copy for a spreadsheet; text: its printed lines). "
         "A metric series is charted in mm, mm^2, N and N\u00b7m; --units inch adds its torques in ft-lb and "
         "in-lb, as the window's Units choice does.",
         [] {
             return QList<QCommandLineOption>{
                        valueOption(QStringLiteral("series"),
                                    QStringLiteral("The series: UNC, UNF or UNEF, or M or MF (Metric Coarse or Fine, in mm, N and N·m)."),
                                    QStringLiteral("SERIES")),
                        materialOption(),
                        valueOption(QStringLiteral("basis"),
                                    QStringLiteral("yield: the share of yield (the default); proof: 75% of the proof strength."),
                                    QStringLiteral("BASIS")),
                        valueOption(QStringLiteral("units"),
                                    QStringLiteral("inch or metric: the system whose units are shown beside the series' "
                                                   "own, as the window's Units choice (by default the series' alone; "
                                                   "inch adds a metric series' torques in ft-lb and in-lb, \"and ft-lb, "
                                                   "in-lb\"; a Unified series has no metric chart)."),
                                    QStringLiteral("SYSTEM"))}
                    + boltOptions()
                    + QList<QCommandLineOption>{formatOption(QStringLiteral("csv by default, as the window's Export writes it")),
                                                outputOption(QStringLiteral("the chart"))};
         },
         runChart, 0},
        {"batch", "The torque of every bolt of a CSV file.", "FILE.csv [options]",
         "Reads one bolt a row: thread, material and, optionally, nut factor K and share of yield. A first "
         "row naming a column is a header and may give them in any order, with other columns beside them: "
         "\"thread\", \"material\", \"nut factor\" or \"K\", and \"yield percent\" or \"yield %\" (\"percent of "
         "yield\", per cent, 50) or \"yield fraction\" (0.5); \"yield share\", the column's old name, is read in "
         "per cent and refuses 1 or less; case, blanks, punctuation and a unit in brackets aside. A "
         "header must name the thread and material columns; a name that looks like a nut factor or share but "
         "is none of these is refused. Without a header the columns are thread, material, K, yield %. Writes "
         "each row again, its cells as written, with the nut factor and share used, its clamp load, torque in "
         "ft-lb, in-lb and N\u00b7m (N and N\u00b7m where the first bolt's thread is metric, or as --units "
         "names them), the recommended torque and its "
         "unit (N\u00b7m for a metric thread), the size range check and an error column; a cell "
         "beginning with =, +, -, @, a tab or a carriage return (a plain number aside) stands behind an "
         "apostrophe. A header delimited by semicolons is found (and then decimal commas are read). FILE - "
         "reads standard input; a pipe or FIFO is read as a file; either is read up to 64 MiB. A NUL byte, a control character or bytes "
         "that are no text refuse the file, as does a row of more than 1024 columns. Ends with status 1 when "
         "a row could not be worked out.",
         [] {
             return QList<QCommandLineOption>{
                 valueOption(QStringLiteral("delimiter"),
                             QStringLiteral("The field delimiter: comma, semicolon, tab or pipe (by default a comma, or "
                                            "a semicolon or tab where the header row has them)."),
                             QStringLiteral("CHAR")),
                 valueOption(QStringLiteral("digits"),
                             QStringLiteral("Significant digits of the results, 4 (as the windows show them) to 15; "
                                            "never fewer than their whole-number digits."),
                             QStringLiteral("N")),
                 valueOption(QStringLiteral("format"),
                             QStringLiteral("csv (the default), or json: one JSON object a row."), QStringLiteral("FORMAT")),
                 valueOption(QStringLiteral("units"),
                             QStringLiteral("inch: every row's clamp load in lbf and torque in ft-lb, in-lb and "
                                            "N\u00b7m, a metric row's converted; metric: every row's in N and "
                                            "N\u00b7m (by default the first bolt's thread's)."),
                             QStringLiteral("SYSTEM")),
                 outputOption(QStringLiteral("the rows")), quietOption()};
         },
         runBatchCommand, 1},
        {"analyse", "The joint analysis of a joint file, with its checks.",
         "FILE.torvexjoint [--json]",
         "Analyses the joint of the file (which it never writes): stiffness, load share, separation, slip, "
         "yield with torsion, fatigue, bearing pressure and thread stripping. Prints every input as used, "
         "defaults filled in, and every result with its unit and check. Ends with status 1 when a check "
         "fails.",
         [] { return QList<QCommandLineOption>{jsonOption()}; },
         runAnalyseCommand, 1},
        {"tension-test", "The statistics of a torque-tension test after NASA-STD-5020B.",
         "FILE.csv --torque T --diameter D [--json]",
         "Reads the preloads (lbf) measured in a torque-tension test at one effective torque: one value a line, "
         "or a table of them (tests by bolts, as NASA-STD-5020B's Table 6) under a first row naming its columns, "
         "with a first column naming the rows (Test 1, Test 2) where every row names itself there or the first "
         "row leaves that column unnamed. Values are plain decimals parted by commas. Prints what the standard's "
         "Appendix A.2 works out: the nominal preload (Eq. 31), the nominal nut factor (Eq. 32), the extreme "
         "variations Gamma a-max and a-min (Eqs. 33, 34), the standard deviation (Eq. 35), the two-sided 90/95 "
         "tolerance limit factor of Table 5 for the number of tests (for a number it does not list, that of the "
         "next smaller one it does, which is conservative) and the variation Gamma 90/95 (Eq. 36).",
         [] {
             return QList<QCommandLineOption>{
                 valueOption(QStringLiteral("torque"),
                             QStringLiteral("The effective torque T of the tests, in in-lb (above any running torque)."),
                             QStringLiteral("T")),
                 valueOption(QStringLiteral("diameter"), QStringLiteral("The nominal bolt diameter D, in in."),
                             QStringLiteral("D")),
                 jsonOption()};
         },
         runTensionTest, 1},
        {"threads", "The thread designations, as the thread window lists them.", "[--series UNC|UNF|UNEF|M|MF] [--format FORMAT]",
         "Prints the designations of one series, or of all five, one a line in the thread window's order: the "
         "Unified UNC, UNF and UNEF, the metric coarse M (M1x0.25 to M68x6) and fine MF (M8x1 to M64x4). As CSV, "
         "TSV or JSON each row gives its diameter, threads per inch or pitch and stress area in its own units, "
         "the inch columns and the metric ones apart.",
         [] {
             return QList<QCommandLineOption>{valueOption(QStringLiteral("series"),
                                                          QStringLiteral("Only this series: UNC, UNF, UNEF, M or MF."),
                                                          QStringLiteral("SERIES")),
                                              formatOption(QStringLiteral("text by default"))};
         },
         runThreads, 0},
        {"materials", "The material names, as the material window lists them.", "[--format FORMAT]",
         "Prints the material names, one a line in the material window's order.",
         [] { return QList<QCommandLineOption>{formatOption(QStringLiteral("text by default"))}; },
         runMaterials, 0},
    };
    return all;
}

const Command *commandNamed(const QString &name)
{
    for (const Command &c : commands())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
}

void setUp(QCommandLineParser &p, const Command &c)
{
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.addOption(helpOption());
    p.addOptions(c.options());
}

// Text broken at blanks into lines of at most `width` characters, for a terminal.
QString wrapped(const QString &text, int width)
{
    QStringList lines{QString()};
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.back().isEmpty() && lines.back().size() + 1 + word.size() > width)
            lines << QString();
        lines.back() += (lines.back().isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray commandHelp(const Command &c)
{
    QCommandLineParser p;
    setUp(p, c);
    p.setApplicationDescription(wrapped(QString::fromUtf8(c.description), 79));
    // The parser's usage line names the running file; the help names the command.
    QString text = p.helpText();
    text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    const QString usage = QStringLiteral("Usage: torvex %1 %2").arg(QLatin1String(c.name), QString::fromUtf8(c.usage));
    return (usage.trimmed() + QLatin1Char('\n') + text).toUtf8();
}

QByteArray programHelp()
{
    QString text = QStringLiteral("Usage: torvex [COMMAND [OPTIONS]]\n"
                                  "Tightening torque of bolts with Unified inch screw threads (UNC, UNF, UNEF) and ISO\n"
                                  "metric ones (M, MF).\n"
                                  "Without a command, torvex opens its windows (Qt's options, such as -platform NAME\n"
                                  "or -style NAME, go to them).\n\nCommands:\n");
    int width = 0;
    for (const Command &c : commands())
        width = std::max(width, int(qstrlen(c.name)));
    for (const Command &c : commands())
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(c.name).leftJustified(width), QString::fromUtf8(c.summary));
    text += QStringLiteral("\nOptions:\n"
                           "  -h, --help     Shows this help.\n"
                           "  -v, --version  Shows the version.\n\n"
                           "torvex COMMAND --help shows the options of a command. A batch file, or standard\n"
                           "input, is read up to %1 MiB.\n\n"
                           "Exit status:\n"
                           "  0    done\n"
                           "  1    done, and a check failed: a joint check, a batch row, a bolt without torque\n"
                           "  2    an unknown command, option or value, a file that cannot be read or written,\n"
                           "       a standard output that cannot be written; one line says which\n"
                           "  141  standard output was a pipe its reader closed: the command ends quietly\n")
                .arg(kMaxInputBytes >> 20);
    return text.toUtf8();
}

bool isHelp(const QString &a) { return a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("-help"); }
bool isVersion(const QString &a) { return a == QLatin1String("-v") || a == QLatin1String("--version") || a == QLatin1String("-version"); }

// Qt's own options for a program with windows (QGuiApplication, QApplication and the X11
// platform), which the windows take as they always did.
bool isWindowOption(const QString &argument)
{
    static const QStringList names{
        QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),     QStringLiteral("qmljsdebugger"),      QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"),      QStringLiteral("reverse"),
        QStringLiteral("session"),    QStringLiteral("style"),              QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"), QStringLiteral("display"),           QStringLiteral("geometry"),
        QStringLiteral("title"),      QStringLiteral("name"),               QStringLiteral("nograb"),
        QStringLiteral("dograb"),     QStringLiteral("sync"),               QStringLiteral("visual"),
        QStringLiteral("fn"),         QStringLiteral("font"),               QStringLiteral("bg"),
        QStringLiteral("background"), QStringLiteral("fg"),                 QStringLiteral("foreground"),
        QStringLiteral("btn"),        QStringLiteral("button"),             QStringLiteral("ncols"),
        QStringLiteral("cmap"),       QStringLiteral("im"),                 QStringLiteral("inputstyle"),
    };
    if (!argument.startsWith(QLatin1Char('-')))
        return false;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(QLatin1Char('='), 0, 0);
    return names.contains(name);
}

} // namespace

bool wantsCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    return !isWindowOption(arguments.front());
}

QString noDisplayMessage(const QStringList &arguments, const std::function<QString(const char *)> &environment)
{
    QString platforms = environment("QT_QPA_PLATFORM");
    bool displayArgument = false;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
            platforms = arguments[i + 1];
        if (arguments[i] == QLatin1String("-display") || arguments[i] == QLatin1String("--display"))
            displayArgument = true;
    }
    const bool x11 = displayArgument || !environment("DISPLAY").isEmpty();
    const bool wayland = !environment("WAYLAND_DISPLAY").isEmpty();
    // Qt tries the platforms of a list in turn ("wayland;xcb"); each may take options ("offscreen:...").
    for (const QString &entry : platforms.split(QLatin1Char(';'))) {
        const QString platform = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (platform.isEmpty() ? (x11 || wayland)
                               : platform == QLatin1String("xcb") ? x11
                                                                  : !platform.startsWith(QLatin1String("wayland")) || wayland)
            return QString();
    }
    return QStringLiteral("torvex: No display was found (DISPLAY and WAYLAND_DISPLAY are not set), so the windows "
                          "cannot open; a command needs none, as torvex torque --thread \"1/2-13 UNC\" --material "
                          "NAME (torvex --help lists the commands).\n");
}

QStringList commandNames()
{
    QStringList out;
    for (const Command &c : commands())
        out << QLatin1String(c.name);
    return out;
}

QStringList commandOptions(const QString &command)
{
    const Command *c = commandNamed(command);
    if (!c)
        return {};
    QStringList out;
    for (const QCommandLineOption &o : QList<QCommandLineOption>{helpOption()} + c->options())
        for (const QString &n : o.names())
            out << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    return out;
}

CommandOutput runCommandLine(const QString &dataDir, const QStringList &arguments, QIODevice *standardInput,
                             QIODevice *standardOutput)
{
    if (arguments.isEmpty())
        return failure(QString(), QStringLiteral("No command is given; torvex --help lists them."));
    const QString word = arguments.front();
    if (isHelp(word))
        return arguments.size() == 1 ? printed(programHelp())
                                     : failure(QString(), QStringLiteral("Unexpected argument %1 after %2.")
                                                              .arg(quotedValue(arguments[1]), word));
    if (isVersion(word))
        return arguments.size() == 1
                   ? printed(QStringLiteral("torvex %1\n").arg(QStringLiteral(TORVEX_PROGRAM_VERSION)).toUtf8())
                   : failure(QString(), QStringLiteral("Unexpected argument %1 after %2.")
                                            .arg(quotedValue(arguments[1]), word));
    const Command *command = commandNamed(word);
    if (!command) {
        if (word.startsWith(QLatin1Char('-')))
            return failure(QString(), QStringLiteral("Unknown option %1; torvex --help lists the commands.").arg(quotedValue(word)));
        return failure(QString(), QStringLiteral("Unknown command %1; torvex --help lists the commands.").arg(quotedValue(word)));
    }

    const QString name = QLatin1String(command->name);
    QCommandLineParser p;
    setUp(p, *command);
    // The parser takes the first argument for the program's name.
    if (!p.parse(QStringList{kProgram} + arguments.mid(1))) {
        const QStringList unknown = p.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString typed = (unknown.front().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.front();
            return failure(name, QStringLiteral("Unknown option %1; torvex %2 --help lists its options.")
                                     .arg(quotedValue(typed), name));
        }
        return failure(name, p.errorText());
    }
    if (p.isSet(QStringLiteral("help")))
        return printed(commandHelp(*command));
    const QStringList positional = p.positionalArguments();
    if (positional.size() > command->positionals)
        return failure(name, QStringLiteral("Unexpected argument %1; torvex %2 --help shows its usage.")
                                 .arg(quotedValue(positional[command->positionals]), name));
    return command->run(dataDir, p, Streams{standardInput, standardOutput});
}

} // namespace torvex::cli
