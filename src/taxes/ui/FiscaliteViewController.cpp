/*
 * Tax screen: a top bar of period choice, date pickers and switches, over three stacked panes (the
 * statement, the period's contracts, the charts) that the bottom segmented control switches
 * between. Each switch and period choice is stored in preferences, read back in prepare() and
 * gathered by reglages() into one ReglagesFiscalite for the fiscalite_ model, which does the
 * computing. showStatement() then copies every data source of the model into its grid and marks
 * the charts dirty; drawCharts() only lays them out while the chart pane is shown. Printing reads
 * the sections ticked in the print menu, and the payments history window is handed the current
 * dossier whenever the context changes.
 */
#include "taxes/ui/FiscaliteViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/charts/BarChart.h"
#include "kit/charts/ChartText.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/platform/ReportPrinter.h"
#include "taxes/Messages.h"
#include "taxes/ui/GrilleLignes.h"
#include "kit/forms/PopOvers.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace taxesui;

namespace {

// Preference keys: the index of the period combo, the four switches, the self-employed period
// index, then the saved sort orders of the contracts list and of the per-employer totals.
const QString kDatesTri = QStringLiteral("Fiscalite_DatesTri");
const QString kArrondir = QStringLiteral("Fiscalite_ToutArrondir");
const QString kPrimeEmploi = QStringLiteral("Fiscalite_PrimeEmploi");
const QString kAEOnly = QStringLiteral("Fiscalite_AutoEntrepreneur");
const QString kAELimiter = QStringLiteral("Fiscalite_AE_Limiter");
const QString kAEPeriode = QStringLiteral("Fiscalite_AE_Periode");
const QString kTriListe = QStringLiteral("gridFiscaliteListeSortOrder");
const QString kTriTotaux = QStringLiteral("gridFiscaliteTotauxEmployeursSortOrder");

// An absent key gives an invalid QVariant, so a row without that amount shows a blank cell instead
// of a zero amount.
QString euros(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    return value.isValid() ? Functions::montantEnEuros(value.toDouble()) : QString();
}

// Puts the switch and its plain-text caption in one zero-margin row, so a single grid cell holds
// both; the switch gets a fixed 38 by 22 size.
QWidget *switchAvecLibelle(RVSwitch *control, const QString &label, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    control->setFixedSize(38, 22);
    layout->addWidget(control);
    auto *text = new QLabel(label, row);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    return row;
}

// Bold, plain-text heading placed above each block of the statement pane.
QLabel *titreDeBloc(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// buildTopBar() must run before the print menu is wired, since the click handler below uses
// pdfButton_, which it creates.
FiscaliteViewController::FiscaliteViewController(QWidget *parent)
    : Screen(QStringLiteral("Fiscalité"), false, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 8);
    layout->setSpacing(8);

    auto *bar = new QWidget(this);
    buildTopBar(bar);
    layout->addWidget(bar);

    // Pages are added in the order of the bottom segments (Déclaration, Contrats, Graphiques),
    // because switchBottomViews() uses the selected segment directly as the page index.
    leftView_ = new QStackedWidget(this);
    leftView_->addWidget(buildMainPane());
    leftView_->addWidget(buildStatsPane());
    leftView_->addWidget(buildGraphPane());
    layout->addWidget(leftView_, 1);

    auto *bottom = new QHBoxLayout;
    bttnChoiceBottom_ = new SegmentedControl(this);
    bttnChoiceBottom_->setLabels({QStringLiteral("Déclaration"), QStringLiteral("Contrats"), QStringLiteral("Graphiques")});
    bttnChoiceBottom_->setSelectedSegment(0);
    bttnChoiceBottom_->setFixedWidth(330);
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] { switchBottomViews(bttnChoiceBottom_); });
    bottom->addStretch(1);
    bottom->addWidget(bttnChoiceBottom_);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // The preference key of each section is the one generatePdf() reads back to decide what goes
    // into the report.
    printMenu_ = new PrintSectionsMenu(this);
    printMenu_->addSection(QStringLiteral("Compte rendu"), QStringLiteral("Fiscalite_ImpressionsCompteRendu"), 2);
    printMenu_->addSection(QStringLiteral("Cumuls par employeur"),
                           QStringLiteral("Fiscalite_ImpressionsTotauxParEmployeurs"), 3);
    printMenu_->addSection(QStringLiteral("Liste des contrats"), QStringLiteral("Fiscalite_ImpressionsListeContrats"), 4);
    connect(printMenu_, &PrintSectionsMenu::printRequested, this, [this] { generatePdf(printMenu_); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { printMenu_->popUpOver(pdfButton_); });

    // Fills the grids from a model that has computed nothing yet, then fills the period list
    // before the pickers get a date.
    initialiseGrillesFiscalite();
    initialiseGrilleDroitsVoisins();
    initialisePeriodes();
    fiscalitePeriodeDu_->setDate(today());
    fiscalitePeriodeAu_->setDate(today());
    // The date pickers, their "au" label and the Afficher button only belong to the defined-period
    // entry (index 6), which is not current at start.
    for (QWidget *w : {static_cast<QWidget *>(fiscalitePeriodeDu_), static_cast<QWidget *>(fiscalitePeriodeAu_),
                       static_cast<QWidget *>(fiscalitePeriodeAuLbl_), static_cast<QWidget *>(play_)})
        w->setVisible(false);
    contrats_->setVisible(false);
    // Shows the first chart page to match graphChoice_, which starts on segment 0, and sizes the
    // pies.
    showHide(graphChoice_);
}

