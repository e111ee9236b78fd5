// The joint analysis window on the offscreen platform, over Shigley's Example 8-5: opening
// it (made, analysed, shown and painted whole), and one change, from the change through the
// analysis to its results table and diagram painted again: a field typed in the window, and
// a change of the main window's nut factor that a preload from a torque follows. One screen
// frame is the mark to stay under.
#include "analysis/joint_analysis_names.h"
#include "analysis_window/joint_analysis_window.h"
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "materials/material_table.h"
#include "threads/thread_table.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace torvex;
using namespace torvex::analysiswin;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_DATA_DIR);
// Shigley's Example 8-5, the joint file the tests and the analysis bench read.
const QString kExample = QStringLiteral(TORVEX_JOINT_FILE);

// The program as it runs, with 5/8-11 UNC of SAE J429 Grade 5 chosen.
struct Program {
    CalculationState state;
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;
    QString savedFile = dir.filePath(QStringLiteral("example.torvexjoint")); // never the example itself

    Program()
    {
        AppServices services;
        services.dataDir = kDataDir;
        services.warn = [](QWidget *, const QString &) {};
        services.unsavedChanges = [](QWidget *, const QString &) { return AppServices::Unsaved::Discard; };
        services.saveFileName = [this](QWidget *, const QString &, const QString &) { return savedFile; };
        services.openFileName = [](QWidget *, const QString &) { return kExample; };
        main = std::make_unique<MainWindow>(state, services);
        main->show();
        Calculation &calc = main->calculation();
        calc.clickThread(*loadThreadTable(kDataDir, Series::Coarse).table.lastWith(QStringLiteral("5/8-11 UNC")));
        calc.takeThread();
        // As the material window hands the record over: its name, category and yield.
        const MaterialRead materials = readMaterialTable(kDataDir);
        const MaterialRecord *grade5 = lastMaterialNamed(materials.records, QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in."));
        calc.clickMaterial(std::make_pair(grade5->name, grade5->yieldStrength));
        calc.takeMaterial(grade5->name, grade5->category, grade5->yieldStrength);
    }
};

std::unique_ptr<Program> g_program; // made once, ended before the application object

Program &program()
{
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

// The window opened as Options > Joint Analysis... opens it: the main window keeps the one copy.
QWidget *openJointAnalysis(Program &p)
{
    p.main->findChild<QAction *>(QString::fromLatin1(mainwin::kJointAnalysis))->trigger();
    return p.main->findChild<QWidget *>(QString::fromLatin1(kWindow));
}


void type(QWidget *window, const char *name, const QString &text)
{
    window->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
}

void choose(QWidget *window, const char *name, const QString &text)
{
    auto *c = window->findChild<QComboBox *>(QString::fromLatin1(name));
    c->setCurrentIndex(c->findText(text));
}

// Shigley's Example 8-5 opened from its joint file: a cap screw through a washer and a cover
// into a base.
void openExample(QWidget *w)
{
    QMetaObject::invokeMethod(w->findChild<QWidget *>(QString::fromLatin1(kOpen)), "click");
}

int resultRows(QWidget *w) { return w->findChild<QTableView *>(QString::fromLatin1(kResults))->model()->rowCount(); }

// Closed and deleted, and whatever the window left for the event loop handed over, so no
// queue of events grows from one opening to the next.
void closeWindow(QWidget *w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void openWindow(benchmark::State &state)
{
    Program &p = program();
    int rows = 0;
    for (auto _ : state) {
        QWidget *w = openJointAnalysis(p);
        bench::paintWhole(w);
        rows = resultRows(w);
        state.PauseTiming();
        closeWindow(w);
        state.ResumeTiming();
    }
    if (rows != 0) // a new window waits for a bolt length
        state.SkipWithError("a new window shows results before its bolt length");
    state.SetLabel("5/8-11 UNC, Grade 5, a new joint");
}

// The example's joint file opened into a new window each time: the file read, the main
// window's thread and material taken, the joint analysed and the window painted.
void openWithJointFile(benchmark::State &state)
{
    Program &p = program();
    int rows = 0;
    for (auto _ : state) {
        QWidget *w = openJointAnalysis(p);
        openExample(w);
        bench::paintWhole(w);
        rows = resultRows(w);
        state.PauseTiming();
        closeWindow(w);
        state.ResumeTiming();
    }
    if (rows == 0)
        state.SkipWithError("the opened joint has no results");
    state.SetLabel("Shigley's Example 8-5 from its joint file");
}

enum Change { Field, NutFactor };

void changeAndRepaint(benchmark::State &state)
{
    Program &p = program();
    QWidget *w = openJointAnalysis(p);
    openExample(w);
    const Change change = Change(state.range(0));
    if (change == NutFactor) {
        choose(w, kPreloadSource, QStringLiteral("From a torque"));
        type(w, kPreloadTorque, QStringLiteral("1800"));
    }
    bench::paintWhole(w);
    QWidget *results = w->findChild<QWidget *>(QString::fromLatin1(kResults));
    QWidget *diagram = w->findChild<QWidget *>(QString::fromLatin1(kDiagram));
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        if (change == Field)
            type(w, kAxialLoadMax, turn ? QStringLiteral("6000") : QStringLiteral("5000"));
        else
            p.main->calculation().takeNutFactor(turn ? QStringLiteral("0.15") : QStringLiteral("0.2"), turn ? 0.15f : 0.2f);
        bench::paintWhole(results);
        bench::paintWhole(diagram);
    }
    if (resultRows(w) == 0)
        state.SkipWithError("the example has no results");
    state.SetLabel(change == Field ? "a service load typed" : "the main window's nut factor");
    p.main->calculation().takeNutFactor(QStringLiteral("0.2"), 0.2f);
    closeWindow(w);
}

} // namespace

BENCHMARK(openWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(openWithJointFile)->Unit(benchmark::kMillisecond);
BENCHMARK(changeAndRepaint)->DenseRange(Field, NutFactor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv, [] { g_program.reset(); });
}
