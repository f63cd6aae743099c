#pragma once
// The unemployment-insurance screen (stand-in until the screen itself is
// built): the interface the main window controller drives.

#include "kit/StandInScreen.h"

class filesProtocol;
class QComboBox;
class QPushButton;
class RVSwitch;
class SegmentedControl;
class tabsProtocol;

class PoleEmploiViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit PoleEmploiViewController(QWidget *parent = nullptr);

    void setDelegate(tabsProtocol *delegate) { delegate_ = delegate; }
    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    // 0 main pane, 1 details pane.
    void switchBottomViews(QObject *sender);
    // Applies the action pop-up and stores its index under "PoleEmploi_ActionMenuIndex".
    void poleEmploiChoixAnalyseChange(QObject *sender);
    // Runs the chosen action.
    void poleEmploiGoClick(QObject *sender);
    void monthChange(QObject *sender);

    // 0 monthly declaration, 1 analyses, 2 simulation.
    QComboBox *actionType() const { return actionType_; }
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QPushButton *bttnAttestationHonneur() const { return bttnAttestationHonneur_; }
    QPushButton *bttnRappelDeclarationAE() const { return bttnRappelDeclarationAE_; }
    RVSwitch *memoAction() const { return memoAction_; }
    QPushButton *bttnAjouterHistorique() const { return bttnAjouterHistorique_; }
    QPushButton *bttnPlusDeDouze() const { return bttnPlusDeDouze_; }

private:
    tabsProtocol *delegate_ = nullptr;
    filesProtocol *delegateFiles_ = nullptr;
    QComboBox *actionType_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QPushButton *bttnAttestationHonneur_ = nullptr;
    QPushButton *bttnRappelDeclarationAE_ = nullptr;
    RVSwitch *memoAction_ = nullptr;
    QPushButton *bttnAjouterHistorique_ = nullptr;
    QPushButton *bttnPlusDeDouze_ = nullptr;
};
