// Two joint analyses, Shigley's Example 8-5 (a cap screw through a washer and a cover into a
// cast-iron base, 0 to 5 kip) and a metric joint (an M12 cap screw of class 10.9 by VDI 2230's
// models, in mm, N and MPa): each through the engine alone, with the tables already read, and
// through the analyse command as `torvex analyse FILE` runs it, from the joint file and the
// tables read to the text and the JSON written. The first argument picks the joint (0 inch,
// 1 metric).
#include "analysis/analyse_command.h"
#include "analysis/analysis_tables.h"

#include <benchmark/benchmark.h>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_DATA_DIR);
const QString kJoints[] = {QStringLiteral(TORVEX_JOINT_FILE), QStringLiteral(TORVEX_METRIC_JOINT_FILE)};
const char *const kJointNames[] = {"Shigley Example 8-5", "VDI 2230 M12 class 10.9 cap screw, metric"};

void analyseEngine(benchmark::State &state)
{
    const AnalysisTablesRead tables = readAnalysisTables(kDataDir);
    const JointFileRead joint = readJointFile(kJoints[state.range(0)]);
    if (tables.error || !joint.spec) {
        state.SkipWithError("the tables or the joint file do not read");
        return;
    }
    for (auto _ : state) {
        AnalysisOutcome out = analyseSpec(*joint.spec, tables.tables);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(kJointNames[state.range(0)]);
}
BENCHMARK(analyseEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void analyseCommand(benchmark::State &state)
{
    const bool json = state.range(1) != 0;
    for (auto _ : state) {
        AnalyseOutput out = runAnalyse(kDataDir, kJoints[state.range(0)], json);
        if (out.status == 2) {
            state.SkipWithError(out.err.constData());
            return;
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kJointNames[state.range(0)]),
                                                            QLatin1String(json ? "as JSON" : "as text"))));
}
BENCHMARK(analyseCommand)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
