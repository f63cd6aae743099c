#include "kit/controls/RVMenuButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

void RVMenuButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Drawn as a push button: no menu arrow.
    option.features &= ~QStyleOptionButton::HasMenu;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void RVMenuButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (menu())
        menu()->popup(event->globalPosition().toPoint());
    event->accept();
}

void RVMenuButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The press did not arm the button: nothing to release.
    event->accept();
}
