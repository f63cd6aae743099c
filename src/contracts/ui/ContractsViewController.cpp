// The contracts tab: its construction and its list side (filters, list,
// printing). The grids and charts are StatistiquesContrats; the form is in
// ContractsViewControllerFormulaire.cpp.
#include "contracts/ui/ContractsViewController.h"

#include "kit/FormRows.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "base/Settings.h"
#include "base/TextView.h"
#include "contracts/Contrats.h"
#include "contracts/RapportContrats.h"
#include "contracts/SaisieContrat.h"
#include "contracts/ui/CalendrierPlage.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/controls/Bars.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/ReportPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Preference key that holds the list's sort order as sort descriptors. Header clicks and
// contratsListeLesContrats read it, trieParColonne writes it, and afficheLaListe draws the
// header's sort indicator from its first descriptor.
const QString cleOrdre = QStringLiteral("gridContractsSortOrder");

// The templates' pull-down menu shows its title, and each of its choices acts
// at once: the arrow keys and the letters, which would choose one without the
// list being seen (the first, "Gérer les modèles...", or the last template),
// open the list instead, where the arrows and Return choose; the wheel
// chooses nothing.
class MenuDeroulant : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event so the combo never sees it. Wheel events are always
    // swallowed. A key press of a navigation key, or of a printable character typed without Ctrl,
    // Alt or Meta, opens the list instead. Every other event, including Return, Tab and Escape,
    // passes on unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Anything that is not a combo box is let through untouched.
        auto *menu = qobject_cast<QComboBox *>(watched);
        if (!menu)
            return false;
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *touche = static_cast<QKeyEvent *>(event);
        // Shift still counts as a letter, so capitals open the list too. Ctrl, Alt and Meta
        // combinations are left for shortcuts.
        const bool lettre = !touche->text().isEmpty() && touche->text().at(0).isPrint() &&
                            !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // The navigation keys break out of the switch and reach the popup call. Any other key that
        // is not a letter returns false in the default branch and is handled as usual.
        switch (touche->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            if (!lettre)
                return false;
        }
        // The key is consumed after the list opens, so the combo's current index, its title, is
        // not moved by it.
        menu->showPopup();
        return true;
    }
};

// The flag and kind columns show their image in the middle of the cell.
class DelegueImage : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base paint draws the background, text and selection without an icon, because
    // initStyleOption removed it. The icon is then drawn at 16 by 16 around the cell's centre.
    // Example: a cell spanning x 100 to 140 and y 0 to 30 has its centre at (120, 15), so the
    // icon's square starts at (112, 7).
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QIcon icone = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icone.isNull())
            icone.paint(painter, QRect(option.rect.center() - QPoint(8, 8), QSize(16, 16)));
    }

protected:
    // Clearing the decoration keeps the base class from drawing the icon at the cell's left edge,
    // which would show it a second time beside the centred one.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon();
    }
};

// Builds a bottom-bar button with the "Default" style and at least 88 by 26 in size. Its object
// name is the given C string.
QPushButton *bouton(const QString &titre, const char *nom, QWidget *parent)
{
    auto *b = new RVBSButtonCell(titre, parent);
    b->setObjectName(QLatin1String(nom));
    b->setStyle(QStringLiteral("Default"));
    b->setMinimumSize(88, 26);
    return b;
}

// Plain-text labels, so a title is never read as rich text.
QLabel *libelle(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The order matches the items of contratsPeriode_: index 0 lists all contracts and index 3 is the
// defined period. contratsPeriodeChange turns the combo's index into one of these keys, and
// several methods test for index 3 directly.
const QStringList &clesDePeriode()
{
    static const QStringList cles = {QStringLiteral("tous"), QStringLiteral("periode_reference"),
                                     QStringLiteral("annee"), QStringLiteral("periode")};
    return cles;
}

} // namespace

