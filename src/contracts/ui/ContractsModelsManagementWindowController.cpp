/*
 * A window for managing contract templates: a sortable list on the left and an edit form in a
 * fixed-width pane on the right. One instance is kept through shared(). setFile loads a dossier's
 * pop-ups and templates and reapplies the stored sort. dataSource_ holds one map per row in
 * display order, so a table row index also indexes dataSource_. Selecting a single row fills the
 * form, add and edit open it in Ajout or Modif, and save hands the form's values to
 * ContratsModeles::save before reloading the list. remplissageEnCours_ mutes the list's selection
 * handler while rows are rebuilt.
 */
#include "contracts/ui/ContractsModelsManagementWindowController.h"

#include "kit/FormRows.h"
#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "contracts/ContratsModeles.h"
#include "contracts/Contrats.h"
#include "contracts/Employeurs.h"
#include "contracts/FormulaireContrat.h"
#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/LignesModel.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/forms/PopOvers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// This preference key holds the sort as descriptors, of which only the first is used.
const QString cleOrdre = QStringLiteral("gridContratsModelsSortOrder");

struct Colonne {
    const char *cle;
    const char *titre;
    int largeur;
};
// cle is the key into each row map and into the sort preference, and titre is the header label.
// The two differ for "Salaire brut" and "Salaire net".
const Colonne colonnes[] = {{"Nom du modèle", "Nom du modèle", 150}, {"Emploi", "Emploi", 100},
                            {"Type", "Type", 150},                   {"Jours", "Jours", 48},
                            {"Heures", "Heures", 55},                {"Salaire brut", "Brut", 85},
                            {"Salaire net", "Net", 85},              {"Employeur", "Employeur", 150}};
// This counts the entries of colonnes, eight here.
constexpr int nombreDeColonnes = int(sizeof colonnes / sizeof colonnes[0]);

// Columns whose key starts with "Salaire" are shown in euros and sorted numerically.
bool estUnMontant(const QString &cle) { return cle.startsWith(QLatin1String("Salaire")); }

QLineEdit *champ(QWidget *parent, const char *nom)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(nom));
    return field;
}

// Form fields get two decimals, unlike the euro text of the list.
QString montant(double valeur) { return Functions::nombre(valeur, 2); }

} // namespace

