/*
 * Builds and drives the dashboard screen: a bar with the period picker, the lock switch and the
 * actions, the rights timeline panel, and four stacked bottom panes for the situation rings and
 * statistics, the monthly contract list, the yearly income totals and the monthly gross chart.
 * prepare fills the picker and the year list and runs tdbListeDeclas, the single refresh that
 * reloads the list, chart and statistics through TableauDeBord_v4 and then shows
 * TableauDeBordSituation::calcule through afficheSituation. The timeline dates are cached in
 * timelineDates_ for the showing, so didAppear can place the bars again without re-reading them.
 * Changing the period, the lock or the sort direction stores the choice and runs the refresh; the
 * blank year writes to the file and refills the picker. Printing composes a report from the shown
 * data, or through composePdfReport from a fresh model.
 */
#include "unemployment/ui/DashboardViewController.h"

#include "base/AnnexeParametres.h"
#include "base/Functions.h"
#include "base/Lookups.h"
#include "base/Periodes.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "base/Ruvedovazavu.h"
#include "base/Settings.h"
#include "base/TextView.h"
#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/charts/BarChart.h"
#include "kit/controls/Bars.h"
#include "kit/controls/RVPanel.h"
#include "kit/controls/RVRoundedProgressView.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/CheckImages.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/ReportPrinter.h"
#include "rules/JoursIndemnises.h"
#include "rules/Requetes.h"
#include "unemployment/CumulsRevenus.h"
#include "unemployment/Rapports.h"
#include "unemployment/TableauDeBord_v4.h"
#include "unemployment/Timeline.h"
#include "kit/forms/LignesModel.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Keys are built from UTF-8 so accented names match the ones TableauDeBord_v4 writes.
QString cle(const char *text) { return QString::fromUtf8(text); }

QString messageSansFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}

// Statistics row with every column present and zero, shown before a refresh or without a file.
QVariantMap ligneDeZeros(const QString &libelle)
{
    return {{cle("Libellé"), libelle},         {cle("Jours"), 0},   {cle("Heures"), 0},
            {cle("Bruts"), 0.0},               {cle("Net imposable"), 0.0}, {cle("Net"), 0.0},
            {cle("Pôle Emploi"), 0.0},         {cle("Jours SS"), 0}, {cle("Jours suspendus"), 0}};
}

// Read-only table with single-row selection and a fixed row height; the vertical grid follows
// gridsShowVerticalLines as read when the table is made.
QTableView *nouvelleTable(LignesModel *modele, int hauteurDeLigne, QWidget *parent)
{
    auto *table = new QTableView(parent);
    table->setModel(modele);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(hauteurDeLigne);
    table->horizontalHeader()->setHighlightSections(false);
    table->setAlternatingRowColors(true);
    table->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    table->setWordWrap(false);
    return table;
}

// Plain-text label, so data such as employer names is never read as rich text; bold on request.
QLabel *libelle(const QString &texte, QWidget *parent, bool gras = false)
{
    auto *label = new QLabel(texte, parent);
    label->setTextFormat(Qt::PlainText);
    if (gras) {
        QFont police = label->font();
        police.setBold(true);
        label->setFont(police);
    }
    return label;
}

// The four kinds of social-security period whose items the list colours.
bool estArretDeTravail(const QString &type)
{
    // Exact, case-sensitive match on the Type text of the list rows.
    return type == QLatin1String("Accident du travail") || type == QLatin1String("Maladie") ||
           type == QLatin1String("Maternité") || type == QLatin1String("Paternité");
}

} // namespace

