#pragma once

namespace torvex::refwin {
// Object names of the fixed-content windows (the bolt head charts carry theirs in their table).
inline constexpr char kProfileWindow[] = "Screw12";
inline constexpr char kAboutWindow[] = "Screw13";
inline constexpr char kPrintMessage[] = "Screw14";
inline constexpr char kPicture[] = "Picture1";       // the profile diagram, the About picture
inline constexpr char kAboutOk[] = "Command1";
inline constexpr char kMessageText[] = "Label1";     // "Please Finish Selections of Material and Thread Form."
inline constexpr char kMessageOk[] = "Command3D1";
} // namespace torvex::refwin
