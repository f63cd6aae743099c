/*
 * Switches a window between panes from an exclusive, checkable toolbar. addPane takes ownership of
 * each pane, hides it and adds an action that calls selectPane with the pane's identifier.
 * selectPane builds the pane on first use, swaps it into the one-slot pane layout and moves the
 * keyboard into it. showEvent picks a first pane, and closeEvent has built panes commit before
 * windowWillClose.
 */
#include "kit/ToolbarPanedWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The control of the pane read first: the highest row (two boxes sharing half
// the height of the lower one are on one row), then the leftmost.
QWidget *premierControle(QWidget *pane)
{
    const auto cadre = [pane](const QWidget *w) { return QRect(w->mapTo(pane, QPoint(0, 0)), w->size()); };
    const auto avant = [](const QRect &a, const QRect &b) {
        const int commun = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
        // Boxes share a row when their overlap is at least half the shorter height: a at top 0,
        // height 20 and b at top 10, height 40 overlap by 10 rows, and 2×10 ≥ 20, so left decides.
        // max(1, …) keeps a zero-height box off every row.
        if (2 * commun >= std::max(1, std::min(a.height(), b.height())))
            return a.left() < b.left();
        return a.top() < b.top();
    };
    QWidget *premier = nullptr;
    for (QWidget *w : pane->findChildren<QWidget *>()) {
        // Skips what Tab cannot reach, widgets that hand focus to a proxy, and widgets whose
        // grandparent is an item view.
        if (!w->isVisible() || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()
            || qobject_cast<QAbstractItemView *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            continue;
        if (!premier || avant(cadre(w), cadre(premier)))
            premier = w;
    }
    return premier;
}

} // namespace

ToolbarPane::ToolbarPane(QWidget *parent) : QWidget(parent) {}

void ToolbarPane::loadViewIfNeeded()
{
    if (viewLoaded_)
        return;
    // Set before loadView, so a call made while the content is being built does not build it
    // again.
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
    // Only the first nine panes get Ctrl plus their 1-based place: the third pane gets Ctrl+3, and
    // a tenth gets no shortcut or tooltip.
    if (panes_.size() <= 9) {
        const QKeySequence touche(Qt::CTRL | Qt::Key(Qt::Key_0 + panes_.size()));
        action->setShortcut(touche);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(pane->toolbarItemLabel(),
                                                         touche.toString(QKeySequence::NativeText)));
    }
    action->setData(pane->identifier());
    action->setObjectName(pane->identifier());
    actions_->addAction(action);
    const QString identifier = pane->identifier();
    connect(action, &QAction::triggered, this, [this, identifier]() { selectPane(identifier); });
}

ToolbarPane *ToolbarPanedWindow::pane(const QString &identifier) const
{
    // With a duplicated identifier, the pane added first is the one found.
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
    // Checked even when the pane is already current, so a call from code keeps the toolbar in
    // step.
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
    // The keyboard was in the pane now hidden: it goes to the first control
    // of the one shown, once it is laid out, where Tab goes on from.
    if (isActiveWindow() && !current_->isAncestorOf(QApplication::focusWidget()))
        QTimer::singleShot(0, current_, [pane = current_] {
            // Runs from the event loop once the pane is laid out. The conditions are checked again
            // since focus may have moved meanwhile, and the timer dies with the pane.
            if (pane->isVisible() && pane->isActiveWindow() && !pane->isAncestorOf(QApplication::focusWidget()))
                if (QWidget *premier = premierControle(pane))
                    premier->setFocus(Qt::OtherFocusReason);
        });
    emit paneSelected(identifier);
}

void ToolbarPanedWindow::showEvent(QShowEvent *event)
{
    // Only the first show picks a pane, the first one added; later shows keep the current one.
    if (!current_ && !panes_.isEmpty())
        selectPane(panes_.first()->identifier());
    QWidget::showEvent(event);
}

void ToolbarPanedWindow::closeEvent(QCloseEvent *event)
{
    for (ToolbarPane *pane : panes_) {
        // Panes never built hold no edits, so only built ones are asked to commit.
        if (pane->isViewLoaded())
            pane->commitEditing();
    }
    emit windowWillClose();
    QWidget::closeEvent(event);
}
