/*
 * Gives a horizontal header one combo box per section, each laid over its section in the viewport.
 * placePopUps moves the boxes into place whenever sections resize, move or change count, and on
 * every geometry update. setItems builds the boxes for the sections that exist at that moment,
 * first replacing any earlier ones, and clearItems deletes them. selectedItems reads the boxes
 * back by index, and sizeHint makes the header at least as tall as the first box.
 */
#include "datafile/ui/MappingHeaderView.h"

#include <QComboBox>

MappingHeaderView::MappingHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    connect(this, &QHeaderView::sectionResized, this, [this]() { placePopUps(); });
    connect(this, &QHeaderView::sectionMoved, this, [this]() { placePopUps(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this]() { placePopUps(); });
}

void MappingHeaderView::setItems(const QStringList &items)
{
    clearItems();
    // Boxes are made only for the sections that exist now. Sections added later get no box, and
    // with zero sections the list stays empty.
    for (int section = 0; section < count(); ++section) {
        auto *popUp = new QComboBox(viewport());
        popUp->addItems(items);
        popUp->setCurrentIndex(0);
        popUp->show();
        popUps_.append(popUp);
    }
    // Makes the layout ask for sizeHint again, so the header grows to the height of the boxes.
    updateGeometry();
    placePopUps();
}

void MappingHeaderView::clearItems()
{
    qDeleteAll(popUps_);
    popUps_.clear();
    updateGeometry();
}

QStringList MappingHeaderView::selectedItems() const
{
    QStringList items;
    // Index i is logical section i, so the order stays the same after the user moves columns.
    for (const QComboBox *popUp : popUps_)
        items.append(popUp->currentText());
    return items;
}

QSize MappingHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (!popUps_.isEmpty())
        size.setHeight(std::max(size.height(), popUps_.first()->sizeHint().height()));
    return size;
}

void MappingHeaderView::updateGeometries()
{
    QHeaderView::updateGeometries();
    placePopUps();
}

void MappingHeaderView::placePopUps()
{
    for (int section = 0; section < popUps_.size(); ++section) {
        QComboBox *popUp = popUps_.at(section);
        // Boxes for sections that were removed or hidden are hidden, not deleted, so they come
        // back if the section does.
        if (section >= count() || isSectionHidden(section)) {
            popUp->hide();
            continue;
        }
        // sectionViewportPosition takes the logical index, so each box follows its column when the
        // column is moved or scrolled.
        popUp->setGeometry(sectionViewportPosition(section), 0, sectionSize(section), viewport()->height());
        popUp->show();
    }
}