ContractsModelsManagementWindowController::ContractsModelsManagementWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ContractsModelsManagementWindowController"));
    setWindowTitle(QStringLiteral("Modèles de contrats"));
    resize(1240, 600);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    mySplitView_ = formrows::splitView(racine, this);

    auto *gauche = new QWidget(mySplitView_);
    auto *colonneGauche = new QVBoxLayout(gauche);
    colonneGauche->setContentsMargins(10, 10, 10, 10);
    list_ = new QTableWidget(0, nombreDeColonnes, gauche);
    list_->setObjectName(QStringLiteral("list"));
    QStringList titres;
    for (const Colonne &c : colonnes)
        titres.append(QString::fromUtf8(c.titre));
    list_->setHorizontalHeaderLabels(titres);
    for (int i = 0; i < nombreDeColonnes; ++i)
        list_->setColumnWidth(i, colonnes[i].largeur);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->horizontalHeader()->setSortIndicatorShown(true);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(30);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAlternatingRowColors(true);
    // Vertical grid lines follow a shared preference.
    list_->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    colonneGauche->addWidget(list_, 1);
    auto *boutons = new QHBoxLayout;
    addButton_ = new QPushButton(QStringLiteral("Nouveau modèle"), gauche);
    addButton_->setObjectName(QStringLiteral("addButton"));
    editBttn_ = new QPushButton(QStringLiteral("Modifier"), gauche);
    editBttn_->setObjectName(QStringLiteral("editBttn"));
    delSelectedButton_ = new QPushButton(QStringLiteral("Supprimer"), gauche);
    delSelectedButton_->setObjectName(QStringLiteral("delSelectedButton"));
    boutons->addWidget(addButton_);
    boutons->addStretch(1);
    boutons->addWidget(editBttn_);
    boutons->addWidget(delSelectedButton_);
    colonneGauche->addLayout(boutons);
    // These two buttons stay hidden until exactly one row is selected (see selectionChangee).
    editBttn_->hide();
    delSelectedButton_->hide();

    formPane_ = new QWidget(mySplitView_);
    formPane_->setObjectName(QStringLiteral("formPane"));
    formPane_->setFixedWidth(380);
    auto *colonneForm = new QVBoxLayout(formPane_);
    colonneForm->setContentsMargins(0, 0, 0, 10);
    panelHeader_ = new FormHeader(formPane_);
    colonneForm->addWidget(panelHeader_);
    auto *formulaire = new QFormLayout;
    formulaire->setContentsMargins(14, 8, 14, 8);
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formulaire->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    name_ = champ(formPane_, "name");
    job_ = new QComboBox(formPane_);
    job_->setObjectName(QStringLiteral("job"));
    type_ = new QComboBox(formPane_);
    type_->setObjectName(QStringLiteral("type"));
    days_ = champ(formPane_, "days");
    hours_ = champ(formPane_, "hours");
    salaireBrut_ = champ(formPane_, "salaireBrut");
    salaireNet_ = champ(formPane_, "salaireNet");
    salaireNetAPayer_ = champ(formPane_, "salaireNetAPayer");
    employer_ = new QComboBox(formPane_);
    employer_->setObjectName(QStringLiteral("employer"));
    doICreateFee_ = new RVSwitch(formPane_);
    doICreateFee_->setObjectName(QStringLiteral("doICreateFee"));
    feeCategory_ = new QComboBox(formPane_);
    feeCategory_->setObjectName(QStringLiteral("feeCategory"));
    feeAmount_ = champ(formPane_, "feeAmount");
    feeNote_ = champ(formPane_, "feeNote");
    isFeePeriodic_ = new RVSwitch(formPane_);
    isFeePeriodic_->setObjectName(QStringLiteral("isFeePeriodic"));
    // This switch is disabled, and saisie() never reads it.
    isFeePeriodic_->setEnabled(false);
    // The hours first: the form opens in them.
    formulaire->addRow(QStringLiteral("Heures :"), hours_);
    formulaire->addRow(QStringLiteral("Nom du modèle :"), name_);
    formulaire->addRow(QStringLiteral("Emploi :"), job_);
    formulaire->addRow(QStringLiteral("Type :"), type_);
    formulaire->addRow(QStringLiteral("Jours :"), days_);
    formulaire->addRow(QStringLiteral("Salaire brut :"), salaireBrut_);
    formulaire->addRow(QStringLiteral("Salaire net :"), salaireNet_);
    formulaire->addRow(QStringLiteral("Net à payer :"), salaireNetAPayer_);
    formulaire->addRow(QStringLiteral("Employeur :"), employer_);
    formulaire->addRow(QStringLiteral("Créer un frais :"), doICreateFee_);
    formulaire->addRow(QStringLiteral("Catégorie :"), feeCategory_);
    formulaire->addRow(QStringLiteral("Montant :"), feeAmount_);
    formulaire->addRow(QStringLiteral("Détails :"), feeNote_);
    formulaire->addRow(QStringLiteral("Périodique :"), isFeePeriodic_);
    colonneForm->addLayout(formulaire);
    colonneForm->addStretch(1);
    auto *basForm = new QHBoxLayout;
    basForm->setContentsMargins(14, 0, 14, 0);
    cancelButton_ = new QPushButton(QStringLiteral("Annuler"), formPane_);
    saveButton_ = new QPushButton(QStringLiteral("Enregistrer"), formPane_);
    saveButton_->setObjectName(QStringLiteral("save"));
    // As the default button together with returnPressesDefaultButton, Return in a form field
    // saves.
    saveButton_->setDefault(true);
    returnPressesDefaultButton(formPane_);
    basForm->addStretch(1);
    basForm->addWidget(cancelButton_);
    basForm->addWidget(saveButton_);
    colonneForm->addLayout(basForm);
    mySplitView_->addWidget(gauche);
    mySplitView_->addWidget(formPane_);
    mySplitView_->setStretchFactor(0, 1);
    mySplitView_->setStretchFactor(1, 0);
    // With its handle disabled and the form pane fixed at 380, the split cannot be dragged.
    mySplitView_->handle(1)->setEnabled(false);

    connect(addButton_, &QPushButton::clicked, this, &ContractsModelsManagementWindowController::add);
    connect(editBttn_, &QPushButton::clicked, this, &ContractsModelsManagementWindowController::edit);
    connect(delSelectedButton_, &QPushButton::clicked, this,
            &ContractsModelsManagementWindowController::deleteSelectedItems);
    connect(saveButton_, &QPushButton::clicked, this, &ContractsModelsManagementWindowController::save);
    connect(cancelButton_, &QPushButton::clicked, this, &ContractsModelsManagementWindowController::cancel);
    // Each fills the other: only when another is chosen.
    ComboBoxPopUp::surChoix(job_, this, [this] { jobHasChanged(); });
    ComboBoxPopUp::surChoix(type_, this, [this] { typeHasChanged(); });
    // Toggling the fee switch either way resets its amount and details.
    connect(doICreateFee_, &RVSwitch::action, this, [this] { joinFee(); });
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { selectionneLigne(row); });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        selectionneLigne(row);
        edit();
    });
    // afficheLaListe clears and rebuilds the rows under remplissageEnCours_, so the selection
    // changes it causes are ignored here.
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!remplissageEnCours_)
            selectionChangee();
    });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= nombreDeColonnes)
            return;
        const prefs::SortDescriptors ordre = prefs::readSort(cleOrdre);
        const QString cle = QString::fromUtf8(colonnes[section].cle);
        // Clicking the column already sorted ascending sorts it descending. Any other column, or
        // one sorted descending, sorts ascending.
        const bool ascendant = ordre.isEmpty() || ordre.first().key != cle || !ordre.first().ascending;
        trie(cle, ascendant);
    });
    lignes::rendLeClavierALaListe(formPane_, list_);
    // The window opens with the form hidden.
    collapseRightView();
}

