#pragma once
// The employer form, right pane of the employers screen: a header coloured by
// the edit state, the employer's fields, a map tab showing where its address
// is, and the save button. It holds what the user types; the screen decides
// what is saved and when.

#include "contracts/EmployeursFiche.h"
#include "contracts/EmployeursListe.h"

#include <QVariant>
#include <QWidget>

class ColorWell;
class FormHeader;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class VueCarte;

class EmployeurFormulaire : public QWidget {
    Q_OBJECT
public:
    static constexpr int Largeur = 399;
    static constexpr int OngletCarte = 1;

    explicit EmployeurFormulaire(QWidget *parent = nullptr);

    // Fills the fields from a row of the list. The status pop-up selects the
    // row's status; the template pop-up the item of that name (the name of
    // the row's template). Nothing found leaves a pop-up without a selection.
    void remplitDepuis(const EmployerListRow &row, const QString &nomDuModele);
    // Empties what the form's reset empties: the contact fields, the template box and pop-up.
    void videCoordonnees();
    // A new employer: no identifiers, and the new row's approval, status and colour.
    void prendLesValeursDUnNouvelEmployeur(int qualiteParDefaut);
    // What the fields hold, as the save writes it (the position is the map's, given by the screen).
    FicheEmployeur fiche() const;
    // What the user set in the fields, to tell whether the form was changed.
    QVariantList valeurs() const;

    // Creates the map view the first time it is needed.
    VueCarte *carte();
    bool aUneCarte() const { return carte_ != nullptr; }

    FormHeader *panelHeader() const { return panelHeader_; }
    QTabWidget *tabs() const { return tabs_; }
    QScrollArea *rightScrollView() const { return rightScrollView_; }
    QLineEdit *employeursNom() const { return employeursNom_; }
    QLineEdit *employeursAdresse() const { return employeursAdresse_; }
    QLineEdit *employeursCodePostal() const { return employeursCodePostal_; }
    QLineEdit *employeursCommune() const { return employeursCommune_; }
    QLineEdit *employeursEmail() const { return employeursEmail_; }
    QLineEdit *employeursInterlocuteur() const { return employeursInterlocuteur_; }
    QLineEdit *employeursTelephone() const { return employeursTelephone_; }
    QLineEdit *employeursFax() const { return employeursFax_; }
    QLineEdit *siret() const { return siret_; }
    QLineEdit *licenceSpectacle() const { return licenceSpectacle_; }
    QLineEdit *employeursAPE() const { return employeursAPE_; }
    QCheckBox *isGUSO() const { return isGUSO_; }
    QLineEdit *numeroGUSO() const { return numeroGUSO_; }
    QCheckBox *employeursConventionne() const { return employeursConventionne_; }
    QComboBox *qualite() const { return qualite_; }
    ColorWell *couleur() const { return couleur_; }
    QCheckBox *employeursAssocierContrat() const { return employeursAssocierContrat_; }
    QComboBox *employeursPopUpContratModele() const { return employeursPopUpContratModele_; }
    QPushButton *boutonModeles() const { return boutonModeles_; }
    QPushButton *boutonCarte() const { return boutonCarte_; }
    QPushButton *employeursBttnValider() const { return employeursBttnValider_; }

signals:
    void enregistrer();
    void associerContratClique();
    void afficheFenetreContratsModeles();
    void afficherSurLaCarte();
    void ongletCarteAffiche();

private:
    FormHeader *panelHeader_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    QScrollArea *rightScrollView_ = nullptr;
    QWidget *ongletCarte_ = nullptr;
    QVBoxLayout *dispositionCarte_ = nullptr;
    VueCarte *carte_ = nullptr;
    QLineEdit *employeursNom_ = nullptr;
    QLineEdit *employeursAdresse_ = nullptr;
    QLineEdit *employeursCodePostal_ = nullptr;
    QLineEdit *employeursCommune_ = nullptr;
    QLineEdit *employeursEmail_ = nullptr;
    QLineEdit *employeursInterlocuteur_ = nullptr;
    QLineEdit *employeursTelephone_ = nullptr;
    QLineEdit *employeursFax_ = nullptr;
    QLineEdit *siret_ = nullptr;
    QLineEdit *licenceSpectacle_ = nullptr;
    QLineEdit *employeursAPE_ = nullptr;
    QCheckBox *isGUSO_ = nullptr;
    QLineEdit *numeroGUSO_ = nullptr;
    QCheckBox *employeursConventionne_ = nullptr;
    QComboBox *qualite_ = nullptr;
    ColorWell *couleur_ = nullptr;
    QCheckBox *employeursAssocierContrat_ = nullptr;
    QComboBox *employeursPopUpContratModele_ = nullptr;
    QPushButton *boutonModeles_ = nullptr;
    QPushButton *boutonCarte_ = nullptr;
    QPushButton *employeursBttnValider_ = nullptr;
};
