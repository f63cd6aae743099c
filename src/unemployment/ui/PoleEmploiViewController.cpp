#include "unemployment/ui/PoleEmploiViewController.h"

#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"

#include <QComboBox>
#include <QPushButton>

PoleEmploiViewController::PoleEmploiViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Pôle Emploi"), false, parent)
{
    actionType_ = outlet<QComboBox>("actionType");
    actionType_->addItems({QStringLiteral("Actualisation mensuelle"), QStringLiteral("Analyses"),
                           QStringLiteral("Simulation")});
    segments({QStringLiteral("Principal"), QStringLiteral("Détails")});
    bttnAttestationHonneur_ = outlet<QPushButton>("bttnAttestationHonneur");
    bttnRappelDeclarationAE_ = outlet<QPushButton>("bttnRappelDeclarationAE");
    memoAction_ = outlet<RVSwitch>("memoAction");
    bttnAjouterHistorique_ = outlet<QPushButton>("bttnAjouterHistorique");
    bttnPlusDeDouze_ = outlet<QPushButton>("bttnPlusDeDouze");
}

void PoleEmploiViewController::prepare(QObject *sender)
{
    const bool autoEntrepreneur = !hasFile() || Functions::isAutoEntrepreneurFromFile(file());
    bttnAttestationHonneur_->setHidden(!autoEntrepreneur);
    bttnRappelDeclarationAE_->setHidden(!autoEntrepreneur);
    note("setFile");
    showFirstBottomPane(sender);
    memoAction_->setOn(prefs::readBool(QStringLiteral("PoleEmploi_MemoAction")));
    const int index = memoAction_->isOn() ? prefs::readInt(QStringLiteral("PoleEmploi_ActionMenuIndex")) : 0;
    actionType_->setCurrentIndex(index >= 0 && index < actionType_->count() ? index : 0);
}

void PoleEmploiViewController::didAppear(QObject *sender)
{
    poleEmploiChoixAnalyseChange(sender);
    const bool declaration = actionType_->currentIndex() == 0;
    if (declaration) {
        poleEmploiChoixAnalyseChange(sender);
        monthChange(sender);
    }
    bttnAjouterHistorique_->setHidden(!declaration);
    bttnPlusDeDouze_->setHidden(!declaration);
}

void PoleEmploiViewController::selectAction(int index, QObject *sender)
{
    actionType_->setCurrentIndex(index);
    poleEmploiChoixAnalyseChange(sender);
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
