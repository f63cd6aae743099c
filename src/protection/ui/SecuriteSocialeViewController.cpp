/*
 * Runs the social-security screen. The left side stacks three panes, switched by the bottom
 * segmented control: the dossier's periods with period and type filters, an entitlement grid
 * checked at a chosen date, and a legend of the period types. Every re-read goes through
 * listItems, which asks the SaisieEnCours guard before dropping a form being typed, queries
 * SecuriteSociale, then reapplies the stored sort and its header indicator. Filter choices, dates
 * and column widths are kept in preferences and read back in prepare. The date fields' signals are
 * blocked while restoring them, so restoring does not trigger a relisting. Flags toggled in the
 * list are written at once, and printing composes a report from the rows and the grid as
 * displayed.
 */
#include "protection/ui/SecuriteSocialeViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/TextView.h"
#include "kit/FormRows.h"
#include "kit/controls/Bars.h"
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
#include "protection/SecuriteSociale.h"
#include "protection/SecuriteSocialeEcritures.h"
#include "protection/SectionsPdf.h"
#include "protection/ui/Habillage.h"
#include "protection/ui/Lignes.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The image of a period's type in the list: a coloured tile with its initials.
QIcon iconeDuType(int type)
{
    // Icons are drawn once per type and cached, including the null icon of a type with no drawing,
    // so later calls only look up the hash.
    static QHash<int, QIcon> icones;
    if (icones.contains(type))
        return icones.value(type);
    struct Dessin {
        const char *texte;
        QColor couleur;
    };
    static const QHash<int, Dessin> dessins = {
        {SecuriteSociale::AccidentDuTravail, {"AT", QColor(0xd9, 0x6b, 0x1f)}},
        {SecuriteSociale::Maladie, {"M", QColor(0x2e, 0x7d, 0xc6)}},
        {SecuriteSociale::Maternite, {"Ma", QColor(0xc2, 0x4d, 0x8f)}},
        {SecuriteSociale::Paternite, {"Pa", QColor(0x1f, 0x8f, 0x8a)}},
        {SecuriteSociale::ConsultationGeneraliste, {"G", QColor(0x4f, 0x9a, 0x3a)}},
        {SecuriteSociale::ConsultationSpecialiste, {"S", QColor(0x7a, 0x5a, 0xb5)}},
        {SecuriteSociale::Pharmacie, {"Ph", QColor(0x2f, 0x6b, 0x3f)}},
    };
    QIcon icone;
    // An unknown type gets a null icon, which IconeCentree skips, leaving the cell empty.
    if (dessins.contains(type)) {
        const Dessin d = dessins.value(type);
        // The 56×32 pixmap is shown at the 28×16 icon size the list and the legend use; the tile
        // keeps a 2-pixel transparent margin.
        QPixmap pixmap(56, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(d.couleur);
        painter.drawRoundedRect(QRectF(2, 2, 52, 28), 7, 7);
        QFont font = QApplication::font();
        font.setBold(true);
        font.setPixelSize(17);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(2, 2, 52, 28), Qt::AlignCenter, QString::fromLatin1(d.texte));
        painter.end();
        icone = QIcon(pixmap);
    }
    icones.insert(type, icone);
    return icone;
}

// The answers of the entitlement grid: a green tick, a red dash, or an empty box.
QIcon iconeDeReponse(const QString &reponse)
{
    // Any other answer, including an empty one, shows the unchecked box.
    if (reponse == QStringLiteral("Oui"))
        return checkimages::icon(QStringLiteral("CHECKED"));
    if (reponse == QStringLiteral("Non")) {
        // The red tile is painted on the first "Non" only and reused after that.
        static const QIcon non = [] {
            QPixmap pixmap(32, 32);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xc6, 0x28, 0x28));
            painter.drawRoundedRect(QRectF(3, 3, 26, 26), 6, 6);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(8, 14, 16, 4), 2, 2);
            painter.end();
            return QIcon(pixmap);
        }();
        return non;
    }
    return checkimages::icon(QStringLiteral("UNCHECKED"));
}

QList<QVariantMap> lignesDeLaGrille(const QList<RightsGridRow> &rows)
{
    // The keys are the identifiers of the entitlement grid's columns built in buildView; a key
    // that differs from its column would leave that column empty.
    QList<QVariantMap> lignes;
    for (const RightsGridRow &r : rows) {
        lignes.append({{QStringLiteral("Libellé Gauche"), r.libelleGauche},
                       {QStringLiteral("OuiNon Gauche"), r.ouiNonGauche},
                       {QStringLiteral("Libellé Droit"), r.libelleDroit},
                       {QStringLiteral("OuiNon Droit"), r.ouiNonDroit}});
    }
    return lignes;
}

