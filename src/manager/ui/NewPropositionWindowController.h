#pragma once
// The quote editor: a new quote or an existing one, its lines taken from the
// catalogue, its charges, discount and validity, with quick creation of an
// employer and of a discount. Saving writes the quote and tells the manager
// screen through Propositions, then closes the window.

#include "manager/EditeurDeProposition.h"

#include <QWidget>

#include <memory>

class ChampDate;
class PerformancesManagementWindowController;
class PopOver;
class Propositions;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;
class RVSwitch;
class SaisieEnCours;

class NewPropositionWindowController : public QWidget {
    Q_OBJECT
public:
    explicit NewPropositionWindowController(QWidget *parent = nullptr);
    ~NewPropositionWindowController() override;

    // Set by the manager screen before each showing.
    void setFile(const QString &file) { file_ = file; }
    void setIsNew(bool isNew) { isNew_ = isNew; }
    void setPropositionId(int id) { propositionId_ = id; }
    void setWordingFound(const QString &wording) { wordingFound_ = wording; }
    void setDelegate(Propositions *delegate) { delegate_ = delegate; }
    void setFirstLoad(bool firstLoad) { firstLoad_ = firstLoad; }
    const QString &file() const { return file_; }
    bool isNew() const { return isNew_; }
    int propositionId() const { return propositionId_; }
    bool firstLoad() const { return firstLoad_; }

    // Refills the pop-ups; at the first activation after a showing, resets the
    // form for a new quote or loads the quote. Later activations keep what the
    // form shows.
    void windowDidBecomeKey();

    // Writes the quote, tells the manager screen and closes the window; true
    // once written. A refusal is told and leaves the editor as it is.
    bool save(QObject *sender);
    // Asked before the quote on view is left (the window closed, another quote
    // opened in it, another dossier, quitting): a quote whose fields or lines
    // changed asks whether to save it; "Ne pas enregistrer" closes the window.
    // False when the user stays on it.
    bool confirmeFermeture();
    void changeEmployer(QObject *sender);
    void changeDiscount(QObject *sender);
    void changeIsDiscounted(QObject *sender);
    void changeDelay(QObject *sender);
    void changeTax(QObject *sender);
    void showQuickEmployer(QObject *sender);
    void saveNewEmployer(QObject *sender);
    void showNewPerformance(QObject *sender);
    void changeGroup(QObject *sender);
    void changePerformance(QObject *sender);
    void addNewPerformance(QObject *sender);
    void deletePerformance(QObject *sender);
    void showAddDiscountPopOver(QObject *sender);
    void addDiscount(QObject *sender);
    void showPerformancesManagement(QObject *sender);

    const EditeurDeProposition &editeur() const { return editeur_; }
    TotauxEditeur totaux() const;

