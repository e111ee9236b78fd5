#pragma once

class QWidget;

namespace torvex {

enum class BoltHeadChart { A193, A320, A325, A354, A449, A490, SAE429 };

// Non-modal, one copy each: a second opening brings the open window to the front.
void openBoltHeadChart(BoltHeadChart chart, QWidget *owner);
void openProfileWindow(QWidget *owner);
// Modal: return once the user has closed the window.
void showAboutWindow(QWidget *parent);
void showPrintMessage(QWidget *parent);

} // namespace torvex
