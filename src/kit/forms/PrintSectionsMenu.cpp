/*
 * Builds a print menu whose first item asks for printing and whose later items are checkable
 * sections. Each section stores its preference key and tag as dynamic properties on its action,
 * and takes its tick from that preference. A user's click, or toggleSection, writes the new tick
 * to the preference, syncs the store, then emits sectionToggled. Lookups by tag scan the menu's
 * checkable actions, so a screen can rebind or re-tick sections later.
 */
#include "kit/forms/PrintSectionsMenu.h"

#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include <QAction>
#include <QCursor>
#include <QWidget>

namespace {
const char *keyProperty = "preferenceKey";
const char *tagProperty = "tag";
} // namespace

PrintSectionsMenu::PrintSectionsMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("pdfMenu"));
    printAction_ = addAction(QStringLiteral("Imprimer…"));
    printAction_->setObjectName(QStringLiteral("printAction"));
    connect(printAction_, &QAction::triggered, this, &PrintSectionsMenu::printRequested);
    addSeparator();
}

QAction *PrintSectionsMenu::addSection(const QString &title, const QString &preferenceKey, int tag)
{
    QAction *item = addAction(title);
    item->setCheckable(true);
    // The separator is an action too, so the default tag is the new item's index: print,
    // separator, item gives a size of 3 and a tag of 2.
    item->setProperty(tagProperty, tag >= 0 ? tag : int(actions().size()) - 1);
    item->setProperty(keyProperty, preferenceKey);
    item->setChecked(prefs::readBool(preferenceKey));
    // The user's choice: the menu has already flipped the tick.
    connect(item, &QAction::triggered, this, [this, item](bool on) {
        const QString key = item->property(keyProperty).toString();
        // With no key the menu's tick still flips, but nothing is written and no signal is sent.
        if (key.isEmpty())
            return;
        prefs::writeBool(key, on);
        // Synced before the signal, so a slot that composes the report reads the new value.
        settings::store().sync();
        emit sectionToggled(item->property(tagProperty).toInt(), on);
    });
    return item;
}

QAction *PrintSectionsMenu::sectionWithTag(int tag) const
{
    // Only checkable items match, so the print action and the separator are never returned; with
    // duplicate tags the first item wins.
    for (QAction *item : actions())
        if (item->isCheckable() && item->property(tagProperty).toInt() == tag)
            return item;
    return nullptr;
}

QString PrintSectionsMenu::keyOfSection(int tag) const
{
    QAction *item = sectionWithTag(tag);
    return item ? item->property(keyProperty).toString() : QString();
}

void PrintSectionsMenu::bindSection(int tag, const QString &preferenceKey)
{
    if (QAction *item = sectionWithTag(tag)) {
        item->setProperty(keyProperty, preferenceKey);
        // An empty key unticks the item without reading any preference.
        item->setChecked(!preferenceKey.isEmpty() && prefs::readBool(preferenceKey));
    }
}

void PrintSectionsMenu::refreshChecks()
{
    for (QAction *item : actions()) {
        if (!item->isCheckable())
            continue;
        const QString key = item->property(keyProperty).toString();
        item->setChecked(!key.isEmpty() && prefs::readBool(key));
    }
}

void PrintSectionsMenu::toggleSection(int tag)
{
    // trigger() flips the tick and runs the same lambda as a click.
    if (QAction *item = sectionWithTag(tag))
        item->trigger();
}

void PrintSectionsMenu::popUpOver(QWidget *anchor)
{
    // Bottom-left corner of the anchor, in global coordinates.
    popup(anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos());
}
