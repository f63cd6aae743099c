#pragma once
// A plain view filled with the colour of one of the ten button styles ("Default"
// is the light blue of the backgrounds), its clipped edge drawn in that blue
// over borderWidth() points (none by default).

#include <QColor>
#include <QWidget>

class RVTMView : public QWidget {
    Q_OBJECT
public:
    explicit RVTMView(QWidget *parent = nullptr);

    using QWidget::setStyle;
    // Takes the style number of the name; a name not in the list leaves the style.
    void setStyle(const QString &name);
    int kbButtonType() const { return kbButtonType_; }
    void setKBButtonType(int type);
    QColor getColorForButtonType() const;
    static QColor colorWith255sRGBRed(double red, double green, double blue, double alpha);

    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int kbButtonType_ = 0;
    double borderWidth_ = 0;
};
