#pragma once
// A QComboBox as the list fillers see a pop-up menu. Each item's id is its
// item data (Qt::UserRole); an item added without an id has none.

#include "base/PopUpMenu.h"

#include <QComboBox>
#include <QPointer>

#include <functional>

class ComboBoxPopUp : public PopUpMenu {
public:
    explicit ComboBoxPopUp(QComboBox *combo) : combo_(combo) {}
    using PopUpMenu::addItemWithTitle;

    QStringList itemTitles() const override;
    void removeAllItems() override;
    void addItemWithTitle(const QString &title, qint64 id) override;
    qint64 idOfItemAtIndex(int index) const override;
    int indexOfSelectedItem() const override;
    void selectItemAtIndex(int index) override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;

    // The id an item of a combo box carries; -1 when none.
    static qint64 idOf(const QComboBox *combo, int index);
    static qint64 selectedIdOf(const QComboBox *combo);
    // False, the selection unchanged, when no item carries the id.
    static bool selectId(QComboBox *combo, qint64 id);

    // Calls `choisi` when the user chooses another item than the one shown
    // (from the list, the arrow keys, the wheel), for a screen that fills
    // other fields from that choice. The item shown chosen again, and the
    // screen's own setCurrentIndex() or selectId() as it loads a record,
    // call nothing: what the fields hold then is not the pop-up's to change.
    static QMetaObject::Connection surChoix(QComboBox *combo, QObject *contexte, std::function<void()> choisi);

private:
    QPointer<QComboBox> combo_;
};
