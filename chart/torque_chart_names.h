#pragma once

namespace torvex::chartwin {
// Object names of the torque chart window.
inline constexpr char kWindow[] = "TorqueChart";
inline constexpr char kSeries[] = "ChartSeries";
inline constexpr char kBasis[] = "ChartBasis";
inline constexpr char kMessage[] = "ChartMessage"; // the heading, or why the table is empty
inline constexpr char kTable[] = "ChartTable";
inline constexpr char kPlot[] = "ChartPlot";
inline constexpr char kExport[] = "ChartExport";
inline constexpr char kCopy[] = "ChartCopy";
inline constexpr char kPrint[] = "ChartPrint";
// The plot's point series: every row in or without a size range, every row outside it,
// and the main window's thread.
inline constexpr char kPointsInRange[] = "ChartPointsInRange";
inline constexpr char kPointsOutside[] = "ChartPointsOutside";
inline constexpr char kPointChosen[] = "ChartPointChosen";
} // namespace torvex::chartwin