// Builds every widget once and wires the signals; data arrives only through prepare or a refresh.
DashboardViewController::DashboardViewController(QWidget *parent)
    : Screen(QStringLiteral("Tableau de bord"), false, parent)
{
    setObjectName(QStringLiteral("DashboardViewController"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(16, 12, 16, 12);
    racine->setSpacing(10);

    // ---- The period and the actions
    auto *barre = new QHBoxLayout;
    barre->setSpacing(8);
    barre->addWidget(libelle(QStringLiteral("Période"), this, true));
    // The period picker holds one item per period, with the period id as item data.
    tdbPopUpPeriodes_ = new QComboBox(this);
    tdbPopUpPeriodes_->setObjectName(QStringLiteral("tdbPopUpPeriodes"));
    tdbPopUpPeriodes_->setMinimumContentsLength(28);
    tdbPopUpPeriodes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    barre->addWidget(tdbPopUpPeriodes_);
    // The switch's state is restored from TDB_BloquePeriode in resetDisplay and written back in
    // tdbBloquePeriode.
    tdbPeriodeBloqueeBttn_ = new RVSwitch(this);
    tdbPeriodeBloqueeBttn_->setObjectName(QStringLiteral("tdbPeriodeBloqueeBttn"));
    tdbPeriodeBloqueeBttn_->setToolTip(QStringLiteral("Limiter le tableau de bord à la période choisie"));
    barre->addWidget(tdbPeriodeBloqueeBttn_);
    barre->addWidget(libelle(QStringLiteral("Période verrouillée"), this));
    nouvellePeriode_ = new QPushButton(QStringLiteral("Nouvelle période…"), this);
    gererPeriodes_ = new QPushButton(QStringLiteral("Gérer les périodes…"), this);
    anneeBlanche_ = new QPushButton(QStringLiteral("Année blanche…"), this);
    anneeBlanche_->setObjectName(QStringLiteral("anneeBlanche"));
    // Hidden until prepare finds that the blank year can be offered.
    anneeBlanche_->hide();
    barre->addWidget(nouvellePeriode_);
    barre->addWidget(gererPeriodes_);
    barre->addWidget(anneeBlanche_);
    barre->addStretch(1);
    analyse_ = new QPushButton(QStringLiteral("Analyser mes droits"), this);
    barre->addWidget(analyse_);
    tdbSens_ = new QPushButton(this);
    tdbSens_->setObjectName(QStringLiteral("tdbSens"));
    tdbSens_->setToolTip(QStringLiteral("Ordre de la liste des contrats"));
    // The button starts on ascending until prepare reads the stored direction.
    setTdbSensImage(QStringLiteral("down.png"));
    barre->addWidget(tdbSens_);
    pdfButton_ = new QPushButton(QStringLiteral("Imprimer…"), this);
    barre->addWidget(pdfButton_);
    racine->addLayout(barre);

    // ---- The rights timeline
    timeLinePanel_ = new RVPanel(this);
    timeLinePanel_->setObjectName(QStringLiteral("timeLinePanel"));
    timeLinePanel_->setBackgroundColor(QColor(0xf7, 0xf9, 0xfb));
    timeLinePanel_->setBackgroundHeaderColor(Functions::modernGray());
    timeLinePanel_->setBorderColor(Functions::modernGray());
    // Fixed height, because placeLesBarres places the panel's children by absolute coordinates
    // measured from it.
    timeLinePanel_->setFixedHeight(104);
    timelineStart_ = libelle(QString(), timeLinePanel_, true);
    timelineEnd_ = libelle(QString(), timeLinePanel_, true);
    timelineEnd_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timelineJoursIndemnises_ = libelle(QString(), timeLinePanel_);
    timelineJoursIndemnisesRestants_ = libelle(QString(), timeLinePanel_);
    timelineJoursIndemnisesRestants_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The panel stays light in a dark theme too: its texts must not follow the theme's white.
    for (QLabel *label : {timelineStart_, timelineEnd_, timelineJoursIndemnises_, timelineJoursIndemnisesRestants_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    // The two bars are plain frames placed by hand rather than laid out; their widths come from
    // timeline::calcule.
    levelJoursIndemnises_ = new QFrame(timeLinePanel_);
    levelJoursIndemnises_->setObjectName(QStringLiteral("levelJoursIndemnises"));
    levelJoursIndemnises_->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 3px;").arg(Functions::blueFromLogoColor().name()));
    levelJoursIndemnisesRestants_ = new QFrame(timeLinePanel_);
    levelJoursIndemnisesRestants_->setObjectName(QStringLiteral("levelJoursIndemnisesRestants"));
    levelJoursIndemnisesRestants_->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 3px;").arg(Functions::blueForBackground().name()));
    // Zero width until the first placement.
    levelJoursIndemnises_->setGeometry(20, 48, 0, 16);
    levelJoursIndemnisesRestants_->setGeometry(20, 48, 0, 16);
    racine->addWidget(timeLinePanel_);

    // ---- The bottom panes
    bttnChoiceBottom_ = new SegmentedControl(this);
    bttnChoiceBottom_->setObjectName(QStringLiteral("bttnChoiceBottom"));
    bttnChoiceBottom_->setLabels({QStringLiteral("Situation"), QStringLiteral("Contrats"),
                                  QStringLiteral("Totaux mensuels"), QStringLiteral("Graphique")});
    // Segment indices match the stacked pages in the order they are added below; switchBottomViews
    // relies on that.
    bttnChoiceBottom_->setSelectedSegment(0);
    auto *choix = new QHBoxLayout;
    choix->addStretch(1);
    choix->addWidget(bttnChoiceBottom_);
    choix->addStretch(1);
    racine->addLayout(choix);

    leftView_ = new QStackedWidget(this);
    leftView_->setObjectName(QStringLiteral("leftView"));
    racine->addWidget(leftView_, 1);

    // Pane 0: the rings, the messages and the statistics.
    mainView_ = new QWidget(leftView_);
    mainView_->setObjectName(QStringLiteral("mainView"));
    auto *principal = new QVBoxLayout(mainView_);
    principal->setContentsMargins(0, 4, 0, 0);
    principal->setSpacing(12);
    auto *anneaux = new QHBoxLayout;
    anneaux->setSpacing(28);
    // Builds one ring with its bold title and a value label, handing both back through the
    // reference parameters.
    auto anneau = [&](RVRoundedProgressView *&vue, QLabel *&etiquette, const QString &titre, const char *nom) {
        auto *bloc = new QHBoxLayout;
        bloc->setSpacing(12);
        vue = new RVRoundedProgressView(mainView_);
        vue->setObjectName(QLatin1String(nom));
        vue->setFixedSize(112, 112);
        vue->setProgressLineWidth(12);
        vue->setBackgroundLineWidth(12);
        vue->setProgressLineColor(Functions::blueFromLogoColor());
        vue->setBackgroundLineColor(QColor(Qt::white));
        bloc->addWidget(vue);
        auto *textes = new QVBoxLayout;
        textes->addStretch(1);
        textes->addWidget(libelle(titre, mainView_, true));
        etiquette = libelle(QString(), mainView_);
        etiquette->setMinimumWidth(150);
        textes->addWidget(etiquette);
        textes->addStretch(1);
        bloc->addLayout(textes);
        anneaux->addLayout(bloc);
    };
    // The reference-period ring pairs with tdbPeriodeReferenceBarreLbl_, the hours ring with
    // timelineSituation_.
    anneau(praProgressView_, tdbPeriodeReferenceBarreLbl_, QStringLiteral("Période de référence"), "praProgressView");
    anneau(heuresProgressView_, timelineSituation_, QStringLiteral("Heures travaillées"), "heuresProgressView");
    auto *messages = new QVBoxLayout;
    messages->addStretch(1);
    tdbDossierValidable_ = libelle(QString(), mainView_, true);
    tdbDossierValidable_->setWordWrap(true);
    // Hidden until a refresh computes the re-examination message.
    tdbDossierValidable_->hide();
    messages->addWidget(tdbDossierValidable_);
    tdbPeriodeAllongement_ = libelle(QString(), mainView_);
    messages->addWidget(tdbPeriodeAllongement_);
    messages->addStretch(1);
    anneaux->addLayout(messages, 1);
    principal->addLayout(anneaux);

    // Each column maps a row key to a header; the keys must match those of TableauDeBord_v4's
    // statistics rows and of ligneDeZeros.
    statsModele_ = new LignesModel({{cle("Libellé"), QString(), ColonneLignes::Texte},
                                     {cle("Jours"), cle("Jours"), ColonneLignes::Entier},
                                     {cle("Heures"), cle("Heures"), ColonneLignes::Entier},
                                     {cle("Bruts"), cle("Bruts"), ColonneLignes::Montant},
                                     {cle("Net imposable"), cle("Net imposable"), ColonneLignes::Montant},
                                     {cle("Net"), cle("Net à payer"), ColonneLignes::Montant},
                                     {cle("Pôle Emploi"), cle("Pôle Emploi"), ColonneLignes::Montant},
                                     {cle("Jours SS"), cle("Jours SS"), ColonneLignes::Entier},
                                     {cle("Jours suspendus"), cle("Jours suspendus"), ColonneLignes::Entier}},
                                    this);
    statsModele_->setSelectionnable(false);
    // Only the label column is bold.
    statsModele_->setStyle([](const QVariantMap &, const QString &colonne) {
        LignesModel::Apparence a;
        if (colonne == cle("Libellé")) {
            QFont police;
            police.setBold(true);
            a.police = police;
        }
        return a;
    });
    tdbStatsListe_ = nouvelleTable(statsModele_, 26, mainView_);
    tdbStatsListe_->setObjectName(QStringLiteral("tdbStatsListe"));
    tdbStatsListe_->setSelectionMode(QAbstractItemView::NoSelection);
    tdbStatsListe_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The height fits exactly two rows and the header, which is why scrolling is turned off.
    tdbStatsListe_->setFixedHeight(26 * 2 + tdbStatsListe_->horizontalHeader()->sizeHint().height() + 4);
    tdbStatsListe_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    principal->addWidget(tdbStatsListe_);
    principal->addStretch(1);
    leftView_->addWidget(mainView_);

    // Pane 1: the contracts and social-security periods by month.
    auto *liste = new BottomPanel(leftView_);
    listView_ = liste;
    listView_->setObjectName(QStringLiteral("listView"));
    auto *listeLayout = new QVBoxLayout(listView_);
    listeLayout->setContentsMargins(0, 0, 0, 0);
    // Keys match the rows of TableauDeBord_v4::listeContrats; Date Debut also carries the month
    // names and the "Totaux" label.
    listeModele_ = new LignesModel({{cle("Date Debut"), cle("Du"), ColonneLignes::Texte},
                                     {cle("Date Fin"), cle("Au"), ColonneLignes::Texte},
                                     {cle("Type"), cle("Type"), ColonneLignes::Texte},
                                     {cle("Raison Sociale"), cle("Employeur ou note"), ColonneLignes::Texte},
                                     {cle("Paye"), cle("Payé"), ColonneLignes::Image},
                                     {cle("Nombre Jours"), cle("Jours"), ColonneLignes::Entier},
                                     {cle("Nombre Heures"), cle("Heures"), ColonneLignes::Entier},
                                     {cle("Bruts"), cle("Bruts"), ColonneLignes::Montant},
                                     {cle("Net imposable"), cle("Net imposable"), ColonneLignes::Montant},
                                     {cle("Net"), cle("Net à payer"), ColonneLignes::Montant},
                                     {cle("GUSO"), cle("GUSO"), ColonneLignes::Image}},
                                    this);
    // Paye icons only on rows with a Type, so headings and totals show none; GUSO icons only where
    // that key exists, that is on item rows.
    listeModele_->setImages([](const QVariantMap &row, const QString &colonne) -> QIcon {
        if (colonne == cle("Paye") && !row.value(cle("Type")).toString().isEmpty())
            return checkimages::icon(row.value(cle("Paye")).toInt() != 0 ? QStringLiteral("CHECKED")
                                                                           : QStringLiteral("UNCHECKED"));
        if (colonne == cle("GUSO") && row.contains(cle("GUSO")))
            return checkimages::icon(row.value(cle("GUSO")).toInt() != 0 ? QStringLiteral("CHECKED_GUSO")
                                                                           : QStringLiteral("UNCHECKED"));
        return {};
    });
    // The row kind comes from its keys: headings have Date Fin without Raison Sociale, items have
    // both, and totals have neither and turn grey.
    listeModele_->setStyle([](const QVariantMap &row, const QString &colonne) {
        LignesModel::Apparence a;
        const bool item = row.contains(cle("Date Fin")) && row.contains(cle("Raison Sociale"));
        const bool entete = row.contains(cle("Date Fin")) && !row.contains(cle("Raison Sociale"));
        if (entete) {
            QFont police;
            police.setBold(true);
            a.police = police;
        } else if (!item) {
            a.couleur = QColor(Qt::gray);
        } else if (colonne != cle("Paye") && colonne != cle("GUSO") &&
                   estArretDeTravail(row.value(cle("Type")).toString())) {
            a.couleur = prefs::readColour(QStringLiteral("couleursSecuriteSocialeTDB"));
        }
        return a;
    });
    tdbListeContrats_ = nouvelleTable(listeModele_, 30, listView_);
    tdbListeContrats_->setObjectName(QStringLiteral("tdbListeContrats"));
    tdbListeContrats_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Fixed widths for every column but the employer, which stretches to fill.
    for (const auto &[colonne, largeur] : std::initializer_list<std::pair<int, int>>{
             {0, 92}, {1, 92}, {2, 150}, {4, 50}, {5, 56}, {6, 62}, {7, 104}, {8, 112}, {9, 104}, {10, 50}})
        tdbListeContrats_->setColumnWidth(colonne, largeur);
    tdbListeContrats_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    listeLayout->addWidget(tdbListeContrats_);
    leftView_->addWidget(listView_);

    // Pane 2: the monthly totals of a year.
    moneyView_ = new BottomPanel(leftView_);
    moneyView_->setObjectName(QStringLiteral("moneyView"));
    auto *totaux = new QVBoxLayout(moneyView_);
    totaux->setContentsMargins(0, 0, 0, 0);
    auto *reglages = new QHBoxLayout;
    reglages->setSpacing(10);
    reglages->addWidget(libelle(QStringLiteral("Année"), moneyView_, true));
    anneePourCumuls_ = new QComboBox(moneyView_);
    anneePourCumuls_->setObjectName(QStringLiteral("anneePourCumuls"));
    reglages->addWidget(anneePourCumuls_);
    reglages->addSpacing(16);
    reglages->addWidget(libelle(QStringLiteral("Salaires"), moneyView_, true));
    revenusPourCumuls_ = new SegmentedControl(moneyView_);
    revenusPourCumuls_->setObjectName(QStringLiteral("revenusPourCumuls"));
    // Segment labels come from CumulsRevenus, and the selected index is passed back to it
    // unchanged.
    revenusPourCumuls_->setLabels(CumulsRevenus::titresDesSalaires());
    revenusPourCumuls_->setSelectedSegment(0);
    reglages->addWidget(revenusPourCumuls_);
    reglages->addSpacing(16);
    reglages->addWidget(libelle(QStringLiteral("Allocations"), moneyView_, true));
    revenusPEPourCumuls_ = new SegmentedControl(moneyView_);
    revenusPEPourCumuls_->setObjectName(QStringLiteral("revenusPEPourCumuls"));
    revenusPEPourCumuls_->setLabels(CumulsRevenus::titresDesAllocations());
    revenusPEPourCumuls_->setSelectedSegment(0);
    reglages->addWidget(revenusPEPourCumuls_);
    reglages->addStretch(1);
    totaux->addLayout(reglages);
    // The maps built by CumulMensuel::toMap are shown through these keys.
    revenusModele_ = new LignesModel({{cle("Mois"), cle("Mois"), ColonneLignes::Texte},
                                       {cle("Heures Annexes"), cle("Heures"), ColonneLignes::Entier},
                                       {cle("Annexes"), cle("Salaires"), ColonneLignes::Montant},
                                       {cle("Allocations Pôle Emploi"), cle("Allocations"),
                                        ColonneLignes::Montant},
                                       {cle("AE - Achat Revente"), cle("AE achat-revente"),
                                        ColonneLignes::Montant},
                                       {cle("AE - BIC"), cle("AE BIC"), ColonneLignes::Montant},
                                       {cle("AE - BNC"), cle("AE BNC"), ColonneLignes::Montant},
                                       {cle("AE - Charges"), cle("AE charges"), ColonneLignes::Montant},
                                       {cle("Total"), cle("Total"), ColonneLignes::Montant}},
                                      this);
    listeRevenus_ = nouvelleTable(revenusModele_, 30, moneyView_);
    listeRevenus_->setObjectName(QStringLiteral("listeRevenus"));
    listeRevenus_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    totaux->addWidget(listeRevenus_, 1);
    leftView_->addWidget(moneyView_);

    // Pane 3: the gross pay of each month.
    graphView_ = new BottomPanel(leftView_);
    graphView_->setObjectName(QStringLiteral("graphView"));
    auto *graphique = new QVBoxLayout(graphView_);
    graphique->setContentsMargins(0, 0, 0, 0);
    chart_ = new BarChart(graphView_);
    chart_->setObjectName(QStringLiteral("hostingView"));
    chart_->setTitle(QStringLiteral("Salaires bruts par mois"));
    chart_->setAxisTitles(QStringLiteral("PERIODE"), QStringLiteral("MONTANT"));
    // Initial range until the first refresh replaces it.
    chart_->setValueRange(50, 500);
    graphique->addWidget(chart_);
    leftView_->addWidget(graphView_);

    // ---- The print menu
    pdfMenu_ = new PrintSectionsMenu(this);
    // Each section's second string is the preference key that composeRapport reads back.
    pdfMenu_->addSection(QStringLiteral("Statistiques"), QStringLiteral("TDB_ImpressionsCompteRendu"));
    pdfMenu_->addSection(QStringLiteral("Situation du jour"), QStringLiteral("TDB_ImpressionsJourJ"));
    pdfMenu_->addSection(QStringLiteral("Liste des contrats"), QStringLiteral("TDB_ImpressionsListeContrats"));
    pdfMenu_->addSection(QStringLiteral("Jours et heures des contrats"), QStringLiteral("TDB_ImpressionsJoursHeures"));

    connect(pdfMenu_, &PrintSectionsMenu::printRequested, this, [this] { generatePdf(); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { pdfMenu_->popUpOver(pdfButton_); });
    connect(tdbPopUpPeriodes_, &QComboBox::activated, this, [this] { tdbPopUpPeriodesChange(); });
    connect(tdbPeriodeBloqueeBttn_, &RVSwitch::action, this, [this] { tdbBloquePeriode(); });
    connect(tdbSens_, &QPushButton::clicked, this, [this] { tdbSensClick(); });
    connect(nouvellePeriode_, &QPushButton::clicked, this, [this] { tdbPopUpNouvellePeriodeClick(); });
    connect(gererPeriodes_, &QPushButton::clicked, this, [this] { tdbPopUpGererPeriodeClick(); });
    connect(anneeBlanche_, &QPushButton::clicked, this, [this] { appliqueAnneeBlanche(); });
    connect(analyse_, &QPushButton::clicked, this, [this] { tdbLanceAnalyse(analyse_); });
    // The sender is ignored: switchBottomViews reads the selected segment itself.
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] { switchBottomViews(bttnChoiceBottom_); });
    // The year and both income choices recompute the monthly totals.
    connect(anneePourCumuls_, &QComboBox::activated, this, [this] { cumulsDesMontantsParMois(); });
    connect(revenusPourCumuls_, &SegmentedControl::action, this, [this] { cumulsDesMontantsParMois(); });
    connect(revenusPEPourCumuls_, &SegmentedControl::action, this, [this] { cumulsDesMontantsParMois(); });

    // Starts with empty texts and the stored lock state.
    resetDisplay();
}

DashboardViewController::~DashboardViewController() = default;

NewPeriodAssistantWindowController *DashboardViewController::newPeriodWindow() const { return assistant_; }

PeriodsManagementWindowController *DashboardViewController::periodsWindow() const { return periodes_; }

QWidget *DashboardViewController::levelJoursIndemnises() const { return levelJoursIndemnises_; }

QWidget *DashboardViewController::levelJoursIndemnisesRestants() const { return levelJoursIndemnisesRestants_; }

// ---------------------------------------------------------------- Showing

void DashboardViewController::resetDisplay()
{
    // Clears the visible texts and rings but keeps the lists and the cached dates; clearScreen
    // does the full reset.
    levelJoursIndemnises_->setHidden(true);
    levelJoursIndemnisesRestants_->setHidden(true);
    for (QLabel *label : {timelineStart_, timelineEnd_, timelineJoursIndemnises_, timelineJoursIndemnisesRestants_,
                          timelineSituation_, tdbPeriodeReferenceBarreLbl_, tdbPeriodeAllongement_})
        label->setText(QString());
    heuresProgressView_->setProgress(0, false);
    praProgressView_->setProgress(0, false);
    // The switch follows the stored preference each time, so only a state written back by
    // tdbBloquePeriode survives.
    tdbPeriodeBloqueeBttn_->setOn(prefs::readBool(QStringLiteral("TDB_BloquePeriode")));
}

void DashboardViewController::clearScreen()
{
    // Full reset for a closed dossier: cached dates, lists, chart, statistics and both combo
    // boxes.
    resetDisplay();
    // Dropping the cached dates makes refreshTimeline read them again once a file is open.
    timelineDates_.reset();
    tdbDossierValidable_->hide();
    tdbDossierValidable_->clear();
    anneeBlanche_->hide();
    periodeDeReference_ = 0;
    dataSourceTDB_.clear();
    dsGraph_.clear();
    yAxisEnd_ = 0;
    listeModele_->setLignes({});
    // yAxisEnd_ is 0 here, so the chart range becomes 50 with ticks every 500.
    chart_->setValueRange(yAxisEnd_ + 50, 500);
    chart_->setBars({});
    dataSourceTDBStats_ = {ligneDeZeros(QStringLiteral("Ce mois-ci")), ligneDeZeros(QStringLiteral("Période"))};
    reloadStats();
    dataSourceCumulsRevenus_.clear();
    revenusModele_->setLignes({});
    tdbPopUpPeriodes_->clear();
    // Disabled until a file fills it again.
    tdbPopUpPeriodes_->setEnabled(false);
    anneePourCumuls_->clear();
}

void DashboardViewController::prepare(QObject *sender)
{
    // Runs before showing: the first pane is selected and the statistics show zeros until the
    // refresh replaces them.
    showFirstBottomPane(sender);
    resetDisplay();
    timelineDates_.reset();
    dataSourceTDBStats_ = {ligneDeZeros(QStringLiteral("Ce mois-ci")), ligneDeZeros(QStringLiteral("Période"))};
    reloadStats();
    periodesRempliPopUpTDB();

    // What the showing needs of the profile and the current period, in one reading.
    QString emploi;
    regles::PeriodeEnCours periode;
    bool anneeBlancheActive = false;
    // Job, current period and blank-year flag come from one connection, ended with the block
    // before later calls open the file again.
    if (hasFile()) {
        const sql::Connection db(file(), sql::OpenMode::ReadWrite);
        emploi = lookups::emploiUtilisateur(db);
        periode = regles::periodeEnCours(db);
        anneeBlancheActive = db.scalarInt(QStringLiteral("SELECT u_annee_blanche FROM utilisateur WHERE u_id = 1;")) == 1;
    }
    // The period end with its lengthening, or invalid when the period has no end; it sets the year
    // range and the blank-year offer.
    const QDate finDePeriode = periode.fin.isValid() ? periode.finAllongee() : QDate();
    rempliAnnees(periode.debut, finDePeriode);
    // The button is shown only for an open file whose blank year is inactive and whose period end
    // lies in the offered window.
    anneeBlanche_->setVisible(hasFile() && !anneeBlancheActive &&
                              TableauDeBordSituation::anneeBlancheProposeePour(finDePeriode));

    // The stored direction is used as is; tdbListeDeclas stores it back, and the model gives no
    // rows for anything but ASC or DESC.
    const QString sens = prefs::readText(QStringLiteral("TDB_Sens"));
    if (hasFile()) {
        levelJoursIndemnises_->setHidden(false);
        levelJoursIndemnisesRestants_->setHidden(false);
        // The shell's length of the job's annex; the refresh chooses by the day.
        if (emploi == QLatin1String("Artiste"))
            setPeriodeDeReference(Artiste().periodeDeReference());
        else if (emploi == QLatin1String("Ouvrier") || emploi == QLatin1String("Technicien"))
            setPeriodeDeReference(OuvrierTechnicien().periodeDeReference());
        // Runs the whole refresh, situation included, with the length just set.
        tdbListeDeclas(sens);
    }
    // Any other stored value leaves the button's icon as it was.
    if (sens == QLatin1String("ASC"))
        setTdbSensImage(QStringLiteral("down.png"));
    else if (sens == QLatin1String("DESC"))
        setTdbSensImage(QStringLiteral("up.png"));
}

// After showing, the panel has its real width, so the bars are placed again from the cached dates.
void DashboardViewController::didAppear(QObject *) { refreshTimeline(); }

void DashboardViewController::switchBottomViews(QObject *)
{
    // Segment 2 recomputes the yearly totals before its pane appears; the index is clamped to the
    // four pages.
    const int segment = bttnChoiceBottom_->selectedSegment();
    if (segment == 2)
        cumulsDesMontantsParMois();
    leftView_->setCurrentIndex(std::clamp(segment, 0, 3));
}

// ---------------------------------------------------------------- The refresh

void DashboardViewController::tdbListeDeclas(const QString &sens)
{
    // The chosen direction is stored first, so later refreshes reuse it.
    prefs::writeText(QStringLiteral("TDB_Sens"), sens);
    // A model per refresh, with the screen's today as its day, so every figure uses one date.
    TableauDeBord_v4 modele(hasFile() ? file() : QString());
    modele.setAujourdhui(today());
    // The model fills dataSourceTDB_ and dsGraph_ directly; the returned maximum sets the chart
    // range.
    const TableauDeBord_v4::Liste liste = modele.listeContrats(sens, dataSourceTDB_, dsGraph_, sens);
    yAxisEnd_ = liste.maximum;
    listeModele_->setLignes(dataSourceTDB_);
    // White bars were drawn on a dark chart; the chart follows the desktop's
    // light theme, where they take the logo's blue to be seen.
    QList<BarPlotRecord> barres = dsGraph_;
    if (!Ruvedovazavu::isDarkMode())
        for (BarPlotRecord &barre : barres)
            if (barre.colour == QColor(Qt::white))
                barre.colour = Functions::blueFromLogoColor();
    // The largest month and 50 more, ticks every 500.
    chart_->setValueRange(yAxisEnd_ + 50, 500);
    // Only the drawn copy is recoloured; dsGraph_ keeps its white bars.
    chart_->setBars(barres);
    // Without a file the list and chart are emptied and nothing else runs.
    if (!hasFile())
        return;

    // Statistics come first because the situation below needs the Période row's hours.
    modele.statistiques(dataSourceTDBStats_);
    QPalette palette = tdbDossierValidable_->palette();
    palette.setColor(QPalette::WindowText, modele.dossierValidableCouleur());
    tdbDossierValidable_->setPalette(palette);
    tdbDossierValidable_->setText(modele.dossierValidable());
    // Visible only once the model has computed statistics.
    tdbDossierValidable_->setHidden(modele.dossierValidableCache());
    reloadStats();

    // Row 1 is "Période"; its Heures already include social-security hours and exclude heuresAE.
    const int heures = dataSourceTDBStats_.value(1).value(cle("Heures")).toInt();
    const SituationDesDroits situation =
        TableauDeBordSituation::calcule(file(), heures, periodeDeReference_, today());
    periodeDeReference_ = situation.periodeDeReference;
    afficheSituation(situation);
}

void DashboardViewController::afficheSituation(const SituationDesDroits &s)
{
    // Copies every text and progress of the situation, then caches its dates and places the bars.
    timelineStart_->setText(s.timelineStart);
    timelineEnd_->setText(s.timelineEnd);
    timelineJoursIndemnises_->setText(s.timelineJoursIndemnises);
    timelineJoursIndemnisesRestants_->setText(s.timelineJoursIndemnisesRestants);
    timelineSituation_->setText(s.timelineSituation);
    QPalette palette = tdbPeriodeReferenceBarreLbl_->palette();
    // An unset colour keeps the label's current text colour.
    if (s.tdbPeriodeReferenceBarreCouleur.isValid())
        palette.setColor(QPalette::WindowText, s.tdbPeriodeReferenceBarreCouleur);
    tdbPeriodeReferenceBarreLbl_->setPalette(palette);
    tdbPeriodeReferenceBarreLbl_->setText(s.tdbPeriodeReferenceBarreLbl);
    praProgressView_->setProgress(s.praProgress, true);
    tdbPeriodeAllongement_->setText(s.tdbPeriodeAllongement);
    heuresProgressView_->setProgress(s.heuresProgress, false);
    // Cached so didAppear can redraw the bars without reading the file.
    timelineDates_ = std::make_pair(s.ouverture, s.finDeDroits);
    const timeline::Largeurs largeurs =
        timeline::calcule(s.ouverture, s.finDeDroits, today(), timeLinePanel_->width());
    placeLesBarres(largeurs.payes, largeurs.restants);
}

void DashboardViewController::placeLesBarres(double payes, double restants)
{
    // Manual placement in panel coordinates: the labels split the width in halves with a 20-point
    // margin, and the remaining bar starts where the paid bar ends.
    const int largeur = timeLinePanel_->width();
    const int hauteur = timeLinePanel_->height();
    timelineStart_->setGeometry(20, 16, largeur / 2 - 20, 22);
    timelineEnd_->setGeometry(largeur / 2, 16, largeur / 2 - 20, 22);
    // Widths are rounded: 120.6 and 179.4 give 121 and 179, and the second bar then starts at x =
    // 141.
    levelJoursIndemnises_->setGeometry(20, 46, qRound(payes), 16);
    levelJoursIndemnisesRestants_->setGeometry(levelJoursIndemnises_->x() + levelJoursIndemnises_->width(),
                                               levelJoursIndemnises_->y(), qRound(restants), 16);
    // The bottom labels sit 34 points above the panel's lower edge, that is at y = 70 with the
    // fixed height of 104.
    timelineJoursIndemnises_->setGeometry(20, hauteur - 34, largeur / 2 - 20, 22);
    timelineJoursIndemnisesRestants_->setGeometry(largeur / 2, hauteur - 34, largeur / 2 - 20, 22);
}

void DashboardViewController::refreshTimeline()
{
    // Without a file the bars keep their last geometry.
    if (!hasFile())
        return;
    // The dates of this showing's refresh; read again only when there was none.
    if (!timelineDates_)
        timelineDates_ = std::make_pair(Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(file()),
                                        regles::nombreJoursIndemnisesFromStartToNowFromFile(file(), today()).finDeDroits);
    // Only the dates are written here; the day-count labels keep what the last refresh wrote.
    const QDate ouverture = timelineDates_->first;
    const QDate fin = timelineDates_->second;
    timelineStart_->setText(ouverture.isValid()
                                ? QStringLiteral("Ouverture des droits au %1").arg(Functions::dateAffichee(ouverture))
                                : QString());
    timelineEnd_->setText(fin.isValid() ? QStringLiteral("Fin de droits au %1").arg(Functions::dateAffichee(fin))
                                        : QString());
    // The width is read now, so a resized panel gets proportional bars.
    const timeline::Largeurs largeurs = timeline::calcule(ouverture, fin, today(), timeLinePanel_->width());
    placeLesBarres(largeurs.payes, largeurs.restants);
}

void DashboardViewController::reloadStats() { statsModele_->setLignes(dataSourceTDBStats_); }

// Refresh from outside: refills the picker in case the periods changed, then lists again in the
// stored direction.
void DashboardViewController::tdbRefresh(QObject *)
{
    periodesRempliPopUpTDB();
    tdbListeDeclas(prefs::readText(QStringLiteral("TDB_Sens")));
}

// ---------------------------------------------------------------- The periods

void DashboardViewController::periodesRempliPopUpTDB()
{
    // Emptied, and disabled without a file.
    tdbPopUpPeriodes_->clear();
    if (!hasFile()) {
        tdbPopUpPeriodes_->setEnabled(false);
        return;
    }
    ComboBoxPopUp menu(tdbPopUpPeriodes_);
    Periodes periodes(file());
    // Items carry the period id as data, so a choice maps back to its period.
    for (const QVariantMap &periode : periodes.listeLesPeriodes())
        menu.addItemWithTitle(periode.value(QStringLiteral("Libelle")).toString(),
                              periode.value(QStringLiteral("Id")).toLongLong());
    // Selects the current period without emitting activated, which Qt emits only on a user's
    // choice.
    ComboBoxPopUp::selectId(tdbPopUpPeriodes_, periodes.idPeriodeEnCours());
    tdbPopUpPeriodes_->setEnabled(true);
}

void DashboardViewController::tdbPopUpPeriodesChange()
{
    if (!hasFile())
        return;
    const qint64 id = ComboBoxPopUp::selectedIdOf(tdbPopUpPeriodes_);
    // A positive id makes that period current in the file before the refresh reads it; 0 or less
    // only refreshes.
    if (id > 0)
        Periodes(file()).activePeriodeAvecId(int(id));
    tdbListeDeclas(prefs::readText(QStringLiteral("TDB_Sens")));
}

void DashboardViewController::tdbBloquePeriode()
{
    // Written and synced at once, because TableauDeBord_v4 reads the lock from the preferences
    // when it is built.
    prefs::writeBool(QStringLiteral("TDB_BloquePeriode"), tdbPeriodeBloqueeBttn_->isOn());
    settings::store().sync();
    if (hasFile())
        tdbListeDeclas(prefs::readText(QStringLiteral("TDB_Sens")));
}

void DashboardViewController::tdbSensClick()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Tableau de bord"));
        return;
    }
    // Toggles from the stored direction, not from the icon: DESC goes to ASC and any other value
    // to DESC.
    if (prefs::readText(QStringLiteral("TDB_Sens")) == QLatin1String("DESC")) {
        setTdbSensImage(QStringLiteral("down.png"));
        tdbListeDeclas(QStringLiteral("ASC"));
    } else {
        setTdbSensImage(QStringLiteral("up.png"));
        tdbListeDeclas(QStringLiteral("DESC"));
    }
}

void DashboardViewController::tdbPopUpNouvellePeriodeClick()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Gestion des périodes"));
        return;
    }
    // The assistant is made once, closed with the dossier, and reused with the current file on
    // each opening.
    if (!assistant_) {
        assistant_ = new NewPeriodAssistantWindowController(window());
        closesWithDossier(assistant_);
    }
    assistant_->setDelegate(this);
    assistant_->setFile(file());
    windowplacement::centreOver(*assistant_, window());
    assistant_->showWindow(this);
}

