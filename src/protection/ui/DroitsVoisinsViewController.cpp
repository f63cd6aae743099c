/*
 * The neighbouring-rights screen keeps a list of payments received from collecting bodies, which
 * can be narrowed to one body, plus a totals grid with its grand total, a pie of those totals and
 * a side form to add, change or duplicate a payment. buildView creates the controls and wires each
 * one to the methods below. prepare refills the pop-ups, restores the body filter and re-reads the
 * list and totals from the dossier; clearScreen empties all of it. The form's state lives in
 * etatEditionDonnees_ (empty, add or change) and idSelectedLine_, and SaisieEnCours gets callbacks
 * to read, save and drop the form. Each write through droitsvoisins is followed by listItems and
 * stats.
 */
#include "protection/ui/DroitsVoisinsViewController.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"
#include "base/TextView.h"
#include "kit/FormRows.h"
#include "kit/WindowPlacement.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/Bars.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/ReportPrinter.h"
#include "protection/DroitsVoisins.h"
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "protection/ui/Habillage.h"
#include "protection/ui/Lignes.h"
#include "kit/forms/PopOvers.h"

#include <QChart>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The settings key holding the id of the body the filter keeps; restoreOrganismFilter and
// sortedOrganismHasChanged write it, and listItems reads it rather than the pop-up.
const QString CleFiltre = QStringLiteral("DvSortedOrganism");

} // namespace

DroitsVoisinsViewController::DroitsVoisinsViewController(QWidget *parent)
    : Screen(QStringLiteral("Droits Voisins"), true, parent)
{
    setObjectName(QStringLiteral("tabDroitsVoisins"));
    // buildView must run first: the SaisieEnCours below and rendLeClavierALaListe use list_ and
    // rightView_, which it creates.
    buildView();
    // The first callback reports an open entry only when an edit state is set and the form panel
    // is shown. The other three read the form's values, save it and drop it.
    saisie_ = std::make_unique<SaisieEnCours>(
        this, SaisieEnCours::Formulaire{QStringLiteral("Droits voisins"),
                                        [this] { return !etatEditionDonnees_.isEmpty() && !isRightViewCollapsed(); },
                                        [this] { return valeursDuFormulaire(); },
                                        [this] { return enregistreLeFormulaire(); },
                                        [this] { cancelEditionMode(); }});
    // The guard follows the list and identifies each row by its "Id" column, or -1 when absent.
    // retourALaLigne_ is handed over too; chargeLaLigne and selectionChanged do nothing while it
    // is set.
    saisie_->suitLaListe(
        list_, [this](int rang) { return dataSource_->ligne(rang).value(QStringLiteral("Id"), -1).toLongLong(); },
        retourALaLigne_);
    lignes::rendLeClavierALaListe(rightView_, list_);
    // Starts with the form closed, dated today, with a zero amount and the row buttons hidden.
    cancelEditionMode();
}

// Leaving the screen depends on the guard, which may ask about values typed in the form.
bool DroitsVoisinsViewController::confirmLeave(Leave) { return saisie_->confirmeDepart(); }

QVariantList DroitsVoisinsViewController::valeursDuFormulaire() const
{
    // The form's content in a fixed order (body, date, amount, category, notes), as the guard sees
    // it.
    return saisie::valeursDe({organization_, date_, amount_, category_, notes_});
}

DroitsVoisinsViewController::~DroitsVoisinsViewController()
{
    // The window is created on window() rather than on this screen, so it is deleted here. The
    // QPointer is null if it is already gone.
    if (dvCategoriesManagementWindowController_)
        delete dvCategoriesManagementWindowController_.data();
}

DvCategoriesManagementWindowController *DroitsVoisinsViewController::categoriesWindow() const
{
    // Null until the first showCategories call builds the window.
    return dvCategoriesManagementWindowController_.data();
}

