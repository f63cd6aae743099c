/*
 * Places a frameless tool window at the content rect, ignoring the style.
 */
#include "kit/controls/SplashPanel.h"

splashPanel::splashPanel(const QRect &contentRect, Qt::WindowFlags, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setGeometry(contentRect);
}
