/*
 * Builds the manager screen: a stack of three panes (employees and structures, quotes, events),
 * switched by a segmented control whose bottom bar shows each pane's own buttons. Each action
 * opens an sql::Connection on the current dossier file, calls the matching store, reports refusals
 * through managerui::signale and then refills the affected list. The three SaisieEnCours trackers
 * guard the employee, structure and event pop-overs: confirmePopOvers must pass before the pane
 * changes, the screen is left or a form is reused. The current quote is kept in selectedLineId_
 * and rowStatusId_, read from its status cell, and an invoiced quote refuses both editing and a
 * status change.
 */
#include "manager/ui/ManagerViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Sqlite.h"
#include "base/TextView.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/Bars.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ReportPrinter.h"
#include "manager/DocumentsManager.h"
#include "manager/ImpressionsProposition.h"
#include "manager/PropositionsLibelles.h"
#include "manager/QuoteStatus.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViews.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Column indices of the quotes grid, in the order of its headers.
enum ColonnesPropositions { ColStatut, ColLibelle, ColDate, ColEmployeur, ColMontant };

// Puts the id in UserRole. listItems passes the quote id only for the status cell in column 0,
// which is where idDuRang reads it.
QTableWidgetItem *cellule(const QString &texte, int id = 0)
{
    auto *c = new QTableWidgetItem(texte);
    c->setData(Qt::UserRole, id);
    return c;
}

} // namespace

ManagerViewController::ManagerViewController(QWidget *parent) : Screen(QStringLiteral("Manager"), false, parent)
{
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    leftView_ = new QStackedWidget(this);
    leftView_->setObjectName(QStringLiteral("leftView"));
    racine->addWidget(leftView_, 1);

    // The panes come first: the pop-overs, the trackers and the final updateButtons all use
    // widgets these calls create.
    buildStructuresPane();
    buildPropositionsPane();
    buildEvenementsPane();

    auto *barre = new BottomBar(this);
    barre->setFixedHeight(44);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(12, 6, 12, 6);
    bttnChoiceBottom_ = new SegmentedControl(barre);
    bttnChoiceBottom_->setObjectName(QStringLiteral("bttnChoiceBottom"));
    bttnChoiceBottom_->setLabels({QStringLiteral("Intervenants"), QStringLiteral("Propositions"),
                                  QStringLiteral("Événements")});
    bttnChoiceBottom_->setSelectedSegment(0);
    ligne->addWidget(bttnChoiceBottom_);
    ligne->addStretch(1);
    boutonsDuBas_ = new QStackedWidget(barre);
    ligne->addWidget(boutonsDuBas_);
    racine->addWidget(barre);

    // The buttons of each pane in the bottom bar.
    boutonsDuBas_->addWidget(new QWidget(boutonsDuBas_));
    auto *boutonsPropositions = new QWidget(boutonsDuBas_);
    auto *lignePropositions = new QHBoxLayout(boutonsPropositions);
    lignePropositions->setContentsMargins(0, 0, 0, 0);
    performancesButton_ = managerui::bouton(QStringLiteral("Prestations…"), boutonsPropositions);
    discountsButton_ = managerui::bouton(QStringLiteral("Remises…"), boutonsPropositions);
    pdfButton_ = managerui::bouton(QStringLiteral("Documents"), boutonsPropositions);
    lignePropositions->addWidget(performancesButton_);
    lignePropositions->addWidget(discountsButton_);
    lignePropositions->addWidget(pdfButton_);
    boutonsDuBas_->addWidget(boutonsPropositions);
    auto *boutonsEvenements = new QWidget(boutonsDuBas_);
    auto *ligneEvenements = new QHBoxLayout(boutonsEvenements);
    ligneEvenements->setContentsMargins(0, 0, 0, 0);
    pdfEvenementsButton_ = managerui::bouton(QStringLiteral("Documents"), boutonsEvenements);
    ligneEvenements->addStretch(1);
    ligneEvenements->addWidget(pdfEvenementsButton_);
    boutonsDuBas_->addWidget(boutonsEvenements);

    pdfMenu_ = new QMenu(this);
    pdfMenu_->setObjectName(QStringLiteral("pdfMenu"));
    connect(pdfMenu_->addAction(QStringLiteral("Imprimer la proposition…")), &QAction::triggered, this,
            [this] { generateProposition(pdfMenu_); });
    connect(pdfMenu_->addAction(QStringLiteral("Imprimer le contrat d'engagement…")), &QAction::triggered, this,
            [this] { generateSimpleContrat(pdfMenu_); });
    pdfMenuEvenements_ = new QMenu(this);
    pdfMenuEvenements_->setObjectName(QStringLiteral("pdfMenuEvenements"));
    connect(pdfMenuEvenements_->addAction(QStringLiteral("Déclaration préalable à l'embauche")), &QAction::triggered,
            this, [this] { showDPAE(pdfMenuEvenements_); });
    connect(pdfMenuEvenements_->addAction(QStringLiteral("Contrat d'engagement")), &QAction::triggered, this,
            [this] { showContratEngagement(pdfMenuEvenements_); });
    connect(pdfMenuEvenements_->addAction(QStringLiteral("Mandat")), &QAction::triggered, this,
            [this] { showMandat(pdfMenuEvenements_); });
    connect(pdfMenuEvenements_->addAction(QStringLiteral("Feuille de présence")), &QAction::triggered, this,
            [this] { showFeuillePresence(pdfMenuEvenements_); });
    pdfMenuEvenements_->addSeparator();
    connect(pdfMenuEvenements_->addAction(QStringLiteral("Simulateur de cotisations du GUSO")), &QAction::triggered,
            this, [this] { openGUSO(pdfMenuEvenements_); });

    buildPopOvers();
    suitLesFormulaires();

    // Printing and opening links go through these two callables.
    imprimante_ = [this](const QTextDocument &document, const QString &titre) {
        return reportprinter::print(document, titre, this);
    };
    ouvreUrl_ = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] {
        // The forms lie over the pane: the user who stays on one keeps the
        // pane, the one whose buttons the bottom bar shows.
        if (!confirmePopOvers()) {
            // The bottom bar's page index still equals the segment of the pane on screen, so this
            // puts the control back on it.
            bttnChoiceBottom_->setSelectedSegment(boutonsDuBas_->currentIndex());
            return;
        }
        switchBottomViews(bttnChoiceBottom_);
    });
    connect(performancesButton_, &QPushButton::clicked, this,
            [this] { showPerformancesManagement(performancesButton_); });
    connect(discountsButton_, &QPushButton::clicked, this, [this] { showDiscountsManagement(discountsButton_); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { showPdfMenu(pdfButton_); });
    connect(pdfEvenementsButton_, &QPushButton::clicked, this, [this] { showPdfMenuEvenements(pdfEvenementsButton_); });

    updateButtons();
}

