#pragma once
// The contracts tab: the filter bar, the list of contracts with their
// statistics grids and pie charts, and beside them the entry form of one
// contract with its worked days, its linked expenses and the templates menu.
// Every figure comes from the core (listecontrats::, reglescontrats::,
// saisiecontrat::...): the screen shows it and hands the form's values back.

#include "contracts/ListeContrats.h"
#include "contracts/ReglesContrats.h"
#include "contracts/ui/FraisLiesContrat.h"
#include "contracts/ui/StatistiquesContrats.h"
#include "kit/Protocols.h"
#include "kit/Screen.h"

#include <QDate>
#include <QList>

#include <memory>
#include <optional>

class CalendrierPlage;
class ChampDate;
class ContractsModelsManagementWindowController;
class ContratsListeModele;
class DeletePopOver;
class EmployeurRapidePopOver;
class FormHeader;
class PrintSectionsMenu;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class RVSwitch;
class SaisieEnCours;
class SegmentedControl;
class TextView;
struct SaisieContrat;

class ContractsViewController : public Screen, public contractsProtocol, public Employers {
    Q_OBJECT
public:
    explicit ContractsViewController(QWidget *parent = nullptr);
    ~ContractsViewController() override;

    // ---- The shell's calls
    void addEverything(QObject *sender) override;
    void windowDidEndLiveResize() override;
    void didAppear(QObject *sender) override;
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    void switchBottomViews(QObject *sender) override;
    PrintSectionsMenu *printMenu() const override { return pdfMenu_; }
    QStringList pdfReportNames() const override { return {QStringLiteral("contratsplanifies")}; }
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;
    void updateContext(const ScreenContext &context) override;
    // A contract being added or modified whose fields changed asks whether to save it.
    bool confirmLeave(Leave leave) override;
    // The unpaid contracts of the alerts menu: leaves any edit, stores and
    // shows the filters of every period, done and unpaid contracts.
    void prepareContratsNonPayes(QObject *sender);
    // The contracts of one employer between two days, asked by the taxes screen.
    void filtreEmployeurEtPeriode(const QString &employer, const QDate &from, const QDate &to, QObject *sender);

    // ---- contractsProtocol and Employers
    void initialisePopupMenuContratsModeles() override;
    void ajouteFraisALier(qint64 fraisId) override { fraisLies_->ajouteFraisALier(fraisId); }
    void updateEmployersPopups(const QString &name) override;

    // ---- The list side
    // Lists the contracts of a period: "tous", "periode_reference", "annee" or "periode".
    void contratsListeLesContrats(const QString &periode);
    void contratsPeriodeChange(QObject *sender);
    void dateHasChanged(QObject *sender);
    void periodListAndSaveDates(QObject *sender);
    void contratsPopUpChoixTypeChange(QObject *sender);
    void contratsPopUpPayesChange(QObject *sender);
    void contratsTypesTriClick(QObject *sender);
    void contratsEmployeursTriClick(QObject *sender);
    void contratsPopUpTypesTriChange(QObject *sender);
    void contratsPopUpEmployeursTriChange(QObject *sender);
    void contratsEmploisTriClick(QObject *sender);
    void contratsPopUpEmploisTriChange(QObject *sender);
    void resetTri(QObject *sender);
    void exportCSVClick(QObject *sender);
    void showHide(QObject *) { statistiques_->showHide(); }
    // A click in a flag column toggles that flag of the row's contract.
    void basculeCoche(int row, const QString &colonne);
    // Sorts the list by a column, as a click on its header does.
    void trieParColonne(int colonne, bool ascendant);
    void generatePdf();
    // The report as generatePdf composes it, without printing it.
    void composeRapport(TextView &view) const;
    // The period of the last listing.
    const QString &periodeListee() const { return periodeListee_; }
    const ListeContrats &liste() const { return liste_; }

