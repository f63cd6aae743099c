/*
 * The Congés Spectacles screen: a combo chooses the current leave year or a chosen period, and
 * each change recomputes the estimate, whose contracts fill a sortable table and whose figures
 * fill a statistics grid. A segmented bottom bar switches a stacked pane between the contracts,
 * the statistics and a note explaining the rule. The combo index is kept in preferences and the
 * chosen dates per dossier; prepare restores both before the first computation. The payments
 * window is created on first use, kept in history_ and closed when the screen moves to another
 * dossier; printing composes its report from what the tables currently hold.
 */
#include "protection/ui/CongesSpectaclesViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/Bars.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/platform/ReportPrinter.h"
#include "protection/CongesSpectacles.h"
#include "protection/SectionsPdf.h"
#include "protection/ui/Habillage.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "protection/ui/Lignes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The alert text shown when printing is asked for without an open dossier.
const QString AucunFichier = QStringLiteral(
    "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");

// Turns the grid rows into the maps the statistics model displays.
QList<QVariantMap> lignesDeLaGrille(const QList<LabelValueRow> &grille)
{
    QList<QVariantMap> lignes;
    for (const LabelValueRow &row : grille)
        lignes.append(row.toMap());
    return lignes;
}

// Reads the statistics model's rows back as grid rows, from its two columns keyed "Libellé" and
// "Valeur".
QList<LabelValueRow> grilleDesLignes(const QList<QVariantMap> &lignes)
{
    QList<LabelValueRow> grille;
    for (const QVariantMap &ligne : lignes)
        grille.append(LabelValueRow(ligne.value(QStringLiteral("Libellé")).toString(),
                                    ligne.value(QStringLiteral("Valeur")).toString()));
    return grille;
}

} // namespace

// buildView must run first: initialiseGrillesConges fills the two models it creates.
CongesSpectaclesViewController::CongesSpectaclesViewController(QWidget *parent)
    : Screen(QStringLiteral("Congés"), false, parent)
{
    setObjectName(QStringLiteral("tabConges"));
    buildView();
    initialiseGrillesConges();
}

CongesSpectaclesViewController::~CongesSpectaclesViewController()
{
    // The test skips deletion when no payments window is held.
    if (history_)
        delete history_.data();
}

LeavePaymentHistoryWindowController *CongesSpectaclesViewController::historyWindow() const { return history_.data(); }

