#include "kit/controls/RVSwitch.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <algorithm>

namespace {
constexpr int animationMs = 400;
constexpr double goldenRatio = 1.618034;
constexpr double pressedRatio = 1.38;

QColor offBorderColor() { return QColor::fromRgbF(0, 0, 0, 0.2f); }

// The knob's curve when it settles: it overshoots the end and comes back.
QEasingCurve overshootingCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 1.5), QPointF(0.5, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// The desktop's default animation curve: a gentle ease in and out.
QEasingCurve defaultCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QPainterPath pill(const QRectF &rect)
{
    QPainterPath path;
    if (rect.width() <= 0 || rect.height() <= 0)
        return path;
    const double radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Room around the track for the focus ring, and the gap that keeps the ring
// apart from a track that is as blue as it.
constexpr int ringMargin = 4;
constexpr double ringGap = 1.0;
} // namespace

// The focus ring of a switch. A switch fills its bounds with its track, and a
// row often holds it against its edge, where a ring drawn by the row would be
// cut: the ring is a child of the nearest ancestor with room around the track
// (never above the contents of a scroll area, so that it scrolls with the
// switch), laid over that ancestor's other children and transparent to the
// mouse. It follows the switch while it is shown.
class AnneauDeFocus : public QWidget {
public:
    explicit AnneauDeFocus(RVSwitch *cible) : cible_(cible)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void montre()
    {
        quitte();
        QWidget *hote = cible_->parentWidget();
        if (!hote)
            return;
        QRect zone = cible_->geometry().adjusted(-ringMargin, -ringMargin, ringMargin, ringMargin);
        while (!hote->isWindow() && !hote->rect().contains(zone)) {
            QWidget *parent = hote->parentWidget();
            auto *defilement = parent ? qobject_cast<QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
            if (!parent || (defilement && defilement->viewport() == parent))
                break;
            zone.translate(hote->pos());
            hote = parent;
        }
        if (parentWidget() != hote)
            setParent(hote);
        for (QWidget *w = cible_; w && w != hote; w = w->parentWidget()) {
            w->installEventFilter(this);
            suivis_.append(w);
        }
        place();
        show();
        raise();
    }

    void quitte()
    {
        for (const QPointer<QWidget> &w : std::as_const(suivis_))
            if (w)
                w->removeEventFilter(this);
        suivis_.clear();
        hide();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            place();
        else if (watched == cible_ && event->type() == QEvent::ParentChange)
            quitte();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!parentWidget())
            return;
        const QRectF piste(cible_->mapTo(parentWidget(), QPoint(0, 0)) - pos(), QSizeF(cible_->size()));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor couleur = cible_->palette().color(QPalette::Active, QPalette::Highlight);
        couleur.setAlphaF(0.85f);
        const double epaisseur = ringMargin - ringGap - 0.5;
        const double milieu = ringGap + epaisseur / 2;
        painter.setPen(QPen(couleur, epaisseur));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(pill(piste.adjusted(-milieu, -milieu, milieu, milieu)));
    }

private:
    void place()
    {
        if (!parentWidget())
            return;
        const QPoint origine = cible_->mapTo(parentWidget(), QPoint(0, 0));
        setGeometry(QRect(origine, cible_->size()).adjusted(-ringMargin, -ringMargin, ringMargin, ringMargin));
        update();
    }

    RVSwitch *cible_;
    QList<QPointer<QWidget>> suivis_;
};

RVSwitch::RVSwitch(QWidget *parent) : QWidget(parent)
{
    // Tab reaches it as any other control; a disabled one is passed over.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    trackColor_ = Qt::white;
    trackBorderColor_ = offBorderColor();
    knobFrame_ = rectForKnob();
    updateLayer();
}

RVSwitch::~RVSwitch() { delete focusRing_; }

QColor RVSwitch::defaultTintColor() { return QColor::fromRgbF(0.341f, 0.729f, 0.922f, 1.0f); }

QColor RVSwitch::tintColor() const { return tintColor_.isValid() ? tintColor_ : defaultTintColor(); }

void RVSwitch::setTintColor(const QColor &color)
{
    tintColor_ = color;
    updateLayer();
}

void RVSwitch::setOn(bool on)
{
    isOn_ = on;
    // Even with the same value: the layers are laid again.
    updateLayer();
}

QRectF RVSwitch::rectForKnob() const
{
    const double width = this->width();
    const double height = knobHeightForSize(size());
    const double knobWidth = (width - 2) / (isActive_ ? pressedRatio : goldenRatio);
    const bool restsLeft = (!hasDragged_ && !isOn_) || (hasDragged_ && !isDraggingTowardsOn_);
    const double x = restsLeft ? 1.0 : width - knobWidth - 1;
    // A switch too small for a knob draws none.
    return QRectF(x, 1.0, std::max(0.0, knobWidth), std::max(0.0, height));
}

