/*
 * Drives a three-mode screen whose modes are picked from one combo box: index 0 is the monthly
 * declaration, 1 the analyses and 2 the custom simulation. The constructor builds a command panel,
 * an allowance summary row and two stacked panes (the contracts list with a report, and four
 * label/value grids), then routes every control's signal to a handler. Most handlers reset the
 * grids through initialiseGrillesPoleEmploi and store a preference; Go or a month change runs the
 * computation into ecran_, and afficheEcran copies ecran_ into the table models. ecran_,
 * dataSourcePoleEmploiListe_ and estimationAllocation_ carry results between showing, printing and
 * adding to the payment history. chargement_ is raised while dates are set from code, so the date
 * handlers do not fire.
 */
#include "unemployment/ui/PoleEmploiViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "base/Settings.h"
#include "base/TextView.h"
#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/CheckImages.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/ReportPrinter.h"
#include "unemployment/AllocationTransitoire.h"
#include "unemployment/DeclarationMensuelle.h"
#include "unemployment/Rapports.h"
#include "unemployment/ui/FormulaireDePeriode.h"
#include "kit/forms/LignesModel.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Builds column keys and row labels from UTF-8 text, since several of them carry accented
// characters.
QString cle(const char *text) { return QString::fromUtf8(text); }

// The warning body used by alerteSansFichier for every action that needs an open file.
const QString sansFichier = QStringLiteral(
    "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");

// A default font with bold set; callers may enlarge it afterwards.
QFont gras()
{
    QFont police;
    police.setBold(true);
    return police;
}

// The self-employed kinds of the contracts list show a tile of their own.
QIcon iconeAutoEntrepreneur()
{
    // The static local is built once, on the first call, by the immediately invoked lambda; every
    // later call returns that same icon: a 32×32 orange rounded square with "AE" centred in bold
    // white 13 px text.
    static const QIcon icone = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter peintre(&pixmap);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(Functions::orange());
        peintre.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
        peintre.setPen(Qt::white);
        QFont police = peintre.font();
        police.setBold(true);
        police.setPixelSize(13);
        peintre.setFont(police);
        peintre.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("AE"));
        return QIcon(pixmap);
    }();
    return icone;
}

// Shared set-up for every table on the screen: read-only, whole-row selection, no row header, a
// fixed row height and alternating colours. The vertical lines come from the
// gridsShowVerticalLines preference, which is read only here, so a view built earlier keeps the
// value it got at creation.
QTableView *grille(LignesModel *modele, int hauteurDeLigne, QWidget *parent)
{
    auto *vue = new QTableView(parent);
    vue->setModel(modele);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->verticalHeader()->hide();
    vue->verticalHeader()->setDefaultSectionSize(hauteurDeLigne);
    vue->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    vue->setAlternatingRowColors(true);
    vue->setWordWrap(false);
    return vue;
}

// Converts each row to a map and keeps the input order; an empty input gives an empty list.
QList<QVariantMap> lignesDe(const QList<LabelValueRow> &rows)
{
    QList<QVariantMap> result;
    for (const LabelValueRow &row : rows)
        result.append(row.toMap());
    return result;
}

// The two-column model behind the four detail grids, keyed "Libellé" and "Valeur" with empty
// header titles; the style lambdas in the constructor find rows through the "Libellé" key.
LignesModel *modeleLibelleValeur(QObject *parent)
{
    return new LignesModel({{cle("Libellé"), QString(), ColonneLignes::Texte},
                             {cle("Valeur"), QString(), ColonneLignes::Valeur}},
                            parent);
}

// A row without a "Libellé" entry gives an empty string, so it matches none of the labels the
// style lambdas test.
QString libelleDe(const QVariantMap &row) { return row.value(cle("Libellé")).toString(); }

// A grid laid out to show its rows whole, under a caption.
QWidget *blocDeGrille(const QString &titre, QTableView *vue, int lignesVisibles, QWidget *parent, QLabel **legende)
{
    // The caption sits above the grid with no outer margin, so blocks placed side by side in the
    // details grid line up.
    auto *bloc = new QWidget(parent);
    auto *layout = new QVBoxLayout(bloc);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *label = new QLabel(titre, bloc);
    label->setFont(gras());
    layout->addWidget(label);
    // grille gave the view detailsView_ as parent; it is moved into the block that now lays it
    // out.
    vue->setParent(bloc);
    vue->horizontalHeader()->hide();
    // The label column takes the spare width and the value column fits its contents. This relies
    // on the two columns that modeleLibelleValeur provides.
    vue->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vue->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The header is hidden, so the height is just rows × row height plus 4. For example, 5 visible
    // rows of 26 px give 134 px. With the scroll bar turned off, any rows past lignesVisibles
    // cannot be reached.
    vue->setFixedHeight(lignesVisibles * vue->verticalHeader()->defaultSectionSize() + 4);
    vue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(vue);
    // The caption label is handed back only when asked for; every caller in this file passes
    // nullptr.
    if (legende)
        *legende = label;
    return bloc;
}

} // namespace