FiscaliteViewController::~FiscaliteViewController()
{
    // A picker that has the keyboard ends its editing as the window goes away,
    // when this screen is already half destroyed.
    fiscalitePeriodeDu_->disconnect(this);
    fiscalitePeriodeAu_->disconnect(this);
    // The history window is created with the top window as its parent, not this screen, so it is
    // deleted here; it is null if it was never opened.
    delete paymentsWindow_;
}

void FiscaliteViewController::buildTopBar(QWidget *bar)
{
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);

    // activated is only emitted by a user choice, so the setCurrentIndex() calls in prepare() and
    // initialisePeriodes() start no computation.
    fiscalitePeriode_ = new QComboBox(bar);
    fiscalitePeriode_->setMinimumWidth(170);
    connect(fiscalitePeriode_, &QComboBox::activated, this, [this] { fiscalitePeriodeChange(fiscalitePeriode_); });
    fiscalitePeriodeDu_ = new ChampDate(QStringLiteral("Du"), bar);
    fiscalitePeriodeAu_ = new ChampDate(QStringLiteral("au"), bar);
    for (ChampDate *picker : {fiscalitePeriodeDu_, fiscalitePeriodeAu_}) {
        // A picker hidden while it has the keyboard (a year chosen instead of the
        // defined period) finishes its editing too: that is no date chosen.
        connect(picker, &ChampDate::editingFinished, this, [this, picker] {
            if (picker->isVisible())
                dateHasChanged(picker);
        });
    }
    fiscalitePeriodeAuLbl_ = new QLabel(QStringLiteral("au"), bar);
    play_ = new QPushButton(QStringLiteral("Afficher"), bar);
    // Afficher checks both dates before anything is saved or computed; see
    // periodListAndSaveDates().
    connect(play_, &QPushButton::clicked, this, [this] { periodListAndSaveDates(play_); });

    auto *period = new QHBoxLayout;
    period->setSpacing(8);
    period->addWidget(fiscalitePeriode_);
    period->addWidget(fiscalitePeriodeDu_);
    period->addWidget(fiscalitePeriodeAuLbl_);
    period->addWidget(fiscalitePeriodeAu_);
    period->addWidget(play_);
    period->addStretch(1);
    grid->addLayout(period, 0, 0, 1, 4);

    pdfButton_ = new QPushButton(QStringLiteral("Imprimer"), bar);
    historiqueButton_ = new QPushButton(QStringLiteral("Versements…"), bar);
    connect(historiqueButton_, &QPushButton::clicked, this,
            [this] { afficheFenetreFiscaliteHistorique(historiqueButton_); });
    aeWebsiteButton_ = new QPushButton(QStringLiteral("Déclarer en ligne…"), bar);
    aeWebsiteButton_->setToolTip(QStringLiteral("Ouvre le portail des auto-entrepreneurs"));
    connect(aeWebsiteButton_, &QPushButton::clicked, this, [this] { openAeWebsite(aeWebsiteButton_); });
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(historiqueButton_);
    buttons->addWidget(aeWebsiteButton_);
    buttons->addWidget(pdfButton_);
    grid->addLayout(buttons, 0, 4);

    // Each switch goes through storeSwitch(): its state is saved, then the statement is recomputed
    // when a dossier is open.
    fiscaliteCheckArrondis_ = new RVSwitch(bar);
    fiscaliteCheckPrimeEmploi_ = new RVSwitch(bar);
    swAEOnly_ = new RVSwitch(bar);
    swAELimiter_ = new RVSwitch(bar);
    connect(fiscaliteCheckArrondis_, &RVSwitch::action, this, [this] { fiscaliteToutArrondi(fiscaliteCheckArrondis_); });
    connect(fiscaliteCheckPrimeEmploi_, &RVSwitch::action, this,
            [this] { fiscalitePrimeEmploi(fiscaliteCheckPrimeEmploi_); });
    connect(swAEOnly_, &RVSwitch::action, this, [this] { showAEOnly(swAEOnly_); });
    connect(swAELimiter_, &RVSwitch::action, this, [this] { limiteAE(swAELimiter_); });
    cbAEPeriode_ = new QComboBox(bar);
    // The choices come from the model; the index chosen is saved under kAEPeriode and passed as
    // aePeriode in reglages().
    cbAEPeriode_->addItems(Fiscalite::periodesAE());
    connect(cbAEPeriode_, &QComboBox::activated, this, [this] { cbAEPeriodeChange(cbAEPeriode_); });

    grid->addWidget(switchAvecLibelle(fiscaliteCheckArrondis_, QStringLiteral("Arrondir les montants"), bar), 1, 0);
    grid->addWidget(switchAvecLibelle(fiscaliteCheckPrimeEmploi_, QStringLiteral("Prime pour l'emploi"), bar), 1, 1);
    grid->addWidget(switchAvecLibelle(swAEOnly_, QStringLiteral("Auto-entreprise seulement"), bar), 1, 2);
    auto *limiter = new QHBoxLayout;
    limiter->setSpacing(8);
    limiter->addWidget(switchAvecLibelle(swAELimiter_, QStringLiteral("Auto-entreprise sur"), bar));
    limiter->addWidget(cbAEPeriode_);
    limiter->addStretch(1);
    grid->addLayout(limiter, 1, 3, 1, 2);
    grid->setColumnStretch(3, 1);
}

