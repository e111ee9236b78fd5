#include "chart/torque_chart.h"

#include "base/bolt_load.h"
#include "base/csv.h"
#include "base/file_save.h"
#include "base/number_format.h"

#include <QHash>

#include <algorithm>

namespace torvex {

bool chartHasProofStrength(const ChartInputs &in)
{
    return in.records.own() && in.records.own()->proof().given();
}

QString noProofStrengthMessage(const QString &material, const QString &instead)
{
    return QStringLiteral("%1 has no proof strength: %2.").arg(material, instead);
}

namespace {

// The share of a strength every bolt of the chart is loaded to: f of Sy, or 75 % of Sp.
double basisShare(const ChartInputs &in)
{
    return in.basis == ChartBasis::PercentOfYield ? decimalValue(in.yieldShare) : kSupplierChartProofShare;
}

// The strength the basis takes its share of, from the values that hold for the row: the
// calculation's yield for the chosen record, the record's own for another of its grade; 0
// when there is none.
// The yield that holds for the row: the calculation's for the chosen record, the record's
// own for another of its grade; 0 when none does.
double rowYield(const ChartInputs &in, const ApplyingRecord &a)
{
    if (a.fit == RecordFit::Unknown || a.ownValues())
        return in.yield().ksi();
    return a.record ? a.record->yield().ksi() : 0;
}

double basisStrength(const ChartInputs &in, const ApplyingRecord &a)
{
    if (in.basis == ChartBasis::PercentOfYield)
        return rowYield(in, a);
    return a.record ? a.record->proof().ksi() : 0;
}

// The load no row may pass unmarked: the proof strength, or the yield where no proof is on file.
double limitStrength(const ChartInputs &in, const ApplyingRecord &a)
{
    if (a.record && a.record->proof().given())
        return a.record->proof().ksi();
    return rowYield(in, a);
}

bool sameValues(const ThreadRecord &a, const ThreadRecord &b)
{
    return a.designation == b.designation && a.numbers == b.numbers;
}

// The record that holds for a row, its diameter held against each record's range in the
// record's own unit.
ApplyingRecord rowRecord(const ChartInputs &in, const ChartRow &row) { return in.records.at(row.basicMajorDia, row.system); }

ChartRow makeRow(const ChartInputs &in, const ThreadRecord &rec, bool chosenChanged)
{
    ChartRow row;
    row.designation = rec.designation;
    row.system = rec.system;
    row.basicMajorDia = rec.value(BasicMajorDia);
    row.threadsPerInch = rec.value(ThreadsPerInch);
    row.tensileStressArea = rec.value(TensileStressArea);
    row.applying = rowRecord(in, row);
    // One arithmetic, in inches: a metric thread's mm and mm² are converted here, at its edge.
    const bool metric = row.system == ThreadSystem::Metric;
    const double toInches = metric ? kMillimetresPerInch : 1;
    const double share = basisShare(in);
    const double strength = basisStrength(in, row.applying);
    row.hasTorque = row.applying.fit != RecordFit::OutsideStandard && strength > 0;
    if (row.hasTorque) {
        row.stressKsi = share * strength;
        // Worked from the table's values as written, so a row comes out exactly as the joint
        // details of the same thread do.
        const double area = decimalValue(row.tensileStressArea) / (toInches * toInches);
        row.clampLoad = clampLoadLbf(share, strength, area);
        row.torqueInLb = torqueInLb(decimalValue(in.nutFactor), decimalValue(row.basicMajorDia) / toInches, row.clampLoad);
        const Torque units = torqueUnits(row.torqueInLb);
        row.torqueFtLb = units.ftLb;
        row.torqueNm = units.nm;
        const double limit = limitStrength(in, row.applying);
        row.overLimit = limit > 0 && row.clampLoad > loadLbf(limit, area);
    }
    // The main window's one number, from its own fraction of yield, where it belongs here:
    // on the yield basis, for a size its record covers, from the values the calculation holds.
    const bool chosen = in.chosenThread && rec.designation == in.chosenThread->designation;
    if (in.basis == ChartBasis::PercentOfYield && row.hasTorque && row.ownRecord() && !(chosen && chosenChanged))
        row.recommended = metric ? metricMainWindowTorque(in.nutFactor, in.yieldShare, row.basicMajorDia, in.yield(),
                                                          row.tensileStressArea)
                                 : mainWindowTorque(in.nutFactor, in.yieldShare, row.basicMajorDia, in.yieldStrength,
                                                    row.tensileStressArea);
    return row;
}

} // namespace

QString chartSizeRangeText(const ApplyingRecord &a)
{
    switch (a.fit) {
    case RecordFit::OtherOfGrade: {
        // The record's own words for its sizes, where its name gives them after the grade's.
        const QString name = a.record->name;
        const QString lead = a.own->grade + QStringLiteral(", ");
        return QStringLiteral("values for %1").arg(name.startsWith(lead) ? name.mid(lead.size()) : name);
    }
    case RecordFit::MetricStandard:
        return QStringLiteral("metric class, values as given");
    case RecordFit::InchStandard:
        return QStringLiteral("inch grade, values as given");
    default:
        return a.text();
    }
}

namespace {

bool isTextColumn(ChartColumn c)
{
    return c == ChartColumn::Designation || c == ChartColumn::SizeRange || c == ChartColumn::Check;
}

QString joinCells(const TorqueChart &chart, QString (*field)(const QString &), QChar separator, const QString &lineEnd)
{
    QString out;
    for (const QStringList &line : chart.exportCells()) {
        for (int c = 0; c < line.size(); ++c) {
            if (c > 0)
                out += separator;
            out += field(line[c]);
        }
        out += lineEnd;
    }
    return out;
}

// Columns printed flush left; the numbers stand flush right so their digits line up.
bool leftAligned(ChartColumn column) { return isTextColumn(column) || column == ChartColumn::Recommended; }

// A header broken at its blanks into lines of at most `width` characters (a longer word
// stands whole on a line of its own).
QStringList wrapWords(const QString &text, int width)
{
    QStringList lines;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && lines.back().size() + 1 + word.size() <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

int longestWord(const QString &text)
{
    int longest = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, int(word.size()));
    return longest;
}

} // namespace

QString chartSeriesName(Series s)
{
    const SeriesInfo &info = seriesInfo(s);
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(info.buttonText), QString::fromLatin1(info.letters));
}

