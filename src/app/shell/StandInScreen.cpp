/*
 * Gives a placeholder screen a hidden "outlets" widget and a decoration with its title. segments
 * fetches the outlet "bttnChoiceBottom" as a segmented control, sets its labels and selects the
 * first one.
 */
#include "app/shell/StandInScreen.h"

#include "app/controls/SegmentedControl.h"
#include "app/shell/ScreenStandIn.h"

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
