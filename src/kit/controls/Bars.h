#pragma once
// Views that fill themselves with one shared colour:
//  - LeftBar: the main window's left bar (it holds the alerts badge), modern grey;
//  - BottomBar: a screen's bottom bar holding its pane selector, darker modern grey;
//  - BottomPanel: the dashboard's and contracts' lower panes, background blue;
//  - RightView: a right-hand pane, modern grey.
// BottomPanel and RightView can draw an inner border (borderWidth(), none by default)
// in their border colour.

#include <QColor>
#include <QWidget>

class LeftBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class BottomBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class BottomPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    // Functions::grayForBackground.
    static QColor borderColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double borderWidth_ = 0;
};

class RightView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    // Functions::modernGray.
    static QColor borderColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double borderWidth_ = 0;
};

namespace flatviews {
// Fills the area with the colour and, when the width is positive, strokes an
// inner border of that width along the view's edges.
void paint(QWidget &view, const QRect &area, const QColor &fill, const QColor &border, double borderWidth);
} // namespace flatviews
