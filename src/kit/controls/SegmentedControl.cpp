/*
 * Draws a row of equal-width segments inside a rounded bezel and turns mouse and key input into a
 * selection. frameOfSegment gives the frames used both for painting and for hit-testing through
 * segmentAt, so what is drawn and what is clicked always match. A press records pressed_, moves
 * keep pressInside_ current, and a release selects only on the pressed segment; highlightedSegment
 * hands that to the cell. Painting clips to the bezel, lets the cell draw each segment, then
 * strokes the dividers, the border and, with focus, the ring.
 */
#include "kit/controls/SegmentedControl.h"

#include "kit/controls/ControlFonts.h"
#include "base/Functions.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double cornerRadius = 4.0;
// Added on both sides of the widest label in sizeHint, so every segment gets the width the widest
// label needs.
constexpr double labelPadding = 14.0;
constexpr int controlHeight = 24;

QFont segmentFont() { return controlfonts::systemFont(13); }

QPainterPath bezelPath(const QRectF &bounds)
{
    QPainterPath path;
    // Inset by half a point so the 1-point border stroke drawn along this path stays inside the
    // widget.
    const QRectF inner = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    if (inner.width() <= 0 || inner.height() <= 0)
        return path;
    // For a 10×24 widget the inner rect is 9×23 and the radius min(4, 4.5, 11.5) = 4; at 5 points
    // wide it drops to 2.
    const double radius = std::min({cornerRadius, inner.width() / 2, inner.height() / 2});
    path.addRoundedRect(inner, radius, radius);
    return path;
}
} // namespace

void SegmentedCell::drawSegment(QPainter &painter, int segment, const QRectF &frame, const SegmentedControl &view)
{
    // Selection wins over the press highlight; a pressed segment that is already selected shows
    // only the selection fill.
    const bool selected = segment == view.selectedSegment();
    if (selected) {
        const QColor fill = controlTint_ == ControlTint::Clear ? QColor::fromRgbF(0, 0, 0, 0.22f)
                                                               : Functions::blueFromLogoColor();
        painter.fillRect(frame, fill);
    } else if (segment == view.highlightedSegment()) {
        painter.fillRect(frame, QColor::fromRgbF(0, 0, 0, 0.08f));
    }
    painter.setFont(segmentFont());
    painter.setPen(selected ? QColor(Qt::white) : QColor(38, 38, 38));
    const QString text = QFontMetricsF(segmentFont())
                             .elidedText(view.label(segment), Qt::ElideRight, std::max(0.0, frame.width() - 6));
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, text);
}

