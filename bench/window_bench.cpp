#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace torvex::bench {

void paintWhole(QWidget *w)
{
    const QPixmap shown = w->grab();
    benchmark::DoNotOptimize(shown.cacheKey());
}

int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &beforeQuit)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit)
        beforeQuit();
    return 0;
}

} // namespace torvex::bench