namespace {
// A function-local static QPointer becomes null once the window is deleted, so shared() then
// builds a new one.
QPointer<ContractsModelsManagementWindowController> &instance()
{
    static QPointer<ContractsModelsManagementWindowController> window;
    return window;
}
} // namespace

ContractsModelsManagementWindowController *ContractsModelsManagementWindowController::shared()
{
    if (!instance()) {
        // Created without a parent; showWindow later reparents it over the main window.
        instance() = new ContractsModelsManagementWindowController(nullptr);
        // Deleted when the application is about to quit, if an application exists.
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, instance().data(),
                             [] { delete instance().data(); });
    }
    return instance().data();
}

// Unlike shared(), this never creates the window and may return null.
ContractsModelsManagementWindowController *ContractsModelsManagementWindowController::existing()
{
    return instance().data();
}

void ContractsModelsManagementWindowController::suitLeDossier(const QString &file)
{
    ContractsModelsManagementWindowController *window = existing();
    // Nothing happens without a window or when the file is unchanged. Otherwise the window is
    // closed before it is reloaded for the new dossier.
    if (!window || window->file() == file)
        return;
    window->close();
    window->setFile(file);
}

void ContractsModelsManagementWindowController::setFile(const QString &file)
{
    // Pop-ups are refilled before cancelEditionMode so its index resets apply to the new lists.
    // The stored sort is applied after the list is loaded.
    file_ = file;
    // The pop-ups follow the dossier handed at each opening.
    remplitLesPopUps();
    cancelEditionMode();
    listItems();
    const prefs::SortDescriptors ordre = prefs::readSort(cleOrdre);
    if (!ordre.isEmpty())
        trie(ordre.first().key, ordre.first().ascending);
}

