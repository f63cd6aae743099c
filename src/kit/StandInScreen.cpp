#include "kit/StandInScreen.h"

#include "kit/Protocols.h"

#include "kit/controls/SegmentedControl.h"
#include "kit/ScreenStandIn.h"

StandInScreen::StandInScreen(const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(title);
    outlets_ = new QWidget(this);
    outlets_->setObjectName(QStringLiteral("outlets"));
    outlets_->hide();
    standin::decorate(this, title);
}

SegmentedControl *StandInScreen::segments(const QStringList &labels)
{
    auto *control = outlet<SegmentedControl>("bttnChoiceBottom");
    control->setLabels(labels);
    control->setSelectedSegment(0);
    return control;
}

void StandInScreen::closeForm()
{
    formOpen_ = false;
    if (delegateController_)
        delegateController_->resetAddEverythingBttn();
}

void StandInScreen::toggleForm()
{
    formOpen_ = !formOpen_;
    if (!delegateController_)
        return;
    if (formOpen_)
        delegateController_->switchAddEverythingBttnToCancel();
    else
        delegateController_->resetAddEverythingBttn();
}

void StandInScreen::bottomViewChanged(bool listShown)
{
    if (delegateController_)
        delegateController_->changeStateAddEverythingBttn(listShown);
}
