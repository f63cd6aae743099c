#pragma once
// The dashboard (stand-in until the screen itself is built): the interface the
// main window controller and the other screens drive, with the timeline's bars
// and labels. Each showing resets the timeline, the rings and the statistics,
// lists the declarations of a dossier open, and draws the timeline once the
// tab is on view.

#include "kit/StandInScreen.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QPushButton;
class QTableView;
class RVPanel;
class RVRoundedProgressView;
class RVSwitch;

class DashboardViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit DashboardViewController(QWidget *parent = nullptr);

    // The reference period's length in days; 0 until set.
    void setPeriodeDeReference(int days) { periodeDeReference_ = days; }
    int periodeDeReference() const { return periodeDeReference_; }
    // 0 timeline and rings, 1 contracts, 2 monthly totals, 3 chart.
    void switchBottomViews(QObject *sender) override;
    void periodesRempliPopUpTDB();
    // "ASC" or "DESC".
    void tdbListeDeclas(const QString &sens);
    void reloadStats();
    // The rights timeline of the open dossier: its dates and the two bars,
    // from the opening of rights, their end and today (nothing without a dossier).
    void refreshTimeline();

    void didAppear(QObject *sender) override;
    void windowDidResize() override { refreshTimeline(); }

    QWidget *levelJoursIndemnises() const { return levelJoursIndemnises_; }
    QWidget *levelJoursIndemnisesRestants() const { return levelJoursIndemnisesRestants_; }
    QLabel *timelineStart() const { return timelineStart_; }
    QLabel *timelineEnd() const { return timelineEnd_; }
    QLabel *timelineJoursIndemnises() const { return timelineJoursIndemnises_; }
    QLabel *timelineJoursIndemnisesRestants() const { return timelineJoursIndemnisesRestants_; }
    QLabel *timelineSituation() const { return timelineSituation_; }
    QLabel *tdbPeriodeReferenceBarreLbl() const { return tdbPeriodeReferenceBarreLbl_; }
    QLabel *tdbPeriodeAllongement() const { return tdbPeriodeAllongement_; }
    RVRoundedProgressView *heuresProgressView() const { return heuresProgressView_; }
    RVRoundedProgressView *praProgressView() const { return praProgressView_; }
    RVSwitch *tdbPeriodeBloqueeBttn() const { return tdbPeriodeBloqueeBttn_; }
    QList<QVariantMap> &dataSourceTDBStats() { return dataSourceTDBStats_; }
    QTableView *tdbStatsListe() const { return tdbStatsListe_; }
    QPushButton *tdbSens() const { return tdbSens_; }
    // The image the sort button shows: "down.png" or "up.png".
    QString tdbSensImage() const;
    void setTdbSensImage(const QString &name);
    RVPanel *timeLinePanel() const { return timeLinePanel_; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    // Bars hidden, texts emptied, rings at 0, the lock switch from its preference.
    void resetDisplay();

    int periodeDeReference_ = 0;
    QWidget *levelJoursIndemnises_ = nullptr;
    QWidget *levelJoursIndemnisesRestants_ = nullptr;
    QLabel *timelineStart_ = nullptr;
    QLabel *timelineEnd_ = nullptr;
    QLabel *timelineJoursIndemnises_ = nullptr;
    QLabel *timelineJoursIndemnisesRestants_ = nullptr;
    QLabel *timelineSituation_ = nullptr;
    QLabel *tdbPeriodeReferenceBarreLbl_ = nullptr;
    QLabel *tdbPeriodeAllongement_ = nullptr;
    RVRoundedProgressView *heuresProgressView_ = nullptr;
    RVRoundedProgressView *praProgressView_ = nullptr;
    RVSwitch *tdbPeriodeBloqueeBttn_ = nullptr;
    QList<QVariantMap> dataSourceTDBStats_;
    QTableView *tdbStatsListe_ = nullptr;
    QPushButton *tdbSens_ = nullptr;
    RVPanel *timeLinePanel_ = nullptr;
};
