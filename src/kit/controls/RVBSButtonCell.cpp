/*
 * A QPushButton that paints itself: a rounded bezel filled with the colour of its numbered style,
 * then its icon and title centred as one group, then a focus ring. The style number is set
 * directly or from a name through buttonstyles. Either way the button repaints. The title colour
 * follows the style colour's lightness, and pressing darkens the fill by 0.12 on each component.
 * An invalid style colour leaves out the bezel and gives a white title.
 */
#include "kit/controls/RVBSButtonCell.h"

#include "kit/controls/ButtonStyles.h"
#include "kit/controls/ColorExtensions.h"
#include "kit/controls/ControlFonts.h"
#include "base/Functions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// The actual radius is capped by roundedFrame at half the shorter side.
constexpr double cornerRadius = 3.0;
constexpr double imageSpacing = 4.0;

QPainterPath roundedFrame(const QRectF &frame)
{
    QPainterPath path;
    if (frame.width() > 0 && frame.height() > 0) {
        // A frame 20 high keeps radius 3, while one 4 high gets 2. An empty frame yields an empty
        // path.
        const double radius = std::min({cornerRadius, frame.width() / 2, frame.height() / 2});
        path.addRoundedRect(frame, radius, radius);
    }
    return path;
}
} // namespace

RVBSButtonCell::RVBSButtonCell(QWidget *parent) : RVBSButtonCell(QString(), parent) {}

RVBSButtonCell::RVBSButtonCell(const QString &title, QWidget *parent) : QPushButton(title, parent)
{
    // Size in geometry points, so the title keeps its proportions to the bezel at any DPI.
    setFont(controlfonts::systemFont(13));
}

void RVBSButtonCell::setStyle(const QString &name)
{
    // The current number is passed as the fallback, so an unknown name leaves the style as it was.
    kbButtonType_ = buttonstyles::typeForName(name, kbButtonType_);
    update();
}

void RVBSButtonCell::setKBButtonType(int type)
{
    kbButtonType_ = type;
    update();
}

QColor RVBSButtonCell::getColorForButtonType() const
{
    return buttonstyles::colorForType(kbButtonType_, Functions::modernGray());
}

QColor RVBSButtonCell::colorWith255sRGBRed(double red, double green, double blue, double alpha)
{
    return Functions::colorWith255sRGBRed(red, green, blue, alpha);
}

QColor RVBSButtonCell::titleColor() const
{
    // An invalid style colour is never light, so it gets a white title.
    return colorextensions::isLightColor(getColorForButtonType()) ? QColor(Qt::black) : QColor(Qt::white);
}

void RVBSButtonCell::drawBezelWithFrame(QPainter &painter, const QRectF &frame) const
{
    const QColor color = getColorForButtonType();
    if (!color.isValid())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, grey 0.5 becomes 0.38 per component with alpha 1. toRgb turns the result of the
    // shift back into plain RGB before filling.
    const QColor fill = isDown() ? colorextensions::darkenColorByValue(color, 0.12) : color;
    painter.fillPath(roundedFrame(frame), fill.toRgb());
    painter.restore();
}

QRectF RVBSButtonCell::drawTitle(QPainter &painter, const QString &title, const QRectF &frame) const
{
    painter.save();
    painter.setFont(font());
    painter.setPen(titleColor());
    QRectF drawn;
    // drawText reports the rectangle the text covered, which the method returns.
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, title, &drawn);
    painter.restore();
    return drawn;
}

void RVBSButtonCell::drawImage(QPainter &painter, const QRectF &frame) const
{
    if (icon().isNull())
        return;
    // A disabled button draws its icon in the Disabled mode.
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, frame.toAlignedRect(), Qt::AlignCenter, mode);
}

void RVBSButtonCell::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame = rect();
    drawBezelWithFrame(painter, frame);

    // Image then title, centred together.
    const QString title = text();
    // Example: a 16×16 icon, a title 40 wide and spacing 4 give a total of 60. In a frame centred
    // at x 50, the icon starts at 20 and the title at 40.
    const QSizeF imageSize = icon().isNull() ? QSizeF() : QSizeF(iconSize());
    const double titleWidth = title.isEmpty() ? 0.0 : QFontMetricsF(font()).horizontalAdvance(title);
    const double spacing = (!imageSize.isEmpty() && !title.isEmpty()) ? imageSpacing : 0.0;
    const double total = imageSize.width() + spacing + titleWidth;
    double x = frame.center().x() - total / 2;
    if (!imageSize.isEmpty()) {
        drawImage(painter, QRectF(QPointF(x, frame.center().y() - imageSize.height() / 2), imageSize));
        x += imageSize.width() + spacing;
    }
    if (!title.isEmpty()) {
        // Without an image the title is centred in the whole frame. With one, it gets its own
        // measured width plus one point.
        const QRectF titleFrame = imageSize.isEmpty() ? frame : QRectF(x, frame.top(), titleWidth + 1, frame.height());
        drawTitle(painter, title, titleFrame);
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The focus ring is 2 wide, inset by 1, in a fixed translucent colour.
        painter.setPen(QPen(QColor::fromRgbF(0.341f, 0.729f, 0.922f, 0.8f), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedFrame(frame.adjusted(1, 1, -1, -1)));
    }
}
