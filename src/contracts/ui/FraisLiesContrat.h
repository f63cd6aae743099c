#pragma once
// The linked expenses of the contract form, its "Frais" page: the list of
// the expenses the contract will link, the picker of recorded expenses that
// no contract names, the new-expense popover and the removal of one. A new
// expense and a removed link are written at once; the links of the list wait
// for the contract's save (saisiecontrat::).

#include "contracts/ListeContrats.h"

#include <QPointer>
#include <QWidget>

class ChampDate;
class ContratsFraisViewController;
class ContratsNouveauFraisViewController;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Screen;
class contractsProtocol;

class FraisLiesContrat : public QWidget {
    Q_OBJECT
public:
    // The screen gives the dossier and carries the alerts; the picker hands
    // its choice to the delegate; a new expense is dated at the contract's start.
    FraisLiesContrat(Screen *ecran, contractsProtocol *delegue, const ChampDate *debut, QWidget *parent);

    const QList<FraisLie> &dataSourceFraisLies() const { return dataSourceFraisLies_; }
    // The list replaced (a contract loaded, a template's expense).
    void remplace(const QList<FraisLie> &frais);
    // A blank form: no expense, the first category, no details.
    void vide();
    // The dossier left: the pop-ups emptied and the popovers closed.
    void ferme();

    void showPopupFrais(QObject *sender);
    void ajouteFraisALier(qint64 fraisId);
    void showPanelNewFrais(QObject *sender);
    void contratsPopUpFraisCategorieChange(QObject *sender);
    void ajouteFrais(QObject *sender);
    // The row selected taken off the list; the link of the contract being
    // modified (etat "modif", contract contratId) is deleted at once.
    void supprimeFraisAssocie(const QString &etat, qint64 contratId);

    QTableWidget *listeFraisLies() const { return listeFraisLies_; }
    ContratsNouveauFraisViewController *popoverNouveauFrais() const { return nouveauFrais_; }
    ContratsFraisViewController *contratsFraisViewController() const;
    QComboBox *contratsPopUpFraisType() const;
    QLabel *contratsFraisMontantLbl() const;
    QLineEdit *contratsFraisMontant() const;
    QLineEdit *contratsFraisNote() const;
    QPushButton *retirerFrais() const { return retirerFrais_; }

private:
    void afficheFraisLies();
    void alerte(const QString &message);
    bool aucunFichier();

    Screen *ecran_;
    contractsProtocol *delegue_;
    const ChampDate *debut_;
    QList<FraisLie> dataSourceFraisLies_;
    qint64 idSelectedLine_ = 0;
    QTableWidget *listeFraisLies_ = nullptr;
    QPushButton *lierFrais_ = nullptr;
    QPushButton *nouveauFraisBouton_ = nullptr;
    QPushButton *retirerFrais_ = nullptr;
    ContratsNouveauFraisViewController *nouveauFrais_ = nullptr;
    QPointer<ContratsFraisViewController> picker_;
};
