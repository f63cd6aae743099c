/*
 * Draws toolbar icons from vector symbols rather than image files. A name is looked up in a fixed
 * table that gives a symbol and an optional tile colour, and icon() wraps that look in a
 * SymbolEngine. The engine renders a pixmap only when Qt asks for a size. It calls render, which
 * picks a tiled, folder or monochrome treatment and calls drawSymbol in a 100 by 100 box scaled to
 * the pixel size. Icons are kept per name and tint, and each engine keeps its pixmaps per side
 * length, so repeated requests reuse earlier drawings.
 */
#include "app/shell/ToolbarImages.h"

#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <functional>

namespace {

// Each symbol is one case of drawSymbol; several names share a symbol and differ only in their
// tile colour.
enum class Symbol {
    Gauge, Building, Calendar, Card, Briefcase, Umbrella, Tax, Cross, Disc, Clapper, Person, Gear, Help, Plus,
    Cancel, Folder, Locked, Unlocked
};

struct Look {
    Symbol symbol;
    QColor tile;  // invalid: monochrome, no tile
};

// Default ink for tile-less symbols when no tint is given.
const QColor monoInk(0x4a, 0x4f, 0x57);

const QHash<QString, Look> &looks()
{
    // Built on first use and shared for the whole process. Pairs such as "dashboard" and
    // "tdb_mono" give one symbol a coloured look and a monochrome look.
    static const QHash<QString, Look> table = {
        {QStringLiteral("dashboard"), {Symbol::Gauge, QColor(0x2f, 0x80, 0xed)}},
        {QStringLiteral("tdb_mono"), {Symbol::Gauge, {}}},
        {QStringLiteral("badge"), {Symbol::Building, QColor(0x16, 0xa0, 0x85)}},
        {QStringLiteral("employeurs"), {Symbol::Building, {}}},
        {QStringLiteral("calendar_flat"), {Symbol::Calendar, QColor(0xe7, 0x4c, 0x3c)}},
        {QStringLiteral("contrats"), {Symbol::Calendar, {}}},
        {QStringLiteral("creditcard"), {Symbol::Card, QColor(0x8e, 0x44, 0xad)}},
        {QStringLiteral("frais"), {Symbol::Card, {}}},
        {QStringLiteral("pole_emploi"), {Symbol::Briefcase, QColor(0x1f, 0x4e, 0x9a)}},
        {QStringLiteral("tb_poleemploi_mono"), {Symbol::Briefcase, {}}},
        {QStringLiteral("audiens"), {Symbol::Umbrella, QColor(0xf3, 0x9c, 0x12)}},
        {QStringLiteral("audiens_mono"), {Symbol::Umbrella, {}}},
        {QStringLiteral("marianne"), {Symbol::Tax, QColor(0x34, 0x49, 0x5e)}},
        {QStringLiteral("impots_mono"), {Symbol::Tax, {}}},
        {QStringLiteral("cpam"), {Symbol::Cross, QColor(0x27, 0xae, 0x60)}},
        {QStringLiteral("tb_cpam_mono"), {Symbol::Cross, {}}},
        {QStringLiteral("vinyl"), {Symbol::Disc, QColor(0x2c, 0x3e, 0x50)}},
        {QStringLiteral("cd"), {Symbol::Disc, {}}},
        {QStringLiteral("director"), {Symbol::Clapper, QColor(0xd3, 0x54, 0x00)}},
        {QStringLiteral("manager_mono"), {Symbol::Clapper, {}}},
        {QStringLiteral("profil_couleur"), {Symbol::Person, QColor(0x7f, 0x8c, 0x8d)}},
        {QStringLiteral("profil"), {Symbol::Person, {}}},
        {QStringLiteral("preferences"), {Symbol::Gear, QColor(0x6c, 0x7a, 0x89)}},
        {QStringLiteral("support"), {Symbol::Help, QColor(0x00, 0x97, 0xa7)}},
        {QStringLiteral("add"), {Symbol::Plus, QColor(0x2e, 0xa0, 0x4f)}},
        {QStringLiteral("annuler"), {Symbol::Cancel, QColor(0xc0, 0x39, 0x2b)}},
        {QStringLiteral("fichiers"), {Symbol::Folder, QColor(0x3d, 0x8b, 0xd9)}},
        {QStringLiteral("folder"), {Symbol::Folder, {}}},
        {QStringLiteral("folder_on"), {Symbol::Folder, QColor(0xf0, 0x8a, 0x24)}},
        {QStringLiteral("locked"), {Symbol::Locked, {}}},
        {QStringLiteral("unlocked"), {Symbol::Unlocked, {}}},
    };
    return table;
}

// Symbols are drawn in a 100 x 100 box.
void drawSymbol(QPainter &p, Symbol symbol, const QColor &ink, const QColor &ground)
{
    // The default stroke is 7 box units wide with round caps and joins. Cases that need another
    // width change this local pen and set it again.
    QPen pen(ink, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (symbol) {
    case Symbol::Gauge: {
        // Qt angles are in sixteenths of a degree: the arc starts at 200 degrees and sweeps 220
        // clockwise to -20, which leaves the dial open at the bottom.
        p.drawArc(QRectF(18, 24, 64, 64), 200 * 16, -220 * 16);
        p.drawLine(QPointF(50, 56), QPointF(68, 38));
        p.setBrush(ink);
        p.drawEllipse(QPointF(50, 56), 6, 6);
        break;
    }
    case Symbol::Building: {
        p.drawRect(QRectF(26, 20, 48, 62));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The windows form 3 rows by 2 columns, at x 35 and 55 and y 30, 44 and 58, each 10 by 8;
        // the door at 44,68 stands on the base line.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                p.drawRect(QRectF(35 + col * 20, 30 + row * 14, 10, 8));
        p.drawRect(QRectF(44, 68, 12, 14));
        break;
    }
    case Symbol::Calendar: {
        p.drawRoundedRect(QRectF(20, 26, 60, 56), 6, 6);
        p.drawLine(QPointF(20, 42), QPointF(80, 42));
        p.drawLine(QPointF(36, 18), QPointF(36, 32));
        p.drawLine(QPointF(64, 18), QPointF(64, 32));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(31 + col * 15, 52 + row * 14, 8, 8));
        break;
    }
    case Symbol::Card: {
        p.drawRoundedRect(QRectF(16, 28, 68, 46), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(16, 38, 68, 9));
        p.drawRoundedRect(QRectF(24, 56, 18, 8), 2, 2);
        break;
    }
    case Symbol::Briefcase: {
        p.drawRoundedRect(QRectF(18, 36, 64, 42), 6, 6);
        p.drawRoundedRect(QRectF(38, 24, 24, 12), 4, 4);
        p.drawLine(QPointF(18, 54), QPointF(82, 54));
        break;
    }
    case Symbol::Umbrella: {
        QPainterPath canopy;
        canopy.moveTo(16, 52);
        // The canopy is the upper half of the ellipse, from 180 to 0 degrees, closed back along
        // its base and filled with the ink.
        canopy.arcTo(QRectF(16, 20, 68, 64), 180, -180);
        canopy.closeSubpath();
        p.setBrush(ink);
        p.drawPath(canopy);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(50, 52), QPointF(50, 76));
        // The hook is the lower half of a small circle whose left end meets the foot of the shaft.
        p.drawArc(QRectF(50, 70, 14, 14), 180 * 16, 180 * 16);
        break;
    }
    case Symbol::Tax: {
        QPainterPath page;
        page.moveTo(28, 16);
        page.lineTo(62, 16);
        page.lineTo(74, 28);
        page.lineTo(74, 84);
        page.lineTo(28, 84);
        page.closeSubpath();
        p.drawPath(page);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(38);
        font.setBold(true);
        p.setFont(font);
        // The euro sign is drawn as text in the page's lower area, coloured by the current pen.
        p.drawText(QRectF(28, 28, 46, 52), Qt::AlignCenter, QStringLiteral("€"));
        break;
    }
    case Symbol::Cross: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(40, 18, 20, 64), 4, 4);
        p.drawRoundedRect(QRectF(18, 40, 64, 20), 4, 4);
        break;
    }
    case Symbol::Disc: {
        p.drawEllipse(QPointF(50, 50), 32, 32);
        // An inner groove at width 3, then a filled label, then a centre hole in the ground
        // colour, so it reads as cut through.
        pen.setWidthF(3);
        p.setPen(pen);
        p.drawEllipse(QPointF(50, 50), 22, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(50, 50), 9, 9);
        p.setBrush(ground);
        p.drawEllipse(QPointF(50, 50), 3, 3);
        break;
    }
    case Symbol::Clapper: {
        p.drawRect(QRectF(20, 44, 60, 38));
        QPainterPath top;
        top.moveTo(20, 40);
        top.lineTo(76, 26);
        top.lineTo(73, 14);
        top.lineTo(17, 28);
        top.closeSubpath();
        p.drawPath(top);
        pen.setWidthF(5);
        p.setPen(pen);
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(30 + i * 16, 44), QPointF(38 + i * 16, 34 - i * 4 + 4));
        break;
    }
    case Symbol::Person: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(50, 36), 15, 15);
        QPainterPath body;
        body.moveTo(20, 84);
        body.cubicTo(20, 56, 80, 56, 80, 84);
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case Symbol::Gear: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Each tooth is drawn pointing up from the centre, then the frame turns 45 degrees, so 8
        // teeth go round once; restore undoes the translation and rotation.
        p.save();
        p.translate(50, 50);
        for (int i = 0; i < 8; ++i) {
            p.drawRoundedRect(QRectF(-7, -36, 14, 18), 3, 3);
            p.rotate(45);
        }
        p.restore();
        p.drawEllipse(QPointF(50, 50), 24, 24);
        // The hub hole takes the ground colour, which on a tile is the tile's own colour.
        p.setBrush(ground);
        p.drawEllipse(QPointF(50, 50), 10, 10);
        break;
    }
    case Symbol::Help: {
        p.drawEllipse(QPointF(50, 50), 32, 32);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(44);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(18, 18, 64, 66), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Symbol::Plus: {
        pen.setWidthF(11);
        p.setPen(pen);
        p.drawLine(QPointF(50, 24), QPointF(50, 76));
        p.drawLine(QPointF(24, 50), QPointF(76, 50));
        break;
    }
    case Symbol::Cancel: {
        pen.setWidthF(11);
        p.setPen(pen);
        p.drawLine(QPointF(30, 30), QPointF(70, 70));
        p.drawLine(QPointF(70, 30), QPointF(30, 70));
        break;
    }
    case Symbol::Folder: {
        QPainterPath folder;
        folder.moveTo(14, 28);
        folder.lineTo(40, 28);
        folder.lineTo(46, 36);
        folder.lineTo(86, 36);
        folder.lineTo(86, 78);
        folder.lineTo(14, 78);
        folder.closeSubpath();
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawPath(folder);
        // With no ground, as in render's folder treatment, the tab stripe is a translucent white.
        p.setBrush(ground.isValid() ? ground : QColor(255, 255, 255, 90));
        p.drawRect(QRectF(14, 44, 72, 3));
        break;
    }
    case Symbol::Locked:
    case Symbol::Unlocked: {
        pen.setWidthF(8);
        p.setPen(pen);
        // Locked puts the shackle over the middle of the body with both legs reaching it; unlocked
        // moves it right and up, with the right leg stopping short of the body.
        if (symbol == Symbol::Locked)
            p.drawArc(QRectF(32, 16, 36, 40), 0, 180 * 16);
        else
            p.drawArc(QRectF(50, 10, 36, 40), 0, 180 * 16);
        if (symbol == Symbol::Locked) {
            p.drawLine(QPointF(32, 36), QPointF(32, 46));
            p.drawLine(QPointF(68, 36), QPointF(68, 46));
        } else {
            p.drawLine(QPointF(86, 30), QPointF(86, 38));
            p.drawLine(QPointF(50, 30), QPointF(50, 46));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(22, 44, 56, 42), 7, 7);
        // The keyhole is a circle and a bar in the ground colour, or plain white when no ground is
        // given.
        p.setBrush(ground.isValid() ? ground : QColor(Qt::white));
        p.drawEllipse(QPointF(50, 60), 6, 6);
        p.drawRect(QRectF(47, 62, 6, 12));
        break;
    }
    }
}