QList<RightsGridRow> grilleDesLignes(const QList<QVariantMap> &lignes)
{
    // The reverse of lignesDeLaGrille, used by composeReport to print exactly the answers shown in
    // the grid.
    QList<RightsGridRow> rows;
    for (const QVariantMap &l : lignes) {
        rows.append({l.value(QStringLiteral("Libellé Gauche")).toString(), l.value(QStringLiteral("OuiNon Gauche")).toString(),
                     l.value(QStringLiteral("Libellé Droit")).toString(), l.value(QStringLiteral("OuiNon Droit")).toString()});
    }
    return rows;
}

// The list's columns with the preference that keeps each width, and the widths
// they take back when columns are balanced.
struct LargeurColonne {
    const char *identifiant;
    int parDefaut;
    int equilibree;  // 0: none
};
// Mutuelle has no stored preference and a balanced width of 0, so it always opens at 76 and no
// resize of it is kept.
const LargeurColonne Largeurs[] = {
    {"Type", 44, 40},         {"Type Detail", 150, 159}, {"Debut", 92, 191}, {"Fin", 92, 164},
    {"Total I.J.", 90, 64},   {"Note", 190, 321},        {"Rembourse", 84, 68},
    {"Remboursement Mutuelle", 76, 0},                   {"ALD", 50, 68},
};

int largeurStockee(Preferences &p, const QString &identifiant)
{
    if (identifiant == QStringLiteral("Type"))
        return p.litSSColType();
    if (identifiant == QStringLiteral("Type Detail"))
        return p.litSSColTypeDetail();
    if (identifiant == QStringLiteral("Debut"))
        return p.litSSColDebut();
    if (identifiant == QStringLiteral("Fin"))
        return p.litSSColFin();
    if (identifiant == QStringLiteral("Total I.J."))
        return p.litSSColTotalIJ();
    if (identifiant == QStringLiteral("Note"))
        return p.litSSColNote();
    if (identifiant == QStringLiteral("Rembourse"))
        return p.litSSColRembourse();
    if (identifiant == QStringLiteral("ALD"))
        return p.litSSColALD();
    // 0 here, like any stored value not above 0, makes restoreColumnWidths fall back to the
    // default width.
    return 0;
}

void stockeLargeur(Preferences &p, const QString &identifiant, int largeur)
{
    // Identifiers without a preference are ignored, so resizing those columns stores nothing.
    if (identifiant == QStringLiteral("Type"))
        p.enregistreSSColType(largeur);
    else if (identifiant == QStringLiteral("Type Detail"))
        p.enregistreSSColTypeDetail(largeur);
    else if (identifiant == QStringLiteral("Debut"))
        p.enregistreSSColDebut(largeur);
    else if (identifiant == QStringLiteral("Fin"))
        p.enregistreSSColFin(largeur);
    else if (identifiant == QStringLiteral("Total I.J."))
        p.enregistreSSColTotalIJ(largeur);
    else if (identifiant == QStringLiteral("Note"))
        p.enregistreSSColNote(largeur);
    else if (identifiant == QStringLiteral("Rembourse"))
        p.enregistreSSColRembourse(largeur);
    else if (identifiant == QStringLiteral("ALD"))
        p.enregistreSSColALD(largeur);
}

} // namespace

SecuriteSocialeViewController::SecuriteSocialeViewController(QWidget *parent)
    : Screen(QStringLiteral("Sécurité Sociale"), true, parent)
{
    setObjectName(QStringLiteral("tabSecuriteSociale"));
    // suitLaListe below receives list_ and reads dataSource_, and both are created by buildView.
    buildView();
    saisie_ = std::make_unique<SaisieEnCours>(
        this, SaisieEnCours::Formulaire{securitesociale::titreDesAlertes(),
                                        [this] { return !etatEditionDonnees_.isEmpty() && !isRightViewCollapsed(); },
                                        [this] { return valeursDuFormulaire(); },
                                        [this] { return enregistreLeFormulaire(); },
                                        [this] { cancelEditionMode(); }});
    saisie_->suitLaListe(
        list_,
        [this](int rang) {
            // Rows are tracked by their stored id, or -1 when a row has none.
            return dataSource_->ligne(rang).value(QStringLiteral("Id Securite Sociale"), -1).toLongLong();
        },
        retourALaLigne_);
    lignes::rendLeClavierALaListe(rightView_, list_);
    initialiseGrilleSecuriteSociale();
    cancelEditionMode();
}

SecuriteSocialeViewController::~SecuriteSocialeViewController() = default;

bool SecuriteSocialeViewController::confirmLeave(Leave) { return saisie_->confirmeDepart(); }

