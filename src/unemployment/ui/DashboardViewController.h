#pragma once
// The dashboard: where the worker's rights stand today. The rights timeline,
// the reference-period and hours rings with the re-examination message, the
// statistics of the month and of the period, the period pop-up with its lock,
// and four bottom panes: the main pane, the contracts by month, the monthly
// totals and the bar chart. It offers the blank-year extension, opens the
// new-period assistant and the periods window, hands the user over to the
// rights analysis and prints its report. Every figure comes from the core
// (TableauDeBord_v4, TableauDeBordSituation, CumulsRevenus).

#include "kit/Screen.h"

#include "base/BarPlotRecord.h"
#include "unemployment/SituationDesDroits.h"
#include "unemployment/ui/TdbProtocol.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <optional>
#include <utility>

class BarChart;
class LignesModel;
class NewPeriodAssistantWindowController;
class PeriodsManagementWindowController;
class PrintSectionsMenu;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class RVPanel;
class RVRoundedProgressView;
class RVSwitch;
class SegmentedControl;
class TextView;

class DashboardViewController : public Screen, public tdbProtocol {
    Q_OBJECT
public:
    explicit DashboardViewController(QWidget *parent = nullptr);
    ~DashboardViewController() override;

    // ---- The shell's calls
    // The reference period's length in days; 0 until set.
    void setPeriodeDeReference(int days) { periodeDeReference_ = days; }
    int periodeDeReference() const { return periodeDeReference_; }
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    // 0 main pane, 1 contracts, 2 monthly totals (recomputed), 3 chart.
    void switchBottomViews(QObject *sender) override;
    void didAppear(QObject *sender) override;
    void windowDidResize() override { refreshTimeline(); }
    PrintSectionsMenu *printMenu() const override { return pdfMenu_; }
    QStringList pdfReportNames() const override { return {QStringLiteral("tableaudebord")}; }
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;

    // ---- The dashboard's operations
    // Fills the period pop-up, the current period selected.
    void periodesRempliPopUpTDB();
    // The refresh, in the direction "ASC" or "DESC" (stored as "TDB_Sens").
    void tdbListeDeclas(const QString &sens);
    // What the new-period assistant and the periods window call after a change.
    void tdbRefresh(QObject *sender) override;
    void reloadStats();
    // The rights timeline: its dates and the two bars (nothing without a dossier).
    void refreshTimeline();
    void tdbPopUpPeriodesChange();
    void tdbBloquePeriode();
    void tdbSensClick();
    void tdbPopUpNouvellePeriodeClick();
    void tdbPopUpGererPeriodeClick();
    void tdbLanceAnalyse(QObject *sender);
    void appliqueAnneeBlanche();
    void cumulsDesMontantsParMois();
    void generatePdf();
    // The report of the screen as it shows it, composed without printing.
    void composeRapport(TextView &view) const;

    // ---- What the screen shows
    const QList<QVariantMap> &dataSourceTDB() const { return dataSourceTDB_; }
    const QList<BarPlotRecord> &dsGraph() const { return dsGraph_; }
    double yAxisEnd() const { return yAxisEnd_; }
    QList<QVariantMap> &dataSourceTDBStats() { return dataSourceTDBStats_; }
    const QList<QVariantMap> &dataSourceCumulsRevenus() const { return dataSourceCumulsRevenus_; }