QString chartStrengthText(const Strength &strength, ThreadSystem system, double share)
{
    const StrengthUnit unit = strengthUnitBeside(system);
    const double v = share * strength.in(unit);
    // As strengthText writes a strength: a conversion adds no digits the standard gave.
    return (unit == strength.unit ? formatNumber(v) : formatPlainResult(v, kTorqueDigits)) + QLatin1Char(' ')
           + strengthUnitText(unit);
}

std::optional<Series> seriesOfDesignation(const QString &designation)
{
    const QString suffix = designation.trimmed().section(QLatin1Char(' '), -1);
    for (const SeriesInfo &info : kSeriesTable)
        if (info.system == ThreadSystem::Unified && suffix == QLatin1String(info.letters))
            return info.series;
    return std::nullopt;
}

QString chartBasisName(ChartBasis b)
{
    if (b == ChartBasis::PercentOfYield)
        return QStringLiteral("Percent of yield");
    return QStringLiteral("%1% of proof").arg(formatNumber(kSupplierChartProofShare * 100));
}

QStringList chartHeaders(ThreadSystem system)
{
    const bool metric = system == ThreadSystem::Metric;
    return {QStringLiteral("Designation"),
            metric ? QStringLiteral("Basic Major Diameter (mm)") : QStringLiteral("Basic Major Diameter (in.)"),
            metric ? QStringLiteral("Pitch (mm)") : QStringLiteral("Threads per Inch"),
            metric ? QStringLiteral("Tensile Stress Area (mm²)") : QStringLiteral("Tensile Stress Area (sq. in.)"),
            metric ? QStringLiteral("Clamp Load (N)") : QStringLiteral("Clamp Load (lbf)"),
            QStringLiteral("Torque (ft-lb)"),
            QStringLiteral("Torque (in-lb)"),
            QStringLiteral("Torque (N\u00b7m)"),
            QStringLiteral("Recommended Torque"),
            QStringLiteral("Size Range"),
            QStringLiteral("Check")};
}

