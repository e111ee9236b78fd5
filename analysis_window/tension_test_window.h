#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torvex {

struct AppServices;

// What the torque-tension test window asks of the Joint Analysis window it belongs to.
struct TensionTestHooks {
    double torque = 0;   // the window's torque, in-lb; 0: none typed
    double diameter = 0; // the thread's basic major diameter, in.; 0: no thread chosen
    // The tightening method's scatter +-u and its label, asked each time they are shown.
    std::function<double()> methodScatter;
    std::function<QString()> methodLabel;
    // Takes +-Gamma as the preload's band: a torque's variation, a given preload's alpha_A.
    std::function<void(double gamma)> take;
};

// TensionTest: a file of preloads measured at one torque, its NASA-STD-5020B (2021) Appendix A.2
// statistics as `torvex tension-test` prints them, and two buttons that take Gamma 90/95, or the
// greater of it and the tightening method's +-u (Table 3, torque control, a joint not critical
// for separation), as the joint's preload band. Non-modal, a child window of `parent`.
QWidget *newTensionTestWindow(const AppServices &services, TensionTestHooks hooks, QWidget *parent);

} // namespace torvex
