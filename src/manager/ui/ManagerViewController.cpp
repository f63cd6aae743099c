#include "manager/ui/ManagerViewController.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"

#include <QPushButton>

ManagerViewController::ManagerViewController(QWidget *parent) : StandInScreen(QStringLiteral("Manager"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Intervenants"), QStringLiteral("Propositions"), QStringLiteral("Événements")});
    evenementsDel_ = outlet<QPushButton>("evenementsDel");
    evenementsEdit_ = outlet<QPushButton>("evenementsEdit");
    paiementsButton_ = outlet<QPushButton>("paiementsButton");
    propositionsDel_ = outlet<QPushButton>("propositionsDel");
    propositionsEdit_ = outlet<QPushButton>("propositionsEdit");
}

void ManagerViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    if (!delegateController_)
        return;
    const int segment = bttnChoiceBottom_->selectedSegment();
    delegateController_->changeAddEverythingBttnState(segment == 1 || segment == 2);
    delegateController_->changeAddEverythingBttnLabel(segment == 1 ? 1 : 0);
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
