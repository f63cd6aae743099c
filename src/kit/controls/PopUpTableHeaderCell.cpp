/*
 * A header cell holding two parallel lists, titles and ids, that share indexes, plus a selected
 * index that is -1 when empty. addItemWithTitle keeps titles unique and moves the selection with
 * any item it reorders. drawWithFrame paints the style's header section, then the selected title
 * elided to fit. performClickWithFrame builds an exclusive, checkable menu from the titles.
 * Choosing an item selects it, repaints the view and emits action().
 */
#include "kit/controls/PopUpTableHeaderCell.h"

#include "kit/controls/ControlFonts.h"

#include <QAbstractScrollArea>
#include <QActionGroup>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWidget>

namespace {
// Size in geometry points, used in bold for every title.
constexpr double smallSystemFontSize = 11.0;
// Horizontal gap on each side of the title.
constexpr double titleInset = 4.0;
} // namespace

PopUpTableHeaderCell::PopUpTableHeaderCell(QObject *parent) : QObject(parent) {}

void PopUpTableHeaderCell::removeAllItems()
{
    // Both lists are cleared together so their indexes stay aligned.
    items_.clear();
    ids_.clear();
    selected_ = -1;
}

void PopUpTableHeaderCell::addItemWithTitle(const QString &title, qint64 id)
{
    // Example: with [A,B,C] and A selected, re-adding A removes it at 0 and sets selected_ to 2,
    // where A is about to be appended. If C was selected instead, selected_ drops from 2 to 1 and
    // still points at C.
    const int existing = int(items_.indexOf(title));
    if (existing >= 0) {
        items_.removeAt(existing);
        ids_.removeAt(existing);
        if (selected_ == existing)
            selected_ = int(items_.size());
        else if (selected_ > existing)
            --selected_;
    }
    items_.append(title);
    ids_.append(id);
    // The first item added becomes the selection.
    if (selected_ < 0)
        selected_ = 0;
}

qint64 PopUpTableHeaderCell::idOfItemAtIndex(int index) const
{
    return index >= 0 && index < ids_.size() ? ids_.at(index) : -1;
}

QString PopUpTableHeaderCell::title() const
{
    return selected_ >= 0 && selected_ < items_.size() ? items_.at(selected_) : QStringLiteral("");
}

void PopUpTableHeaderCell::selectItemAtIndex(int index)
{
    if (index >= 0 && index < items_.size())
        selected_ = index;
}

// An unknown title gives index -1, which selectItemAtIndex ignores.
void PopUpTableHeaderCell::selectItemWithTitle(const QString &title) { selectItemAtIndex(int(items_.indexOf(title))); }

QFont PopUpTableHeaderCell::font() const { return controlfonts::systemFont(smallSystemFontSize, true); }

void PopUpTableHeaderCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) const
{
    if (view) {
        QStyleOptionHeader option;
        // initFrom copies the view's palette, state and layout direction into the option.
        option.initFrom(view);
        option.rect = frame.toRect();
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        // With a null view no section background is drawn, and the title uses a default palette.
        view->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, view);
    }
    drawInteriorWithFrame(painter, frame, view);
}

void PopUpTableHeaderCell::drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) const
{
    const QRectF inner = frame.adjusted(titleInset, 0, -titleInset, 0);
    // A frame 8 or less wide leaves no room, and nothing is drawn.
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    painter.save();
    painter.setFont(font());
    QPalette palette = view ? view->palette() : QPalette();
    // A disabled cell draws its title in the palette's Disabled colour group.
    painter.setPen(palette.color(enabled_ ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QString text = QFontMetricsF(font()).elidedText(title(), Qt::ElideRight, inner.width());
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

QMenu *PopUpTableHeaderCell::performClickWithFrame(const QRectF &frame, QWidget *view)
{
    if (!enabled_ || items_.isEmpty() || !view)
        return nullptr;
    auto *menu = new QMenu(view);
    // The menu frees itself on close. It is also parented to the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A QActionGroup is exclusive by default, so only one item shows as checked.
    auto *group = new QActionGroup(menu);
    QAction *current = nullptr;
    for (int index = 0; index < items_.size(); ++index) {
        QAction *item = menu->addAction(items_.at(index));
        item->setCheckable(true);
        item->setChecked(index == selected_);
        group->addAction(item);
        if (index == selected_)
            current = item;
        // The guarded pointer is checked before the view is used from inside the handler.
        QPointer<QWidget> target(view);
        connect(item, &QAction::triggered, this, [this, index, target] {
            selectItemAtIndex(index);
            if (target)
                target->update();
            // When the view given is a scroll area, its viewport, where it paints, is updated too.
            if (auto *area = qobject_cast<QAbstractScrollArea *>(target.data()))
                area->viewport()->update();
            emit action(this);
        });
    }
    // Passing the current action makes QMenu place that item at the frame's top-left.
    menu->popup(view->mapToGlobal(frame.topLeft().toPoint()), current);
    return menu;
}