ManagerViewController::~ManagerViewController() = default;

// ---------------------------------------------------------------- The screen

void ManagerViewController::updateContext(const ScreenContext &context)
{
    // Compared before Screen::updateContext replaces the file that file() returns.
    const bool autreDossier = context.file != file();
    Screen::updateContext(context);
    // What was chosen in one dossier (the current quote, the event or the
    // records being edited) means nothing in another.
    if (autreDossier)
        clearScreen();
}

// The three windows are created on first use, so any of them may still be null. The four pop-overs
// always exist.
void ManagerViewController::fermeFenetres()
{
    for (QWidget *fenetre : std::initializer_list<QWidget *>{newPropositionWindowController_,
                                                             performancesManagementWindowController_,
                                                             discountsManagementWindowController_})
        if (fenetre)
            fenetre->close();
    for (PopOver *popOver : {addEmployePopOver_, addStructurePopOver_, addEvenementPopOver_, paiementsPopOver_})
        popOver->ferme();
}

// Closes only visible windows whose own dossier differs from the current one, then closes every
// pop-over and goes back to the first pane. The selection buttons are hidden until a list is
// selected again.
void ManagerViewController::prepare(QObject *sender)
{
    // Windows still open on another dossier close.
    for (const auto &[fenetre, dossier] :
         {std::pair<QWidget *, QString>{newPropositionWindowController_,
                                        newPropositionWindowController_ ? newPropositionWindowController_->file()
                                                                        : QString()},
          {performancesManagementWindowController_,
           performancesManagementWindowController_ ? performancesManagementWindowController_->file() : QString()},
          {discountsManagementWindowController_,
           discountsManagementWindowController_ ? discountsManagementWindowController_->file() : QString()}})
        if (fenetre && fenetre->isVisible() && dossier != file())
            fenetre->close();
    // The pop-overs hold what they read when they opened.
    for (PopOver *popOver : {addEmployePopOver_, addStructurePopOver_, addEvenementPopOver_, paiementsPopOver_})
        popOver->ferme();
    showFirstBottomPane(sender);
    for (QPushButton *bouton : {evenementsDel_, evenementsEdit_, paiementsButton_, propositionsDel_, propositionsEdit_})
        bouton->setHidden(true);
}