QPixmap render(const Look &look, int size, const QColor &monoTint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // After this scale one box unit is size/100 pixels: at 32 pixels, the 4-unit tile margin is
    // about 1.3 pixels.
    p.scale(size / 100.0, size / 100.0);
    // A folder without a tile is drawn in its own colour.
    const bool folder = look.symbol == Symbol::Folder && (!look.tile.isValid() || monoTint.isValid());
    if (look.tile.isValid() && !folder) {
        QLinearGradient gradient(0, 4, 0, 96);
        gradient.setColorAt(0, look.tile.lighter(118));
        gradient.setColorAt(1, look.tile.darker(108));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
        p.save();
        p.translate(50, 50);
        // The symbol shrinks to 78 percent around the centre so it keeps clear of the tile's
        // rounded edge.
        p.scale(0.78, 0.78);
        p.translate(-50, -50);
        drawSymbol(p, look.symbol, Qt::white, look.tile);
        p.restore();
    } else if (folder) {
        // The ink is the tile colour if there is one, otherwise the tint, otherwise a fixed grey.
        const QColor ink = look.tile.isValid() ? look.tile : monoTint.isValid() ? monoTint : QColor(0x9a, 0xa5, 0xb1);
        drawSymbol(p, look.symbol, ink, QColor());
    } else {
        // Monochrome symbols use the tint or monoInk; the grey ground shows only through cut-outs
        // such as the gear's hub or the disc's hole.
        drawSymbol(p, look.symbol, monoTint.isValid() ? monoTint : monoInk, QColor(0x8a, 0x99, 0xa8));
    }
    return pixmap;
}

