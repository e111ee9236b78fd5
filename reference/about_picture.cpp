#include "reference/reference_pictures.h"

#include "ui/pictures.h"
#include "ui/widgets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace torvex {

namespace {

QPolygonF hexagon(QPointF centre, double corner, double startDegrees)
{
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        const double a = qDegreesToRadians(startDegrees + 60.0 * i);
        hex << centre + QPointF(corner * qCos(a), corner * qSin(a));
    }
    return hex;
}

// A hex bolt head seen from above with a socket wrench handle on it and a curved arrow
// for the tightening torque.
void drawBoltAndWrench(QPainter &p, QPointF centre)
{
    // Wrench handle, running off to the right behind the head.
    QLinearGradient steel(0, centre.y() - 9, 0, centre.y() + 9);
    steel.setColorAt(0, QColor(235, 235, 240));
    steel.setColorAt(0.5, QColor(150, 155, 165));
    steel.setColorAt(1, QColor(90, 95, 105));
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(steel);
    p.drawRoundedRect(QRectF(centre.x(), centre.y() - 8, 92, 16), 8, 8);
    // Head and washer.
    p.setBrush(QColor(120, 125, 135));
    p.drawEllipse(centre, 36, 36);
    QRadialGradient face(centre - QPointF(10, 10), 44);
    face.setColorAt(0, QColor(245, 245, 250));
    face.setColorAt(1, QColor(120, 125, 140));
    p.setBrush(face);
    p.drawPolygon(hexagon(centre, 31, -90));
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(centre, 23, 23);
    // Grade strokes on the head.
    p.setPen(QPen(QColor(40, 40, 50), 2.5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 3; ++i) {
        const double a = qDegreesToRadians(-90.0 + 120 * i);
        p.drawLine(centre + QPointF(23 * qCos(a), 23 * qSin(a)), centre + QPointF(14 * qCos(a), 14 * qSin(a)));
    }
    // Torque arrow about the head, clockwise: a right-hand bolt seen from its head tightens
    // that way. The arc leaves the wrench handle free; its head is at the upper left end, inside the picture.
    p.setPen(QPen(QColor(220, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double radius = 43, headEnd = 140; // degrees, counted counter-clockwise from the right
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), int(headEnd * 16), 190 * 16);
    const double a = qDegreesToRadians(headEnd);
    const QPointF end = centre + QPointF(radius * qCos(a), -radius * qSin(a));
    const QPointF ahead(qSin(a), qCos(a)); // the clockwise direction on the screen
    const QPointF side(-ahead.y(), ahead.x());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(QPolygonF{end + ahead * 10, end - ahead * 3 + side * 8, end - ahead * 3 - side * 8});
}

} // namespace

QImage aboutPicture(qreal ratio)
{
    const QRectF area(0, 0, 352, 100);
    QImage img = pictureCanvas(area.size().toSize(), ratio);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(0, 0, 90));
    sky.setColorAt(0.6, QColor(20, 60, 170));
    sky.setColorAt(1, QColor(0, 0, 128)); // meets the window's navy below the picture
    p.fillRect(area, sky);
    // A faint thread profile running along the bottom edge.
    QPainterPath teeth;
    teeth.moveTo(0, 100);
    for (double x = 0; x <= 352; x += 16) {
        teeth.lineTo(x + 6, 88);
        teeth.lineTo(x + 8, 88);
        teeth.lineTo(x + 14, 98);
        teeth.lineTo(x + 16, 98);
    }
    teeth.lineTo(352, 100);
    teeth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 90, 190, 120));
    p.drawPath(teeth);

    drawBoltAndWrench(p, QPointF(52, 46));

    QFont title = timesFont(8.25, true);
    title.setPixelSize(40);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(title);
    p.setPen(QColor(0, 0, 40));
    p.drawText(QRectF(152, 4, 200, 56), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("TORVEX"));
    p.setPen(QColor(255, 210, 60));
    p.drawText(QRectF(150, 2, 200, 56), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("TORVEX"));

    QFont sub = timesFont(8.25);
    sub.setPixelSize(12);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(Qt::white);
    p.drawText(QRectF(150, 58, 200, 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Bolt tightening torque"));
    p.drawText(QRectF(150, 72, 200, 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("for Unified inch screw threads"));
    return img;
}

} // namespace torvex