void ContractsModelsManagementWindowController::showWindow(QWidget *mainWindow)
{
    // It belongs to the window it opens over: kept in front of it, never left
    // behind once it is gone.
    if (mainWindow && parentWidget() != mainWindow)
        setParent(mainWindow, windowFlags() | Qt::Window);
    windowplacement::setLevel(*this, windowplacement::NormalLevel);
    windowplacement::centreOver(*this, mainWindow);
    show();
    raise();
    activateWindow();
}

void ContractsModelsManagementWindowController::remplitLesPopUps()
{
    // The flag is raised for the whole refill. The list's selection handler checks it.
    remplissageEnCours_ = true;
    ComboBoxPopUp emplois(job_), employeurs(employer_), categories(feeCategory_);
    emplois.removeAllItems();
    employeurs.removeAllItems();
    categories.removeAllItems();
    type_->clear();
    // With no dossier, every pop-up stays empty.
    if (!file_.isEmpty()) {
        // Jobs in id order, as the type list follows them.
        const sql::Connection db(file_, sql::OpenMode::ReadOnly);
        sql::Statement query = db.prepare(QStringLiteral("SELECT e_id, e_emploi FROM emplois ORDER BY e_id ASC;"));
        while (query.next())
            emplois.addItemWithTitle(query.columnText(1), query.columnInt64(0));
        Functions::rempliListeEmployeurs(employeurs, file_);
        Functions::rempliListeFraisTypes(categories, file_);
        job_->setCurrentIndex(job_->count() > 0 ? 0 : -1);
        // The types follow the job just selected, the first one.
        remplitLesTypes(int(ComboBoxPopUp::selectedIdOf(job_)));
        feeCategory_->setCurrentIndex(feeCategory_->count() > 0 ? 0 : -1);
    }
    remplissageEnCours_ = false;
}

void ContractsModelsManagementWindowController::remplitLesTypes(int emploiId)
{
    ComboBoxPopUp types(type_);
    formulairecontrat::rempliTypesPourEmploi(types, file_, emploiId, true);
    // The first type is selected, or none when the list is empty.
    type_->setCurrentIndex(type_->count() > 0 ? 0 : -1);
}

void ContractsModelsManagementWindowController::listItems()
{
    if (!file_.isEmpty()) {
        ContratsModeles modeles;
        modeles.db().open(file_, sql::OpenMode::ReadOnly);
        dataSource_ = modeles.listeLesModeles_v4();
    } else {
        dataSource_.clear();
    }
    afficheLaListe();
    // Nothing stays selected, so the form closes.
    list_->clearSelection();
    // Called directly because the selection changes made by afficheLaListe were muted.
    selectionChangee();
}

void ContractsModelsManagementWindowController::afficheLaListe()
{
    remplissageEnCours_ = true;
    list_->clearSelection();
    // The table is resized to the data. Each cell gets a new item, replacing the one before.
    list_->setRowCount(int(dataSource_.size()));
    for (int row = 0; row < dataSource_.size(); ++row) {
        const QVariantMap &m = dataSource_.at(row);
        for (int c = 0; c < nombreDeColonnes; ++c) {
            const QString cle = QString::fromUtf8(colonnes[c].cle);
            // Amounts become euro text and the other columns their plain text.
            auto *item = new QTableWidgetItem(estUnMontant(cle) ? Functions::montantEnEuros(m.value(cle).toDouble())
                                                                : m.value(cle).toString());
            // Numeric columns are aligned right.
            if (estUnMontant(cle) || cle == QLatin1String("Jours") || cle == QLatin1String("Heures"))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list_->setItem(row, c, item);
        }
    }
    remplissageEnCours_ = false;
}

