#pragma once

#include <QString>

namespace torvex::refwin {
// Object names of the fixed-content windows (the bolt head charts carry theirs in their table).
inline constexpr char kProfileWindow[] = "Screw12";
inline constexpr char kAboutWindow[] = "Screw13";
inline constexpr char kPrintMessage[] = "Screw14";
inline constexpr char kPicture[] = "Picture1";       // the profile diagram, the About picture
inline constexpr char kAboutOk[] = "Command1";
inline constexpr char kMessageText[] = "Label1";     // "Please Finish Selections of Material and Thread Form."
inline constexpr char kMessageOk[] = "Command3D1";
// A chart's entries, counted from 0 in the order of its table: the head picture and the text beside it.
inline QString chartPicture(int entry) { return QStringLiteral("Picture%1").arg(entry + 1); }
inline QString chartText(int entry) { return QStringLiteral("Label%1").arg(entry + 1); }
} // namespace torvex::refwin
