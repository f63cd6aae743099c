#pragma once
// The social-security screen (stand-in until the screen itself is built): the
// interface the main window controller drives.

#include "kit/StandInScreen.h"

class controllerProtocol;
class QComboBox;
class SegmentedControl;

class SecuriteSocialeViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit SecuriteSocialeViewController(QWidget *parent = nullptr);

    void listItems(const QString &filtre);
    void cancelEditionMode();
    void switchBottomViews(QObject *sender);
    void periodHasChanged(QObject *sender);
    void toggleRightView(QObject *sender);

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *type() const { return type_; }
    QComboBox *sortedType() const { return sortedType_; }

private:
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QComboBox *type_ = nullptr;
    QComboBox *sortedType_ = nullptr;
};