// Builds the left column (filters, then the stacked list and statistics, then the bottom bar) and
// the form pane beside it. After that it wires the actions and shows a first, empty content. The
// order matters: construitLeFormulaire must run before formPane_ is added to the splitter and
// handed to SaisieEnCours, and relieLesActions needs every widget to exist already.
ContractsViewController::ContractsViewController(QWidget *parent) : Screen(QStringLiteral("Contrats"), true, parent)
{
    setObjectName(QStringLiteral("Contrats"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    mySplitView_ = formrows::splitView(racine, this);

    auto *gauche = new QWidget(mySplitView_);
    auto *colonneGauche = new QVBoxLayout(gauche);
    colonneGauche->setContentsMargins(0, 0, 0, 0);
    colonneGauche->setSpacing(0);
    construitLesFiltres(gauche);
    colonneGauche->addWidget(sortPanel_);
    // Page 0 of the stack is the list, added by construitLaListe. switchBottomViews selects pages
    // 0 to 2 from the bottom segmented control.
    leftView_ = new QStackedWidget(gauche);
    leftView_->setObjectName(QStringLiteral("leftView"));
    construitLaListe(leftView_);
    statistiques_ = new StatistiquesContrats(leftView_);
    formrows::sizedByShownPage(leftView_);
    colonneGauche->addWidget(leftView_, 1);

    auto *barre = new BottomBar(gauche);
    barre->setObjectName(QStringLiteral("bottomBar"));
    barre->setFixedHeight(44);
    auto *ligneBarre = new QHBoxLayout(barre);
    ligneBarre->setContentsMargins(12, 8, 12, 8);
    ligneBarre->setSpacing(8);
    bttnChoiceBottom_ = new SegmentedControl(barre);
    bttnChoiceBottom_->setObjectName(QStringLiteral("bttnChoiceBottom"));
    // The segment order is the page order that switchBottomViews uses: 0 is the list, 1 the
    // statistics and 2 the graphs.
    bttnChoiceBottom_->setLabels({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    bttnChoiceBottom_->setSelectedSegment(0);
    ligneBarre->addWidget(bttnChoiceBottom_);
    ligneBarre->addStretch(1);
    editBttn_ = bouton(QStringLiteral("Modifier"), "editBttn", barre);
    contratsBttnDupliquer_ = bouton(QStringLiteral("Dupliquer"), "contratsBttnDupliquer", barre);
    delSelectedButton_ = bouton(QStringLiteral("Supprimer"), "delSelectedButton", barre);
    contratsPopUpNouveauxModeles_ = new QComboBox(barre);
    contratsPopUpNouveauxModeles_->setObjectName(QStringLiteral("contratsPopUpNouveauxModeles"));
    // The filter is a child of the combo, so it is destroyed with it.
    contratsPopUpNouveauxModeles_->installEventFilter(new MenuDeroulant(contratsPopUpNouveauxModeles_));
    contratsPopUpNouveauxModeles_->setMinimumWidth(120);
    contratsPopUpNouveauxModeles_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    exportButton_ = bouton(QStringLiteral("Imprimer"), "exportButton", barre);
    exportCSV_ = bouton(QStringLiteral("Export CSV"), "exportCSV", barre);
    // These widgets come after the stretch, so they line up at the right end of the bar in this
    // order.
    for (QWidget *w : {static_cast<QWidget *>(editBttn_), static_cast<QWidget *>(contratsBttnDupliquer_),
                       static_cast<QWidget *>(delSelectedButton_), static_cast<QWidget *>(contratsPopUpNouveauxModeles_),
                       static_cast<QWidget *>(exportButton_), static_cast<QWidget *>(exportCSV_)})
        ligneBarre->addWidget(w);
    colonneGauche->addWidget(barre);

    construitLeFormulaire();
    mySplitView_->addWidget(gauche);
    mySplitView_->addWidget(formPane_);
    // All extra width goes to the left side. The form pane keeps its own width.
    mySplitView_->setStretchFactor(0, 1);
    mySplitView_->setStretchFactor(1, 0);
    // The divider is pinned: the form keeps its 465 points.
    mySplitView_->handle(1)->setEnabled(false);

    // Each section pairs a title with the preference key that composeRapport reads back to decide
    // whether that section is printed.
    pdfMenu_ = new PrintSectionsMenu(this);
    pdfMenu_->addSection(QStringLiteral("Filtres"), QStringLiteral("Contrats_ImpressionsFiltres"), 2);
    pdfMenu_->addSection(QStringLiteral("Compte rendu"), QStringLiteral("Contrats_ImpressionsCompteRendu"), 3);
    pdfMenu_->addSection(QStringLiteral("Liste des contrats"), QStringLiteral("Contrats_ImpressionsListeContrats"), 4);
    removePopOver_ = new DeletePopOver(this);
    removePopOver_->setMessage(QStringLiteral("Supprimer les contrats sélectionnés ?"));
    popOver_ = new EmployeurRapidePopOver(this);
    // SaisieEnCours receives the form's name and a test for "a form is being edited": a non-empty
    // edit state with the pane open. It also gets how to read the form's values, how to save them
    // and how to leave the form. confirmeDepart, used before every switch away, relies on these.
    saisie_ = std::make_unique<SaisieEnCours>(
        this, SaisieEnCours::Formulaire{QStringLiteral("Contrats"),
                                        [this] { return !etatEditionDonnees_.isEmpty() && !isRightViewCollapsed(); },
                                        [this] { return valeursDuFormulaire(); },
                                        [this] { return enregistreLeContrat(); }, [this] { annuleModeEdition(); }});
    // Maps a list row to its contract id, with -1 when the model has no such row. retourALaLigne_
    // is also handed over, and selectionChangee stops early while it is set.
    saisie_->suitLaListe(
        contratsListe_, [this](int rang) { return modele_->ligne(rang) ? modele_->ligne(rang)->id : qint64(-1); },
        retourALaLigne_);
    lignes::rendLeClavierALaListe(formPane_, contratsListe_);

    // The connections need every widget built above, including the form's.
    relieLesActions();
    // Until a dossier is listed, the grids and graphs show the first, empty content.
    liste_ = listecontrats::premierContenu();
    statistiques_->afficheLesGrilles(liste_);
    afficheLesGraphiques();
    restaureLesLargeurs();
    initialisePopupMenuContratsModeles();
    // The row buttons stay hidden until selectionChangee sees a selection, and the form pane
    // starts closed.
    editBttn_->hide();
    contratsBttnDupliquer_->hide();
    delSelectedButton_->hide();
    collapseRightView();
}

// Disconnects the form's fields from this screen, then detaches the shared templates window from
// it.
ContractsViewController::~ContractsViewController()
{
    // A field or picker that has the keyboard ends its editing as the window
    // goes away, when this screen is already half destroyed.
    for (QWidget *champ : std::initializer_list<QWidget *>{
             contratsPeriodeDu_, contratsPeriodeAu_, contratsJours_, contratsHeures_, contratsSalaireBrut_,
             contratsSalaireNet_, contratsSalaireNetAPayer_, pas_, contratsFonction_, lieu_, contratsNote_})
        champ->disconnect(this);
    // The shared templates window outlives the screen: it must not call it back.
    ContractsModelsManagementWindowController *fenetre = ContractsModelsManagementWindowController::existing();
    // The employers screen also opens the shared window. The delegate is cleared only when this
    // screen is the delegate, so another screen's delegate is left alone.
    if (fenetre && fenetre->delegate() == this)
        fenetre->setDelegate(nullptr);
}

// Null until some screen has made the shared window.
ContractsModelsManagementWindowController *ContractsViewController::modelsWindow() const
{
    return ContractsModelsManagementWindowController::existing();
}

// ---------------------------------------------------------------- Construction

void ContractsViewController::construitLesFiltres(QWidget *parent)
{
    // Builds the two filter rows: the period with its dates, the done and paid segments, and then
    // the three switch-and-pop-up filters with the reset button. The constructor adds sortPanel_
    // to the column after this call.
    sortPanel_ = new QFrame(parent);
    sortPanel_->setObjectName(QStringLiteral("sortPanel"));
    auto *colonne = new QVBoxLayout(sortPanel_);
    colonne->setContentsMargins(12, 8, 12, 8);
    colonne->setSpacing(6);

    auto *periode = new QHBoxLayout;
    periode->setSpacing(6);
    periode->addWidget(libelle(QStringLiteral("Période :"), sortPanel_));
    contratsPeriode_ = new QComboBox(sortPanel_);
    contratsPeriode_->setObjectName(QStringLiteral("contratsPeriode"));
    // The item order must stay in step with clesDePeriode and the tests for index 3.
    contratsPeriode_->addItems({QStringLiteral("Tous les contrats"), QStringLiteral("Période de référence"),
                                QStringLiteral("Année en cours"), QStringLiteral("Période définie")});
    periode->addWidget(contratsPeriode_);
    contratsPeriodeDu_ = new ChampDate(QStringLiteral("Du"), sortPanel_);
    contratsPeriodeDu_->setObjectName(QStringLiteral("contratsPeriodeDu"));
    contratsPeriodeAu_ = new ChampDate(QStringLiteral("au"), sortPanel_);
    contratsPeriodeAu_->setObjectName(QStringLiteral("contratsPeriodeAu"));
    contratsPeriodeLbl_ = libelle(QStringLiteral("au"), sortPanel_);
    go_ = new QPushButton(QStringLiteral("Afficher"), sortPanel_);
    go_->setObjectName(QStringLiteral("go"));
    periode->addWidget(contratsPeriodeDu_);
    periode->addWidget(contratsPeriodeLbl_);
    periode->addWidget(contratsPeriodeAu_);
    periode->addWidget(go_);
    periode->addSpacing(12);
    periode->addWidget(libelle(QStringLiteral("Effectués :"), sortPanel_));
    scEffectues_ = new SegmentedControl(sortPanel_);
    scEffectues_->setObjectName(QStringLiteral("scEffectues"));
    // filtre converts the selected segment straight into TriContrats, so these labels must follow
    // that enumeration's order. The same holds for the paid segments and FiltreContrats::Paiement.
    scEffectues_->setLabels({rapportcontrats::libelleEffectues(TriContrats::Tous),
                             rapportcontrats::libelleEffectues(TriContrats::Effectues),
                             rapportcontrats::libelleEffectues(TriContrats::NonEffectues)});
    scEffectues_->setSelectedSegment(0);
    periode->addWidget(scEffectues_);
    periode->addSpacing(6);
    periode->addWidget(libelle(QStringLiteral("Payés :"), sortPanel_));
    scPayes_ = new SegmentedControl(sortPanel_);
    scPayes_->setObjectName(QStringLiteral("scPayes"));
    scPayes_->setLabels({rapportcontrats::libellePayes(FiltreContrats::Paiement::Tous),
                         rapportcontrats::libellePayes(FiltreContrats::Paiement::Payes),
                         rapportcontrats::libellePayes(FiltreContrats::Paiement::NonPayes)});
    scPayes_->setSelectedSegment(0);
    periode->addWidget(scPayes_);
    periode->addStretch(1);
    colonne->addLayout(periode);

    auto *tris = new QHBoxLayout;
    tris->setSpacing(6);
    // The switch and pop-up are taken by reference so the lambda assigns the members themselves.
    // Each call lays out a switch, a title and a pop-up, then adds a gap before the next one.
    auto filtre = [&](RVSwitch *&bascule, QComboBox *&popUp, const char *nomBascule, const char *nomPopUp,
                      const QString &titre) {
        bascule = new RVSwitch(sortPanel_);
        bascule->setObjectName(QLatin1String(nomBascule));
        popUp = new QComboBox(sortPanel_);
        popUp->setObjectName(QLatin1String(nomPopUp));
        popUp->setMinimumWidth(140);
        popUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        popUp->setMinimumContentsLength(12);
        tris->addWidget(bascule);
        tris->addWidget(libelle(titre, sortPanel_));
        tris->addWidget(popUp);
        tris->addSpacing(10);
    };
    filtre(contratsTypesTri_, contratsPopUpTypesTri_, "contratsTypesTri", "contratsPopUpTypesTri",
           QStringLiteral("Activité :"));
    filtre(contratsEmployeursTri_, contratsPopUpEmployeursTri_, "contratsEmployeursTri", "contratsPopUpEmployeursTri",
           QStringLiteral("Employeur :"));
    filtre(contratsEmploisTri_, contratsPopUpEmploisTri_, "contratsEmploisTri", "contratsPopUpEmploisTri",
           QStringLiteral("Emploi :"));
    tris->addStretch(1);
    resetButton_ = new QPushButton(QStringLiteral("Réinitialiser"), sortPanel_);
    resetButton_->setObjectName(QStringLiteral("resetTri"));
    tris->addWidget(resetButton_);
    colonne->addLayout(tris);
}

// Builds page 0 of the stack: a table over ContratsListeModele, which this screen owns. The parent
// is cast to a QStackedWidget, so it must be one.
void ContractsViewController::construitLaListe(QWidget *parent)
{
    mainView_ = new QWidget(parent);
    auto *colonne = new QVBoxLayout(mainView_);
    colonne->setContentsMargins(0, 0, 0, 0);
    modele_ = new ContratsListeModele(this);
    contratsListe_ = new QTableView(mainView_);
    contratsListe_->setObjectName(QStringLiteral("contratsListe"));
    contratsListe_->setModel(modele_);
    contratsListe_->setSelectionBehavior(QAbstractItemView::SelectRows);
    contratsListe_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    contratsListe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    contratsListe_->setAlternatingRowColors(true);
    contratsListe_->setWordWrap(false);
    contratsListe_->verticalHeader()->hide();
    contratsListe_->verticalHeader()->setDefaultSectionSize(30);
    contratsListe_->horizontalHeader()->setSectionsClickable(true);
    contratsListe_->horizontalHeader()->setSortIndicatorShown(true);
    contratsListe_->horizontalHeader()->setHighlightSections(false);
    contratsListe_->horizontalHeader()->setMinimumSectionSize(36);
    contratsListe_->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    // A single delegate, owned by the view, serves every image column.
    auto *delegue = new DelegueImage(contratsListe_);
    const QList<ColonneContrats> &colonnes = ContratsListeModele::colonnes();
    for (int i = 0; i < colonnes.size(); ++i) {
        contratsListe_->setColumnWidth(i, colonnes.at(i).largeurParDefaut);
        // Only the image columns get the centred-icon delegate. The others keep the view's default
        // one.
        if (QStringList({QStringLiteral("Type"), QStringLiteral("Effectue"), QStringLiteral("Paye"),
                         QStringLiteral("Conges"), QStringLiteral("Guso"), QStringLiteral("AEM - FP")})
                .contains(colonnes.at(i).cle))
            contratsListe_->setItemDelegateForColumn(i, delegue);
    }
    // The last column takes whatever width is left.
    contratsListe_->horizontalHeader()->setStretchLastSection(true);
    colonne->addWidget(contratsListe_);
    static_cast<QStackedWidget *>(parent)->addWidget(mainView_);
}

// Wires every control to its handler. Most filter handlers end by relisting through
// contratsPeriodeChange.
void ContractsViewController::relieLesActions()
{
    // When the user keeps the form, the control is put back on segment 0 (the list) and the view
    // does not change.
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this](SegmentedControl *s) {
        // The form lies beside the list: the user who stays on it keeps the list.
        if (!saisie_->confirmeDepart()) {
            s->setSelectedSegment(0);
            return;
        }
        switchBottomViews(s);
    });
    connect(statistiques_->graphChoice(), &SegmentedControl::action, this, [this](SegmentedControl *s) { showHide(s); });
    connect(contratsPeriode_, &QComboBox::activated, this, [this] { contratsPeriodeChange(contratsPeriode_); });
    connect(go_, &QPushButton::clicked, this, [this] { periodListAndSaveDates(go_); });
    connect(contratsPeriodeDu_, &ChampDate::editingFinished, this, [this] { dateHasChanged(contratsPeriodeDu_); });
    connect(contratsPeriodeAu_, &ChampDate::editingFinished, this, [this] { dateHasChanged(contratsPeriodeAu_); });
    connect(scEffectues_, &SegmentedControl::action, this, [this](SegmentedControl *s) { contratsPopUpChoixTypeChange(s); });
    connect(scPayes_, &SegmentedControl::action, this, [this](SegmentedControl *s) { contratsPopUpPayesChange(s); });
    connect(contratsTypesTri_, &RVSwitch::action, this, [this](RVSwitch *s) { contratsTypesTriClick(s); });
    connect(contratsEmployeursTri_, &RVSwitch::action, this, [this](RVSwitch *s) { contratsEmployeursTriClick(s); });
    connect(contratsEmploisTri_, &RVSwitch::action, this, [this](RVSwitch *s) { contratsEmploisTriClick(s); });
    connect(contratsPopUpTypesTri_, &QComboBox::activated, this,
            [this] { contratsPopUpTypesTriChange(contratsPopUpTypesTri_); });
    connect(contratsPopUpEmployeursTri_, &QComboBox::activated, this,
            [this] { contratsPopUpEmployeursTriChange(contratsPopUpEmployeursTri_); });
    connect(contratsPopUpEmploisTri_, &QComboBox::activated, this,
            [this] { contratsPopUpEmploisTriChange(contratsPopUpEmploisTri_); });
    connect(resetButton_, &QPushButton::clicked, this, [this] { resetTri(resetButton_); });
    connect(exportCSV_, &QPushButton::clicked, this, [this] { exportCSVClick(exportCSV_); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { pdfMenu_->popUpOver(exportButton_); });
    connect(pdfMenu_, &PrintSectionsMenu::printRequested, this, &ContractsViewController::generatePdf);
    connect(editBttn_, &QPushButton::clicked, this, [this] { edit(editBttn_); });
    connect(contratsBttnDupliquer_, &QPushButton::clicked, this, [this] { contratsDupliquer(contratsBttnDupliquer_); });
    connect(delSelectedButton_, &QPushButton::clicked, this, [this] { showRemovePopOver(delSelectedButton_); });
    // Item 0 is the menu's title and does nothing when chosen. Any other item passes its text to
    // contratsPopupContratsModelesClick, and the menu is set back to its title first.
    connect(contratsPopUpNouveauxModeles_, &QComboBox::activated, this, [this](int index) {
        const QString titre = contratsPopUpNouveauxModeles_->itemText(index);
        // A pull-down menu: its title stays shown.
        contratsPopUpNouveauxModeles_->setCurrentIndex(0);
        if (index > 0)
            contratsPopupContratsModelesClick(titre);
    });

    connect(popOver_->enregistrer(), &QPushButton::clicked, this, [this] { saveNewEmployer(popOver_); });

    connect(contratsListe_, &QTableView::pressed, this, [this](const QModelIndex &index) {
        // A click on the row already highlighted takes its contract back from a new one being typed.
        if (lignes::rangSeul(contratsListe_) == index.row())
            chargeLaLigne(index.row());
    });
    // Only the done, paid, leave and AEM - FP columns toggle on a click. Type and Guso show an
    // image but are not toggled.
    connect(contratsListe_, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const QString cle = ContratsListeModele::colonnes().value(index.column()).cle;
        if (cle == QLatin1String("Effectue") || cle == QLatin1String("Paye") || cle == QLatin1String("Conges")
            || cle == QLatin1String("AEM - FP"))
            basculeCoche(index.row(), cle);
    });
    connect(contratsListe_, &QTableView::doubleClicked, this, [this] { edit(contratsListe_); });
    connect(contratsListe_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChangee(); });
    // A click sorts ascending unless this column is already the first stored key and is ascending,
    // in which case it sorts descending. Repeated clicks on one column therefore go ascending,
    // descending, ascending. A click on another column always starts ascending.
    connect(contratsListe_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QString cle = ContratsListeModele::colonnes().value(section).cle;
        const prefs::SortDescriptors ordre = prefs::readSort(cleOrdre);
        const QString cleDeTri = cle == QLatin1String("Date Debut") ? QStringLiteral("Date Debut") : cle;
        const bool ascendant = ordre.isEmpty() || ordre.first().key != cleDeTri || !ordre.first().ascending;
        trieParColonne(section, ascendant);
    });
    // Every resize stores the widths. enregistreLesLargeurs skips resizes made while widths are
    // being restored or while the window is not active.
    connect(contratsListe_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { enregistreLesLargeurs(); });
}