QString recommendedUnitHeader() { return QStringLiteral("Recommended Torque Unit"); }

QString ChartRow::recommendedText() const { return recommended ? recommended->text() : QString(); }

QString ChartRow::checkText() const
{
    if (!hasTorque)
        return QString();
    const bool proof = applying.record && applying.record->proof().given();
    return QStringLiteral("%1 %2").arg(overLimit ? QStringLiteral("over") : QStringLiteral("within"),
                                       proof ? QStringLiteral("proof") : QStringLiteral("yield"));
}

QString ChartRow::cell(ChartColumn column) const
{
    const auto load = [this](double v) { return hasTorque ? formatSignificant(v, kTorqueDigits) : QString(); };
    switch (column) {
    case ChartColumn::Designation:
        return designation;
    case ChartColumn::BasicMajorDia:
        return formatNumber(basicMajorDia);
    case ChartColumn::ThreadsPerInch:
        return formatNumber(threadsPerInch);
    case ChartColumn::TensileStressArea:
        return formatNumber(tensileStressArea);
    case ChartColumn::ClampLoad:
        return load(system == ThreadSystem::Metric ? clampLoad * kNewtonsPerPound : clampLoad);
    case ChartColumn::TorqueFtLb:
        return load(torqueFtLb);
    case ChartColumn::TorqueInLb:
        return load(torqueInLb);
    case ChartColumn::TorqueNm:
        return load(torqueNm);
    case ChartColumn::Recommended:
        return recommendedText();
    case ChartColumn::SizeRange:
        return chartSizeRangeText(applying);
    case ChartColumn::Check:
        return checkText();
    }
    return QString();
}

QVector<ChartColumn> TorqueChart::columns() const
{
    QVector<ChartColumn> out;
    const bool inchTorques = seriesInfo(inputs.series).system == ThreadSystem::Unified || inputs.inchColumns;
    for (int c = 0; c < kChartColumnCount; ++c) {
        // The main window's torque is a share of yield: beside a chart of proof it would
        // stand for a number it is not.
        if (ChartColumn(c) == ChartColumn::Recommended && inputs.basis != ChartBasis::PercentOfYield)
            continue;
        if ((ChartColumn(c) == ChartColumn::TorqueFtLb || ChartColumn(c) == ChartColumn::TorqueInLb) && !inchTorques)
            continue;
        out << ChartColumn(c);
    }
    return out;
}

QStringList TorqueChart::headers() const
{
    const QStringList all = chartHeaders(seriesInfo(inputs.series).system);
    QStringList out;
    for (ChartColumn c : columns())
        out << all[int(c)];
    return out;
}

QString TorqueChart::heading() const
{
    const QString material = inputs.materialName.isEmpty() ? QStringLiteral("no material chosen") : inputs.materialName;
    const bool yield = inputs.basis == ChartBasis::PercentOfYield;
    QString basis = yield ? QStringLiteral("%1% of yield").arg(formatNumber(double(inputs.yieldShare) * 100.0))
                          : chartBasisName(ChartBasis::SeventyFivePercentOfProof);
    // The arithmetic of the stress, once there is a strength to take the share of.
    if (basisStress > 0) {
        const double share = basisShare(inputs);
        const Strength strength = yield ? inputs.yield() : inputs.records.own()->proof();
        const ThreadSystem system = seriesInfo(inputs.series).system;
        basis += QStringLiteral(" (%1 x %2 = %3)")
                     .arg(formatNumber(share), chartStrengthText(strength, system), chartStrengthText(strength, system, share));
    }
    return QStringLiteral("Torque Chart: %1, K = %2, %3, %4")
        .arg(material, formatNumber(inputs.nutFactor), basis, chartSeriesName(inputs.series));
}

