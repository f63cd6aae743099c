#pragma once
// The employers tab: the list of the user's employers with their number of
// contracts, one employer's cumulated days, hours and pay, the pie chart of
// gross pay per employer, and the employer form beside them. Everything it
// shows comes from the core (employeurs::, cartes::); it only displays it.

#include "contracts/EmployeursFiche.h"
#include "contracts/EmployeursListe.h"
#include "kit/Screen.h"

#include <memory>

#include <QPointer>

class DeletePopOver;
class EmployeurFormulaire;
class EmployeursModele;
class ContractsModelsManagementWindowController;
class MapsWindowController;
class PieChart;
class PrintSectionsMenu;
class QComboBox;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTableWidget;
class RVBSButtonCell;
class SaisieEnCours;
class SegmentedControl;

class EmployersViewController : public Screen {
    Q_OBJECT
public:
    explicit EmployersViewController(QWidget *parent = nullptr);
    ~EmployersViewController() override;

    void addEverything(QObject *sender) override { toggleRightView(sender); }
    void windowDidEndLiveResize() override;
    PrintSectionsMenu *printMenu() const override { return pdfMenu_; }
    QStringList pdfReportNames() const override { return {QStringLiteral("employeurs")}; }
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    void switchBottomViews(QObject *sender) override;
    // An employer being added or modified whose fields changed asks whether to save it.
    bool confirmLeave(Leave leave) override;

    // ---- The list, the cumulated figures and the pie
    void employeursListeLesEmployeurs();
    void listeEmployeursPourCumulsChange();
    // The rows shown, in display order, and the four cumulated rows.
    const QList<EmployerListRow> &dataSourceEmployeurs() const;
    const QList<LabelAmountRecord> &dataSourceEmployeursStats() const { return dataSourceEmployeursStats_; }
    const QList<LabelAmountRecord> &dsGraph() const { return dsGraph_; }
    // Selects the row of that employer (as a click does); false when it is not listed.
    bool selectionneEmployeur(int id);
    // A double click on a cell: the approval column flips the flag, any other opens the form.
    void doubleClicSur(int ligne, const QString &colonne);

    // ---- The form
    void toggleRightView(QObject *sender);
    // false keeps the list's selection: the form closes for the row just chosen.
    void annuleModeEdition(bool videLaSelection = true);
    void basculeEnModeEditionFrom(bool depuisLaListe);
    void edit();
    void employeursAssocierContratClick();
    // The templates window of this screen, made at its first opening.
    void afficheFenetreContratsModeles();
    ContractsModelsManagementWindowController *modelsWindow() const;
    // Saves the form; the position is read from the map page first, so the
    // save ends later. True while one runs.
    void add();
    // The save asked for when the form is left: at once, with the position
    // already known rather than one the map page would give later. True once saved.
    bool enregistreSansAttendre();
    bool enregistrementEnCours() const { return enregistrementEnCours_; }
    void showRemovePopOver();
    void employeursSupprimer();
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    int idLigneSelectionneeEmployeurs() const { return idLigneSelectionneeEmployeurs_; }
    bool isRightViewCollapsed() const;

    // ---- Printing, import, map
    void generatePdf();
    // The report as generatePdf composes it, without printing it.
    void composeRapport(TextView &view) const;
    void employeursImporter();
    void importationDepuis(const QString &source);
    void geolocalisation();
    void afficherSurLaCarte();
    void showMapsWindow();
    MapsWindowController *mapsWindow() const;

    // ---- Controls, for the shell and the tests
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *qualite() const;
    QComboBox *employeursPopUpContratModele() const;
    QComboBox *listeEmployeursPourCumuls() const { return listeEmployeursPourCumuls_; }
    QWidget *hostView() const { return hostView_; }
    PieChart *pieChart() const { return pieChart_; }
    double pieChartRadius() const;
    void setPieChartRadius(double radius);
    QTableView *employeursListe() const { return employeursListe_; }
    QTableWidget *employeursListeCumulsStats() const { return employeursListeCumulsStats_; }
    EmployeurFormulaire *formulaire() const { return formulaire_; }
    QPushButton *employeursBttnSupprimer() const { return employeursBttnSupprimer_; }
    QPushButton *editBttn() const { return editBttn_; }
    RVBSButtonCell *mapsButton() const { return mapsButton_; }
    QPushButton *pdfButton() const { return pdfButton_; }
    QPushButton *importButton() const { return importButton_; }
    DeletePopOver *removePopOver() const { return removePopOver_; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void collapseRightView();
    void uncollapseRightView();
    void selectionChangee();
    // False when the user stayed on the form's input: the selection is back as it was.
    bool chargeLaLigne(int ligne);
    void afficheLaGrilleDesCumuls();
    bool cumulsCalcules() const;
    void afficheIndicateurDeTri(const prefs::SortDescriptors &ordre);
    void afficheLeCamembert();
    void ordreChange(int colonne);
    // What the save writes, and the position already known of the employer modified.
    FicheEmployeur ficheAEnregistrer(double &latitudeConnue, double &longitudeConnue) const;
    bool termineEnregistrement(const QString &etat, int id, FicheEmployeur fiche, std::optional<double> latitude,
                               std::optional<double> longitude, double latitudeConnue, double longitudeConnue);
    void alerte(const QString &titre, const QString &message);
    QString selectedCumulsTitle() const;

    // State
    QString etatEditionDonnees_ = QStringLiteral("");
    int idLigneSelectionneeEmployeurs_ = -1;
    QList<LabelAmountRecord> dataSourceEmployeursStats_;
    QList<LabelAmountRecord> dsGraph_;
    bool enregistrementEnCours_ = false;
    bool carteViergeAttendue_ = false;
    bool camembertAJour_ = true;
    bool selectionIgnoree_ = false;  // a change of selection the screen makes itself
    QString dossierDesCumuls_;  // the dossier the cumulated figures were read from
    // What the form held when it was filled, to ask before its input is dropped.
    std::unique_ptr<SaisieEnCours> saisie_;

    // Controls
    QSplitter *mySplitView_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QWidget *mainView_ = nullptr;
    QWidget *statsView_ = nullptr;
    QWidget *graphView_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QTableView *employeursListe_ = nullptr;
    EmployeursModele *modele_ = nullptr;
    QTableWidget *employeursListeCumulsStats_ = nullptr;
    QComboBox *listeEmployeursPourCumuls_ = nullptr;
    QWidget *hostView_ = nullptr;
    PieChart *pieChart_ = nullptr;
    QPushButton *employeursBttnSupprimer_ = nullptr;
    QPushButton *editBttn_ = nullptr;
    RVBSButtonCell *mapsButton_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    QPushButton *importButton_ = nullptr;
    PrintSectionsMenu *pdfMenu_ = nullptr;
    DeletePopOver *removePopOver_ = nullptr;
    EmployeurFormulaire *formulaire_ = nullptr;
    QPointer<MapsWindowController> mapsWindow_;
};
