/*
 * Paints four flat widget kinds through one shared routine. Each paintEvent passes
 * flatviews::paint the region to repaint and its own fill colour; the two bordered kinds also pass
 * their border colour and stored width. setBorderWidth stores the width and calls update(), so the
 * next paint shows the new border.
 */
#include "kit/controls/Bars.h"

#include "base/Functions.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace flatviews {
void paint(QWidget &view, const QRect &area, const QColor &fill, const QColor &border, double borderWidth)
{
    QPainter painter(&view);
    painter.fillRect(area, fill);
    // A zero, negative, NaN or infinite width draws no border; the negated comparison is what
    // catches NaN.
    if (!(borderWidth > 0) || !std::isfinite(borderWidth))
        return;
    const QRectF bounds = view.rect();
    // The pen is centred on its path, so insetting by half the width keeps the stroke inside the
    // view: width 4 on a 100×50 view strokes (2,2)–(98,48), covering 0–100 by 0–50.
    const double inset = borderWidth / 2;
    // A view no wider or taller than the border would be all border, so it is filled with the
    // border colour instead.
    if (bounds.width() <= borderWidth || bounds.height() <= borderWidth) {
        painter.fillRect(bounds, border);
        return;
    }
    painter.setPen(QPen(border, borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds.adjusted(inset, inset, -inset, -inset));
}
} // namespace flatviews

void LeftBar::paintEvent(QPaintEvent *event)
{
    flatviews::paint(*this, event->rect(), Functions::modernGray(), QColor(), 0);
}

void BottomBar::paintEvent(QPaintEvent *event)
{
    flatviews::paint(*this, event->rect(), Functions::modernGrayDarker(), QColor(), 0);
}

void BottomPanel::setBorderWidth(double width)
{
    borderWidth_ = width;
    update();
}

QColor BottomPanel::borderColor() { return Functions::grayForBackground(); }

void BottomPanel::paintEvent(QPaintEvent *event)
{
    flatviews::paint(*this, event->rect(), Functions::blueForBackground(), borderColor(), borderWidth_);
}

void RightView::setBorderWidth(double width)
{
    borderWidth_ = width;
    update();
}

QColor RightView::borderColor() { return Functions::modernGray(); }

void RightView::paintEvent(QPaintEvent *event)
{
    flatviews::paint(*this, event->rect(), Functions::modernGray(), borderColor(), borderWidth_);
}