    // ---- The form
    void annuleModeEdition();
    void toggleRightView(QObject *sender);
    void contratsNouveau(QObject *sender);
    void basculeEnModeEdition(const QString &ecran, QObject *sender);
    void edit(QObject *sender);
    // Loads the contract of that row of the list into the form (a click on the row).
    void chargeLaLigne(int row);
    // Selects the row of that contract, as a click does; false when it is not listed.
    bool selectionneContrat(qint64 id);
    void contratsEmploi(QObject *sender);
    void contratsPopUpTypeChange(QObject *sender);
    void contratsAbattement(QObject *sender);
    void contratsAPClick(QObject *sender);
    void calculsContratAE();
    void controlTextDidEndEditing();
    // The range picked in the calendar: its first day and its length in days.
    void choisitPlage(const QDate &debut, int intervalleJours);
    void listeDatesTravaillees();
    // A first or last day typed (or chosen in its pop-up): the worked days follow the dates.
    void datesSaisies();
    void deleteWorkingDays(QObject *sender);
    // True once the contract is saved; a refusal is told and leaves the form as it is.
    bool contratsValider(QObject *sender);
    void contratsDupliquer(QObject *sender);
    void showRemovePopOver(QObject *sender);
    void deleteSelectedItems(QObject *sender);
    void contratsPopUpEmployeurClick(QObject *sender);
    void contratsMemoriserEmployeurBloque(QObject *sender);
    void afficheFenetreEmployeursAjoutRapide(QObject *sender);
    void saveNewEmployer(QObject *sender);
    void contratsPopupContratsModelesClick(const QString &titre);
    void afficheFenetreContratsModeles(QObject *sender);
    // The linked expenses (FraisLiesContrat).
    void showPopupFrais(QObject *sender) { fraisLies_->showPopupFrais(sender); }
    void showPanelNewFrais(QObject *sender) { fraisLies_->showPanelNewFrais(sender); }
    void contratsPopUpFraisCategorieChange(QObject *sender) { fraisLies_->contratsPopUpFraisCategorieChange(sender); }
    void ajouteFrais(QObject *sender) { fraisLies_->ajouteFrais(sender); }
    void supprimeFraisAssocie(QObject *)
    {
        fraisLies_->supprimeFraisAssocie(etatEditionDonnees_, idLigneSelectionneeCachets_);
    }

    // ---- State, for the tests
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    qint64 idLigneSelectionneeCachets() const { return idLigneSelectionneeCachets_; }
    int contratModeleActifNbreJours() const { return contratModeleActifNbreJours_; }
    int contratModeleActifNbreHeures() const { return contratModeleActifNbreHeures_; }
    const QStringList &datesTravaillees() const { return datesTravaillees_; }
    const QList<FraisLie> &dataSourceFraisLies() const { return fraisLies_->dataSourceFraisLies(); }
    bool isRightViewCollapsed() const;
    // The form's values as the save reads them.
    SaisieContrat saisie() const;

