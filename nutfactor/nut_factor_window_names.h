#pragma once

#include <QString>

namespace torvex::nutwin {
// Object names of the nut factor table window: the cells are numbered down the name column
// (Label2 to Label17), then down the nut factor column (Label19 to Label34).
inline constexpr char kWindow[] = "Screw4";
inline constexpr char kInstruction[] = "Label35";
inline constexpr char kConnector[] = "Line1";
inline constexpr char kNameHeader[] = "Label1";
inline constexpr char kValueHeader[] = "Label18";
constexpr int kFirstNameCell = 2, kFirstValueCell = 19;
inline QString nameCell(int row) { return QStringLiteral("Label%1").arg(kFirstNameCell + row); }   // row from 0
inline QString valueCell(int row) { return QStringLiteral("Label%1").arg(kFirstValueCell + row); } // row from 0
} // namespace torvex::nutwin