void DroitsVoisinsViewController::buildView()
{
    // ---- Entries pane: the body filter above the list
    auto *mainView = new QWidget(this);
    mainView->setObjectName(QStringLiteral("mainView"));
    // The switch turns the body filter on and off. The pop-up beside it picks the body and is
    // enabled only while the switch is on.
    isOrganizationSorted_ = new RVSwitch(this);
    isOrganizationSorted_->setObjectName(QStringLiteral("isOrganizationSorted"));
    sortedOrganization_ = new QComboBox(this);
    sortedOrganization_->setObjectName(QStringLiteral("sortedOrganization"));
    sortedOrganization_->setMinimumWidth(160);
    // The first name of each column is the key read from each row map (chargeLaLigne reads
    // "Amount" and "Details" by the same keys); the second is the header shown.
    dataSource_ = protectionui::modele({{QStringLiteral("Date"), QStringLiteral("Date"), ColonneLignes::Texte, 100},
                                   {QStringLiteral("Organism"), QStringLiteral("Organisme"), ColonneLignes::Texte, 130},
                                   {QStringLiteral("Category"), QStringLiteral("Catégorie"), ColonneLignes::Texte, 160},
                                   {QStringLiteral("Amount"), QStringLiteral("Montant"), ColonneLignes::Montant, 120},
                                   {QStringLiteral("Details"), QStringLiteral("Détails"), ColonneLignes::Texte, 240}},
                                  this);
    list_ = new QTableView(mainView);
    list_->setObjectName(QStringLiteral("list"));
    lignes::configure(list_, dataSource_, 30, true);
    auto *mainLayout = new QVBoxLayout(mainView);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(list_, 1);

    // ---- Totals pane
    auto *statsView = new QWidget(this);
    statsView->setObjectName(QStringLiteral("statsView"));
    // The totals rows carry "Name" and "Amount", the keys stats also reads to build the pie
    // slices.
    dataSourceTotal_ = protectionui::modele({{QStringLiteral("Name"), QStringLiteral("Organisme"), ColonneLignes::Texte, 220},
                                        {QStringLiteral("Amount"), QStringLiteral("Total reçu"), ColonneLignes::Montant, 160}},
                                       this);
    totalList_ = new QTableView(statsView);
    totalList_->setObjectName(QStringLiteral("totalList"));
    lignes::configure(totalList_, dataSourceTotal_, 22, false);
    // The totals are only for reading, so rows cannot be selected.
    totalList_->setSelectionMode(QAbstractItemView::NoSelection);
    totalList_->horizontalHeader()->setStretchLastSection(true);
    totalAmount_ = new QLineEdit(statsView);
    totalAmount_->setObjectName(QStringLiteral("totalAmount"));
    // The grand total comes from stats and is never typed.
    totalAmount_->setReadOnly(true);
    totalAmount_->setAlignment(Qt::AlignRight);
    totalAmount_->setMaximumWidth(160);
    totalLabel_ = new QLabel(QStringLiteral("Total :"), statsView);
    auto *totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(totalLabel_);
    totalRow->addWidget(totalAmount_);
    auto *statsColumnView = new QWidget(statsView);
    statsColumnView->setFixedWidth(440);
    auto *statsColumn = new QVBoxLayout(statsColumnView);
    statsColumn->setContentsMargins(0, 0, 0, 0);
    statsColumn->addWidget(totalList_, 1);
    statsColumn->addLayout(totalRow);
    auto *statsLayout = new QHBoxLayout(statsView);
    statsLayout->setContentsMargins(0, 0, 0, 0);
    statsLayout->addWidget(statsColumnView);
    // The totals column keeps its fixed width; the stretch after it takes the rest of the pane.
    statsLayout->addStretch();

    // ---- Pie pane
    auto *graphView = new QWidget(this);
    graphView->setObjectName(QStringLiteral("graphView"));
    pieChart_ = new PieChart(graphView);
    pieChart_->setObjectName(QStringLiteral("hostView"));
    // The subtitle keeps its long-standing wording, though the slices are the collecting bodies.
    pieChart_->chart()->setTitle(QStringLiteral(
        "<span style=\"color:#808080; font-weight:bold; font-size:18pt\">Droits Voisins</span><br>"
        "<span style=\"color:#404040; font-size:14pt\">Répartition par catégorie</span>"));
    // The bodies' names on their slices, in white; no legend.
    pieChart_->setLegendVisible(false);
    pieChart_->setSliceLabelColour(Qt::white);
    // Applies only if the chart already holds a pie series first. The pie starts at 45 degrees,
    // and the end at 405 keeps the full 360-degree sweep.
    if (auto *series = qobject_cast<QPieSeries *>(pieChart_->chart()->series().value(0))) {
        series->setPieStartAngle(45);
        series->setPieEndAngle(405);
    }
    auto *graphLayout = new QVBoxLayout(graphView);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->addWidget(pieChart_);

    // The pages are added in the order of the bottom segments, so a segment index is also the page
    // index: 0 payments, 1 totals, 2 pie.
    leftView_ = new QStackedWidget(this);
    leftView_->setObjectName(QStringLiteral("leftView"));
    leftView_->addWidget(mainView);
    leftView_->addWidget(statsView);
    leftView_->addWidget(graphView);
    formrows::sizedByShownPage(leftView_);

    // ---- The entry form at the right
    rightView_ = habillage::panneauLateral(this, 320);
    panelHeader_ = new FormHeader(rightView_);
    organization_ = new QComboBox(rightView_);
    organization_->setObjectName(QStringLiteral("organization"));
    date_ = new ChampDate(QStringLiteral("Date du versement"), rightView_);
    date_->setObjectName(QStringLiteral("date"));
    habillage::largeurDesDates({date_});
    amount_ = new QLineEdit(rightView_);
    amount_->setObjectName(QStringLiteral("amount"));
    amount_->setAlignment(Qt::AlignRight);
    category_ = new QComboBox(rightView_);
    category_->setObjectName(QStringLiteral("category"));
    // The "+" opens the quick new-category pop-over next to the category pop-up.
    addCategoryButton_ = habillage::bouton(QStringLiteral("+"), QStringLiteral("addCategoryButton"), rightView_);
    addCategoryButton_->setToolTip(QStringLiteral("Nouvelle catégorie"));
    addCategoryButton_->setFixedWidth(32);
    auto *categoryRow = new QWidget(rightView_);
    auto *categoryLayout = new QHBoxLayout(categoryRow);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    categoryLayout->addWidget(category_, 1);
    categoryLayout->addWidget(addCategoryButton_);
    notes_ = new QLineEdit(rightView_);
    notes_->setObjectName(QStringLiteral("notes"));
    saveButton_ = habillage::bouton(QStringLiteral("Enregistrer"), QStringLiteral("saveButton"), rightView_);
    // As the default button, Return in a form field triggers a save through
    // returnPressesDefaultButton.
    saveButton_->setDefault(true);
    returnPressesDefaultButton(rightView_);
    auto *form = new QVBoxLayout;
    form->setContentsMargins(14, 12, 14, 12);
    form->setSpacing(4);
    // The date first: a new entry opens in it.
    habillage::ajouteChamp(form, QStringLiteral("Date du versement"), date_);
    habillage::ajouteChamp(form, QStringLiteral("Organisme"), organization_);
    habillage::ajouteChamp(form, QStringLiteral("Montant (€)"), amount_);
    habillage::ajouteChamp(form, QStringLiteral("Catégorie"), categoryRow);
    habillage::ajouteChamp(form, QStringLiteral("Détails"), notes_);
    form->addSpacing(8);
    form->addWidget(saveButton_, 0, Qt::AlignRight);
    form->addStretch();
    auto *rightLayout = new QVBoxLayout(rightView_);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(panelHeader_);
    rightLayout->addLayout(form, 1);

    // ---- Bottom bar
    QHBoxLayout *barLayout = nullptr;
    // barreDuBas fills bttnChoiceBottom_ and barLayout through the pointers passed. barLayout is
    // used just after without a check.
    BottomBar *bar = habillage::barreDuBas(
        this, &bttnChoiceBottom_, {QStringLiteral("Versements"), QStringLiteral("Totaux"), QStringLiteral("Graphique")},
        &barLayout);
    // The row buttons are created shown, but cancelEditionMode hides them until a row is selected.
    deleteAllItemsButton_ = habillage::bouton(QStringLiteral("Supprimer"), QStringLiteral("deleteAllItemsButton"), bar);
    duplicateButton_ = habillage::bouton(QStringLiteral("Dupliquer"), QStringLiteral("duplicateButton"), bar);
    editBttn_ = habillage::bouton(QStringLiteral("Modifier"), QStringLiteral("editBttn"), bar);
    categoriesButton_ = habillage::bouton(QStringLiteral("Catégories…"), QStringLiteral("categoriesButton"), bar);
    pdfButton_ = habillage::bouton(QStringLiteral("Imprimer…"), QStringLiteral("pdfButton"), bar);
    barLayout->addWidget(deleteAllItemsButton_);
    barLayout->addWidget(duplicateButton_);
    barLayout->addWidget(editBttn_);
    barLayout->addStretch();
    barLayout->addWidget(categoriesButton_);
    barLayout->addWidget(pdfButton_);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(18, 12, 18, 6);
    top->addWidget(habillage::titre(QStringLiteral("Droits voisins"), this));
    top->addStretch();
    top->addWidget(isOrganizationSorted_);
    top->addWidget(new QLabel(QStringLiteral("Seulement l'organisme :"), this));
    top->addWidget(sortedOrganization_);
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(18, 0, 12, 10);
    middle->setSpacing(12);
    middle->addWidget(leftView_, 1);
    middle->addWidget(rightView_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(bar);

    // ---- Print menu, pop-overs
    pdfMenu_ = new PrintSectionsMenu(this);
    // Each section has a title and the preference key that composeReport reads to decide whether
    // that section prints.
    pdfMenu_->addSection(QStringLiteral("Compte rendu"), QStringLiteral("DroitsVoisins_ImpressionsCompteRendu"));
    pdfMenu_->addSection(QStringLiteral("Liste des versements"),
                         QStringLiteral("DroitsVoisins_ImpressionsListeVersements"));
    // The delete pop-over asks for confirmation before deleteSelectedItems runs.
    removePopOver_ = new DeletePopOver(this);
    // The quick-add pop-over holds textNewCategory_ and its add button, and opens over
    // addCategoryButton_.
    popOver_ = new PopOverPanel(this);
    popOver_->setObjectName(QStringLiteral("popOver"));
    textNewCategory_ = new QLineEdit(popOver_);
    textNewCategory_->setObjectName(QStringLiteral("textNewCategory"));
    textNewCategory_->setMinimumWidth(180);
    saveNewCategoryButton_ = habillage::bouton(QStringLiteral("Ajouter"), QStringLiteral("saveNewCategory"), popOver_);
    saveNewCategoryButton_->setDefault(true);
    popOver_->form()->addRow(QStringLiteral("Nouvelle catégorie :"), textNewCategory_);
    popOver_->buttons()->addWidget(saveNewCategoryButton_);

    // ---- Actions
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] {
        // The form lies beside the list: the user who stays on it keeps the list.
        if (!saisie_->confirmeDepart()) {
            // switchBottomViews is not called, so the payments pane stays shown and only the
            // control is set back to match it.
            bttnChoiceBottom_->setSelectedSegment(0);
            return;
        }
        switchBottomViews(bttnChoiceBottom_);
    });
    // save goes through the guard, which calls enregistreLeFormulaire through the callback given
    // in the constructor.
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(duplicateButton_, &QPushButton::clicked, this, [this] { duplicate(); });
    connect(editBttn_, &QPushButton::clicked, this, [this] { edit(); });
    connect(list_, &QTableView::doubleClicked, this, [this] { edit(); });
    connect(deleteAllItemsButton_, &QPushButton::clicked, this, [this] { showRemovePopOver(); });
    connect(addCategoryButton_, &QPushButton::clicked, this, [this] { showAddCategoryQuicklyPanel(); });
    connect(saveNewCategoryButton_, &QPushButton::clicked, this, [this] { saveNewCategory(); });
    connect(categoriesButton_, &QPushButton::clicked, this, [this] { showCategories(); });
    connect(isOrganizationSorted_, &RVSwitch::action, this, [this] { sortByOrganism(); });
    connect(sortedOrganization_, &QComboBox::activated, this, [this] { sortedOrganismHasChanged(); });
    // The print button only opens the sections menu; the report is made when the menu emits
    // printRequested.
    connect(pdfButton_, &QPushButton::clicked, this, [this] { pdfMenu_->popUpOver(pdfButton_); });
    connect(pdfMenu_, &PrintSectionsMenu::printRequested, this, [this] { generatePdf(); });
    connect(list_, &QTableView::pressed, this, [this](const QModelIndex &index) {
        // A row the selection left (the user stayed on the form) is not loaded.
        if (list_->selectionModel()->isRowSelected(index.row(), index.parent()))
            chargeLaLigne(index.row());
    });
    // Every selection change, from the mouse or the keyboard, updates the form and the row
    // buttons.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    // A re-read or a sort drops the selection without a word: the buttons that act on it go with it.
    connect(dataSource_, &QAbstractItemModel::modelReset, this, [this] {
        if (lignes::rangsSelectionnes(list_).isEmpty()) {
            deleteAllItemsButton_->hide();
            duplicateButton_->hide();
            editBttn_->hide();
        }
    });
    // The user's sort is stored under gridDvSortOrder, which listItems applies again after each
    // re-read.
    connect(dataSource_, &LignesModel::triChange, this,
            [](const prefs::SortDescriptors &tri) { prefs::writeSort(QStringLiteral("gridDvSortOrder"), tri); });
}

