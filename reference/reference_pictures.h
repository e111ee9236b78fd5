#pragma once

#include <QImage>
#include <QSize>

namespace torvex {

struct HeadMarking;

// The pictures are drawn at `ratio` device pixels per logical pixel (ui/pictures.h, pictureCanvas).

// A hexagon bolt head seen from above, corner at the top: black hexagon, light grey
// disc almost filling it, white outside, carrying the marking in black.
QImage boltHeadPicture(const HeadMarking &marking, QSize size, qreal ratio = 1);

// The basic profile of UN screw threads with its dimensions, black on white, 360 x 277.
QImage basicProfileDiagram(qreal ratio = 1);

// The product picture across the top of the About window, 352 x 100.
QImage aboutPicture(qreal ratio = 1);

} // namespace torvex
