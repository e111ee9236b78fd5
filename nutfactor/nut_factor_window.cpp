// Placeholder until the nut factor table window lands.
#include "nutfactor/nut_factor_window.h"

namespace torvex {
void openNutFactorTable(CalculationState &, MainWindowAccess &, QWidget *) {}
} // namespace torvex