void ContractsModelsManagementWindowController::trie(const QString &cle, bool ascendant)
{
    // A stable sort keeps equal rows in their previous order. Days, hours and amounts compare as
    // numbers, other columns by locale-aware text. The comparator turns c into a less-than check
    // for the chosen direction.
    std::stable_sort(dataSource_.begin(), dataSource_.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        const QVariant va = a.value(cle), vb = b.value(cle);
        int c = 0;
        if (cle == QLatin1String("Jours") || cle == QLatin1String("Heures") || estUnMontant(cle))
            c = va.toDouble() < vb.toDouble() ? -1 : (vb.toDouble() < va.toDouble() ? 1 : 0);
        else
            c = QString::localeAwareCompare(va.toString(), vb.toString());
        return ascendant ? c < 0 : c > 0;
    });
    // Only this one key is written, replacing any earlier sort.
    prefs::writeSort(cleOrdre, {{cle, ascendant}});
    for (int c = 0; c < nombreDeColonnes; ++c)
        if (QString::fromUtf8(colonnes[c].cle) == cle)
            list_->horizontalHeader()->setSortIndicator(c, ascendant ? Qt::AscendingOrder : Qt::DescendingOrder);
    afficheLaListe();
    // Rebuilding cleared the selection, so this closes the form.
    selectionChangee();
}

void ContractsModelsManagementWindowController::selectionChangee()
{
    const lignes::GardeLeClavier clavier(list_);
    const QModelIndexList lignes = list_->selectionModel()->selectedRows();
    // Both buttons are shown only for exactly one selected row.
    editBttn_->setVisible(lignes.size() == 1);
    delSelectedButton_->setVisible(lignes.size() == 1);
    if (lignes.isEmpty())
        cancelEditionMode();
    // The form shows the template highlighted, chosen by the mouse or the keyboard.
    else if (const int seul = lignes::rangSeul(list_); seul >= 0)
        selectionneLigne(seul);
}

void ContractsModelsManagementWindowController::selectionneLigne(int row)
{
    if (file_.isEmpty() || row < 0 || row >= dataSource_.size())
        return;
    // A new template being entered is abandoned when a row is chosen.
    if (etatEditionDonnees_ == FormHeader::Ajout)
        cancelEditionMode();
    const QVariantMap &m = dataSource_.at(row);
    // This id is what saisie() sends as s.id for a modify.
    idSelectedLine_ = m.value(QStringLiteral("Id")).toInt();
    name_->setText(m.value(QStringLiteral("Nom du modèle")).toString());
    const int emploiId = m.value(QStringLiteral("Emploi Id")).toInt();
    ComboBoxPopUp::selectId(job_, emploiId);
    remplitLesTypes(emploiId);
    // For the general-scheme job, index 3 is selected first. selectId then tries the row's stored
    // type id.
    if (emploiId == emplois::RegimeGeneral && type_->count() > 3)
        type_->setCurrentIndex(3);
    ComboBoxPopUp::selectId(type_, m.value(QStringLiteral("Type Id")).toInt());
    // Days and hours are shown as integers, and amounts with two decimals.
    days_->setText(QString::number(m.value(QStringLiteral("Jours")).toInt()));
    hours_->setText(QString::number(m.value(QStringLiteral("Heures")).toInt()));
    salaireBrut_->setText(montant(m.value(QStringLiteral("Salaire brut")).toDouble()));
    salaireNet_->setText(montant(m.value(QStringLiteral("Salaire net")).toDouble()));
    salaireNetAPayer_->setText(montant(m.value(QStringLiteral("Salaire net à payer")).toDouble()));
    // When the stored employer is not in the list, none is shown, and saisie() then sends 0.
    if (!ComboBoxPopUp::selectId(employer_, m.value(QStringLiteral("Employeur Id")).toInt()))
        employer_->setCurrentIndex(-1);
    // Only a value of 1 loads the fee fields from the row. Anything else resets them.
    if (m.value(QStringLiteral("Associer Frais")).toInt() == 1) {
        doICreateFee_->setOn(true);
        ComboBoxPopUp::selectId(feeCategory_, m.value(QStringLiteral("FraisType Id")).toInt());
        feeAmount_->setText(montant(m.value(QStringLiteral("Frais Montant")).toDouble()));
        feeNote_->setText(m.value(QStringLiteral("Frais Note")).toString());
    } else {
        doICreateFee_->setOn(false);
        feeCategory_->setCurrentIndex(feeCategory_->count() > 0 ? 0 : -1);
        feeAmount_->setText(QStringLiteral("0"));
        feeNote_->clear();
    }
}