QWidget *FiscaliteViewController::buildMainPane()
{
    auto *pane = new QWidget;
    auto *grid = new QGridLayout(pane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);

    // Statement grid of label and value pairs, with bold labels and right-aligned values; nothing
    // in it can be selected.
    fiscaliteGrilleStats_ = new GrilleLignes(17, false, pane);
    fiscaliteGrilleStats_->setColonnes(
        {ColonneGrille(QStringLiteral("Libellé"), QStringLiteral("Libellé"), 170).enGras(),
         ColonneGrille(QStringLiteral("Valeur"), QStringLiteral("Valeur"), 0, Qt::AlignRight | Qt::AlignVCenter)});
    fiscaliteGrilleStats_->setSelectionMode(QAbstractItemView::NoSelection);

    listeDroitsVoisins_ = new GrilleLignes(17, false, pane);
    listeDroitsVoisins_->setColonnes(
        {ColonneGrille(QStringLiteral("Organisme"), QStringLiteral("Organisme"), 150),
         ColonneGrille(QStringLiteral("Montant"), QStringLiteral("Montant"), 0, Qt::AlignRight | Qt::AlignVCenter)});
    listeDroitsVoisins_->setSelectionMode(QAbstractItemView::NoSelection);

    // Per-employer totals: amounts and withholding shown as euros, hours as stored.
    fiscaliteTotauxListe_ = new GrilleLignes(17, true, pane);
    fiscaliteTotauxListe_->setColonnes(
        {ColonneGrille(QStringLiteral("Employeurs"), QStringLiteral("Employeur")),
         ColonneGrille(QStringLiteral("Heures"), QStringLiteral("Heures"), 70, Qt::AlignRight | Qt::AlignVCenter),
         ColonneGrille(QStringLiteral("Montants"), QStringLiteral("Montants"), 110, Qt::AlignRight | Qt::AlignVCenter)
             .avecTexte([](const QVariantMap &r) { return euros(r, QStringLiteral("Montants")); }),
         ColonneGrille(QStringLiteral("PAS"), QStringLiteral("PAS"), 90, Qt::AlignRight | Qt::AlignVCenter)
             .avecTexte([](const QVariantMap &r) { return euros(r, QStringLiteral("PAS")); })});
    // The model sorts its own rows, the grid is refilled from the sorted source, and the order is
    // saved so prepare() can show it again and reglages() can pass it on.
    connect(fiscaliteTotauxListe_, &GrilleLignes::triDemande, this, [this](const prefs::SortDescriptors &tri) {
        fiscalite_.trieTotaux(tri);
        fiscaliteTotauxListe_->setLignes(fiscalite_.dataSourceTotaux());
        prefs::writeSort(kTriTotaux, tri);
    });
    // The last selected row gives the employer for "Voir les contrats"; the button shows only
    // while a row is selected, and selectedEmployer_ keeps its old name when the selection
    // empties.
    connect(fiscaliteTotauxListe_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QList<int> rows = fiscaliteTotauxListe_->lignesSelectionnees();
        if (!rows.isEmpty())
            selectedEmployer_ =
                fiscaliteTotauxListe_->lignes().at(rows.last()).value(QStringLiteral("Employeurs")).toString();
        contrats_->setVisible(!rows.isEmpty());
    });
    contrats_ = new QPushButton(QStringLiteral("Voir les contrats"), pane);
    contrats_->setToolTip(QStringLiteral("Affiche les contrats de l'employeur pour la période"));
    connect(contrats_, &QPushButton::clicked, this, [this] { showContracts(contrats_); });

    listeAE_ = new GrilleLignes(17, false, pane);
    listeAE_->setColonnes(
        {ColonneGrille(QStringLiteral("Label"), QStringLiteral("Chiffre d'affaires"), 150),
         ColonneGrille(QStringLiteral("Montant"), QStringLiteral("Montant"), 0, Qt::AlignRight | Qt::AlignVCenter)
             .avecTexte([](const QVariantMap &r) { return euros(r, QStringLiteral("Montant")); })});
    listeAE_->setSelectionMode(QAbstractItemView::NoSelection);
    // Read-only, frameless bold line holding the model's self-employed charges text; prepare()
    // hides it when no dossier is open.
    chargesAE_ = new QLineEdit(pane);
    chargesAE_->setReadOnly(true);
    chargesAE_->setFrame(false);
    QFont bold = chargesAE_->font();
    bold.setBold(true);
    chargesAE_->setFont(bold);

    // Heights that show every row of the fixed grids without a scroll bar.
    fiscaliteGrilleStats_->setFixedHeight(10 * 17 + 26);
    listeAE_->setFixedHeight(4 * 17 + 26);

    grid->addWidget(titreDeBloc(QStringLiteral("Déclaration"), pane), 0, 0);
    grid->addWidget(fiscaliteGrilleStats_, 1, 0);
    grid->addWidget(titreDeBloc(QStringLiteral("Droits voisins"), pane), 2, 0);
    grid->addWidget(listeDroitsVoisins_, 3, 0);
    auto *employeurs = new QHBoxLayout;
    employeurs->addWidget(titreDeBloc(QStringLiteral("Cumuls par employeur"), pane));
    employeurs->addStretch(1);
    employeurs->addWidget(contrats_);
    grid->addLayout(employeurs, 0, 1);
    // The button's coming and going moves no table under the mouse.
    grid->setRowMinimumHeight(0, contrats_->sizeHint().height());
    // Column 0 holds the statement and neighbouring rights, column 1 the employer totals and
    // self-employed blocks, widened in a 2:3 ratio below.
    grid->addWidget(fiscaliteTotauxListe_, 1, 1, 1, 1);
    grid->addWidget(titreDeBloc(QStringLiteral("Auto-entreprise"), pane), 2, 1);
    auto *ae = new QVBoxLayout;
    ae->addWidget(listeAE_);
    ae->addWidget(chargesAE_);
    ae->addStretch(1);
    grid->addLayout(ae, 3, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(3, 1);
    return pane;
}

