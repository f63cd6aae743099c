#include "unemployment/ui/DashboardViewController.h"

#include "kit/controls/RVPanel.h"
#include "kit/controls/RVRoundedProgressView.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

DashboardViewController::DashboardViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Tableau de bord"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Période"), QStringLiteral("Contrats"),
                                  QStringLiteral("Totaux mensuels"), QStringLiteral("Graphique")});
    timeLinePanel_ = outlet<RVPanel>("timeLinePanel");
    timeLinePanel_->resize(840, 120);
    levelJoursIndemnises_ = new QWidget(timeLinePanel_);
    levelJoursIndemnises_->setObjectName(QStringLiteral("levelJoursIndemnises"));
    levelJoursIndemnises_->setGeometry(20, 60, 400, 14);
    levelJoursIndemnisesRestants_ = new QWidget(timeLinePanel_);
    levelJoursIndemnisesRestants_->setObjectName(QStringLiteral("levelJoursIndemnisesRestants"));
    levelJoursIndemnisesRestants_->setGeometry(420, 60, 400, 14);
    timelineStart_ = outlet<QLabel>("timelineStart");
    timelineEnd_ = outlet<QLabel>("timelineEnd");
    timelineJoursIndemnises_ = outlet<QLabel>("timelineJoursIndemnises");
    timelineJoursIndemnisesRestants_ = outlet<QLabel>("timelineJoursIndemnisesRestants");
    timelineSituation_ = outlet<QLabel>("timelineSituation");
    tdbPeriodeReferenceBarreLbl_ = outlet<QLabel>("tdbPeriodeReferenceBarreLbl");
    tdbPeriodeAllongement_ = outlet<QLabel>("tdbPeriodeAllongement");
    heuresProgressView_ = outlet<RVRoundedProgressView>("heuresProgressView");
    praProgressView_ = outlet<RVRoundedProgressView>("praProgressView");
    tdbPeriodeBloqueeBttn_ = outlet<RVSwitch>("tdbPeriodeBloqueeBttn");
    tdbStatsListe_ = outlet<QTableView>("tdbStatsListe");
    tdbSens_ = outlet<QPushButton>("tdbSens");
}

void DashboardViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
}

void DashboardViewController::periodesRempliPopUpTDB()
{
    note("periodesRempliPopUpTDB");
}

void DashboardViewController::tdbListeDeclas(const QString &)
{
    note("tdbListeDeclas");
}

void DashboardViewController::reloadStats()
{
    note("reloadStats");
}

QString DashboardViewController::tdbSensImage() const
{
    return tdbSens_->property("imageName").toString();
}

void DashboardViewController::setTdbSensImage(const QString &name)
{
    tdbSens_->setProperty("imageName", name);
}
