/*
 * Lets an employee be dragged from the employees grid onto a row of the structures tree. The grid
 * packs the employee's id into a drag of its own MIME type. The tree accepts only that type, only
 * when the drag has a source inside this application, and only while over an item. It then hands
 * the drop to the callback given to setDepot.
 */
#include "manager/ui/ManagerViews.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

QString GrilleEmployes::typeMime() { return QStringLiteral("application/x-tramelo-employe"); }

GrilleEmployes::GrilleEmployes(QWidget *parent) : QTableWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::LinkAction);
}

QStringList GrilleEmployes::mimeTypes() const { return {typeMime()}; }

QMimeData *GrilleEmployes::mimeData(const QList<QTableWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    // The id is read from column 0 of the row of the first dragged item, whatever cell was
    // grabbed. For example, dragging the cell at row 3, column 2 reads item(3, 0).
    const QTableWidgetItem *premiere = item(items.first()->row(), 0);
    if (!premiere)
        return nullptr;
    auto *data = new QMimeData;
    data->setData(typeMime(), QByteArray::number(premiere->data(Qt::UserRole).toLongLong()));
    return data;
}

ArbreStructures::ArbreStructures(QWidget *parent) : QTreeWidget(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(true);
}

void ArbreStructures::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(GrilleEmployes::typeMime()) && event->source())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ArbreStructures::dragMoveEvent(QDragMoveEvent *event)
{
    // Unlike dragEnterEvent, this also needs an item under the pointer, so moving over the empty
    // area shows the drop as refused.
    if (event->mimeData()->hasFormat(GrilleEmployes::typeMime()) && event->source()
        && itemAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ArbreStructures::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *cible = itemAt(event->position().toPoint());
    // With no callback set, every drop is refused. The callback gets a null target over the empty
    // area and decides alone whether the drop is taken.
    if (depot_ && depot_(event->mimeData(), cible, event->source())) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}
