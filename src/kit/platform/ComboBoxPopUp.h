#pragma once
// A QComboBox as the list fillers see a pop-up menu.

#include "base/PopUpMenu.h"

#include <QComboBox>
#include <QPointer>

class ComboBoxPopUp : public PopUpMenu {
public:
    explicit ComboBoxPopUp(QComboBox *combo) : combo_(combo) {}
    QStringList itemTitles() const override;
    void removeAllItems() override;
    void addItemWithTitle(const QString &title) override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;

private:
    QPointer<QComboBox> combo_;
};
