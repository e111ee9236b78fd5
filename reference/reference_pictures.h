#pragma once

#include <QImage>
#include <QSize>
#include <QtMath>

namespace torvex {

struct HeadMarking;

// The pictures are drawn for a screen of `ratio` device pixels per logical pixel, so they
// stay sharp on a high-DPI screen: the image holds size x ratio pixels, reports `ratio` as
// its device pixel ratio and is painted in logical pixels. At ratio 1 it is the plain bitmap.

// A hexagon bolt head seen from above, corner at the top: black hexagon, light grey
// disc almost filling it, white outside, carrying the marking in black.
QImage boltHeadPicture(const HeadMarking &marking, QSize size, qreal ratio = 1);

// The basic profile of UN screw threads with its dimensions, black on white, 360 x 277.
QImage basicProfileDiagram(qreal ratio = 1);

// The product picture across the top of the About window, 352 x 100.
QImage aboutPicture(qreal ratio = 1);

// An empty picture of logical `size` at `ratio`, for the drawings above.
inline QImage pictureCanvas(QSize size, qreal ratio)
{
    QImage img(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    return img;
}

} // namespace torvex
