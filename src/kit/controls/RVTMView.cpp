/*
 * Stores a button style number and a border width, and each setter repaints at once. Every paint
 * asks buttonstyles for the colour of the current style, on the backgrounds' blue, and passes it
 * with the dirty rect and the width to flatviews::paint.
 */
#include "kit/controls/RVTMView.h"

#include "kit/controls/Bars.h"
#include "kit/controls/ButtonStyles.h"
#include "base/Functions.h"

#include <QPaintEvent>

RVTMView::RVTMView(QWidget *parent) : QWidget(parent) {}

void RVTMView::setStyle(const QString &name)
{
    kbButtonType_ = buttonstyles::typeForName(name, kbButtonType_);
    update();
}

void RVTMView::setKBButtonType(int type)
{
    kbButtonType_ = type;
    update();
}

QColor RVTMView::getColorForButtonType() const
{
    return buttonstyles::colorForType(kbButtonType_, Functions::blueForBackground());
}

QColor RVTMView::colorWith255sRGBRed(double red, double green, double blue, double alpha)
{
    return Functions::colorWith255sRGBRed(red, green, blue, alpha);
}

void RVTMView::setBorderWidth(double width)
{
    borderWidth_ = width;
    update();
}

void RVTMView::paintEvent(QPaintEvent *event)
{
    const QColor fill = getColorForButtonType();
    // An invalid colour is painted as transparent, so the view then draws no fill, only its edge.
    flatviews::paint(*this, event->rect(), fill.isValid() ? fill : QColor(Qt::transparent),
                     Functions::blueForBackground(), borderWidth_);
}