// ---------------------------------------------------------------- The shell's calls

void ContractsViewController::prepare(QObject *sender)
{
    // The list pane first; the form is left once its pop-ups are filled.
    bttnChoiceBottom_->setSelectedSegment(0);
    // Stack page 0 is the list, and adding is allowed there.
    leftView_->setCurrentIndex(0);
    setAddEnabled(true);
    initialisePopupMenuContratsModeles();
    // Hands the shared templates window the dossier as it now stands, or "" when there is none.
    donneLeDossierALaFenetreDesModeles();
    modele_->litLesCouleurs();
    restaureLesFiltres();
    // With no dossier, the form is left and contratsPeriodeChange only sets the date widgets'
    // visibility and stores the period, because listing returns at once without a file.
    if (!hasFile()) {
        annuleModeEdition();
        contratsPeriodeChange(sender);
        return;
    }
    remplitLesPopUps();
    annuleModeEdition();
    // The custom period starts on the days remembered in the dossier; shown
    // again on the same dossier, it keeps the days the user has set since.
    if (dossierDesDates_ != file()) {
        const QDate du = Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_debut"), file());
        const QDate au = Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_fin"), file());
        // A date the dossier does not hold, or holds but not as a valid date, falls back to today.
        contratsPeriodeDu_->setDate(du.isValid() ? du : today());
        contratsPeriodeAu_->setDate(au.isValid() ? au : today());
        dossierDesDates_ = file();
    }
    contratsPeriodeChange(sender);
}

