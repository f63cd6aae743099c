/*
 * Paints the toolbar symbols of the preferences and support panes with QPainter instead of loading
 * image files. drawings() maps each known file name to a function that draws one symbol on a
 * 64-unit square in a single ink colour. icon() paints the symbol at ratios 1 and 2 into one QIcon
 * and caches the result in a static table, so each known name is drawn at most once per run.
 */
#include "kit/PaneImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor ink(0x4a, 0x4f, 0x57);
// The logical side every drawing function uses as its coordinate space, whatever the pixmap's real
// pixel size.
constexpr int side = 64;

void sliders(QPainter &p)
{
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
    const int ys[] = {16, 32, 48};
    const int knobs[] = {22, 42, 30};
    for (int i = 0; i < 3; ++i) {
        p.drawLine(10, ys[i], 54, ys[i]);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(knobs[i], ys[i]), 6, 6);
        p.setBrush(Qt::NoBrush);
    }
}

void palette(QPainter &p)
{
    QPainterPath shape;
    shape.addEllipse(QRectF(8, 10, 48, 44));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(34, 34, 12, 12));
    p.setPen(QPen(ink, 4));
    p.drawPath(shape.subtracted(thumb));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(22, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(34, 19), 4.5, 4.5);
    p.drawEllipse(QPointF(45, 25), 4.5, 4.5);
    p.drawEllipse(QPointF(20, 38), 4.5, 4.5);
}

void padlock(QPainter &p)
{
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half-circle, the
    // shackle; the two lines extend its legs down into the body.
    p.drawArc(QRectF(20, 8, 24, 28), 0, 180 * 16);
    p.drawLine(20, 22, 20, 30);
    p.drawLine(44, 22, 44, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(12, 28, 40, 28), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 40), 4, 4);
    p.drawRect(QRectF(30.5, 40, 3, 9));
}

void drive(QPainter &p)
{
    p.setPen(QPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 12, 48, 18), 4, 4);
    p.drawRoundedRect(QRectF(8, 34, 48, 18), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(46, 21), 3, 3);
    p.drawEllipse(QPointF(46, 43), 3, 3);
    p.drawRect(QRectF(16, 19.5, 16, 3));
    p.drawRect(QRectF(16, 41.5, 16, 3));
}

void lifebuoy(QPainter &p)
{
    QPainterPath ring;
    ring.addEllipse(QRectF(8, 8, 48, 48));
    QPainterPath hole;
    hole.addEllipse(QRectF(20, 20, 24, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(ring.subtracted(hole));
    p.setBrush(Qt::white);
    // Four white bars at 45, 135, 225 and 315 degrees about the centre each reach from radius 10
    // to 26, so they cross the whole ring band (radii 12 to 24) and cut it into four segments.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(32, 32);
        p.rotate(45 + 90 * i);
        p.drawRect(QRectF(10, -3.5, 16, 7));
        p.restore();
    }
}

void information(QPainter &p)
{
    p.setPen(QPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 8, 48, 48));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(32, 20), 3.8, 3.8);
    p.drawRoundedRect(QRectF(28.5, 27, 7, 20), 2, 2);
}

void phone(QPainter &p)
{
    p.setPen(QPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(18, 6, 28, 52), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(22, 14, 20, 32));
    p.drawEllipse(QPointF(32, 51), 2.6, 2.6);
}

using Drawing = void (*)(QPainter &);

const QHash<QString, Drawing> &drawings()
{
    static const QHash<QString, Drawing> table = {
        {QStringLiteral("comportement.png"), sliders},   {QStringLiteral("design.png"), palette},
        {QStringLiteral("security.png"), padlock},       {QStringLiteral("storage.png"), drive},
        {QStringLiteral("support_mono.png"), lifebuoy},  {QStringLiteral("information.png"), information},
        {QStringLiteral("about_mono.png"), phone},
    };
    return table;
}

} // namespace

namespace paneimages {

QIcon icon(const QString &name)
{
    // Only names found in drawings() are cached; an unknown name misses here and returns an empty
    // QIcon each time it is asked for.
    static QHash<QString, QIcon> made;
    const auto found = made.constFind(name);
    if (found != made.constEnd())
        return found.value();
    const Drawing draw = drawings().value(name, nullptr);
    if (!draw)
        return QIcon();
    QIcon result;
    // For ratio 2 the pixmap is 128 by 128 pixels, but with its device pixel ratio set it is still
    // 64 by 64 logical units. The same drawing code therefore fills it at double detail, and QIcon
    // can choose the sharper pixmap on high-density screens.
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(int(side * ratio), int(side * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        painter.end();
        result.addPixmap(pixmap);
    }
    made.insert(name, result);
    return result;
}

} // namespace paneimages
