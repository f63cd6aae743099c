#pragma once
// A pie chart fed with plain values: slices of label, value and colour. The
// theme follows the desktop (dark or light); labels are shown as plain text.
// Each slice can also carry its label on itself, in one colour.
//
//   chart->setSliceLabelColour(Qt::white);
//   chart->setSlices({{QStringLiteral("Artiste"), 120, colour1}, {QStringLiteral("Ouvrier"), 40, colour2}});
//   chart->setRadius(hostView->height() / 2.0 - 100);

#include <QChartView>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QPieSeries;

struct PieSlice {
    QString label;
    double value = 0;
    QColor colour;  // invalid: the theme's colour

    bool operator==(const PieSlice &) const = default;
};

class PieChart : public QChartView {
    Q_OBJECT
public:
    explicit PieChart(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Slices whose value is not a positive finite number are left out.
    void setSlices(const QList<PieSlice> &slices);
    // The slices drawn, in order.
    QList<PieSlice> slices() const { return slices_; }
    // The pie's radius in points; zero or less fits the pie to the view.
    void setRadius(double radius);
    double radius() const { return radius_; }
    // The relative size the series is drawn at (0 to 1).
    double pieSize() const;
    void setLegendVisible(bool visible);
    // What the chart says in the middle when it has no slice to draw ("" by
    // default: an empty chart).
    void setEmptyText(const QString &text);
    QString emptyText() const { return emptyText_; }

    // Draws each slice's label on the slice, horizontally, in this colour; an
    // invalid colour (the default) draws none. A slice too narrow for its text
    // goes without, so that no label spills onto a neighbour or off the pie.
    void setSliceLabelColour(const QColor &colour);
    QColor sliceLabelColour() const { return sliceLabelColour_; }
    // With this on, a slice too narrow for its label has it beside the pie
    // instead, on a tag of the slice's colour, so that every slice is named.
    // A tag that would cover another or leave the view goes without.
    void setLabelsBesideNarrowSlices(bool beside);
    // A label drawn on its slice or beside the pie, its rectangle in the
    // view's coordinates; beside the pie, `tag` is the colour under its text
    // and `rim` the point of the slice's edge that a line joins it to.
    struct SliceLabel {
        QString text;
        QRectF rect;
        QColor tag;
        QPointF rim;
    };
    // The labels drawn at the view's present size, in the order of the slices.
    QList<SliceLabel> sliceLabels() const;
    // Follows the desktop's dark or light look again.
    void applyTheme();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    void updateSize();
    void sansCouture();
    QList<SliceLabel> sliceLabelsInScene() const;

    QPieSeries *series_ = nullptr;
    QList<PieSlice> slices_;
    double radius_ = 0;
    QColor sliceLabelColour_;
    bool besideNarrowSlices_ = false;
    QString emptyText_;
};
