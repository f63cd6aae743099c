#pragma once
// A level indicator drawn over a background colour (black when none is set):
// a bar filled from the left in proportion of value() between minimum() and maximum().

#include <QColor>
#include <QProgressBar>

class RVLevelIndicator : public QProgressBar {
    Q_OBJECT
public:
    explicit RVLevelIndicator(QWidget *parent = nullptr);

    // Black when none is set.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

    // The filled share of the bar, 0..1: empty below the minimum, full at the maximum,
    // empty or full (never NaN) when the span is empty.
    double levelFraction() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor backgroundColor_;
};