    // ---- Controls, for the shell and the tests
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QWidget *levelJoursIndemnises() const;
    QWidget *levelJoursIndemnisesRestants() const;
    QLabel *timelineStart() const { return timelineStart_; }
    QLabel *timelineEnd() const { return timelineEnd_; }
    QLabel *timelineJoursIndemnises() const { return timelineJoursIndemnises_; }
    QLabel *timelineJoursIndemnisesRestants() const { return timelineJoursIndemnisesRestants_; }
    QLabel *timelineSituation() const { return timelineSituation_; }
    QLabel *tdbPeriodeReferenceBarreLbl() const { return tdbPeriodeReferenceBarreLbl_; }
    QLabel *tdbPeriodeAllongement() const { return tdbPeriodeAllongement_; }
    QLabel *tdbDossierValidable() const { return tdbDossierValidable_; }
    RVRoundedProgressView *heuresProgressView() const { return heuresProgressView_; }
    RVRoundedProgressView *praProgressView() const { return praProgressView_; }
    RVSwitch *tdbPeriodeBloqueeBttn() const { return tdbPeriodeBloqueeBttn_; }
    QComboBox *tdbPopUpPeriodes() const { return tdbPopUpPeriodes_; }
    QTableView *tdbStatsListe() const { return tdbStatsListe_; }
    QTableView *tdbListeContrats() const { return tdbListeContrats_; }
    QTableView *listeRevenus() const { return listeRevenus_; }
    QComboBox *anneePourCumuls() const { return anneePourCumuls_; }
    SegmentedControl *revenusPourCumuls() const { return revenusPourCumuls_; }
    SegmentedControl *revenusPEPourCumuls() const { return revenusPEPourCumuls_; }
    BarChart *chart() const { return chart_; }
    QPushButton *tdbSens() const { return tdbSens_; }
    QPushButton *anneeBlanche() const { return anneeBlanche_; }
    QPushButton *pdfButton() const { return pdfButton_; }
    // The image the sort button shows: "down.png" or "up.png".
    QString tdbSensImage() const;
    void setTdbSensImage(const QString &name);
    RVPanel *timeLinePanel() const { return timeLinePanel_; }
    QStackedWidget *leftView() const { return leftView_; }
    NewPeriodAssistantWindowController *newPeriodWindow() const;
    PeriodsManagementWindowController *periodsWindow() const;

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    // Bars hidden, texts emptied, rings at 0, the lock switch from its preference.
    void resetDisplay();
    void afficheSituation(const SituationDesDroits &situation);
    void placeLesBarres(double payes, double restants);
    void rempliAnnees(const QDate &ouverture, const QDate &finDePeriode);
    void alerteSansFichier(const QString &titre);

    int periodeDeReference_ = 0;
    // The opening and the end of rights of the last refresh.
    std::optional<std::pair<QDate, QDate>> timelineDates_;
    QList<QVariantMap> dataSourceTDB_;
    QList<BarPlotRecord> dsGraph_;
    double yAxisEnd_ = 0;
    QList<QVariantMap> dataSourceTDBStats_;
    QList<QVariantMap> dataSourceCumulsRevenus_;

    QComboBox *tdbPopUpPeriodes_ = nullptr;
    RVSwitch *tdbPeriodeBloqueeBttn_ = nullptr;
    QPushButton *tdbSens_ = nullptr;
    QPushButton *anneeBlanche_ = nullptr;
    QPushButton *nouvellePeriode_ = nullptr;
    QPushButton *gererPeriodes_ = nullptr;
    QPushButton *analyse_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    PrintSectionsMenu *pdfMenu_ = nullptr;

    RVPanel *timeLinePanel_ = nullptr;
    QFrame *levelJoursIndemnises_ = nullptr;
    QFrame *levelJoursIndemnisesRestants_ = nullptr;
    QLabel *timelineStart_ = nullptr;
    QLabel *timelineEnd_ = nullptr;
    QLabel *timelineJoursIndemnises_ = nullptr;
    QLabel *timelineJoursIndemnisesRestants_ = nullptr;

    QLabel *timelineSituation_ = nullptr;
    QLabel *tdbPeriodeReferenceBarreLbl_ = nullptr;
    QLabel *tdbPeriodeAllongement_ = nullptr;
    QLabel *tdbDossierValidable_ = nullptr;
    RVRoundedProgressView *heuresProgressView_ = nullptr;
    RVRoundedProgressView *praProgressView_ = nullptr;
    QTableView *tdbStatsListe_ = nullptr;
    LignesModel *statsModele_ = nullptr;

    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QWidget *mainView_ = nullptr;
    QWidget *listView_ = nullptr;
    QWidget *moneyView_ = nullptr;
    QWidget *graphView_ = nullptr;
    QTableView *tdbListeContrats_ = nullptr;
    LignesModel *listeModele_ = nullptr;
    QComboBox *anneePourCumuls_ = nullptr;
    SegmentedControl *revenusPourCumuls_ = nullptr;
    SegmentedControl *revenusPEPourCumuls_ = nullptr;
    QTableView *listeRevenus_ = nullptr;
    LignesModel *revenusModele_ = nullptr;
    BarChart *chart_ = nullptr;

    QPointer<NewPeriodAssistantWindowController> assistant_;
    QPointer<PeriodsManagementWindowController> periodes_;
};
