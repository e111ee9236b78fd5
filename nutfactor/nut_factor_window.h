#pragma once

class QWidget;

namespace torvex {

struct CalculationState;
class MainWindowAccess;

// Opens the nut factor table non-modally, or brings the open one to the front.
void openNutFactorTable(CalculationState &state, MainWindowAccess &main, QWidget *owner);

} // namespace torvex
