#include "taxes/ui/FiscaliteViewController.h"

#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

FiscaliteViewController::FiscaliteViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Fiscalité"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Déclaration"), QStringLiteral("Statistiques"), QStringLiteral("Graphique")});
    fiscalitePeriode_ = outlet<QComboBox>("fiscalitePeriode");
    fiscalitePeriodeDu_ = outlet<QDateEdit>("fiscalitePeriodeDu");
    fiscalitePeriodeAu_ = outlet<QDateEdit>("fiscalitePeriodeAu");
    chargesAE_ = outlet<QLineEdit>("chargesAE");
    swAEOnly_ = outlet<RVSwitch>("swAEOnly");
    swAELimiter_ = outlet<RVSwitch>("swAELimiter");
    fiscaliteCheckPrimeEmploi_ = outlet<RVSwitch>("fiscaliteCheckPrimeEmploi");
    fiscaliteCheckArrondis_ = outlet<RVSwitch>("fiscaliteCheckArrondis");
    cbAEPeriode_ = outlet<QCheckBox>("cbAEPeriode");
}

void FiscaliteViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
}

void FiscaliteViewController::initialiseGrillesFiscalite()
{
    note("initialiseGrillesFiscalite");
}

void FiscaliteViewController::initialisePeriodes()
{
    note("initialisePeriodes");
    fiscalitePeriode_->clear();
    const int year = QDate::currentDate().year();
    for (int i = 0; i < 6; ++i)
        fiscalitePeriode_->addItem(QString::number(year - i));
    fiscalitePeriode_->addItem(QStringLiteral("Période définie"));
}

void FiscaliteViewController::fiscalitePeriodeChange(QObject *)
{
    note("fiscalitePeriodeChange");
}