void DashboardViewController::tdbPopUpGererPeriodeClick()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Gestion des périodes"));
        return;
    }
    if (!periodes_) {
        periodes_ = new PeriodsManagementWindowController(window());
        closesWithDossier(periodes_);
    }
    periodes_->setFile(file());
    periodes_->setDelegate(this);
    // Each opening hides the window's buttons, reloads its list and brings it to the front.
    periodes_->cacheLesBoutons();
    windowplacement::centreOver(*periodes_, window());
    periodes_->periodsList();
    periodes_->show();
    periodes_->raise();
    periodes_->activateWindow();
}

void DashboardViewController::tdbLanceAnalyse(QObject *sender)
{
    // Forwarded to the tabs delegate when there is one; otherwise nothing happens.
    if (tabsProtocol *tabs = delegateTabs())
        tabs->tdbLanceAnalyse(sender);
}

void DashboardViewController::appliqueAnneeBlanche()
{
    if (!hasFile())
        return;
    // The user is asked first; declining leaves the file untouched.
    if (!Presenter::current().question(TableauDeBordSituation::questionAnneeBlanche(),
                                       TableauDeBordSituation::messageAnneeBlanche(), QStringLiteral("Oui"),
                                       QStringLiteral("Non"), window()))
        return;
    // A failed write shows a warning and leaves the button visible.
    if (!TableauDeBordSituation::appliqueAnneeBlanche(file())) {
        Functions::alerteAvecTitre(QStringLiteral("Tableau de bord"),
                                   QStringLiteral("La période n'a pas pu être étendue."), QStringLiteral("Fermer"),
                                   QString(), Presenter::Warning, window());
        return;
    }
    anneeBlanche_->hide();
    // The period label changed, so the picker is refilled; the dashboard figures are not
    // recomputed here.
    periodesRempliPopUpTDB();
}