void SecuriteSocialeViewController::buildView()
{
    // ---- Filters
    periode_ = new QComboBox(this);
    periode_->setObjectName(QStringLiteral("periode"));
    periode_->addItems({QStringLiteral("Toutes les périodes"), QStringLiteral("Période de référence"),
                        QStringLiteral("Année en cours"), QStringLiteral("Période choisie")});
    sortedPeriodFrom_ = new ChampDate(QStringLiteral("Du"), this);
    sortedPeriodFrom_->setObjectName(QStringLiteral("sortedPeriodFrom"));
    sortedPeriodTo_ = new ChampDate(QStringLiteral("au"), this);
    sortedPeriodTo_->setObjectName(QStringLiteral("sortedPeriodTo"));
    habillage::largeurDesDates({sortedPeriodFrom_, sortedPeriodTo_});
    sortedPeriodLabel_ = new QLabel(QStringLiteral("au"), this);
    periodButton_ = habillage::bouton(QStringLiteral("Afficher"), QStringLiteral("periodButton"), this);
    isSortedByType_ = new RVSwitch(this);
    isSortedByType_->setObjectName(QStringLiteral("isSortedByType"));
    sortedType_ = new QComboBox(this);
    sortedType_->setObjectName(QStringLiteral("sortedType"));
    sortedType_->setMinimumWidth(190);

    // ---- Periods pane
    dataSource_ = protectionui::modele(
        {{QStringLiteral("Type"), QString(), ColonneLignes::Image, 44},
         {QStringLiteral("Type Detail"), QStringLiteral("Prestation"), ColonneLignes::Texte, 170},
         {QStringLiteral("Debut"), QStringLiteral("Début"), ColonneLignes::Texte, 96},
         {QStringLiteral("Fin"), QStringLiteral("Fin"), ColonneLignes::Texte, 96},
         {QStringLiteral("Total I.J."), QStringLiteral("Total I.J."), ColonneLignes::Montant, 100},
         {QStringLiteral("Note"), QStringLiteral("Note"), ColonneLignes::Texte, 250},
         {QStringLiteral("Rembourse"), QStringLiteral("Remboursé"), ColonneLignes::Drapeau, 84},
         {QStringLiteral("Remboursement Mutuelle"), QStringLiteral("Mutuelle"), ColonneLignes::Drapeau, 76},
         {QStringLiteral("ALD"), QStringLiteral("ALD"), ColonneLignes::Drapeau, 50}},
        this);
    // Every Image column of the list shows the row's period type, whatever its identifier; Type is
    // the only such column.
    dataSource_->setImages([](const QVariantMap &ligne, const QString &) {
        return iconeDuType(ligne.value(QStringLiteral("Type")).toInt());
    });
    // Replaces the sorter that modele installed: Debut and Fin sort on the stored text named for
    // them rather than on the displayed text.
    dataSource_->setTrieur(protectionui::trieur({{QStringLiteral("Debut"), QStringLiteral("Date Debut SQLite")},
                                                 {QStringLiteral("Fin"), QStringLiteral("Date Fin SQLite")}}));
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("list"));
    lignes::configure(list_, dataSource_, 30, true);
    // Wider than the 16×16 set by configure, so the type tiles keep the 7:4 shape of their 56×32
    // pixmap.
    list_->setIconSize(QSize(28, 16));

    // ---- Entitlement pane
    auto *droitsView = new QWidget(this);
    droitsView->setObjectName(QStringLiteral("droitsView"));
    checkDate_ = new ChampDate(QStringLiteral("Droits à la date du"), droitsView);
    checkDate_->setObjectName(QStringLiteral("checkDate"));
    habillage::largeurDesDates({checkDate_});
    checkButton_ = habillage::bouton(QStringLiteral("Vérifier"), QStringLiteral("checkButton"), droitsView);
    droits_ = protectionui::modele({{QStringLiteral("Libellé Gauche"), QString(), ColonneLignes::Texte, 260},
                               {QStringLiteral("OuiNon Gauche"), QString(), ColonneLignes::Image, 60},
                               {QStringLiteral("Libellé Droit"), QString(), ColonneLignes::Texte, 290},
                               {QStringLiteral("OuiNon Droit"), QString(), ColonneLignes::Image, 60}},
                              this);
    droits_->setPremierRangEnGras(true);
    droits_->setImages([](const QVariantMap &ligne, const QString &identifiant) {
        return iconeDeReponse(ligne.value(identifiant).toString());
    });
    grilleDroits_ = new QTableView(droitsView);
    grilleDroits_->setObjectName(QStringLiteral("grilleDroits"));
    lignes::configure(grilleDroits_, droits_, 30, false);
    // The grid only displays answers: it has no selection, no header and no alternating colours.
    grilleDroits_->setSelectionMode(QAbstractItemView::NoSelection);
    grilleDroits_->horizontalHeader()->hide();
    // The 680-pixel width holds the four columns' 670 pixels; the height leaves room for four
    // 30-pixel rows plus 4 pixels.
    grilleDroits_->setFixedSize(680, 4 * 30 + 4);
    grilleDroits_->setAlternatingRowColors(false);
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(new QLabel(QStringLiteral("Droits à la date du"), droitsView));
    checkRow->addWidget(checkDate_);
    checkRow->addWidget(checkButton_);
    checkRow->addStretch();
    auto *droitsLayout = new QVBoxLayout(droitsView);
    droitsLayout->setContentsMargins(0, 4, 0, 0);
    droitsLayout->setSpacing(12);
    droitsLayout->addLayout(checkRow);
    droitsLayout->addWidget(grilleDroits_);
    droitsLayout->addWidget(habillage::note(
        QStringLiteral("Les réponses viennent des heures et des salaires bruts des contrats effectués qui commencent "
                       "dans les périodes finissant à cette date, comparés aux seuils en heures et en multiples du SMIC "
                       "horaire."),
        droitsView));
    droitsLayout->addStretch();

    // ---- Legend pane
    auto *legendeView = new QWidget(this);
    legendeView->setObjectName(QStringLiteral("legendeView"));
    auto *legende = new QVBoxLayout(legendeView);
    legende->setContentsMargins(0, 4, 0, 0);
    const QList<std::pair<int, QString>> types = {
        {SecuriteSociale::AccidentDuTravail, QStringLiteral("Accident du travail")},
        {SecuriteSociale::Maladie, QStringLiteral("Maladie")},
        {SecuriteSociale::Maternite, QStringLiteral("Maternité")},
        {SecuriteSociale::Paternite, QStringLiteral("Paternité")},
        {SecuriteSociale::ConsultationGeneraliste, QStringLiteral("Consultation Généraliste")},
        {SecuriteSociale::ConsultationSpecialiste, QStringLiteral("Consultation Spécialiste")},
        {SecuriteSociale::Pharmacie, QStringLiteral("Pharmacie")},
    };
    for (const auto &[id, libelle] : types) {
        auto *row = new QHBoxLayout;
        auto *image = new QLabel(legendeView);
        // Uses the same icons and size as the list's Type column, so the legend matches what the
        // rows show.
        image->setPixmap(iconeDuType(id).pixmap(QSize(28, 16)));
        row->addWidget(image);
        row->addWidget(new QLabel(libelle, legendeView));
        row->addStretch();
        legende->addLayout(row);
    }
    legende->addSpacing(10);
    legende->addWidget(habillage::note(
        QStringLiteral("Les arrêts pour maladie, accident, maternité ou paternité comptent pour vos droits : une part "
                       "de leurs jours est assimilée à du travail (5 heures par jour), une autre allonge la période "
                       "de référence. Ces chiffres sont calculés à l'enregistrement de la période."),
        legendeView));
    legende->addStretch();

    leftView_ = new QStackedWidget(this);
    leftView_->setObjectName(QStringLiteral("leftView"));
    // The page order 0 list, 1 entitlement, 2 legend must match the bottom segments, because
    // switchBottomViews shows the page whose index is the selected segment.
    leftView_->addWidget(list_);
    leftView_->addWidget(droitsView);
    leftView_->addWidget(legendeView);
    formrows::sizedByShownPage(leftView_);

    construitLeFormulaire();

    // ---- Bottom bar
    QHBoxLayout *barLayout = nullptr;
    BottomBar *bar = habillage::barreDuBas(
        this, &bttnChoiceBottom_, {QStringLiteral("Périodes"), QStringLiteral("Droits"), QStringLiteral("Légende")},
        &barLayout);
    deleteButton_ = habillage::bouton(QStringLiteral("Supprimer"), QStringLiteral("deleteButton"), bar);
    duplicateButton_ = habillage::bouton(QStringLiteral("Dupliquer"), QStringLiteral("duplicateButton"), bar);
    editButton_ = habillage::bouton(QStringLiteral("Modifier"), QStringLiteral("editButton"), bar);
    pdfButton_ = habillage::bouton(QStringLiteral("Imprimer…"), QStringLiteral("pdfButton"), bar);
    barLayout->addWidget(deleteButton_);
    barLayout->addWidget(duplicateButton_);
    barLayout->addWidget(editButton_);
    barLayout->addStretch();
    barLayout->addWidget(pdfButton_);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(18, 12, 18, 8);
    top->setSpacing(8);
    top->addWidget(habillage::titre(QStringLiteral("Sécurité Sociale"), this));
    top->addSpacing(20);
    top->addWidget(periode_);
    top->addWidget(sortedPeriodFrom_);
    top->addWidget(sortedPeriodLabel_);
    top->addWidget(sortedPeriodTo_);
    top->addWidget(periodButton_);
    top->addStretch();
    top->addWidget(isSortedByType_);
    top->addWidget(new QLabel(QStringLiteral("Type :"), this));
    top->addWidget(sortedType_);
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

    pdfMenu_ = new PrintSectionsMenu(this);
    // Each section's key is the preference that composeReport reads to decide whether to print
    // that section.
    pdfMenu_->addSection(QStringLiteral("Vérification des droits"),
                         QStringLiteral("SecuriteSociale_ImpressionsVerificationDroits"));
    pdfMenu_->addSection(QStringLiteral("Liste des périodes"), QStringLiteral("SecuriteSociale_ImpressionsListePeriodes"));
    removePopOver_ = new DeletePopOver(this);

    // ---- Actions
    connect(bttnChoiceBottom_, &SegmentedControl::action, this, [this] {
        // The form lies beside the list: the user who stays on it keeps the list.
        if (!saisie_->confirmeDepart()) {
            // Puts the control back on the list pane, whose page is still shown because
            // switchBottomViews was not called.
            bttnChoiceBottom_->setSelectedSegment(0);
            return;
        }
        switchBottomViews(bttnChoiceBottom_);
    });
    connect(periode_, &QComboBox::activated, this, [this] { periodHasChanged(periode_); });
    connect(sortedPeriodFrom_, &ChampDate::dateChanged, this, [this] { sortedPeriodFromHasChanged(); });
    connect(sortedPeriodTo_, &ChampDate::dateChanged, this, [this] { sortedPeriodToHasChanged(); });
    connect(periodButton_, &QPushButton::clicked, this, [this] { periodListAndSaveDates(); });
    connect(isSortedByType_, &RVSwitch::action, this, [this] { isSortedByTypeHasChanged(); });
    connect(sortedType_, &QComboBox::activated, this, [this] { typeHasChanged(); });
    connect(duplicateButton_, &QPushButton::clicked, this, [this] { duplicate(); });
    connect(editButton_, &QPushButton::clicked, this, [this] { edit(); });
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // Clicks on a flag column toggle the flag through cellClicked, so a double-click there
        // does not open the form.
        const ColonneLignes::Genre genre = dataSource_->colonnes().value(index.column()).genre;
        if (genre != ColonneLignes::Drapeau)
            edit();
    });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { showRemovePopOver(); });
    connect(list_, &QTableView::pressed, this, [this](const QModelIndex &index) {
        // A row the selection left (the user stayed on the form) is not loaded.
        if (list_->selectionModel()->isRowSelected(index.row(), index.parent()))
            chargeLaLigne(index.row());
    });
    connect(list_, &QTableView::clicked, this, [this](const QModelIndex &index) { cellClicked(index); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    // A re-read or a sort drops the selection without a word: the buttons that act on it go with it.
    connect(dataSource_, &QAbstractItemModel::modelReset, this, [this] {
        if (lignes::rangsSelectionnes(list_).isEmpty()) {
            deleteButton_->hide();
            duplicateButton_->hide();
            editButton_->hide();
        }
    });
    connect(dataSource_, &LignesModel::triChange, this,
            [](const prefs::SortDescriptors &tri) { prefs::writeSort(QStringLiteral("gridSsSortOrder"), tri); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { storeColumnWidth(column, width); });
    connect(checkButton_, &QPushButton::clicked, this, [this] { checkRights(); });
    connect(checkDate_, &ChampDate::dateChanged, this, [this] { checkDateHasChanged(); });
    connect(pdfButton_, &QPushButton::clicked, this, [this] { pdfMenu_->popUpOver(pdfButton_); });
    connect(pdfMenu_, &PrintSectionsMenu::printRequested, this, [this] { generatePdf(); });
}

// ---------------------------------------------------------------- Showing

void SecuriteSocialeViewController::prepare(QObject *sender)
{
    // Without a dossier the list is emptied first; the filters and the grid are still reset before
    // the early return below.
    if (!hasFile())
        listItems(QStringLiteral(""));
    cancelEditionMode();
    showFirstBottomPane(sender);
    ComboBoxPopUp types(type_);
    ComboBoxPopUp filtreTypes(sortedType_);
    // Both type pop-ups are emptied and, with a dossier, refilled below from its types, so no type
    // from a previous dossier remains.
    types.removeAllItems();
    filtreTypes.removeAllItems();

    // The filters and dates as the user left them.
    const bool trieParType = prefs::readInt(QStringLiteral("SS_Type_Sorted_IsSorted")) != 0;
    isSortedByType_->setOn(trieParType);
    sortedType_->setEnabled(trieParType);
    initialiseGrilleSecuriteSociale();
    {
        // Blocked so that setting the dates does not run the dateChanged handlers, which would
        // store the dates, force the chosen period and relist.
        const QSignalBlocker a(sortedPeriodFrom_), b(sortedPeriodTo_), c(checkDate_);
        if (hasFile()) {
            const int index = prefs::readInt(QStringLiteral("SecuriteSociale_DatesTri"));
            // A stored index outside the four choices falls back to 0, "Toutes les périodes".
            periode_->setCurrentIndex(index >= 0 && index < periode_->count() ? index : 0);
            const auto preferee = [this](const char *element) {
                const QDate date = Functions::retrouveDatePrefereeWithElement(QLatin1String(element), file());
                // A date never stored for this dossier becomes today.
                return date.isValid() ? date : today();
            };
            sortedPeriodFrom_->setDate(preferee("securite_sociale_debut"));
            sortedPeriodTo_->setDate(preferee("securite_sociale_fin"));
            checkDate_->setDate(preferee("securite_sociale_verification"));
        } else {
            periode_->setCurrentIndex(0);
            sortedPeriodFrom_->setDate(today());
            sortedPeriodTo_->setDate(today());
            checkDate_->setDate(today());
        }
    }
    // Index 3 is the "Période choisie" entry; the date fields are shown only for it.
    const bool choisie = periode_->currentIndex() == 3;
    for (QWidget *w : {static_cast<QWidget *>(sortedPeriodFrom_), static_cast<QWidget *>(sortedPeriodTo_),
                       static_cast<QWidget *>(sortedPeriodLabel_)})
        w->setVisible(choisie);
    // The Afficher button also needs a dossier, since it stores the dates in that dossier.
    periodButton_->setVisible(choisie && hasFile());
    restoreColumnWidths();

    if (!hasFile())
        return;
    const SecuriteSociale ss(file());
    for (const auto &[id, libelle] : ss.tousLesTypesAvecIds()) {
        types.addItemWithTitle(libelle, id);
        filtreTypes.addItemWithTitle(libelle, id);
    }
    if (type_->count() > 0)
        type_->setCurrentIndex(0);
    if (sortedType_->count() > 0)
        sortedType_->setCurrentIndex(0);
    // Edition is cancelled again once the pop-ups are refilled; periodHasChanged then stores the
    // period choice and lists the rows.
    cancelEditionMode();
    periodHasChanged(sender);
}

void SecuriteSocialeViewController::clearScreen()
{
    cancelEditionMode();
    type_->clear();
    sortedType_->clear();
    dataSource_->setLignes({});
    // The grid goes back to its initial answers along with the empty list.
    initialiseGrilleSecuriteSociale();
}

void SecuriteSocialeViewController::restoreColumnWidths()
{
    Preferences p;
    // Balancing the columns puts the list's widths back once a width was stored.
    if (p.litEquilibrerLesColonnes() && p.litSSColType() != 0) {
        for (const LargeurColonne &l : Largeurs) {
            // Columns with a balanced width of 0 keep their stored width.
            if (l.equilibree > 0)
                stockeLargeur(p, QLatin1String(l.identifiant), l.equilibree);
        }
    }
    // setColumnWidth emits sectionResized; this flag makes storeColumnWidth ignore those signals,
    // so restored widths are not written back.
    restoringWidths_ = true;
    for (const LargeurColonne &l : Largeurs) {
        const QString identifiant = QLatin1String(l.identifiant);
        const int stockee = largeurStockee(p, identifiant);
        const int column = dataSource_->colonne(identifiant);
        if (column >= 0)
            list_->setColumnWidth(column, stockee > 0 ? stockee : l.parDefaut);
    }
    restoringWidths_ = false;
}

void SecuriteSocialeViewController::storeColumnWidth(int column, int width)
{
    // Only resizes made while the list is shown, and not during a restore, become preferences.
    if (restoringWidths_ || !list_->isVisible())
        return;
    Preferences p;
    stockeLargeur(p, dataSource_->identifiant(column), width);
}

void SecuriteSocialeViewController::switchBottomViews(QObject *)
{
    // Any form is closed when the pane changes; the confirmation was already asked in the
    // segmented control's handler.
    cancelEditionMode();
    const int segment = bttnChoiceBottom_->selectedSegment();
    habillage::montrePanneau(leftView_, segment);
    // Adding is offered only on the periods pane.
    setAddEnabled(segment == 0);
}

// ---------------------------------------------------------------- Filters and list

void SecuriteSocialeViewController::periodHasChanged(QObject *)
{
    // A field out of sight takes no keyboard: the pop-up keeps it.
    if (!isRightViewCollapsed())
        dateDebut_->setFocus();
    const int index = periode_->currentIndex();
    if (hasFile()) {
        periodButton_->hide();
        // On "Période choisie" the date fields are reloaded from the dossier's stored dates, with
        // their signals blocked so their handlers do not run.
        if (index == 3) {
            periodButton_->show();
            const QSignalBlocker a(sortedPeriodFrom_), b(sortedPeriodTo_);
            const QDate du = Functions::retrouveDatePrefereeWithElement(QStringLiteral("securite_sociale_debut"), file());
            const QDate au = Functions::retrouveDatePrefereeWithElement(QStringLiteral("securite_sociale_fin"), file());
            sortedPeriodFrom_->setDate(du.isValid() ? du : today());
            sortedPeriodTo_->setDate(au.isValid() ? au : today());
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(sortedPeriodFrom_), static_cast<QWidget *>(sortedPeriodTo_),
                       static_cast<QWidget *>(sortedPeriodLabel_)})
        w->setVisible(index == 3);
    Preferences().enregistreSSDatesTri(index);
    listItems(QStringLiteral(""));
}

void SecuriteSocialeViewController::listItems(const QString &)
{
    // Without a dossier the list is only emptied; nothing is asked and no form is cancelled.
    if (!hasFile()) {
        dataSource_->setLignes({});
        return;
    }
    // The list is read again; the user who stays on what was typed keeps the form.
    if (saisie_->confirmeDepart())
        cancelEditionMode();
    SecuriteSociale ss(file());
    QList<QVariantMap> rows;
    // An empty table gives an empty list without running the period query.
    if (ss.compteLesEnregistrements(QStringLiteral("securitesociale")) > 0) {
        // 0 is sent when the type filter is off, and a negative selected id is sent as that same
        // 0.
        const int typeId = isSortedByType_->isOn() ? int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(sortedType_))) : 0;
        rows = ss.listeLesPeriodesV4(periode_->currentIndex(), typeId,
                                     Preferences().litSSClassementGrillePrestations(), sortedPeriodFrom_->date(),
                                     sortedPeriodTo_->date(), today());
    }
    // The query applies the filters; the stored header sort is then applied to the new rows, and
    // the indicator is shown without sorting twice.
    dataSource_->setLignes(rows);
    const prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridSsSortOrder"));
    dataSource_->trie(tri);
    lignes::montreLeTri(list_, dataSource_, tri);
}