// Returns the screen to its state with no dossier: the form is left, the pop-ups, list and figures
// are emptied, the dates go back to today and the pop-overs are hidden.
void ContractsViewController::clearScreen()
{
    annuleModeEdition();
    for (QComboBox *popUp : {contratsPopUpTypesTri_, contratsPopUpType_, contratsPopUpEmploisTri_,
                             contratsPopUpEmploi_, contratsPopUpEmployeursTri_, contratsPopUpEmployeur_,
                             contratsPopUpAbattement_, anneeEncaissement_})
        popUp->clear();
    modele_->setLignes({});
    liste_ = listecontrats::premierContenu();
    periodeListee_.clear();
    statistiques_->afficheLesGrilles(liste_);
    afficheLesGraphiques();
    fraisLies_->ferme();
    initialisePopupMenuContratsModeles();
    contratsPeriodeDu_->setDate(today());
    contratsPeriodeAu_->setDate(today());
    // Forces the next prepare to reload the dossier's remembered dates.
    dossierDesDates_.clear();
    donneLeDossierALaFenetreDesModeles();
    popOver_->hide();
    removePopOver_->hide();
}

// Every kind of leave gets the same question: whether a form being edited may be left.
bool ContractsViewController::confirmLeave(Leave) { return saisie_->confirmeDepart(); }