    // ---- Controls, for the shell and the tests
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *contratsPopUpTypesTri() const { return contratsPopUpTypesTri_; }
    QComboBox *contratsPopUpType() const { return contratsPopUpType_; }
    QComboBox *contratsPopUpEmploisTri() const { return contratsPopUpEmploisTri_; }
    QComboBox *contratsPopUpEmploi() const { return contratsPopUpEmploi_; }
    QComboBox *contratsPopUpEmployeursTri() const { return contratsPopUpEmployeursTri_; }
    QComboBox *contratsPopUpEmployeur() const { return contratsPopUpEmployeur_; }
    QComboBox *contratsPopUpFraisType() const { return fraisLies_->contratsPopUpFraisType(); }
    QComboBox *contratsPopUpAbattement() const { return contratsPopUpAbattement_; }
    QComboBox *contratsPeriode() const { return contratsPeriode_; }
    QComboBox *contratsPopUpNouveauxModeles() const { return contratsPopUpNouveauxModeles_; }
    QComboBox *anneeEncaissement() const { return anneeEncaissement_; }
    ChampDate *contratsPeriodeDu() const { return contratsPeriodeDu_; }
    ChampDate *contratsPeriodeAu() const { return contratsPeriodeAu_; }
    ChampDate *contratsDateDebut() const { return contratsDateDebut_; }
    ChampDate *contratsDateFin() const { return contratsDateFin_; }
    CalendrierPlage *calendrier() const { return calendrier_; }
    RVSwitch *contratsEmploisTri() const { return contratsEmploisTri_; }
    RVSwitch *contratsEmployeursTri() const { return contratsEmployeursTri_; }
    RVSwitch *contratsTypesTri() const { return contratsTypesTri_; }
    RVSwitch *contratsAP() const { return contratsAP_; }
    RVSwitch *contratsEffectue() const { return contratsEffectue_; }
    RVSwitch *contratsPaye() const { return contratsPaye_; }
    RVSwitch *contratsConges() const { return contratsConges_; }
    RVSwitch *aemFpRecue() const { return aemFpRecue_; }
    RVSwitch *contratsBloqueEmployeur() const { return contratsBloqueEmployeur_; }
    SegmentedControl *scEffectues() const { return scEffectues_; }
    SegmentedControl *scPayes() const { return scPayes_; }
    SegmentedControl *graphChoice() const { return statistiques_->graphChoice(); }
    QLineEdit *contratsJours() const { return contratsJours_; }
    QLabel *contratsJoursLbl() const { return contratsJoursLbl_; }
    QLineEdit *contratsHeures() const { return contratsHeures_; }
    QLineEdit *contratsSalaireBrut() const { return contratsSalaireBrut_; }
    QLineEdit *contratsSalaireNet() const { return contratsSalaireNet_; }
    QLineEdit *contratsSalaireNetAPayer() const { return contratsSalaireNetAPayer_; }
    QLineEdit *contratsBrutApresAbattement() const { return contratsBrutApresAbattement_; }
    QLineEdit *pas() const { return pas_; }
    QLineEdit *pasMontant() const { return pasMontant_; }
    QLineEdit *contratsFonction() const { return contratsFonction_; }
    QLineEdit *lieu() const { return lieu_; }
    QLineEdit *contratsNote() const { return contratsNote_; }
    QLineEdit *contratsDatesTravaillees() const { return contratsDatesTravaillees_; }
    QLineEdit *contratsFraisMontant() const { return fraisLies_->contratsFraisMontant(); }
    QLineEdit *contratsFraisNote() const { return fraisLies_->contratsFraisNote(); }
    QLabel *contratsFraisMontantLbl() const { return fraisLies_->contratsFraisMontantLbl(); }
    QLabel *lblEmployeurs() const { return lblEmployeurs_; }
    QLabel *lblSalaireBrut() const { return lblSalaireBrut_; }
    QLabel *lblBrutAbattu() const { return lblBrutAbattu_; }
    QLabel *lblAbattement() const { return lblAbattement_; }
    QTableView *contratsListe() const { return contratsListe_; }
    ContratsListeModele *modele() const { return modele_; }
    QTableWidget *contratsGrilleStats() const { return statistiques_->contratsGrilleStats(); }
    QTableWidget *contratsGrilleHeures() const { return statistiques_->contratsGrilleHeures(); }
    QTableWidget *salairesListe() const { return statistiques_->salairesListe(); }
    QTableWidget *workingDaysList() const { return workingDaysList_; }
    QTableWidget *listeFraisLies() const { return fraisLies_->listeFraisLies(); }
    QPushButton *retirerFrais() const { return fraisLies_->retirerFrais(); }
    QPushButton *exportButton() const { return exportButton_; }
    QPushButton *exportCSV() const { return exportCSV_; }
    QPushButton *contratsBttnValider() const { return contratsBttnValider_; }
    QPushButton *contratsBttnDupliquer() const { return contratsBttnDupliquer_; }
    QPushButton *editBttn() const { return editBttn_; }
    QPushButton *delSelectedButton() const { return delSelectedButton_; }
    QWidget *sortPanel() const { return sortPanel_; }
    QTabWidget *contratTabs() const { return contratTabs_; }
    FormHeader *panelHeader() const { return panelHeader_; }
    QWidget *hostView() const { return statistiques_->hostView(); }
    PieChart *pieChartHeuresParAnnexe() const { return statistiques_->pieChart(0); }
    PieChart *pieChartHeuresParEmploi() const { return statistiques_->pieChart(1); }
    PieChart *pieChartRevenus() const { return statistiques_->pieChart(2); }
    QWidget *formPane() const { return formPane_; }
    DeletePopOver *removePopOver() const { return removePopOver_; }
    EmployeurRapidePopOver *popOver() const { return popOver_; }
    ContratsNouveauFraisViewController *popoverNouveauFrais() const { return fraisLies_->popoverNouveauFrais(); }
    ContratsFraisViewController *contratsFraisViewController() const
    {
        return fraisLies_->contratsFraisViewController();
    }
    ContractsModelsManagementWindowController *modelsWindow() const;
    // The radius of the three pie charts, in points.
    double pieChartsRadius() const { return statistiques_->pieChartsRadius(); }
    void setPieChartsRadius(double radius) { statistiques_->setPieChartsRadius(radius); }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void construitLaListe(QWidget *parent);
    void construitLeFormulaire();
    // The form's pages and the blocks of its first page, each in its rows.
    QWidget *construitLaPageDuContrat();
    void ajouteLEmployeur(QFormLayout *form, QWidget *document);
    void ajouteLEmploiEtLeType(QFormLayout *form, QWidget *document);
    void ajouteLesDates(QFormLayout *form, QWidget *document);
    void ajouteLesJoursEtLesHeures(QFormLayout *form, QWidget *document);
    void ajouteLesMontants(QFormLayout *form, QWidget *document);
    void ajouteLeStatut(QFormLayout *form, QWidget *document);
    QWidget *construitLaPageDesJours();
    // The form's controls to their actions.
    void relieLeFormulaire();
    void construitLesFiltres(QWidget *parent);
    void relieLesActions();

