/*
 * Runs the expenses screen: a top bar of period and category filters, a left pane that switches
 * between the list, the totals by category and employer, and two pie charts, and a side form whose
 * edits `saisie_` guards. `prepare` restores the switches, filter, period and sort orders from
 * preferences. Then `listItems` and `listByCategoryAndEmployer` read rows from `NotesDeFrais`
 * through `filtres()`, sort them by the saved descriptors and fill the grids, and `showPies` draws
 * from what those grids and `parEmployeur_` hold. Each filter control writes its preference and
 * then relists. The categories window is made on first use, follows the screen's dossier and calls
 * back `updateCategoriesLists`.
 */
#include "taxes/ui/ChargesViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/FormRows.h"
#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/CheckImages.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/ReportPrinter.h"
#include "taxes/FichierLie.h"
#include "taxes/Frais.h"
#include "taxes/Messages.h"
#include "taxes/Montants.h"
#include "taxes/TriLignes.h"
#include "taxes/ui/ChargesHabillage.h"
#include "taxes/ui/GrilleLignes.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

using namespace taxesui;
using namespace fraisui;

namespace {

// Stores the period combo's index, which `prepare` reads back and clamps to the combo's range.
const QString kDatesTri = QStringLiteral("fraisDatesTri");
// Stores the category filter switch as 1 or 0; `generatePdf` hands this same stored value to the
// report.
const QString kTous = QStringLiteral("fraisTous");
// Stores the filtered category's id, written only when that id is 1 or more.
const QString kCategorie = QStringLiteral("fraisCategorie");
// Stores the orphans switch as 1 or 0.
const QString kOrphelins = QStringLiteral("ChargesOrphansState");
// Stores the sort descriptors of the list grid; `listItems` reapplies them each time it reads the
// rows again.
const QString kTriListe = QStringLiteral("gridChargesSortOrder");
const QString kTriTotaux = QStringLiteral("gridChargesTotalSortOrder");
const QString kTriEmployeurs = QStringLiteral("gridChargesEmployersSortOrder");
// Width preference keys in the list's column order, so entry i is column i and entry 4 is the
// note. The seventh column, "Remboursé", has no key here.
const QStringList kColonnesLargeurs = {QStringLiteral("Frais_Col_Date"),    QStringLiteral("Frais_Col_Categorie"),
                                       QStringLiteral("Frais_Col_Montant"), QStringLiteral("Frais_Col_Unite"),
                                       QStringLiteral("Frais_Col_Note"),    QStringLiteral("Frais_Col_Fichier")};
// Balanced widths paired by index with `kColonnesLargeurs`; `applyColumnWidths` indexes this list
// by the size of the other one, so the two must keep the same length.
const QList<int> kLargeursEquilibrees = {107, 115, 100, 64, 572, 50};

// Amounts, distances and totals in the colour the user chose, whatever their sign.
QColor couleurMontants()
{
    // Falls back to a fixed purple when no colour is stored or the stored one is invalid.
    const QColor stored = prefs::readColour(QStringLiteral("couleursMontantsNegatifs"));
    return stored.isValid() ? stored : QColor(128, 0, 128);
}

QString nombre(const QVariantMap &row, const QString &key) { return Functions::nombre(row.value(key).toDouble(), 2); }

// Bold plain-text label used for the block headings of the statistics pane.
QLabel *titreDeBloc(const QString &text, QWidget *parent)
{
    QLabel *label = libelle(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Builds every part before wiring them. The print button, the date pickers and `list_` used
// further down exist only once `buildTopBar` and `buildListPane` have run, so these calls must
// keep their order.
ChargesViewController::ChargesViewController(QWidget *parent) : Screen(QStringLiteral("Frais"), true, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 8);
    layout->setSpacing(8);
    layout->addWidget(buildTopBar());

    // Neither side can collapse, and the zero-width handle leaves nothing to grab.
    mySplitView_ = new QSplitter(Qt::Horizontal, this);
    mySplitView_->setChildrenCollapsible(false);
    mySplitView_->setHandleWidth(0);
    // Page order is list, statistics, graphs. `switchBottomViews` uses the bottom segment number
    // as the page index, so this order must match the segment labels.
    leftView_ = new QStackedWidget(mySplitView_);
    leftView_->addWidget(buildListPane());
    leftView_->addWidget(buildStatsPane());
    leftView_->addWidget(buildGraphPane());
    formrows::sizedByShownPage(leftView_);
    rightView_ = buildForm();
    mySplitView_->addWidget(leftView_);
    mySplitView_->addWidget(rightView_);
    // The left pane takes all resizing; the form keeps its own width.
    mySplitView_->setStretchFactor(0, 1);
    mySplitView_->setStretchFactor(1, 0);
    // Only the screen opens and closes the panel: the divider never moves.
    mySplitView_->handle(1)->setEnabled(false);
    layout->addWidget(mySplitView_, 1);

    auto *bottom = new QHBoxLayout;
    bttnChoiceBottom_ = new SegmentedControl(this);
    bttnChoiceBottom_->setLabels({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    bttnChoiceBottom_->setSelectedSegment(0);
    bttnChoiceBottom_->setFixedWidth(330);
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] {
        // The form lies beside the list: the user who stays on it keeps the list.
        if (!saisie_->confirmeDepart()) {
            bttnChoiceBottom_->setSelectedSegment(0);
            return;
        }
        // Reached only once the form has nothing pending or the user agreed to leave it.
        switchBottomViews(bttnChoiceBottom_);
    });
    bottom->addStretch(1);
    bottom->addWidget(bttnChoiceBottom_);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // Each section is bound to a boolean preference key; `generatePdf` reads the same two keys, so
    // the strings must stay identical.
    printMenu_ = new PrintSectionsMenu(this);
    printMenu_->addSection(QStringLiteral("Filtres pour le tri"), QStringLiteral("Frais_ImpressionsFiltres"), 2);
    printMenu_->addSection(QStringLiteral("Liste des frais"), QStringLiteral("Frais_ImpressionsListe"), 3);
    connect(printMenu_, &PrintSectionsMenu::printRequested, this, [this] { generatePdf(printMenu_); });
    // The button only opens the menu; printing starts when the menu emits `printRequested`.
    connect(pdfBttn_, &QPushButton::clicked, this, [this] { printMenu_->popUpOver(pdfBttn_); });

    removePopOver_ = new DeletePopOver(this);

    // The pickers hold today's date until `prepare` brings the dossier's preferred dates.
    periodFrom_->setDate(today());
    periodTo_->setDate(today());
    // Column 3 starts with a neutral title; `listItems` replaces it with the one fitting the
    // current filters.
    list_->modele()->setTitre(3, QStringLiteral("Km/Euros"));
    // The form counts as being edited only while `etatEditionDonnees_` is non-empty and the side
    // panel is open. `confirmeDepart`, called before changing pane, leaving the screen or opening
    // the categories, relies on these four callbacks to save, read or cancel.
    saisie_ = std::make_unique<SaisieEnCours>(
        this, SaisieEnCours::Formulaire{titreFrais(), [this] { return !etatEditionDonnees_.isEmpty() && isRightViewOpen(); },
                                        [this] { return valeursDuFormulaire(); },
                                        [this] { return enregistreLeFormulaire(); }, [this] { cancelEditionMode(); }});
    // Maps a row number to its "Id Frais". A number past the end gives an empty map from
    // `QList::value`, hence -1. `retourALaLigne_` is the flag `listItems` raises while it refills
    // the grid.
    saisie_->suitLaListe(
        list_, [this](int rang) { return list_->lignes().value(rang).value(QStringLiteral("Id Frais"), -1).toLongLong(); },
        retourALaLigne_);
    lignes::rendLeClavierALaListe(rightView_, list_);
    // Starts with the panel closed, no edition under way, and the chart page matching segment 0.
    collapseRightView();
    cancelEditionMode();
    showHide(graphChoice_);
}

ChargesViewController::~ChargesViewController()
{
    // A picker that has the keyboard ends its editing as the window goes away,
    // when this screen is already half destroyed.
    periodFrom_->disconnect(this);
    periodTo_->disconnect(this);
    // The window is parented to the top-level window, not to this screen, so it is deleted here. A
    // null pointer, when it was never opened, makes the delete do nothing.
    delete categoriesWindow_;
}

QWidget *ChargesViewController::buildTopBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    period_ = new QComboBox(bar);
    // Index meaning, as `setPickers` uses it: 0 hides the dates, 1 and 2 take computed bounds, 3
    // lets the user type dates.
    period_->addItems(NotesDeFrais::periodes());
    // `activated` comes only from a user choice, so the `setCurrentIndex` calls in `prepare` do
    // not relist by themselves.
    connect(period_, &QComboBox::activated, this, [this] { periodHasChanged(period_); });
    periodFrom_ = new ChampDate(QStringLiteral("Du"), bar);
    periodTo_ = new ChampDate(QStringLiteral("au"), bar);
    // Both pickers share one handler, which saves both dates together.
    for (ChampDate *picker : {periodFrom_, periodTo_}) {
        connect(picker, &ChampDate::editingFinished, this, [this, picker] { dateHasChanged(picker); });
    }
    periodToLbl_ = libelle(QStringLiteral("au"), bar);
    play_ = new QPushButton(QStringLiteral("Afficher"), bar);
    // The button is visible only for the user-typed period, index 3; see `setPickers`.
    connect(play_, &QPushButton::clicked, this, [this] { periodListAndSaveDates(play_); });

    categoriesButton_ = new QPushButton(QStringLiteral("Catégories…"), bar);
    connect(categoriesButton_, &QPushButton::clicked, this, [this] { showCategories(categoriesButton_); });
    csvBttn_ = new QPushButton(QStringLiteral("Exporter…"), bar);
    csvBttn_->setToolTip(QStringLiteral("Exporte les frais au format CSV"));
    connect(csvBttn_, &QPushButton::clicked, this, [this] { exportCSV(csvBttn_); });
    pdfBttn_ = new QPushButton(QStringLiteral("Imprimer"), bar);

    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    for (QWidget *w : {static_cast<QWidget *>(period_), static_cast<QWidget *>(periodFrom_),
                       static_cast<QWidget *>(periodToLbl_), static_cast<QWidget *>(periodTo_),
                       static_cast<QWidget *>(play_)})
        first->addWidget(w);
    first->addStretch(1);
    for (QWidget *w : {categoriesButton_, csvBttn_, pdfBttn_})
        first->addWidget(w);
    layout->addLayout(first);

    // Toggling it calls `sort`, which enables the category combo, stores `kTous` and relists.
    isSorted_ = interrupteur(bar);
    connect(isSorted_, &RVSwitch::action, this, [this] { sort(isSorted_); });
    sortedCategory_ = new QComboBox(bar);
    sortedCategory_->setMinimumWidth(160);
    connect(sortedCategory_, &QComboBox::activated, this, [this] { sortedCategoryHasChanged(sortedCategory_); });
    orphans_ = interrupteur(bar);
    connect(orphans_, &RVSwitch::action, this, [this] { onlyOrphans(orphans_); });
    // Holds the euro total filled by `listByCategoryAndEmployer`; it stays empty when there is no
    // dossier.
    sortedAmount_ = libelle(QString(), bar);
    QFont bold = sortedAmount_->font();
    bold.setBold(true);
    sortedAmount_->setFont(bold);
    auto *second = new QHBoxLayout;
    second->setSpacing(8);
    second->addWidget(isSorted_);
    second->addWidget(libelle(QStringLiteral("Catégorie"), bar));
    second->addWidget(sortedCategory_);
    second->addSpacing(16);
    second->addWidget(orphans_);
    second->addWidget(libelle(QStringLiteral("Frais non liés à un contrat"), bar));
    second->addStretch(1);
    second->addWidget(libelle(QStringLiteral("Total de la période :"), bar));
    second->addWidget(sortedAmount_);
    layout->addLayout(second);
    return bar;
}

QWidget *ChargesViewController::buildListPane()
{
    list_ = new GrilleLignes(30, true);
    // Column keys must match the keys of the rows `NotesDeFrais::listItems` returns. "Id Frais" is
    // read from the rows but not shown. Column 4 is the note, matched by the stretch below and by
    // `kColonnesLargeurs`.
    list_->setColonnes(
        {ColonneGrille(QStringLiteral("Date"), QStringLiteral("Date"), 107),
         ColonneGrille(QStringLiteral("Categorie"), QStringLiteral("Catégorie"), 115),
         ColonneGrille(QStringLiteral("Montant"), QStringLiteral("Montant"), 100, Qt::AlignRight | Qt::AlignVCenter)
             .avecTexte([](const QVariantMap &r) { return nombre(r, QStringLiteral("Montant")); })
             .avecCouleur([](const QVariantMap &) { return couleurMontants(); }),
         ColonneGrille(QStringLiteral("KmOuEuro"), QStringLiteral("Km/Euros"), 64, Qt::AlignCenter),
         ColonneGrille(QStringLiteral("Note"), QStringLiteral("Note"), 572),
         ColonneGrille(QStringLiteral("Fichier"), QStringLiteral("Fichier"), 50)
             .avecTexte([](const QVariantMap &r) { return r.value(QStringLiteral("Fichier")).toString(); })
             .avecIcone([](const QVariantMap &r) {
                 // An empty path shows the minus image. Otherwise the theme's open-document icon
                 // is used, with the checked image when the theme lacks one.
                 return r.value(QStringLiteral("Fichier")).toString().isEmpty()
                            ? checkimages::icon(QStringLiteral("check_moins.png"))
                            : QIcon::fromTheme(QStringLiteral("document-open"),
                                               checkimages::icon(QStringLiteral("CHECKED")));
             }),
         ColonneGrille(QStringLiteral("Repaid"), QStringLiteral("Remboursé"), 84)
             .avecIcone([](const QVariantMap &r) {
                 // Any non-zero "Repaid", including a missing key read as 0 giving unchecked,
                 // picks the checked image.
                 return checkimages::icon(r.value(QStringLiteral("Repaid")).toInt() != 0 ? QStringLiteral("CHECKED")
                                                                                         : QStringLiteral("UNCHECKED"));
             })});
    // With the last section fixed, only the note column takes the spare width.
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // A header click re-sorts the rows already shown without reading the dossier again. It then
    // saves the order so that `listItems` applies it on the next reload.
    connect(list_, &GrilleLignes::triDemande, this, [this](const prefs::SortDescriptors &tri) {
        QList<QVariantMap> rows = list_->lignes();
        trilignes::trie(rows, tri);
        list_->setLignes(rows);
        prefs::writeSort(kTriListe, tri);
    });
    // Selection changes drive the form through `selectionChanged`.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChargesViewController::selectionChanged);
    // For every column, `edit` runs after whatever the cell itself did. A double click on
    // "Fichier" or "Remboursé" therefore also opens the form.
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        // Passes the column's key, not its title, so renaming a header does not change the
        // behaviour.
        cellDoubleClicked(index.row(), list_->modele()->colonnes().at(index.column()).cle);
        edit(list_);
    });

    auto *pane = new QWidget;
    // The grid was made without a parent; it is given to the pane here, before the layout places
    // it.
    list_->setParent(pane);
    editBttn_ = new QPushButton(QStringLiteral("Modifier"), pane);
    duplicateButton_ = new QPushButton(QStringLiteral("Dupliquer"), pane);
    delSelectedButton_ = new QPushButton(QStringLiteral("Supprimer"), pane);
    connect(editBttn_, &QPushButton::clicked, this, [this] { edit(editBttn_); });
    connect(duplicateButton_, &QPushButton::clicked, this, [this] { duplicate(duplicateButton_); });
    // Nothing is deleted until the pop-over's confirmation calls `deleteSelectedItems`.
    connect(delSelectedButton_, &QPushButton::clicked, this, [this] { showRemovePopOver(delSelectedButton_); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(editBttn_);
    buttons->addWidget(duplicateButton_);
    buttons->addWidget(delSelectedButton_);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    return pane;
}

QWidget *ChargesViewController::buildStatsPane()
{
    auto *pane = new QWidget;
    auto *grid = new QGridLayout(pane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    // Builds a right-aligned column in the amounts colour showing the key with two decimals. The
    // callers chain `avecTexte` for a euro or kilometre format.
    auto amount = [](const QString &key) {
        return ColonneGrille(key, QStringLiteral("Montant"), 120, Qt::AlignRight | Qt::AlignVCenter)
            .avecTexte([key](const QVariantMap &r) { return nombre(r, key); })
            .avecCouleur([](const QVariantMap &) { return couleurMontants(); });
    };
    // Totals by category, sortable, with their order kept under `kTriTotaux`.
    chargesTotalList_ = new GrilleLignes(17, true, pane);
    chargesTotalList_->setColonnes({ColonneGrille(QStringLiteral("Category"), QStringLiteral("Catégorie")),
                                    amount(QStringLiteral("Amount")).avecTexte([](const QVariantMap &r) {
                                        return Functions::montantEnEuros(r.value(QStringLiteral("Amount")).toDouble());
                                    })});
    connect(chargesTotalList_, &GrilleLignes::triDemande, this, [this](const prefs::SortDescriptors &tri) {
        QList<QVariantMap> rows = chargesTotalList_->lignes();
        trilignes::trie(rows, tri);
        chargesTotalList_->setLignes(rows);
        prefs::writeSort(kTriTotaux, tri);
    });
    // No sort request is connected here, so the kilometre rows keep the order `NotesDeFrais` gives
    // them.
    kmTotalList_ = new GrilleLignes(17, false, pane);
    kmTotalList_->setColonnes({ColonneGrille(QStringLiteral("Category"), QStringLiteral("Catégorie")),
                               amount(QStringLiteral("Amount")).avecTexte([](const QVariantMap &r) {
                                   return montants::monnaie(r.value(QStringLiteral("Amount")).toDouble(),
                                                            QStringLiteral("km"));
                               })});
    kmTotalList_->setFixedHeight(17 + 28);
    chargesEmployersList_ = new GrilleLignes(17, true, pane);
    // The employer grid shows the "km" and "depenses" keys under French titles; the key stays the
    // one the rows carry.
    ColonneGrille km = amount(QStringLiteral("km"));
    km.titre = QStringLiteral("Kilomètres");
    ColonneGrille depenses = amount(QStringLiteral("depenses")).avecTexte([](const QVariantMap &r) {
        return Functions::montantEnEuros(r.value(QStringLiteral("depenses")).toDouble());
    });
    depenses.titre = QStringLiteral("Dépenses");
    chargesEmployersList_->setColonnes({ColonneGrille(QStringLiteral("Company"), QStringLiteral("Employeur")), km, depenses});
    connect(chargesEmployersList_, &GrilleLignes::triDemande, this, [this](const prefs::SortDescriptors &tri) {
        QList<QVariantMap> rows = chargesEmployersList_->lignes();
        trilignes::trie(rows, tri);
        chargesEmployersList_->setLignes(rows);
        prefs::writeSort(kTriEmployeurs, tri);
    });
    // One row at a time in each totals grid.
    for (GrilleLignes *g : {chargesTotalList_, kmTotalList_, chargesEmployersList_})
        g->setSelectionMode(QAbstractItemView::SingleSelection);

    // The category totals span rows 1 to 3 of the left column. The right column holds kilometres
    // in row 1, a heading in row 2 and employers in row 3, and row 3 takes the spare height.
    grid->addWidget(titreDeBloc(QStringLiteral("Totaux par catégorie"), pane), 0, 0);
    grid->addWidget(chargesTotalList_, 1, 0, 3, 1);
    grid->addWidget(titreDeBloc(QStringLiteral("Kilométrage"), pane), 0, 1);
    grid->addWidget(kmTotalList_, 1, 1);
    grid->addWidget(titreDeBloc(QStringLiteral("Frais liés aux contrats, par employeur"), pane), 2, 1);
    grid->addWidget(chargesEmployersList_, 3, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return pane;
}

QWidget *ChargesViewController::buildGraphPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    // Segment 0 is the cumulative pie and segment 1 the employers pie, the same order as the pages
    // of `hostView_`.
    graphChoice_ = new SegmentedControl(pane);
    graphChoice_->setLabels({QStringLiteral("Cumuls"), QStringLiteral("Employeurs")});
    graphChoice_->setSelectedSegment(0);
    graphChoice_->setFixedWidth(240);
    connect(graphChoice_, &SegmentedControl::action, this, [this] { showHide(graphChoice_); });
    auto *choice = new QHBoxLayout;
    choice->addStretch(1);
    choice->addWidget(graphChoice_);
    choice->addStretch(1);
    layout->addLayout(choice);
    // Holds the two pies as pages; `showHide` picks the page from the segment.
    hostView_ = new QStackedWidget(pane);
    pieCumuls_ = new PieChart(hostView_);
    pieCumuls_->setObjectName(QStringLiteral("Cumuls"));
    pieEmployeurs_ = new PieChart(hostView_);
    pieEmployeurs_->setObjectName(QStringLiteral("Employeurs"));
    // Each slice named in white, on itself or, too narrow, beside the pie:
    // with no legend, a name is the only way to tell a slice.
    for (PieChart *pie : {pieCumuls_, pieEmployeurs_}) {
        pie->setLegendVisible(false);
        pie->setSliceLabelColour(Qt::white);
        pie->setLabelsBesideNarrowSlices(true);
    }
    hostView_->addWidget(pieCumuls_);
    hostView_->addWidget(pieEmployeurs_);
    layout->addWidget(hostView_, 1);
    return pane;
}

QStringList ChargesViewController::pdfReportNames() const
{
    // Report names this screen offers for dossier PDF reports; each one goes back to
    // `composePdfReport`.
    return {QStringLiteral("fraistous"), QStringLiteral("fraisperiode"), QStringLiteral("fraisannee")};
}

bool ChargesViewController::composePdfReport(const QString &reportName, const QString &path, TextView &view)
{
    // The report is composed for today's date, as the screen's own filters are.
    return NotesDeFrais::composeRapportDossierPdf(reportName, path, today(), view);
}

// ---- Showing the tab

void ChargesViewController::prepare(QObject *sender)
{
    // Order matters here. The categories are filled before the saved category id is selected. The
    // dates are set before `setPickers`, which overwrites them for periods 1 and 2. The sort
    // indicators and widths come before the rows are read.
    cancelEditionMode();
    showFirstBottomPane(sender);
    fillCategories();
    // The switches and the filter as last chosen, so that the report and the screen agree.
    isSorted_->setState(prefs::readInt(kTous) == 1);
    orphans_->setState(prefs::readInt(kOrphelins) == 1);
    // When the saved id is no longer in the list, the first category is taken. An empty combo
    // stays with no selection.
    if (!ComboBoxPopUp::selectId(sortedCategory_, prefs::readInt(kCategorie)) && sortedCategory_->count() > 0)
        sortedCategory_->setCurrentIndex(0);
    // The category combo can be used only while the filter switch is on.
    sortedCategory_->setEnabled(isSorted_->isOn());
    const int index = prefs::readInt(kDatesTri);
    // A stored index outside the combo's range falls back to 0.
    period_->setCurrentIndex(index >= 0 && index < period_->count() ? index : 0);
    if (hasFile()) {
        const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_debut"), file());
        const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_fin"), file());
        // A missing or invalid preferred date falls back to today.
        periodFrom_->setDate(debut.isValid() ? debut : today());
        periodTo_->setDate(fin.isValid() ? fin : today());
        setPickers(period_->currentIndex());
    } else {
        periodFrom_->setDate(today());
        periodTo_->setDate(today());
        // Without a dossier, the period is forced to 0 so the date pickers are hidden.
        period_->setCurrentIndex(0);
        setPickers(0);
    }
    for (GrilleLignes *g : {list_, chargesTotalList_, kmTotalList_, chargesEmployersList_})
        g->appliqueLignesVerticales();
    // `montreTri` only shows the saved order in the headers; the rows are sorted when `listItems`
    // and `listByCategoryAndEmployer` fill them.
    list_->montreTri(prefs::readSort(kTriListe));
    chargesTotalList_->montreTri(prefs::readSort(kTriTotaux));
    chargesEmployersList_->montreTri(prefs::readSort(kTriEmployeurs));
    printMenu_->refreshChecks();
    applyColumnWidths();
    // Cleared first, so the total is refilled only when `listByCategoryAndEmployer` finds a
    // dossier.
    sortedAmount_->clear();
    listItems();
    listByCategoryAndEmployer();
}

// Empties every grid and both pies. `parEmployeur_` is cleared too because `showPies` reads it,
// not the grid. The categories window then follows the dossier change.
void ChargesViewController::clearScreen()
{
    cancelEditionMode();
    category_->clear();
    sortedCategory_->clear();
    list_->setLignes({});
    list_->modele()->setTitre(3, QStringLiteral("Km/Euros"));
    chargesTotalList_->setLignes({});
    kmTotalList_->setLignes({});
    chargesEmployersList_->setLignes({});
    parEmployeur_.clear();
    sortedAmount_->clear();
    pieCumuls_->setSlices({});
    pieEmployeurs_->setSlices({});
    handFileToCategoriesWindow();
}

// The kind of leave is not looked at: any departure asks the form the same question.
bool ChargesViewController::confirmLeave(Leave) { return saisie_->confirmeDepart(); }

// After the base class takes the new context, the categories window is given the dossier it now
// names.
void ChargesViewController::updateContext(const ScreenContext &context)
{
    Screen::updateContext(context);
    handFileToCategoriesWindow();
}

// Without a window there is nothing to do. A window showing another dossier, or none, is closed
// with its add pop-over hidden, then given the new dossier, an empty string when there is none,
// and its list is read again even while it stays hidden.
void ChargesViewController::handFileToCategoriesWindow()
{
    if (!categoriesWindow_)
        return;
    const QString dossier = hasFile() ? file() : QString();
    if (categoriesWindow_->file() != dossier) {
        // A name typed for another dossier is not saved into this one.
        categoriesWindow_->addPopOver()->hide();
        categoriesWindow_->close();
    }
    categoriesWindow_->setFile(dossier);
    categoriesWindow_->listItems();
}

// Both combos get the same names with the category id as item data; without a dossier they stay
// empty.
void ChargesViewController::fillCategories()
{
    category_->clear();
    sortedCategory_->clear();
    if (!hasFile())
        return;
    for (const NotesDeFrais::Categorie &c : NotesDeFrais::categories(file())) {
        category_->addItem(c.nom, c.id);
        sortedCategory_->addItem(c.nom, c.id);
    }
}

// When balancing is asked, the balanced widths are also written back to the preferences, so later
// visits without balancing reopen at those widths. The note column is left to stretch. When the
// first key has never been stored as non-zero, neither branch runs and the widths given by
// `setColonnes` remain.
void ChargesViewController::applyColumnWidths()
{
    if (prefs::readBool(QStringLiteral("Prefs_Equilibrer_Colonnes"))) {
        for (int i = 0; i < kColonnesLargeurs.size(); ++i) {
            prefs::writeInt(kColonnesLargeurs.at(i), kLargeursEquilibrees.at(i));
            if (i != 4)
                list_->setColumnWidth(i, kLargeursEquilibrees.at(i));
        }
        // The note takes what the table has to spare.
        list_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    } else if (prefs::readInt(kColonnesLargeurs.first()) != 0) {
        // Only the note column follows the user's hand.
        for (int i = 0; i < kColonnesLargeurs.size(); ++i) {
            list_->horizontalHeader()->setSectionResizeMode(i, i == 4 ? QHeaderView::Interactive : QHeaderView::Fixed);
            list_->setColumnWidth(i, prefs::readInt(kColonnesLargeurs.at(i)));
        }
    }
}

// Returns six widths in `kColonnesLargeurs` order; the "Remboursé" column is not included.
QList<int> ChargesViewController::columnWidths() const
{
    QList<int> widths;
    for (int i = 0; i < kColonnesLargeurs.size(); ++i)
        widths.append(list_->columnWidth(i));
    return widths;
}

// Any edition is cancelled before the page changes. A segment out of range shows the list, and
// adding is allowed only on the list page or when no segment is selected.
void ChargesViewController::switchBottomViews(QObject *)
{
    cancelEditionMode();
    const int segment = bttnChoiceBottom_->selectedSegment();
    leftView_->setCurrentIndex(segment >= 0 && segment < leftView_->count() ? segment : 0);
    setAddEnabled(segment <= 0);
}

// The categories button is hidden once the left pane is 700 pixels wide or narrower.
void ChargesViewController::windowDidEndLiveResize() { categoriesButton_->setHidden(leftView_->width() <= 700); }

// ---- Filters and period

FiltresFrais ChargesViewController::filtres() const
{
    // Builds the filter set from the controls as they stand. A combo with no selection gives
    // period 0, and the category id comes from the filter combo's item data even when the switch
    // is off.
    FiltresFrais f;
    f.periode = qMax(0, period_->currentIndex());
    f.du = periodFrom_->date();
    f.au = periodTo_->date();
    f.filtreCategorie = isSorted_->isOn();
    f.categorie = int(ComboBoxPopUp::selectedIdOf(sortedCategory_));
    f.orphelins = orphans_->isOn();
    f.aujourdhui = today();
    return f;
}

// The play button is hidden unless index 3 shows it. Periods 1 and 2 take bounds computed by
// `NotesDeFrais` for that index, with an invalid bound becoming today, and lock the pickers.
// Period 3 reloads the preferred dates and unlocks them. Without a dossier, or for index 0, the
// dates are left as they are and only their visibility changes.
void ChargesViewController::setPickers(int index)
{
    play_->setVisible(false);
    if (hasFile()) {
        FiltresFrais f = filtres();
        f.periode = index;
        if (index == 1 || index == 2) {
            const BornesDePeriode bornes = NotesDeFrais::bornes(f, file());
            periodFrom_->setDate(bornes.du.isValid() ? bornes.du : today());
            periodTo_->setDate(bornes.au.isValid() ? bornes.au : today());
            periodFrom_->setEnabled(false);
            periodTo_->setEnabled(false);
        } else if (index == 3) {
            const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_debut"), file());
            const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_fin"), file());
            periodFrom_->setDate(debut.isValid() ? debut : today());
            periodTo_->setDate(fin.isValid() ? fin : today());
            periodFrom_->setEnabled(true);
            periodTo_->setEnabled(true);
            play_->setVisible(true);
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(periodFrom_), static_cast<QWidget *>(periodTo_),
                       static_cast<QWidget *>(periodToLbl_)})
        w->setVisible(index != 0);
}

void ChargesViewController::periodHasChanged(QObject *)
{
    // A field out of sight takes no keyboard: the pop-up keeps it.
    if (isRightViewOpen())
        date_->setFocus();
    // -1 (no choice) is read as period 0 before it is applied and saved.
    const int index = qMax(0, period_->currentIndex());
    setPickers(index);
    prefs::writeInt(kDatesTri, index);
    listItems();
    listByCategoryAndEmployer();
}

// Saves both dates as the dossier's preferred ones, then refreshes only the list. The totals
// follow when the play button calls `periodListAndSaveDates`.
void ChargesViewController::dateHasChanged(QObject *)
{
    if (!hasFile())
        return;
    Functions::enregistreDatePreferee(periodFrom_->date(), QStringLiteral("frais_debut"), file());
    Functions::enregistreDatePreferee(periodTo_->date(), QStringLiteral("frais_fin"), file());
    listItems();
}

// Invalid dates stop everything, so nothing is saved. Otherwise the dates are saved, the list is
// refreshed, then the totals and pies.
void ChargesViewController::periodListAndSaveDates(QObject *sender)
{
    if (!ChampDate::valables({periodFrom_, periodTo_}))
        return;
    if (!hasFile())
        return;
    dateHasChanged(sender);
    listByCategoryAndEmployer();
}

// Enables the combo only when there is a dossier, stores the switch as 1 or 0, and refreshes the
// list alone, not the totals.
void ChargesViewController::sort(QObject *)
{
    const bool on = isSorted_->isOn();
    if (hasFile())
        sortedCategory_->setEnabled(on);
    prefs::writeInt(kTous, on ? 1 : 0);
    listItems();
}

// An id below 1, with no category selected, leaves the stored choice as it was; the list is still
// refreshed.
void ChargesViewController::sortedCategoryHasChanged(QObject *)
{
    const qint64 id = ComboBoxPopUp::selectedIdOf(sortedCategory_);
    if (id >= 1)
        prefs::writeInt(kCategorie, int(id));
    listItems();
}

// Stores the orphans switch as 1 or 0 and refreshes the list alone.
void ChargesViewController::onlyOrphans(QObject *)
{
    prefs::writeInt(kOrphelins, orphans_->isOn() ? 1 : 0);
    listItems();
}

// ---- The list and the totals

void ChargesViewController::listItems()
{
    // Without a dossier, the unit column gets back its neutral title and the grid empties.
    if (!hasFile()) {
        list_->modele()->setTitre(3, QStringLiteral("Km/Euros"));
        list_->setLignes({});
        return;
    }
    const FiltresFrais f = filtres();
    QList<QVariantMap> rows = NotesDeFrais::listItems(file(), f);
    // The unit column's title depends on the same filters as the rows.
    list_->modele()->setTitre(3, NotesDeFrais::titreColonneUnite(f));
    // Rows come back in the dossier's order and take the last header sort before being shown.
    trilignes::trie(rows, prefs::readSort(kTriListe));
    {
        // The selection emptied is seen once, below, as the form's one question.
        const QScopedValueRollback<bool> retour(retourALaLigne_, true);
        list_->setLignes(rows);
    }
    // Called once after the refill, with the flag lowered again, so the form sees the new
    // selection state a single time.
    selectionChanged();
}

// Without a dossier, the totals and pies keep what they held.
void ChargesViewController::listByCategoryAndEmployer()
{
    if (!hasFile())
        return;
    const TotauxFrais totaux = NotesDeFrais::listByCategoryAndEmployer(file(), filtres());
    // Category rows are sorted for the grid; the kilometre rows are shown in the order they came.
    QList<QVariantMap> categories = totaux.parCategorie;
    trilignes::trie(categories, prefs::readSort(kTriTotaux));
    chargesTotalList_->setLignes(categories);
    sortedAmount_->setText(Functions::montantEnEuros(totaux.totalEuros));
    kmTotalList_->setLignes(totaux.kilometres);
    // Kept unsorted for the employers pie, while the grid gets a sorted copy.
    parEmployeur_ = totaux.parEmployeur;
    QList<QVariantMap> employeurs = totaux.parEmployeur;
    trilignes::trie(employeurs, prefs::readSort(kTriEmployeurs));
    chargesEmployersList_->setLignes(employeurs);
    showPies();
}

// The cumulative pie takes its slices from the category grid, in its sorted order. The employers
// pie takes them from `parEmployeur_`.
void ChargesViewController::showPies()
{
    QList<PieSlice> cumuls;
    for (const QVariantMap &row : chargesTotalList_->lignes())
        cumuls.append({row.value(QStringLiteral("Category")).toString(), row.value(QStringLiteral("Amount")).toDouble(), {}});
    pieCumuls_->setSlices(cumuls);
    QList<PieSlice> employeurs;
    for (const QVariantMap &row : parEmployeur_)
        employeurs.append({row.value(QStringLiteral("Company")).toString(), row.value(QStringLiteral("km")).toDouble(), {}});
    pieEmployeurs_->setSlices(employeurs);
}

// Segment 1 shows employers; any other value shows the cumulative pie.
void ChargesViewController::showHide(QObject *)
{
    const int segment = graphChoice_->selectedSegment();
    hostView_->setCurrentIndex(segment == 1 ? 1 : 0);
    // Both pies get half the host's height minus 100. For example, a height of 600 gives a radius
    // of 200, and a height under 200 gives a negative radius.
    const double radius = hostView_->height() / 2.0 - 100;
    pieCumuls_->setRadius(radius);
    pieEmployeurs_->setRadius(radius);
}

// A row outside the grid or no dossier ends here. A "Fichier" cell opens its file when its state
// allows it, or explains why not. A "Remboursé" cell toggles the stored flag.
void ChargesViewController::cellDoubleClicked(int row, const QString &column)
{
    if (!hasFile() || row < 0 || row >= list_->lignes().size())
        return;
    QVariantMap ligne = list_->lignes().at(row);
    if (column == QLatin1String("Fichier")) {
        const QString path = ligne.value(QStringLiteral("Fichier")).toString();
        if (path.isEmpty())
            return;
        const fichierlie::Etat etat = fichierlie::etat(path);
        if (etat == fichierlie::Etat::Ouvrable)
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        else
            alert(fichierlie::titre(), fichierlie::message(etat, path));
    } else if (column == QLatin1String("Repaid")) {
        Frais frais(file());
        // No value means the write failed; the alert is shown and the grid keeps its old state.
        const std::optional<int> flag = frais.basculeRembourse(ligne.value(QStringLiteral("Id Frais")).toLongLong());
        if (!flag) {
            alert(titreFrais(), messagestaxes::echecEcriture(file()));
            return;
        }
        // The same expense may come once per link: every row of it changes.
        QList<QVariantMap> rows = list_->lignes();
        for (QVariantMap &r : rows)
            if (r.value(QStringLiteral("Id Frais")) == ligne.value(QStringLiteral("Id Frais")))
                r.insert(QStringLiteral("Repaid"), *flag);
        const QList<int> selected = list_->lignesSelectionnees();
        list_->blockSignals(true);
        list_->modele()->setLignes(rows);
        for (int s : selected)
            list_->selectRow(s);
        list_->blockSignals(false);
    }
}

void ChargesViewController::alert(const QString &title, const QString &message)
{
    // Shows the alert over the top-level window with a single close button.
    Functions::alerteAvecTitre(title, message, messagestaxes::fermer(), QString(), 0, window());
}

void ChargesViewController::showRemovePopOver(QObject *)
{
    // The pop-over is anchored to the delete button; only its confirmation deletes.
    removePopOver_->ask(delSelectedButton_, [this] { deleteSelectedItems(removePopOver_); });
}

void ChargesViewController::deleteSelectedItems(QObject *)
{
    if (!hasFile())
        return;
    // The selected rows are copied before any deletion, so their data is still there for the
    // messages below.
    QList<QVariantMap> selected;
    for (int row : list_->lignesSelectionnees())
        selected.append(list_->lignes().at(row));
    Frais frais(file());
    for (const QVariantMap &ligne : selected) {
        switch (frais.supprimeFrais(ligne.value(QStringLiteral("Id Frais")).toLongLong())) {
        case Frais::Suppression::Supprime:
            break;
        case Frais::Suppression::LieAUnContrat: {
            // The sentence is the message; the title only names the screen.
            // In the row's own unit: a distance for the kilometres category.
            const double montant = ligne.value(QStringLiteral("Montant")).toDouble();
            // The value is shown in the row's own unit: kilometres when "KmOuEuro" is "km", euros
            // otherwise.
            const QString valeur = ligne.value(QStringLiteral("KmOuEuro")).toString() == QStringLiteral("km")
                                       ? Functions::nombre(montant) + QStringLiteral(" km")
                                       : Functions::montantEnEuros(montant);
            QString message = QStringLiteral("Cette note de frais est liée à un contrat. Elle ne peut pas être "
                                             "supprimée.\n\n%1 %2")
                                  .arg(ligne.value(QStringLiteral("Categorie")).toString(), valeur);
            // The note, when there is one, follows after a blank line.
            if (const QString note = ligne.value(QStringLiteral("Note")).toString(); !note.isEmpty())
                message += QStringLiteral("\n\n") + note;
            alert(titreFrais(), message);
            break;
        }
        case Frais::Suppression::Absent:
            break;
        case Frais::Suppression::Echec:
            // A failed write is reported once for each row that failed, and the loop goes on with
            // the rest.
            alert(titreFrais(), messagestaxes::echecEcriture(file()));
            break;
        }
    }
    // Both the list and the totals are read again, whatever each deletion returned.
    listItems();
    listByCategoryAndEmployer();
    removePopOver_->hide();
}

void ChargesViewController::showCategories(QObject *)
{
    // The form's pending edition must be resolved before the window opens, and it is then
    // cancelled.
    if (!saisie_->confirmeDepart())
        return;
    cancelEditionMode();
    // Made once, parented to the top-level window and tied to the dossier, then reused. The
    // destructor deletes it.
    if (!categoriesWindow_) {
        categoriesWindow_ = new FeesCategoryManagementWindowController(window());
        closesWithDossier(categoriesWindow_);
    }
    // Given the current dossier and this screen as delegate each time it opens, then raised,
    // focused and made to read its list again.
    categoriesWindow_->setFile(hasFile() ? file() : QString());
    categoriesWindow_->setDelegate(this);
    windowplacement::setLevel(*categoriesWindow_, windowplacement::FloatingLevel);
    windowplacement::centreOver(*categoriesWindow_, window());
    categoriesWindow_->show();
    categoriesWindow_->raise();
    categoriesWindow_->activateWindow();
    categoriesWindow_->listItems();
}

void ChargesViewController::updateCategoriesLists(const QString &name)
{
    // Remembers the form's category text before refilling, since `clear` loses it.
    const QString formerForm = category_->currentText();
    fillCategories();
    if (!ComboBoxPopUp::selectId(sortedCategory_, prefs::readInt(kCategorie)) && sortedCategory_->count() > 0)
        sortedCategory_->setCurrentIndex(0);
    // Selects the name just saved, or after a deletion (empty name) the previous one. When that
    // name is gone, the combo keeps the first item that refilling it selected.
    const int index = category_->findText(name.isEmpty() ? formerForm : name);
    if (index >= 0)
        category_->setCurrentIndex(index);
    // A category made from the open form is for the expense being typed: the
    // reloaded list must not close the form and drop what was entered.
    const bool garde = std::exchange(formulaireGardeAuRechargement_, true);
    listItems();
    formulaireGardeAuRechargement_ = garde;
    listByCategoryAndEmployer();
}

void ChargesViewController::exportCSV(QObject *)
{
    // Without a file delegate, nothing happens.
    if (filesProtocol *files = delegateFiles())
        files->showCSVExportAssistantForTag(1);
}

void ChargesViewController::generatePdf(QObject *)
{
    // With no dossier, the user is told and nothing is printed.
    if (!hasFile()) {
        alert(QStringLiteral("Gestion des PDF"), messagestaxes::aucunFichier());
        return;
    }
    SectionsRapportFrais sections;
    // Read from the same keys the print menu sets.
    sections.filtres = prefs::readBool(QStringLiteral("Frais_ImpressionsFiltres"));
    sections.liste = prefs::readBool(QStringLiteral("Frais_ImpressionsListe"));
    TextView view;
    // The report gets the rows exactly as the list shows them now, in their current order and
    // filter. The category name is passed even when the filter switch is off.
    NotesDeFrais::composeRapport(view, sections, filtres(), file(), prefs::readInt(kTous),
                                 sortedCategory_->currentText(), list_->lignes());
    // The print job's title names the screen and today's date.
    reportprinter::print(*view.document(), reportprinter::jobTitle(titreFrais(), today()), this);
}