QWidget *FiscaliteViewController::buildStatsPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titreDeBloc(QStringLiteral("Contrats de la période"), pane));
    // Contracts of the period, one row each, with net taxable pay shown in euros.
    fiscaliteListe_ = new GrilleLignes(30, true, pane);
    fiscaliteListe_->setColonnes(
        {ColonneGrille(QStringLiteral("Du"), QStringLiteral("Du"), 95),
         ColonneGrille(QStringLiteral("Au"), QStringLiteral("Au"), 95),
         ColonneGrille(QStringLiteral("Enseigne"), QStringLiteral("Employeur")),
         ColonneGrille(QStringLiteral("CP"), QStringLiteral("CP"), 70),
         ColonneGrille(QStringLiteral("Emploi"), QStringLiteral("Emploi"), 120),
         ColonneGrille(QStringLiteral("Jours"), QStringLiteral("Jours"), 60, Qt::AlignRight | Qt::AlignVCenter),
         ColonneGrille(QStringLiteral("Heures"), QStringLiteral("Heures"), 60, Qt::AlignRight | Qt::AlignVCenter),
         ColonneGrille(QStringLiteral("Net imposable"), QStringLiteral("Net imposable"), 120,
                       Qt::AlignRight | Qt::AlignVCenter)
             .avecTexte([](const QVariantMap &r) { return euros(r, QStringLiteral("Net imposable")); })});
    // Same path as the totals grid: the model sorts, the grid is refilled, the order is saved
    // under kTriListe.
    connect(fiscaliteListe_, &GrilleLignes::triDemande, this, [this](const prefs::SortDescriptors &tri) {
        fiscalite_.trieListe(tri);
        fiscaliteListe_->setLignes(fiscalite_.dataSource());
        prefs::writeSort(kTriListe, tri);
    });
    layout->addWidget(fiscaliteListe_, 1);
    return pane;
}

