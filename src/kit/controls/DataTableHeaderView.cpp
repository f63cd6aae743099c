/*
 * A horizontal QHeaderView that keeps a hash from logical column to a QPointer to its pop-up cell.
 * Painting and section sizing ask the column's cell when there is one and fall back to the base
 * header otherwise. A left click well inside a cell's section goes to the cell's
 * performClickWithFrame(); any other press goes to the base class. Cells are reparented to the
 * view. sectionCountChanged drops cells whose column no longer exists.
 */
#include "kit/controls/DataTableHeaderView.h"

#include "kit/controls/PopUpTableHeaderCell.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// Pixels at each edge of a section that stay with the base header for resizing and moving.
constexpr double edgeMargin = 3.0;
} // namespace

DataTableHeaderView::DataTableHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Columns removed from the model take their cells with them.
    connect(this, &QHeaderView::sectionCountChanged, this, [this](int, int count) { dropCellsFrom(count); });
}

void DataTableHeaderView::setHeaderCell(int column, PopUpTableHeaderCell *cell)
{
    if (column < 0)
        return;
    // Replacing a cell schedules the old one for deletion, and passing the same cell again keeps
    // it. deleteLater avoids destroying a cell that may be in the middle of a call.
    if (PopUpTableHeaderCell *old = headerCell(column); old && old != cell)
        old->deleteLater();
    if (cell) {
        // Reparenting makes the view own the cell.
        cell->setParent(this);
        cells_.insert(column, cell);
    } else {
        cells_.remove(column);
    }
    viewport()->update();
}

// value() yields a null pointer for an absent column, for -1, or for a cell already destroyed.
PopUpTableHeaderCell *DataTableHeaderView::headerCell(int column) const { return cells_.value(column); }

QRect DataTableHeaderView::headerRectOfColumn(int column) const
{
    // A hidden or out-of-range column gives an empty rect, which mousePressEvent treats as
    // outside.
    if (column < 0 || column >= count() || isSectionHidden(column))
        return {};
    // sectionViewportPosition follows scrolling and moved sections, so the rect is in viewport
    // coordinates.
    return QRect(sectionViewportPosition(column), 0, sectionSize(column), viewport()->height());
}

void DataTableHeaderView::dropCellsFrom(int count)
{
    // erase() returns the next iterator, so the loop only advances by hand when it keeps an entry.
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it.key() >= count) {
            if (it.value())
                it.value()->deleteLater();
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
}

void DataTableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    PopUpTableHeaderCell *cell = headerCell(logicalIndex);
    if (!cell) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    // drawWithFrame takes a non-const widget. save/restore keeps the cell's pen and font from
    // leaking into the next section.
    cell->drawWithFrame(*painter, rect, const_cast<DataTableHeaderView *>(this));
    painter->restore();
}

QSize DataTableHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (PopUpTableHeaderCell *cell = headerCell(logicalIndex)) {
        const QFontMetricsF metrics(cell->font());
        // The section is at least the title's width plus 12 and the font height plus 6, rounded
        // up. For example, a title 80.3 wide gives 93. A larger base size is kept.
        size.setWidth(std::max(size.width(), int(std::ceil(metrics.horizontalAdvance(cell->title()) + 12))));
        size.setHeight(std::max(size.height(), int(std::ceil(metrics.height() + 6))));
    }
    return size;
}

void DataTableHeaderView::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    // Buttons other than the left one get column -1 and go to the base header.
    const int column = event->button() == Qt::LeftButton ? logicalIndexAt(point.toPoint()) : -1;
    PopUpTableHeaderCell *cell = headerCell(column);
    const QRect header = headerRectOfColumn(column);
    // Within 3 points of a column edge the header resizes or moves columns.
    const bool inside = !header.isEmpty() && point.x() >= header.left() + edgeMargin &&
                        point.x() < header.left() + header.width() - edgeMargin;
    if (column < 0 || !cell || !inside) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    cell->performClickWithFrame(header, viewport());
    viewport()->update();
    event->accept();
}