// Builds the screen from top to bottom, connects the signals once all members exist, fills the
// grids with their initial rows, and hides the history button until a declaration shows it.
PoleEmploiViewController::PoleEmploiViewController(QWidget *parent)
    : Screen(QStringLiteral("Pôle Emploi"), false, parent)
{
    setObjectName(QStringLiteral("PoleEmploiViewController"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(16, 12, 16, 12);
    racine->setSpacing(10);

    // ---- The mode and its options
    panel_ = new QGroupBox(QStringLiteral("Actualisation mensuelle"), this);
    panel_->setObjectName(QStringLiteral("panel"));
    auto *commandes = new QVBoxLayout(panel_);
    commandes->setSpacing(8);
    auto *ligne1 = new QHBoxLayout;
    ligne1->setSpacing(8);
    actionType_ = new QComboBox(panel_);
    actionType_->setObjectName(QStringLiteral("actionType"));
    // The item order is the mode number that mode() returns. The panel titles in
    // poleEmploiChoixAnalyseChange and the print-section bindings use the same order.
    actionType_->addItems({QStringLiteral("Actualisation mensuelle"), QStringLiteral("Analyses, bilans et taux"),
                           QStringLiteral("Simulation personnalisée")});
    ligne1->addWidget(actionType_);
    memoAction_ = new RVSwitch(panel_);
    memoAction_->setObjectName(QStringLiteral("memoAction"));
    ligne1->addWidget(memoAction_);
    ligne1->addWidget(new QLabel(QStringLiteral("Se souvenir de ce choix"), panel_));
    ligne1->addSpacing(12);
    // The sick-leave switch and its label are shown only outside mode 0;
    // poleEmploiChoixAnalyseChange sets this.
    securiteSociale_ = new RVSwitch(panel_);
    securiteSociale_->setObjectName(QStringLiteral("securiteSociale"));
    securiteSocialeLabel_ = new QLabel(QStringLiteral("Compter les arrêts maladie et assimilés"), panel_);
    ligne1->addSpacing(12);
    ligne1->addWidget(securiteSociale_);
    ligne1->addWidget(securiteSocialeLabel_);
    ligne1->addSpacing(12);
    goBttn_ = new QPushButton(QStringLiteral("Lancer"), panel_);
    goBttn_->setObjectName(QStringLiteral("goBttn"));
    goBttn_->setDefault(true);
    ligne1->addWidget(goBttn_);
    ligne1->addStretch(1);
    paymentHistoryBttn_ = new QPushButton(QStringLiteral("Historique des versements…"), panel_);
    ligne1->addWidget(paymentHistoryBttn_);
    pdfButton_ = new QPushButton(QStringLiteral("Imprimer…"), panel_);
    ligne1->addWidget(pdfButton_);
    commandes->addLayout(ligne1);

    // Holds the month choice and the site button for mode 0, and the period, contract filter and
    // transitional allowance button for mode 2. The whole box is hidden in mode 1.
    optionsBox_ = new QWidget(panel_);
    optionsBox_->setObjectName(QStringLiteral("optionsBox"));
    auto *options = new QHBoxLayout(optionsBox_);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(8);
    month_ = new QComboBox(optionsBox_);
    month_->setObjectName(QStringLiteral("month"));
    // Index 0 is the previous month and 1 the current month. The index goes straight to
    // DeclarationMensuelle, and composePdfReport maps its report names onto the same two values.
    month_->addItems({QStringLiteral("Mois précédent"), QStringLiteral("Mois en cours")});
    options->addWidget(month_);
    actualize_ = new QPushButton(QStringLiteral("S'actualiser sur le site de Pôle Emploi…"), optionsBox_);
    actualize_->setObjectName(QStringLiteral("actualize"));
    options->addWidget(actualize_);
    periodFrom_ = new ChampDate(QStringLiteral("Du"), optionsBox_);
    periodFrom_->setObjectName(QStringLiteral("periodFrom"));
    periodLbl_ = new QLabel(QStringLiteral("au"), optionsBox_);
    periodTo_ = new ChampDate(QStringLiteral("au"), optionsBox_);
    periodTo_->setObjectName(QStringLiteral("periodTo"));
    formulaireperiode::bornesLarges({periodFrom_, periodTo_});
    contracts_ = new QComboBox(optionsBox_);
    contracts_->setObjectName(QStringLiteral("contracts"));
    // The order here matches the switch in reglages: 0 all, 1 done, 2 planned.
    contracts_->addItems({QStringLiteral("Tous les contrats"), QStringLiteral("Contrats effectués"),
                          QStringLiteral("Contrats prévus")});
    allocationTransitoire_ = new QPushButton(QStringLiteral("Allocation transitoire"), optionsBox_);
    allocationTransitoire_->setObjectName(QStringLiteral("allocationTransitoire"));
    // Checkable, so that isChecked keeps the toggled state that reglages and
    // poleEmploiAllocationTransitoireClick read.
    allocationTransitoire_->setCheckable(true);
    options->addWidget(periodFrom_);
    options->addWidget(periodLbl_);
    options->addWidget(periodTo_);
    options->addWidget(contracts_);
    options->addWidget(allocationTransitoire_);
    options->addStretch(1);
    commandes->addWidget(optionsBox_);
    racine->addWidget(panel_);

    // ---- The next allowance, the franchises and the self-employed buttons
    auto *allocation = new QHBoxLayout;
    allocation->setSpacing(12);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    nextAllocationLabel_ = new QLabel(QStringLiteral("Prochaine allocation mensuelle"), this);
    nextAllocationLabel_->setFont(gras());
    // Shown at 1.6 times the bold size. Its text comes from the computation results, so plain text
    // format keeps it from being read as markup.
    nextAllocationAmout_ = new QLabel(this);
    nextAllocationAmout_->setObjectName(QStringLiteral("nextAllocationAmout"));
    QFont grand = gras();
    grand.setPointSizeF(grand.pointSizeF() * 1.6);
    nextAllocationAmout_->setFont(grand);
    nextAllocationAmout_->setTextFormat(Qt::PlainText);
    nextAllocation_ = new QLabel(this);
    nextAllocation_->setObjectName(QStringLiteral("nextAllocation"));
    nextAllocation_->setTextFormat(Qt::PlainText);
    nextAllocation_->setWordWrap(true);
    nextAllocation_->setCursor(Qt::PointingHandCursor);
    nextAllocation_->setToolTip(QStringLiteral("Ouvrir le profil"));
    // The label acts as a link: the event filter turns a mouse release on it into
    // nextAllocationClick.
    nextAllocation_->installEventFilter(this);
    textes->addWidget(nextAllocationLabel_);
    textes->addWidget(nextAllocationAmout_);
    textes->addWidget(nextAllocation_);
    auto *bloc = new QWidget(this);
    bloc->setLayout(textes);
    bloc->setMinimumWidth(300);
    allocation->addWidget(bloc);
    // Its text and visibility are set only by actualisationMensuelle; the screen resets and mode
    // changes hide it.
    bttnAjouterHistorique_ = new QPushButton(this);
    bttnAjouterHistorique_->setObjectName(QStringLiteral("bttnAjouterHistorique"));
    allocation->addWidget(bttnAjouterHistorique_, 0, Qt::AlignVCenter);
    pnlFranchises_ = new QGroupBox(QStringLiteral("Franchises du mois"), this);
    pnlFranchises_->setObjectName(QStringLiteral("_pnlFranchises"));
    auto *franchises = new QGridLayout(pnlFranchises_);
    franchises->addWidget(new QLabel(QStringLiteral("Congés payés"), pnlFranchises_), 0, 0);
    franchiseCP_ = new QLabel(pnlFranchises_);
    franchiseCP_->setObjectName(QStringLiteral("_franchiseCP"));
    franchises->addWidget(franchiseCP_, 0, 1, Qt::AlignRight);
    franchises->addWidget(new QLabel(QStringLiteral("Salaires"), pnlFranchises_), 1, 0);
    franchiseSalaires_ = new QLabel(pnlFranchises_);
    franchiseSalaires_->setObjectName(QStringLiteral("_franchiseSalaires"));
    franchises->addWidget(franchiseSalaires_, 1, 1, Qt::AlignRight);
    // Stays hidden until a declaration reports franchisesVisibles.
    pnlFranchises_->hide();
    allocation->addWidget(pnlFranchises_);
    bttnPlusDeDouze_ = new QPushButton(QStringLiteral("Plus de 12 cachets ce mois-ci"), this);
    bttnPlusDeDouze_->setObjectName(QStringLiteral("bttnPlusDeDouze"));
    bttnPlusDeDouze_->setFlat(true);
    bttnPlusDeDouze_->setToolTip(QStringLiteral("Déclarez chacun des cachets du mois, même au-delà de douze."));
    bttnPlusDeDouze_->hide();
    allocation->addWidget(bttnPlusDeDouze_, 0, Qt::AlignVCenter);
    allocation->addStretch(1);
    bttnRappelDeclarationAE_ = new QPushButton(QStringLiteral("Rappel : déclaration auto-entrepreneur"), this);
    bttnRappelDeclarationAE_->setObjectName(QStringLiteral("bttnRappelDeclarationAE"));
    bttnRappelDeclarationAE_->setFlat(true);
    bttnRappelDeclarationAE_->setToolTip(
        QStringLiteral("Pensez à déclarer le chiffre d'affaires de votre activité d'auto-entrepreneur."));
    allocation->addWidget(bttnRappelDeclarationAE_, 0, Qt::AlignVCenter);
    bttnAttestationHonneur_ = new QPushButton(QStringLiteral("Attestation sur l'honneur…"), this);
    bttnAttestationHonneur_->setObjectName(QStringLiteral("bttnAttestationHonneur"));
    allocation->addWidget(bttnAttestationHonneur_, 0, Qt::AlignVCenter);
    racine->addLayout(allocation);

    // ---- The two panes
    bttnChoiceBottom_ = new SegmentedControl(this);
    bttnChoiceBottom_->setObjectName(QStringLiteral("bttnChoiceBottom"));
    bttnChoiceBottom_->setLabels({QStringLiteral("Résultats"), QStringLiteral("Détails chiffrés")});
    bttnChoiceBottom_->setSelectedSegment(0);
    auto *choix = new QHBoxLayout;
    choix->addStretch(1);
    choix->addWidget(bttnChoiceBottom_);
    choix->addStretch(1);
    racine->addLayout(choix);
    leftView_ = new QStackedWidget(this);
    leftView_->setObjectName(QStringLiteral("leftView"));
    racine->addWidget(leftView_, 1);

    mainView_ = new QWidget(leftView_);
    mainView_->setObjectName(QStringLiteral("mainView"));
    auto *principal = new QVBoxLayout(mainView_);
    principal->setContentsMargins(0, 0, 0, 0);
    // Each entry gives the key, the header and the kind of cell. "Raison sociale" is shown under
    // the header "Employeur", and "Type" is shown as an image under "AE". The image lambda below
    // reads the "Type" value from each contract row.
    listeModele_ = new LignesModel({{cle("Du"), cle("Du"), ColonneLignes::Texte},
                                     {cle("Au"), cle("Au"), ColonneLignes::Texte},
                                     {cle("Heures"), cle("Heures"), ColonneLignes::Entier},
                                     {cle("Bruts abattus"), cle("Bruts abattus"), ColonneLignes::Montant},
                                     {cle("Bruts"), cle("Bruts"), ColonneLignes::Montant},
                                     {cle("Raison sociale"), cle("Employeur"), ColonneLignes::Texte},
                                     {cle("Type"), cle("AE"), ColonneLignes::Image}},
                                    this);
    // Only the Type column gets an icon. Types 100 to 102 inclusive get the self-employed tile:
    // type 101 gives the tile, while type 5 or a missing value (read as 0) gives the "UNCHECKED"
    // image.
    listeModele_->setImages([](const QVariantMap &row, const QString &colonne) -> QIcon {
        if (colonne != cle("Type"))
            return {};
        const int type = row.value(cle("Type")).toInt();
        return type >= 100 && type <= 102 ? iconeAutoEntrepreneur() : checkimages::icon(QStringLiteral("UNCHECKED"));
    });
    list_ = grille(listeModele_, 30, mainView_);
    list_->setObjectName(QStringLiteral("list"));
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list_->horizontalHeader()->setStretchLastSection(false);
    // Fixed starting widths by column index. Column 5, the employer, is left out because it
    // stretches to take the remaining width.
    for (const auto &[colonne, largeur] : std::initializer_list<std::pair<int, int>>{
             {0, 100}, {1, 100}, {2, 80}, {3, 130}, {4, 130}, {6, 50}})
        list_->setColumnWidth(colonne, largeur);
    list_->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    principal->addWidget(list_);
    report_ = new QTextEdit(mainView_);
    report_->setObjectName(QStringLiteral("report"));
    report_->setReadOnly(true);
    report_->setStyleSheet(QStringLiteral("QTextEdit { padding: 8px; }"));
    // The editor shows ecran_.report's own document, so text the runs write into ecran_.report
    // appears here with no copy step.
    report_->setDocument(ecran_.report.document());
    principal->addWidget(report_);
    leftView_->addWidget(mainView_);

    detailsView_ = new QWidget(leftView_);
    detailsView_->setObjectName(QStringLiteral("detailsView"));
    auto *details = new QGridLayout(detailsView_);
    details->setContentsMargins(0, 0, 0, 0);
    details->setHorizontalSpacing(24);
    details->setVerticalSpacing(12);
    periodeModele_ = modeleLibelleValeur(this);
    // Called for each cell. In the period grid every label is bold, and the value of the "Périodes
    // groupées" row is also bold and uses the grouped-contracts colour preference.
    periodeModele_->setStyle([](const QVariantMap &row, const QString &colonne) {
        LignesModel::Apparence a;
        if (colonne == cle("Libellé")) {
            a.police = gras();
        } else if (libelleDe(row) == cle("Périodes groupées")) {
            a.police = gras();
            a.couleur = prefs::readColour(QStringLiteral("couleursContratsGroupes"));
        }
        return a;
    });
    heuresModele_ = modeleLibelleValeur(this);
    // In the hours grid labels are bold except on the "> rejetées" row, whose value takes the
    // negative-amount colour; the "Total" value is bold.
    heuresModele_->setStyle([](const QVariantMap &row, const QString &colonne) {
        LignesModel::Apparence a;
        const bool rejetees = libelleDe(row) == cle("> rejetées");
        if (colonne == cle("Libellé")) {
            if (!rejetees)
                a.police = gras();
        } else {
            if (rejetees)
                a.couleur = prefs::readColour(QStringLiteral("couleursMontantsNegatifs"));
            if (libelleDe(row) == cle("Total"))
                a.police = gras();
        }
        return a;
    });
    montantsModele_ = modeleLibelleValeur(this);
    // Captures this so it can read mode() each time a cell is styled: the "Bruts abattus retenus"
    // value is bold only while the declaration mode is selected.
    montantsModele_->setStyle([this](const QVariantMap &row, const QString &colonne) {
        LignesModel::Apparence a;
        if (colonne == cle("Libellé") || (mode() == 0 && libelleDe(row) == cle("Bruts abattus retenus")))
            a.police = gras();
        return a;
    });
    allocationsModele_ = modeleLibelleValeur(this);
    // In the daily-allowance grid the two deduction rows use the negative-amount colour, and the
    // gross retained and net allowance values are bold.
    allocationsModele_->setStyle([](const QVariantMap &row, const QString &colonne) {
        LignesModel::Apparence a;
        const QString libelle = libelleDe(row);
        if (colonne == cle("Libellé")) {
            a.police = gras();
        } else {
            if (libelle == cle("Ret. Compl.") || libelle == cle("Csg / Crds"))
                a.couleur = prefs::readColour(QStringLiteral("couleursMontantsNegatifs"));
            if (libelle == cle("Allocation brute retenue") || libelle == cle("Allocation nette"))
                a.police = gras();
        }
        return a;
    });
    periodList_ = grille(periodeModele_, 26, detailsView_);
    periodList_->setObjectName(QStringLiteral("periodList"));
    hoursList_ = grille(heuresModele_, 26, detailsView_);
    hoursList_->setObjectName(QStringLiteral("hoursList"));
    amountsList_ = grille(montantsModele_, 26, detailsView_);
    amountsList_->setObjectName(QStringLiteral("amountsList"));
    allocationsList_ = grille(allocationsModele_, 26, detailsView_);
    allocationsList_->setObjectName(QStringLiteral("allocationsList"));
    // The visible row counts (5, 7, 2 and 5) fix each block's height. Three blocks fill row 0 and
    // the amounts block sits in row 1; the stretch on row 2 keeps them pressed to the top.
    details->addWidget(blocDeGrille(QStringLiteral("Période"), periodList_, 5, detailsView_, nullptr), 0, 0,
                       Qt::AlignTop);
    details->addWidget(blocDeGrille(QStringLiteral("Heures"), hoursList_, 7, detailsView_, nullptr), 0, 1,
                       Qt::AlignTop);
    details->addWidget(blocDeGrille(QStringLiteral("Montants"), amountsList_, 2, detailsView_, nullptr), 1, 0,
                       Qt::AlignTop);
    // Kept as a member because its visibility follows ecran_.allocationsVisibles outside mode 0.
    allocationsGrid_ =
        blocDeGrille(QStringLiteral("Allocation journalière"), allocationsList_, 5, detailsView_, nullptr);
    allocationsGrid_->setObjectName(QStringLiteral("allocationsGrid"));
    details->addWidget(allocationsGrid_, 0, 2, Qt::AlignTop);
    details->setRowStretch(2, 1);
    details->setColumnStretch(0, 1);
    details->setColumnStretch(1, 1);
    details->setColumnStretch(2, 1);
    leftView_->addWidget(detailsView_);

    // ---- The print menu: item 3 in the analyses and the simulation, item 4 in the declaration
    pdfMenu_ = new PrintSectionsMenu(this);
    // The section tags are 2, 3 and 4. Tag 2 is used in every mode, tag 3 only outside mode 0, and
    // tag 4 only in mode 0. These keys are only the first bindings, since
    // poleEmploiChoixAnalyseChange rebinds them for each mode.
    pdfMenu_->addSection(QStringLiteral("Compte rendu"), QStringLiteral("PoleEmploi_Actualisation_ImpressionsCompteRendu"),
                         2);
    pdfMenu_->addSection(QStringLiteral("Explications"), QStringLiteral("PoleEmploi_Analyses_ImpressionsExplications"), 3);
    pdfMenu_->addSection(QStringLiteral("Liste des contrats"),
                         QStringLiteral("PoleEmploi_Actualisation_ImpressionsListeContrats"), 4);

    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex, so prepare and
    // selectAction must call the handler themselves.
    connect(actionType_, &QComboBox::activated, this, [this] { poleEmploiChoixAnalyseChange(actionType_); });
    connect(memoAction_, &RVSwitch::action, this, [this] { memoActionClick(); });
    connect(goBttn_, &QPushButton::clicked, this, [this] { poleEmploiGoClick(goBttn_); });
    connect(month_, &QComboBox::activated, this, [this] { monthChange(month_); });
    connect(actualize_, &QPushButton::clicked, this, [this] { poleEmploiActualiser(); });
    connect(contracts_, &QComboBox::activated, this, [this] { poleEmploiContratsChange(); });
    // lisLesDatesDeSimulation and poleEmploiAllocationTransitoireClick raise chargement_ while
    // they set the dates. Without this check, their changes would reset the grids and be stored as
    // the user's preferred dates.
    connect(periodFrom_, &ChampDate::dateChanged, this, [this] {
        if (!chargement_)
            poleEmploiDuChange();
    });
    connect(periodTo_, &ChampDate::dateChanged, this, [this] {
        if (!chargement_)
            poleEmploiAuChange();
    });
    connect(securiteSociale_, &RVSwitch::action, this, [this] { poleEmploiSecuriteSocialeClick(); });
    connect(allocationTransitoire_, &QPushButton::clicked, this, [this] { poleEmploiAllocationTransitoireClick(); });
    connect(bttnAjouterHistorique_, &QPushButton::clicked, this, [this] { addToHistory(); });
    connect(paymentHistoryBttn_, &QPushButton::clicked, this, [this] { openHistory(); });
    connect(bttnAttestationHonneur_, &QPushButton::clicked, this, [this] { genereAttestationAE(); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { pdfMenu_->popUpOver(pdfButton_); });
    connect(pdfMenu_, &PrintSectionsMenu::printRequested, this, [this] { generatePdf(); });
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] { switchBottomViews(bttnChoiceBottom_); });

    // Fills the models with the initial rows before the screen is first shown.
    initialiseGrillesPoleEmploi();
    bttnAjouterHistorique_->hide();
}

PoleEmploiViewController::~PoleEmploiViewController() = default;

PoleEmploiPaymentHistoryWindowController *PoleEmploiViewController::historyWindow() const { return history_; }

// Keeps the value in 0..2 so it can index the titles array. For example, a combo box with no
// selection (index -1) gives mode 0.
int PoleEmploiViewController::mode() const { return std::clamp(actionType_->currentIndex(), 0, 2); }

void PoleEmploiViewController::alerteSansFichier(const QString &titre)
{
    // Shows the same no-file message each time; only the title changes with the action that was
    // refused.
    Functions::alerteAvecTitre(titre, sansFichier, QStringLiteral("Fermer"), QString(), Presenter::Warning, window());
}

// ---------------------------------------------------------------- Showing

void PoleEmploiViewController::clearScreen()
{
    // Besides the grids and the contracts list, it drops the stored estimate, so addToHistory
    // finds nothing to add until a new declaration runs.
    initialiseGrillesPoleEmploi();
    dataSourcePoleEmploiListe_.clear();
    listeModele_->setLignes({});
    estimationAllocation_.reset();
    ecran_.prochaineAllocation.clear();
    nextAllocationAmout_->clear();
    nextAllocation_->clear();
    pnlFranchises_->hide();
    bttnAjouterHistorique_->hide();
    bttnPlusDeDouze_->hide();
}

void PoleEmploiViewController::prepare(QObject *sender)
{
    // With no file open the self-employed buttons are shown. Attestation then stops at the no-file
    // warning.
    const bool autoEntrepreneur = !hasFile() || Functions::isAutoEntrepreneurFromFile(file());
    bttnAttestationHonneur_->setHidden(!autoEntrepreneur);
    bttnRappelDeclarationAE_->setHidden(!autoEntrepreneur);
    showFirstBottomPane(sender);
    // The sick-leave switch is set again from its preference on each call.
    securiteSociale_->setOn(prefs::readBool(QStringLiteral("PoleEmploi_SecuriteSociale")));
    // The stored month only sets the first showing; then the user's choice stays.
    if (!moisLu_) {
        // A stored value outside 0..1 is clamped; for example, 3 becomes 1, the current month.
        month_->setCurrentIndex(std::clamp(prefs::readInt(QStringLiteral("PoleEmploi_Actualisation_Mois")), 0, 1));
        moisLu_ = true;
    }
    // The dates are read again from the open file on each call.
    lisLesDatesDeSimulation();
    memoAction_->setOn(prefs::readBool(QStringLiteral("PoleEmploi_MemoAction")));
    // The remembered mode is used only while the memo switch is on. An index out of range falls
    // back to 0: a stored 5 with three items gives 0.
    const int index = memoAction_->isOn() ? prefs::readInt(QStringLiteral("PoleEmploi_ActionMenuIndex")) : 0;
    actionType_->setCurrentIndex(index >= 0 && index < actionType_->count() ? index : 0);
}

void PoleEmploiViewController::lisLesDatesDeSimulation()
{
    // Raised for the whole reload so the dateChanged handlers do not reset the grids or write
    // these same dates back. A stored date that is missing or invalid becomes today.
    chargement_ = true;
    if (hasFile()) {
        const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("simulation_debut"), file());
        const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("simulation_fin"), file());
        periodFrom_->setDate(debut.isValid() ? debut : today());
        periodTo_->setDate(fin.isValid() ? fin : today());
    } else {
        periodFrom_->setDate(today());
        periodTo_->setDate(today());
    }
    chargement_ = false;
}

