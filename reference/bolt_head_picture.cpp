#include "reference/bolt_head_charts.h"
#include "reference/reference_pictures.h"

#include "ui/pictures.h"
#include "ui/widgets.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace torvex {

namespace {

// The pictures are flat-coloured bitmaps: no smoothing, so every pixel is black, grey or white.
QFont markingFont(double pixelSize)
{
    QFont f = timesFont(8.25, true);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// The narrowest stroke, in device pixels, of `text` set in `f` at `ratio`: the shortest
// run of ink that a pixel row cuts through.
int thinnestStroke(const QFont &f, const QString &text, qreal ratio)
{
    const QFontMetrics fm(f);
    QImage probe(qCeil((fm.horizontalAdvance(text) + fm.height()) * ratio), qCeil(fm.height() * ratio),
                 QImage::Format_RGB32);
    probe.setDevicePixelRatio(ratio);
    probe.fill(Qt::white);
    {
        QPainter p(&probe);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(fm.height() / 2.0, fm.ascent()), text);
    }
    int thinnest = probe.width();
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0, run = 0; x <= probe.width(); ++x) {
            if (x < probe.width() && qGray(probe.pixel(x, y)) < 128) {
                ++run;
            } else if (run > 0) {
                thinnest = qMin(thinnest, run);
                run = 0;
            }
        }
    return thinnest;
}

// A point at `radius` from the centre, `degrees` clockwise from straight up.
QPointF polar(QPointF centre, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qSin(a), -radius * qCos(a));
}

void drawLetters(QPainter &p, const HeadMarking &m, QPointF centre, double disc)
{
    if (m.smallSlanted) {
        // Small and tilted, set near the upper left of the disc.
        const QFont f = markingFont(disc * 0.34);
        const QFontMetricsF fm(f);
        p.save();
        p.translate(centre + QPointF(-disc * 0.38, -disc * 0.36));
        p.rotate(-28);
        p.setFont(f);
        p.drawText(QPointF(-fm.horizontalAdvance(m.letters) / 2, fm.capHeight() / 2), m.letters);
        p.restore();
        return;
    }
    // As large as the disc allows: the longest markings ("A 325") still keep clear of the rim strokes.
    double px = disc * 0.6;
    while (px > 6 && QFontMetricsF(markingFont(px)).horizontalAdvance(m.letters) > disc * 1.2)
        px -= 0.5;
    const QFont f = markingFont(px);
    const QFontMetricsF fm(f);
    // Small bold letters come out of the rasteriser with hairlines of one pixel and read as
    // regular; a second copy one device pixel to the right gives them the weight they are
    // drawn in.
    const qreal ratio = p.device()->devicePixelRatioF();
    const double thicken = thinnestStroke(f, m.letters, ratio) < 2 ? 1 / ratio : 0;
    const double width = fm.horizontalAdvance(m.letters) + thicken;
    // Whole pixels, so every marking of a size is rasterised alike.
    const QPointF baseline(qRound(centre.x() - width / 2), qRound(centre.y() + fm.capHeight() / 2));
    p.setFont(f);
    p.drawText(baseline, m.letters);
    if (thicken > 0)
        p.drawText(baseline + QPointF(thicken, 0), m.letters);
    if (m.underlined) {
        const double thick = qMax(2.0, px / 7);
        p.fillRect(QRectF(baseline.x(), baseline.y() + qMax(2.0, px / 6), width, thick), Qt::black);
    }
}

} // namespace

QImage boltHeadPicture(const HeadMarking &marking, QSize size, qreal ratio)
{
    QImage img = pictureCanvas(size, ratio);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Corner radius of the largest pointy-top hexagon that fits, less a pixel of margin.
    const double corner = qMin((size.width() - 2) / std::sqrt(3.0), (size.height() - 2) / 2.0);
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i)
        hexagon << polar(centre, corner, 60.0 * i);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(hexagon);
    // The disc stops just short of the flats, so only the six corners stay black.
    const double disc = corner * std::sqrt(3.0) / 2 - 1;
    p.setBrush(QColor(192, 192, 192));
    p.drawEllipse(centre, disc, disc);

    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::FlatCap));
    for (double angle : marking.radialAngles)
        p.drawLine(polar(centre, disc, angle), polar(centre, disc * 0.64, angle));

    if (!marking.letters.isEmpty()) {
        p.setPen(Qt::black);
        drawLetters(p, marking, centre, disc);
    }
    return img;
}

} // namespace torvex