    // The filter bar as a typed filter, and its state from the preferences.
    FiltreListeContrats filtre(FiltreListeContrats::Periode periode) const;
    void restaureLesFiltres();
    void remplitLesPopUps();
    void afficheLaListe();
    // The charts are drawn once their pane is shown.
    void afficheLesGraphiques();
    void restaureLesLargeurs();
    void donneLeDossierALaFenetreDesModeles();
    void enregistreLesLargeurs();
    void selectionChangee();
    void placeLesOutils(bool ajout);
    // The tools and the filter bar beside the list, which the open form may set aside.
    QList<QWidget *> outilsDeLaListe() const;
    void collapseRightView();
    void uncollapseRightView();
    void afficheLesTypesPourEmploi(int emploiId, bool parLibelle, int typeId);
    void afficheLesLibellesDeLEmploi(bool autoEntrepreneur);
    void afficheHeures(int heures, bool groupe);
    void afficheJours(int jours, const QString &libelle);
    void afficheAnnees(const QList<int> &annees, int choisie);
    void alerte(const QString &titre, const QString &message);
    // A refusal of the form's save: the field it names (none: the alert alone)
    // has the keyboard again, its text selected.
    void refus(const QString &titre, const QString &message, const QString &champ);
    bool aucunFichier(const QString &titre);
    int emploiChoisi() const;
    int typeChoisi() const;
    int tauxAbattementChoisi() const;
    void selectionneEmployeur(qint64 id);
    QString nomEmploiChoisi() const;
    // The last of the form's worked days; a template's end never falls before it.
    QDate dernierJourTravaille() const;
    // The form's own dates, which the worked days do not follow; an invalid date leaves its field.
    void afficheDates(const QDate &debut, const QDate &fin);
    // The worked days' rows, text and calendar from datesTravaillees_.
    void remplitLesJoursTravailles();
    // The days, hours, done switch and cash-in years of a range of worked days.
    void suitLeCalendrier(const reglescontrats::Calendrier &c);
    // The same for a step of a correction of the dates.
    void suitLaCorrection(const reglescontrats::Calendrier &c);
    // The form's days and dates as they stand are what the next correction starts from.
    void termineLaCorrection();

    // State
    QString etatEditionDonnees_ = QStringLiteral("");
    qint64 idLigneSelectionneeCachets_ = 0;
    // The contract of the list the form shows; 0 while it shows none.
    qint64 contratMontre_ = 0;
    int contratModeleActifNbreJours_ = 0;
    int contratModeleActifNbreHeures_ = 0;
    QStringList datesTravaillees_;
    ListeContrats liste_;
    QString periodeListee_;
    QString dossierDesDates_;   // the dossier whose remembered days the custom period took
    bool remplissageEnCours_ = false;
    // The dates the form itself last set, and whether it is setting them.
    QDate debutMontre_;
    QDate finMontree_;
    bool datesDuFormulaire_ = false;
    // A correction of the dates typed into "Du" and "au": the worked days and
    // dates the form held when it began, from which every date typed is
    // judged, and what it last gave the form. It ends whenever the form sets
    // its days or dates itself (a contract loaded, a new form, a calendar
    // pick, days removed, a template).
    std::optional<reglescontrats::JoursAvantCorrection> avantCorrection_;
    std::optional<reglescontrats::Calendrier> derniereCorrection_;
    bool graphiquesAJour_ = false;
    // What the form held when it was filled, to ask before its input is dropped.
    std::unique_ptr<SaisieEnCours> saisie_;
    // The list goes back to the contract of the form (the user stayed on it).
    bool retourALaLigne_ = false;
    QVariantList valeursDuFormulaire() const;
    // The save itself, which contratsValider runs through saisie_.
    bool enregistreLeContrat();

