#pragma once

class QWidget;

namespace torvex {

class MainWindowAccess;

// Opens the nut factor table non-modally, or brings the open one to the front.
void openNutFactorTable(MainWindowAccess &main, QWidget *owner);

} // namespace torvex