// Each context update also hands the templates window the dossier as it then stands.
void ContractsViewController::updateContext(const ScreenContext &context)
{
    Screen::updateContext(context);
    donneLeDossierALaFenetreDesModeles();
}

void ContractsViewController::donneLeDossierALaFenetreDesModeles()
{
    // An empty name tells the window that no dossier is open.
    ContractsModelsManagementWindowController::suitLeDossier(hasFile() ? file() : QString());
}

// Shows the first tab of the form, then opens or closes the form pane through toggleRightView.
void ContractsViewController::addEverything(QObject *sender)
{
    contratTabs_->setCurrentIndex(0);
    toggleRightView(sender);
}

void ContractsViewController::didAppear(QObject *)
{
    statistiques_->ajusteLesGraphiques();
}

void ContractsViewController::windowDidEndLiveResize() { statistiques_->ajusteLesGraphiques(); }

// Leaves the form and shows the page of the selected segment, clamped to 0 through 2. Adding is
// allowed only on the list. The graphs are rebuilt only when the last build reported them not up
// to date, and showHide then runs for that page.
void ContractsViewController::switchBottomViews(QObject *)
{
    annuleModeEdition();
    const int segment = bttnChoiceBottom_->selectedSegment();
    leftView_->setCurrentIndex(qBound(0, segment, 2));
    setAddEnabled(segment == 0);
    if (segment == 2) {
        if (!graphiquesAJour_)
            afficheLesGraphiques();
        showHide(nullptr);
    }
}

// Handles only the "contratsplanifies" report with a non-empty file. For any other name, or an
// empty file, it composes nothing and returns false.
bool ContractsViewController::composePdfReport(const QString &reportName, const QString &file, TextView &view)
{
    if (reportName != QLatin1String("contratsplanifies") || file.isEmpty())
        return false;
    rapportcontrats::composeContratsPlanifies(view, file, today());
    return true;
}

// Stores a preset as preferences and shows it in the filter widgets: every period, no employer,
// job or type filter, done segment 1 and paid segment 2. Following the label order, that is done
// contracts that are not paid. The store is synced before restaureLesFiltres reads it back.
void ContractsViewController::prepareContratsNonPayes(QObject *sender)
{
    annuleModeEdition();
    showFirstBottomPane(sender);
    prefs::writeInt(QStringLiteral("Contrats_DatesTri"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTriActif"), 0);
    prefs::writeBool(QStringLiteral("Contrats_Emplois"), false);
    prefs::writeInt(QStringLiteral("Contrats_Types"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EffectueOuNon"), 1);
    prefs::writeInt(QStringLiteral("Contrats_PayesOuNon"), 2);
    settings::store().sync();
    restaureLesFiltres();
}

// Sets the defined period to the given dates, then switches the employer filter on and picks the
// employer by its displayed name. Each of the three calls that end in contratsPeriodeChange
// relists, so the list is built three times. When no item has that name, the pop-up's current
// choice stays and the filter is still switched on.
void ContractsViewController::filtreEmployeurEtPeriode(const QString &employer, const QDate &from, const QDate &to,
                                                       QObject *sender)
{
    contratsPeriode_->setCurrentIndex(3);
    contratsPeriodeDu_->setDate(from);
    contratsPeriodeAu_->setDate(to);
    contratsPeriodeChange(sender);
    contratsEmployeursTri_->setOn(true);
    contratsEmployeursTriClick(sender);
    const int index = contratsPopUpEmployeursTri_->findText(employer);
    if (index >= 0)
        contratsPopUpEmployeursTri_->setCurrentIndex(index);
    contratsPopUpEmployeursTriChange(sender);
}

// ---------------------------------------------------------------- Filters

void ContractsViewController::restaureLesFiltres()
{
    // Sets the switches, pop-up enabled states, segments and period from the stored preferences
    // without relisting. Stored values are clamped, so a period stored as 7 becomes 3. The type
    // switch is enabled again, since contratsEmploisTriClick may have disabled it.
    const bool types = prefs::readInt(QStringLiteral("Contrats_Types")) != 0;
    contratsTypesTri_->setOn(types);
    contratsPopUpTypesTri_->setEnabled(types);
    const bool employeurs = prefs::readInt(QStringLiteral("Contrats_EmployeursTriActif")) != 0;
    contratsEmployeursTri_->setOn(employeurs);
    contratsPopUpEmployeursTri_->setEnabled(employeurs);
    const bool emplois = prefs::readBool(QStringLiteral("Contrats_Emplois"));
    contratsEmploisTri_->setOn(emplois);
    contratsPopUpEmploisTri_->setEnabled(emplois);
    contratsTypesTri_->setEnabled(true);
    scEffectues_->setSelectedSegment(qBound(0, prefs::readInt(QStringLiteral("Contrats_EffectueOuNon")), 2));
    scPayes_->setSelectedSegment(qBound(0, prefs::readInt(QStringLiteral("Contrats_PayesOuNon")), 2));
    contratsPeriode_->setCurrentIndex(qBound(0, prefs::readInt(QStringLiteral("Contrats_DatesTri")), 3));
}

// While the pop-ups fill, remplissageEnCours_ is set so selectionChangee and enregistreLesLargeurs
// ignore what the filling triggers. Each filler gets the combo wrapped as a PopUpMenu together
// with the dossier's path.
void ContractsViewController::remplitLesPopUps()
{
    remplissageEnCours_ = true;
    const auto remplit = [this](QComboBox *popUp, void (*filler)(PopUpMenu &, const QString &)) {
        ComboBoxPopUp menu(popUp);
        filler(menu, file());
    };
    remplit(contratsPopUpTypesTri_, &Functions::rempliListeTypeContrats);
    remplit(contratsPopUpEmploisTri_, &Functions::rempliListeEmplois);
    remplit(contratsPopUpEmployeursTri_, &Functions::rempliListeEmployeurs);
    remplit(contratsPopUpEmployeur_, &Functions::rempliListeEmployeurs);
    remplit(contratsPopUpFraisType(), &Functions::rempliListeFraisTypes);
    remplit(contratsPopUpAbattement_, &Functions::rempliListeAbattements);
    {
        // The jobs in id order: the form's kinds follow them.
        ComboBoxPopUp emplois(contratsPopUpEmploi_);
        emplois.removeAllItems();
        // The jobs are read from the dossier opened read-only. Each item carries its e_id as its
        // id.
        const sql::Connection db(file(), sql::OpenMode::ReadOnly);
        sql::Statement query = db.prepare(QStringLiteral("SELECT e_id, e_emploi FROM emplois ORDER BY e_id ASC;"));
        while (query.next())
            emplois.addItemWithTitle(query.columnText(1), query.columnInt64(0));
    }
    // This preference is a row index, written by contratsPopUpEmploisTriChange, not an id. An
    // index outside the list falls back to row 0: for example, 5 with three jobs gives 0.
    const int emploiTri = prefs::readInt(QStringLiteral("Contrats_EmploisTri"));
    contratsPopUpEmploisTri_->setCurrentIndex(emploiTri >= 0 && emploiTri < contratsPopUpEmploisTri_->count() ? emploiTri
                                                                                                           : 0);
    // The remembered employer when it still exists, employer 1 otherwise; stored back.
    const int employeurTri = prefs::readInt(QStringLiteral("Contrats_EmployeursTri"));
    if (!ComboBoxPopUp::selectId(contratsPopUpEmployeursTri_, employeurTri))
        ComboBoxPopUp::selectId(contratsPopUpEmployeursTri_, 1);
    // The choice is stored back as an id. With nothing selected, the negative id is stored as 0.
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTri"),
                    int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpEmployeursTri_))));
    // The type is selected by its stored id. When that id is not in the list, the selection is
    // left as it is.
    ComboBoxPopUp::selectId(contratsPopUpTypesTri_, prefs::readInt(QStringLiteral("Contrats_TypesTri")));
    remplissageEnCours_ = false;
}

