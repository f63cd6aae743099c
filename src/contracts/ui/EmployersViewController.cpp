/*
 * Builds and runs the employers screen. The left side is a stack of three pages (the employer
 * list, one employer's cumulated figures, and a pie chart of income), switched by a segmented
 * control; the employer form sits on the right of a splitter. Clicking a row loads it into the
 * form through chargeLaLigne, which asks SaisieEnCours first so that unsaved typing can be kept.
 * Saving goes through add or enregistreSansAttendre into termineEnregistrement, and add may first
 * wait for the form's map to return coordinates. etatEditionDonnees_ holds the form state (empty
 * when closed, Ajout or Modif), and selectionIgnoree_ mutes the selection handler while the code
 * changes the selection itself.
 */
#include "contracts/ui/EmployersViewController.h"

#include "kit/FormRows.h"
#include "kit/controls/ColorWell.h"
#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "base/TextView.h"
#include "contracts/ContratsModeles.h"
#include "contracts/Employeurs.h"
#include "contracts/EmployeursFiche.h"
#include "contracts/EmployeursImport.h"
#include "contracts/EmployeursRapport.h"
#include "contracts/PagesCarte.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "contracts/ui/EmployeursModele.h"
#include "contracts/ui/MapsWindowController.h"
#include "contracts/ui/VueCarte.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/Bars.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/Entier.h"
#include "kit/platform/ReportPrinter.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The preference key of the list's sort order; employeursListeLesEmployeurs and
// afficheIndicateurDeTri read it, and ordreChange rewrites it.
const QString cleOrdre = QStringLiteral("gridEmployersSortOrder");
// A double-click on this column toggles the flag instead of opening the form, and the column is
// drawn by DelegueCase.
const QString colonneConventionne = QStringLiteral("Conventionne");
constexpr int QualiteParDefaut = 2;  // "Aucune", the column's default

// The flag columns show their image in the middle of the cell.
class DelegueCase : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class paints the background and the selection, without the icon, which
    // initStyleOption removed. The icon is then painted at 16 by 16, offset (-7,-7) from the
    // cell's centre. Example: QRect(0,0,80,30) has centre (39,14), so the icon is drawn at (32,7).
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QIcon icone = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icone.isNull())
            icone.paint(painter, QRect(option.rect.center() - QPoint(7, 7), QSize(16, 16)));
    }

protected:
    // Clearing the decoration stops the base paint from also drawing the icon at the left of the
    // cell; paint() reads the icon from the model again.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon();
    }
};

// All bottom-bar buttons share this style and minimum size. The route button is created directly
// instead, and its style is then set by the constructor and by the selection.
QPushButton *bouton(const QString &titre, QWidget *parent)
{
    auto *b = new RVBSButtonCell(titre, parent);
    b->setStyle(QStringLiteral("Default"));
    b->setMinimumSize(96, 26);
    return b;
}

} // namespace