void ManagerViewController::clearScreen()
{
    // Empties every list and pop-up and forgets the quote and every record being edited.
    // updateButtons then hides the selection buttons, since nothing is selected.
    fermeFenetres();
    list_->setRowCount(0);
    employesList_->setRowCount(0);
    myOutlineView_->clear();
    evenementsList_->setRowCount(0);
    paiementsList_->setRowCount(0);
    for (QComboBox *combo : {propositionsPopUp_, employeursPopUp_, structuresPopUp_})
        combo->clear();
    selectedLineId_ = rowStatusId_ = 0;
    employeIdInEditionMode_ = structureIdInEditionMode_ = evenementIdInEditionMode_ = 0;
    updateButtons();
}

bool ManagerViewController::confirmLeave(Leave leave)
{
    // The pop-overs are asked about for any kind of leave.
    if (!confirmePopOvers())
        return false;
    // The editor is a window of its own: another tab leaves it open as it is.
    if (leave == Leave::Dossier && newPropositionWindowController_)
        return newPropositionWindowController_->confirmeFermeture();
    return true;
}

// Asks the employee tracker, then the structure tracker, then the event tracker, and stops at the
// first that refuses.
bool ManagerViewController::confirmePopOvers()
{
    for (SaisieEnCours *saisie : {saisieEmploye_.get(), saisieStructure_.get(), saisieEvenement_.get()})
        if (!saisie->confirmeDepart())
            return false;
    return true;
}

void ManagerViewController::switchBottomViews(QObject *)
{
    // A pane's pop-overs do not stay over the next one.
    for (PopOver *popOver : {addEmployePopOver_, addStructurePopOver_, addEvenementPopOver_, paiementsPopOver_})
        popOver->ferme();
    // Each switch refills the lists of the pane it shows. The employees pane also empties the
    // employee form.
    switch (bttnChoiceBottom_->selectedSegment()) {
    case 0:
        setAddEnabled(false);
        listEmployes();
        clearEmployeForm();
        fillOutlineView();
        leftView_->setCurrentWidget(structuresView_);
        boutonsDuBas_->setCurrentIndex(0);
        break;
    case 1:
        setAddEnabled(true);
        leftView_->setCurrentWidget(propositionsView_);
        boutonsDuBas_->setCurrentIndex(1);
        listItems();
        setAddFeminine(true);
        break;
    case 2:
        setAddEnabled(true);
        listEvenements();
        leftView_->setCurrentWidget(prestationsView_);
        boutonsDuBas_->setCurrentIndex(2);
        setAddFeminine(false);
        break;
    default:
        break;
    }
}

// Segment 0 has no add action. The quote editor asks itself, in showNewPropositions, about a quote
// being written.
void ManagerViewController::addEverything(QObject *sender)
{
    const int segment = bttnChoiceBottom_->selectedSegment();
    if (segment == 1) {
        showNewPropositions(sender);
    } else if (segment == 2) {
        // The event being written is asked about before a new one takes its place.
        if (!confirmePopOvers())
            return;
        setEvenementIdInEditionMode(0);
        showNewEvenementPopOver(sender);
    }
}