void PoleEmploiViewController::didAppear(QObject *sender)
{
    // Applies the current mode's layout again. In mode 0 this reaches monthChange, which
    // recomputes the declaration when a file is open.
    poleEmploiChoixAnalyseChange(sender);
    // Outside mode 0 the change handler does not hide the cachets button, so both declaration-only
    // buttons are hidden here.
    if (actionType_->currentIndex() != 0) {
        bttnAjouterHistorique_->hide();
        bttnPlusDeDouze_->hide();
    }
}

void PoleEmploiViewController::selectAction(int index, QObject *sender)
{
    // setCurrentIndex does not emit activated, so the mode handler is called directly.
    actionType_->setCurrentIndex(index);
    poleEmploiChoixAnalyseChange(sender);
}

void PoleEmploiViewController::switchBottomViews(QObject *)
{
    // Any segment other than 1, including no selection, shows the results page.
    leftView_->setCurrentIndex(bttnChoiceBottom_->selectedSegment() == 1 ? 1 : 0);
}

void PoleEmploiViewController::initialiseGrillesPoleEmploi()
{
    // Resets ecran_ to its initial rows, drops the contracts, then pushes the empty state into
    // every model.
    DeclarationMensuelle::initialiseGrillesPoleEmploi(ecran_);
    dataSourcePoleEmploiListe_.clear();
    listeModele_->setLignes({});
    afficheEcran();
}

