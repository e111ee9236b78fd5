#pragma once

#include <QIcon>
#include <QPixmap>

namespace torvex {

// A transparent picture of w x h logical pixels at the screen's device pixel ratio, so a
// drawing in logical pixels stays sharp on a high-DPI screen instead of being scaled up.
QPixmap screenPixmap(int w, int h);

enum class Lamp { Red, Yellow, Green };

// A 32 x 32 traffic light with the one lamp lit and the other two dark.
QPixmap trafficLight(Lamp lit);
// A hand pointing right, for the picture buttons of the main window.
QPixmap pointingHand(int size);
// The program's own icon: a bolt with a torque arrow about it.
QPixmap programIconPixmap(int size);
QIcon programIcon();

} // namespace torvex
