// Reading the tables: each shipped thread table loaded, the look-up of its last
// designation (the one that reads the whole file), the material table, the torque chart
// of the largest series, the value reader on a large generated table (TORVEX_BENCH_TABLE
// names it; ./bench.sh writes it), and the record reader on the largest thread table a count
// allows, made in memory.
#include "chart/torque_chart.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "base/table_reader.h"
#include "threads/thread_table.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <cstdlib>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_DATA_DIR);

Series seriesOf(const benchmark::State &state) { return static_cast<Series>(state.range(0)); }

qint64 fileBytes(const QString &name) { return QFileInfo(chooseFile(kDataDir, name).path).size(); }

void loadThreads(benchmark::State &state)
{
    const Series s = seriesOf(state);
    qsizetype records = 0;
    for (auto _ : state) {
        const ThreadLoad load = loadThreadTable(kDataDir, s);
        if (load.error) {
            state.SkipWithError(qPrintable(load.error->message()));
            return;
        }
        records = load.table.records.size();
        benchmark::DoNotOptimize(load.table.records.data());
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 records").arg(seriesFileName(s)).arg(records)));
    state.SetBytesProcessed(state.iterations() * fileBytes(seriesFileName(s)));
}

void lookUpLastDesignation(benchmark::State &state)
{
    const Series s = seriesOf(state);
    const ThreadLoad load = loadThreadTable(kDataDir, s);
    if (load.error || load.table.records.isEmpty()) {
        state.SkipWithError("the table does not load");
        return;
    }
    const QString last = load.table.records.last().designation;
    for (auto _ : state) {
        const ThreadLookUp found = lookUpThread(kDataDir, s, last);
        if (!found.record) {
            state.SkipWithError("the last designation is not found");
            return;
        }
        benchmark::DoNotOptimize(found.record->numbers.data());
    }
    state.SetLabel(qPrintable(QStringLiteral("%1 in %2").arg(last, seriesFileName(s))));
}

void readMaterials(benchmark::State &state)
{
    qsizetype records = 0;
    for (auto _ : state) {
        const MaterialRead read = readMaterialTable(kDataDir);
        if (read.error) {
            state.SkipWithError(qPrintable(read.error->message()));
            return;
        }
        records = read.records.size();
        benchmark::DoNotOptimize(read.records.data());
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 records").arg(materialFileName()).arg(records)));
    state.SetBytesProcessed(state.iterations() * fileBytes(materialFileName()));
}

// The coarse series' chart as its window needs it: the file loaded, every row computed and
// every cell's text made.
void buildCoarseChart(benchmark::State &state)
{
    ChartInputs in;
    in.yieldStrength = 105;
    in.records = MaterialSizeRecords(readMaterialProperties(kDataDir).records, QStringLiteral("ASTM A193 B7, to 2 1/2 in."));
    in.materialName = QStringLiteral("ASTM A193 B7, to 2 1/2 in.");
    qsizetype rows = 0;
    for (auto _ : state) {
        const TorqueChart chart = buildTorqueChart(in, kDataDir);
        if (chart.rows.isEmpty()) {
            state.SkipWithError(qPrintable(chart.message));
            return;
        }
        const QVector<QStringList> cells = chart.cells();
        rows = chart.rows.size();
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 rows").arg(seriesFileName(in.series)).arg(rows)));
}

// The metric coarse series' chart the same way, for class 8.8 to 16 mm in its own MPa: the rows
// in mm, N and N·m, the records of its other sizes (over 16 mm) found once.
void buildMetricCoarseChart(benchmark::State &state)
{
    const QString name = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    ChartInputs in;
    in.series = Series::MetricCoarse;
    in.materialName = name;
    in.records = MaterialSizeRecords(readMaterialProperties(kDataDir).records, name);
    if (!in.records.own() || !in.records.own()->metric) {
        state.SkipWithError("class 8.8 has no metric record");
        return;
    }
    in.yieldStrength = in.records.own()->yieldKsi;
    in.yieldMpa = in.records.own()->metric->yieldMpa;
    qsizetype rows = 0;
    for (auto _ : state) {
        const TorqueChart chart = buildTorqueChart(in, kDataDir);
        if (chart.rows.isEmpty()) {
            state.SkipWithError(qPrintable(chart.message));
            return;
        }
        const QVector<QStringList> cells = chart.cells();
        rows = chart.rows.size();
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 rows").arg(seriesFileName(in.series)).arg(rows)));
}

// The whole generated file through the reader: the file read, then every value as the
// thread table reads it, a text and 21 numbers per record. Its count is beyond the 16-bit
// counts of the real tables, so it is read as text.
void readerThroughput(benchmark::State &state)
{
    const char *path = std::getenv("TORVEX_BENCH_TABLE");
    if (!path || !QFileInfo::exists(QString::fromLocal8Bit(path))) {
        state.SkipWithError("TORVEX_BENCH_TABLE does not name a table file");
        return;
    }
    const QFileInfo file(QString::fromLocal8Bit(path));
    qint64 records = 0;
    for (auto _ : state) {
        const FileContent content = readTableFile(file.absolutePath(), file.fileName());
        if (content.error) {
            state.SkipWithError(qPrintable(content.error->message()));
            return;
        }
        TableReader reader(content.bytes);
        const qint64 count = reader.nextText().value_or(QString()).toLongLong();
        double sum = 0;
        for (records = 0; records < count; ++records) {
            const auto name = reader.nextText();
            if (!name)
                break;
            benchmark::DoNotOptimize(name->constData());
            for (int f = 2; f <= kThreadFieldCount; ++f)
                sum += reader.nextNumber().value_or(0.0f);
        }
        benchmark::DoNotOptimize(sum);
        if (records != count) {
            state.SkipWithError("the generated table ends early");
            return;
        }
    }
    state.SetLabel(qPrintable(QStringLiteral("%1 records").arg(records)));
    state.SetBytesProcessed(state.iterations() * file.size());
}

// A thread table of 32767 records (the largest count) in the shipped layout, parsed from
// memory: the record reader's loop and checks without the file's opening.
void parseLargeThreadTable(benchmark::State &state)
{
    QByteArray content = "32767\n";
    for (int i = 0; i < 32767; ++i) {
        const double d = 0.06 + (i % 4000) * 0.001;
        content += '"' + QByteArray::number(i / 80) + '-' + QByteArray::number(8 + i % 72) + " UN " + QByteArray::number(i) + '"';
        content += ',' + QByteArray::number(d, 'f', 4) + ',' + QByteArray::number(8 + i % 72) + ".0000";
        for (int k = 0; k < 19; ++k)
            content += ',' + QByteArray::number(d * (0.5 + k * 0.021), 'f', 4);
        content += '\n';
    }
    qsizetype records = 0;
    for (auto _ : state) {
        const ThreadLoad load = parseThreadTable(content, QStringLiteral("DIMUNC.CSV"));
        if (load.error) {
            state.SkipWithError(qPrintable(load.error->message()));
            return;
        }
        records = load.table.records.size();
        benchmark::DoNotOptimize(load.table.records.data());
    }
    state.SetLabel(qPrintable(QStringLiteral("%1 records").arg(records)));
    state.SetBytesProcessed(state.iterations() * content.size());
}

} // namespace

BENCHMARK(loadThreads)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(lookUpLastDesignation)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(readMaterials)->Unit(benchmark::kMicrosecond);
BENCHMARK(buildCoarseChart)->Unit(benchmark::kMicrosecond);
BENCHMARK(buildMetricCoarseChart)->Unit(benchmark::kMicrosecond);
BENCHMARK(readerThroughput)->Unit(benchmark::kMillisecond);
BENCHMARK(parseLargeThreadTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