void PoleEmploiViewController::afficheEcran()
{
    // Copies the four row lists from ecran_ into the detail models; an empty list clears its grid.
    periodeModele_->setLignes(lignesDe(ecran_.periode));
    heuresModele_->setLignes(lignesDe(ecran_.heures));
    montantsModele_->setLignes(lignesDe(ecran_.montants));
    allocationsModele_->setLignes(lignesDe(ecran_.allocations));
    // In mode 0, actualisationMensuelle and the mode handler look after the amount label and the
    // allocations grid, so they are updated here only outside mode 0.
    if (mode() != 0) {
        allocationsGrid_->setVisible(ecran_.allocationsVisibles);
        nextAllocationAmout_->setText(ecran_.prochaineAllocation);
    }
    report_->setReadOnly(true);
}

// ---------------------------------------------------------------- The mode

void PoleEmploiViewController::poleEmploiChoixAnalyseChange(QObject *sender)
{
    const int m = mode();
    // Stored on every change, but prepare reads it back only while the memo switch is on.
    prefs::writeInt(QStringLiteral("PoleEmploi_ActionMenuIndex"), m);
    // The report and allocationsVisibles are cleared before the reset, so afficheEcran starts from
    // an empty report and a hidden allocations grid.
    ecran_.report.clear();
    pnlFranchises_->hide();
    ecran_.allocationsVisibles = false;
    initialiseGrillesPoleEmploi();
    const bool simulation = m == 2;
    // The period, filter and transitional controls are shown only in the simulation. The
    // simulation branch below then decides the transitional button's visibility again from
    // AllocationTransitoire.
    for (QWidget *controle : std::initializer_list<QWidget *>{periodFrom_, periodLbl_, periodTo_,
                                                              allocationTransitoire_, contracts_})
        controle->setVisible(simulation);
    ecran_.prochaineAllocation.clear();
    nextAllocationAmout_->clear();

    static const char *titres[] = {"Actualisation mensuelle", "Analyses, bilans et taux", "Simulation personnalisée"};
    // m is in 0..2 because mode() clamps it, so this index stays within the three titles.
    panel_->setTitle(QString::fromUtf8(titres[m]));
    // For example, mode 1 hides the options box and the list, and shows Go and the report; mode 0
    // does the reverse and also shows the month choice and the site button.
    optionsBox_->setVisible(m != 1);
    month_->setVisible(m == 0);
    actualize_->setVisible(m == 0);
    goBttn_->setVisible(m != 0);
    report_->setVisible(m != 0);
    list_->setVisible(m == 0);
    bttnAjouterHistorique_->hide();
    if (m == 0)
        bttnPlusDeDouze_->hide();
    nextAllocationLabel_->setText(m == 0 ? QStringLiteral("Prochaine allocation mensuelle")
                                         : QStringLiteral("Allocation journalière nette"));
    if (m == 0) {
        // In mode 0 without a file the label shows the no-file message; with a file it stays empty
        // until monthChange fills it.
        nextAllocation_->setText(hasFile() ? QString() : DeclarationMensuelle::messageSansFichier());
        nextAllocation_->show();
    } else {
        nextAllocation_->clear();
        nextAllocation_->hide();
    }
    allocationsGrid_->setVisible(m != 0 && ecran_.allocationsVisibles);
    securiteSociale_->setVisible(m != 0);
    securiteSocialeLabel_->setVisible(m != 0);

    // Binding the shared tags to keys for each mode lets every mode keep its own print choices.
    // composeRapport reads them back through keyOfSection.
    if (m == 0) {
        pdfMenu_->bindSection(2, QStringLiteral("PoleEmploi_Actualisation_ImpressionsCompteRendu"));
        pdfMenu_->bindSection(4, QStringLiteral("PoleEmploi_Actualisation_ImpressionsListeContrats"));
    } else if (m == 1) {
        pdfMenu_->bindSection(2, QStringLiteral("PoleEmploi_Analyses_ImpressionsCompteRendu"));
        pdfMenu_->bindSection(3, QStringLiteral("PoleEmploi_Analyses_ImpressionsExplications"));
    } else {
        pdfMenu_->bindSection(2, QStringLiteral("PoleEmploi_Simulation_ImpressionsCompteRendu"));
        pdfMenu_->bindSection(3, QStringLiteral("PoleEmploi_Simulation_ImpressionsExplications"));
    }
    pdfMenu_->sectionWithTag(3)->setVisible(m != 0);
    pdfMenu_->sectionWithTag(4)->setVisible(m == 0);

    // The declaration is recomputed at once. The analyses wait for Go. The simulation restores its
    // stored contract filter, unchecks the transitional button, and makes the dates editable
    // again.
    if (m == 0) {
        monthChange(sender);
    } else if (simulation) {
        contracts_->setCurrentIndex(std::clamp(prefs::readInt(QStringLiteral("PoleEmploi_Simulation_Contrats")), 0, 2));
        allocationTransitoire_->setChecked(false);
        // Without a file an empty path is passed, and the returned visibility and title are used
        // as given.
        const BoutonAllocationTransitoire bouton = AllocationTransitoire::bouton(hasFile() ? file() : QString(), today());
        allocationTransitoire_->setVisible(bouton.visible);
        if (bouton.visible)
            allocationTransitoire_->setText(bouton.titre);
        periodFrom_->setEnabled(true);
        periodTo_->setEnabled(true);
    }
}

