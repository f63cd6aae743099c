#pragma once
// A horizontal table header whose columns may carry a PopUpTableHeaderCell: a
// click inside such a column's header (more than 3 points from its edges) pops
// the cell's menu up; near an edge, or on a column without a cell, or right of
// the last column, the header behaves as usual (resizing, moving, sorting).

#include <QHash>
#include <QHeaderView>
#include <QPointer>

class PopUpTableHeaderCell;

class DataTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit DataTableHeaderView(QWidget *parent = nullptr);

    // Gives the column (logical index) a pop-up header cell, which the view then owns;
    // null puts the plain header back.
    void setHeaderCell(int column, PopUpTableHeaderCell *cell);
    PopUpTableHeaderCell *headerCell(int column) const;

    // The header rectangle of a column, in the view's coordinates.
    QRect headerRectOfColumn(int column) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void dropCellsFrom(int count);

    QHash<int, QPointer<PopUpTableHeaderCell>> cells_;
};
