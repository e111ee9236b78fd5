#pragma once

class QWidget;

namespace torvex {

enum class BoltHeadChart;

// Non-modal, one copy each: a second opening brings the open window to the front.
void openBoltHeadChart(BoltHeadChart chart, QWidget *owner);
void openProfileWindow(QWidget *owner);
// Modal: return once the user has closed the window.
void showAboutWindow(QWidget *parent);
void showPrintMessage(QWidget *parent);

} // namespace torvex
