/*
 * Builds the main window's toolbar from items registered by identifier. addItem creates a QAction
 * named after the identifier, files it in items_ and order_, and gives it a drawn image.
 * Selectable items share one action group, which allows one checked action or none, and the
 * selection is read and set through that group. Buttons whose label changes are held at the width
 * of their widest label by keepItemWidths. That width is measured again when the font or style
 * changes and when the toolbar shows.
 */
#include "app/shell/MainToolbar.h"

#include "app/shell/ToolbarImages.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QSizePolicy>
#include <QToolButton>

namespace {
// Dynamic property holding each action's image name; setItemPicture clears it, so imageName tells
// a named image from a picture.
const char *const imageProperty = "imageName";
}

MainToolbar::MainToolbar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tb"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setContextMenuPolicy(Qt::PreventContextMenu);
    selection_ = new QActionGroup(this);
    // ExclusiveOptional lets the group have no checked action, which setSelectedItemIdentifier
    // needs to clear the selection.
    selection_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

QAction *MainToolbar::addItem(const QString &identifier, const QString &label, const QString &imageName,
                              bool selectable)
{
    auto *action = new QAction(label, this);
    // The identifier is kept as the object name; identifierOf and selectedItemIdentifier read it
    // back from there.
    action->setObjectName(identifier);
    action->setCheckable(selectable);
    if (selectable)
        selection_->addAction(action);
    addAction(action);
    // The tool button exists only after addAction, so it is named here. A repeated identifier
    // replaces the earlier action in items_, while order_ lists it twice.
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action)))
        button->setObjectName(identifier);
    items_.insert(identifier, action);
    order_.append(identifier);
    // Must follow the insert into items_, because setImage finds the action through item() and
    // does nothing for an unknown identifier.
    setImage(identifier, imageName);
    connect(action, &QAction::triggered, this, [this, identifier, action, selectable]() {
        // A selected item stays selected when chosen again.
        if (selectable)
            action->setChecked(true);
        emit itemTriggered(identifier);
    });
    return action;
}

void MainToolbar::addFlexibleSpace()
{
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
}

QAction *MainToolbar::item(const QString &identifier) const
{
    return items_.value(identifier, nullptr);
}

QString MainToolbar::identifierOf(const QAction *item) const
{
    return item ? item->objectName() : QString();
}

QString MainToolbar::selectedItemIdentifier() const
{
    const QAction *checked = selection_->checkedAction();
    return checked ? checked->objectName() : QString();
}

void MainToolbar::setSelectedItemIdentifier(const QString &identifier)
{
    // A checkable item becomes the checked one, and the group unchecks the previous one; an empty,
    // unknown or plain item unchecks whatever is checked.
    QAction *target = item(identifier);
    if (target && target->isCheckable()) {
        target->setChecked(true);
        return;
    }
    if (QAction *checked = selection_->checkedAction())
        checked->setChecked(false);
}

void MainToolbar::releaseItem(const QString &identifier)
{
    QAction *action = item(identifier);
    auto *button = action ? qobject_cast<QToolButton *>(widgetForAction(action)) : nullptr;
    if (!button)
        return;
    button->setDown(false);
    // The Leave event and the cleared WA_UnderMouse reset the hover look the button keeps while
    // the pointer stays on it.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    button->setAttribute(Qt::WA_UnderMouse, false);
    button->update();
}

QString MainToolbar::imageName(const QString &identifier) const
{
    const QAction *action = item(identifier);
    return action ? action->property(imageProperty).toString() : QString();
}

void MainToolbar::setImage(const QString &identifier, const QString &imageName)
{
    QAction *action = item(identifier);
    if (!action)
        return;
    action->setProperty(imageProperty, imageName);
    action->setIcon(toolbarimages::icon(imageName));
}

void MainToolbar::setItemLabels(const QString &identifier, const QStringList &labels)
{
    labels_.insert(identifier, labels);
    keepItemWidths();
}

void MainToolbar::keepItemWidths()
{
    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
        QAction *action = item(it.key());
        auto *button = action ? qobject_cast<QToolButton *>(widgetForAction(action)) : nullptr;
        if (!button)
            continue;
        // Each label is set only to measure the size hint, then the shown text is put back. With
        // "Nouveau" and "Annuler", the minimum width is the larger of the two hints.
        const QString shown = action->text();
        int widest = 0;
        for (const QString &label : it.value()) {
            action->setText(label);
            widest = qMax(widest, button->sizeHint().width());
        }
        action->setText(shown);
        button->setMinimumWidth(widest);
    }
}

void MainToolbar::changeEvent(QEvent *event)
{
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepItemWidths();
}

void MainToolbar::showEvent(QShowEvent *event)
{
    // The style and fonts of the desktop are known once the window shows.
    keepItemWidths();
    QToolBar::showEvent(event);
}

void MainToolbar::setItemPicture(const QString &identifier, const QIcon &picture)
{
    QAction *action = item(identifier);
    if (!action)
        return;
    action->setProperty(imageProperty, QString());
    action->setIcon(picture);
}