// The order matters: the form and saisie_ must exist before the connects that use them, and
// annuleModeEdition near the end starts the screen with the form closed and nothing selected.
EmployersViewController::EmployersViewController(QWidget *parent) : Screen(QStringLiteral("Employeurs"), true, parent)
{
    setObjectName(QStringLiteral("Employeurs"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    // The left column is added to the splitter only at the end, before the form, so the list lies
    // on the left.
    mySplitView_ = formrows::splitView(racine, this);

    auto *gauche = new QWidget(mySplitView_);
    auto *colonneGauche = new QVBoxLayout(gauche);
    colonneGauche->setContentsMargins(0, 0, 0, 0);
    colonneGauche->setSpacing(0);
    leftView_ = new QStackedWidget(gauche);
    leftView_->setObjectName(QStringLiteral("leftView"));
    // A stretch of 1 lets the stack take all the height the bottom bar leaves.
    colonneGauche->addWidget(leftView_, 1);

    // The list.
    mainView_ = new QWidget(leftView_);
    auto *colonneListe = new QVBoxLayout(mainView_);
    colonneListe->setContentsMargins(0, 0, 0, 0);
    modele_ = new EmployeursModele(this);
    employeursListe_ = new QTableView(mainView_);
    employeursListe_->setObjectName(QStringLiteral("employeursListe"));
    employeursListe_->setModel(modele_);
    employeursListe_->setSelectionBehavior(QAbstractItemView::SelectRows);
    employeursListe_->setSelectionMode(QAbstractItemView::SingleSelection);
    employeursListe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    employeursListe_->setAlternatingRowColors(true);
    employeursListe_->setWordWrap(false);
    employeursListe_->verticalHeader()->hide();
    employeursListe_->verticalHeader()->setDefaultSectionSize(30);
    employeursListe_->horizontalHeader()->setSectionsClickable(true);
    employeursListe_->horizontalHeader()->setSortIndicatorShown(true);
    employeursListe_->horizontalHeader()->setHighlightSections(false);
    employeursListe_->horizontalHeader()->setStretchLastSection(false);
    // One delegate, parented to the table, serves the three flag columns: Conventionne,
    // ContratModeleId and GUSO.
    auto *delegue = new DelegueCase(employeursListe_);
    const QStringList &colonnes = EmployeursModele::colonnes();
    // Widths are matched to EmployeursModele::colonnes() by position, and the loop reads
    // largeurs[i] for each column, so the model's column count must stay within these eleven
    // entries.
    const int largeurs[] = {200, 90, 140, 140, 110, 170, 70, 100, 65, 60, 75};
    employeursListe_->horizontalHeader()->setMinimumSectionSize(50);
    for (int i = 0; i < colonnes.size(); ++i) {
        employeursListe_->setColumnWidth(i, largeurs[i]);
        if (colonnes.at(i) == colonneConventionne || colonnes.at(i) == QLatin1String("ContratModeleId")
            || colonnes.at(i) == QLatin1String("GUSO"))
            employeursListe_->setItemDelegateForColumn(i, delegue);
    }
    // The first column stretches to fill what the fixed widths of the others leave.
    employeursListe_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    colonneListe->addWidget(employeursListe_);
    leftView_->addWidget(mainView_);

    // One employer's cumulated figures.
    statsView_ = new QWidget(leftView_);
    auto *colonneCumuls = new QVBoxLayout(statsView_);
    colonneCumuls->setContentsMargins(24, 20, 24, 20);
    colonneCumuls->setSpacing(12);
    auto *ligneChoix = new QHBoxLayout;
    auto *libelleChoix = new QLabel(QStringLiteral("Employeur :"), statsView_);
    ligneChoix->addWidget(libelleChoix);
    listeEmployeursPourCumuls_ = new QComboBox(statsView_);
    listeEmployeursPourCumuls_->setObjectName(QStringLiteral("listeEmployeursPourCumuls"));
    listeEmployeursPourCumuls_->setMinimumWidth(280);
    ligneChoix->addWidget(listeEmployeursPourCumuls_);
    ligneChoix->addStretch(1);
    colonneCumuls->addLayout(ligneChoix);
    // Four rows of label and amount; afficheLaGrilleDesCumuls fills exactly these four rows.
    employeursListeCumulsStats_ = new QTableWidget(4, 2, statsView_);
    employeursListeCumulsStats_->setObjectName(QStringLiteral("employeursListeCumulsStats"));
    employeursListeCumulsStats_->horizontalHeader()->hide();
    employeursListeCumulsStats_->verticalHeader()->hide();
    employeursListeCumulsStats_->verticalHeader()->setDefaultSectionSize(24);
    employeursListeCumulsStats_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    employeursListeCumulsStats_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    employeursListeCumulsStats_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    employeursListeCumulsStats_->setSelectionMode(QAbstractItemView::NoSelection);
    employeursListeCumulsStats_->setFocusPolicy(Qt::NoFocus);
    employeursListeCumulsStats_->setColumnWidth(0, 200);
    employeursListeCumulsStats_->setColumnWidth(1, 180);
    // 382 by 98: the two column widths and four rows of 24, each plus 2, so the grid needs no
    // scroll bars.
    employeursListeCumulsStats_->setFixedSize(200 + 180 + 2, 4 * 24 + 2);
    colonneCumuls->addWidget(employeursListeCumulsStats_);
    colonneCumuls->addStretch(1);
    leftView_->addWidget(statsView_);

    // The pie chart.
    graphView_ = new QWidget(leftView_);
    auto *colonneGraphique = new QVBoxLayout(graphView_);
    colonneGraphique->setContentsMargins(0, 0, 0, 0);
    hostView_ = new QWidget(graphView_);
    hostView_->setObjectName(QStringLiteral("hostView"));
    auto *colonneHote = new QVBoxLayout(hostView_);
    colonneHote->setContentsMargins(0, 0, 0, 0);
    pieChart_ = new PieChart(hostView_);
    // Two lines, the screen's name above what the pie shows; the theme gives the colour.
    pieChart_->chart()->setTitle(QStringLiteral("<div align=\"center\"><span style=\"font-family: Helvetica; "
                                                "font-weight: bold; font-size: 18pt;\">Employeurs</span><br>"
                                                "<span style=\"font-family: Helvetica; font-size: 14pt;\">"
                                                "Répartition des revenus</span></div>"));
    // Each employer named on its slice in white, besides the legend.
    pieChart_->setSliceLabelColour(Qt::white);
    colonneHote->addWidget(pieChart_);
    colonneGraphique->addWidget(hostView_);
    leftView_->addWidget(graphView_);
    formrows::sizedByShownPage(leftView_);

    // The bottom bar.
    auto *barre = new BottomBar(gauche);
    barre->setObjectName(QStringLiteral("bottomBar"));
    barre->setFixedHeight(44);
    auto *ligneBarre = new QHBoxLayout(barre);
    ligneBarre->setContentsMargins(12, 8, 12, 8);
    ligneBarre->setSpacing(8);
    bttnChoiceBottom_ = new SegmentedControl(barre);
    bttnChoiceBottom_->setObjectName(QStringLiteral("bttnChoiceBottom"));
    bttnChoiceBottom_->setLabels({QStringLiteral("Liste"), QStringLiteral("Cumuls"), QStringLiteral("Graphique")});
    // Segments 0, 1 and 2 are the list, the figures and the chart, matching the cases of
    // switchBottomViews.
    bttnChoiceBottom_->setSelectedSegment(0);
    ligneBarre->addWidget(bttnChoiceBottom_);
    ligneBarre->addStretch(1);
    editBttn_ = bouton(QStringLiteral("Modifier"), barre);
    editBttn_->setObjectName(QStringLiteral("editBttn"));
    employeursBttnSupprimer_ = bouton(QStringLiteral("Supprimer"), barre);
    employeursBttnSupprimer_->setObjectName(QStringLiteral("employeursBttnSupprimer"));
    mapsButton_ = new RVBSButtonCell(QStringLiteral("Itinéraire"), barre);
    mapsButton_->setObjectName(QStringLiteral("mapsButton"));
    mapsButton_->setMinimumSize(96, 26);
    importButton_ = bouton(QStringLiteral("Importer..."), barre);
    importButton_->setObjectName(QStringLiteral("importButton"));
    pdfButton_ = bouton(QStringLiteral("Imprimer"), barre);
    pdfButton_->setObjectName(QStringLiteral("pdfButton"));
    for (QPushButton *b : {editBttn_, employeursBttnSupprimer_, static_cast<QPushButton *>(mapsButton_),
                           importButton_, pdfButton_})
        ligneBarre->addWidget(b);
    colonneGauche->addWidget(barre);

    formulaire_ = new EmployeurFormulaire(mySplitView_);
    // The helper is given the form's name and four callbacks. The form counts as open when it has
    // an edit state and is shown. Its values are read from the form, it saves through
    // enregistreSansAttendre (which does not wait for the map), and it cancels by closing the
    // form.
    saisie_ = std::make_unique<SaisieEnCours>(
        this, SaisieEnCours::Formulaire{QStringLiteral("Employeurs"),
                                        [this] { return !etatEditionDonnees_.isEmpty() && !isRightViewCollapsed(); },
                                        [this] { return formulaire_->valeurs(); },
                                        [this] { return enregistreSansAttendre(); },
                                        [this] { annuleModeEdition(); }});
    // Maps a list row to its employer id, or -1 when there is no such row.
    saisie_->suitLaListe(
        employeursListe_, [this](int rang) { return modele_->row(rang) ? qint64(modele_->row(rang)->id) : -1; },
        selectionIgnoree_);
    lignes::rendLeClavierALaListe(formulaire_, employeursListe_);
    mySplitView_->addWidget(gauche);
    mySplitView_->addWidget(formulaire_);
    // Only the list grows when the window gets wider.
    mySplitView_->setStretchFactor(0, 1);
    mySplitView_->setStretchFactor(1, 0);
    // The divider cannot be dragged: the form keeps its width.
    mySplitView_->handle(1)->setEnabled(false);

    pdfMenu_ = new PrintSectionsMenu(this);
    // Each section names the preference that composeRapport reads to decide whether to print that
    // part.
    pdfMenu_->addSection(QStringLiteral("Cumuls"), QStringLiteral("Employeurs_ImpressionsCumuls"), 2);
    pdfMenu_->addSection(QStringLiteral("Liste des employeurs"), QStringLiteral("Employeurs_ImpressionsListe"), 3);
    removePopOver_ = new DeletePopOver(this);
    removePopOver_->setMessage(QStringLiteral("Supprimer cet employeur ?"));

    // switchBottomViews closes the form and clears the selection, so leaving the form is confirmed
    // before any page change.
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this](SegmentedControl *s) {
        // The form lies beside the list: the user who stays on it keeps the list.
        if (!saisie_->confirmeDepart()) {
            s->setSelectedSegment(0);
            return;
        }
        switchBottomViews(s);
    });
    // With single selection, the first selected index is the one row picked. When the selection
    // empties, nothing is loaded and selectionChangee closes the form.
    connect(employeursListe_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) {
                if (selectionIgnoree_)
                    return;
                // The user who stays on the form keeps the selection it had.
                if (!selected.indexes().isEmpty() && !chargeLaLigne(selected.indexes().first().row()))
                    return;
                selectionChangee();
            });
    // The column is passed by key so that Conventionne can be told apart; a column outside the key
    // list gives an empty key and opens the form.
    connect(employeursListe_, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        doubleClicSur(index.row(), EmployeursModele::colonnes().value(index.column()));
    });
    connect(employeursListe_->horizontalHeader(), &QHeaderView::sectionClicked, this, &EmployersViewController::ordreChange);
    // activated fires only on a user choice; the refills in prepare call
    // listeEmployeursPourCumulsChange themselves.
    connect(listeEmployeursPourCumuls_, &QComboBox::activated, this, [this] { listeEmployeursPourCumulsChange(); });
    connect(editBttn_, &QPushButton::clicked, this, &EmployersViewController::edit);
    connect(employeursBttnSupprimer_, &QPushButton::clicked, this, &EmployersViewController::showRemovePopOver);
    connect(mapsButton_, &QPushButton::clicked, this, &EmployersViewController::showMapsWindow);
    connect(importButton_, &QPushButton::clicked, this, &EmployersViewController::employeursImporter);
    connect(pdfButton_, &QPushButton::clicked, this, [this] { pdfMenu_->popUpOver(pdfButton_); });
    connect(pdfMenu_, &PrintSectionsMenu::printRequested, this, &EmployersViewController::generatePdf);
    connect(formulaire_, &EmployeurFormulaire::enregistrer, this, &EmployersViewController::add);
    connect(formulaire_, &EmployeurFormulaire::associerContratClique, this,
            &EmployersViewController::employeursAssocierContratClick);
    connect(formulaire_, &EmployeurFormulaire::afficheFenetreContratsModeles, this,
            &EmployersViewController::afficheFenetreContratsModeles);
    connect(formulaire_, &EmployeurFormulaire::afficherSurLaCarte, this, &EmployersViewController::afficherSurLaCarte);
    connect(formulaire_, &EmployeurFormulaire::ongletCarteAffiche, this, [this] {
        // The map view is made when first needed: a blank map for a new employer, else the form's address.
        if (!formulaire_->aUneCarte()) {
            VueCarte *carte = formulaire_->carte();
            // A new employer has no address yet, so it gets the blank map and no geocoding.
            if (etatEditionDonnees_ == FormHeader::Ajout)
                carte->afficheCarteVierge(cartes::configurationDesPreferences());
            else
                geolocalisation();
        }
    });

    // View set-up.
    const bool lignes = prefs::readBool(QStringLiteral("gridsShowVerticalLines"));
    // One preference sets the grid lines of both tables.
    employeursListe_->setShowGrid(lignes);
    employeursListeCumulsStats_->setShowGrid(lignes);
    // The grid with no figures, which clearScreen and prepare also put back to drop figures.
    dataSourceEmployeursStats_ = employeurs::grilleDesCumuls();
    afficheLaGrilleDesCumuls();
    // Nothing is selected yet; selectionChangee enables the route button once a row is selected.
    mapsButton_->setEnabled(false);
    mapsButton_->setStyle(QStringLiteral("Disabled"));
    annuleModeEdition();
    editBttn_->hide();
    // The radius is half the host's height less 100, so a host 600 high gives a radius of 200;
    // windowDidEndLiveResize applies the same formula.
    setPieChartRadius(hostView_->height() / 2.0 - 100);
}

