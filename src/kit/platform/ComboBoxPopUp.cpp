/*
 * Adapts a QComboBox to the PopUpMenu interface: each item's id is stored as its item data, and
 * every method checks the guarded pointer, so calls on a destroyed combo do nothing or return -1.
 * The static helpers read or select ids on any combo box; selectId does it through a temporary
 * adapter. surChoix pairs a ChoixEnCours filter with the combo's activated signal. The filter
 * records the current index when a mouse press, key or wheel event arrives. The slot then takes
 * that index and compares it with the activated one, so choosing the item already shown calls
 * nothing.
 */
#include "kit/platform/ComboBoxPopUp.h"

#include <QEvent>

#include <utility>

namespace {

// The item a pop-up shows as the user starts to choose: a click on it (its
// list opens), a key or the wheel over it.
class ChoixEnCours : public QObject {
public:
    // Parented to the combo, so it is deleted with it. It filters the combo's own events only.
    explicit ChoixEnCours(QComboBox *combo) : QObject(combo) { combo->installEventFilter(this); }

    // Taken by the choice it precedes; none when no choice of the user is
    // under way (a choice the program makes as the user would).
    int prendAvant() { return std::exchange(avant_, aucun); }

    // Never equal to an activated index, which is 0 or more, so an activation with no recorded
    // event counts as a change.
    static constexpr int aucun = -2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
            avant_ = static_cast<QComboBox *>(watched)->currentIndex();
        // The combo still handles the event; the index is read before the event can change it.
        return false;
    }

private:
    int avant_ = aucun;
};

} // namespace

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
    // Titles stay unique: adding "A" when "A" sits at index 0 removes that item, and the new one
    // goes to the end.
    const int existing = combo_->findText(title, Qt::MatchExactly);
    if (existing >= 0)
        combo_->removeItem(existing);
    // A negative id stores an invalid QVariant, which idOf reports as -1.
    combo_->addItem(title, id >= 0 ? QVariant(id) : QVariant());
}

qint64 ComboBoxPopUp::idOf(const QComboBox *combo, int index)
{
    if (!combo || index < 0 || index >= combo->count())
        return -1;
    const QVariant data = combo->itemData(index);
    bool ok = false;
    const qint64 id = data.toLongLong(&ok);
    // Data that is missing or does not convert to an integer also gives -1.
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
    // An out-of-range index leaves the selection unchanged.
    if (combo_ && index >= 0 && index < combo_->count())
        combo_->setCurrentIndex(index);
}

void ComboBoxPopUp::setEnabled(bool enabled)
{
    if (combo_)
        combo_->setEnabled(enabled);
}

bool ComboBoxPopUp::isEnabled() const { return combo_ && combo_->isEnabled(); }

QMetaObject::Connection ComboBoxPopUp::surChoix(QComboBox *combo, QObject *contexte, std::function<void()> choisi)
{
    auto *enCours = new ChoixEnCours(combo);
    // Example: item 2 shown, the user opens the list and picks 2, so 2 equals 2 and nothing runs;
    // picking 3 calls choisi.
    return QObject::connect(combo, &QComboBox::activated, contexte, [enCours, choisi = std::move(choisi)](int index) {
        if (enCours->prendAvant() != index)
            choisi();
    });
}
