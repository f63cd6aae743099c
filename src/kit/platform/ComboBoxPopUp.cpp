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

void ComboBoxPopUp::addItemWithTitle(const QString &title, qint64 id)
{
    if (!combo_)
        return;
    const int existing = combo_->findText(title, Qt::MatchExactly);
    if (existing >= 0)
        combo_->removeItem(existing);
    combo_->addItem(title, id >= 0 ? QVariant(id) : QVariant());
}

qint64 ComboBoxPopUp::idOf(const QComboBox *combo, int index)
{
    if (!combo || index < 0 || index >= combo->count())
        return -1;
    const QVariant data = combo->itemData(index);
    bool ok = false;
    const qint64 id = data.toLongLong(&ok);
    return data.isValid() && ok ? id : -1;
}

qint64 ComboBoxPopUp::selectedIdOf(const QComboBox *combo) { return combo ? idOf(combo, combo->currentIndex()) : -1; }

bool ComboBoxPopUp::selectId(QComboBox *combo, qint64 id)
{
    ComboBoxPopUp menu(combo);
    return menu.selectItemWithId(id);
}

qint64 ComboBoxPopUp::idOfItemAtIndex(int index) const { return idOf(combo_, index); }

int ComboBoxPopUp::indexOfSelectedItem() const { return combo_ ? combo_->currentIndex() : -1; }

void ComboBoxPopUp::selectItemAtIndex(int index)
{
    if (combo_ && index >= 0 && index < combo_->count())
        combo_->setCurrentIndex(index);
}

void ComboBoxPopUp::setEnabled(bool enabled)
{
    if (combo_)
        combo_->setEnabled(enabled);
}

bool ComboBoxPopUp::isEnabled() const { return combo_ && combo_->isEnabled(); }
