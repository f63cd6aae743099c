/*
 * A QToolButton that paints its own colour swatch in place of the usual button face. A click runs
 * choisit(), which opens the standard colour dialog seeded with the held colour, or white when
 * there is none. A valid choice that differs from the held colour is stored through setColor(),
 * then action() is emitted. paintEvent() draws a light rounded frame, the swatch inset by 4, and a
 * highlight ring while the well has focus.
 */
#include "kit/controls/ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionToolButton>

ColorWell::ColorWell(QWidget *parent) : QToolButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The clicked signal goes to choisit(), the only place action() is emitted.
    connect(this, &QToolButton::clicked, this, &ColorWell::choisit);
}

void ColorWell::setColor(const QColor &color)
{
    color_ = color;
    // An invalid colour clears the tooltip instead of showing a hex name.
    setToolTip(color.isValid() ? color.name(QColor::HexRgb) : QString());
    update();
}

void ColorWell::choisit()
{
    const QColor chosen = QColorDialog::getColor(color_.isValid() ? color_ : QColor(Qt::white), window(),
                                                 QStringLiteral("Couleurs"));
    // Cancelling the dialog returns an invalid colour. Picking the held colour again changes
    // nothing, so action() fires only on a real change.
    if (!chosen.isValid() || chosen == color_)
        return;
    setColor(chosen);
    emit action(this);
}

void ColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half-pixel inset puts the 1-pixel antialiased pen on pixel centres.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(isDown() ? QColor(0x80, 0x80, 0x80) : QColor(0xb4, 0xb4, 0xb4), 1));
    painter.setBrush(QColor(0xf6, 0xf6, 0xf6));
    painter.drawRoundedRect(frame, 4, 4);
    const QRectF swatch = frame.adjusted(4, 4, -4, -4);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(color_.isValid() ? color_ : QColor(Qt::white));
    painter.drawRoundedRect(swatch, 2, 2);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 4, 4);
    }
}
