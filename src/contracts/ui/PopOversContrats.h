#pragma once
// The popovers of the contract form: the quick add of an employer, the new
// expense, and the picker of expenses linked to no contract. Each is a small
// transient panel anchored on the button that opened it; a click outside
// closes it.

#include "contracts/ListeContrats.h"

#include <QFrame>

class contractsProtocol;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class RVSwitch;

namespace popovers {
// Shows the panel under (or above) the anchor, as a popover on its edge, with
// its first field ready for typing.
void afficheSur(QFrame *panneau, QWidget *ancre);
// Return or Enter in a panel presses its default button, as in a dialog;
// false when the key is another.
bool valideAuClavier(QFrame *panneau, QKeyEvent *event);
} // namespace popovers

// The quick add of an employer: name, address, postcode, town, e-mail,
// contact, phone, fax and the approved switch.
class EmployeurRapidePopOver : public QFrame {
    Q_OBJECT
public:
    explicit EmployeurRapidePopOver(QWidget *parent = nullptr);
    // Empties the eight fields; the approved switch keeps its state.
    void vide();

    QLineEdit *sign() const { return sign_; }
    QLineEdit *postalAddress() const { return postalAddress_; }
    QLineEdit *zipCode() const { return zipCode_; }
    QLineEdit *town() const { return town_; }
    QLineEdit *phone() const { return phone_; }
    QLineEdit *fax() const { return fax_; }
    QLineEdit *email() const { return email_; }
    QLineEdit *interlocutor() const { return interlocutor_; }
    RVSwitch *isConventionne() const { return isConventionne_; }
    QPushButton *enregistrer() const { return enregistrer_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *sign_ = nullptr;
    QLineEdit *postalAddress_ = nullptr;
    QLineEdit *zipCode_ = nullptr;
    QLineEdit *town_ = nullptr;
    QLineEdit *phone_ = nullptr;
    QLineEdit *fax_ = nullptr;
    QLineEdit *email_ = nullptr;
    QLineEdit *interlocutor_ = nullptr;
    RVSwitch *isConventionne_ = nullptr;
    QPushButton *enregistrer_ = nullptr;
};

// The new expense of the contract form: category, amount (a distance for
// category 1) and details.
class ContratsNouveauFraisViewController : public QFrame {
    Q_OBJECT
public:
    explicit ContratsNouveauFraisViewController(QWidget *parent = nullptr);

    QComboBox *contratsPopUpFraisType() const { return contratsPopUpFraisType_; }
    QLabel *contratsFraisMontantLbl() const { return contratsFraisMontantLbl_; }
    QLineEdit *contratsFraisMontant() const { return contratsFraisMontant_; }
    QLineEdit *contratsFraisNote() const { return contratsFraisNote_; }
    QPushButton *ajouter() const { return ajouter_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QComboBox *contratsPopUpFraisType_ = nullptr;
    QLabel *contratsFraisMontantLbl_ = nullptr;
    QLineEdit *contratsFraisMontant_ = nullptr;
    QLineEdit *contratsFraisNote_ = nullptr;
    QPushButton *ajouter_ = nullptr;
};

// The picker: the expenses no contract names, less those of the form, newest
// first; "Lier" hands the chosen one to the delegate.
class ContratsFraisViewController : public QFrame {
    Q_OBJECT
public:
    explicit ContratsFraisViewController(QWidget *parent = nullptr);

    void setFile(const QString &file) { file_ = file; }
    // The expenses already in the form, left out of the list.
    void setFiltre(const QList<qint64> &exclus) { exclus_ = exclus; }
    void setDelegate(contractsProtocol *delegate) { delegate_ = delegate; }
    void listItems();
    // A click on a row.
    void selectionne(int row);
    void lierFrais();

    const QList<FraisLie> &datasource() const { return datasource_; }
    qint64 idSelectedLine() const { return idSelectedLine_; }
    QTableWidget *list() const { return list_; }
    QPushButton *lier() const { return lier_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString file_;
    QList<qint64> exclus_;
    contractsProtocol *delegate_ = nullptr;
    QList<FraisLie> datasource_;
    qint64 idSelectedLine_ = 0;
    QTableWidget *list_ = nullptr;
    QPushButton *lier_ = nullptr;
};