// ---------------------------------------------------------------- Showing

void DroitsVoisinsViewController::updateContext(const ScreenContext &context)
{
    Screen::updateContext(context);
    // After a dossier change the categories window may still be open on the previous file.
    closeWindowsOfAnotherDossier();
}

void DroitsVoisinsViewController::closeWindowsOfAnotherDossier()
{
    // The categories window reads and writes the dossier it was opened on.
    DvCategoriesManagementWindowController *fenetre = dvCategoriesManagementWindowController_;
    // The window is closed only while shown and pointed at another file. No dossier counts as an
    // empty file name.
    if (fenetre && fenetre->isVisible() && fenetre->file() != (hasFile() ? file() : QString()))
        fenetre->close();
}

void DroitsVoisinsViewController::prepare(QObject *sender)
{
    closeWindowsOfAnotherDossier();
    // The form is reset before the pop-ups are refilled. It is reset again after fillCategories so
    // the reset form sits on the refilled category list.
    cancelEditionMode();
    showFirstBottomPane(sender);
    fillOrganisms(organization_);
    fillOrganisms(sortedOrganization_);
    if (!hasFile()) {
        // Without a dossier the total line is hidden and nothing is read; fillOrganisms has
        // already emptied both pop-ups.
        totalAmount_->setHidden(true);
        totalLabel_->setHidden(true);
        return;
    }
    totalAmount_->setHidden(false);
    totalLabel_->setHidden(false);
    // Must follow fillOrganisms(sortedOrganization_), because it selects the stored id among the
    // items just added.
    restoreOrganismFilter();
    // Stored as 0 or 1 under DvIsSortedByOrganisms; any non-zero value turns the switch on.
    isOrganizationSorted_->setOn(prefs::readInt(QStringLiteral("DvIsSortedByOrganisms")) != 0);
    sortedOrganization_->setEnabled(isOrganizationSorted_->isOn());
    fillCategories(category_);
    cancelEditionMode();
    // listItems reads the switch and the filter id set above, so it runs after them.
    listItems();
    stats();
}

