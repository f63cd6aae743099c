#include "kit/ToolbarPanedWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QToolBar>
#include <QVBoxLayout>

ToolbarPane::ToolbarPane(QWidget *parent) : QWidget(parent) {}

void ToolbarPane::loadViewIfNeeded()
{
    if (viewLoaded_)
        return;
    viewLoaded_ = true;
    loadView();
}

ToolbarPanedWindow::ToolbarPanedWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), toolbar_(new QToolBar(this)), actions_(new QActionGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes the size of the pane it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    layout->addWidget(toolbar_);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    paneHost_ = new QVBoxLayout;
    paneHost_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(paneHost_);

    actions_->setExclusive(true);
}

ToolbarPanedWindow::~ToolbarPanedWindow() = default;

void ToolbarPanedWindow::addPane(ToolbarPane *pane)
{
    if (!pane)
        return;
    pane->setParent(this);
    pane->hide();
    panes_.append(pane);
    QAction *action = toolbar_->addAction(pane->toolbarItemImage(), pane->toolbarItemLabel());
    action->setCheckable(true);
    action->setData(pane->identifier());
    action->setObjectName(pane->identifier());
    actions_->addAction(action);
    const QString identifier = pane->identifier();
    connect(action, &QAction::triggered, this, [this, identifier]() { selectPane(identifier); });
}

ToolbarPane *ToolbarPanedWindow::pane(const QString &identifier) const
{
    for (ToolbarPane *pane : panes_) {
        if (pane->identifier() == identifier)
            return pane;
    }
    return nullptr;
}

void ToolbarPanedWindow::selectPane(const QString &identifier)
{
    ToolbarPane *chosen = pane(identifier);
    if (!chosen)
        return;
    for (QAction *action : actions_->actions()) {
        if (action->data().toString() == identifier)
            action->setChecked(true);
    }
    if (chosen == current_)
        return;
    chosen->loadViewIfNeeded();
    if (current_) {
        paneHost_->removeWidget(current_);
        current_->hide();
    }
    current_ = chosen;
    paneHost_->addWidget(current_);
    current_->show();
    emit paneSelected(identifier);
}

void ToolbarPanedWindow::showEvent(QShowEvent *event)
{
    if (!current_ && !panes_.isEmpty())
        selectPane(panes_.first()->identifier());
    QWidget::showEvent(event);
}

void ToolbarPanedWindow::closeEvent(QCloseEvent *event)
{
    for (ToolbarPane *pane : panes_) {
        if (pane->isViewLoaded())
            pane->commitEditing();
    }
    emit windowWillClose();
    QWidget::closeEvent(event);
}