QWidget *FiscaliteViewController::buildGraphPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    // Picks the chart page in hostView_; its segment index is used directly as the page index by
    // showHide().
    graphChoice_ = new SegmentedControl(pane);
    graphChoice_->setLabels({QStringLiteral("Nets"), QStringLiteral("Cumuls"), QStringLiteral("Auto-entreprise")});
    graphChoice_->setSelectedSegment(0);
    graphChoice_->setFixedWidth(330);
    connect(graphChoice_, &SegmentedControl::action, this, [this] { showHide(graphChoice_); });
    auto *choice = new QHBoxLayout;
    choice->addStretch(1);
    choice->addWidget(graphChoice_);
    choice->addStretch(1);
    layout->addLayout(choice);

    // Pages go in segment order: bar chart of net pay, per-employer pie, self-employed pie.
    hostView_ = new QStackedWidget(pane);
    barChart_ = new BarChart(hostView_);
    barChart_->setAxisTitles(QStringLiteral("PÉRIODE"), QStringLiteral("MONTANT"));
    pieCumuls_ = new PieChart(hostView_);
    pieCumuls_->setObjectName(QStringLiteral("Cumuls"));
    pieAE_ = new PieChart(hostView_);
    pieAE_->setObjectName(QStringLiteral("AE"));
    // Each slice named in white, on itself or, too narrow, beside the pie:
    // with no legend, a name is the only way to tell a slice.
    for (PieChart *pie : {pieCumuls_, pieAE_}) {
        pie->setLegendVisible(false);
        pie->setSliceLabelColour(Qt::white);
        pie->setLabelsBesideNarrowSlices(true);
    }
    hostView_->addWidget(barChart_);
    hostView_->addWidget(pieCumuls_);
    hostView_->addWidget(pieAE_);
    layout->addWidget(hostView_, 1);
    return pane;
}

// ---- Showing the tab

void FiscaliteViewController::prepare(QObject *sender)
{
    // The period list is rebuilt before the saved index is restored, so that index is checked
    // against the new count: a saved 9 with seven entries falls back to 0.
    showFirstBottomPane(sender);
    fiscalitePeriodeDu_->setFocus();
    chargesAE_->setHidden(!hasFile());
    initialiseGrillesFiscalite();
    initialisePeriodes();
    const int periode = prefs::readInt(kDatesTri);
    fiscalitePeriode_->setCurrentIndex(periode >= 0 && periode < fiscalitePeriode_->count() ? periode : 0);
    swAEOnly_->setState(prefs::readInt(kAEOnly) != 0);
    swAELimiter_->setState(prefs::readInt(kAELimiter) != 0);
    const int periodeAE = prefs::readInt(kAEPeriode);
    cbAEPeriode_->setCurrentIndex(periodeAE >= 0 && periodeAE < cbAEPeriode_->count() ? periodeAE : 0);
    // The prime switch stays usable only when the dossier's profession is the first entry of
    // Functions::professions(); without a dossier it is enabled but its saved state is not
    // reloaded.
    if (!hasFile()) {
        fiscaliteCheckPrimeEmploi_->setEnabled(true);
    } else if (Functions::retrouveEmploiUtilisateurFromFile(file()) == Functions::professions().value(0)) {
        fiscaliteCheckPrimeEmploi_->setEnabled(true);
        fiscaliteCheckPrimeEmploi_->setState(prefs::readInt(kPrimeEmploi) != 0);
    } else {
        fiscaliteCheckPrimeEmploi_->setEnabled(false);
    }
    fiscaliteCheckArrondis_->setState(prefs::readInt(kArrondir) != 0);
    fiscaliteListe_->montreTri(prefs::readSort(kTriListe));
    fiscaliteTotauxListe_->montreTri(prefs::readSort(kTriTotaux));
    // Restores the saved sort arrows and the grid lines of every grid before any rows come in.
    for (GrilleLignes *grille :
         {fiscaliteGrilleStats_, fiscaliteListe_, fiscaliteTotauxListe_, listeAE_, listeDroitsVoisins_})
        grille->appliqueLignesVerticales();
    printMenu_->refreshChecks();
    // With a dossier, the dates saved for it (today when none) fill the pickers, then
    // fiscalitePeriodeChange() computes the statement; without one, only the pickers' visibility
    // is set and nothing is computed.
    if (hasFile()) {
        const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_debut"), file());
        const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_fin"), file());
        fiscalitePeriodeDu_->setDate(debut.isValid() ? debut : today());
        fiscalitePeriodeAu_->setDate(fin.isValid() ? fin : today());
        fiscalitePeriodeChange(sender);
    } else {
        fiscalitePeriodeDu_->setDate(today());
        fiscalitePeriodeAu_->setDate(today());
        const bool definie = fiscalitePeriode_->currentIndex() == 6;
        for (QWidget *w : {static_cast<QWidget *>(fiscalitePeriodeDu_), static_cast<QWidget *>(fiscalitePeriodeAu_),
                           static_cast<QWidget *>(fiscalitePeriodeAuLbl_), static_cast<QWidget *>(play_)})
            w->setVisible(definie);
    }
}

void FiscaliteViewController::clearScreen()
{
    // Resetting the model and calling showStatement() empties every grid from the model's empty
    // sources.
    fiscalite_ = Fiscalite();
    selectedEmployer_.clear();
    showStatement();
    chargesAE_->clear();
    contrats_->setVisible(false);
    // showStatement() leaves chartsDirty_ set; the charts are emptied directly here and the flag
    // dropped, so a later visit to the chart pane does not redraw them.
    xAxisEnd_ = 0;
    yAxisEnd_ = 0;
    chartsDirty_ = false;
    barChart_->setBars({});
    for (PieChart *pie : {pieCumuls_, pieAE_}) {
        pie->setSlices({});
        pie->setEmptyText(QString());
    }
    // Without a dossier, the history window gets an empty file name and lists nothing.
    handFileToPaymentsWindow();
}

