#pragma once
// A segmented control: a row of labelled segments of which one is selected.
// A click on a segment selects it and emits action() once; so do the Left and
// Right arrow keys, from the selected segment to its neighbour, once Tab has
// brought the keyboard there (the focus is drawn as a ring), and Space chooses
// the selected segment again as a click on it does; setSelectedSegment() never
// emits. Its segments are drawn by its cell, which screens may replace to
// change the look (see RVSegmentedControl.h).

#include <QStringList>
#include <QWidget>

#include <memory>

class QPainter;
class SegmentedControl;

// Draws one segment: the selection fill and the label.
class SegmentedCell {
public:
    // Default: the selected segment takes the accent colour; Clear: it is only darkened.
    enum class ControlTint { Default, Clear };

    virtual ~SegmentedCell() = default;

    ControlTint controlTint() const { return controlTint_; }
    void setControlTint(ControlTint tint) { controlTint_ = tint; }

    virtual void drawSegment(QPainter &painter, int segment, const QRectF &frame, const SegmentedControl &view);

private:
    ControlTint controlTint_ = ControlTint::Default;
};

class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget *parent = nullptr);
    ~SegmentedControl() override;

    int segmentCount() const { return int(labels_.size()); }
    void setSegmentCount(int count);
    QString label(int segment) const;
    void setLabel(const QString &label, int segment);
    // Sets the number of segments and their labels at once.
    void setLabels(const QStringList &labels);

    // -1 when no segment is selected.
    int selectedSegment() const { return selected_; }
    // -1 selects none; an index out of range changes nothing. Never emits.
    void setSelectedSegment(int segment);

    SegmentedCell &cell() const { return *cell_; }
    void setCell(std::unique_ptr<SegmentedCell> cell);

    QRectF frameOfSegment(int segment) const;
    // -1 outside every segment.
    int segmentAt(const QPointF &point) const;
    // The segment under a mouse button held down, -1 when none.
    int highlightedSegment() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user clicked a segment; sender is this control.
    void action(SegmentedControl *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QStringList labels_;
    int selected_ = -1;
    int pressed_ = -1;
    bool pressInside_ = false;
    std::unique_ptr<SegmentedCell> cell_;
};