void ManagerViewController::updateButtons()
{
    // Selection buttons are hidden rather than disabled, except the status pop-up, which only
    // becomes disabled.
    const bool proposition = !list_->selectedItems().isEmpty();
    propositionsDel_->setHidden(!proposition);
    propositionsEdit_->setHidden(!proposition);
    status_->setEnabled(proposition);
    const bool evenement = !evenementsList_->selectedItems().isEmpty();
    evenementsDel_->setHidden(!evenement);
    evenementsEdit_->setHidden(!evenement);
    paiementsButton_->setHidden(!evenement);
    const bool employe = !employesList_->selectedItems().isEmpty();
    employeDelButton_->setHidden(!employe);
    tvModifButton_->setHidden(!employe);
    // Any single selected tree row counts, whether it is a structure or a member.
    const bool structures = structureChoisie() != nullptr;
    structureDelButton_->setHidden(!structures);
    ovModifButton_->setHidden(!structures);
}

// Uses the row of the first selected cell; returns 0 when nothing is selected. The 64-bit id is
// narrowed to int.
int ManagerViewController::idDeLaLigne(QTableWidget *grille) const
{
    const QList<QTableWidgetItem *> choisies = grille->selectedItems();
    return choisies.isEmpty() ? 0 : int(idDuRang(grille, choisies.first()->row()));
}

// Returns 0 when the row has no item in column 0, for example when the rank is out of range.
qint64 ManagerViewController::idDuRang(const QTableWidget *grille, int rang)
{
    const QTableWidgetItem *premiere = grille->item(rang, 0);
    return premiere ? premiere->data(Qt::UserRole).toLongLong() : 0;
}

// Linear search over the rows; returns -1 when no row has that id.
int ManagerViewController::rangDe(const QTableWidget *grille, qint64 id)
{
    for (int r = 0; r < grille->rowCount(); ++r)
        if (idDuRang(grille, r) == id)
            return r;
    return -1;
}

void ManagerViewController::selectionneLigne(QTableWidget *grille, int id)
{
    // An id that is not in the grid changes nothing, so the current selection stays.
    if (const int r = rangDe(grille, id); r >= 0)
        grille->selectRow(r);
}

// The window is set to its level and centred over the screen's own window before it is shown,
// raised and given the focus.
void ManagerViewController::montreFenetre(QWidget *fenetre, int niveau)
{
    windowplacement::setLevel(*fenetre, niveau);
    windowplacement::centreOver(*fenetre, window());
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

// ---------------------------------------------------------------- Quotes pane

void ManagerViewController::buildPropositionsPane()
{
    propositionsView_ = new QWidget(leftView_);
    propositionsView_->setObjectName(QStringLiteral("propositionsView"));
    auto *colonne = new QVBoxLayout(propositionsView_);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    QHBoxLayout *boutons = nullptr;
    colonne->addWidget(managerui::barreDeTitre(QStringLiteral("Propositions"), propositionsView_, &boutons));
    // The selection's buttons come in on the left: selecting a quote enables the
    // status pop-up, and an unconfirmed delete must not slide in under it.
    propositionsEdit_ = managerui::bouton(QStringLiteral("Modifier"), propositionsView_);
    propositionsEdit_->setObjectName(QStringLiteral("propositionsEdit"));
    propositionsDel_ = managerui::bouton(QStringLiteral("Supprimer"), propositionsView_);
    propositionsDel_->setObjectName(QStringLiteral("propositionsDel"));
    boutons->addWidget(propositionsEdit_);
    boutons->addWidget(propositionsDel_);
    boutons->addSpacing(12);
    boutons->addWidget(new QLabel(QStringLiteral("Statut :"), propositionsView_));
    status_ = new QComboBox(propositionsView_);
    status_->setObjectName(QStringLiteral("status"));
    // Items come in the order of QuoteStatus::titres(); indexPourCode and codePourIndex convert
    // between an item index and a status code.
    status_->addItems(QuoteStatus::titres());
    boutons->addWidget(status_);

    list_ = new QTableWidget(0, 5, propositionsView_);
    list_->setObjectName(QStringLiteral("list"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Statut"), QStringLiteral("Libellé"), QStringLiteral("Date"),
                                      QStringLiteral("Employeur"), QStringLiteral("Montant")});
    managerui::prepareGrille(list_);
    // Matches the 84 by 20 tags drawn by imageDeStatut, which fit the 104 px status column.
    list_->setIconSize(QSize(84, 20));
    list_->setColumnWidth(ColStatut, 104);
    list_->setColumnWidth(ColDate, 100);
    list_->setColumnWidth(ColEmployeur, 240);
    list_->setColumnWidth(ColMontant, 130);
    list_->horizontalHeader()->setSectionResizeMode(ColLibelle, QHeaderView::Stretch);
    colonne->addWidget(list_, 1);
    leftView_->addWidget(propositionsView_);

    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] {
        quoteSelectionChanged();
        updateButtons();
    });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { doubleClick(list_); });
    // activated fires only when the user picks an item. The combo set by quoteSelectionChanged
    // therefore writes nothing.
    connect(status_, &QComboBox::activated, this, [this] { changeStatus(status_); });
    connect(propositionsEdit_, &QPushButton::clicked, this, [this] { edit(propositionsEdit_); });
    connect(propositionsDel_, &QPushButton::clicked, this, [this] { deleteProposition(propositionsDel_); });
}

