// The torque chart window on the offscreen platform: opening it on the largest series
// (made, built, shown and painted whole), and its rebuild after a change of material, nut
// factor or series, from the change to its table and plot painted again. One screen frame
// is the mark to stay under.
#include "app/main_window.h"
#include "chart/torque_chart_names.h"
#include "chart/torque_chart_window.h"
#include "threads/thread_table.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_DATA_DIR);

// The program as it runs: its state and main window, with two materials to switch between.
struct Program {
    CalculationState state;
    std::unique_ptr<MainWindow> main;

    explicit Program(const QString &dataDir = kDataDir)
    {
        AppServices services;
        services.dataDir = dataDir;
        services.warn = [](QWidget *, const QString &) {};
        main = std::make_unique<MainWindow>(state, services);
        main->show();
        chooseMaterial(0);
    }
    void chooseMaterial(int which)
    {
        if (which == 0)
            main->calculation().clickMaterial(std::make_pair(QStringLiteral("ASTM A193 B7, to 2 1/2 in."), 105.0f));
        else
            main->calculation().clickMaterial(std::make_pair(QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in."), 92.0f));
    }
};

std::unique_ptr<Program> g_program; // made once, ended before the application object

Program &program()
{
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

// The coarse series has the most rows. Closing the window is no part of its opening: as in
// the joint analysis window's figures, its destruction is left out of the time.
void openChart(benchmark::State &state)
{
    Program &p = program();
    int rows = 0;
    for (auto _ : state) {
        auto *window = new TorqueChartWindow(p.main->calculation(), p.main->services(), p.main.get());
        window->show();
        bench::paintWhole(window);
        rows = int(window->chart().rows.size());
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
    if (rows == 0)
        state.SkipWithError("the chart has no rows");
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 rows").arg(seriesFileName(Series::Coarse)).arg(rows)));
}

// A coarse table at the reader's limit, 32,767 records of distinct designations, beside
// the shipped material tables: a chart of it must still be rebuilt within a user's patience.
struct LargeTable {
    QTemporaryDir dir;
    std::unique_ptr<Program> program;

    LargeTable()
    {
        for (const char *name : {"matl2.CSV", "matlprop.CSV", "DIMUNF.CSV", "DIMUNEF.CSV"})
            QFile::copy(kDataDir + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
        QFile file(dir.filePath(QStringLiteral("DIMUNC.CSV")));
        file.open(QIODevice::WriteOnly);
        QByteArray content = "32767\n";
        for (int i = 0; i < 32767; ++i) {
            const double d = 0.06 + (i % 3940) * 0.001;
            content += "\"" + QByteArray::number(i) + "-20 UNC\"," + QByteArray::number(d, 'f', 4) + ",20";
            for (int k = 0; k < 19; ++k)
                content += ',' + QByteArray::number(d * (0.4 + k * 0.02), 'f', 4);
            content += '\n';
        }
        file.write(content);
        file.close();
        program = std::make_unique<Program>(dir.path());
    }
};

std::unique_ptr<LargeTable> g_large;

LargeTable &large()
{
    if (!g_large)
        g_large = std::make_unique<LargeTable>();
    return *g_large;
}

void openLargeChart(benchmark::State &state)
{
    Program &p = *large().program;
    int rows = 0;
    for (auto _ : state) {
        auto *window = new TorqueChartWindow(p.main->calculation(), p.main->services(), p.main.get());
        window->show();
        bench::paintWhole(window);
        rows = int(window->chart().rows.size());
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
    if (rows != 32767)
        state.SkipWithError("the chart has not every row");
    state.SetLabel(qPrintable(QStringLiteral("%1 rows").arg(rows)));
}

void rebuildLargeChart(benchmark::State &state)
{
    Program &p = *large().program;
    TorqueChartWindow window(p.main->calculation(), p.main->services(), p.main.get());
    window.show();
    bench::paintWhole(&window);
    QWidget *table = window.findChild<QWidget *>(QString::fromLatin1(chartwin::kTable));
    QWidget *plot = window.findChild<QWidget *>(QString::fromLatin1(chartwin::kPlot));
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        p.main->calculation().takeNutFactor(turn ? QStringLiteral("0.15") : QStringLiteral("0.2"), turn ? 0.15f : 0.2f);
        bench::paintWhole(table);
        bench::paintWhole(plot);
    }
    if (window.chart().rows.size() != 32767)
        state.SkipWithError("the chart has not every row");
    state.SetLabel(qPrintable(QStringLiteral("%1 rows, a change of nut factor").arg(window.chart().rows.size())));
    p.main->calculation().takeNutFactor(QStringLiteral("0.2"), 0.2f);
}

enum Change { Material, NutFactor, SeriesChoice };

void rebuildAfter(benchmark::State &state)
{
    Program &p = program();
    TorqueChartWindow window(p.main->calculation(), p.main->services(), p.main.get());
    window.show();
    bench::paintWhole(&window);
    auto *series = window.findChild<QComboBox *>(QString::fromLatin1(chartwin::kSeries));
    // What a change repaints: the table and the plot (the heading above them is one label).
    QWidget *table = window.findChild<QWidget *>(QString::fromLatin1(chartwin::kTable));
    QWidget *plot = window.findChild<QWidget *>(QString::fromLatin1(chartwin::kPlot));
    const Change change = Change(state.range(0));
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        switch (change) {
        case Material:
            p.chooseMaterial(turn);
            break;
        case NutFactor:
            p.main->calculation().takeNutFactor(turn ? QStringLiteral("0.15") : QStringLiteral("0.2"), turn ? 0.15f : 0.2f);
            break;
        case SeriesChoice:
            // The largest series and back, from the extra fine one.
            series->setCurrentIndex(turn ? 2 : 0);
            break;
        }
        bench::paintWhole(table);
        bench::paintWhole(plot);
    }
    if (window.chart().rows.isEmpty())
        state.SkipWithError("the chart has no rows");
    const char *names[] = {"material", "nut factor", "series"};
    state.SetLabel(names[change]);
    p.chooseMaterial(0);
    p.main->calculation().takeNutFactor(QStringLiteral("0.2"), 0.2f);
}

} // namespace

BENCHMARK(openChart)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuildAfter)->DenseRange(Material, SeriesChoice)->Unit(benchmark::kMillisecond);
BENCHMARK(openLargeChart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(rebuildLargeChart)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv, [] {
        g_program.reset();
        g_large.reset();
    });
}
