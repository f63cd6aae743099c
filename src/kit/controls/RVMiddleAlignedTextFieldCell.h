#pragma once
// An item delegate whose text is centred vertically in the cell, half a point
// above the exact middle, for table rows taller than their text.
//
//   table->setItemDelegate(new RVMiddleAlignedTextFieldCell(table));

#include <QStyledItemDelegate>

class RVMiddleAlignedTextFieldCell : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text rectangle for the bounds: two points in from each side, its y at
    // bounds.y - 0.5 + (bounds.height - text height) / 2, its height the bounds'.
    static QRectF titleRectForBounds(const QRectF &bounds, double textHeight);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