void DroitsVoisinsViewController::clearScreen()
{
    cancelEditionMode();
    // The three pop-ups are emptied directly, without the dossier test that fillOrganisms and
    // fillCategories apply.
    for (QComboBox *popUp : {organization_, sortedOrganization_, category_})
        popUp->clear();
    dataSource_->setLignes({});
    dataSourceTotal_->setLignes({});
    pieChart_->setSlices({});
    totalAmount_->clear();
    popOver_->ferme();
    if (dvCategoriesManagementWindowController_) {
        // An open categories window is pointed at no file and re-lists, so it shows nothing from
        // the closed dossier.
        dvCategoriesManagementWindowController_->setFile(QString());
        dvCategoriesManagementWindowController_->listItems();
    }
}

void DroitsVoisinsViewController::restoreOrganismFilter()
{
    // The stored id is used only when the key exists and the id is still among the bodies. An id
    // that is no longer listed falls through to the default.
    if (settings::store().contains(CleFiltre)
        && ComboBoxPopUp::selectId(sortedOrganization_, prefs::readInt(CleFiltre)))
        return;
    // With no bodies, nothing is selected and nothing is written.
    if (sortedOrganization_->count() == 0)
        return;
    // The default body, with the id stored and the name shown in agreement.
    if (!ComboBoxPopUp::selectId(sortedOrganization_, 1))
        sortedOrganization_->setCurrentIndex(0);
    // Written back because listItems filters on the preference, not on the pop-up, so the two must
    // match.
    prefs::writeInt(CleFiltre, int(ComboBoxPopUp::selectedIdOf(sortedOrganization_)));
}