// Collects the settings that the analysis and simulation runs read.
ReglagesPoleEmploi PoleEmploiViewController::reglages() const
{
    ReglagesPoleEmploi r;
    r.file = hasFile() ? file() : QString();
    r.securiteSociale = securiteSociale_->isOn();
    r.periodFrom = periodFrom_->date();
    r.periodTo = periodTo_->date();
    // Maps the filter index to the sort kind; any other index, such as -1 with no selection,
    // leaves the filter unset.
    switch (contracts_->currentIndex()) {
    case 0:
        r.contracts = TriContrats::Tous;
        break;
    case 1:
        r.contracts = TriContrats::Effectues;
        break;
    case 2:
        r.contracts = TriContrats::NonEffectues;
        break;
    default:
        r.contracts = std::nullopt;
    }
    // Counts only when the button is both visible and checked, so a checked button hidden for the
    // current file has no effect.
    r.allocationTransitoire = allocationTransitoire_->isVisible() && allocationTransitoire_->isChecked();
    r.aujourdhui = today();
    return r;
}

void PoleEmploiViewController::poleEmploiGoClick(QObject *sender)
{
    // Checked in every mode, even though only the simulation shows the date fields; if either date
    // fails ChampDate::valables, Go does nothing.
    if (!ChampDate::valables({periodFrom_, periodTo_}))
        return;
    switch (mode()) {
    case 0:
        actualisationMensuelle();
        break;
    case 1:
        analyses(sender);
        break;
    default:
        // The run writes its results into ecran_, and afficheEcran then shows them.
        PoleEmploiRuns::lanceSimulation(reglages(), ecran_);
        afficheEcran();
        break;
    }
}