// ---------------------------------------------------------------- The monthly totals

void DashboardViewController::rempliAnnees(const QDate &ouverture, const QDate &finDePeriode)
{
    anneePourCumuls_->clear();
    // Years run from one before the opening to one after the period end, with the opening year
    // selected: an opening in year N ending in N+1 lists N−1 to N+2. Without an opening the range
    // centres on today's year.
    const int premiere = ouverture.isValid() ? ouverture.year() : today().year();
    // An end before the opening year is raised to it, so the range never runs backwards.
    const int derniere = finDePeriode.isValid() ? std::max(premiere, finDePeriode.year()) : premiere;
    ComboBoxPopUp menu(anneePourCumuls_);
    for (int annee = premiere - 1; annee <= derniere + 1; ++annee)
        menu.addItemWithTitle(QString::number(annee), annee);
    ComboBoxPopUp::selectId(anneePourCumuls_, premiere);
}

void DashboardViewController::cumulsDesMontantsParMois()
{
    if (!hasFile())
        return;
    // The selected year comes from the item data; the income segments pass their indices to
    // CumulsRevenus.
    const int annee = int(ComboBoxPopUp::selectedIdOf(anneePourCumuls_));
    dataSourceCumulsRevenus_.clear();
    for (const CumulMensuel &row : CumulsRevenus::cumulsDesMontantsParMois(
             file(), annee, revenusPourCumuls_->selectedSegment(), revenusPEPourCumuls_->selectedSegment()))
        dataSourceCumulsRevenus_.append(row.toMap());
    revenusModele_->setLignes(dataSourceCumulsRevenus_);
}