// Builds the list's filter from the widgets. The dates always come from the two fields, whatever
// the period. The selected segments are clamped to 0 through 2 before the conversion.
FiltreListeContrats ContractsViewController::filtre(FiltreListeContrats::Periode periode) const
{
    FiltreListeContrats f;
    f.periode = periode;
    f.du = contratsPeriodeDu_->date();
    f.au = contratsPeriodeAu_->date();
    f.effectues = TriContrats(qBound(0, scEffectues_->selectedSegment(), 2));
    f.payes = FiltreContrats::Paiement(qBound(0, scPayes_->selectedSegment(), 2));
    // A filter switched on whose choice the dossier does not know matches nothing (id 0).
    if (contratsEmploisTri_->isOn())
        f.emploiId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpEmploisTri_)));
    if (contratsTypesTri_->isOn())
        f.typeId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpTypesTri_)));
    if (contratsEmployeursTri_->isOn())
        f.employeurId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpEmployeursTri_)));
    return f;
}

// Nothing happens without a dossier or for a period key FiltreListeContrats does not know.
// Otherwise the rows are fetched and sorted by every stored descriptor in turn, then the list,
// grids and graphs are redrawn from the new content.
void ContractsViewController::contratsListeLesContrats(const QString &periode)
{
    if (!hasFile())
        return;
    const std::optional<FiltreListeContrats::Periode> p = FiltreListeContrats::periodeDepuisCle(periode);
    if (!p)
        return;
    liste_ = listecontrats::contratsListeLesContrats(file(), filtre(*p), today());
    periodeListee_ = periode;
    QList<CleDeTri> cles;
    for (const prefs::SortDescriptor &d : prefs::readSort(cleOrdre))
        cles.append({d.key, d.ascending});
    listecontrats::trie(liste_.lignes, cles);
    afficheLaListe();
    statistiques_->afficheLesGrilles(liste_);
    afficheLesGraphiques();
}

