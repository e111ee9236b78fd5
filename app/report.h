#pragma once

#include "base/calculation_state.h"

#include <QString>
#include <QStringList>

namespace torvex {

constexpr int kReportLineCount = 39;

// The printed report of one calculation, line by line: the thread's dimensions, the
// material, the two user inputs and the torque as the main window shows it. The torque
// texts are passed in because the report prints what the window shows, not a new result.
QStringList reportLines(const CalculationState &state, const QString &torqueCaption, const QString &torqueBoxText);

} // namespace torvex
