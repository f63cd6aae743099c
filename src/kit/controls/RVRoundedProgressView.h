#pragma once
// A fraction from 0 to 1 shown as a ring: a full circle in the background
// colour and, over it, an arc in the progress colour that starts at the top and
// runs clockwise. No text.
//
// Widths and colours take effect at the next setProgress(); a resize keeps the
// ring centred in the new bounds. Nothing is drawn before the first setProgress(). A change animates (eased in and out) from the
// previous target to the new one while the view is shown; a hidden view jumps.

#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

class RVRoundedProgressView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double strokeEnd READ strokeEnd WRITE setStrokeEnd)

public:
    // One of the two strokes as last laid out by setProgress().
    struct ShapeLayer {
        QPainterPath path;
        QColor strokeColor;
        double lineWidth = 0;
    };

    explicit RVRoundedProgressView(QWidget *parent = nullptr);
    ~RVRoundedProgressView() override;

    // Clamps to 0..1 (anything not a number counts as 0), lays both strokes out again
    // and moves the arc's end, over duration() seconds when animated.
    void setProgress(double progress, bool animated);
    void setProgress(double progress) { setProgress(progress, false); }
    double progress() const { return progress_; }

    double progressLineWidth() const { return progressLineWidth_; }
    void setProgressLineWidth(double width) { progressLineWidth_ = width; }
    const QColor &progressLineColor() const { return progressLineColor_; }
    void setProgressLineColor(const QColor &color) { progressLineColor_ = color; }
    double backgroundLineWidth() const { return backgroundLineWidth_; }
    void setBackgroundLineWidth(double width) { backgroundLineWidth_ = width; }
    const QColor &backgroundLineColor() const { return backgroundLineColor_; }
    void setBackgroundLineColor(const QColor &color) { backgroundLineColor_ = color; }
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    double currentProgress() const { return currentProgress_; }
    void setCurrentProgress(double value) { currentProgress_ = value; }

    // Null until the first setProgress().
    const ShapeLayer *backgroundLineLayer() const { return hasLayers_ ? &backgroundLayer_ : nullptr; }
    const ShapeLayer *progressLineLayer() const { return hasLayers_ ? &progressLayer_ : nullptr; }

    // The square of the circle: side 2R, R = half the smaller side less the wider
    // stroke, centred in the bounds. Empty when R is not positive.
    QRectF circleRect() const;
    // The circle through the four corners' midpoints of the square, clockwise from
    // 12 o'clock, every point shifted by half a point onto pixel centres.
    static QPainterPath newCirclePathRefForRect(const QRectF &rect);
    // The eased animation of the arc's end from currentProgress() to progress(); not started.
    QPropertyAnimation *fillAnimationWithDuration(double seconds);

    // The fraction of the circle the arc covers now (moves during an animation).
    double strokeEnd() const { return strokeEnd_; }

    QSize sizeHint() const override { return QSize(100, 100); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF circleRectFor(double lineWidth) const;
    void setStrokeEnd(double value);
    void configure();

    double progress_ = 0;
    double progressLineWidth_ = 15.0;
    QColor progressLineColor_;
    double backgroundLineWidth_ = 20.0;
    QColor backgroundLineColor_;
    double duration_ = 0.4;
    double currentProgress_ = 0;
    bool hasLayers_ = false;
    ShapeLayer backgroundLayer_;
    ShapeLayer progressLayer_;
    double strokeEnd_ = 0;
    QPointer<QPropertyAnimation> animation_;
};