void PoleEmploiViewController::analyses(QObject *)
{
    // Builds a fresh settings snapshot for each run, so the latest switch and date values are
    // used.
    PoleEmploiRuns::analyses(reglages(), ecran_);
    afficheEcran();
}

void PoleEmploiViewController::poleEmploiContratsChange()
{
    // Drops the shown results, since they were computed with the old filter; the new index is
    // stored for the next time the simulation is entered.
    initialiseGrillesPoleEmploi();
    prefs::writeInt(QStringLiteral("PoleEmploi_Simulation_Contrats"), contracts_->currentIndex());
}

void PoleEmploiViewController::poleEmploiDuChange()
{
    // Dates are stored per file only when one is open; without a file only the grids are reset.
    initialiseGrillesPoleEmploi();
    if (hasFile())
        Functions::enregistreDatePreferee(periodFrom_->date(), QStringLiteral("simulation_debut"), file());
}

void PoleEmploiViewController::poleEmploiAuChange()
{
    initialiseGrillesPoleEmploi();
    if (hasFile())
        Functions::enregistreDatePreferee(periodTo_->date(), QStringLiteral("simulation_fin"), file());
}

void PoleEmploiViewController::poleEmploiSecuriteSocialeClick()
{
    // Clears the results computed with the old setting before storing the new one.
    initialiseGrillesPoleEmploi();
    prefs::writeBool(QStringLiteral("PoleEmploi_SecuriteSociale"), securiteSociale_->isOn());
}

