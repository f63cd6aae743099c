#pragma once
// A panel window that is always borderless, whatever window style is asked for.

#include <QWidget>

class splashPanel : public QWidget {
    Q_OBJECT
public:
    // The style asked for is not used: the panel has no title bar and no frame.
    explicit splashPanel(const QRect &contentRect, Qt::WindowFlags style = {}, QWidget *parent = nullptr);
};