EmployersViewController::~EmployersViewController() = default;

// ---------------------------------------------------------------- the shell

void EmployersViewController::prepare(QObject *sender)
{
    // The route window shows another dossier's addresses, the templates window another dossier's templates.
    if (mapsWindow_ && mapsWindow_->file() != file())
        mapsWindow_->hide();
    ContractsModelsManagementWindowController::suitLeDossier(hasFile() ? file() : QString());
    showFirstBottomPane(sender);
    annuleModeEdition();
    if (hasFile()) {
        // Each pop-up is refilled from the dossier through its ComboBoxPopUp wrapper.
        ComboBoxPopUp qualites(qualite());
        Functions::rempliListeQualitesEmployeurs(qualites, file());
        ComboBoxPopUp modeles(employeursPopUpContratModele());
        Functions::rempliListeContratsModeles(modeles, file());
        ComboBoxPopUp noms(listeEmployeursPourCumuls_);
        Functions::rempliListeEmployeurs(noms, file());
        // After the refill, the template pop-up points at its first item when it has one.
        if (employeursPopUpContratModele()->count() > 0)
            employeursPopUpContratModele()->setCurrentIndex(0);
        // The figures shown and printed are those of the employer the refilled pop-up names, read
        // again; another dossier's are dropped.
        if (cumulsCalcules()) {
            // dossierDesCumuls_ records the dossier the figures came from. The same dossier
            // rereads them for the employer now named; any other dossier resets the grid.
            if (dossierDesCumuls_ == file()) {
                listeEmployeursPourCumulsChange();
            } else {
                dataSourceEmployeursStats_ = employeurs::grilleDesCumuls();
                afficheLaGrilleDesCumuls();
            }
        }
    }
    // The list is reread last, after the pop-ups. Without a dossier it keeps its rows but is still
    // sorted and deselected.
    employeursListeLesEmployeurs();
}

