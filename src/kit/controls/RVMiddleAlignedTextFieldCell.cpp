/*
 * Draws item-view cells with the style's own background, selection, focus and icon, then places
 * the text itself on one line, elided to fit. titleRectForBounds() holds the placement rule, and
 * paint() feeds it the style's text area and the font's line height.
 */
#include "kit/controls/RVMiddleAlignedTextFieldCell.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {
constexpr double sideInset = 2.0;
} // namespace

QRectF RVMiddleAlignedTextFieldCell::titleRectForBounds(const QRectF &bounds, double textHeight)
{
    // Bounds (10, 0, 100, 30) with text height 16 give x 12, y -0.5 + 7 = 6.5, width 96, height
    // 30; the width floors at zero for cells under four points wide.
    return QRectF(bounds.x() + sideInset, bounds.y() - 0.5 + (bounds.height() - textHeight) / 2,
                  std::max(0.0, bounds.width() - 2 * sideInset), bounds.height());
}

void RVMiddleAlignedTextFieldCell::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The style draws the row (selection, focus, icon); the text is placed here.
    item.text.clear();
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    if (text.isEmpty())
        return;

    const QFontMetricsF metrics(item.font);
    const QRectF textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // The whole cell stands in when the style gives no valid text rectangle.
    const QRectF title = titleRectForBounds(textArea.isValid() ? textArea : QRectF(item.rect), metrics.height());
    // Disabled wins over focus; an enabled item takes the active or inactive group from its
    // window's state.
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                              : QPalette::Inactive;
    const QPalette::ColorRole role = (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    // Elision uses the title width, two points narrower than the text area.
    const QString shown = metrics.elidedText(text, item.textElideMode, title.width());
    const Qt::Alignment horizontal = item.displayAlignment & Qt::AlignHorizontal_Mask;
    // One line high and top-aligned, so only titleRectForBounds() decides the vertical place; the
    // model's horizontal alignment is kept.
    painter->drawText(QRectF(title.x(), title.y(), title.width(), metrics.height()),
                      horizontal | Qt::AlignTop | Qt::TextSingleLine, shown);
    painter->restore();
}
