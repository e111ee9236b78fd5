// Placeholder until the printed report lands.
#include "app/print_command.h"

namespace torvex {
void printReport(MainWindowAccess &, const CalculationState &, ReportPrinter *, QWidget *) {}
} // namespace torvex