// ---------------------------------------------------------------- Printing

QString DashboardViewController::tdbSensImage() const { return tdbSens_->property("imageName").toString(); }

// The image name is kept as a property to tell the direction; the icon comes from the style, and
// "up.png" means newest first.
void DashboardViewController::setTdbSensImage(const QString &name)
{
    tdbSens_->setProperty("imageName", name);
    const bool descendant = name == QLatin1String("up.png");
    tdbSens_->setIcon(style()->standardIcon(descendant ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    tdbSens_->setText(descendant ? QStringLiteral("Récents d'abord") : QStringLiteral("Anciens d'abord"));
}

void DashboardViewController::alerteSansFichier(const QString &titre)
{
    Functions::alerteAvecTitre(titre, messageSansFichier(), QStringLiteral("Fermer"), QString(), Presenter::Warning,
                               window());
}

// Report of what the screen shows: the stored rows and the label texts as displayed.
void DashboardViewController::composeRapport(TextView &view) const
{
    DonneesRapportTableauDeBord d;
    d.statistiques = dataSourceTDBStats_;
    d.liste = dataSourceTDB_;
    d.periodeReference = tdbPeriodeReferenceBarreLbl_->text();
    d.situation = timelineSituation_->text();
    d.dossierValidable = tdbDossierValidable_->text();
    // Each section is included according to its print-menu preference.
    d.compteRendu = prefs::readBool(QStringLiteral("TDB_ImpressionsCompteRendu"));
    d.jourJ = prefs::readBool(QStringLiteral("TDB_ImpressionsJourJ"));
    d.listeContrats = prefs::readBool(QStringLiteral("TDB_ImpressionsListeContrats"));
    d.joursHeures = prefs::readBool(QStringLiteral("TDB_ImpressionsJoursHeures"));
    Rapports::tableauDeBord(file(), d, today(), view);
}

void DashboardViewController::generatePdf()
{
    if (!hasFile()) {
        alerteSansFichier(QStringLiteral("Gestion des PDF"));
        return;
    }
    TextView view;
    composeRapport(view);
    // The job title combines the report's name and today.
    reportprinter::print(*view.document(), reportprinter::jobTitle(Rapports::nomTableauDeBord(), today()), this);
}

bool DashboardViewController::composePdfReport(const QString &reportName, const QString &file, TextView &view)
{
    // Only the "tableaudebord" report for a named file is handled; anything else returns false.
    if (reportName != QLatin1String("tableaudebord") || file.isEmpty())
        return false;
    // The report of the dossier as the dashboard would show it now.
    TableauDeBord_v4 modele(file);
    // A fresh model rather than the screen's lists, so the report follows the file even when the
    // screen was never shown.
    modele.setAujourdhui(today());
    DonneesRapportTableauDeBord d;
    const QString sens = prefs::readText(QStringLiteral("TDB_Sens"));
    // Any stored direction other than DESC lists ascending.
    d.liste = modele.listeContrats(sens == QLatin1String("DESC") ? sens : QStringLiteral("ASC")).lignes;
    d.statistiques = modele.statistiques();
    d.dossierValidable = modele.dossierValidable();
    const QString emploi = Functions::retrouveEmploiUtilisateurFromFile(file);
    // Length from the job's shell, 0 for any other job, which leaves the reference ring's label
    // empty in the situation.
    const int longueur = emploi == QLatin1String("Artiste") ? Artiste().periodeDeReference()
                         : emploi == QLatin1String("Ouvrier") || emploi == QLatin1String("Technicien")
                             ? OuvrierTechnicien().periodeDeReference()
                             : 0;
    // Hours from the Période row, as the screen uses them; only the ring label and the hours text
    // are kept from the result.
    const SituationDesDroits s = TableauDeBordSituation::calcule(
        file, d.statistiques.value(1).value(cle("Heures")).toInt(), longueur, today());
    d.periodeReference = s.tdbPeriodeReferenceBarreLbl;
    d.situation = s.timelineSituation;
    d.compteRendu = prefs::readBool(QStringLiteral("TDB_ImpressionsCompteRendu"));
    d.jourJ = prefs::readBool(QStringLiteral("TDB_ImpressionsJourJ"));
    d.listeContrats = prefs::readBool(QStringLiteral("TDB_ImpressionsListeContrats"));
    d.joursHeures = prefs::readBool(QStringLiteral("TDB_ImpressionsJoursHeures"));
    Rapports::tableauDeBord(file, d, today(), view);
    return true;
}