QColor RVSwitch::knobFaceColor() const { return isEnabled() ? QColor(Qt::white) : QColor::fromRgbF(1, 1, 1, 0.5f); }

bool RVSwitch::animates() const { return isVisible(); }

void RVSwitch::animate(QPointer<QPropertyAnimation> &slot, const QByteArray &property, const QVariant &target,
                       bool overshoot)
{
    if (slot)
        slot->stop();
    if (!animates()) {
        setProperty(property.constData(), target);
        return;
    }
    auto *animation = new QPropertyAnimation(this, property, this);
    animation->setDuration(animationMs);
    animation->setEndValue(target);
    animation->setEasingCurve(overshoot ? overshootingCurve() : defaultCurve());
    slot = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RVSwitch::updateLayer()
{
    const bool showsOn = (hasDragged_ && isDraggingTowardsOn_) || (!hasDragged_ && isOn_);
    if (isEnabled() && showsOn) {
        animate(trackAnimation_, "trackColor", tintColor(), false);
        animate(borderAnimation_, "trackBorderColor", tintColor(), false);
    } else {
        animate(trackAnimation_, "trackColor", QColor(Qt::white), false);
        animate(borderAnimation_, "trackBorderColor", offBorderColor(), false);
    }
    // A disabled switch leaves its knob where it is.
    if (isEnabled())
        animate(knobAnimation_, "knobFrame", rectForKnob(), !hasDragged_);
    update();
}

void RVSwitch::setKnobFrame(const QRectF &frame)
{
    knobFrame_ = frame;
    update();
}

void RVSwitch::setTrackColor(const QColor &color)
{
    trackColor_ = color;
    update();
}

void RVSwitch::setTrackBorderColor(const QColor &color)
{
    trackBorderColor_ = color;
    update();
}

QSize RVSwitch::sizeHint() const { return QSize(50, 26); }

void RVSwitch::paintEvent(QPaintEvent *)
{
    const QRectF bounds = rect();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Track: fill, then a one-point border inside the bounds.
    painter.fillPath(pill(bounds), trackColor_);
    painter.setPen(QPen(trackBorderColor_, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pill(bounds.adjusted(0.5, 0.5, -0.5, -0.5)));

    const QRectF knob = knobFrame_;
    if (knob.width() <= 0 || knob.height() <= 0)
        return;
    // The knob's soft shadow falls one point below it; its face has a fine dark rim.
    painter.fillPath(pill(knob.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5)), QColor::fromRgbF(0, 0, 0, 0.1f));
    painter.fillPath(pill(knob.adjusted(-0.5, -0.5, 0.5, 0.5)), QColor::fromRgbF(0, 0, 0, 0.16f));
    painter.fillPath(pill(knob), Qt::white);
    painter.fillPath(pill(knob), knobFaceColor());
}

void RVSwitch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No animation on resize.
    if (knobAnimation_)
        knobAnimation_->stop();
    knobFrame_ = rectForKnob();
}

void RVSwitch::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A press cut short by disabling must not leave the knob stretched.
        if (!isEnabled())
            isActive_ = hasDragged_ = isDraggingTowardsOn_ = pressedByKey_ = false;
        updateLayer();
    } else if (event->type() == QEvent::PaletteChange && focusRing_) {
        focusRing_->update();
    }
}

void RVSwitch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    isActive_ = true;
    updateLayer();
}

void RVSwitch::mouseMoveEvent(QMouseEvent *event)
{
    if (!isActive_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    hasDragged_ = true;
    isDraggingTowardsOn_ = event->position().x() >= width() / 2.0;
    updateLayer();
}

void RVSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isActive_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    finishPress();
}

void RVSwitch::finishPress()
{
    isActive_ = false;
    pressedByKey_ = false;
    const bool newValue = hasDragged_ ? isDraggingTowardsOn_ : !isOn_;
    const bool changed = newValue != isOn_;
    isOn_ = newValue;
    hasDragged_ = false;
    isDraggingTowardsOn_ = false;
    updateLayer();
    if (changed)
        emit action(this);
}

void RVSwitch::cancelKeyPress()
{
    if (!pressedByKey_)
        return;
    pressedByKey_ = false;
    isActive_ = false;
    updateLayer();
}

void RVSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || (event->modifiers() & ~Qt::KeypadModifier) || !isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Held down, the key repeats: one press, one toggle.
    if (!event->isAutoRepeat() && !isActive_) {
        pressedByKey_ = true;
        isActive_ = true;
        updateLayer();
    }
    event->accept();
}

void RVSwitch::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || !pressedByKey_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        finishPress();
}

void RVSwitch::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (!focusRing_)
        focusRing_ = new AnneauDeFocus(this);
    focusRing_->montre();
}

void RVSwitch::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Space released elsewhere changes nothing here.
    cancelKeyPress();
    if (focusRing_)
        focusRing_->quitte();
}

void RVSwitch::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    cancelKeyPress();
    if (focusRing_)
        focusRing_->quitte();
}
