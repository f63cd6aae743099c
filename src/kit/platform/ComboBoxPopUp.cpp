#include "kit/platform/ComboBoxPopUp.h"

QStringList ComboBoxPopUp::itemTitles() const
{
    QStringList titles;
    if (combo_)
        for (int i = 0; i < combo_->count(); ++i)
            titles.append(combo_->itemText(i));
    return titles;
}

void ComboBoxPopUp::removeAllItems()
{
    if (combo_)
        combo_->clear();
}

void ComboBoxPopUp::addItemWithTitle(const QString &title)
{
    if (!combo_)
        return;
    const int existing = combo_->findText(title, Qt::MatchExactly);
    if (existing >= 0)
        combo_->removeItem(existing);
    combo_->addItem(title);
}

void ComboBoxPopUp::setEnabled(bool enabled)
{
    if (combo_)
        combo_->setEnabled(enabled);
}

bool ComboBoxPopUp::isEnabled() const { return combo_ && combo_->isEnabled(); }
