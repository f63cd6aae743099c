#pragma once
// The manager module's screen (stand-in until the screen itself is built): the
// interface the main window controller drives.

#include "kit/StandInScreen.h"

class controllerProtocol;
class QPushButton;
class SegmentedControl;

class ManagerViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit ManagerViewController(QWidget *parent = nullptr);

    void setDelegateController(controllerProtocol *delegate) { delegateController_ = delegate; }
    // 0 employees and structures, 1 quotes, 2 events; the add button serves
    // the quotes ("Nouvelle") and the events.
    void switchBottomViews(QObject *sender);
    void showNewPropositions(QObject *sender);
    // The event being edited; 0 for a new one.
    void setEvenementIdInEditionMode(int id);
    int evenementIdInEditionMode() const { return evenementId_; }
    void showNewEvenementPopOver(QObject *sender);

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QPushButton *evenementsDel() const { return evenementsDel_; }
    QPushButton *evenementsEdit() const { return evenementsEdit_; }
    QPushButton *paiementsButton() const { return paiementsButton_; }
    QPushButton *propositionsDel() const { return propositionsDel_; }
    QPushButton *propositionsEdit() const { return propositionsEdit_; }

private:
    controllerProtocol *delegateController_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QPushButton *evenementsDel_ = nullptr;
    QPushButton *evenementsEdit_ = nullptr;
    QPushButton *paiementsButton_ = nullptr;
    QPushButton *propositionsDel_ = nullptr;
    QPushButton *propositionsEdit_ = nullptr;
    int evenementId_ = -1;
};
