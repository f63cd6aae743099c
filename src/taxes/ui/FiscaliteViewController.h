#pragma once
// The taxes screen: the yearly tax statement of a calendar year or of a
// defined period, in three panes (the statement, the contracts, the charts),
// its printed report, the tax payments window and the self-employed portal.
// Every figure comes from the taxes core (Fiscalite); the screen only shows it.

#include "kit/Screen.h"
#include "taxes/Fiscalite.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"

#include <QPointer>

namespace taxesui {
class GrilleLignes;
} // namespace taxesui

class BarChart;
class ChampDate;
class PieChart;
class PrintSectionsMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RVSwitch;
class SegmentedControl;

class FiscaliteViewController : public Screen {
    Q_OBJECT
public:
    explicit FiscaliteViewController(QWidget *parent = nullptr);
    ~FiscaliteViewController() override;

    // ---- What the shell and the other screens drive
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    // 0 the statement, 1 the contracts, 2 the charts.
    void switchBottomViews(QObject *sender) override;
    void windowDidEndLiveResize() override;
    PrintSectionsMenu *printMenu() const override { return printMenu_; }
    QStringList pdfReportNames() const override { return {QStringLiteral("fiscalite")}; }
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;
    void updateContext(const ScreenContext &context) override;

    // ---- Operations of the screen
    void initialiseGrillesFiscalite();
    void initialiseGrilleDroitsVoisins();
    // The current year and the five before, then "Période définie" at index 6.
    void initialisePeriodes();
    void fiscalitePeriodeChange(QObject *sender);
    // The statement of the chosen year ("COMPLET") or of the pickers' period ("PERIODE").
    void declarationFiscale(const QString &typePeriode);
    void dateHasChanged(QObject *sender);
    void periodListAndSaveDates(QObject *sender);
    void fiscaliteToutArrondi(QObject *sender);
    void fiscalitePrimeEmploi(QObject *sender);
    void showAEOnly(QObject *sender);
    void limiteAE(QObject *sender);
    void cbAEPeriodeChange(QObject *sender);
    // 0 the bars "Nets", 1 the pie "Cumuls", 2 the pie "AE".
    void showHide(QObject *sender);
    void generatePdf(QObject *sender);
    void afficheFenetreFiscaliteHistorique(QObject *sender);
    void openAeWebsite(QObject *sender);
    void showContracts(QObject *sender);

    // ---- Controls and state, for the shell and the tests
    QComboBox *fiscalitePeriode() const { return fiscalitePeriode_; }
    ChampDate *fiscalitePeriodeDu() const { return fiscalitePeriodeDu_; }
    ChampDate *fiscalitePeriodeAu() const { return fiscalitePeriodeAu_; }
    QLabel *fiscalitePeriodeAuLbl() const { return fiscalitePeriodeAuLbl_; }
    QPushButton *play() const { return play_; }
    QLineEdit *chargesAE() const { return chargesAE_; }
    RVSwitch *swAEOnly() const { return swAEOnly_; }
    RVSwitch *swAELimiter() const { return swAELimiter_; }
    RVSwitch *fiscaliteCheckPrimeEmploi() const { return fiscaliteCheckPrimeEmploi_; }
    RVSwitch *fiscaliteCheckArrondis() const { return fiscaliteCheckArrondis_; }
    QComboBox *cbAEPeriode() const { return cbAEPeriode_; }
    QPushButton *contrats() const { return contrats_; }
    QPushButton *pdfButton() const { return pdfButton_; }
    SegmentedControl *graphChoice() const { return graphChoice_; }
    taxesui::GrilleLignes *fiscaliteGrilleStats() const { return fiscaliteGrilleStats_; }
    taxesui::GrilleLignes *fiscaliteListe() const { return fiscaliteListe_; }
    taxesui::GrilleLignes *fiscaliteTotauxListe() const { return fiscaliteTotauxListe_; }
    taxesui::GrilleLignes *listeAE() const { return listeAE_; }
    taxesui::GrilleLignes *listeDroitsVoisins() const { return listeDroitsVoisins_; }
    BarChart *barChart() const { return barChart_; }
    PieChart *pieCumuls() const { return pieCumuls_; }
    PieChart *pieAE() const { return pieAE_; }
    QStackedWidget *leftView() const { return leftView_; }
    QStackedWidget *hostView() const { return hostView_; }
    TaxPaymentHistoryWindowController *paymentsWindow() const { return paymentsWindow_; }
    const Fiscalite &fiscalite() const { return fiscalite_; }
    const QString &selectedEmployer() const { return selectedEmployer_; }
    double xAxisEnd() const { return xAxisEnd_; }
    double yAxisEnd() const { return yAxisEnd_; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void buildTopBar(QWidget *bar);
    QWidget *buildMainPane();
    QWidget *buildStatsPane();
    QWidget *buildGraphPane();
    // The controls as settings of a computation.
    ReglagesFiscalite reglages() const;
    void showStatement();
    void generateBarPlot();
    void drawCharts();
    void showPies();
    void storeSwitch(const QString &key, bool on);
    // The payments window lists and writes the dossier the main window holds open:
    // it closes, with its form, when another dossier is opened.
    void handFileToPaymentsWindow();

    Fiscalite fiscalite_;
    QString selectedEmployer_;
    double xAxisEnd_ = 0;
    double yAxisEnd_ = 0;
    bool chartsDirty_ = false;

    QComboBox *fiscalitePeriode_ = nullptr;
    ChampDate *fiscalitePeriodeDu_ = nullptr;
    ChampDate *fiscalitePeriodeAu_ = nullptr;
    QLabel *fiscalitePeriodeAuLbl_ = nullptr;
    QPushButton *play_ = nullptr;
    RVSwitch *fiscaliteCheckArrondis_ = nullptr;
    RVSwitch *fiscaliteCheckPrimeEmploi_ = nullptr;
    RVSwitch *swAEOnly_ = nullptr;
    RVSwitch *swAELimiter_ = nullptr;
    QComboBox *cbAEPeriode_ = nullptr;
    QLineEdit *chargesAE_ = nullptr;
    QPushButton *contrats_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    QPushButton *historiqueButton_ = nullptr;
    QPushButton *aeWebsiteButton_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    SegmentedControl *graphChoice_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QStackedWidget *hostView_ = nullptr;
    taxesui::GrilleLignes *fiscaliteGrilleStats_ = nullptr;
    taxesui::GrilleLignes *fiscaliteListe_ = nullptr;
    taxesui::GrilleLignes *fiscaliteTotauxListe_ = nullptr;
    taxesui::GrilleLignes *listeAE_ = nullptr;
    taxesui::GrilleLignes *listeDroitsVoisins_ = nullptr;
    BarChart *barChart_ = nullptr;
    PieChart *pieCumuls_ = nullptr;
    PieChart *pieAE_ = nullptr;
    PrintSectionsMenu *printMenu_ = nullptr;
    QPointer<TaxPaymentHistoryWindowController> paymentsWindow_;
};
