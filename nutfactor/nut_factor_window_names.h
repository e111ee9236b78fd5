#pragma once

#include "nutfactor/nut_factors.h"

#include <QString>

namespace torvex::nutwin {
// Object names of the nut factor table window. Its labels are numbered in one run: Label1
// the name header, then down the name column (Label2 on), the nut factor header, down the
// nut factor column and the instruction last. So every number after the name column
// follows from the number of rows: with the sixteen of the table, the nut factor header is
// Label18, the nut factors Label19 to Label34 and the instruction Label35.
inline constexpr char kWindow[] = "Screw4";
inline constexpr char kConnector[] = "Line1";
inline constexpr char kNameHeader[] = "Label1";
constexpr int kRows = int(kNutFactorRows.size());
constexpr int kFirstNameCell = 2;
constexpr int valueHeaderNumber(int rows) { return kFirstNameCell + rows; }
constexpr int firstValueCellNumber(int rows) { return valueHeaderNumber(rows) + 1; }
constexpr int instructionNumber(int rows) { return firstValueCellNumber(rows) + rows; }

inline QString labelName(int number) { return QStringLiteral("Label%1").arg(number); }
// Rows counted from 0; `rows` is the number of rows the window shows.
inline QString nameCell(int row) { return labelName(kFirstNameCell + row); }
inline QString valueCell(int row, int rows = kRows) { return labelName(firstValueCellNumber(rows) + row); }
inline QString valueHeader(int rows = kRows) { return labelName(valueHeaderNumber(rows)); }
inline QString instruction(int rows = kRows) { return labelName(instructionNumber(rows)); }

} // namespace torvex::nutwin