void SecuriteSocialeViewController::isSortedByTypeHasChanged()
{
    prefs::writeInt(QStringLiteral("SS_Type_Sorted_IsSorted"), isSortedByType_->isOn() ? 1 : 0);
    sortedType_->setEnabled(isSortedByType_->isOn());
    listItems(QStringLiteral(""));
}

void SecuriteSocialeViewController::typeHasChanged() { listItems(QStringLiteral("")); }

void SecuriteSocialeViewController::sortedPeriodFromHasChanged()
{
    if (hasFile())
        Functions::enregistreDatePreferee(sortedPeriodFrom_->date(), QStringLiteral("securite_sociale_debut"), file());
    // setCurrentIndex does not emit activated, so periodHasChanged is not run; the rows are
    // relisted with the new bound right below.
    periode_->setCurrentIndex(3);
    listItems(QStringLiteral(""));
}

void SecuriteSocialeViewController::sortedPeriodToHasChanged()
{
    if (hasFile())
        Functions::enregistreDatePreferee(sortedPeriodTo_->date(), QStringLiteral("securite_sociale_fin"), file());
    periode_->setCurrentIndex(3);
    listItems(QStringLiteral(""));
}

void SecuriteSocialeViewController::periodListAndSaveDates()
{
    // A day typed that does not exist is told, not passed over for the last one taken.
    if (!ChampDate::valables({sortedPeriodFrom_, sortedPeriodTo_}))
        return;
    if (hasFile()) {
        Functions::enregistreDatePreferee(sortedPeriodFrom_->date(), QStringLiteral("securite_sociale_debut"), file());
        Functions::enregistreDatePreferee(sortedPeriodTo_->date(), QStringLiteral("securite_sociale_fin"), file());
    }
    listItems(QStringLiteral(""));
}