// Draws a symbol at the size asked for, when it is asked for: a toolbar shows
// one size of each image, and drawing the others up front slowed the start.
class SymbolEngine : public QIconEngine {
public:
    SymbolEngine(const Look &look, const QColor &monoTint) : look_(look), monoTint_(monoTint) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // The side is the smaller dimension and at least 1, so a 32 by 24 request is drawn 24 by
        // 24.
        const int side = qMax(1, qMin(size.width(), size.height()));
        auto drawn = drawn_.constFind(side);
        if (drawn == drawn_.constEnd())
            drawn = drawn_.insert(side, render(look_, side, monoTint_));
        // Normal and Active return the drawing as it is; the other modes are derived on every call
        // and are not cached.
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return drawn.value();
        // Disabled and selected looks as the style makes them of any pixmap.
        return QIcon(drawn.value()).pixmap(QSize(side, side), mode);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is drawn into rect and stretched if rect is not square.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // These are the sizes reported to callers that list them; pixmap draws any other size on
        // request.
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    // The copy carries along the pixmaps already drawn.
    QIconEngine *clone() const override { return new SymbolEngine(*this); }
    QString key() const override { return QStringLiteral("tramelo-symbol"); }

private:
    Look look_;
    QColor monoTint_;
    QHash<int, QPixmap> drawn_;
};

} // namespace

namespace toolbarimages {

QIcon icon(const QString &name)
{
    return icon(name, QColor());
}

QIcon icon(const QString &name, const QColor &monoTint)
{
    static QHash<QString, QIcon> cache;
    // The key joins the name and the tint, as "add/" without a tint or "add/#f2f5f8" with the left
    // bar ink, so each tint gets its own icon.
    const QString key = name + QLatin1Char('/') + (monoTint.isValid() ? monoTint.name() : QString());
    const auto cached = cache.constFind(key);
    if (cached != cache.constEnd())
        return cached.value();
    const auto look = looks().constFind(name);
    // Unknown names are not cached: each call looks them up again and returns a null icon.
    if (look == looks().constEnd())
        return QIcon();
    const QIcon result(new SymbolEngine(look.value(), monoTint));
    cache.insert(key, result);
    return result;
}

bool isKnown(const QString &name)
{
    return looks().contains(name);
}

QStringList names()
{
    QStringList list = looks().keys();
    // Sorted because a hash returns its keys in no fixed order.
    list.sort();
    return list;
}

} // namespace toolbarimages
