#pragma once
// The taxes screen (stand-in until the screen itself is built): the interface
// the main window controller drives.

#include "kit/StandInScreen.h"

class filesProtocol;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class RVSwitch;
class SegmentedControl;

class FiscaliteViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit FiscaliteViewController(QWidget *parent = nullptr);

    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    // 0 main, 1 statistics, 2 chart.
    void switchBottomViews(QObject *sender);
    void initialiseGrillesFiscalite();
    // The current year and the five before, then a defined period at index 6.
    void initialisePeriodes();
    void fiscalitePeriodeChange(QObject *sender);

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *fiscalitePeriode() const { return fiscalitePeriode_; }
    QDateEdit *fiscalitePeriodeDu() const { return fiscalitePeriodeDu_; }
    QDateEdit *fiscalitePeriodeAu() const { return fiscalitePeriodeAu_; }
    QLineEdit *chargesAE() const { return chargesAE_; }
    RVSwitch *swAEOnly() const { return swAEOnly_; }
    RVSwitch *swAELimiter() const { return swAELimiter_; }
    RVSwitch *fiscaliteCheckPrimeEmploi() const { return fiscaliteCheckPrimeEmploi_; }
    RVSwitch *fiscaliteCheckArrondis() const { return fiscaliteCheckArrondis_; }
    QCheckBox *cbAEPeriode() const { return cbAEPeriode_; }

private:
    filesProtocol *delegateFiles_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QComboBox *fiscalitePeriode_ = nullptr;
    QDateEdit *fiscalitePeriodeDu_ = nullptr;
    QDateEdit *fiscalitePeriodeAu_ = nullptr;
    QLineEdit *chargesAE_ = nullptr;
    RVSwitch *swAEOnly_ = nullptr;
    RVSwitch *swAELimiter_ = nullptr;
    RVSwitch *fiscaliteCheckPrimeEmploi_ = nullptr;
    RVSwitch *fiscaliteCheckArrondis_ = nullptr;
    QCheckBox *cbAEPeriode_ = nullptr;
};
