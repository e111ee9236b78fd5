// Placeholder until the reference windows land: opens nothing.
#include "reference/reference_windows.h"

namespace torvex {
void openBoltHeadChart(BoltHeadChart, QWidget *) {}
void openProfileWindow(QWidget *) {}
void showAboutWindow(QWidget *) {}
void showPrintMessage(QWidget *) {}
} // namespace torvex