void SecuriteSocialeViewController::showRemovePopOver()
{
    // The deletion runs only from the pop-over's confirmation.
    removePopOver_->ask(deleteButton_, [this] { deleteSelectedItems(); });
}

void SecuriteSocialeViewController::deleteSelectedItems()
{
    QList<int> ids;
    for (int rang : lignes::rangsSelectionnes(list_))
        ids.append(dataSource_->ligne(rang).value(QStringLiteral("Id Securite Sociale")).toInt());
    // With no selection nothing is written; a failed write is reported, and the list is re-read in
    // both cases so it shows what the file holds.
    if (!ids.isEmpty() && !securitesociale::deleteSelectedItems(file(), ids))
        habillage::alerte(securitesociale::titreDesAlertes(), securitesociale::messageEchecEcriture(file()), this);
    periodHasChanged(nullptr);
    removePopOver_->hide();
}

void SecuriteSocialeViewController::cellClicked(const QModelIndex &index)
{
    if (!index.isValid() || !hasFile())
        return;
    const QString colonne = dataSource_->identifiant(index.column());
    // Only flag columns react to a click; other cells just select the row.
    if (dataSource_->colonnes().value(index.column()).genre != ColonneLignes::Drapeau)
        return;
    const QVariantMap ligne = dataSource_->ligne(index.row());
    const int nouvelle = securitesociale::basculeDrapeau(
        file(), ligne.value(QStringLiteral("Id Securite Sociale")).toInt(), colonne, ligne.value(colonne).toInt());
    // basculeDrapeau receives the current value; a negative result means the write failed, and the
    // cell keeps its old value.
    if (nouvelle < 0) {
        habillage::alerte(securitesociale::titreDesAlertes(), securitesociale::messageEchecEcriture(file()), this);
        return;
    }
    // Only this cell is updated, without re-reading the list, so the selection and scroll position
    // stay.
    dataSource_->setValeur(index.row(), colonne, nouvelle);
    // The form shows this period: a later save must not write the old flag back.
    if (ligne.value(QStringLiteral("Id Securite Sociale")).toInt() == idSelectedLine_) {
        const QHash<QString, RVSwitch *> interrupteurs = {{QStringLiteral("Rembourse"), rembourse_},
                                                          {QStringLiteral("Remboursement Mutuelle"), rembourseMutuelle_},
                                                          {QStringLiteral("ALD"), ald_}};
        if (RVSwitch *interrupteur = interrupteurs.value(colonne))
            interrupteur->setOn(nouvelle != 0);
    }
}

