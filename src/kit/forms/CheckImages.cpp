/*
 * Draws the list cells' flag images in code and hands them out by name. A name has a trailing
 * ".png" stripped and is looked up in a fixed table that picks a Look. render() then paints that
 * look into a transparent square pixmap, with its 100 x 100 drawing box scaled to the size asked
 * for. Each pixmap is kept in a function-local cache keyed by name and size, and icon() gathers
 * four sizes of one look into a QIcon.
 */
#include "kit/forms/CheckImages.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

enum class Look { Checked, Unchecked, CheckedGuso, Dash };

// Built once, on the first call; lookups are exact and case-sensitive, so "checked" is not known.
const QHash<QString, Look> &looks()
{
    static const QHash<QString, Look> table = {
        {QStringLiteral("CHECKED"), Look::Checked},
        {QStringLiteral("UNCHECKED"), Look::Unchecked},
        {QStringLiteral("CHECKED_GUSO"), Look::CheckedGuso},
        {QStringLiteral("check_moins"), Look::Dash},
    };
    return table;
}

QString baseName(const QString &name)
{
    // Only a lowercase ".png" is removed: "check_moins.png" gives "check_moins", but "CHECKED.PNG"
    // stays as it is and is then unknown.
    return name.endsWith(QLatin1String(".png")) ? name.chopped(4) : name;
}

void tile(QPainter &p, const QColor &colour)
{
    QLinearGradient gradient(0, 8, 0, 92);
    gradient.setColorAt(0, colour.lighter(115));
    gradient.setColorAt(1, colour.darker(108));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(8, 8, 84, 84), 20, 20);
}

void tick(QPainter &p)
{
    QPainterPath path;
    path.moveTo(27, 52);
    path.lineTo(43, 68);
    path.lineTo(74, 34);
    p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Drawn in a 100 x 100 box.
QPixmap render(Look look, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling lets every shape use box units: at size 16 the factor is 0.16, so the tile's 84-unit
    // side becomes about 13.4 pixels.
    p.scale(size / 100.0, size / 100.0);
    switch (look) {
    case Look::Checked:
        tile(p, QColor(0x2e, 0xa0, 0x4f));
        tick(p);
        break;
    case Look::CheckedGuso:
        tile(p, QColor(0xe6, 0x7e, 0x22));
        tick(p);
        break;
    case Look::Unchecked:
        p.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 7));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(12, 12, 76, 76), 17, 17);
        break;
    case Look::Dash:
        p.setPen(QPen(QColor(0x9a, 0xa5, 0xb1), 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(28, 50), QPointF(72, 50));
        break;
    }
    return pixmap;
}

} // namespace

namespace checkimages {

QPixmap pixmap(const QString &name, int size)
{
    static QHash<QString, QPixmap> cache;
    const QString base = baseName(name);
    const auto look = looks().constFind(base);
    // An unknown name or a size of zero or less gives a null pixmap, and nothing is cached.
    if (look == looks().constEnd() || size <= 0)
        return QPixmap();
    // The key uses the stripped name, so "CHECKED" and "CHECKED.png" at size 16 share the entry
    // "CHECKED/16".
    const QString key = base + QLatin1Char('/') + QString::number(size);
    const auto cached = cache.constFind(key);
    if (cached != cache.constEnd())
        return cached.value();
    const QPixmap drawn = render(look.value(), size);
    cache.insert(key, drawn);
    return drawn;
}

QIcon icon(const QString &name)
{
    if (!isKnown(name))
        return QIcon();
    QIcon result;
    // Each size goes through pixmap() and so through its cache.
    for (int size : {16, 24, 32, 48})
        result.addPixmap(pixmap(name, size));
    return result;
}

bool isKnown(const QString &name) { return looks().contains(baseName(name)); }

QStringList names()
{
    QStringList list = looks().keys();
    list.sort();
    return list;
}

} // namespace checkimages