void ContractsModelsManagementWindowController::jobHasChanged()
{
    // Types are refilled for the new job. For the general-scheme job, the general-scheme type is
    // selected.
    const int emploiId = int(ComboBoxPopUp::selectedIdOf(job_));
    remplitLesTypes(emploiId);
    if (emploiId == emplois::RegimeGeneral)
        ComboBoxPopUp::selectId(type_, typescontrat::RegimeGeneral);
}

void ContractsModelsManagementWindowController::typeHasChanged()
{
    // Choosing the general-scheme type under any job but the self-employed one also selects the
    // general-scheme job.
    if (ComboBoxPopUp::selectedIdOf(job_) != emplois::AutoEntrepreneur
        && ComboBoxPopUp::selectedIdOf(type_) == typescontrat::RegimeGeneral)
        ComboBoxPopUp::selectId(job_, emplois::RegimeGeneral);
}

void ContractsModelsManagementWindowController::joinFee()
{
    feeAmount_->setText(QStringLiteral("0"));
    feeNote_->clear();
}

void ContractsModelsManagementWindowController::cancelEditionMode()
{
    collapseRightView();
    // An empty state means no edit in progress, and the header shows none.
    etatEditionDonnees_ = QStringLiteral("");
    panelHeader_->setEditState(etatEditionDonnees_);
    name_->clear();
    if (job_->count() > 0)
        job_->setCurrentIndex(0);
    if (type_->count() > 0)
        type_->setCurrentIndex(0);
    // Name, job, type, days, hours and amounts are reset. Employer and fee fields are left as they
    // are.
    days_->setText(QStringLiteral("0"));
    hours_->setText(QStringLiteral("0"));
    for (QLineEdit *field : {salaireBrut_, salaireNet_, salaireNetAPayer_})
        field->setText(QStringLiteral("0"));
    // Closed, the form has given the keyboard to the list.
}

void ContractsModelsManagementWindowController::activateEditionMode(bool depuisLaListe)
{
    collapseRightView();
    uncollapseRightView();
    // A form opened from the list is Modif, and any other is Ajout.
    etatEditionDonnees_ = depuisLaListe ? FormHeader::Modif : FormHeader::Ajout;
    panelHeader_->setEditState(etatEditionDonnees_);
    hours_->setFocus();
}

void ContractsModelsManagementWindowController::add()
{
    // Clearing a selection also triggers selectionChangee. The form is then reset and opened blank
    // for a new template.
    list_->clearSelection();
    cancelEditionMode();
    activateEditionMode(false);
}

void ContractsModelsManagementWindowController::edit()
{
    // At least one row must be selected. selectionneLigne has already filled the form.
    if (!list_->selectionModel()->selectedRows().isEmpty())
        activateEditionMode(true);
}

void ContractsModelsManagementWindowController::cancel()
{
    cancelEditionMode();
    // The template still highlighted fills the form again: its "Modifier"
    // opens on it, never on the blank form left by the cancel.
    if (const int seul = lignes::rangSeul(list_); seul >= 0)
        selectionneLigne(seul);
}

void ContractsModelsManagementWindowController::toggleRightView()
{
    // A hidden form opens blank for a new template. A shown one is hidden without being reset.
    if (isRightViewCollapsed())
        add();
    else
        collapseRightView();
}

bool ContractsModelsManagementWindowController::isRightViewCollapsed() const { return formPane_->isHidden(); }

void ContractsModelsManagementWindowController::collapseRightView() { formPane_->hide(); }

void ContractsModelsManagementWindowController::uncollapseRightView() { formPane_->show(); }

SaisieModele ContractsModelsManagementWindowController::saisie() const
{
    SaisieModele s;
    s.etat = etatEditionDonnees_;
    s.id = idSelectedLine_;
    s.libelle = name_->text();
    s.emploiId = int(ComboBoxPopUp::selectedIdOf(job_));
    s.typeId = int(ComboBoxPopUp::selectedIdOf(type_));
    s.jours = days_->text();
    s.heures = hours_->text();
    s.brut = salaireBrut_->text();
    s.net = salaireNet_->text();
    s.netAPayer = salaireNetAPayer_->text();
    // A negative selected id, meaning no choice, is sent as 0.
    s.employeurId = qMax(0, int(ComboBoxPopUp::selectedIdOf(employer_)));
    s.associerFrais = doICreateFee_->isOn();
    s.fraisTypeId = qMax(0, int(ComboBoxPopUp::selectedIdOf(feeCategory_)));
    s.fraisMontant = feeAmount_->text();
    s.fraisDetails = feeNote_->text();
    return s;
}