// ---------------------------------------------------------------- Entitlement check

void SecuriteSocialeViewController::setGrid(const QList<RightsGridRow> &rows)
{
    droits_->setLignes(lignesDeLaGrille(rows));
}

// The grid SecuriteSociale gives before any check; it is put back whenever the check date changes.
void SecuriteSocialeViewController::initialiseGrilleSecuriteSociale() { setGrid(SecuriteSociale::grilleDesDroits()); }

void SecuriteSocialeViewController::checkRights()
{
    // A typed date that does not exist stops here, before any query.
    if (!ChampDate::valables({checkDate_}))
        return;
    if (!hasFile()) {
        habillage::alerte(QStringLiteral("Sécurité Sociale"), habillage::aucunFichier(), this);
        return;
    }
    const SecuriteSociale ss(file());
    const std::optional<VerificationDesDroits> v = ss.verifieLesDroits(checkDate_->date());
    // With no result the grid keeps what it showed before.
    if (!v) {
        habillage::alerte(QStringLiteral("Sécurité Sociale"),
               QStringLiteral("Vos droits sociaux ne peuvent pas être calculés, car vous n'avez déclaré aucun contrat."),
               this);
        return;
    }
    setGrid(v->grille);
}

void SecuriteSocialeViewController::checkDateHasChanged()
{
    // Answers computed for the previous date no longer apply, so the grid is reset until Vérifier
    // is pressed again.
    initialiseGrilleSecuriteSociale();
    if (hasFile())
        Functions::enregistreDatePreferee(checkDate_->date(), QStringLiteral("securite_sociale_verification"), file());
}

