#pragma once
// A table column header that is a pop-up menu. A DataTableHeaderView draws it as
// a plain header section showing the selected item's title in small bold type
// (no arrow, no bezel) and pops its menu up when the column's header is clicked.
// It is a PopUpMenu, so the list fillers can fill it.
//
//   auto *header = new DataTableHeaderView(table);
//   table->setHorizontalHeader(header);
//   auto *cell = new PopUpTableHeaderCell;
//   cell->addItemWithTitle(QStringLiteral("- Ne pas importer -"));
//   header->setHeaderCell(column, cell);   // the header view owns it
//   ... cell->title()                      // the item chosen, the first until then

#include "base/PopUpMenu.h"

#include <QFont>
#include <QObject>
#include <QStringList>

class QMenu;
class QPainter;
class QRectF;
class QWidget;

class PopUpTableHeaderCell : public QObject, public PopUpMenu {
    Q_OBJECT
public:
    explicit PopUpTableHeaderCell(QObject *parent = nullptr);

    using PopUpMenu::addItemWithTitle;
    QStringList itemTitles() const override { return items_; }
    void removeAllItems() override;
    // Keeps one item per title: an existing item of that title moves to the end.
    void addItemWithTitle(const QString &title, qint64 id) override;
    qint64 idOfItemAtIndex(int index) const override;
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() const override { return enabled_; }

    // The selected item's title (the first item until the user chooses another); "" with no items.
    QString title() const;
    // -1 with no items.
    int indexOfSelectedItem() const override { return selected_; }
    // Never emits. An index out of range changes nothing.
    void selectItemAtIndex(int index) override;
    void selectItemWithTitle(const QString &title);

    // Bold system font at the small size.
    QFont font() const;

    // The header section (background and separators), then the interior over it.
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) const;
    // The selected item's title.
    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) const;
    // Pops the menu up over the frame, the selected item over the header; choosing
    // an item selects it, emits action() and redraws the view. Returns the menu
    // shown (deleted when it closes), or null when there is nothing to choose.
    QMenu *performClickWithFrame(const QRectF &frame, QWidget *view);

signals:
    // The user chose an item; sender is this cell.
    void action(PopUpTableHeaderCell *sender);

private:
    QStringList items_;
    QList<qint64> ids_;
    int selected_ = -1;
    bool enabled_ = true;
};
