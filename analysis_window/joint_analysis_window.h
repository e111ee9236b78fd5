#pragma once

class QWidget;

namespace torvex {

class MainWindowAccess;
struct AppServices;

// A new joint analysis window, non-modal; the main window keeps its one copy (showSingle). It
// starts from the main window's thread, material, nut factor and share of yield and follows them.
QWidget *newJointAnalysisWindow(MainWindowAccess &main, const AppServices &services, QWidget *owner);

} // namespace torvex
