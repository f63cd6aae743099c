#pragma once
// The unemployment-insurance tab. Three modes chosen in its action pop-up:
// the monthly declaration (the month's contracts, days, hours and amounts with
// the estimate of the next allowance, added to the allowances received on
// request), the analysis of the rights in progress and a simulation over a
// window of dates. The figures and texts come from the rules engine and the
// core (DeclarationMensuelle, PoleEmploiRuns); the screen shows them, prints
// them and hands the user to the agency's sign-in page.

#include "kit/Screen.h"

#include "rules/PoleEmploiRuns.h"

#include <QPointer>

#include <optional>

class ChampDate;
class LignesModel;
class PoleEmploiPaymentHistoryWindowController;
class PrintSectionsMenu;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QTextEdit;
class RVSwitch;
class SegmentedControl;

class PoleEmploiViewController : public Screen {
    Q_OBJECT
public:
    explicit PoleEmploiViewController(QWidget *parent = nullptr);
    ~PoleEmploiViewController() override;

    // ---- The shell's calls
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    // 0 main pane, 1 details pane.
    void switchBottomViews(QObject *sender) override;
    void didAppear(QObject *sender) override;
    // Chooses an action of the pop-up and applies it (the menus and the dashboard).
    void selectAction(int index, QObject *sender);
    PrintSectionsMenu *printMenu() const override { return pdfMenu_; }
    QStringList pdfReportNames() const override;
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;

    // ---- The screen's operations
    // Applies the action pop-up and stores its index under "PoleEmploi_ActionMenuIndex".
    void poleEmploiChoixAnalyseChange(QObject *sender);
    // Runs the chosen action.
    void poleEmploiGoClick(QObject *sender);
    void monthChange(QObject *sender);
    void actualisationMensuelle();
    void analyses(QObject *sender);
    void poleEmploiContratsChange();
    void poleEmploiDuChange();
    void poleEmploiAuChange();
    void poleEmploiSecuriteSocialeClick();
    void poleEmploiAllocationTransitoireClick();
    void memoActionClick();
    void poleEmploiActualiser();
    void addToHistory();
    void nextAllocationClick(QObject *sender);
    void openHistory();
    void generatePdf();
    void genereAttestationAE();
    // The report of the mode as the screen shows it, composed without printing.
    void composeRapport(TextView &view) const;
    // The screen's grids with their labels and empty values, the report empty.
    void initialiseGrillesPoleEmploi();

    // ---- What the screen shows
    const EcranPoleEmploi &ecran() const { return ecran_; }
    const QList<QVariantMap> &dataSourcePoleEmploiListe() const { return dataSourcePoleEmploiListe_; }
    std::optional<double> estimationAllocation() const { return estimationAllocation_; }

    // ---- Controls, for the shell and the tests
    // 0 monthly declaration, 1 analyses, 2 simulation.
    QComboBox *actionType() const { return actionType_; }
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QGroupBox *panel() const { return panel_; }
    QComboBox *month() const { return month_; }
    QPushButton *actualize() const { return actualize_; }
    ChampDate *periodFrom() const { return periodFrom_; }
    ChampDate *periodTo() const { return periodTo_; }
    QComboBox *contracts() const { return contracts_; }
    RVSwitch *securiteSociale() const { return securiteSociale_; }
    QPushButton *allocationTransitoire() const { return allocationTransitoire_; }
    QPushButton *goBttn() const { return goBttn_; }
    QTextEdit *report() const { return report_; }
    QTableView *list() const { return list_; }
    QTableView *periodList() const { return periodList_; }
    QTableView *hoursList() const { return hoursList_; }
    QTableView *amountsList() const { return amountsList_; }
    QTableView *allocationsList() const { return allocationsList_; }
    QWidget *allocationsGrid() const { return allocationsGrid_; }
    QLabel *nextAllocationLabel() const { return nextAllocationLabel_; }
    QLabel *nextAllocation() const { return nextAllocation_; }
    QLabel *nextAllocationAmout() const { return nextAllocationAmout_; }
    QGroupBox *pnlFranchises() const { return pnlFranchises_; }
    QLabel *franchiseCP() const { return franchiseCP_; }
    QLabel *franchiseSalaires() const { return franchiseSalaires_; }
    QPushButton *bttnAttestationHonneur() const { return bttnAttestationHonneur_; }
    QPushButton *bttnRappelDeclarationAE() const { return bttnRappelDeclarationAE_; }
    RVSwitch *memoAction() const { return memoAction_; }
    QPushButton *bttnAjouterHistorique() const { return bttnAjouterHistorique_; }
    QPushButton *bttnPlusDeDouze() const { return bttnPlusDeDouze_; }
    QPushButton *paymentHistoryBttn() const { return paymentHistoryBttn_; }
    QPushButton *pdfButton() const { return pdfButton_; }
    PoleEmploiPaymentHistoryWindowController *historyWindow() const;

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReglagesPoleEmploi reglages() const;
    void afficheEcran();
    void lisLesDatesDeSimulation();
    void alerteSansFichier(const QString &titre);
    int mode() const;

    EcranPoleEmploi ecran_;
    QList<QVariantMap> dataSourcePoleEmploiListe_;
    std::optional<double> estimationAllocation_;
    bool chargement_ = false;
    bool moisLu_ = false;

    QComboBox *actionType_ = nullptr;
    QGroupBox *panel_ = nullptr;
    QWidget *optionsBox_ = nullptr;
    QComboBox *month_ = nullptr;
    QPushButton *actualize_ = nullptr;
    ChampDate *periodFrom_ = nullptr;
    QLabel *periodLbl_ = nullptr;
    ChampDate *periodTo_ = nullptr;
    QComboBox *contracts_ = nullptr;
    RVSwitch *securiteSociale_ = nullptr;
    QLabel *securiteSocialeLabel_ = nullptr;
    QPushButton *allocationTransitoire_ = nullptr;
    QPushButton *goBttn_ = nullptr;
    RVSwitch *memoAction_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    PrintSectionsMenu *pdfMenu_ = nullptr;
    QPushButton *paymentHistoryBttn_ = nullptr;
    QPushButton *bttnAttestationHonneur_ = nullptr;
    QPushButton *bttnRappelDeclarationAE_ = nullptr;

    QLabel *nextAllocationLabel_ = nullptr;
    QLabel *nextAllocation_ = nullptr;
    QLabel *nextAllocationAmout_ = nullptr;
    QPushButton *bttnAjouterHistorique_ = nullptr;
    QPushButton *bttnPlusDeDouze_ = nullptr;
    QGroupBox *pnlFranchises_ = nullptr;
    QLabel *franchiseCP_ = nullptr;
    QLabel *franchiseSalaires_ = nullptr;

    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QWidget *mainView_ = nullptr;
    QWidget *detailsView_ = nullptr;
    QTableView *list_ = nullptr;
    LignesModel *listeModele_ = nullptr;
    QTextEdit *report_ = nullptr;
    QTableView *periodList_ = nullptr;
    QTableView *hoursList_ = nullptr;
    QTableView *amountsList_ = nullptr;
    QTableView *allocationsList_ = nullptr;
    QWidget *allocationsGrid_ = nullptr;
    LignesModel *periodeModele_ = nullptr;
    LignesModel *heuresModele_ = nullptr;
    LignesModel *montantsModele_ = nullptr;
    LignesModel *allocationsModele_ = nullptr;

    QPointer<PoleEmploiPaymentHistoryWindowController> history_;
};