void DroitsVoisinsViewController::fillOrganisms(QComboBox *popUp)
{
    if (!popUp)
        return;
    // Each item is added with its id, which selectId and selectedIdOf match later.
    ComboBoxPopUp menu(popUp);
    menu.removeAllItems();
    // No dossier leaves the pop-up empty.
    if (!hasFile())
        return;
    for (const auto &[id, nom] : droitsvoisins::organismes(file()))
        menu.addItemWithTitle(nom, id);
    // The first body is selected, so when bodies exist the form never shows a blank one.
    if (popUp->count() > 0)
        popUp->setCurrentIndex(0);
}

void DroitsVoisinsViewController::fillCategories(QComboBox *popUp)
{
    if (!popUp)
        return;
    ComboBoxPopUp menu(popUp);
    menu.removeAllItems();
    if (!hasFile())
        return;
    // As with bodies, each category label is added with its id, and the first one is selected
    // below.
    for (const auto &[id, libelle] : droitsvoisins::categories(file()))
        menu.addItemWithTitle(libelle, id);
    if (popUp->count() > 0)
        popUp->setCurrentIndex(0);
}

void DroitsVoisinsViewController::listItems()
{
    QList<QVariantMap> rows;
    // The rows depend on the switch and the stored filter id; droitsvoisins::listItems gets the id
    // even when the switch is off.
    if (hasFile())
        rows = droitsvoisins::listItems(file(), isOrganizationSorted_->isOn(), prefs::readInt(CleFiltre));
    // setLignes resets the model, which fires modelReset; the row buttons are then hidden if the
    // selection was lost.
    dataSource_->setLignes(rows);
    const prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridDvSortOrder"));
    // The stored sort is applied again to each new row list and shown in the list.
    dataSource_->trie(tri);
    lignes::montreLeTri(list_, dataSource_, tri);
}

void DroitsVoisinsViewController::stats()
{
    // One read feeds the grid, the grand total and the pie, so all three show the same rows.
    const QList<QVariantMap> totaux = hasFile() ? droitsvoisins::stats(file()) : QList<QVariantMap>();
    dataSourceTotal_->setLignes(totaux);
    // totalGeneral works on the rows just read, so rows of 120.50 and 79.50 show a total of 200 in
    // euros.
    totalAmount_->setText(hasFile() ? Functions::montantEnEuros(droitsvoisins::totalGeneral(totaux)) : QString());
    QList<PieSlice> parts;
    for (const QVariantMap &ligne : totaux)
        parts.append({ligne.value(QStringLiteral("Name")).toString(), ligne.value(QStringLiteral("Amount")).toDouble(), {}});
    pieChart_->setSlices(parts);
}

