#pragma once

class QWidget;

namespace torvex {

class MainWindowAccess;

// The modal dialog that works out a nut factor from the friction coefficients of the thread
// and under the head; "Use K" takes it into the calculation as the nut factor table does.
void openFrictionNutFactor(MainWindowAccess &main, QWidget *parent);

} // namespace torvex