void FiscaliteViewController::updateContext(const ScreenContext &context)
{
    Screen::updateContext(context);
    handFileToPaymentsWindow();
}

// Does nothing until the history window has been opened once; after that it always gets the
// current dossier and relists, even when the dossier has not changed.
void FiscaliteViewController::handFileToPaymentsWindow()
{
    if (!paymentsWindow_)
        return;
    const QString dossier = hasFile() ? file() : QString();
    if (paymentsWindow_->file() != dossier) {
        // A form half filled for another dossier is not saved into this one.
        paymentsWindow_->addPopOver()->hide();
        paymentsWindow_->close();
    }
    paymentsWindow_->setFile(dossier);
    paymentsWindow_->listItems();
}

void FiscaliteViewController::switchBottomViews(QObject *)
{
    // An out-of-range segment shows the first page; drawCharts() then lays out the charts if the
    // chart page is now current and they are dirty.
    const int segment = bttnChoiceBottom_->selectedSegment();
    leftView_->setCurrentIndex(segment >= 0 && segment < leftView_->count() ? segment : 0);
    drawCharts();
}

void FiscaliteViewController::windowDidEndLiveResize()
{
    // Both pies get half the chart area's height less 100: a 500-pixel area gives a radius of 150.
    const double radius = hostView_->height() / 2.0 - 100;
    pieCumuls_->setRadius(radius);
    pieAE_->setRadius(radius);
}

// ---- The statement

void FiscaliteViewController::initialiseGrillesFiscalite()
{
    // The model rebuilds its empty grids, then every view is refreshed from them.
    fiscalite_.initialiseGrillesFiscalite();
    showStatement();
}

void FiscaliteViewController::initialiseGrilleDroitsVoisins()
{
    fiscalite_.initialiseGrilleDroitsVoisins();
    listeDroitsVoisins_->setLignes(fiscalite_.dataSourceDroitsVoisins());
}

void FiscaliteViewController::initialisePeriodes()
{
    // The entries depend on today's date, so they are rebuilt on each call; the previous choice is
    // kept when still in range, otherwise the first entry added is current.
    const int selected = fiscalitePeriode_->currentIndex();
    fiscalitePeriode_->clear();
    fiscalitePeriode_->addItems(Fiscalite::initialisePeriodes(today()));
    if (selected >= 0 && selected < fiscalitePeriode_->count())
        fiscalitePeriode_->setCurrentIndex(selected);
}

ReglagesFiscalite FiscaliteViewController::reglages() const
{
    // A snapshot of the screen for the model; qMax turns the -1 of a combo without a current entry
    // into 0, and the sort orders come from preferences, not from the grids.
    ReglagesFiscalite r;
    r.indexPeriode = qMax(0, fiscalitePeriode_->currentIndex());
    r.du = fiscalitePeriodeDu_->date();
    r.au = fiscalitePeriodeAu_->date();
    r.arrondir = fiscaliteCheckArrondis_->isOn();
    // A switch that is off limits (not a performer) counts as off.
    r.primeEmploi = fiscaliteCheckPrimeEmploi_->isOn() && fiscaliteCheckPrimeEmploi_->isEnabled();
    r.aeOnly = swAEOnly_->isOn();
    r.aeLimiter = swAELimiter_->isOn();
    r.aePeriode = qMax(0, cbAEPeriode_->currentIndex());
    r.aujourdhui = today();
    r.triListe = prefs::readSort(kTriListe);
    r.triTotaux = prefs::readSort(kTriTotaux);
    return r;
}

void FiscaliteViewController::declarationFiscale(const QString &typePeriode)
{
    if (!hasFile()) {
        Functions::alerteAvecTitre(QStringLiteral("Fiscalité"), messagestaxes::aucunFichier(), messagestaxes::fermer(),
                                   QString(), 0, window());
        return;
    }
    ReglagesFiscalite r = reglages();
    // Periode always computes on the picker dates (index 6); any other type is capped at index 5,
    // so index 6 never reaches a non-defined computation.
    if (typePeriode == Fiscalite::Periode)
        r.indexPeriode = 6;
    else
        r.indexPeriode = qMin(r.indexPeriode, 5);
    // The model is given the current dossier on each computation, so a dossier switched since the
    // last one is picked up here.
    fiscalite_.setFile(file());
    fiscalite_.declarationFiscale(r);
    showStatement();
}

