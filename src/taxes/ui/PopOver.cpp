/*
 * PopOver is a framed Qt::Popup window, which Qt closes on a click outside it; montreSous places
 * it under an anchor widget, or at the cursor when there is none.
 */
#include "taxes/ui/PopOver.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace taxesui {

PopOver::PopOver(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
}

void PopOver::montreSous(QWidget *anchor)
{
    adjustSize();
    QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height() + 2)) : QCursor::pos();
    if (anchor) {
        const QScreen *screen = anchor->screen();
        if (screen && at.y() + height() > screen->availableGeometry().bottom())
            at = anchor->mapToGlobal(QPoint(0, -height() - 2));
    }
    move(at);
    show();
}

} // namespace taxesui
