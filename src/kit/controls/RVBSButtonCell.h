#pragma once
// A push button drawn flat and rounded in one of ten named colour styles, its
// title black on a light style colour and white otherwise. Pressed, it darkens.
//
//   auto *map = new RVBSButtonCell(QStringLiteral("Carte"), parent);
//   map->setStyle(QStringLiteral("Disabled"));   // "Default", "Primary", ...

#include <QColor>
#include <QPushButton>

class RVBSButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit RVBSButtonCell(QWidget *parent = nullptr);
    explicit RVBSButtonCell(const QString &title, QWidget *parent = nullptr);

    using QPushButton::setStyle;
    // Takes the style number of the name; a name not in the list leaves the style.
    void setStyle(const QString &name);
    int kbButtonType() const { return kbButtonType_; }
    void setKBButtonType(int type);
    // The colour of the current style; invalid for a number outside 0..9.
    QColor getColorForButtonType() const;
    static QColor colorWith255sRGBRed(double red, double green, double blue, double alpha);
    // Black when the style colour is light, else white.
    QColor titleColor() const;

    // Drawing steps.
    void drawBezelWithFrame(QPainter &painter, const QRectF &frame) const;
    QRectF drawTitle(QPainter &painter, const QString &title, const QRectF &frame) const;
    void drawImage(QPainter &painter, const QRectF &frame) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int kbButtonType_ = 0;
};
