#pragma once
// What the benchmarks of windows share: a whole widget painted as its first showing paints
// it, and a main() that runs them on the offscreen platform.
#include <functional>

class QWidget;

namespace torvex::bench {

// Paints the widget and all inside it, whole, as its first showing does.
void paintWhole(QWidget *w);

// Runs the benchmarks under a QApplication, on the offscreen platform unless another is
// asked for; `beforeQuit` ends what they kept, while the application object still stands.
int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &beforeQuit = {});

} // namespace torvex::bench