QString TorqueChart::notes() const
{
    QStringList out;
    if (chosenThreadChanged)
        out << QStringLiteral("The thread table now gives other values for %1 than the main window holds; "
                              "its row shows the table's values and no Recommended Torque.")
                   .arg(inputs.chosenThread->designation);
    // What the short words of the Size Range column stand for, once each.
    bool metric = false, inch = false;
    QStringList others;
    for (const ChartRow &row : rows) {
        metric = metric || row.applying.fit == RecordFit::MetricStandard;
        inch = inch || row.applying.fit == RecordFit::InchStandard;
        if (row.applying.fit != RecordFit::OtherOfGrade)
            continue;
        const MaterialProperties &r = *row.applying.record;
        const QString note = QStringLiteral("\"%1\": the values of %2 (yield %3, proof %4).")
                                 .arg(chartSizeRangeText(row.applying), r.name, chartStrengthText(r.yield(), row.system),
                                      r.proof().given() ? chartStrengthText(r.proof(), row.system) : QStringLiteral("none"));
        if (!others.contains(note))
            others << note;
    }
    if (metric || inch)
        out << QStringLiteral("%1: the standard covers %2 threads; its values are used as given.")
                   .arg(inputs.materialName, metric ? QStringLiteral("metric") : QStringLiteral("inch"));
    out += others;
    return out.join(QLatin1Char('\n'));
}

namespace {

// The header row, then every row's texts in the shown columns. For the exports Recommended is
// its number, which a spreadsheet can sum, and its unit beside it, and a text column is written
// so that a spreadsheet keeps it as text.
QVector<QStringList> chartCells(const TorqueChart &chart, bool forExport)
{
    const QVector<ChartColumn> shown = chart.columns();
    QVector<QStringList> out;
    out.reserve(chart.rows.size() + 1);
    QStringList header = chart.headers();
    if (forExport) {
        const qsizetype recommended = shown.indexOf(ChartColumn::Recommended);
        if (recommended >= 0)
            header.insert(recommended + 1, recommendedUnitHeader());
    }
    out.push_back(header);
    for (const ChartRow &row : chart.rows) {
        QStringList line;
        line.reserve(header.size());
        for (ChartColumn c : shown) {
            if (!forExport)
                line << row.cell(c);
            else if (c == ChartColumn::Recommended)
                line << (row.recommended ? formatNumber(row.recommended->wholeNumber) : QString())
                     << (row.recommended ? torqueUnitText(row.recommended->unit) : QString());
            else
                line << (isTextColumn(c) ? spreadsheetText(row.cell(c)) : row.cell(c));
        }
        out.push_back(line);
    }
    return out;
}

} // namespace

QVector<QStringList> TorqueChart::cells() const
{
    return chartCells(*this, false);
}

QVector<QStringList> TorqueChart::exportCells() const
{
    return chartCells(*this, true);
}

TorqueChart buildTorqueChart(const ChartInputs &inputs, const ThreadTable &table)
{
    TorqueChart chart;
    chart.inputs = inputs;
    if (inputs.materialName.isEmpty() || inputs.yieldStrength <= 0) {
        chart.message = QStringLiteral("No material is chosen: choose one in the main window to fill the chart.");
        return chart;
    }
    if (inputs.basis == ChartBasis::SeventyFivePercentOfProof && !chartHasProofStrength(inputs)) {
        chart.message = noProofStrengthMessage(
            inputs.materialName, QStringLiteral("choose \"%1\" to chart it").arg(chartBasisName(ChartBasis::PercentOfYield)));
        return chart;
    }
    chart.basisStress = basisShare(inputs)
                        * (inputs.basis == ChartBasis::PercentOfYield ? inputs.yield().ksi()
                                                                       : inputs.records.own()->proof().ksi());
    // The record a designation's look-up gives is its last: found for every entry in one
    // pass, so the chart costs one step per row however long the table is.
    const QVector<ThreadRecord> &records = table.records;
    QHash<QString, int> last;
    last.reserve(records.size());
    for (int i = 0; i < records.size(); ++i)
        last.insert(records[i].designation, i);
    if (inputs.chosenThread)
        if (const auto it = last.constFind(inputs.chosenThread->designation); it != last.cend())
            chart.chosenThreadChanged = !sameValues(records[*it], *inputs.chosenThread);
    // One row per list entry; a designation listed twice gives the look-up's record twice.
    chart.rows.reserve(records.size());
    for (const ThreadRecord &entry : records)
        chart.rows.push_back(makeRow(inputs, records[last.value(entry.designation)], chart.chosenThreadChanged));
    return chart;
}

