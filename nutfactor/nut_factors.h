#pragma once

#include <QString>

#include <array>

namespace torvex {

// One lubrication condition of the nut factor table: the caption, the nut factor exactly
// as the table shows it (and writes it into the main window), and its value.
struct NutFactorRow {
    const char *lubrication;
    const char *text;
    float value;
};

// The sixteen rows in screen order, top to bottom.
const std::array<NutFactorRow, 16> &nutFactorRows();

} // namespace torvex
