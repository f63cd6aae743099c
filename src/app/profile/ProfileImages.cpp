/*
 * Draws the profile window's toolbar icons and placeholder pictures with QPainter rather than
 * loading them from files, and reads user photos at a bounded size. drawIcon and drawImage each
 * recognise a fixed set of names and return a null image for any other. icon and image keep a
 * function-static cache per name, so each name is drawn once, and an unknown name's null result is
 * cached too. readPhoto scales a large file down while decoding it.
 */
#include "app/profile/ProfileImages.h"

#include "base/Functions.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace profileimages {
namespace {

const QColor ink(70, 82, 94);

// Sets antialiasing, no outline and the ink fill that every drawing starts from. It returns the
// painter so a call can be chained.
QPainter &begin(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    return painter;
}

// A head and shoulders in a box of the given size.
void bust(QPainter &painter, const QRectF &box, const QColor &colour, bool longHair)
{
    // The head is centred across the box at 36 % of its height, with a radius of 20 % of the
    // smaller side. For the empty photo's 60 by 90 box that is a centre at (40, 48.4) and a radius
    // of 12.
    const qreal w = box.width();
    const qreal h = box.height();
    const QPointF c(box.center().x(), box.top() + h * 0.36);
    const qreal r = std::min(w, h) * 0.2;
    painter.setBrush(colour);
    if (longHair) {
        QPainterPath hair;
        hair.addEllipse(c + QPointF(0, r * 0.15), r * 1.3, r * 1.35);
        hair.addRect(QRectF(c.x() - r * 1.3, c.y(), r * 2.6, r * 1.5));
        painter.setBrush(colour.darker(135));
        // Simplifying merges the ellipse and the rectangle into one outline, so the hair fills as
        // a single darker shape behind the head.
        painter.drawPath(hair.simplified());
        painter.setBrush(colour);
    }
    painter.drawEllipse(c, r, r * 1.1);
    QPainterPath shoulders;
    const qreal top = c.y() + r * 1.35;
    shoulders.moveTo(box.center().x() - w * 0.36, box.bottom());
    // The curve rises from the box's bottom-left to its bottom-right, 36 % of the width either
    // side of the centre, and the close runs back along the bottom.
    shoulders.cubicTo(box.center().x() - w * 0.36, top, box.center().x() + w * 0.36, top,
                      box.center().x() + w * 0.36, box.bottom());
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
}

QImage drawIcon(const QString &name)
{
    // Every icon is 64 pixels square on a transparent ground.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    begin(painter);
    if (name == QLatin1String("etat_civil.png")) {
        // An identity card.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 4));
        painter.drawRoundedRect(QRectF(5, 13, 54, 38), 6, 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(21, 27), 6, 6.5);
        painter.drawRoundedRect(QRectF(11, 35, 20, 10), 5, 5);
        painter.drawRoundedRect(QRectF(36, 23, 17, 4), 2, 2);
        painter.drawRoundedRect(QRectF(36, 31, 17, 4), 2, 2);
        painter.drawRoundedRect(QRectF(36, 39, 11, 4), 2, 2);
    } else if (name == QLatin1String("infos_persos.png")) {
        // A telephone handset beside an envelope.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawRoundedRect(QRectF(22, 18, 36, 28), 4, 4);
        painter.drawPolyline(QPolygonF({QPointF(23, 20), QPointF(40, 34), QPointF(57, 20)}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        QPainterPath phone;
        phone.addRoundedRect(QRectF(6, 10, 14, 44), 4, 4);
        painter.drawPath(phone);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(9, 16, 8, 28));
    } else if (name == QLatin1String("tb_poleemploi_mono.png")) {
        // A briefcase.
        painter.drawRoundedRect(QRectF(6, 20, 52, 34), 5, 5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 4));
        painter.drawRoundedRect(QRectF(23, 11, 18, 12), 3, 3);
        painter.setPen(QPen(Qt::white, 3));
        // The white line splits the case's body into lid and base.
        painter.drawLine(QPointF(8, 34), QPointF(56, 34));
    } else if (name == QLatin1String("administratif.png")) {
        // A folder holding a sheet.
        QPainterPath folder;
        folder.moveTo(6, 16);
        folder.lineTo(24, 16);
        folder.lineTo(29, 21);
        folder.lineTo(58, 21);
        folder.lineTo(58, 54);
        folder.lineTo(6, 54);
        folder.closeSubpath();
        painter.drawPath(folder);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(14, 27, 36, 22));
        painter.setBrush(ink);
        for (int i = 0; i < 3; ++i)
            painter.drawRect(QRectF(18, 31 + i * 6, i == 2 ? 18 : 28, 3));
    } else if (name == QLatin1String("autoentrepreneur_mono.png")) {
        // A shop front with its awning.
        painter.drawRect(QRectF(10, 30, 44, 26));
        QPainterPath awning;
        awning.moveTo(6, 30);
        awning.lineTo(12, 12);
        awning.lineTo(52, 12);
        awning.lineTo(58, 30);
        awning.closeSubpath();
        painter.drawPath(awning);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(16, 36, 14, 12));
        painter.drawRect(QRectF(36, 36, 12, 20));
        painter.setPen(QPen(Qt::white, 2));
        // The four stripes fan outward down the awning: the one from x 20 ends at x 15, and the
        // one from x 44 ends at x 45.
        for (int x = 20; x <= 44; x += 8)
            painter.drawLine(QPointF(x, 13), QPointF(x - 2 + (x - 32) / 4.0, 29));
    } else {
        return QImage();
    }
    return image;
}

