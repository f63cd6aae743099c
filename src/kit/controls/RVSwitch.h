#pragma once
// The on/off switch of every boolean choice: a rounded track that takes the
// tint colour when on, and a white knob that slides from the left end (off) to
// the right end (on) with a short overshooting animation.
//
// Code reads it with isOn() or state() and sets it with setOn() or setState(),
// which never emit. A change made by the user (a click toggles, a drag ends on
// the side under the pointer) emits action() once, after the value has changed.
// A disabled switch (QWidget::setEnabled(false)) shows a white track with a light
// grey border whatever its value, keeps its knob where it is and ignores the mouse.
//
// From the keyboard: Tab reaches an enabled switch, a ring in the palette's
// highlight colour around its track shows that it has the focus, and Space
// works as a click (the knob stretches while the key is down; releasing it
// toggles the value and emits action() once).

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPropertyAnimation;
class AnneauDeFocus;

class RVSwitch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn WRITE setOn)
    Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor)
    Q_PROPERTY(QRectF knobFrame READ knobFrame WRITE setKnobFrame)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor)
    Q_PROPERTY(QColor trackBorderColor READ trackBorderColor WRITE setTrackBorderColor)

public:
    explicit RVSwitch(QWidget *parent = nullptr);
    ~RVSwitch() override;

    bool isOn() const { return isOn_; }
    bool state() const { return isOn_; }
    void setOn(bool on);
    void setState(bool on) { setOn(on); }

    // The stored tint, or the default tint when none is stored.
    QColor tintColor() const;
    void setTintColor(const QColor &color);
    static QColor defaultTintColor();

    // Press and drag state, as the mouse sets it.
    bool isActive() const { return isActive_; }
    void setActive(bool active) { isActive_ = active; }
    bool hasDragged() const { return hasDragged_; }
    void setDragged(bool dragged) { hasDragged_ = dragged; }
    bool isDraggingTowardsOn() const { return isDraggingTowardsOn_; }
    void setDraggingTowardsOn(bool towardsOn) { isDraggingTowardsOn_ = towardsOn; }

    static double knobHeightForSize(const QSizeF &size) { return size.height() - 2; }
    // Where the knob rests for the current value, press and drag state.
    QRectF rectForKnob() const;
    // Brings the track colours and the knob to the current state (animated while shown).
    void updateLayer();

    // What is drawn now; moves towards the state during an animation.
    QRectF knobFrame() const { return knobFrame_; }
    QColor trackColor() const { return trackColor_; }
    QColor trackBorderColor() const { return trackBorderColor_; }
    QColor knobFaceColor() const;

    QSize sizeHint() const override;

signals:
    // The user changed the value; sender is this switch.
    void action(RVSwitch *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The end of a press by the mouse or by Space: a plain press toggles.
    void finishPress();
    void cancelKeyPress();
    void setKnobFrame(const QRectF &frame);
    void setTrackColor(const QColor &color);
    void setTrackBorderColor(const QColor &color);
    void animate(QPointer<QPropertyAnimation> &slot, const QByteArray &property, const QVariant &target,
                 bool overshoot);
    bool animates() const;

    bool isOn_ = false;
    bool isActive_ = false;
    bool hasDragged_ = false;
    bool isDraggingTowardsOn_ = false;
    // Space is held down on the switch.
    bool pressedByKey_ = false;
    QColor tintColor_;
    QRectF knobFrame_;
    QColor trackColor_;
    QColor trackBorderColor_;
    QPointer<QPropertyAnimation> knobAnimation_;
    QPointer<QPropertyAnimation> trackAnimation_;
    QPointer<QPropertyAnimation> borderAnimation_;
    // Drawn beside the switch, in an ancestor with room for it around the track.
    QPointer<AnneauDeFocus> focusRing_;
};