// The selection is cleared and the rows replaced with remplissageEnCours_ set, so the handler runs
// only once at the end. The sort indicator follows the first stored key, with "Date Debut SQLite"
// drawn on the "Date Debut" column. A key that matches no column leaves the indicator where it
// was.
void ContractsViewController::afficheLaListe()
{
    {
        // The selection emptied is seen once, at the end, as the form's one question.
        const QScopedValueRollback<bool> remplissage(remplissageEnCours_, true);
        contratsListe_->clearSelection();
        modele_->setLignes(liste_.lignes);
    }
    const prefs::SortDescriptors ordre = prefs::readSort(cleOrdre);
    contratsListe_->horizontalHeader()->setSortIndicatorShown(!ordre.isEmpty());
    if (!ordre.isEmpty()) {
        const int colonne = ContratsListeModele::colonne(ordre.first().key == QLatin1String("Date Debut SQLite")
                                                             ? QStringLiteral("Date Debut")
                                                             : ordre.first().key);
        if (colonne >= 0)
            contratsListe_->horizontalHeader()->setSortIndicator(
                colonne, ordre.first().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    selectionChangee();
}

void ContractsViewController::afficheLesGraphiques()
{
    // The returned flag tells switchBottomViews whether the graphs must be built again before they
    // are shown.
    graphiquesAJour_ = statistiques_->afficheLesGraphiques(liste_);
}

// Relists for the chosen period, shows the date fields and the Afficher button only for the
// defined period (index 3), and stores the index. An empty combo (index -1) lists and stores
// nothing and hides the date widgets.
void ContractsViewController::contratsPeriodeChange(QObject *)
{
    const int index = contratsPeriode_->currentIndex();
    if (index >= 0 && index < clesDePeriode().size())
        contratsListeLesContrats(clesDePeriode().at(index));
    const bool definie = index == 3;
    for (QWidget *w : {static_cast<QWidget *>(contratsPeriodeDu_), static_cast<QWidget *>(contratsPeriodeLbl_),
                       static_cast<QWidget *>(contratsPeriodeAu_), static_cast<QWidget *>(go_)})
        w->setVisible(definie);
    if (index >= 0)
        prefs::writeInt(QStringLiteral("Contrats_DatesTri"), index);
}

// Editing a date relists without storing the dates in the dossier. Only periodListAndSaveDates
// stores them.
void ContractsViewController::dateHasChanged(QObject *sender) { contratsPeriodeChange(sender); }

// Both dates must be valid, or nothing happens. They are stored in the dossier only when one is
// open, and the list is redrawn either way.
void ContractsViewController::periodListAndSaveDates(QObject *sender)
{
    if (!ChampDate::valables({contratsPeriodeDu_, contratsPeriodeAu_}))
        return;
    if (hasFile()) {
        Functions::enregistreDatePreferee(contratsPeriodeDu_->date(), 1, file());
        Functions::enregistreDatePreferee(contratsPeriodeAu_->date(), 2, file());
    }
    contratsPeriodeChange(sender);
}

void ContractsViewController::contratsPopUpChoixTypeChange(QObject *sender)
{
    // Stores the segment, then relists with the new choice.
    prefs::writeInt(QStringLiteral("Contrats_EffectueOuNon"), scEffectues_->selectedSegment());
    contratsPeriodeChange(sender);
}

void ContractsViewController::contratsPopUpPayesChange(QObject *sender)
{
    prefs::writeInt(QStringLiteral("Contrats_PayesOuNon"), scPayes_->selectedSegment());
    contratsPeriodeChange(sender);
}

void ContractsViewController::contratsTypesTriClick(QObject *sender)
{
    // The pop-up can be used only while its switch is on. The state is stored as 1 or 0.
    contratsPopUpTypesTri_->setEnabled(contratsTypesTri_->isOn());
    prefs::writeInt(QStringLiteral("Contrats_Types"), contratsTypesTri_->isOn() ? 1 : 0);
    contratsPeriodeChange(sender);
}

void ContractsViewController::contratsEmployeursTriClick(QObject *sender)
{
    contratsPopUpEmployeursTri_->setEnabled(contratsEmployeursTri_->isOn());
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTriActif"), contratsEmployeursTri_->isOn() ? 1 : 0);
    contratsPeriodeChange(sender);
}

// Choosing in the pop-up turns its filter on. Both the on state and the chosen id are stored, with
// 0 when nothing is selected.
void ContractsViewController::contratsPopUpTypesTriChange(QObject *sender)
{
    if (!contratsTypesTri_->isOn())
        contratsTypesTri_->setOn(true);
    contratsPopUpTypesTri_->setEnabled(true);
    prefs::writeInt(QStringLiteral("Contrats_Types"), 1);
    prefs::writeInt(QStringLiteral("Contrats_TypesTri"),
                    int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpTypesTri_))));
    contratsPeriodeChange(sender);
}

void ContractsViewController::contratsPopUpEmployeursTriChange(QObject *sender)
{
    if (!contratsEmployeursTri_->isOn())
        contratsEmployeursTri_->setOn(true);
    contratsPopUpEmployeursTri_->setEnabled(true);
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTriActif"), 1);
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTri"),
                    int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpEmployeursTri_))));
    contratsPeriodeChange(sender);
}

// Switching the job filter while the general scheme job is chosen also selects the general scheme
// type, whether the switch goes on or off. With the self-employed job chosen, the type switch and
// pop-up are disabled while the job filter is on and enabled again when it goes off.
void ContractsViewController::contratsEmploisTriClick(QObject *sender)
{
    const qint64 emploi = ComboBoxPopUp::selectedIdOf(contratsPopUpEmploisTri_);
    if (emploi == emplois::RegimeGeneral)
        ComboBoxPopUp::selectId(contratsPopUpTypesTri_, typescontrat::RegimeGeneral);
    const bool on = contratsEmploisTri_->isOn();
    contratsPopUpEmploisTri_->setEnabled(on);
    prefs::writeBool(QStringLiteral("Contrats_Emplois"), on);
    if (emploi == emplois::AutoEntrepreneur) {
        // The self-employed kinds are not among the types: the type filter is set aside.
        contratsTypesTri_->setEnabled(!on);
        contratsPopUpTypesTri_->setEnabled(!on);
    }
    contratsPeriodeChange(sender);
}

void ContractsViewController::contratsPopUpEmploisTriChange(QObject *sender)
{
    if (!contratsEmploisTri_->isOn())
        contratsEmploisTri_->setOn(true);
    contratsPopUpEmploisTri_->setEnabled(true);
    prefs::writeBool(QStringLiteral("Contrats_Emplois"), true);
    // The job is stored as the pop-up's row index, which remplitLesPopUps reads back as an index.
    prefs::writeInt(QStringLiteral("Contrats_EmploisTri"), contratsPopUpEmploisTri_->currentIndex());
    contratsPeriodeChange(sender);
}

// Turns the three filters off and puts both segments back on "all", in the widgets and in the
// preferences. The period and each pop-up's chosen item are kept.
void ContractsViewController::resetTri(QObject *sender)
{
    contratsEmploisTri_->setOn(false);
    contratsTypesTri_->setOn(false);
    contratsEmployeursTri_->setOn(false);
    scEffectues_->setSelectedSegment(0);
    scPayes_->setSelectedSegment(0);
    prefs::writeBool(QStringLiteral("Contrats_Emplois"), false);
    prefs::writeInt(QStringLiteral("Contrats_Types"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTriActif"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EffectueOuNon"), 0);
    prefs::writeInt(QStringLiteral("Contrats_PayesOuNon"), 0);
    contratsPeriodeChange(sender);
}

void ContractsViewController::exportCSVClick(QObject *)
{
    // Without a files delegate, the click does nothing.
    if (delegateFiles())
        delegateFiles()->showCSVExportAssistantForTag(0);
}

// ---------------------------------------------------------------- The list

void ContractsViewController::selectionChangee()
{
    // Delete shows for one or more rows. Duplicate and Modifier show only for exactly one.
    const int lignes = int(lignes::rangsSelectionnes(contratsListe_).size());
    delSelectedButton_->setVisible(lignes > 0);
    contratsBttnDupliquer_->setVisible(lignes == 1);
    editBttn_->setVisible(lignes == 1);
    // The buttons still follow the selection while the pop-ups fill or while retourALaLigne_ is
    // set, but the form does not change.
    if (remplissageEnCours_ || retourALaLigne_)
        return;
    // The form shows the contract highlighted, by the mouse or the keyboard
    // (among several, the one the list shows last chosen); the user who stays
    // on what was typed in it keeps it.
    const int montre = lignes::rangMontre(contratsListe_);
    // Only a contract other than the one the form already shows is loaded, so selecting the same
    // contract again does not reload the form.
    if (montre >= 0 && modele_->ligne(montre) && modele_->ligne(montre)->id != contratMontre_) {
        chargeLaLigne(montre);
        return;
    }
    // The form of a contract no longer selected is left; the user who stays on
    // what was typed in it keeps it open.
    if (lignes == 0 && etatEditionDonnees_ != FormHeader::Ajout && saisie_->confirmeDepart())
        annuleModeEdition();
}