QImage drawImage(const QString &name)
{
    if (name == QLatin1String("profile_man") || name == QLatin1String("profile_woman")) {
        QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        begin(painter);
        const bool man = name == QLatin1String("profile_man");
        painter.setBrush(man ? QColor(214, 226, 238) : QColor(238, 222, 228));
        painter.drawRoundedRect(QRectF(0, 0, 256, 256), 18, 18);
        // The clip keeps the shoulders, whose curve ends on the image's bottom edge, inside the
        // square.
        painter.setClipRect(QRectF(0, 0, 256, 256));
        bust(painter, QRectF(28, 24, 200, 232), man ? QColor(120, 144, 170) : QColor(176, 128, 148), !man);
        return image;
    }
    if (name == QLatin1String("photo_vide")) {
        // The frame of a passport photo, in points: 80 by 106.
        QImage image(80, 106, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        begin(painter);
        painter.setBrush(QColor(242, 242, 242));
        painter.setPen(QPen(QColor(170, 170, 170), 1));
        // The half-pixel offset puts the one-pixel border on whole pixels, and the clip below
        // keeps the bust from covering it.
        painter.drawRect(QRectF(0.5, 0.5, 79, 105));
        painter.setPen(Qt::NoPen);
        painter.setClipRect(QRectF(1, 1, 78, 104));
        bust(painter, QRectF(10, 16, 60, 90), QColor(200, 200, 200), false);
        return image;
    }
    return QImage();
}

} // namespace

QIcon icon(const QString &name)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const QImage drawn = drawIcon(name);
        // A name with no drawing is stored as an empty icon, so later calls do not try to draw it
        // again.
        it = cache.insert(name, drawn.isNull() ? QIcon() : QIcon(QPixmap::fromImage(drawn)));
    }
    return *it;
}

QImage image(const QString &name)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, drawImage(name));
    return *it;
}

QImage readPhoto(const QString &path, int maxSide)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    // Only shown: a picture that would take more memory than this is refused.
    reader.setAllocationLimit(64);
    // Applies the orientation stored in the file, so a rotated camera picture reads upright.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // When the header gives no size, the picture is read at full size. Otherwise, for example, a
    // 4000 by 3000 photo with a 1200 limit decodes at 1200 by 900.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace profileimages
