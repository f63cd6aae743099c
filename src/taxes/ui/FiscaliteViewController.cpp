#include "taxes/ui/FiscaliteViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"

#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

FiscaliteViewController::FiscaliteViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Fiscalité"), false, parent)
{
    segments({QStringLiteral("Déclaration"), QStringLiteral("Statistiques"), QStringLiteral("Graphique")});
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

void FiscaliteViewController::prepare(QObject *sender)
{
    note("setFile");
    showFirstBottomPane(sender);
    fiscalitePeriodeDu_->setFocus();
    chargesAE_->setHidden(!hasFile());
    initialiseGrillesFiscalite();
    initialisePeriodes();
    const int periode = prefs::readInt(QStringLiteral("Fiscalite_DatesTri"));
    fiscalitePeriode_->setCurrentIndex(periode >= 0 && periode < fiscalitePeriode_->count() ? periode : 0);
    swAEOnly_->setState(prefs::readInt(QStringLiteral("Fiscalite_AutoEntrepreneur")) != 0);
    swAELimiter_->setState(prefs::readInt(QStringLiteral("Fiscalite_AE_Limiter")) != 0);
    cbAEPeriode_->setChecked(prefs::readInt(QStringLiteral("Fiscalite_AE_Periode")) != 0);
    if (!hasFile()) {
        fiscaliteCheckPrimeEmploi_->setEnabled(true);
    } else if (Functions::retrouveEmploiUtilisateurFromFile(file()) == Functions::professions().value(0)) {
        fiscaliteCheckPrimeEmploi_->setEnabled(true);
        fiscaliteCheckPrimeEmploi_->setState(prefs::readInt(QStringLiteral("Fiscalite_PrimeEmploi")) != 0);
    } else {
        fiscaliteCheckPrimeEmploi_->setEnabled(false);
    }
    fiscaliteCheckArrondis_->setState(prefs::readInt(QStringLiteral("Fiscalite_ToutArrondir")) != 0);
    if (hasFile()) {
        const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_debut"), file());
        const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_fin"), file());
        fiscalitePeriodeDu_->setDate(debut.isValid() ? debut : today());
        fiscalitePeriodeAu_->setDate(fin.isValid() ? fin : today());
        fiscalitePeriodeChange(sender);
    } else {
        fiscalitePeriodeDu_->setDate(today());
        fiscalitePeriodeAu_->setDate(today());
    }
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
