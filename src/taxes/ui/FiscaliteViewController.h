#pragma once
// The taxes screen (stand-in until the screen itself is built): the interface
// the main window controller drives. Each showing restores the period and the
// switches from the preferences and the remembered period of the dossier
// (today without one).

#include "kit/StandInScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class RVSwitch;

class FiscaliteViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit FiscaliteViewController(QWidget *parent = nullptr);

    // 0 main, 1 statistics, 2 chart.
    void switchBottomViews(QObject *sender) override;
    void initialiseGrillesFiscalite();
    // The current year and the five before, then a defined period at index 6.
    void initialisePeriodes();
    void fiscalitePeriodeChange(QObject *sender);

    QComboBox *fiscalitePeriode() const { return fiscalitePeriode_; }
    QDateEdit *fiscalitePeriodeDu() const { return fiscalitePeriodeDu_; }
    QDateEdit *fiscalitePeriodeAu() const { return fiscalitePeriodeAu_; }
    QLineEdit *chargesAE() const { return chargesAE_; }
    RVSwitch *swAEOnly() const { return swAEOnly_; }
    RVSwitch *swAELimiter() const { return swAELimiter_; }
    RVSwitch *fiscaliteCheckPrimeEmploi() const { return fiscaliteCheckPrimeEmploi_; }
    RVSwitch *fiscaliteCheckArrondis() const { return fiscaliteCheckArrondis_; }
    QCheckBox *cbAEPeriode() const { return cbAEPeriode_; }

protected:
    void prepare(QObject *sender) override;

private:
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
