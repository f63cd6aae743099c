#pragma once
// The paid-leave screen: the estimate of what the leave fund owes for the
// current leave year or chosen dates (the contracts counted, the statistics
// grid), its printed report, the fund's member site in the in-app browser and
// the payments history. The figures come from the core (CongesSpectacles.h).

#include "kit/Screen.h"

#include <QPointer>
#include <QString>

class ChampDate;
class LeavePaymentHistoryWindowController;
class LignesModel;
class PrintSectionsMenu;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class SegmentedControl;

class CongesSpectaclesViewController : public Screen {
    Q_OBJECT
public:
    explicit CongesSpectaclesViewController(QWidget *parent = nullptr);
    ~CongesSpectaclesViewController() override;

    void updateContext(const ScreenContext &context) override;
    // 0 contracts, 1 statistics, 2 graph.
    void switchBottomViews(QObject *sender) override;
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    PrintSectionsMenu *printMenu() const override { return pdfMenu_; }
    QStringList pdfReportNames() const override;
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;

    // Empties the contracts grid and puts the seven labels without values in the statistics grid.
    void initialiseGrillesConges();
    // The period pop-up: 0 the current leave year, 1 the chosen dates.
    void congesPeriodeChange(QObject *sender);
    // The date pickers and the run button: the dates are remembered and the estimate made again.
    void dateHasChanged();
    void periodListAndSaveDates() { dateHasChanged(); }
    // "COMPLET" or "PERIODE"; nothing without a dossier.
    void congesSpectacles(const QString &mode);
    void generatePdf();
    void openWebsite();
    void afficheFenetreCongesHistoriqueVersements();
    // The report as it would print now.
    void composeReport(TextView &view) const;

    QComboBox *congesPeriode() const { return congesPeriode_; }
    ChampDate *periodFrom() const { return periodFrom_; }
    ChampDate *periodTo() const { return periodTo_; }
    QLabel *periodLabel() const { return periodLabel_; }
    QPushButton *play() const { return play_; }
    QTableView *congesListe() const { return congesListe_; }
    LignesModel *contrats() const { return contrats_; }
    QTableView *congesGrilleStats() const { return congesGrilleStats_; }
    LignesModel *statistiques() const { return statistiques_; }
    LeavePaymentHistoryWindowController *historyWindow() const;

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void buildView();
    void setPickers(const QDate &du, const QDate &au);
    void closeWindowsOfAnotherDossier();

    LignesModel *contrats_ = nullptr;
    LignesModel *statistiques_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QComboBox *congesPeriode_ = nullptr;
    ChampDate *periodFrom_ = nullptr;
    ChampDate *periodTo_ = nullptr;
    QLabel *periodLabel_ = nullptr;
    QPushButton *play_ = nullptr;
    QTableView *congesListe_ = nullptr;
    QTableView *congesGrilleStats_ = nullptr;
    QPushButton *websiteButton_ = nullptr;
    QPushButton *historyButton_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    PrintSectionsMenu *pdfMenu_ = nullptr;
    QPointer<LeavePaymentHistoryWindowController> history_;
};
