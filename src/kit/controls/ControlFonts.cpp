#include "kit/controls/ControlFonts.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace controlfonts {

QFont fontOfSize(const QString &family, qreal size, bool bold)
{
    QFont font(family);
    qreal dpi = 96.0;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchY();
    if (!(dpi > 0))
        dpi = 96.0;
    // A Qt point is 1/72 inch at the screen's logical DPI; a geometry point is one pixel.
    const qreal points = std::isfinite(size) && size > 0 ? size * 72.0 / dpi : 1.0;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont systemFont(qreal size, bool bold)
{
    return fontOfSize(QStringLiteral("Lucida Grande"), size, bold);
}

} // namespace controlfonts
