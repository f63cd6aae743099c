#pragma once
// The manager module's screen. Its bottom control puts one of three panes in
// its left area: the employees and their structures, the quotes, the events
// with their payments. From it the user writes quotes in the editor, keeps the
// catalogue and the discounts, prints a quote as a letter or a contract, and
// opens the blank forms and the GUSO simulator.

#include "kit/Protocols.h"
#include "kit/Screen.h"
#include "kit/controls/ChampDate.h"

#include <QUrl>

#include <functional>
#include <memory>

class ArbreStructures;
class DiscountsManagementWindowController;
class GrilleEmployes;
class NewPropositionWindowController;
class PerformancesManagementWindowController;
class PopOver;
class QComboBox;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTemporaryDir;
class QTextDocument;
class QTreeWidgetItem;
class RVSwitch;
class SaisieEnCours;

class ManagerViewController : public Screen, public Propositions {
    Q_OBJECT
public:
    explicit ManagerViewController(QWidget *parent = nullptr);
    ~ManagerViewController() override;

    // ---- The shell's calls
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    // 0 employees and structures, 1 quotes ("Nouvelle"), 2 events ("Nouveau").
    void switchBottomViews(QObject *sender) override;
    // A new quote on the quotes pane, a new event on the events pane.
    void addEverything(QObject *sender) override;
    void showNewPropositions(QObject *sender);
    // The event the pop-over edits; 0 for a new one.
    void setEvenementIdInEditionMode(int id) { evenementIdInEditionMode_ = id; }
    int evenementIdInEditionMode() const { return evenementIdInEditionMode_; }
    void showNewEvenementPopOver(QObject *sender);
    // Another dossier: the windows opened on the former one close and what
    // was chosen in it is forgotten.
    void updateContext(const ScreenContext &context) override;
    // The employee, structure and event forms (and, when the dossier is left,
    // the quote editor) whose fields changed ask whether to save them.
    bool confirmLeave(Leave leave) override;
    // The same for the three forms only: before one of them is opened again,
    // or the pane they lie over is changed. False when the user stays.
    bool confirmePopOvers();

    // Propositions: the editor saved a quote.
    void fillPropositions() override { listItems(); }
    void propositionEnregistree(qint64 id) override;

    // ---- Quotes
    void listItems();
    double calculatesTotalAmount(int id) const;
    void changeStatus(QObject *sender);
    void edit(QObject *sender);
    void doubleClick(QObject *sender);
    void deleteProposition(QObject *sender);
    void showPerformancesManagement(QObject *sender);
    void showDiscountsManagement(QObject *sender);
    void showPdfMenu(QObject *sender);
    void showPdfMenuEvenements(QObject *sender);
    void generateProposition(QObject *sender);
    void generateSimpleContrat(QObject *sender);
    void showDPAE(QObject *sender);
    void showContratEngagement(QObject *sender);
    void showMandat(QObject *sender);
    void showFeuillePresence(QObject *sender);
    void openGUSO(QObject *sender);

    // ---- Employees and structures
    void listEmployes();
    void clearEmployeForm();
    void fillOutlineView();
    void showNewEmployePopOver(QObject *sender);
    void showNewStructurePopOver(QObject *sender);
    void showPopUpInEditionMode(QObject *sender);
    // The forms' saves: true once saved (or left without a word, as a
    // duplicate name is); a failure is told and leaves the form as it is.
    bool addEmploye(QObject *sender);
    bool addStructure(QObject *sender);
    void deleteEmploye(QObject *sender);
    void removeItemFromOutlineView(QObject *sender);
    // A drop on the outline: the data, the row under it (none over the empty
    // area) and where the drag came from. True when an employee was added.
    bool acceptDrop(const QMimeData *data, QTreeWidgetItem *target, QObject *source);

    // ---- Events
    void listEvenements();
    void linkWithProposition(QObject *sender);
    bool addEvenement(QObject *sender);
    void removeEvenement(QObject *sender);
    void showPaiementsPopOver(QObject *sender);
    void listPaiements();
    // A click in the "paid" column of a payments row.
    void togglePaiement(int row);

    // ---- What the screen shows
    int selectedLineId() const { return selectedLineId_; }
    int rowStatusId() const { return rowStatusId_; }
    int employeIdInEditionMode() const { return employeIdInEditionMode_; }
    int structureIdInEditionMode() const { return structureIdInEditionMode_; }
    QStackedWidget *leftView() const { return leftView_; }
    QTableWidget *list() const { return list_; }
    QComboBox *status() const { return status_; }
    QPushButton *editButton() const { return propositionsEdit_; }
    QPushButton *evenementsDel() const { return evenementsDel_; }
    QPushButton *evenementsEdit() const { return evenementsEdit_; }
    QPushButton *evenementsModifButton() const { return evenementsEdit_; }
    QPushButton *paiementsButton() const { return paiementsButton_; }
    QPushButton *propositionsDel() const { return propositionsDel_; }
    QPushButton *propositionsEdit() const { return propositionsEdit_; }
    QPushButton *employeDelButton() const { return employeDelButton_; }
    QPushButton *tvModifButton() const { return tvModifButton_; }
    QPushButton *structureDelButton() const { return structureDelButton_; }
    QPushButton *ovModifButton() const { return ovModifButton_; }
    QPushButton *newEmployeButton() const { return newEmployeButton_; }
    QPushButton *newStructureButton() const { return newStructureButton_; }
    QMenu *pdfMenu() const { return pdfMenu_; }
    QMenu *pdfMenuEvenements() const { return pdfMenuEvenements_; }
    GrilleEmployes *employesList() const { return employesList_; }
    ArbreStructures *myOutlineView() const { return myOutlineView_; }
    QTableWidget *evenementsList() const { return evenementsList_; }
    QTableWidget *paiementsList() const { return paiementsList_; }
    PopOver *addEmployePopOver() const { return addEmployePopOver_; }
    QLineEdit *employeField(const QString &name) const;
    ChampDate *employeDOB() const { return employeDOB_; }
    PopOver *addStructurePopOver() const { return addStructurePopOver_; }
    QLineEdit *structureNew() const { return structureNew_; }
    PopOver *addEvenementPopOver() const { return addEvenementPopOver_; }
    ChampDate *evenementDate() const { return evenementDate_; }
    QLineEdit *evenementNom() const { return evenementNom_; }
    RVSwitch *isLinkedWithProposition() const { return isLinkedWithProposition_; }
    QComboBox *propositionsPopUp() const { return propositionsPopUp_; }
    QComboBox *employeursPopUp() const { return employeursPopUp_; }
    QComboBox *structuresPopUp() const { return structuresPopUp_; }
    PopOver *paiementsPopOver() const { return paiementsPopOver_; }
    NewPropositionWindowController *newPropositionWindowController() const { return newPropositionWindowController_; }
    PerformancesManagementWindowController *performancesManagementWindowController() const
    {
        return performancesManagementWindowController_;
    }
    DiscountsManagementWindowController *discountsManagementWindowController() const
    {
        return discountsManagementWindowController_;
    }

