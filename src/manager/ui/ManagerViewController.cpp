#include "manager/ui/ManagerViewController.h"

#include "kit/controls/SegmentedControl.h"

#include <QPushButton>

ManagerViewController::ManagerViewController(QWidget *parent) : StandInScreen(QStringLiteral("Manager"), false, parent)
{
    segments({QStringLiteral("Intervenants"), QStringLiteral("Propositions"), QStringLiteral("Événements")});
    evenementsDel_ = outlet<QPushButton>("evenementsDel");
    evenementsEdit_ = outlet<QPushButton>("evenementsEdit");
    paiementsButton_ = outlet<QPushButton>("paiementsButton");
    propositionsDel_ = outlet<QPushButton>("propositionsDel");
    propositionsEdit_ = outlet<QPushButton>("propositionsEdit");
}

void ManagerViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    const int segment = bttnChoiceBottom()->selectedSegment();
    setAddEnabled(segment == 1 || segment == 2);
    setAddFeminine(segment == 1);
}

void ManagerViewController::prepare(QObject *sender)
{
    note("setFile");
    showFirstBottomPane(sender);
    for (QPushButton *button : {evenementsDel_, evenementsEdit_, paiementsButton_, propositionsDel_, propositionsEdit_})
        button->setHidden(true);
}

void ManagerViewController::addEverything(QObject *sender)
{
    const int segment = bttnChoiceBottom()->selectedSegment();
    if (segment == 1) {
        showNewPropositions(sender);
    } else if (segment == 2) {
        setEvenementIdInEditionMode(0);
        showNewEvenementPopOver(sender);
    }
}

void ManagerViewController::showNewPropositions(QObject *)
{
    note("showNewPropositions");
}

void ManagerViewController::setEvenementIdInEditionMode(int id)
{
    note("setEvenementIdInEditionMode");
    evenementId_ = id;
}

void ManagerViewController::showNewEvenementPopOver(QObject *)
{
    note("showNewEvenementPopOver");
}
