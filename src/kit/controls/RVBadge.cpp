/*
 * A translucent widget that draws a pill-shaped badge with centred bold text.
 * autoBadgeSizeWithString sizes it at 40 × scale high, square for text shorter than two
 * characters, and wider to fit longer text. It also stores the text and repaints. paintEvent
 * layers the inset fill, an optional gloss, an optional frame and the text, all on the one outline
 * from badgePath. A click pops menu_ up when it is set.
 */
#include "kit/controls/RVBadge.h"

#include "kit/controls/ControlFonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// Height, and the minimum width, in pixels at scale 1.
constexpr double badgeBaseSize = 40.0;

// A scale that is not a positive number gives an empty badge.
double usableScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 0.0; }
} // namespace

// Defaults: white text, red inset, and a white frame that is switched on.
RVBadge::RVBadge(const QString &text, double scale, bool shining, QWidget *parent)
    : RVBadge(text, Qt::white, QColor::fromRgbF(1, 0, 0), true, Qt::white, scale, shining, parent)
{
}

RVBadge::RVBadge(const QString &text, const QColor &stringColor, const QColor &insetColor, bool badgeFrame,
                 const QColor &badgeFrameColor, double scale, bool shining, QWidget *parent)
    : QWidget(parent),
      badgeText_(text),
      badgeTextColor_(stringColor),
      badgeInsetColor_(insetColor),
      badgeFrameColor_(badgeFrameColor),
      badgeFrame_(badgeFrame),
      badgeShining_(shining),
      badgeScaleFactor_(scale)
{
    // Translucent, so the area outside the pill shows what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(int(badgeBaseSize), int(badgeBaseSize));
    autoBadgeSizeWithString(text);
}

RVBadge *RVBadge::customBadgeWithString(const QString &text, QWidget *parent)
{
    return new RVBadge(text, 1.0, true, parent);
}

RVBadge *RVBadge::customBadgeWithString(const QString &text, const QColor &stringColor, const QColor &insetColor,
                                        bool badgeFrame, const QColor &badgeFrameColor, double scale, bool shining,
                                        QWidget *parent)
{
    return new RVBadge(text, stringColor, insetColor, badgeFrame, badgeFrameColor, scale, shining, parent);
}

void RVBadge::autoBadgeSizeWithString(const QString &text)
{
    const double scale = usableScale(badgeScaleFactor_);
    double width = badgeBaseSize * scale;
    // Example: "12" measuring 14 at scale 1 gives a width of (40 + 14 + 2) × 1 = 56 and a height
    // of 40. A scale of 0 or less gives 0×0.
    if (text.size() >= 2) {
        const double measured = QFontMetricsF(controlfonts::systemFont(12, true)).horizontalAdvance(text);
        width = (badgeBaseSize + measured + double(text.size())) * scale;
    }
    resize(int(std::lround(width)), int(std::lround(badgeBaseSize * scale)));
    // Tells any layout that the widget's geometry has changed.
    updateGeometry();
    badgeText_ = text;
    update();
}

QPainterPath RVBadge::badgePath() const
{
    QPainterPath path;
    const double height = this->height();
    // Example: a height of 40 gives a 4-pixel margin and an inner box 32 high. The radius is
    // clamped to at most 16, which makes fully round ends.
    const double radius = height * badgeCornerRoundness_;
    const double margin = height * 0.1;
    const QRectF inner = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    if (inner.width() <= 0 || inner.height() <= 0 || !std::isfinite(radius))
        return path;
    // Corners never larger than the ends of the pill.
    const double r = std::clamp(radius, 0.0, std::min(inner.width(), inner.height()) / 2);
    path.addRoundedRect(inner, r, r);
    return path;
}

QFont RVBadge::textFont() const
{
    // Example at scale 1: 13.5 points, or 16.2 for a single character.
    double size = 13.5 * usableScale(badgeScaleFactor_);
    if (badgeText_.size() < 2)
        size *= 1.2;
    return controlfonts::systemFont(size, true);
}

double RVBadge::frameLineWidth() const
{
    // Scale 2 gives a 2.5-wide line, and any scale of 1 or less gives 2.
    return badgeScaleFactor_ > 1.0 ? 2.0 + 0.25 * badgeScaleFactor_ : 2.0;
}

void RVBadge::drawRoundedRectWithContext(QPainter &painter) const
{
    painter.save();
    painter.fillPath(badgePath(), badgeInsetColor_);
    painter.restore();
}

void RVBadge::drawShineWithContext(QPainter &painter) const
{
    const QPainterPath outline = badgePath();
    if (outline.isEmpty())
        return;
    painter.save();
    painter.setClipPath(outline);
    // Bottom-up as designed: the opaque end of the gloss lies on the bottom edge,
    // and it fades over the first 40% of the way to the top of the outline.
    const double margin = height() * 0.1;
    // The gradient runs from 0 at the bottom edge to 1 at the top margin. Past the 0.4 stop, Qt's
    // pad spread keeps that stop's translucent colour up to the top.
    QLinearGradient gloss(QPointF(0, height()), QPointF(0, margin));
    gloss.setColorAt(0.0, QColor::fromRgbF(0.92f, 0.92f, 0.92f, 1.0f));
    gloss.setColorAt(0.4, QColor::fromRgbF(0.82f, 0.82f, 0.82f, 0.4f));
    // The fill is clipped to the outline, so only the pill receives the gloss.
    painter.fillRect(QRectF(0, margin, width(), height() - margin), gloss);
    painter.restore();
}

void RVBadge::drawFrameWithContext(QPainter &painter) const
{
    painter.save();
    // The pen is centred on the outline, so half its width falls into the margin outside the fill.
    painter.setPen(QPen(badgeFrameColor_, frameLineWidth()));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(badgePath());
    painter.restore();
}

void RVBadge::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawRoundedRectWithContext(painter);
    if (badgeShining_)
        drawShineWithContext(painter);
    if (badgeFrame_)
        drawFrameWithContext(painter);
    // A zero scale is skipped here, since textFont would otherwise fall back to a 1-point font.
    if (!badgeText_.isEmpty() && usableScale(badgeScaleFactor_) > 0) {
        const QFont font = textFont();
        const QFontMetricsF metrics(font);
        const QSizeF textSize(metrics.horizontalAdvance(badgeText_), metrics.height());
        // The text's own measured box, centred in the widget, is where it is drawn.
        const QRectF place(width() / 2.0 - textSize.width() / 2, height() / 2.0 - textSize.height() / 2,
                           textSize.width(), textSize.height());
        painter.setFont(font);
        painter.setPen(badgeTextColor_);
        painter.drawText(place, Qt::AlignCenter | Qt::TextSingleLine, badgeText_);
    }
}

void RVBadge::mousePressEvent(QMouseEvent *event)
{
    // The menu pops up at the press point. The press is accepted either way, so it does not reach
    // the parent.
    if (menu_)
        menu_->popup(event->globalPosition().toPoint());
    event->accept();
}
