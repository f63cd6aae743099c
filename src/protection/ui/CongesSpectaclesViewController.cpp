#include "protection/ui/CongesSpectaclesViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"

#include "kit/controls/SegmentedControl.h"

#include <QComboBox>
#include <QDateEdit>

CongesSpectaclesViewController::CongesSpectaclesViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Congés"), false, parent)
{
    segments({QStringLiteral("Contrats"), QStringLiteral("Statistiques"), QStringLiteral("Graphique")});
    congesPeriode_ = outlet<QComboBox>("congesPeriode");
    congesPeriode_->addItems({QStringLiteral("Année en cours"), QStringLiteral("Période définie")});
    periodFrom_ = outlet<QDateEdit>("periodFrom");
    periodTo_ = outlet<QDateEdit>("periodTo");
}

void CongesSpectaclesViewController::prepare(QObject *sender)
{
    note("setFile");
    showFirstBottomPane(sender);
    periodFrom_->setFocus();
    initialiseGrillesConges();
    if (hasFile()) {
        const int index = prefs::readInt(QStringLiteral("Conges_DatesTri"));
        congesPeriode_->setCurrentIndex(index >= 0 && index < congesPeriode_->count() ? index : 0);
        const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_debut"), file());
        const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_fin"), file());
        periodFrom_->setDate(debut.isValid() ? debut : today());
        periodTo_->setDate(fin.isValid() ? fin : today());
    } else {
        congesPeriode_->setCurrentIndex(0);
        periodFrom_->setDate(today());
        periodTo_->setDate(today());
    }
    congesPeriodeChange(sender);
}

void CongesSpectaclesViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
}

void CongesSpectaclesViewController::initialiseGrillesConges()
{
    note("initialiseGrillesConges");
}

void CongesSpectaclesViewController::congesPeriodeChange(QObject *)
{
    note("congesPeriodeChange");
}