// Reads the quote's id and status code from its status cell. An empty selection leaves both
// remembered values as they were, and an unknown code leaves the combo unchanged.
void ManagerViewController::quoteSelectionChanged()
{
    const QList<QTableWidgetItem *> choisies = list_->selectedItems();
    if (choisies.isEmpty())
        return;
    const QTableWidgetItem *premiere = list_->item(choisies.first()->row(), ColStatut);
    const int statut = premiere->data(Qt::UserRole + 1).toInt();
    const int index = QuoteStatus::indexPourCode(statut);
    if (index >= 0)
        status_->setCurrentIndex(index);
    selectedLineId_ = premiere->data(Qt::UserRole).toInt();
    rowStatusId_ = statut;
}

void ManagerViewController::listItems()
{
    if (!hasFile())
        return;
    // Saved before the rebuild so the same quote can be selected again afterwards.
    const int courant = selectedLineId_;
    const QSignalBlocker bloque(list_);
    list_->setRowCount(0);
    sql::Connection db(file());
    const QList<LigneDeListeDePropositions> lignes = PropositionsLibelles(db).liste();
    list_->setRowCount(int(lignes.size()));
    for (int r = 0; r < lignes.size(); ++r) {
        const LigneDeListeDePropositions &l = lignes[r];
        const QString image = QuoteStatus::image(l.statut);
        // A status with an image shows only the tag. A status without one shows its number as
        // text, and the code is kept in UserRole + 1 in both cases.
        QTableWidgetItem *statut = cellule(image.isEmpty() ? QString::number(l.statut) : QString(), l.id);
        statut->setData(Qt::UserRole + 1, l.statut);
        if (!image.isEmpty())
            statut->setData(Qt::DecorationRole, managerui::imageDeStatut(image));
        list_->setItem(r, ColStatut, statut);
        list_->setItem(r, ColLibelle, cellule(l.libelle));
        list_->setItem(r, ColDate, cellule(Functions::dateAffichee(l.date)));
        list_->setItem(r, ColEmployeur, cellule(l.employeur));
        // An amount that montantAuCentime cannot read is shown as the amount for 0.
        QTableWidgetItem *montant = cellule(Functions::montantEnEuros(Functions::montantAuCentime(l.montant).value_or(0)));
        montant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list_->setItem(r, ColMontant, montant);
    }
    // The current quote stays the one chosen, with its status as now stored.
    selectionneLigne(list_, courant);
    // Called explicitly because signals were blocked while the grid was rebuilt, so the combo and
    // the remembered status come from the stored rows.
    quoteSelectionChanged();
    updateButtons();
}

double ManagerViewController::calculatesTotalAmount(int id) const
{
    if (!hasFile())
        return 0;
    sql::Connection db(file());
    // Returns the amount to pay of the quote with that id, or 0 when no dossier is open.
    return PropositionsLibelles(db).montants(id).aRegler;
}