// ---------------------------------------------------------------- Panes and form

void DroitsVoisinsViewController::switchBottomViews(QObject *)
{
    // Changing panes drops the form here without asking; the segment handler has already asked the
    // guard.
    cancelEditionMode();
    const int segment = bttnChoiceBottom_->selectedSegment();
    habillage::montrePanneau(leftView_, segment);
    // stats runs again only when the pie is shown; the other panes show what the last read left.
    if (segment == 2)
        stats();
    // New payments can be added only from the payments pane.
    setAddEnabled(segment == 0);
}

// The form counts as collapsed whenever its panel is hidden.
bool DroitsVoisinsViewController::isRightViewCollapsed() const { return rightView_->isHidden(); }

void DroitsVoisinsViewController::collapseRightView()
{
    // The keyboard in the form goes to the list (lignes::rendLeClavierALaListe).
    rightView_->hide();
}

void DroitsVoisinsViewController::uncollapseRightView() { rightView_->show(); }

void DroitsVoisinsViewController::toggleRightView(QObject *sender)
{
    if (isRightViewCollapsed()) {
        // Opening resets the form and then enters add mode; the add control now acts as a cancel.
        uncollapseRightView();
        cancelEditionMode();
        activateEditionMode(sender);
        setAddCancels(true);
    } else {
        // What was typed is dropped: the entry still highlighted fills the
        // form again, as recorded, with its row actions.
        cancelEditionMode();
        idSelectedLine_ = 0;
        // With idSelectedLine_ at zero, the highlighted row counts as a different income, so
        // selectionChanged loads it again.
        selectionChanged();
    }
}

void DroitsVoisinsViewController::activateEditionMode(QObject *)
{
    collapseRightView();
    uncollapseRightView();
    setAddCancels(true);
    // The add state is passed to droitsvoisins::save by enregistreLeFormulaire. The row buttons
    // are hidden because they act on the list.
    etatEditionDonnees_ = FormHeader::Ajout;
    panelHeader_->setEditState(FormHeader::Ajout);
    saveButton_->show();
    deleteAllItemsButton_->hide();
    duplicateButton_->hide();
    editBttn_->hide();
    date_->setFocus();
    // The guard takes the fresh form, with no row id, as its starting point.
    saisie_->retiens();
}

void DroitsVoisinsViewController::edit()
{
    // Needs a selected row. chargeLaLigne has already put its values in the form, so only the
    // state and header change here.
    if (lignes::rangsSelectionnes(list_).isEmpty())
        return;
    etatEditionDonnees_ = FormHeader::Modif;
    panelHeader_->setEditState(FormHeader::Modif);
    collapseRightView();
    uncollapseRightView();
    setAddCancels(true);
    date_->setFocus();
}

void DroitsVoisinsViewController::cancelEditionMode()
{
    setAddCancels(false);
    // An empty state means no entry is open, so the guard's first callback reports nothing to
    // save.
    etatEditionDonnees_.clear();
    panelHeader_->setEditState(QString());
    // The form no longer shows the income: chosen again, it is read again.
    idSelectedLine_ = 0;
    date_->setDate(today());
    // A category is set only with a dossier and a non-empty pop-up.
    if (hasFile() && category_->count() > 0)
        category_->setCurrentIndex(0);
    amount_->setText(QStringLiteral("0"));
    notes_->clear();
    deleteAllItemsButton_->hide();
    duplicateButton_->hide();
    editBttn_->hide();
    // Closed, the form has given the keyboard to the list.
    collapseRightView();
}