SegmentedControl::SegmentedControl(QWidget *parent) : QWidget(parent), cell_(std::make_unique<SegmentedCell>())
{
    // Tab reaches it as any other control: its panes and filters are chosen
    // from the keyboard too.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::setSegmentCount(int count)
{
    count = std::max(0, count);
    while (labels_.size() > count)
        labels_.removeLast();
    while (labels_.size() < count)
        labels_.append(QString());
    // Drops a selection that no longer exists; other selections are kept as they are.
    if (selected_ >= count)
        selected_ = -1;
    // Forgets any press in progress, so a release after the count changed falls through to
    // QWidget.
    pressed_ = -1;
    updateGeometry();
    update();
}

QString SegmentedControl::label(int segment) const
{
    return segment >= 0 && segment < segmentCount() ? labels_.at(segment) : QString();
}

void SegmentedControl::setLabel(const QString &label, int segment)
{
    if (segment < 0 || segment >= segmentCount())
        return;
    labels_[segment] = label;
    updateGeometry();
    update();
}

void SegmentedControl::setLabels(const QStringList &labels)
{
    setSegmentCount(int(labels.size()));
    // setSegmentCount has already fitted the selection and the press to the new size; the labels
    // then replace its blank ones.
    labels_ = labels;
    updateGeometry();
    update();
}

void SegmentedControl::setSelectedSegment(int segment)
{
    if (segment < -1 || segment >= segmentCount())
        return;
    selected_ = segment;
    update();
}

void SegmentedControl::setCell(std::unique_ptr<SegmentedCell> cell)
{
    // A null cell is replaced by a default one, so cell_ is never null and cell() can always
    // dereference it.
    cell_ = cell ? std::move(cell) : std::make_unique<SegmentedCell>();
    update();
}

QRectF SegmentedControl::frameOfSegment(int segment) const
{
    const int count = segmentCount();
    if (segment < 0 || segment >= count)
        return {};
    // Segments share the width, edges on whole points.
    const double left = std::round(double(segment) * width() / count);
    const double right = std::round(double(segment + 1) * width() / count);
    return QRectF(left, 0, right - left, height());
}

int SegmentedControl::segmentAt(const QPointF &point) const
{
    // Intervals are half-open, so a point on a shared edge belongs to the segment on its right.
    if (point.x() < 0 || point.x() >= width() || point.y() < 0 || point.y() >= height())
        return -1;
    for (int segment = 0; segment < segmentCount(); ++segment)
        if (point.x() >= frameOfSegment(segment).left() && point.x() < frameOfSegment(segment).right())
            return segment;
    return -1;
}

// While the pointer is dragged off the pressed segment nothing is highlighted; dragging back shows
// it again.
int SegmentedControl::highlightedSegment() const { return pressInside_ ? pressed_ : -1; }

QSize SegmentedControl::sizeHint() const
{
    const QFontMetricsF metrics(segmentFont());
    double widest = 0;
    for (const QString &label : labels_)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const int count = std::max(1, segmentCount());
    // Three labels at most 40 wide give 3 × (40 + 28) = 204 × 24.
    return QSize(int(std::ceil(count * (widest + 2 * labelPadding))), controlHeight);
}

QSize SegmentedControl::minimumSizeHint() const { return QSize(std::max(1, segmentCount()) * 24, controlHeight); }

void SegmentedControl::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to everything below, dividers, border and ring included.
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QPainterPath bezel = bezelPath(rect());

    // The clip keeps the square segment fills inside the rounded corners; restoring before the
    // strokes keeps the border unclipped.
    painter.save();
    painter.setClipPath(bezel);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(255, 255, 255));
    ground.setColorAt(1, QColor(241, 242, 244));
    painter.fillRect(rect(), ground);
    for (int segment = 0; segment < segmentCount(); ++segment)
        cell_->drawSegment(painter, segment, frameOfSegment(segment), *this);
    painter.restore();

    // Dividers are drawn without antialiasing on whole x values, so each stays one sharp pixel
    // wide.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor::fromRgbF(0, 0, 0, 0.2f));
    for (int segment = 1; segment < segmentCount(); ++segment) {
        const int x = int(frameOfSegment(segment).left());
        // Stops one point short of top and bottom, inside the border stroke.
        painter.drawLine(x, 1, x, height() - 2);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.3f), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(bezel);
    if (hasFocus()) {
        // The ring of the focused control, as the switches draw it.
        QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
        ring.setAlphaF(0.85f);
        painter.setPen(QPen(ring, 2.0));
        // Inset one point in all, so the 2-point pen lies along the widget's edge without being
        // cut off.
        painter.drawPath(bezelPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
    }
}

void SegmentedControl::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Space) ||
        (event->modifiers() & ~Qt::KeypadModifier) || segmentCount() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Space chooses the segment shown again, as a click on it does.
    if (key == Qt::Key_Space) {
        // Auto-repeat is ignored, so holding Space emits once; with no selection Space is still
        // accepted but does nothing.
        if (selected_ >= 0 && !event->isAutoRepeat())
            emit action(this);
        return;
    }
    const int step = key == Qt::Key_Right ? 1 : -1;
    // With no selection either arrow picks segment 0; at an end, Right on the last of 3 clamps to
    // 2, equals the selection and emits nothing.
    const int segment = selected_ < 0 ? 0 : std::clamp(selected_ + step, 0, segmentCount() - 1);
    if (segment == selected_)
        return;
    selected_ = segment;
    update();
    emit action(this);
}

void SegmentedControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void SegmentedControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press off every segment leaves pressed_ at -1, so the move and release that follow go to
    // QWidget.
    pressed_ = segmentAt(event->position());
    pressInside_ = pressed_ >= 0;
    update();
}

void SegmentedControl::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_ < 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const bool inside = segmentAt(event->position()) == pressed_;
    // Repaints only when the pointer crosses the pressed segment's edge, not on every move.
    if (inside != pressInside_) {
        pressInside_ = inside;
        update();
    }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || pressed_ < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const int segment = pressed_;
    const bool chosen = segmentAt(event->position()) == segment;
    pressed_ = -1;
    pressInside_ = false;
    update();
    // The press is cleared and repainted before emitting, so slots see no highlight; a click on
    // the selected segment still emits.
    if (chosen) {
        selected_ = segment;
        emit action(this);
    }
}