bool ContractsViewController::selectionneContrat(qint64 id)
{
    // Finds the row through SaisieEnCours's id lookup. An id that is not listed returns false and
    // leaves the list and the form as they are.
    const int row = saisie_->rangDe(id);
    if (row < 0)
        return false;
    chargeLaLigne(row);
    contratsListe_->selectRow(row);
    return true;
}

// Toggles one of the four flags of the clicked row and writes all four back for that contract. A
// failed write shows an alert. The list is fetched again either way, so it shows what the dossier
// holds.
void ContractsViewController::basculeCoche(int row, const QString &colonne)
{
    const LigneContrat *l = modele_->ligne(row);
    if (!l || !hasFile())
        return;
    const saisiecontrat::Coches coches =
        saisiecontrat::basculeCoche({l->effectue, l->paye, l->conges, l->aemFp}, colonne);
    if (!saisiecontrat::enregistreCoches(file(), l->id, coches))
        alerte(saisiecontrat::titreGestion(), saisiecontrat::messageEchec(file()));
    contratsPeriodeChange(this);
}

// Replaces the stored order with this single column and sorts the rows already in memory, without
// querying the dossier again. A column with no key does nothing.
void ContractsViewController::trieParColonne(int colonne, bool ascendant)
{
    const QString cle = ContratsListeModele::colonnes().value(colonne).cle;
    if (cle.isEmpty())
        return;
    prefs::writeSort(cleOrdre, {{cle, ascendant}});
    listecontrats::trie(liste_.lignes, {{cle, ascendant}});
    afficheLaListe();
}

// Two modes. Without balanced columns, the Employeur column is resizable and each stored width
// above 0 is applied, with remplissageEnCours_ set so the resizes are not stored again. With
// balanced columns, each column's balanced width is written as its stored width and the Employeur
// column stretches.
void ContractsViewController::restaureLesLargeurs()
{
    const QList<ColonneContrats> &colonnes = ContratsListeModele::colonnes();
    // No width ever stored: the columns keep their own.
    if (prefs::readInt(QStringLiteral("Contrats_Col_Type")) == 0)
        return;
    const int employeur = ContratsListeModele::colonne(QStringLiteral("Employeur"));
    if (!prefs::readBool(QStringLiteral("Prefs_Equilibrer_Colonnes"))) {
        contratsListe_->horizontalHeader()->setSectionResizeMode(employeur, QHeaderView::Interactive);
        remplissageEnCours_ = true;
        for (int i = 0; i < colonnes.size(); ++i) {
            if (colonnes.at(i).clePreference.isEmpty())
                continue;
            const int largeur = prefs::readInt(colonnes.at(i).clePreference);
            if (largeur > 0)
                contratsListe_->setColumnWidth(i, largeur);
        }
        remplissageEnCours_ = false;
        return;
    }
    for (const ColonneContrats &c : colonnes)
        if (!c.clePreference.isEmpty())
            prefs::writeInt(c.clePreference, c.largeurEquilibree);
    contratsListe_->horizontalHeader()->setSectionResizeMode(employeur, QHeaderView::Stretch);
}

void ContractsViewController::enregistreLesLargeurs()
{
    // Nothing is stored while widths are being restored, or when the screen has no window or its
    // window is not the active one.
    if (remplissageEnCours_ || !window() || !window()->isActiveWindow())
        return;
    const QList<ColonneContrats> &colonnes = ContratsListeModele::colonnes();
    for (int i = 0; i < colonnes.size(); ++i)
        if (!colonnes.at(i).clePreference.isEmpty())
            prefs::writeInt(colonnes.at(i).clePreference, contratsListe_->columnWidth(i));
}

// ---------------------------------------------------------------- Printing

void ContractsViewController::composeRapport(TextView &view) const
{
    // The period comes from the combo, clamped to 0 through 3. The dates come from the listed
    // content, except for the defined period, which prints the two fields' dates. Activity and
    // employer are printed only when their filter is on. The section switches use the same keys as
    // pdfMenu_'s sections.
    ReglagesRapportContrats r;
    r.periode = FiltreListeContrats::Periode(qBound(0, contratsPeriode_->currentIndex(), 3));
    r.du = liste_.du;
    r.au = liste_.au;
    if (r.periode == FiltreListeContrats::Periode::Periode) {
        r.du = contratsPeriodeDu_->date();
        r.au = contratsPeriodeAu_->date();
    }
    if (contratsTypesTri_->isOn())
        r.activites = contratsPopUpTypesTri_->currentText();
    if (contratsEmployeursTri_->isOn())
        r.employeurs = contratsPopUpEmployeursTri_->currentText();
    r.effectues = scEffectues_->label(scEffectues_->selectedSegment());
    r.payes = scPayes_->label(scPayes_->selectedSegment());
    r.filtres = prefs::readBool(QStringLiteral("Contrats_ImpressionsFiltres"));
    r.compteRendu = prefs::readBool(QStringLiteral("Contrats_ImpressionsCompteRendu"));
    r.listeContrats = prefs::readBool(QStringLiteral("Contrats_ImpressionsListeContrats"));
    r.aujourdhui = today();
    // The printed rows are the model's, in the order the list shows them.
    ListeContrats imprimee = liste_;
    imprimee.lignes = modele_->lignes();
    rapportcontrats::compose(view, imprimee, r, file());
}

void ContractsViewController::generatePdf()
{
    // Without a dossier, an alert with this title is shown and nothing is printed.
    if (aucunFichier(QStringLiteral("Gestion des PDF")))
        return;
    TextView view;
    composeRapport(view);
    reportprinter::print(*view.document(), reportprinter::jobTitle(rapportcontrats::nom(), today()), this);
}

// ---------------------------------------------------------------- Helpers

void ContractsViewController::alerte(const QString &titre, const QString &message)
{
    // A warning with a single "Fermer" button, shown over this screen.
    Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), Presenter::Warning, this);
}

// True means no dossier is open, and the user has already been told.
bool ContractsViewController::aucunFichier(const QString &titre)
{
    if (hasFile())
        return false;
    alerte(titre, saisiecontrat::messageAucunFichier());
    return true;
}