TorqueChart buildTorqueChart(const ChartInputs &inputs, const QString &dataDir)
{
    const ThreadLoad load = loadThreadTable(dataDir, inputs.series);
    if (load.error) {
        TorqueChart chart;
        chart.inputs = inputs;
        chart.error = load.error;
        chart.message = load.error->message();
        return chart;
    }
    return buildTorqueChart(inputs, load.table);
}

QByteArray chartCsv(const TorqueChart &chart)
{
    return kUtf8ByteOrderMark + joinCells(chart, csvField, QLatin1Char(','), QStringLiteral("\r\n")).toUtf8();
}

std::optional<QString> saveChartCsv(const TorqueChart &chart, const QString &path)
{
    return saveFileWhole(path, chartCsv(chart));
}

QString chartTabText(const TorqueChart &chart)
{
    return joinCells(chart, tsvField, QLatin1Char('\t'), QStringLiteral("\n"));
}

QStringList chartPrintLines(const TorqueChart &chart, int linesPerPage)
{
    const QVector<QStringList> cells = chart.cells();
    const QStringList &headers = cells.front();
    const QVector<ChartColumn> columns = chart.columns();
    const int count = int(columns.size());
    QVector<int> widths(count);
    for (int c = 0; c < count; ++c) {
        widths[c] = longestWord(headers[c]);
        for (int r = 1; r < cells.size(); ++r)
            widths[c] = std::max(widths[c], int(cells[r][c].size()));
    }
    const auto line = [&widths, &columns, count](const QStringList &texts) {
        QString out;
        for (int c = 0; c < count; ++c) {
            if (c > 0)
                out += QStringLiteral("  ");
            out += leftAligned(columns[c]) ? texts[c].leftJustified(widths[c]) : texts[c].rightJustified(widths[c]);
        }
        // Every line as wide as the others, trailing blanks kept: a printer that condenses
        // lines too wide for its page then condenses them all alike, columns kept.
        return out;
    };

    QVector<QStringList> wrapped;
    int headerLines = 0;
    for (int c = 0; c < count; ++c) {
        wrapped << wrapWords(headers[c], widths[c]);
        headerLines = std::max(headerLines, int(wrapped.back().size()));
    }
    QStringList header;
    // Headers stand on the bottom lines of the header, right above the rule and the values.
    for (int l = 0; l < headerLines; ++l) {
        QStringList texts;
        for (const QStringList &w : wrapped) {
            const int at = l - (headerLines - int(w.size()));
            texts << (at >= 0 ? w[at] : QString());
        }
        header << line(texts);
    }
    QStringList rule;
    for (int w : widths)
        rule << QString(w, QLatin1Char('-'));
    header << line(rule);

    QStringList out{chart.heading()};
    if (!chart.notes().isEmpty())
        out += chart.notes().split(QLatin1Char('\n'));
    out << QString();
    out += header;
    if (chart.rows.isEmpty()) {
        out << QString() << chart.message;
        return out;
    }
    for (int r = 1; r < cells.size(); ++r) {
        // A page that would start with this row starts with the header; a page too small
        // for the header and a row has the header on the first page only.
        if (linesPerPage > 0 && out.size() % linesPerPage == 0 && linesPerPage > header.size())
            out += header;
        out << line(cells[r]);
    }
    return out;
}

} // namespace torvex
