#pragma once
// The unemployment-insurance screen (stand-in until the screen itself is
// built): the interface the main window controller drives. Each showing shows
// the self-employed buttons to a self-employed user only and restores the
// remembered action; once on view, the action is applied.

#include "kit/StandInScreen.h"

class QComboBox;
class QPushButton;
class RVSwitch;

class PoleEmploiViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit PoleEmploiViewController(QWidget *parent = nullptr);

    // 0 main pane, 1 details pane.
    void switchBottomViews(QObject *sender) override;
    // Applies the action pop-up and stores its index under "PoleEmploi_ActionMenuIndex".
    void poleEmploiChoixAnalyseChange(QObject *sender);
    // Runs the chosen action.
    void poleEmploiGoClick(QObject *sender);
    void monthChange(QObject *sender);
    // Chooses an action of the pop-up and applies it (the menus and the dashboard).
    void selectAction(int index, QObject *sender);

    void didAppear(QObject *sender) override;

    // 0 monthly declaration, 1 analyses, 2 simulation.
    QComboBox *actionType() const { return actionType_; }
    QPushButton *bttnAttestationHonneur() const { return bttnAttestationHonneur_; }
    QPushButton *bttnRappelDeclarationAE() const { return bttnRappelDeclarationAE_; }
    RVSwitch *memoAction() const { return memoAction_; }
    QPushButton *bttnAjouterHistorique() const { return bttnAjouterHistorique_; }
    QPushButton *bttnPlusDeDouze() const { return bttnPlusDeDouze_; }

protected:
    void prepare(QObject *sender) override;

private:
    QComboBox *actionType_ = nullptr;
    QPushButton *bttnAttestationHonneur_ = nullptr;
    QPushButton *bttnRappelDeclarationAE_ = nullptr;
    RVSwitch *memoAction_ = nullptr;
    QPushButton *bttnAjouterHistorique_ = nullptr;
    QPushButton *bttnPlusDeDouze_ = nullptr;
};
