/*
 * Draws each storage root's image with QPainter on a 32-unit grid, scaled to the side asked for,
 * into a transparent pixmap of side × ratio pixels. icon puts three such pixmaps into one QIcon.
 * The name picks one of the two service marks, and any other name gets the disk drive.
 */
#include "datafile/ui/StorageImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace storageimages {

QPixmap pixmap(const QString &name, int side, qreal ratio)
{
    // With side 16 and ratio 2 the pixmap is 32×32 pixels, and the device pixel ratio makes it
    // report 16 points.
    QPixmap drawn(QSize(side, side) * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on the 32-unit grid: at side 24, each unit is 0.75 points.
    p.scale(side / 32.0, side / 32.0);
    if (name == QLatin1String("dropbox_flat")) {
        // Four small rhombi and a fifth below: an open box, in the service's blue.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x61, 0xfe));
        // Each rhombus is 14 units wide and 10 high around its centre.
        const auto rhombus = [&p](QPointF centre) {
            QPainterPath path;
            path.moveTo(centre + QPointF(0, -5));
            path.lineTo(centre + QPointF(7, 0));
            path.lineTo(centre + QPointF(0, 5));
            path.lineTo(centre + QPointF(-7, 0));
            path.closeSubpath();
            p.drawPath(path);
        };
        rhombus({9, 8});
        rhombus({23, 8});
        rhombus({9, 18.5});
        rhombus({23, 18.5});
        rhombus({16, 26});
    } else if (name == QLatin1String("googledrive_flat")) {
        // A triangle of three bands: green, yellow and blue.
        p.setPen(Qt::NoPen);
        const QPointF top(16, 4);
        // Fills the quadrilateral a, b, c, d in the given colour.
        const auto band = [&p](QPointF a, QPointF b, QPointF c, QPointF d, const QColor &colour) {
            QPainterPath path;
            path.moveTo(a);
            path.lineTo(b);
            path.lineTo(c);
            path.lineTo(d);
            path.closeSubpath();
            p.setBrush(colour);
            p.drawPath(path);
        };
        band(top, {11, 4}, {0.5, 22}, {5, 29.5}, QColor(0x0f, 0x9d, 0x58));
        band(top, {21, 4}, {31.5, 22}, {27, 29.5}, QColor(0xf4, 0xb4, 0x00));
        // The blue band closes the bottom of the triangle, between y 22 and y 29.5.
        band({5, 29.5}, {27, 29.5}, {31.5, 22}, {10, 22}, QColor(0x42, 0x85, 0xf4));
    } else {
        // A disk drive: a grey case, a slot and a green light.
        QLinearGradient body(0, 7, 0, 26);
        // The gradient runs from y 7 to y 26 and so covers the case, from 7.5 to 25.5: light at
        // the top, darker at the bottom.
        body.setColorAt(0, QColor(0xd8, 0xdd, 0xe2));
        body.setColorAt(1, QColor(0x9a, 0xa4, 0xae));
        p.setPen(QPen(QColor(0x6c, 0x76, 0x80), 1));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(1.5, 7.5, 29, 18), 3.5, 3.5);
        p.setPen(QPen(QColor(0x6c, 0x76, 0x80), 1.4));
        p.drawLine(QPointF(5.5, 20.5), QPointF(19, 20.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3c, 0xc8, 0x5a));
        p.drawEllipse(QPointF(25, 20.5), 2, 2);
    }
    return drawn;
}

QIcon icon(const QString &name, qreal ratio)
{
    QIcon result;
    // One pixmap per size lets QIcon pick the closest one for each place where it is drawn.
    for (int side : {16, 24, 32})
        result.addPixmap(pixmap(name, side, ratio));
    return result;
}

} // namespace storageimages