bool DroitsVoisinsViewController::chargeLaLigne(int row)
{
    // With no dossier, a row out of range or a return in progress, it reports success and leaves
    // the form untouched.
    if (!hasFile() || row < 0 || row >= dataSource_->rowCount() || retourALaLigne_)
        return true;
    // The row's income takes the form's place: what was typed in it is asked about first.
    const int id = dataSource_->ligne(row).value(QStringLiteral("Id")).toInt();
    // The guard is asked only when the form would show another income or is in add mode. The row
    // it returns is the one loaded; a negative row means the move was refused, and false goes
    // back.
    if (id != idSelectedLine_ || etatEditionDonnees_ == FormHeader::Ajout) {
        row = saisie_->prendLaLigne(row);
        if (row < 0)
            return false;
    }
    // Loading a row ends add mode.
    if (etatEditionDonnees_ == FormHeader::Ajout)
        cancelEditionMode();
    const QVariantMap ligne = dataSource_->ligne(row);
    idSelectedLine_ = ligne.value(QStringLiteral("Id")).toInt();
    ComboBoxPopUp::selectId(organization_, ligne.value(QStringLiteral("Organism Id")).toInt());
    // The date is stored in SQLite form under "Date SQLite" and converted for the picker.
    date_->setDate(Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Date SQLite")).toString()));
    // The amount is shown with two decimal places.
    amount_->setText(Functions::nombre(ligne.value(QStringLiteral("Amount")).toDouble(), 2));
    ComboBoxPopUp::selectId(category_, ligne.value(QStringLiteral("Category Id")).toInt());
    notes_->setText(ligne.value(QStringLiteral("Details")).toString());
    // The guard now holds the loaded row's values and id as the form's starting point.
    saisie_->retiens(idSelectedLine_);
    return true;
}

void DroitsVoisinsViewController::selectionChanged()
{
    // Selection changes made while the guard returns to a row are ignored.
    if (retourALaLigne_)
        return;
    const lignes::GardeLeClavier clavier(list_);
    const QList<int> rangs = lignes::rangsSelectionnes(list_);
    // With nothing selected the row buttons go; the form closes only if the guard allows it.
    if (rangs.isEmpty()) {
        deleteAllItemsButton_->hide();
        // The user who stays on what was typed keeps the form open.
        if (saisie_->confirmeDepart())
            cancelEditionMode();
        duplicateButton_->hide();
        editBttn_->hide();
        return;
    }
    // The form follows the highlighted row last chosen, also from the keyboard.
    const int montre = lignes::rangMontre(list_);
    // Only a row with another id is loaded. A refused load returns early and leaves the buttons as
    // they were.
    if (dataSource_->ligne(montre).value(QStringLiteral("Id")).toInt() != idSelectedLine_ && !chargeLaLigne(montre))
        return;
    deleteAllItemsButton_->show();
    // Duplicate and change act on one row, while delete takes several. With three rows
    // highlighted, only Supprimer shows.
    duplicateButton_->setVisible(rangs.size() == 1);
    editBttn_->setVisible(rangs.size() == 1);
}

// Builds the record in the field order droitsvoisins::Saisie takes: category, details, amount
// text, date, body.
static droitsvoisins::Saisie saisieDuFormulaire(QComboBox *organisme, QComboBox *categorie, QLineEdit *montant,
                                         ChampDate *date, QLineEdit *details)
{
    // Any negative id from a pop-up with no selection is sent as 0. The amount goes as raw text;
    // droitsvoisins::save judges it and names the field at fault in r.champ.
    return {int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(categorie))), details->text(), montant->text(),
            date->date(), int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(organisme)))};
}

bool DroitsVoisinsViewController::save() { return saisie_->enregistre(); }

bool DroitsVoisinsViewController::enregistreLeFormulaire()
{
    // An invalid date stops the save before anything is written.
    if (!ChampDate::valables({date_}))
        return false;
    // Kept in a local because the choice at the end must use the state the save was made with.
    const QString etat = etatEditionDonnees_;
    const droitsvoisins::Resultat r = droitsvoisins::save(
        file(), etat, idSelectedLine_, saisieDuFormulaire(organization_, category_, amount_, date_, notes_));
    if (!r.ecrit) {
        // A failure with no message shows nothing. When r.champ is set, the alert points at the
        // amount field.
        if (!r.message.isEmpty())
            habillage::alerte(r.titre, r.message, this, r.champ.isEmpty() ? nullptr : amount_);
        return false;
    }
    listItems();
    stats();
    // After a change the form goes back to the still-selected row as recorded; after an add it
    // resets to blank.
    if (etat == FormHeader::Modif)
        toggleRightView(nullptr);
    else
        cancelEditionMode();
    return true;
}

void DroitsVoisinsViewController::duplicate()
{
    // A copy of what the form holds, written as the form's own save is.
    saisie_->enregistre([this] {
        // The same checks as enregistreLeFormulaire, except that a failure always shows an alert.
        if (!ChampDate::valables({date_}))
            return false;
        const droitsvoisins::Resultat r =
            droitsvoisins::duplicate(file(), saisieDuFormulaire(organization_, category_, amount_, date_, notes_));
        if (!r.ecrit) {
            habillage::alerte(r.titre, r.message, this, r.champ.isEmpty() ? nullptr : amount_);
            return false;
        }
        listItems();
        stats();
        // After a copy the form resets to a blank, closed state.
        cancelEditionMode();
        return true;
    });
}

void DroitsVoisinsViewController::showRemovePopOver()
{
    // Deletion runs only once the pop-over is confirmed.
    removePopOver_->ask(deleteAllItemsButton_, [this] { deleteSelectedItems(); });
}