    QLineEdit *wording() const { return libelle_; }
    QComboBox *employer() const { return employeur_; }
    QComboBox *qualite() const { return qualite_; }
    ChampDate *date() const { return date_; }
    QLineEdit *town() const { return commune_; }
    QTimeEdit *startTime() const { return heure_; }
    RVSwitch *startTimeSwitch() const { return heureSwitch_; }
    QTimeEdit *duration() const { return duree_; }
    RVSwitch *durationSwitch() const { return dureeSwitch_; }
    QComboBox *charges() const { return charges_; }
    QLineEdit *chargesAmount() const { return chargesMontant_; }
    QComboBox *discount() const { return remise_; }
    RVSwitch *discountSwitch() const { return remiseSwitch_; }
    QLabel *discountNote() const { return remiseNote_; }
    QComboBox *delay() const { return delai_; }
    QLineEdit *total() const { return total_; }
    QLineEdit *discountedTotal() const { return totalRemise_; }
    // What the totals cannot show: charges that are not a number, a discount above the total.
    QLabel *amountsNote() const { return montantsNote_; }
    QTableWidget *lines() const { return lignes_; }
    QPushButton *deleteLineButton() const { return supprimeLigne_; }
    QPushButton *addLineButton() const { return ajouteLigne_; }
    QPushButton *saveButton() const { return enregistrer_; }
    PopOver *quickEmployerPopOver() const { return employeurRapide_; }
    QLineEdit *quickEmployerField(int index) const;
    RVSwitch *quickEmployerAgreement() const { return employeurConventionne_; }
    PopOver *addLinePopOver() const { return ligne_; }
    ChampDate *lineDate() const { return ligneDate_; }
    QComboBox *lineGroup() const { return ligneGroupe_; }
    QComboBox *linePerformance() const { return lignePrestation_; }
    QLineEdit *linePersons() const { return lignePersonnes_; }
    QLabel *lineTotal() const { return ligneTotal_; }
    QLabel *linePersonsLabel() const { return lignePersonnesLibelle_; }
    PopOver *newDiscountPopOver() const { return nouvelleRemise_; }
    QLineEdit *newDiscountAmount() const { return nouvelleRemiseMontant_; }
    QComboBox *newDiscountUnit() const { return nouvelleRemiseUnite_; }
    QLineEdit *newDiscountNote() const { return nouvelleRemiseNote_; }
    PerformancesManagementWindowController *performancesManagementWindowController() const { return catalogue_; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refillPopUps(bool keepSelections);
    void resetForNewQuote();
    void loadQuote();
    void showLines();
    void recomputeTotals();
    void updateLineTotal();
    int persons(bool *ok = nullptr, QString *message = nullptr) const;

    QString file_;
    bool isNew_ = true;
    int propositionId_ = 0;
    QString wordingFound_;
    bool firstLoad_ = false;
    Propositions *delegate_ = nullptr;
    EditeurDeProposition editeur_;

    QLineEdit *libelle_ = nullptr;
    QComboBox *employeur_ = nullptr;
    QComboBox *qualite_ = nullptr;
    ChampDate *date_ = nullptr;
    QLineEdit *commune_ = nullptr;
    QTimeEdit *heure_ = nullptr;
    RVSwitch *heureSwitch_ = nullptr;
    QTimeEdit *duree_ = nullptr;
    RVSwitch *dureeSwitch_ = nullptr;
    QComboBox *charges_ = nullptr;
    QLineEdit *chargesMontant_ = nullptr;
    QComboBox *remise_ = nullptr;
    RVSwitch *remiseSwitch_ = nullptr;
    QLabel *remiseNote_ = nullptr;
    QComboBox *delai_ = nullptr;
    QLineEdit *total_ = nullptr;
    QLineEdit *totalRemise_ = nullptr;
    QLabel *montantsNote_ = nullptr;
    QTableWidget *lignes_ = nullptr;
    QPushButton *ajouteLigne_ = nullptr;
    QPushButton *supprimeLigne_ = nullptr;
    QPushButton *catalogueButton_ = nullptr;
    QPushButton *employeurPlus_ = nullptr;
    QPushButton *remisePlus_ = nullptr;
    QPushButton *enregistrer_ = nullptr;

    PopOver *employeurRapide_ = nullptr;
    QList<QLineEdit *> employeurChamps_;
    RVSwitch *employeurConventionne_ = nullptr;

    PopOver *ligne_ = nullptr;
    ChampDate *ligneDate_ = nullptr;
    QComboBox *ligneGroupe_ = nullptr;
    QComboBox *lignePrestation_ = nullptr;
    QLabel *lignePrix_ = nullptr;
    QLabel *ligneNote_ = nullptr;
    QWidget *ligneCalcul_ = nullptr;
    QLineEdit *lignePersonnes_ = nullptr;
    QLabel *lignePersonnesLibelle_ = nullptr;
    QLabel *ligneTotal_ = nullptr;

    PopOver *nouvelleRemise_ = nullptr;
    QLineEdit *nouvelleRemiseMontant_ = nullptr;
    QComboBox *nouvelleRemiseUnite_ = nullptr;
    QLineEdit *nouvelleRemiseNote_ = nullptr;

    PerformancesManagementWindowController *catalogue_ = nullptr;
    // What the quote held when it was loaded, to ask before its input is dropped.
    std::unique_ptr<SaisieEnCours> saisie_;
    // The save itself, which save() runs through saisie_.
    bool enregistreLaProposition();
};