    // How the printouts and the documents reach the desktop; tests replace them.
    using Imprimante = std::function<bool(const QTextDocument &document, const QString &jobTitle)>;
    void setImprimante(Imprimante imprimante) { imprimante_ = std::move(imprimante); }
    using OuvreUrl = std::function<bool(const QUrl &url)>;
    void setOuvreUrl(OuvreUrl ouvreUrl) { ouvreUrl_ = std::move(ouvreUrl); }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void buildStructuresPane();
    void buildPropositionsPane();
    void buildEvenementsPane();
    void buildPopOvers();
    void fermeFenetres();
    void buildEvenementPopOvers();
    void updateButtons();
    void quoteSelectionChanged();
    void imprime(int forme);
    void ouvreFormulaire(int formulaire);
    void montreFenetre(QWidget *fenetre, int niveau);
    int idDeLaLigne(QTableWidget *grille) const;
    // The record a row of a grid shows (its first cell's id), 0 for none;
    // the row showing a record, -1 for none.
    static qint64 idDuRang(const QTableWidget *grille, int rang);
    static int rangDe(const QTableWidget *grille, qint64 id);
    QTreeWidgetItem *structureChoisie() const;
    void selectionneLigne(QTableWidget *grille, int id);

    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QWidget *structuresView_ = nullptr;
    QWidget *propositionsView_ = nullptr;
    QWidget *prestationsView_ = nullptr;
    QStackedWidget *boutonsDuBas_ = nullptr;

    // Quotes
    QTableWidget *list_ = nullptr;
    QComboBox *status_ = nullptr;
    QPushButton *propositionsDel_ = nullptr;
    QPushButton *propositionsEdit_ = nullptr;
    QPushButton *performancesButton_ = nullptr;
    QPushButton *discountsButton_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    QMenu *pdfMenu_ = nullptr;
    int selectedLineId_ = 0;
    int rowStatusId_ = 0;

    // Employees and structures
    QSplitter *mySplitView_ = nullptr;
    GrilleEmployes *employesList_ = nullptr;
    ArbreStructures *myOutlineView_ = nullptr;
    QPushButton *newEmployeButton_ = nullptr;
    QPushButton *tvModifButton_ = nullptr;
    QPushButton *employeDelButton_ = nullptr;
    QPushButton *newStructureButton_ = nullptr;
    QPushButton *ovModifButton_ = nullptr;
    QPushButton *structureDelButton_ = nullptr;
    PopOver *addEmployePopOver_ = nullptr;
    QList<QLineEdit *> employeChamps_;
    ChampDate *employeDOB_ = nullptr;
    PopOver *addStructurePopOver_ = nullptr;
    QLineEdit *structureNew_ = nullptr;
    int employeIdInEditionMode_ = 0;
    int structureIdInEditionMode_ = 0;

    // Events
    QTableWidget *evenementsList_ = nullptr;
    QPushButton *evenementsDel_ = nullptr;
    QPushButton *evenementsEdit_ = nullptr;
    QPushButton *paiementsButton_ = nullptr;
    QPushButton *pdfEvenementsButton_ = nullptr;
    QMenu *pdfMenuEvenements_ = nullptr;
    PopOver *addEvenementPopOver_ = nullptr;
    ChampDate *evenementDate_ = nullptr;
    QLineEdit *evenementNom_ = nullptr;
    RVSwitch *isLinkedWithProposition_ = nullptr;
    QComboBox *propositionsPopUp_ = nullptr;
    QComboBox *employeursPopUp_ = nullptr;
    QComboBox *structuresPopUp_ = nullptr;
    PopOver *paiementsPopOver_ = nullptr;
    QTableWidget *paiementsList_ = nullptr;
    int evenementIdInEditionMode_ = 0;
    // What each form held when it was opened, to ask before its input is dropped.
    std::unique_ptr<SaisieEnCours> saisieEmploye_;
    std::unique_ptr<SaisieEnCours> saisieStructure_;
    std::unique_ptr<SaisieEnCours> saisieEvenement_;
    void suitLesFormulaires();

    NewPropositionWindowController *newPropositionWindowController_ = nullptr;
    PerformancesManagementWindowController *performancesManagementWindowController_ = nullptr;
    DiscountsManagementWindowController *discountsManagementWindowController_ = nullptr;
    std::unique_ptr<QTemporaryDir> formulaires_;
    Imprimante imprimante_;
    OuvreUrl ouvreUrl_;
};