void CongesSpectaclesViewController::buildView()
{
    // ---- The period
    congesPeriode_ = new QComboBox(this);
    congesPeriode_->setObjectName(QStringLiteral("congesPeriode"));
    // Index 0 is the current leave year, index 1 the chosen period; the rest of the screen tests
    // these two indices.
    congesPeriode_->addItems({QStringLiteral("Année de congés en cours"), QStringLiteral("Période choisie")});
    periodFrom_ = new ChampDate(QStringLiteral("Du"), this);
    periodFrom_->setObjectName(QStringLiteral("periodFrom"));
    periodTo_ = new ChampDate(QStringLiteral("au"), this);
    periodTo_->setObjectName(QStringLiteral("periodTo"));
    habillage::largeurDesDates({periodFrom_, periodTo_});
    periodLabel_ = new QLabel(QStringLiteral("au"), this);
    periodLabel_->setObjectName(QStringLiteral("periodLabel"));
    play_ = habillage::bouton(QStringLiteral("Afficher"), QStringLiteral("play"), this);
    websiteButton_ = habillage::bouton(QStringLiteral("Site des Congés Spectacles"), QStringLiteral("websiteButton"), this);
    historyButton_ = habillage::bouton(QStringLiteral("Versements reçus…"), QStringLiteral("historyButton"), this);

    // ---- Panes: the contracts, the statistics, the rule of the estimate
    contrats_ = protectionui::modele(
        {{QStringLiteral("Du"), QStringLiteral("Du"), ColonneLignes::Texte, 92},
         {QStringLiteral("Au"), QStringLiteral("Au"), ColonneLignes::Texte, 92},
         {QStringLiteral("Enseigne"), QStringLiteral("Employeur"), ColonneLignes::Texte, 200},
         {QStringLiteral("CP"), QStringLiteral("Code postal"), ColonneLignes::Texte, 90},
         {QStringLiteral("Emploi"), QStringLiteral("Emploi"), ColonneLignes::Texte, 110},
         {QStringLiteral("Heures"), QStringLiteral("Heures"), ColonneLignes::Entier, 70},
         {QStringLiteral("Jours"), QStringLiteral("Jours"), ColonneLignes::Entier, 60},
         {QStringLiteral("Salaire brut"), QStringLiteral("Salaire brut"), ColonneLignes::Montant, 110},
         {QStringLiteral("Salaire net"), QStringLiteral("Salaire net"), ColonneLignes::Montant, 110},
         {QStringLiteral("Salaire net à payer"), QStringLiteral("Net à payer"), ColonneLignes::Montant, 110}},
        this);
    congesListe_ = new QTableView(this);
    congesListe_->setObjectName(QStringLiteral("congesListe"));
    lignes::configure(congesListe_, contrats_, 30, true);
    congesListe_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *statsView = new QWidget(this);
    statsView->setObjectName(QStringLiteral("statsView"));
    statistiques_ = protectionui::modele({{QStringLiteral("Libellé"), QStringLiteral("Libellé"), ColonneLignes::Texte, 220},
                                     {QStringLiteral("Valeur"), QStringLiteral("Valeur"), ColonneLignes::Texte, 180}},
                                    this);
    congesGrilleStats_ = new QTableView(statsView);
    congesGrilleStats_->setObjectName(QStringLiteral("congesGrilleStats"));
    lignes::configure(congesGrilleStats_, statistiques_, 22, false);
    congesGrilleStats_->setSelectionMode(QAbstractItemView::NoSelection);
    congesGrilleStats_->setFixedWidth(440);
    // Caps the grid at seven rows of the 22-pixel height given to configure, plus 30, that is 184
    // pixels.
    congesGrilleStats_->setMaximumHeight(7 * 22 + 30);
    statsView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *statsLayout = new QHBoxLayout(statsView);
    statsLayout->setContentsMargins(0, 0, 0, 0);
    statsLayout->addWidget(congesGrilleStats_, 0, Qt::AlignTop);
    statsLayout->addStretch();

    auto *graphView = new QWidget(this);
    graphView->setObjectName(QStringLiteral("graphView"));
    auto *graphLayout = new QVBoxLayout(graphView);
    graphLayout->setContentsMargins(0, 6, 0, 0);
    auto *regle = habillage::note(
        QStringLiteral("L'estimation compte les contrats effectués et cochés « Congés Spectacles » qui commencent "
                       "et finissent dans la période (ni « Régime Général », ni activité commerciale ou non "
                       "commerciale d'auto-entrepreneur).\n\n"
                       "Journées acquises : 2,5 jours pour 24 journées retenues, au prorata, arrondi au jour "
                       "supérieur, 30 jours au plus.\n"
                       "Indemnité brute : 10 % des salaires bruts ; indemnité nette estimée : 8 %, à l'euro "
                       "inférieur.\n\n"
                       "L'année de congés court du 1er avril au 31 mars."),
        graphView);
    regle->setMaximumWidth(620);
    graphLayout->addWidget(regle);
    graphLayout->addStretch();

    // Pages are added in the order of the bottom segments, whose selected index switchBottomViews
    // hands to montrePanneau.
    leftView_ = new QStackedWidget(this);
    leftView_->setObjectName(QStringLiteral("leftView"));
    leftView_->addWidget(congesListe_);
    leftView_->addWidget(statsView);
    leftView_->addWidget(graphView);

    // ---- Bottom bar
    QHBoxLayout *barLayout = nullptr;
    // barreDuBas sets bttnChoiceBottom_ and barLayout through the pointers; barLayout is used just
    // below, and bttnChoiceBottom_ is connected further down.
    BottomBar *bar = habillage::barreDuBas(
        this, &bttnChoiceBottom_,
        {QStringLiteral("Contrats"), QStringLiteral("Statistiques"), QStringLiteral("Mode de calcul")}, &barLayout);
    pdfButton_ = habillage::bouton(QStringLiteral("Imprimer…"), QStringLiteral("pdfButton"), bar);
    barLayout->addStretch();
    barLayout->addWidget(pdfButton_);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(18, 12, 18, 8);
    top->setSpacing(8);
    top->addWidget(habillage::titre(QStringLiteral("Congés Spectacles"), this));
    top->addSpacing(24);
    top->addWidget(congesPeriode_);
    top->addWidget(periodFrom_);
    top->addWidget(periodLabel_);
    top->addWidget(periodTo_);
    top->addWidget(play_);
    top->addStretch();
    top->addWidget(historyButton_);
    top->addWidget(websiteButton_);
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(18, 0, 18, 10);
    middle->addWidget(leftView_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(bar);

    pdfMenu_ = new PrintSectionsMenu(this);
    // The second argument of each section is the preference key that composeReport reads as that
    // section's on/off flag.
    pdfMenu_->addSection(QStringLiteral("Compte rendu"), QStringLiteral("Conges_ImpressionsCompteRendu"));
    pdfMenu_->addSection(QStringLiteral("Liste des contrats"), QStringLiteral("Conges_ImpressionsListeContrats"));

    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] { switchBottomViews(bttnChoiceBottom_); });
    connect(congesPeriode_, &QComboBox::activated, this, [this] { congesPeriodeChange(congesPeriode_); });
    connect(periodFrom_, &ChampDate::dateChanged, this, [this] { dateHasChanged(); });
    connect(periodTo_, &ChampDate::dateChanged, this, [this] { dateHasChanged(); });
    connect(play_, &QPushButton::clicked, this, [this] { periodListAndSaveDates(); });
    connect(websiteButton_, &QPushButton::clicked, this, [this] { openWebsite(); });
    connect(historyButton_, &QPushButton::clicked, this, [this] { afficheFenetreCongesHistoriqueVersements(); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { pdfMenu_->popUpOver(pdfButton_); });
    connect(pdfMenu_, &PrintSectionsMenu::printRequested, this, [this] { generatePdf(); });
    // A sort chosen on the contracts header is stored under gridCongesSortOrder and reapplied
    // after each computation.
    connect(contrats_, &LignesModel::triChange, this,
            [](const prefs::SortDescriptors &tri) { prefs::writeSort(QStringLiteral("gridCongesSortOrder"), tri); });
}