// Empties every view and pop-up, and the form, for a screen with no dossier. The form is given a
// new employer's values with the default quality rather than left blank.
void EmployersViewController::clearScreen()
{
    annuleModeEdition();
    modele_->setRows({});
    dsGraph_.clear();
    afficheLeCamembert();
    dataSourceEmployeursStats_ = employeurs::grilleDesCumuls();
    afficheLaGrilleDesCumuls();
    for (QComboBox *menu : {qualite(), employeursPopUpContratModele(), listeEmployeursPourCumuls_})
        menu->clear();
    formulaire_->prendLesValeursDUnNouvelEmployeur(QualiteParDefaut);
    if (formulaire_->aUneCarte())
        formulaire_->carte()->vide();
    // No employer is loaded any more. Since the selection is empty, selectionChangee hides the row
    // buttons.
    idLigneSelectionneeEmployeurs_ = -1;
    selectionChangee();
    if (mapsWindow_)
        mapsWindow_->hide();
    // An empty name tells the templates window that no dossier is open.
    ContractsModelsManagementWindowController::suitLeDossier(QString());
}

// The constructor's formula, applied again once a live resize ends.
void EmployersViewController::windowDidEndLiveResize() { setPieChartRadius(hostView_->height() / 2.0 - 100); }

double EmployersViewController::pieChartRadius() const { return pieChart_->radius(); }

void EmployersViewController::setPieChartRadius(double radius) { pieChart_->setRadius(radius); }

// Only the report named "employeurs" is composed here, from the listing read at path; any other
// name returns false and leaves view untouched.
bool EmployersViewController::composePdfReport(const QString &reportName, const QString &path, TextView &view)
{
    if (reportName != QLatin1String("employeurs"))
        return false;
    employeurs::composeRapport(view, employeurs::rapportDeLaListe(path));
    return true;
}

QComboBox *EmployersViewController::qualite() const { return formulaire_->qualite(); }

QComboBox *EmployersViewController::employeursPopUpContratModele() const { return formulaire_->employeursPopUpContratModele(); }

// ---------------------------------------------------------------- left views

void EmployersViewController::switchBottomViews(QObject *)
{
    // Every page change closes the form and clears the selection; the control's handler has
    // already confirmed leaving.
    annuleModeEdition();
    switch (bttnChoiceBottom_->selectedSegment()) {
    // The figures are recomputed each time the page is shown, and adding is disabled on every page
    // except the list.
    case 1:
        listeEmployeursPourCumulsChange();
        leftView_->setCurrentWidget(statsView_);
        setAddEnabled(false);
        break;
    case 2:
        // The pie is rebuilt only when the list has been reread since the last drawing.
        if (!camembertAJour_)
            afficheLeCamembert();
        leftView_->setCurrentWidget(graphView_);
        setAddEnabled(false);
        break;
    default:
        leftView_->setCurrentWidget(mainView_);
        setAddEnabled(true);
        break;
    }
}

const QList<EmployerListRow> &EmployersViewController::dataSourceEmployeurs() const { return modele_->rows(); }

void EmployersViewController::employeursListeLesEmployeurs()
{
    // Read before the reread so that a selection the reread clears can be reported below.
    const bool selectionAvant = employeursListe_->selectionModel()->hasSelection();
    if (hasFile()) {
        modele_->setRows(employeurs::listeLesEmployeurs(file()));
        dsGraph_ = employeurs::donneesDuCamembert(file());
        // Drawing sixty slices costs more than reading them: the chart is redrawn when it is shown.
        camembertAJour_ = false;
        // When the chart page is already on screen, it is drawn now instead of later.
        if (leftView_->currentWidget() == graphView_)
            afficheLeCamembert();
    }
    // The saved order applies even without a dossier, and the header shows its first key.
    const prefs::SortDescriptors ordre = prefs::readSort(cleOrdre);
    modele_->trie(ordre);
    afficheIndicateurDeTri(ordre);
    {
        // The selection emptied is seen once, below, as the form's one question.
        const QScopedValueRollback<bool> ignore(selectionIgnoree_, true);
        employeursListe_->clearSelection();
    }
    // A selection that existed is gone: as any change of selection, it closes the form.
    if (selectionAvant)
        selectionChangee();
}

void EmployersViewController::listeEmployeursPourCumulsChange()
{
    // With no dossier or no employer, the grid stays as it was.
    if (!hasFile() || Functions::recordsIn(QStringLiteral("employeurs"), file()) == 0)
        return;
    // The employer the pop-up names, as the report names it: the pop-up shows one item per name.
    const int id = Functions::retrouveEmployeurId(listeEmployeursPourCumuls_->currentText(), file());
    // The figures and their dossier are stored together, so prepare can tell whether they may be
    // reread.
    dataSourceEmployeursStats_ = employeurs::grilleDesCumuls(employeurs::cumulsPour(file(), id));
    dossierDesCumuls_ = file();
    afficheLaGrilleDesCumuls();
}