void FiscaliteViewController::showStatement()
{
    QList<QVariantMap> stats;
    // The statement rows are LabelValueRow values and are turned into maps for the grid.
    for (const LabelValueRow &row : fiscalite_.dataSourceStats())
        stats.append(row.toMap());
    fiscaliteGrilleStats_->setLignes(stats);
    fiscaliteListe_->setLignes(fiscalite_.dataSource());
    fiscaliteTotauxListe_->setLignes(fiscalite_.dataSourceTotaux());
    // Refilling the totals drops their selection, so the contracts button is hidden along with it.
    contrats_->setVisible(false);
    listeDroitsVoisins_->setLignes(fiscalite_.dataSourceDroitsVoisins());
    listeAE_->setLignes(fiscalite_.dataSourceAE());
    chargesAE_->setText(fiscalite_.chargesAE());
    // Charts are only marked dirty; drawCharts() lays them out at once only if the chart page is
    // showing.
    chartsDirty_ = true;
    drawCharts();
}

void FiscaliteViewController::fiscalitePeriodeChange(QObject *)
{
    // The grids are emptied first so no figures of the previous period stay shown while the new
    // ones are computed.
    fiscalitePeriodeDu_->setFocus();
    initialiseGrillesFiscalite();
    initialiseGrilleDroitsVoisins();
    const int index = fiscalitePeriode_->currentIndex();
    const bool definie = index == 6;
    for (QWidget *w : {static_cast<QWidget *>(fiscalitePeriodeDu_), static_cast<QWidget *>(fiscalitePeriodeAu_),
                       static_cast<QWidget *>(fiscalitePeriodeAuLbl_), static_cast<QWidget *>(play_)})
        w->setVisible(definie);
    // The defined period without a dossier computes nothing; every other case computes, with the
    // picker dates for index 6.
    if (!definie || hasFile())
        declarationFiscale(definie ? Fiscalite::Periode : Fiscalite::Complet);
    generateBarPlot();
    // A -1 index is saved as 0, the entry prepare() falls back to.
    prefs::writeInt(kDatesTri, qMax(0, index));
}

void FiscaliteViewController::dateHasChanged(QObject *)
{
    // The dates are saved per dossier under the same element names prepare() reads, then the
    // statement is recomputed on them.
    if (hasFile()) {
        Functions::enregistreDatePreferee(fiscalitePeriodeDu_->date(), QStringLiteral("fiscalite_debut"), file());
        Functions::enregistreDatePreferee(fiscalitePeriodeAu_->date(), QStringLiteral("fiscalite_fin"), file());
    }
    declarationFiscale(Fiscalite::Periode);
    generateBarPlot();
}

void FiscaliteViewController::periodListAndSaveDates(QObject *sender)
{
    // When ChampDate::valables() refuses the pair, nothing is saved and nothing is recomputed.
    if (!ChampDate::valables({fiscalitePeriodeDu_, fiscalitePeriodeAu_}))
        return;
    dateHasChanged(sender);
}

// Saves the switch as 1 or 0; the recomputation through fiscalitePeriodeChange() also saves the
// period index again.
void FiscaliteViewController::storeSwitch(const QString &key, bool on)
{
    prefs::writeInt(key, on ? 1 : 0);
    if (hasFile())
        fiscalitePeriodeChange(nullptr);
}

void FiscaliteViewController::fiscaliteToutArrondi(QObject *) { storeSwitch(kArrondir, fiscaliteCheckArrondis_->isOn()); }

void FiscaliteViewController::fiscalitePrimeEmploi(QObject *)
{
    storeSwitch(kPrimeEmploi, fiscaliteCheckPrimeEmploi_->isOn());
}

void FiscaliteViewController::showAEOnly(QObject *) { storeSwitch(kAEOnly, swAEOnly_->isOn()); }

void FiscaliteViewController::limiteAE(QObject *) { storeSwitch(kAELimiter, swAELimiter_->isOn()); }

// Same path as storeSwitch(), for the index of the self-employed period.
void FiscaliteViewController::cbAEPeriodeChange(QObject *)
{
    prefs::writeInt(kAEPeriode, qMax(0, cbAEPeriode_->currentIndex()));
    if (hasFile())
        fiscalitePeriodeChange(nullptr);
}

// ---- Charts

void FiscaliteViewController::generateBarPlot()
{
    // Ten units per bar plus five: twelve months of net pay give an axis end of 125.
    xAxisEnd_ = double(fiscalite_.dsGraphNets().size()) * 10 + 5;
    yAxisEnd_ = fiscalite_.maxNets();
    chartsDirty_ = true;
    drawCharts();
}

void FiscaliteViewController::drawCharts()
{
    // Charts of hundreds of contracts are slow to lay out: drawn when their pane shows.
    if (!chartsDirty_ || leftView_->currentIndex() != 2)
        return;
    chartsDirty_ = false;
    QList<BarPlotRecord> bars = fiscalite_.dsGraphNets();
    // White bars are meant for the dark chart; the light one draws them in the logo's blue.
    if (!charttext::isDark())
        for (BarPlotRecord &bar : bars)
            bar.colour = Functions::blueFromLogoColor();
    // The largest net pay and 50 more, ticks every 100: round amounts.
    barChart_->setValueRange(yAxisEnd_ + 50, 100);
    barChart_->setBars(bars);
    showPies();
    showHide(graphChoice_);
}

