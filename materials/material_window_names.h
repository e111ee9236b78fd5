#pragma once

namespace torvex::materialwin {
// Object names of the material window.
inline constexpr char kWindow[] = "screw3";
inline constexpr char kList[] = "List1";
inline constexpr char kYieldCaption[] = "Label2";
inline constexpr char kYield[] = "Label1";
inline constexpr char kOk[] = "Command1";
inline constexpr char kCancel[] = "Command2";
} // namespace torvex::materialwin