void ManagerViewController::changeStatus(QObject *)
{
    if (!hasFile() || list_->selectedItems().isEmpty())
        return;
    // An invoiced quote keeps its status, and the combo goes back to it.
    if (rowStatusId_ == QuoteStatus::Facturee) {
        managerui::signale(textesmanager::propositionFacturee(), this);
        status_->setCurrentIndex(QuoteStatus::indexPourCode(rowStatusId_));
        return;
    }
    const int statut = QuoteStatus::codePourIndex(status_->currentIndex());
    sql::Connection db(file());
    const ResultatManager r = PropositionsLibelles(db).changeStatut(selectedLineId_, statut);
    managerui::signale(r, this);
    if (r)
        rowStatusId_ = statut;
    // The list is refilled even after a refusal, so the combo shows the status actually stored.
    listItems();
}

void ManagerViewController::propositionEnregistree(qint64 id)
{
    fillPropositions();
    // If the saved quote is not in the refilled grid, rangDe passes -1.
    lignes::placeSur(list_, rangDe(list_, id));
}

void ManagerViewController::edit(QObject *)
{
    if (list_->selectedItems().isEmpty())
        return;
    if (rowStatusId_ == QuoteStatus::Facturee) {
        managerui::signale(textesmanager::propositionFacturee(), this);
        return;
    }
    showNewPropositions(propositionsEdit_);
}

// A double-click goes through the same checks as the Modifier button.
void ManagerViewController::doubleClick(QObject *sender) { edit(sender); }