void FiscaliteViewController::showPies()
{
    // One slice per employer row, sized by its amount, and one per self-employed row.
    QList<PieSlice> cumuls;
    for (const QVariantMap &row : fiscalite_.dataSourceTotaux())
        cumuls.append({row.value(QStringLiteral("Employeurs")).toString(), row.value(QStringLiteral("Montants")).toDouble(), {}});
    pieCumuls_->setSlices(cumuls);
    QList<PieSlice> ae;
    for (const QVariantMap &row : fiscalite_.dataSourceAE())
        ae.append({row.value(QStringLiteral("Label")).toString(), row.value(QStringLiteral("Montant")).toDouble(), {}});
    pieAE_->setSlices(ae);
    // A period without income, or without self-employed activity, is told as such.
    for (PieChart *pie : {pieCumuls_, pieAE_})
        pie->setEmptyText(QStringLiteral("Rien à afficher pour la période choisie."));
}

void FiscaliteViewController::showHide(QObject *)
{
    // An out-of-range segment shows the bar chart; the radii are reset because the page shown may
    // not have been sized since the last resize.
    const int segment = graphChoice_->selectedSegment();
    hostView_->setCurrentIndex(segment >= 0 && segment < hostView_->count() ? segment : 0);
    windowDidEndLiveResize();
}

// ---- Printing

void FiscaliteViewController::generatePdf(QObject *)
{
    if (!hasFile()) {
        Functions::alerteAvecTitre(QStringLiteral("Gestion des PDF"), messagestaxes::aucunFichier(),
                                   messagestaxes::fermer(), QString(), 0, window());
        return;
    }
    // The same preference keys the print menu was given decide which sections the model writes
    // into the report.
    SectionsRapportFiscalite sections;
    sections.compteRendu = prefs::readBool(QStringLiteral("Fiscalite_ImpressionsCompteRendu"));
    sections.totauxParEmployeurs = prefs::readBool(QStringLiteral("Fiscalite_ImpressionsTotauxParEmployeurs"));
    sections.listeContrats = prefs::readBool(QStringLiteral("Fiscalite_ImpressionsListeContrats"));
    // The report is composed into an offscreen TextView and its document printed, with a job title
    // built from the screen name and today's date.
    TextView view;
    fiscalite_.composeRapport(view, sections);
    reportprinter::print(*view.document(), reportprinter::jobTitle(QStringLiteral("Fiscalité"), today()), this);
}

bool FiscaliteViewController::composePdfReport(const QString &reportName, const QString &path, TextView &view)
{
    // Only the "fiscalite" report is composed here; any other name returns false with nothing
    // written.
    if (reportName != QLatin1String("fiscalite"))
        return false;
    return Fiscalite::composeRapportDossierPdf(path, today(), view);
}

// ---- Windows and hand-offs

void FiscaliteViewController::afficheFenetreFiscaliteHistorique(QObject *)
{
    // The window is made once, on the top window, and registered to close with the dossier; later
    // clicks reuse it.
    if (!paymentsWindow_) {
        paymentsWindow_ = new TaxPaymentHistoryWindowController(window());
        closesWithDossier(paymentsWindow_);
    }
    paymentsWindow_->setDelegateFiles(delegateFiles());
    handFileToPaymentsWindow();
    windowplacement::setLevel(*paymentsWindow_, windowplacement::NormalLevel);
    // The window is grown to at least its minimum size hint, then centred over the main window.
    paymentsWindow_->resize(paymentsWindow_->size().expandedTo(paymentsWindow_->minimumSizeHint()));
    windowplacement::centreOver(*paymentsWindow_, window());
    paymentsWindow_->show();
    paymentsWindow_->raise();
    paymentsWindow_->activateWindow();
}

void FiscaliteViewController::openAeWebsite(QObject *)
{
    // The shell's browser fills the portal's login from the profile; the password stays in the credential store.
    if (filesProtocol *files = delegateFiles())
        files->showWebSite(QStringLiteral("autoentrepreneur"));
}

void FiscaliteViewController::showContracts(QObject *)
{
    // Needs an employer picked in the totals grid and an open dossier; the model turns the current
    // settings into the employer and dates that the contracts screen filters on.
    if (selectedEmployer_.isEmpty() || !hasFile())
        return;
    const Fiscalite::PassageAuxContrats passage = fiscalite_.showContracts(selectedEmployer_, reglages());
    if (filesProtocol *files = delegateFiles())
        files->updateContractsFiltersFromTaxesWithEmployer(passage.employeur, passage.du, passage.au);
}
