#include "unemployment/ui/PoleEmploiViewController.h"

#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "base/PreferenceKeys.h"

#include <QComboBox>
#include <QPushButton>

PoleEmploiViewController::PoleEmploiViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Pôle Emploi"), parent)
{
    actionType_ = outlet<QComboBox>("actionType");
    actionType_->addItems({QStringLiteral("Actualisation mensuelle"), QStringLiteral("Analyses"),
                           QStringLiteral("Simulation")});
    bttnChoiceBottom_ = segments({QStringLiteral("Principal"), QStringLiteral("Détails")});
    bttnAttestationHonneur_ = outlet<QPushButton>("bttnAttestationHonneur");
    bttnRappelDeclarationAE_ = outlet<QPushButton>("bttnRappelDeclarationAE");
    memoAction_ = outlet<RVSwitch>("memoAction");
    bttnAjouterHistorique_ = outlet<QPushButton>("bttnAjouterHistorique");
    bttnPlusDeDouze_ = outlet<QPushButton>("bttnPlusDeDouze");
}

void PoleEmploiViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
}

void PoleEmploiViewController::poleEmploiChoixAnalyseChange(QObject *)
{
    note("poleEmploiChoixAnalyseChange");
    prefs::writeInt(QStringLiteral("PoleEmploi_ActionMenuIndex"), actionType_->currentIndex());
}

void PoleEmploiViewController::poleEmploiGoClick(QObject *)
{
    note("poleEmploiGoClick");
}

void PoleEmploiViewController::monthChange(QObject *)
{
    note("monthChange");
}