// ---------------------------------------------------------------- Showing

void CongesSpectaclesViewController::updateContext(const ScreenContext &context)
{
    Screen::updateContext(context);
    // The base context is updated first, so file() already names the new dossier when the payments
    // window is checked.
    closeWindowsOfAnotherDossier();
}

void CongesSpectaclesViewController::closeWindowsOfAnotherDossier()
{
    // The payments window reads and writes the dossier it was opened on.
    if (history_ && history_->isVisible() && history_->file() != (hasFile() ? file() : QString()))
        history_->close();
}

// Restores the screen when shown: grids emptied, the stored combo index clamped to the combo's
// range (a stored 5 gives 0), the pickers set silently, and one computation at the end through
// congesPeriodeChange.
void CongesSpectaclesViewController::prepare(QObject *sender)
{
    closeWindowsOfAnotherDossier();
    showFirstBottomPane(sender);
    periodFrom_->setFocus();
    initialiseGrillesConges();
    if (hasFile()) {
        const int index = prefs::readInt(QStringLiteral("Conges_DatesTri"));
        congesPeriode_->setCurrentIndex(index >= 0 && index < congesPeriode_->count() ? index : 0);
        const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_debut"), file());
        const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_fin"), file());
        // A date never stored for this dossier falls back to today.
        setPickers(debut.isValid() ? debut : today(), fin.isValid() ? fin : today());
    } else {
        congesPeriode_->setCurrentIndex(0);
        setPickers(today(), today());
    }
    congesPeriodeChange(sender);
}

void CongesSpectaclesViewController::clearScreen()
{
    initialiseGrillesConges();
    if (history_) {
        // The payments window is left open but emptied of its dossier and relisted.
        history_->setFile(QString());
        history_->listItems();
    }
}

void CongesSpectaclesViewController::setPickers(const QDate &du, const QDate &au)
{
    // Blocking the signals keeps setting the dates from calling dateHasChanged, which would store
    // them for the dossier and recompute.
    const QSignalBlocker a(periodFrom_);
    const QSignalBlocker b(periodTo_);
    periodFrom_->setDate(du);
    periodTo_->setDate(au);
}

void CongesSpectaclesViewController::switchBottomViews(QObject *)
{
    habillage::montrePanneau(leftView_, bttnChoiceBottom_->selectedSegment());
    // The screen has no entry form.
    setAddEnabled(false);
}

void CongesSpectaclesViewController::initialiseGrillesConges()
{
    contrats_->setLignes({});
    // The statistics pane shows the empty grid's rows rather than no rows at all.
    statistiques_->setLignes(lignesDeLaGrille(conges::grilleVide()));
}

// ---------------------------------------------------------------- The estimate

