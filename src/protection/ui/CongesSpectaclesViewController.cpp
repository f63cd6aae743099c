#include "protection/ui/CongesSpectaclesViewController.h"

#include "kit/controls/SegmentedControl.h"

#include <QComboBox>
#include <QDateEdit>

CongesSpectaclesViewController::CongesSpectaclesViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Congés"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Contrats"), QStringLiteral("Statistiques"), QStringLiteral("Graphique")});
    congesPeriode_ = outlet<QComboBox>("congesPeriode");
    congesPeriode_->addItems({QStringLiteral("Année en cours"), QStringLiteral("Période définie")});
    periodFrom_ = outlet<QDateEdit>("periodFrom");
    periodTo_ = outlet<QDateEdit>("periodTo");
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