void PoleEmploiViewController::poleEmploiAllocationTransitoireClick()
{
    // AllocationTransitoire gives the window for the current check state and dates: new bounds,
    // whether the dates may be edited, and an optional title.
    const FenetreTransitoire f = AllocationTransitoire::fenetre(hasFile() ? file() : QString(),
                                                                allocationTransitoire_->isChecked(),
                                                                periodFrom_->date(), periodTo_->date());
    // Raised while setting the dates so the Du/Au handlers neither reset the grids nor store these
    // dates as the user's preferred ones.
    chargement_ = true;
    periodFrom_->setDate(f.du);
    periodTo_->setDate(f.au);
    chargement_ = false;
    periodFrom_->setEnabled(f.datesModifiables);
    periodTo_->setEnabled(f.datesModifiables);
    // An empty title keeps the button's current text.
    if (!f.titre.isEmpty())
        allocationTransitoire_->setText(f.titre);
}

void PoleEmploiViewController::memoActionClick()
{
    // The current index is stored with the switch, so turning memo on remembers the mode shown at
    // that moment.
    prefs::writeBool(QStringLiteral("PoleEmploi_MemoAction"), memoAction_->isOn());
    prefs::writeInt(QStringLiteral("PoleEmploi_ActionMenuIndex"), actionType_->currentIndex());
}

// ---------------------------------------------------------------- The monthly declaration

void PoleEmploiViewController::monthChange(QObject *)
{
    // Without a file a month change does nothing; actualisationMensuelle would otherwise show the
    // no-file warning.
    if (hasFile())
        actualisationMensuelle();
}

void PoleEmploiViewController::actualisationMensuelle()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Actualisation mensuelle"));
        return;
    }
    // The month index goes straight through: 0 for the previous month, 1 for the current one.
    const Declaration d = DeclarationMensuelle::actualisationMensuelle(file(), month_->currentIndex(), today());
    // The contracts are kept so that printing can list them.
    dataSourcePoleEmploiListe_ = d.contrats;
    listeModele_->setLignes(dataSourcePoleEmploiListe_);
    ecran_.periode = d.periode;
    ecran_.heures = d.heures;
    ecran_.montants = d.montants;
    // In mode 0 afficheEcran fills only the grids; the labels and buttons below are then set from
    // the declaration itself.
    afficheEcran();
    // Kept for addToHistory, which adds exactly this estimate.
    estimationAllocation_ = d.estimation;
    pnlFranchises_->setVisible(d.franchisesVisibles);
    franchiseCP_->setText(QString::number(d.franchiseCongesPayes));
    franchiseSalaires_->setText(QString::number(d.franchiseSalaires));
    nextAllocation_->setText(d.nextAllocation);
    nextAllocation_->setVisible(d.nextAllocationVisible);
    nextAllocationAmout_->setText(d.nextAllocationAmout);
    bttnAjouterHistorique_->setText(d.titreAjouterHistorique);
    bttnAjouterHistorique_->setVisible(d.ajouterHistoriqueVisible);
    bttnRappelDeclarationAE_->setVisible(d.rappelDeclarationAEVisible);
    bttnPlusDeDouze_->setVisible(d.plusDeDouzeVisible);
}

void PoleEmploiViewController::addToHistory()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Pôle Emploi"));
        return;
    }
    // Nothing to add: no payment of nothing is stored.
    if (!DeclarationMensuelle::versementAAjouter(estimationAllocation_)) {
        // The button is hidden, since the current estimate has nothing to store.
        bttnAjouterHistorique_->hide();
        return;
    }
    // On failure the button stays visible so the user can try again. On success it is hidden, so
    // the same estimate cannot be added twice from this screen.
    if (!DeclarationMensuelle::addToHistory(file(), estimationAllocation_, today())) {
        Functions::alerteAvecTitre(QStringLiteral("Pôle Emploi"), DeclarationMensuelle::messageNonAjoute(),
                                   QStringLiteral("Fermer"), QString(), Presenter::Warning, window());
        return;
    }
    bttnAjouterHistorique_->hide();
    Functions::alerteAvecTitre(QStringLiteral("Pôle Emploi"), DeclarationMensuelle::messageAjoute(),
                               QStringLiteral("Fermer"), QString(), Presenter::Informational, window());
}