// ---------------------------------------------------------------- Report

void SecuriteSocialeViewController::composeReport(TextView &view) const
{
    // Built from what is displayed: the grid as shown, which is reset if the date changed since
    // the last check, and the list with its current filter and sort.
    securitesociale::compteRendu(view, checkDate_->date(), grilleDesLignes(droits_->lignes()), dataSource_->lignes(),
                                 prefs::readBool(QStringLiteral("SecuriteSociale_ImpressionsVerificationDroits")),
                                 prefs::readBool(QStringLiteral("SecuriteSociale_ImpressionsListePeriodes")));
}

void SecuriteSocialeViewController::generatePdf()
{
    if (!hasFile()) {
        habillage::alerte(QStringLiteral("Gestion des PDF"), habillage::aucunFichier(), this);
        return;
    }
    // The report is composed into a TextView that is never shown, and its document is what gets
    // printed.
    TextView view;
    composeReport(view);
    reportprinter::print(*view.document(), reportprinter::jobTitle(QStringLiteral("Sécurité Sociale"), today()), this);
}

QStringList SecuriteSocialeViewController::pdfReportNames() const { return protection::sectionsPdfSecuriteSociale(); }

bool SecuriteSocialeViewController::composePdfReport(const QString &reportName, const QString &file, TextView &view)
{
    // The named section is composed by protection::composeSectionPdf as of today, and its result
    // is returned unchanged.
    return protection::composeSectionPdf(reportName, file, view, today());
}
