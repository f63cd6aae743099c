#pragma once
// The manager module's screen (stand-in until the screen itself is built): the
// interface the main window controller drives. Each showing hides the buttons
// that need a selected quote or event.

#include "kit/StandInScreen.h"

class QPushButton;

class ManagerViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit ManagerViewController(QWidget *parent = nullptr);

    // 0 employees and structures, 1 quotes, 2 events; the add button serves
    // the quotes ("Nouvelle") and the events.
    void switchBottomViews(QObject *sender) override;
    void showNewPropositions(QObject *sender);
    // The event being edited; 0 for a new one.
    void setEvenementIdInEditionMode(int id);
    int evenementIdInEditionMode() const { return evenementId_; }
    void showNewEvenementPopOver(QObject *sender);
    // A new quote on the quotes pane, a new event on the events pane.
    void addEverything(QObject *sender) override;

    QPushButton *evenementsDel() const { return evenementsDel_; }
    QPushButton *evenementsEdit() const { return evenementsEdit_; }
    QPushButton *paiementsButton() const { return paiementsButton_; }
    QPushButton *propositionsDel() const { return propositionsDel_; }
    QPushButton *propositionsEdit() const { return propositionsEdit_; }

protected:
    void prepare(QObject *sender) override;

private:
    QPushButton *evenementsDel_ = nullptr;
    QPushButton *evenementsEdit_ = nullptr;
    QPushButton *paiementsButton_ = nullptr;
    QPushButton *propositionsDel_ = nullptr;
    QPushButton *propositionsEdit_ = nullptr;
    int evenementId_ = -1;
};