bool PoleEmploiViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts only to a mouse release on the allowance label. Every event still goes on to
    // Screen::eventFilter, so none is consumed here.
    if (watched == nextAllocation_ && event->type() == QEvent::MouseButtonRelease)
        nextAllocationClick(nextAllocation_);
    return Screen::eventFilter(watched, event);
}

void PoleEmploiViewController::nextAllocationClick(QObject *sender)
{
    // Without a tabs delegate the click does nothing.
    if (tabsProtocol *tabs = delegateTabs())
        tabs->openProfile(sender);
}

void PoleEmploiViewController::poleEmploiActualiser()
{
    // The shell's browser fills the agency's sign-in page with the open dossier's identifier.
    if (filesProtocol *files = delegateFiles())
        files->showWebSite(QStringLiteral("poleemploi"));
}

void PoleEmploiViewController::openHistory()
{
    // The window is created only once, parented to this screen's window, and registered to close
    // with the dossier. Each later opening only refreshes its file, delegate and date, and
    // recomputes its period, before centring and showing it.
    if (!history_) {
        history_ = new PoleEmploiPaymentHistoryWindowController(window());
        closesWithDossier(history_);
    }
    history_->setFile(hasFile() ? file() : QString());
    history_->setDelegateFiles(delegateFiles());
    history_->setAujourdhui(today());
    history_->periodHasChanged(nullptr);
    windowplacement::centreOver(*history_, window());
    history_->showWindow(this);
}

// ---------------------------------------------------------------- Printing

void PoleEmploiViewController::composeRapport(TextView &view) const
{
    // Takes a snapshot of what is on screen. The report is passed by pointer rather than copied,
    // and Rapports::poleEmploi uses it within this call.
    const int m = mode();
    DonneesRapportPoleEmploi d;
    d.mode = m;
    d.periode = ecran_.periode;
    d.heures = ecran_.heures;
    d.montants = ecran_.montants;
    d.allocations = ecran_.allocations;
    d.contrats = dataSourcePoleEmploiListe_;
    d.nextAllocation = nextAllocation_->text();
    d.report = &ecran_.report;
    // Tag 2 is bound to the current mode's key, so this reads that mode's compte-rendu choice.
    d.compteRendu = prefs::readBool(pdfMenu_->keyOfSection(2));
    // Mode 0 prints the contract list under tag 4; the other modes print the explanations under
    // tag 3.
    d.explicationsOuListe = prefs::readBool(pdfMenu_->keyOfSection(m == 0 ? 4 : 3));
    Rapports::poleEmploi(d, view);
}

void PoleEmploiViewController::generatePdf()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Gestion des PDF"));
        return;
    }
    // The document is built fresh for each print, so what was printed before has no effect on it.
    TextView view;
    composeRapport(view);
    // The title depends on the mode, the chosen month and today's date.
    reportprinter::print(*view.document(), Rapports::titrePoleEmploi(mode(), month_->currentIndex(), today()), this);
}

void PoleEmploiViewController::genereAttestationAE()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Gestion des PDF"));
        return;
    }
    TextView view;
    // Built from the file and today's date alone, whatever the screen currently shows.
    Rapports::attestationAE(file(), today(), view);
    reportprinter::print(*view.document(), Rapports::titreAttestationAE(), this);
}

QStringList PoleEmploiViewController::pdfReportNames() const
{
    // The names that composePdfReport accepts.
    return {QStringLiteral("analysedroits"), QStringLiteral("actualisationmois"),
            QStringLiteral("actualisationmoisprecedent")};
}

// Builds a report from the file alone, without touching the screen's state. An empty file path or
// an unknown name returns false and leaves the view as it was.
bool PoleEmploiViewController::composePdfReport(const QString &reportName, const QString &file, TextView &view)
{
    if (file.isEmpty())
        return false;
    DonneesRapportPoleEmploi d;
    if (reportName == QLatin1String("analysedroits")) {
        // A local screen state, so the on-screen grids and report stay as they are.
        EcranPoleEmploi ecran;
        DeclarationMensuelle::initialiseGrillesPoleEmploi(ecran);
        // Only the file, the sick-leave preference and today's date are set; the other settings
        // keep their defaults.
        ReglagesPoleEmploi r;
        r.file = file;
        r.securiteSociale = prefs::readBool(QStringLiteral("PoleEmploi_SecuriteSociale"));
        r.aujourdhui = today();
        PoleEmploiRuns::analyses(r, ecran);
        d.mode = 1;
        d.periode = ecran.periode;
        d.heures = ecran.heures;
        d.montants = ecran.montants;
        d.allocations = ecran.allocations;
        // Points at the local ecran, which lives only until this branch returns;
        // Rapports::poleEmploi is called before that.
        d.report = &ecran.report;
        // The analyses' own print keys are read directly, whatever mode the screen is currently
        // in.
        d.compteRendu = prefs::readBool(QStringLiteral("PoleEmploi_Analyses_ImpressionsCompteRendu"));
        d.explicationsOuListe = prefs::readBool(QStringLiteral("PoleEmploi_Analyses_ImpressionsExplications"));
        Rapports::poleEmploi(d, view);
        return true;
    }
    if (reportName != QLatin1String("actualisationmois") && reportName != QLatin1String("actualisationmoisprecedent"))
        return false;
    // "actualisationmois" is the current month (1) and "actualisationmoisprecedent" the previous
    // month (0), matching the order of the month choice.
    const int mois = reportName == QLatin1String("actualisationmois") ? 1 : 0;
    const Declaration declaration = DeclarationMensuelle::actualisationMensuelle(file, mois, today());
    d.mode = 0;
    d.periode = declaration.periode;
    d.heures = declaration.heures;
    d.montants = declaration.montants;
    d.contrats = declaration.contrats;
    d.nextAllocation = declaration.nextAllocation;
    // The declaration's print keys are read directly, as in the analyses branch.
    d.compteRendu = prefs::readBool(QStringLiteral("PoleEmploi_Actualisation_ImpressionsCompteRendu"));
    d.explicationsOuListe = prefs::readBool(QStringLiteral("PoleEmploi_Actualisation_ImpressionsListeContrats"));
    Rapports::poleEmploi(d, view);
    return true;
}