void CongesSpectaclesViewController::congesPeriodeChange(QObject *)
{
    // Switching the mode always clears the grids first; the date fields show only for the chosen
    // period, and play only when a dossier is open.
    periodFrom_->setFocus();
    initialiseGrillesConges();
    const int index = congesPeriode_->currentIndex();
    periodFrom_->setVisible(index == 1);
    periodTo_->setVisible(index == 1);
    periodLabel_->setVisible(index == 1);
    play_->hide();
    if (index == 0) {
        if (hasFile())
            congesSpectacles(QStringLiteral("COMPLET"));
    } else if (index == 1) {
        if (hasFile()) {
            play_->show();
            const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_debut"), file());
            const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_fin"), file());
            setPickers(debut.isValid() ? debut : today(), fin.isValid() ? fin : today());
        }
        // Called even without a dossier; congesSpectacles then returns at once, leaving the grids
        // empty.
        congesSpectacles(QStringLiteral("PERIODE"));
    }
    // The index is stored even with no dossier open, so prepare restores it next time.
    prefs::writeInt(QStringLiteral("Conges_DatesTri"), index);
}

// Fires on any change of either picker: both dates are stored for the open dossier, then the
// chosen period is recomputed.
void CongesSpectaclesViewController::dateHasChanged()
{
    if (hasFile()) {
        Functions::enregistreDatePreferee(periodFrom_->date(), QStringLiteral("conges_debut"), file());
        Functions::enregistreDatePreferee(periodTo_->date(), QStringLiteral("conges_fin"), file());
    }
    initialiseGrillesConges();
    congesSpectacles(QStringLiteral("PERIODE"));
}

// Without a dossier nothing is computed and the grids keep what they held.
void CongesSpectaclesViewController::congesSpectacles(const QString &mode)
{
    if (!hasFile())
        return;
    conges::Estimation e =
        conges::congesSpectacles(file(), mode, periodFrom_->date(), periodTo_->date(), today());
    // New rows arrive in the estimate's order, so the stored sort is applied again after each load
    // and shown on the header.
    contrats_->setLignes(e.contrats);
    const prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridCongesSortOrder"));
    contrats_->trie(tri);
    lignes::montreLeTri(congesListe_, contrats_, tri);
    statistiques_->setLignes(lignesDeLaGrille(conges::grilleStatistiques(e)));
}

// ---------------------------------------------------------------- Report, site, payments

void CongesSpectaclesViewController::composeReport(TextView &view) const
{
    // The leave-year mode reports on conges::anneeDeConges(today()); the chosen mode on the picker
    // dates.
    const conges::Periode periode = congesPeriode_->currentIndex() == 0
                                        ? conges::anneeDeConges(today())
                                        : conges::Periode{periodFrom_->date(), periodTo_->date()};
    // The report reads back the models, so it prints exactly the figures and contracts on screen,
    // with the sections enabled in preferences.
    conges::compteRendu(view, periode, grilleDesLignes(statistiques_->lignes()), contrats_->lignes(),
                        prefs::readBool(QStringLiteral("Conges_ImpressionsCompteRendu")),
                        prefs::readBool(QStringLiteral("Conges_ImpressionsListeContrats")));
}

void CongesSpectaclesViewController::generatePdf()
{
    if (!hasFile()) {
        Functions::alerteAvecTitre(QStringLiteral("Gestion des PDF"), AucunFichier, QStringLiteral("Fermer"), QString(),
                                   0, this);
        return;
    }
    TextView view;
    composeReport(view);
    // The job title is built from the screen's name and today's date.
    reportprinter::print(*view.document(), reportprinter::jobTitle(QStringLiteral("Congés Spectacles"), today()), this);
}

QStringList CongesSpectaclesViewController::pdfReportNames() const { return protection::sectionsPdfConges(); }

bool CongesSpectaclesViewController::composePdfReport(const QString &reportName, const QString &file, TextView &view)
{
    // Sections for the PDF export are composed from the dossier file given, not from this screen's
    // tables.
    return protection::composeSectionPdf(reportName, file, view, today());
}

void CongesSpectaclesViewController::openWebsite()
{
    // The shell owns the browser and reads the login from the open dossier.
    if (filesProtocol *files = delegateFiles())
        files->showWebSite(QStringLiteral("conges"));
}

void CongesSpectaclesViewController::afficheFenetreCongesHistoriqueVersements()
{
    // Created once, parented to the main window and registered to close with the dossier; later
    // calls reuse it.
    if (!history_) {
        history_ = new LeavePaymentHistoryWindowController(window());
        closesWithDossier(history_);
    }
    LeavePaymentHistoryWindowController *fenetre = history_;
    // Each opening hands over the current dossier and delegate again and relists, so the window
    // never shows an earlier dossier's payments.
    fenetre->setFile(hasFile() ? file() : QString());
    fenetre->setDelegateFiles(delegateFiles());
    fenetre->listItems();
    // Normal level, centred over the main window, then shown, raised and given focus so it comes
    // to the front even when already open.
    windowplacement::setLevel(*fenetre, windowplacement::NormalLevel);
    windowplacement::centreOver(*fenetre, window());
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
