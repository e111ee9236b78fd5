#pragma once

namespace torvex::chartwin {
// Object names of the torque chart window.
inline constexpr char kWindow[] = "TorqueChart";
inline constexpr char kSeries[] = "ChartSeries";
inline constexpr char kBasis[] = "ChartBasis";
inline constexpr char kUnits[] = "ChartUnits"; // QComboBox: a metric series' torques with ft-lb and in-lb or not
inline constexpr char kMessage[] = "ChartMessage"; // the heading, or why the table is empty
inline constexpr char kTable[] = "ChartTable";
inline constexpr char kPlot[] = "ChartPlot";
inline constexpr char kExport[] = "ChartExport";
inline constexpr char kCopy[] = "ChartCopy";
inline constexpr char kPrint[] = "ChartPrint";
// The plot's point series: the rows worked from the chosen record (or without a size range
// on file), those worked from another record of the grade, those of a metric class on a
// Unified thread, those over proof or yield whatever their record, and the main window's
// thread. A row outside the standard has no torque and no point.
inline constexpr char kPointsInRange[] = "ChartPointsInRange";
inline constexpr char kPointsOtherRecord[] = "ChartPointsOtherRecord";
inline constexpr char kPointsMetric[] = "ChartPointsMetric";
inline constexpr char kPointsOverLimit[] = "ChartPointsOverLimit";
inline constexpr char kPointChosen[] = "ChartPointChosen";
} // namespace torvex::chartwin
