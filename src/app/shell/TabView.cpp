/*
 * Keeps one blank page per identifier in a stacked widget, with identifiers_ in the same order as
 * the stack's indexes, so identifiers and indexes translate both ways. A screen's view is
 * installed as the page's single layout item.
 */
#include "app/shell/TabView.h"

#include <QVBoxLayout>

TabView::TabView(QWidget *parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        // updateGeometry makes the window ask for minimumSizeHint again, and that hint follows the
        // current page. The index is -1 once the stack is empty, and no signal goes out then.
        updateGeometry();
        if (index >= 0)
            emit didSelectTabViewItem(identifierAt(index));
    });
}

int TabView::addItem(const QString &identifier)
{
    auto *page = new QWidget(this);
    page->setObjectName(identifier);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    identifiers_.append(identifier);
    return addWidget(page);
}

void TabView::setView(int index, QWidget *view)
{
    QWidget *page = itemView(index);
    if (!page || !view)
        return;
    QLayout *layout = page->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        // The previous view is hidden and its layout item dropped, but the widget stays a child of
        // the page.
        if (item->widget())
            item->widget()->hide();
        delete item;
    }
    layout->addWidget(view);
    view->show();
}

QSize TabView::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}

QWidget *TabView::itemView(int index) const
{
    return widget(index);
}

QWidget *TabView::installedView(int index) const
{
    QWidget *page = itemView(index);
    if (!page || page->layout()->count() == 0)
        return nullptr;
    return page->layout()->itemAt(0)->widget();
}

int TabView::indexOfTabViewItemWithIdentifier(const QString &identifier) const
{
    return int(identifiers_.indexOf(identifier));
}

QString TabView::identifierAt(int index) const
{
    return index >= 0 && index < identifiers_.size() ? identifiers_.at(index) : QString();
}

void TabView::selectTabViewItemWithIdentifier(const QString &identifier)
{
    selectTabViewItemAtIndex(indexOfTabViewItemWithIdentifier(identifier));
}

void TabView::selectTabViewItemAtIndex(int index)
{
    // An unknown identifier arrives here as -1 and leaves the selection as it is.
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

QString TabView::selectedIdentifier() const
{
    return identifierAt(currentIndex());
}
