#pragma once
// A rounded, bordered panel with a coloured header strip along its top edge
// (the dashboard's timeline panel). Its corners are clipped to a radius of 5.
//
// The header and border geometry is worked in the panel's bottom-up coordinates
// (origin at the lower-left corner, y growing upwards), as the drawing was
// designed; paintEvent() flips the painter before calling fillHeader() and
// drawBorder().

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class RVPanel : public QWidget {
    Q_OBJECT
public:
    explicit RVPanel(QWidget *parent = nullptr);

    const QColor &backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &color) { backgroundColor_ = color; }
    const QColor &borderColor() const { return borderColor_; }
    void setBorderColor(const QColor &color) { borderColor_ = color; }
    const QColor &backgroundHeaderColor() const { return backgroundHeaderColor_; }
    void setBackgroundHeaderColor(const QColor &color) { backgroundHeaderColor_ = color; }

    // The header strip of the current bounds (bottom-up coordinates).
    QPainterPath headerPath() const;
    // The header's outline from the outer rectangle R, the corner radius and the title rectangle T.
    static QPainterPath titlePathWithinRect(const QRectF &rect, double cornerRadius, const QRectF &titleRect);

    // Drawing steps, on a painter in bottom-up coordinates.
    void fillHeader(QPainter &painter) const;
    // Strokes the border only for a redraw of the whole height.
    void drawBorder(QPainter &painter, const QRectF &area) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor backgroundColor_;
    QColor borderColor_;
    QColor backgroundHeaderColor_;
    double cornerRadius_ = 5.0;
    double headerHeight_ = 10.0;
};
