#pragma once
// The social-security screen (stand-in until the screen itself is built): the
// interface the main window controller drives. Each showing leaves any edit
// and fills the period kinds of the dossier.

#include "kit/StandInScreen.h"

class QComboBox;

class SecuriteSocialeViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit SecuriteSocialeViewController(QWidget *parent = nullptr);

    void listItems(const QString &filtre);
    void cancelEditionMode();
    void switchBottomViews(QObject *sender) override;
    void periodHasChanged(QObject *sender);
    void toggleRightView(QObject *sender);
    void addEverything(QObject *sender) override { toggleRightView(sender); }

    QComboBox *type() const { return type_; }
    QComboBox *sortedType() const { return sortedType_; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    QComboBox *type_ = nullptr;
    QComboBox *sortedType_ = nullptr;
};
