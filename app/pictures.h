#pragma once

#include <QIcon>
#include <QPixmap>

namespace torvex {

enum class Lamp { Red, Yellow, Green };

// A 32 x 32 traffic light with the one lamp lit and the other two dark.
QPixmap trafficLight(Lamp lit);
// A hand pointing right, for the picture buttons of the main window.
QPixmap pointingHand(int size);
// The program's own icon: a bolt with a torque arrow about it.
QPixmap programIconPixmap(int size);
QIcon programIcon();

} // namespace torvex