// The editor is created once and kept. If it refuses to drop the quote being written, it is
// brought forward instead of being reused.
void ManagerViewController::showNewPropositions(QObject *sender)
{
    if (!hasFile()) {
        Functions::alerteAvecTitre(QStringLiteral("Proposition"), textesmanager::aucunFichier(),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    // The quote being written is asked about before another takes its place.
    if (newPropositionWindowController_ && !newPropositionWindowController_->confirmeFermeture()) {
        montreFenetre(newPropositionWindowController_, windowplacement::FloatingLevel);
        return;
    }
    if (!newPropositionWindowController_) {
        newPropositionWindowController_ = new NewPropositionWindowController(this);
        lignes::rendLeClavierALaListe(newPropositionWindowController_, list_);
        // Ctrl+W as on every window; not Escape, which would drop a quote being written.
        windowplacement::closesFromKeyboard(*newPropositionWindowController_, /*escape=*/false);
    }
    NewPropositionWindowController *editeur = newPropositionWindowController_;
    editeur->setFile(hasFile() ? file() : QString());
    // Only the Modifier button, reached directly or by a double-click through edit, opens an
    // existing quote. Any other sender, such as the add action, starts a new one.
    const bool modification = sender == propositionsEdit_;
    editeur->setIsNew(!modification);
    if (modification) {
        editeur->setPropositionId(selectedLineId_);
        const QList<QTableWidgetItem *> choisies = list_->selectedItems();
        // The libellé passed is the text of the selected row's Libellé column.
        editeur->setWordingFound(choisies.isEmpty() ? QString()
                                                    : list_->item(choisies.first()->row(), ColLibelle)->text());
    }
    editeur->setDelegate(this);
    editeur->setFirstLoad(true);
    editeur->windowDidBecomeKey();
    montreFenetre(editeur, windowplacement::FloatingLevel);
}

void ManagerViewController::deleteProposition(QObject *)
{
    // Needs a remembered quote, not just any selected row.
    if (!hasFile() || list_->rowCount() == 0 || selectedLineId_ == 0)
        return;
    sql::Connection db(file());
    const ResultatManager r = PropositionsLibelles(db).supprime(selectedLineId_);
    managerui::signale(r, this);
    if (r) {
        // Forgetting the id and clearing the selection keeps listItems from selecting the deleted
        // quote's place again.
        selectedLineId_ = rowStatusId_ = 0;
        list_->clearSelection();
    }
    listItems();
}

void ManagerViewController::showPerformancesManagement(QObject *)
{
    // Created on first use. Each call points the window at the current dossier before it is shown.
    if (!performancesManagementWindowController_) {
        performancesManagementWindowController_ = new PerformancesManagementWindowController(this);
        closesWithDossier(performancesManagementWindowController_);
    }
    performancesManagementWindowController_->setFile(hasFile() ? file() : QString());
    performancesManagementWindowController_->setWindowModality(Qt::NonModal);
    montreFenetre(performancesManagementWindowController_, windowplacement::NormalLevel);
}

void ManagerViewController::showDiscountsManagement(QObject *)
{
    if (!discountsManagementWindowController_) {
        discountsManagementWindowController_ = new DiscountsManagementWindowController(this);
        closesWithDossier(discountsManagementWindowController_);
    }
    discountsManagementWindowController_->setFile(hasFile() ? file() : QString());
    montreFenetre(discountsManagementWindowController_, windowplacement::NormalLevel);
}

// ---------------------------------------------------------------- Documents

void ManagerViewController::showPdfMenu(QObject *sender)
{
    auto *bouton = qobject_cast<QWidget *>(sender);
    // The menu opens above the button, offset by its own height. If the sender is not a widget, it
    // opens at the cursor.
    pdfMenu_->popup(bouton ? bouton->mapToGlobal(QPoint(0, -pdfMenu_->sizeHint().height())) : QCursor::pos());
}

void ManagerViewController::showPdfMenuEvenements(QObject *sender)
{
    auto *bouton = qobject_cast<QWidget *>(sender);
    pdfMenuEvenements_->popup(bouton ? bouton->mapToGlobal(QPoint(0, -pdfMenuEvenements_->sizeHint().height()))
                                     : QCursor::pos());
}

void ManagerViewController::imprime(int forme)
{
    // The int is converted back to the ImpressionsProposition form that the two menu actions pass.
    const auto f = ImpressionsProposition::Forme(forme);
    const QString nom = ImpressionsProposition::nom(f);
    if (!hasFile()) {
        Functions::alerteAvecTitre(nom, textesmanager::aucunFichier(), QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    TextView vue;
    sql::Connection db(file());
    // Composes the document for the remembered quote and today's date into the text view. A
    // refusal stops here, and nothing is printed.
    const ResultatManager r = ImpressionsProposition::compose(db, selectedLineId_, f, today(), vue);
    if (!r) {
        managerui::signale(r, this);
        return;
    }
    imprimante_(*vue.document(), reportprinter::jobTitle(nom, today()));
}

void ManagerViewController::generateProposition(QObject *)
{
    imprime(int(ImpressionsProposition::Forme::Lettre));
}

void ManagerViewController::generateSimpleContrat(QObject *)
{
    imprime(int(ImpressionsProposition::Forme::Contrat));
}

void ManagerViewController::ouvreFormulaire(int formulaire)
{
    // The forms are written once per session into a folder of the application's own.
    if (!formulaires_ || !formulaires_->isValid())
        formulaires_ = std::make_unique<QTemporaryDir>();
    const QString chemin =
        formulaires_->isValid()
            ? DocumentsManager::ecrit(DocumentsManager::Formulaire(formulaire), formulaires_->path())
            : QString();
    // An empty path, whether from an unusable folder or a failed write, ends with an alert instead
    // of opening anything.
    if (chemin.isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Documents"), QStringLiteral("Le formulaire n'a pas pu être préparé."),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    ouvreUrl_(QUrl::fromLocalFile(chemin));
}

void ManagerViewController::showDPAE(QObject *) { ouvreFormulaire(int(DocumentsManager::Formulaire::Dpae)); }

void ManagerViewController::showContratEngagement(QObject *)
{
    ouvreFormulaire(int(DocumentsManager::Formulaire::ContratEngagement));
}

void ManagerViewController::showMandat(QObject *) { ouvreFormulaire(int(DocumentsManager::Formulaire::Mandat)); }

void ManagerViewController::showFeuillePresence(QObject *)
{
    ouvreFormulaire(int(DocumentsManager::Formulaire::FeuillePresence));
}

void ManagerViewController::openGUSO(QObject *)
{
    // The address comes from a preference. An invalid result from pageGuso is refused with an
    // alert before anything is opened.
    const QUrl page = DocumentsManager::pageGuso(prefs::readText(QStringLiteral("AdresseGuso")));
    if (!page.isValid()) {
        Functions::alerteAvecTitre(QStringLiteral("GUSO"),
                                   QStringLiteral("L'adresse du site du GUSO doit être une adresse https."),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    ouvreUrl_(page);
}
