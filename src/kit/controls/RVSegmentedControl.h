#pragma once
// Two drawing variants of the segmented control.

#include "kit/controls/SegmentedControl.h"

// A segmented control drawn over a white ground.
class RVSegmentedControl : public SegmentedControl {
    Q_OBJECT
public:
    using SegmentedControl::SegmentedControl;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A segment cell that lays every segment, selected or not, on an orange ground,
// with a clear tint (the selected segment is darkened, not coloured).
// Install it with SegmentedControl::setCell(std::make_unique<RVSegmentedCell>()).
class RVSegmentedCell : public SegmentedCell {
public:
    void drawSegment(QPainter &painter, int segment, const QRectF &frame, const SegmentedControl &view) override;
    // The orange of the ground, RGB (1.0, 0.5, 0.0).
    static QColor groundColor();
};