void DroitsVoisinsViewController::deleteSelectedItems()
{
    QList<int> ids;
    // A row with no Id gives 0 through toInt.
    for (int rang : lignes::rangsSelectionnes(list_))
        ids.append(dataSource_->ligne(rang).value(QStringLiteral("Id")).toInt());
    // An empty selection writes nothing, but the list and totals are still re-read.
    if (!ids.isEmpty() && !droitsvoisins::deleteSelectedItems(file(), ids))
        habillage::alerte(QStringLiteral("Gestion des Droits voisins"), messagesdossier::echecEcriture(file()), this);
    listItems();
    stats();
    removePopOver_->hide();
}

// ---------------------------------------------------------------- Categories

void DroitsVoisinsViewController::showAddCategoryQuicklyPanel()
{
    // The quick category pop-over needs a dossier to write into.
    if (!hasFile()) {
        habillage::alerte(QStringLiteral("Droits voisins"), habillage::aucunFichier(), this);
        return;
    }
    popOver_->ouvreSur(addCategoryButton_);
}

void DroitsVoisinsViewController::saveNewCategory()
{
    const QString libelle = textNewCategory_->text();
    // The label is sent as typed. Any check on it belongs to droitsvoisins::saveNewCategory, whose
    // Resultat supplies the title and message shown on failure.
    const droitsvoisins::Resultat r = droitsvoisins::saveNewCategory(file(), libelle);
    if (!r.ecrit) {
        habillage::alerte(r.titre, r.message, this);
        return;
    }
    // The pop-up is refilled and the new category selected, first by its returned label and then
    // by its id.
    updateCategoriesList(r.libelle);
    ComboBoxPopUp::selectId(category_, r.id);
    popOver_->ferme();
}

void DroitsVoisinsViewController::updateCategoriesList(const QString &label)
{
    fillCategories(category_);
    if (!label.isNull()) {
        const int index = category_->findText(label);
        if (index >= 0)
            category_->setCurrentIndex(index);
    }
    // The list is re-read after the categories are refilled.
    listItems();
}

void DroitsVoisinsViewController::showCategories()
{
    // Opening the window closes the form, so values typed in it are asked about first.
    if (!saisie_->confirmeDepart())
        return;
    cancelEditionMode();
    if (!dvCategoriesManagementWindowController_) {
        dvCategoriesManagementWindowController_ = new DvCategoriesManagementWindowController(window());
        closesWithDossier(dvCategoriesManagementWindowController_);
    }
    DvCategoriesManagementWindowController *fenetre = dvCategoriesManagementWindowController_;
    // Each opening points the window at the current dossier, with this screen as delegate, and
    // ends by listing that dossier's categories.
    fenetre->setFile(hasFile() ? file() : QString());
    fenetre->setDelegate(this);
    windowplacement::setLevel(*fenetre, windowplacement::FloatingLevel);
    windowplacement::centreOver(*fenetre, window());
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    fenetre->listItems();
}

// ---------------------------------------------------------------- Body filter

void DroitsVoisinsViewController::sortByOrganism()
{
    // The state is stored, so prepare restores both the switch and the pop-up's enabled state.
    sortedOrganization_->setEnabled(isOrganizationSorted_->isOn());
    prefs::writeInt(QStringLiteral("DvIsSortedByOrganisms"), isOrganizationSorted_->isOn() ? 1 : 0);
    listItems();
    stats();
}

void DroitsVoisinsViewController::sortedOrganismHasChanged()
{
    const qint64 id = ComboBoxPopUp::selectedIdOf(sortedOrganization_);
    // A negative id, as from an empty pop-up, is not stored; the list is re-read with the previous
    // id.
    if (id >= 0)
        prefs::writeInt(CleFiltre, int(id));
    listItems();
    stats();
}

// ---------------------------------------------------------------- Report

void DroitsVoisinsViewController::composeReport(TextView &view) const
{
    // The report uses the rows shown now, with the filter and sort in force. The two print
    // preferences decide which sections appear.
    droitsvoisins::compteRendu(view, dataSourceTotal_->lignes(), dataSource_->lignes(),
                               prefs::readBool(QStringLiteral("DroitsVoisins_ImpressionsCompteRendu")),
                               prefs::readBool(QStringLiteral("DroitsVoisins_ImpressionsListeVersements")));
}

void DroitsVoisinsViewController::generatePdf()
{
    // Without a dossier, an alert is shown and no report is made.
    if (!hasFile()) {
        habillage::alerte(QStringLiteral("Gestion des PDF"), habillage::aucunFichier(), this);
        return;
    }
    TextView view;
    composeReport(view);
    // The print job's title joins "Droits voisins" with today's date.
    reportprinter::print(*view.document(), reportprinter::jobTitle(QStringLiteral("Droits voisins"), today()), this);
}