void ContractsModelsManagementWindowController::alerte(const QString &message)
{
    Functions::alerteAvecTitre(ContratsModeles::titreFenetre(), message, QStringLiteral("Fermer"), QString(),
                               Presenter::Warning, this);
}

void ContractsModelsManagementWindowController::save()
{
    // save decides between add and modify from s.etat.
    const ResultatModele r = ContratsModeles::save(file_, saisie());
    if (!r.message.isEmpty()) {
        // The refused field's label is matched to its widget for the alert.
        QWidget *refuse = champrefuse::nomme(r.champ, {{QStringLiteral("Nom du modèle"), name_},
                                                       {QStringLiteral("Jours"), days_},
                                                       {QStringLiteral("Heures"), hours_},
                                                       {QStringLiteral("Salaire brut"), salaireBrut_},
                                                       {QStringLiteral("Salaire net"), salaireNet_},
                                                       {QStringLiteral("Net à payer"), salaireNetAPayer_},
                                                       {QStringLiteral("Montant"), feeAmount_}});
        champrefuse::alerte(refuse, ContratsModeles::titreFenetre(), r.message, QStringLiteral("Fermer"), this);
    }
    // A message and a write can both occur. The alert shows first, and the list is still reloaded.
    if (r.ecrit) {
        listItems();
        cancelEditionMode();
        // The form is closed, the keyboard in the list: on the template saved.
        for (int row = 0; row < dataSource_.size(); ++row)
            if (dataSource_.at(row).value(QStringLiteral("Id")).toLongLong() == r.id)
                lignes::placeSur(list_, row);
    }
    // When save flags it, the delegate rebuilds the menu of templates.
    if (r.aSignaler && delegate_)
        delegate_->initialisePopupMenuContratsModeles();
}

void ContractsModelsManagementWindowController::deleteSelectedItems()
{
    if (file_.isEmpty())
        return;
    QList<int> lignes;
    for (const QModelIndex &index : list_->selectionModel()->selectedRows())
        lignes.append(index.row());
    // Ids are read from dataSource_ in row order. The list is reloaded only after the loop, so
    // rows do not shift while templates are deleted.
    std::sort(lignes.begin(), lignes.end());
    QString echec;
    for (int row : lignes) {
        // An out-of-range row yields an empty map and an id of 0.
        const int id = dataSource_.value(row).value(QStringLiteral("Id")).toInt();
        Employeurs employeurs;
        employeurs.db().open(file_, sql::OpenMode::ReadOnly);
        const int nombre = employeurs.compteLesEmployeursParModeleDeContrat(id);
        // The read-only employer count is closed before any write connection opens.
        employeurs.db().close();
        // Only templates linked to employers ask for confirmation. "Non" skips that template and
        // moves to the next.
        if (nombre > 0
            && !Presenter::current().question(
                QStringLiteral("Vérification des données..."),
                QStringLiteral(
                    "Des employeurs sont associés à ce modèle de contrat.\n\nSouhaitez-vous réellement supprimer ce modèle ?"),
                QStringLiteral("Oui"), QStringLiteral("Non"), this))
            continue;
        ContratsModeles modeles;
        if (!modeles.db().open(file_, sql::OpenMode::ReadWrite) || !modeles.supprimeModele(id))
            echec = messagesdossier::echecEcriture(file_);
    }
    if (!echec.isEmpty())
        alerte(echec);
    // The menu is refreshed and the list reloaded even when nothing was deleted.
    if (delegate_)
        delegate_->initialisePopupMenuContratsModeles();
    listItems();
}