// Figures count as computed when the grid has rows and its first row carries an amount.
bool EmployersViewController::cumulsCalcules() const
{
    return !dataSourceEmployeursStats_.isEmpty() && dataSourceEmployeursStats_.first().amount.has_value();
}

void EmployersViewController::afficheIndicateurDeTri(const prefs::SortDescriptors &ordre)
{
    // Only the first sort key is shown. No order, or a key no longer among the columns, removes
    // the indicator with section -1.
    const int colonne = ordre.isEmpty() ? -1 : int(EmployeursModele::colonnes().indexOf(ordre.first().key));
    if (colonne >= 0)
        employeursListe_->horizontalHeader()->setSortIndicator(
            colonne, ordre.first().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    else
        employeursListe_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

// Rewrites all four rows each time. Rows past the end of the data read as default-constructed
// records through value().
void EmployersViewController::afficheLaGrilleDesCumuls()
{
    QFont gras = font();
    gras.setBold(true);
    gras.setPointSize(12);
    for (int ligne = 0; ligne < 4; ++ligne) {
        const LabelAmountRecord cumul = dataSourceEmployeursStats_.value(ligne);
        QString montant = QStringLiteral("");
        // Counts are shown as whole numbers, truncated (12.0 shows "12"); other amounts are shown
        // in euros.
        if (cumul.amount)
            montant = cumul.entier ? QString::number(qint64(*cumul.amount)) : Functions::montantEnEuros(*cumul.amount);
        auto *libelle = new QTableWidgetItem(cumul.label);
        libelle->setFont(gras);
        libelle->setForeground(QColor(Qt::gray));
        auto *valeur = new QTableWidgetItem(montant);
        valeur->setForeground(QColor(Qt::gray));
        valeur->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        employeursListeCumulsStats_->setItem(ligne, 0, libelle);
        employeursListeCumulsStats_->setItem(ligne, 1, valeur);
    }
}

// Marks the chart as up to date before drawing. Only the slices that trancheVisible accepts are
// drawn, each with no colour of its own.
void EmployersViewController::afficheLeCamembert()
{
    camembertAJour_ = true;
    QList<PieSlice> tranches;
    for (const LabelAmountRecord &tranche : dsGraph_)
        if (employeurs::trancheVisible(tranche))
            tranches.append({tranche.label, *tranche.amount, QColor()});
    pieChart_->setSlices(tranches);
}

// A click puts the column first in the saved order, removes it from its old place, and keeps at
// most three keys. A column that was not first starts ascending; clicking the first column flips
// its direction. Example: [A ascending, B descending] and a click on B gives [B ascending, A
// ascending].
void EmployersViewController::ordreChange(int colonne)
{
    const QString cle = EmployeursModele::colonnes().value(colonne);
    // A section past the key list gives an empty key, and nothing changes.
    if (cle.isEmpty())
        return;
    prefs::SortDescriptors ordre = prefs::readSort(cleOrdre);
    const bool croissant = ordre.isEmpty() || ordre.first().key != cle || !ordre.first().ascending;
    ordre.removeIf([&](const prefs::SortDescriptor &d) { return d.key == cle; });
    ordre.prepend({cle, croissant});
    while (ordre.size() > 3)
        ordre.removeLast();
    prefs::writeSort(cleOrdre, ordre);
    // Only the order changes: the open form keeps what was typed, the employer shown stays selected.
    const QModelIndexList selection = employeursListe_->selectionModel()->selectedRows();
    const EmployerListRow *selectionne = selection.isEmpty() ? nullptr : modele_->row(selection.first().row());
    const int id = selectionne ? selectionne->id : -1;
    modele_->trie(ordre);
    afficheIndicateurDeTri(ordre);
    if (id >= 0) {
        const QScopedValueRollback<bool> ignore(selectionIgnoree_, true);
        employeursListe_->selectRow(modele_->rowOfId(id));
    }
}

// ---------------------------------------------------------------- selection

bool EmployersViewController::selectionneEmployeur(int id)
{
    // Returns false when the id is not among the listed rows. Selecting goes through the normal
    // handler, so the employer is loaded after any unsaved typing has been asked about.
    const int ligne = modele_->rowOfId(id);
    if (ligne < 0)
        return false;
    employeursListe_->selectRow(ligne);
    return true;
}

// Returns false only when the user stays on the form, which tells the selection handler to stop.
// With no dossier, or a row that does not exist, it loads nothing and returns true.
bool EmployersViewController::chargeLaLigne(int ligne)
{
    if (!hasFile() || !modele_->row(ligne))
        return true;
    // The row's employer takes the form's place: what was typed in it is asked about first.
    const EmployerListRow *row = modele_->row(saisie_->prendLaLigne(ligne));
    if (!row)
        return false;
    // A form opened for a new employer is closed without clearing the selection that was just
    // made.
    if (etatEditionDonnees_ == FormHeader::Ajout)
        annuleModeEdition(false);
    idLigneSelectionneeEmployeurs_ = row->id;
    formulaire_->remplitDepuis(
        *row, row->contratModeleId != 0 ? ContratsModeles(file()).retrouveLibelleFromId(row->contratModeleId) : QString());
    // Employer 1 cannot be deleted: its button is disabled here, and employeursSupprimer also
    // requires an id above 1.
    employeursBttnSupprimer_->setEnabled(row->id != 1);
    geolocalisation();
    saisie_->retiens(row->id);
    return true;
}

bool EmployersViewController::confirmLeave(Leave) { return saisie_->confirmeDepart(); }

void EmployersViewController::selectionChangee()
{
    // Counts selected rows, not selected cells.
    const int lignes = int(employeursListe_->selectionModel()->selectedRows().size());
    if (lignes == 0) {
        employeursBttnSupprimer_->hide();
        // The user who stays on what was typed keeps the form open.
        if ((!etatEditionDonnees_.isEmpty() || !isRightViewCollapsed()) && saisie_->confirmeDepart())
            annuleModeEdition();
        editBttn_->hide();
        mapsButton_->setEnabled(false);
        mapsButton_->setStyle(QStringLiteral("Disabled"));
    } else {
        employeursBttnSupprimer_->show();
        // Modifier shows only when exactly one row is selected, which is what edit() requires.
        editBttn_->setVisible(lignes == 1);
        mapsButton_->setEnabled(true);
        mapsButton_->setStyle(QStringLiteral("Default"));
    }
}

// Every column except Conventionne opens the row for editing through edit().
void EmployersViewController::doubleClicSur(int ligne, const QString &colonne)
{
    const EmployerListRow *row = modele_->row(ligne);
    if (!row)
        return;
    if (colonne != colonneConventionne) {
        edit();
        return;
    }
    // The flag written, the list is read again and the form closes: what was typed in it is asked about first.
    if (!hasFile() || !saisie_->confirmeDepart())
        return;
    const int id = row->id;
    // Toggles the flag: 1 becomes 0, and any other value, 0 included, becomes 1.
    const int flag = row->conventionne != 1 ? 1 : 0;
    Employeurs record(file());
    // Even after a failed write the form closes and the list is reread, so the list shows what is
    // actually stored.
    if (!record.enregistreLesCochesPourId(id, flag))
        alerte(QStringLiteral("Employeurs"), messagesdossier::echecEcriture(file()));
    annuleModeEdition();
    employeursListeLesEmployeurs();
}

// ---------------------------------------------------------------- the form

bool EmployersViewController::isRightViewCollapsed() const { return formulaire_->isHidden(); }

void EmployersViewController::collapseRightView() { formulaire_->hide(); }

void EmployersViewController::uncollapseRightView() { formulaire_->show(); }

// Opening the form starts a new employer; closing it drops what was typed without asking.
void EmployersViewController::toggleRightView(QObject *)
{
    if (isRightViewCollapsed()) {
        uncollapseRightView();
        annuleModeEdition();
        basculeEnModeEditionFrom(false);
    } else {
        collapseRightView();
        annuleModeEdition();
    }
}

// With depuisLaListe true, the loaded employer is edited (Modif); with false, a new employer is
// started (Ajout) with fresh values and a blank map if one exists.
void EmployersViewController::basculeEnModeEditionFrom(bool depuisLaListe)
{
    // Collapsing and then uncollapsing always ends with the form shown.
    collapseRightView();
    uncollapseRightView();
    setAddCancels(true);
    if (!depuisLaListe) {
        etatEditionDonnees_ = FormHeader::Ajout;
        // A new employer takes nothing of the one seen before.
        formulaire_->prendLesValeursDUnNouvelEmployeur(QualiteParDefaut);
        if (formulaire_->aUneCarte())
            formulaire_->carte()->afficheCarteVierge(cartes::configurationDesPreferences());
    } else {
        etatEditionDonnees_ = FormHeader::Modif;
    }
    formulaire_->panelHeader()->setEditState(etatEditionDonnees_);
    formulaire_->employeursBttnValider()->show();
    employeursBttnSupprimer_->hide();
    editBttn_->hide();
    formulaire_->employeursNom()->setFocus();
    formulaire_->tabs()->setCurrentIndex(0);
    formulaire_->rightScrollView()->verticalScrollBar()->setValue(0);
    // A new employer has no id, so the helper is given none.
    saisie_->retiens(depuisLaListe ? std::optional<qint64>(idLigneSelectionneeEmployeurs_) : std::nullopt);
}

// With videLaSelection false, the selection and row buttons are left alone; chargeLaLigne needs
// this when it closes a new-employer form for the row just clicked.
void EmployersViewController::annuleModeEdition(bool videLaSelection)
{
    setAddCancels(false);
    collapseRightView();
    // An empty state means closed, and add and enregistreSansAttendre save nothing in that state.
    etatEditionDonnees_ = QStringLiteral("");
    formulaire_->panelHeader()->setEditState(etatEditionDonnees_);
    formulaire_->videCoordonnees();
    if (videLaSelection) {
        // The view repaints the rows it deselects; the screen's own reaction is this very reset.
        const QScopedValueRollback<bool> ignore(selectionIgnoree_, true);
        employeursListe_->clearSelection();
        employeursBttnSupprimer_->hide();
        editBttn_->hide();
        mapsButton_->setEnabled(false);
        mapsButton_->setStyle(QStringLiteral("Disabled"));
    }
    // Closed, the form has given the keyboard to the list.
}

void EmployersViewController::edit()
{
    if (employeursListe_->selectionModel()->selectedRows().size() == 1)
        basculeEnModeEditionFrom(true);
}

// The tick box is allowed only when the dossier has templates, and the pop-up is then enabled or
// disabled with it. With no template or no dossier, the box is unticked, the pop-up disabled and
// the user told.
void EmployersViewController::employeursAssocierContratClick()
{
    const int modeles = hasFile() ? ContratsModeles(file()).compteLesContratsModeles() : 0;
    QCheckBox *caseModele = formulaire_->employeursAssocierContrat();
    if (modeles > 0) {
        employeursPopUpContratModele()->setEnabled(caseModele->isChecked());
        return;
    }
    caseModele->setChecked(false);
    employeursPopUpContratModele()->setEnabled(false);
    alerte(QStringLiteral("Associer un modèle de contrat"), QStringLiteral("Il n'existe aucun modèle."));
}

void EmployersViewController::afficheFenetreContratsModeles()
{
    // Not its delegate: the form's template pop-up follows at the next showing of the tab.
    ContractsModelsManagementWindowController *fenetre = ContractsModelsManagementWindowController::shared();
    closesWithDossier(fenetre);
    fenetre->setFile(hasFile() ? file() : QString());
    fenetre->showWindow(window());
}

ContractsModelsManagementWindowController *EmployersViewController::modelsWindow() const
{
    return ContractsModelsManagementWindowController::existing();
}

// Returns the form's record. Through the two outputs it gives the position already stored for the
// selected employer when modifying, and 0 and 0 for a new employer or an id that is not listed.
FicheEmployeur EmployersViewController::ficheAEnregistrer(double &latitudeConnue, double &longitudeConnue) const
{
    latitudeConnue = 0;
    longitudeConnue = 0;
    if (etatEditionDonnees_ == FormHeader::Modif) {
        if (const EmployerListRow *row = modele_->row(modele_->rowOfId(idLigneSelectionneeEmployeurs_))) {
            latitudeConnue = row->latitude;
            longitudeConnue = row->longitude;
        }
    }
    FicheEmployeur fiche = formulaire_->fiche();
    // The pop-up shows one item per template name: the template saved is the first of that name.
    if (fiche.contratModeleId) {
        QComboBox *modeles = employeursPopUpContratModele();
        // A pop-up with no current item (-1) gives 0, meaning no template.
        fiche.contratModeleId =
            modeles->currentIndex() < 0 ? 0 : ContratsModeles(file()).retrouveIdContratsModele(modeles->currentText());
    }
    return fiche;
}

// The save button's path. Only one save runs at a time, and only in Ajout or Modif. With no map
// view there are no coordinates to read, so it saves at once with the known position; otherwise it
// waits for litCoordonnees.
void EmployersViewController::add()
{
    if (!hasFile()) {
        alerte(employeurs::titreGestion, employeurs::messageAucunFichier);
        return;
    }
    if (enregistrementEnCours_)
        return;
    // State and id are taken now, because the map may answer after the form has moved on.
    const QString etat = etatEditionDonnees_;
    if (etat != FormHeader::Ajout && etat != FormHeader::Modif)
        return;
    const int id = idLigneSelectionneeEmployeurs_;
    double latitudeConnue = 0, longitudeConnue = 0;
    const FicheEmployeur fiche = ficheAEnregistrer(latitudeConnue, longitudeConnue);
    if (!formulaire_->aUneCarte()) {
        termineEnregistrement(etat, id, fiche, std::nullopt, std::nullopt, latitudeConnue, longitudeConnue);
        return;
    }
    // The page answers later: one save at a time, finished when it does.
    enregistrementEnCours_ = true;
    // The button stays disabled while waiting and is re-enabled in the callback whatever the
    // outcome.
    formulaire_->employeursBttnValider()->setEnabled(false);
    const QString dossier = file();
    // The map, a child of the screen, answers what is pending as it goes: not
    // to a screen whose destruction has begun.
    const Entier<EmployersViewController> garde(this);
    // Everything the save needs is captured by value. The screen is reached only through garde,
    // and its pointer is checked for null before use.
    formulaire_->carte()->litCoordonnees(
        [garde, dossier, etat, id, fiche, latitudeConnue, longitudeConnue](std::optional<double> latitude,
                                                                           std::optional<double> longitude) {
            EmployersViewController *ecran = garde.get();
            if (!ecran)
                return;
            ecran->enregistrementEnCours_ = false;
            ecran->formulaire_->employeursBttnValider()->setEnabled(true);
            // The dossier closed or changed meanwhile: the form that was typed for it is gone.
            if (ecran->file() != dossier || !ecran->hasFile())
                return;
            ecran->termineEnregistrement(etat, id, fiche, latitude, longitude, latitudeConnue, longitudeConnue);
        });
}

// The save used by the SaisieEnCours helper. It never waits for the map and keeps the known
// position. It returns true when there is nothing to save or a save is already waiting, false when
// there is no dossier, and otherwise what termineEnregistrement returns.
bool EmployersViewController::enregistreSansAttendre()
{
    if (!hasFile()) {
        alerte(employeurs::titreGestion, employeurs::messageAucunFichier);
        return false;
    }
    // A save already waits for the map page: it finishes by itself.
    if (enregistrementEnCours_)
        return true;
    const QString etat = etatEditionDonnees_;
    if (etat != FormHeader::Ajout && etat != FormHeader::Modif)
        return true;
    double latitudeConnue = 0, longitudeConnue = 0;
    const FicheEmployeur fiche = ficheAEnregistrer(latitudeConnue, longitudeConnue);
    return termineEnregistrement(etat, idLigneSelectionneeEmployeurs_, fiche, std::nullopt, std::nullopt,
                                 latitudeConnue, longitudeConnue);
}

bool EmployersViewController::termineEnregistrement(const QString &etat, int id, FicheEmployeur fiche,
                                            std::optional<double> latitude, std::optional<double> longitude,
                                            double latitudeConnue, double longitudeConnue)
{
    // A page that found no position keeps the one already known.
    if (latitude && longitude) {
        fiche.latitude = *latitude;
        fiche.longitude = *longitude;
    } else {
        // A latitude alone, or a longitude alone, is not enough: the known pair is kept instead.
        fiche.latitude = latitudeConnue;
        fiche.longitude = longitudeConnue;
    }
    // The form's save, whether it waited for the map page or not.
    return saisie_->enregistre([&] {
        const employeurs::ResultatEnregistrement resultat =
            etat == FormHeader::Ajout ? employeurs::ajoute(file(), fiche) : employeurs::modifie(file(), id, fiche);
        if (!resultat.enregistre()) {
            alerte(employeurs::titreGestion, resultat.message);
            return false;
        }
        // After a successful write, the list is reread and the form closed, both inside the
        // helper's save.
        employeursListeLesEmployeurs();
        annuleModeEdition();
        return true;
    });
}

void EmployersViewController::showRemovePopOver()
{
    // The delete runs only if the pop-over is confirmed.
    removePopOver_->ask(employeursBttnSupprimer_, [this] { employeursSupprimer(); });
}

void EmployersViewController::employeursSupprimer()
{
    const int id = idLigneSelectionneeEmployeurs_;
    // Employer 1 and ids of 0 or below are never deleted, but the list is still reread and the
    // pop-over hidden.
    if (hasFile() && id > 1) {
        const int contrats = employeurs::nombreDeContrats(file(), id);
        if (contrats == 0) {
            // The last argument is false when the employer has no contracts; it is true only after
            // the user chose "Tout".
            if (employeurs::supprime(file(), id, false).supprime())
                annuleModeEdition();
            else
                alerte(employeurs::titreSuppressionEchouee, messagesdossier::echecEcriture(file()));
        } else {
            // The answer that keeps the contracts is the default: Return deletes nothing.
            const bool tout = Presenter::current().questionDefaultNo(
                employeurs::titreVerification,
                employeurs::questionContratsAttribues(contrats, employeurs::nombreDeFraisLies(file(), id)),
                QStringLiteral("Tout"), QStringLiteral("Rien"), window());
            // "Rien" deletes nothing and shows nothing.
            if (tout && !employeurs::supprime(file(), id, true).supprime())
                alerte(employeurs::titreSuppressionEchouee, messagesdossier::echecEcriture(file()));
        }
    }
    employeursListeLesEmployeurs();
    removePopOver_->hide();
}

// ---------------------------------------------------------------- printing

void EmployersViewController::composeRapport(TextView &view) const
{
    // Gathers what the report prints: the two section choices from the print menu's preferences,
    // the figures as shown, the name in the pop-up, and the listed rows in their sort order.
    RapportEmployeurs rapport;
    rapport.ligneSelectionnee = employeursListe_->selectionModel()->hasSelection();
    rapport.imprimeCumuls = prefs::readBool(QStringLiteral("Employeurs_ImpressionsCumuls"));
    rapport.imprimeListe = prefs::readBool(QStringLiteral("Employeurs_ImpressionsListe"));
    rapport.employeurDesCumuls = listeEmployeursPourCumuls_->currentText();
    rapport.cumuls = dataSourceEmployeursStats_;
    rapport.employeurs = modele_->rows();
    employeurs::composeRapport(view, rapport);
}

void EmployersViewController::generatePdf()
{
    if (!hasFile()) {
        alerte(QStringLiteral("Gestion des PDF"), employeurs::messageAucunFichier);
        return;
    }
    TextView view;
    composeRapport(view);
    // The print job is titled from the screen's name and today's date.
    reportprinter::print(*view.document(), reportprinter::jobTitle(QStringLiteral("Employeurs"), today()), window());
}

// ---------------------------------------------------------------- import

void EmployersViewController::employeursImporter()
{
    if (!hasFile()) {
        alerte(employeurs::titreImport, employeurs::messageAucunFichier);
        return;
    }
    // Starts in the folder stored in preferences and offers nv3 and tm4 files; a cancelled choice
    // gives an empty path and stops here.
    const QString source = Presenter::current().openFile(QStringLiteral("Importer les employeurs d'un autre dossier"),
                                                          prefs::readText(QStringLiteral("prefsStockage")),
                                                          {QStringLiteral("nv3"), QStringLiteral("tm4")}, window());
    if (source.isEmpty())
        return;
    importationDepuis(source);
    employeursListeLesEmployeurs();
}

void EmployersViewController::importationDepuis(const QString &source)
{
    ResultatImport resultat = employeurs::importationDepuis(file(), source);
    // The password is asked for only once, and the second result's message is shown whatever it
    // says. Cancelling the prompt shows no message at all.
    if (resultat.statut == ResultatImport::MotDePasseDemande) {
        const std::optional<QString> motDePasse =
            Presenter::current().askPassword(employeurs::titreImport, resultat.message, window());
        if (!motDePasse)
            return;
        resultat = employeurs::importationDepuis(file(), source, *motDePasse);
    }
    alerte(employeurs::titreImport, resultat.message);
}

// ---------------------------------------------------------------- map

void EmployersViewController::geolocalisation()
{
    const ConfigurationCarte configuration = cartes::configurationDesPreferences();
    // Without settings the web engine is not started for nothing: the map tab says so when shown.
    if (!configuration.estConfiguree() && !formulaire_->aUneCarte())
        return;
    // carte() creates the view if it does not exist yet, so a configured map, or a map already
    // made, geocodes the typed address.
    formulaire_->carte()->afficheGeocodage(
        configuration, cartes::adresseComplete(formulaire_->employeursAdresse()->text(),
                                               formulaire_->employeursCodePostal()->text(),
                                               formulaire_->employeursCommune()->text()));
}

MapsWindowController *EmployersViewController::mapsWindow() const { return mapsWindow_; }

void EmployersViewController::afficherSurLaCarte()
{
    formulaire_->carte();  // made before the tab shows, so that the address typed is the one geocoded
    formulaire_->tabs()->setCurrentIndex(EmployeurFormulaire::OngletCarte);
    geolocalisation();
}

// Opens the route window at the map's coordinates. Without a map view it uses 0,0, and a missing
// coordinate also reads as 0.
void EmployersViewController::showMapsWindow()
{
    const QString destination = cartes::adresseComplete(formulaire_->employeursAdresse()->text(),
                                                        formulaire_->employeursCodePostal()->text(),
                                                        formulaire_->employeursCommune()->text());
    const Entier<EmployersViewController> garde(this);
    auto ouvre = [garde, destination](double latitude, double longitude) {
        EmployersViewController *ecran = garde.get();
        if (!ecran)
            return;
        // The window is made once and kept, parented to the screen and tied to the dossier's
        // closing.
        if (!ecran->mapsWindow_) {
            ecran->mapsWindow_ = new MapsWindowController(ecran);
            ecran->closesWithDossier(ecran->mapsWindow_);
        }
        MapsWindowController *fenetre = ecran->mapsWindow_;
        fenetre->setLatitude(latitude);
        fenetre->setLongitude(longitude);
        fenetre->setFile(ecran->file());
        // The home address is set only when a dossier is open; the destination is the form's
        // address as it was when the button was clicked.
        if (ecran->hasFile())
            fenetre->setAdresseDomicile(Functions::retrouveAdresseUtilisateurFromFile(ecran->file()));
        fenetre->setAdresseDestination(destination);
        fenetre->present(ecran->window());
    };
    if (!formulaire_->aUneCarte()) {
        ouvre(0, 0);
        return;
    }
    formulaire_->carte()->litCoordonnees([ouvre](std::optional<double> latitude, std::optional<double> longitude) {
        ouvre(latitude.value_or(0), longitude.value_or(0));
    });
}

void EmployersViewController::alerte(const QString &titre, const QString &message)
{
    Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), 0, window());
}
