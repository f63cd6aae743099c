#pragma once
// A colour well: a swatch of the colour it holds. A click opens the colour
// panel; a colour chosen there becomes the well's and action() is sent.
// setColor() never sends it.

#include <QColor>
#include <QToolButton>

class ColorWell : public QToolButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);

    QSize sizeHint() const override { return {52, 26}; }

signals:
    void action(ColorWell *sender);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choisit();

    QColor color_;
};