    // The list side
    QSplitter *mySplitView_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QWidget *mainView_ = nullptr;
    QWidget *sortPanel_ = nullptr;
    QComboBox *contratsPeriode_ = nullptr;
    ChampDate *contratsPeriodeDu_ = nullptr;
    ChampDate *contratsPeriodeAu_ = nullptr;
    QLabel *contratsPeriodeLbl_ = nullptr;
    QPushButton *go_ = nullptr;
    SegmentedControl *scEffectues_ = nullptr;
    SegmentedControl *scPayes_ = nullptr;
    RVSwitch *contratsTypesTri_ = nullptr;
    QComboBox *contratsPopUpTypesTri_ = nullptr;
    RVSwitch *contratsEmployeursTri_ = nullptr;
    QComboBox *contratsPopUpEmployeursTri_ = nullptr;
    RVSwitch *contratsEmploisTri_ = nullptr;
    QComboBox *contratsPopUpEmploisTri_ = nullptr;
    QPushButton *resetButton_ = nullptr;
    QTableView *contratsListe_ = nullptr;
    ContratsListeModele *modele_ = nullptr;
    StatistiquesContrats *statistiques_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QPushButton *editBttn_ = nullptr;
    QPushButton *contratsBttnDupliquer_ = nullptr;
    QPushButton *delSelectedButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QPushButton *exportCSV_ = nullptr;
    QComboBox *contratsPopUpNouveauxModeles_ = nullptr;
    PrintSectionsMenu *pdfMenu_ = nullptr;
    DeletePopOver *removePopOver_ = nullptr;

    // The form
    QWidget *formPane_ = nullptr;
    FormHeader *panelHeader_ = nullptr;
    QTabWidget *contratTabs_ = nullptr;
    QScrollArea *rightScrollView_ = nullptr;
    QComboBox *contratsPopUpEmployeur_ = nullptr;
    RVSwitch *contratsBloqueEmployeur_ = nullptr;
    QPushButton *ajoutRapideEmployeur_ = nullptr;
    QComboBox *contratsPopUpEmploi_ = nullptr;
    QComboBox *contratsPopUpType_ = nullptr;
    ChampDate *contratsDateDebut_ = nullptr;
    ChampDate *contratsDateFin_ = nullptr;
    CalendrierPlage *calendrier_ = nullptr;
    QLineEdit *contratsJours_ = nullptr;
    QLabel *contratsJoursLbl_ = nullptr;
    QLineEdit *contratsHeures_ = nullptr;
    RVSwitch *contratsAP_ = nullptr;
    QLineEdit *contratsSalaireBrut_ = nullptr;
    QComboBox *contratsPopUpAbattement_ = nullptr;
    QLineEdit *contratsBrutApresAbattement_ = nullptr;
    QLineEdit *contratsSalaireNet_ = nullptr;
    QLineEdit *contratsSalaireNetAPayer_ = nullptr;
    QLineEdit *pas_ = nullptr;
    QLineEdit *pasMontant_ = nullptr;
    RVSwitch *contratsEffectue_ = nullptr;
    RVSwitch *contratsPaye_ = nullptr;
    RVSwitch *contratsConges_ = nullptr;
    RVSwitch *aemFpRecue_ = nullptr;
    QComboBox *anneeEncaissement_ = nullptr;
    QLineEdit *contratsFonction_ = nullptr;
    QLineEdit *lieu_ = nullptr;
    QLineEdit *contratsNote_ = nullptr;
    QLineEdit *contratsDatesTravaillees_ = nullptr;
    QTableWidget *workingDaysList_ = nullptr;
    QPushButton *supprimeJours_ = nullptr;
    FraisLiesContrat *fraisLies_ = nullptr;
    QLabel *lblEmployeurs_ = nullptr;
    QLabel *lblSalaireBrut_ = nullptr;
    QLabel *lblBrutAbattu_ = nullptr;
    QLabel *lblAbattement_ = nullptr;
    QLabel *lblPercent_ = nullptr;
    QPushButton *contratsBttnValider_ = nullptr;

    // The quick add of an employer
    EmployeurRapidePopOver *popOver_ = nullptr;
};
