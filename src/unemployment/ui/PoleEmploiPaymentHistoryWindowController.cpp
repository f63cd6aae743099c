/*
 * Shows the payments of the open dossier for a span chosen in a menu, in a sortable list with a
 * one-row total beneath, and adds, changes or deletes payments through a small dialog.
 * periodHasChanged is the single path that refills both lists: it reloads the span dates when
 * needed, calls listItems and stores the menu choice, and every save or deletion ends by calling
 * it. The sort order lives in a preference and is applied to dataSource_ by appliqueLeTri, on the
 * first listing and on each header click. Choosing exactly one row shows the edit and delete
 * buttons and loads that row into the form; showPopOver sets etat_, which save reads to choose
 * between adding and changing.
 */
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "base/Settings.h"
#include "kit/Protocols.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "unemployment/PoleEmploiVersements.h"
#include "unemployment/ui/FormulaireDePeriode.h"
#include "kit/forms/LignesModel.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Keys are built from UTF-8 literals so that accented ones such as "Libellé" keep their
// characters.
QString cle(const char *text) { return QString::fromUtf8(text); }

const QString titreDesAlertes = QStringLiteral("Gestion des versements");

// Shared setup for both tables: read-only, whole-row selection, no row header, 30-pixel rows and
// columns stretched across the width.
QTableView *table(LignesModel *modele, QWidget *parent)
{
    auto *vue = new QTableView(parent);
    vue->setModel(modele);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->verticalHeader()->hide();
    // The fixed height of statsList_ (30 + 4) relies on this row height to show exactly one row.
    vue->verticalHeader()->setDefaultSectionSize(30);
    vue->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vue->setAlternatingRowColors(true);
    return vue;
}

} // namespace

// Builds the window from top to bottom: the span menu with its two date fields, the payment list,
// the total row, the buttons, and then the form dialog. The last step restores the stored span
// choice.
PoleEmploiPaymentHistoryWindowController::PoleEmploiPaymentHistoryWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PoleEmploiPaymentHistoryWindowController"));
    setWindowTitle(QStringLiteral("Historique des versements"));

    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(16, 14, 16, 14);
    racine->setSpacing(10);
    auto *periode = new QHBoxLayout;
    periode->setSpacing(8);
    auto *affichage = new QLabel(QStringLiteral("Afficher"), this);
    periode->addWidget(affichage);
    period_ = new QComboBox(this);
    period_->setObjectName(QStringLiteral("period"));
    ComboBoxPopUp menu(period_);
    // These ids are the indices that listItems maps onto modes. Id 3, the chosen span, is the only
    // one that shows the two date fields.
    menu.addItemWithTitle(QStringLiteral("Tous les versements"), 0);
    menu.addItemWithTitle(QStringLiteral("Période de référence"), 1);
    menu.addItemWithTitle(QStringLiteral("Année en cours"), 2);
    menu.addItemWithTitle(QStringLiteral("Période choisie"), 3);
    periode->addWidget(period_);
    periodFrom_ = new ChampDate(QStringLiteral("Du"), this);
    periodFrom_->setObjectName(QStringLiteral("periodFrom"));
    periodLabelTo_ = new QLabel(QStringLiteral("au"), this);
    periodTo_ = new ChampDate(QStringLiteral("au"), this);
    periodTo_->setObjectName(QStringLiteral("periodTo"));
    formulaireperiode::bornesLarges({periodFrom_, periodTo_});
    periode->addWidget(periodFrom_);
    periode->addWidget(periodLabelTo_);
    periode->addWidget(periodTo_);
    periode->addStretch(1);
    racine->addLayout(periode);

    modele_ = new LignesModel({{cle("Date"), cle("Date"), ColonneLignes::Texte},
                                {cle("Montant"), cle("Montant"), ColonneLignes::Montant}},
                               this);
    list_ = table(modele_, this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 shows no arrow until appliqueLeTri sets one from the stored order.
    list_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    racine->addWidget(list_, 1);

    statsModele_ = new LignesModel({{cle("Libellé"), QString(), ColonneLignes::Texte},
                                     {cle("Cumul"), cle("Cumul"), ColonneLignes::Montant}},
                                    this);
    // The total row cannot be selected, and only its label column is drawn in bold.
    statsModele_->setSelectionnable(false);
    statsModele_->setStyle([](const QVariantMap &, const QString &colonne) {
        LignesModel::Apparence a;
        if (colonne == cle("Libellé")) {
            QFont police;
            police.setBold(true);
            a.police = police;
        }
        return a;
    });
    statsList_ = table(statsModele_, this);
    statsList_->setObjectName(QStringLiteral("statsList"));
    statsList_->setSelectionMode(QAbstractItemView::NoSelection);
    statsList_->horizontalHeader()->hide();
    // One 30-pixel row with 4 pixels to spare; the header is hidden, so it takes no room.
    statsList_->setFixedHeight(30 + 4);
    racine->addWidget(statsList_);

    auto *boutons = new QHBoxLayout;
    nwButton_ = new QPushButton(QStringLiteral("Ajouter…"), this);
    modifButton_ = new QPushButton(QStringLiteral("Modifier…"), this);
    delSelectedButton_ = new QPushButton(QStringLiteral("Supprimer"), this);
    exportButton_ = new QPushButton(QStringLiteral("Exporter en CSV…"), this);
    modifButton_->hide();
    delSelectedButton_->hide();
    boutons->addWidget(nwButton_);
    boutons->addWidget(modifButton_);
    boutons->addWidget(delSelectedButton_);
    boutons->addStretch(1);
    boutons->addWidget(exportButton_);
    racine->addLayout(boutons);

    // A dialog, so that Return saves and Escape closes, as in the other forms.
    addPopOver_ = new QDialog(this, Qt::Tool);
    addPopOver_->setObjectName(QStringLiteral("addPopOver"));
    addPopOver_->setWindowTitle(QStringLiteral("Versement"));
    lignes::rendLeClavierALaListe(addPopOver_, list_);
    auto *formulaire = new QFormLayout(addPopOver_);
    formulaire->setContentsMargins(16, 14, 16, 14);
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    date_ = new ChampDate(QStringLiteral("Date"), addPopOver_);
    date_->setObjectName(QStringLiteral("date"));
    formulaireperiode::bornesLarges({date_});
    amount_ = new QLineEdit(addPopOver_);
    amount_->setObjectName(QStringLiteral("amount"));
    amount_->setAlignment(Qt::AlignRight);
    formulaire->addRow(QStringLiteral("Date"), date_);
    formulaire->addRow(QStringLiteral("Montant (€)"), amount_);
    saveButton_ = new QPushButton(QStringLiteral("Enregistrer"), addPopOver_);
    saveButton_->setDefault(true);
    formulaire->addRow(QString(), saveButton_);

    // activated fires only on a choice made by the user, so the selectId in the constructor lists
    // nothing; the first listing waits for showWindow.
    connect(period_, &QComboBox::activated, this, [this] { periodHasChanged(period_); });
    // chargement_ is set while periodHasChanged itself puts the stored dates into the fields, so
    // those changes are neither written back nor trigger another listing.
    connect(periodFrom_, &ChampDate::dateChanged, this, [this] {
        if (!chargement_)
            periodFromHasChanged();
    });
    connect(periodTo_, &ChampDate::dateChanged, this, [this] {
        if (!chargement_)
            periodToHasChanged();
    });
    connect(nwButton_, &QPushButton::clicked, this, [this] { showPopOver(nwButton_); });
    connect(modifButton_, &QPushButton::clicked, this, [this] { showPopOver(modifButton_); });
    connect(delSelectedButton_, &QPushButton::clicked, this, [this] { deleteSelectedItems(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportCSV(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    lignes::suitLaSelection(list_, this, [this] { selectionChangee(); });
    // Header clicks go to trie instead of the view's own sorting, because the order is kept in a
    // preference and applied to dataSource_.
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int colonne) { trie(colonne); });

    // A stored value outside 0..3 is clamped; for example, 7 selects 3, the chosen span.
    ComboBoxPopUp::selectId(period_, std::clamp(prefs::readInt(QStringLiteral("PoleEmploi_DatesTri")), 0, 3));
    resize(560, 520);
}

void PoleEmploiPaymentHistoryWindowController::setFile(const QString &file) { file_ = file; }

void PoleEmploiPaymentHistoryWindowController::showWindow(QObject *sender)
{
    // Nothing listed from an earlier dossier stays on view.
    if (!listed_ || listedFor_ != file_)
        periodHasChanged(sender);
    show();
    raise();
    activateWindow();
}

void PoleEmploiPaymentHistoryWindowController::hideEvent(QHideEvent *event)
{
    // Its payment's window would stay on the screen, over another window,
    // with no list left to save into.
    if (!event->spontaneous())
        addPopOver_->hide();
    QWidget::hideEvent(event);
}

void PoleEmploiPaymentHistoryWindowController::alerte(const QString &message)
{
    // A warning with a single "Fermer" button, titled like every alert of this window and parented
    // to it.
    Functions::alerteAvecTitre(titreDesAlertes, message, QStringLiteral("Fermer"), QString(), Presenter::Warning, this);
}

void PoleEmploiPaymentHistoryWindowController::periodHasChanged(QObject *)
{
    const int index = period_->currentIndex();
    // This is read before listed_ is set at the end, so it is true only for the first listing of
    // this instance.
    const bool premiereListe = !listed_;
    if (!file_.isEmpty()) {
        // Only the chosen span reloads its fields from the dates stored for this dossier; the
        // other spans leave the fields as they are.
        if (index == 3) {
            chargement_ = true;
            periodFrom_->setDate(Functions::retrouveDatePrefereeWithElement(QStringLiteral("assedichistorique_debut"),
                                                                             file_));
            periodTo_->setDate(Functions::retrouveDatePrefereeWithElement(QStringLiteral("assedichistorique_fin"),
                                                                           file_));
            chargement_ = false;
        }
        listItems(index);
        // The order the user chose last applies when the window first lists.
        if (premiereListe)
            appliqueLeTri();
    } else {
        // With no dossier, the list and the total are emptied. The empty path is still recorded in
        // listedFor_, so showing again with no dossier does not list again.
        dataSource_.clear();
        cumul_ = 0;
        modele_->setLignes({});
        statsModele_->setLignes({});
    }
    listed_ = true;
    listedFor_ = file_;
    const bool choisie = index == 3;
    periodFrom_->setVisible(choisie);
    periodLabelTo_->setVisible(choisie);
    periodTo_->setVisible(choisie);
    // The choice is stored even with no dossier open; the constructor reads it back the next time
    // the window is built.
    prefs::writeInt(QStringLiteral("PoleEmploi_DatesTri"), index);
}

void PoleEmploiPaymentHistoryWindowController::periodFromHasChanged()
{
    // The date is stored first, because periodHasChanged reloads the fields from these same
    // preferences when the chosen span is active; the reload then returns the date just typed.
    if (!file_.isEmpty())
        Functions::enregistreDatePreferee(periodFrom_->date(), QStringLiteral("assedichistorique_debut"), file_);
    periodHasChanged(periodFrom_);
}

void PoleEmploiPaymentHistoryWindowController::periodToHasChanged()
{
    if (!file_.isEmpty())
        Functions::enregistreDatePreferee(periodTo_->date(), QStringLiteral("assedichistorique_fin"), file_);
    periodHasChanged(periodTo_);
}

void PoleEmploiPaymentHistoryWindowController::listItems(int index)
{
    // The order must match the menu ids. An index outside 0..3, such as -1 when no item is
    // current, gives no mode.
    static const PoleEmploiVersements::Mode modes[] = {
        PoleEmploiVersements::Mode::Tous, PoleEmploiVersements::Mode::PeriodeReference,
        PoleEmploiVersements::Mode::Annee, PoleEmploiVersements::Mode::Periode};
    PoleEmploiVersements versements(file_);
    versements.setAujourdhui(aujourdhui());
    const std::optional<PoleEmploiVersements::Mode> mode =
        index >= 0 && index < 4 ? std::optional(modes[index]) : std::nullopt;
    dataSource_ = versements.listeLesVersementsDu(periodFrom_->date(), periodTo_->date(), mode);
    cumul_ = versements.cumulAssedic();
    modele_->setLignes(dataSource_);
    // The total table holds a single row: the label "Cumul" under "Libellé" and the amount under
    // "Cumul".
    statsModele_->setLignes({{{cle("Libellé"), QStringLiteral("Cumul")}, {cle("Cumul"), cumul_}}});
    // No row stays selected after a new listing, because the same row numbers may now hold other
    // payments.
    list_->clearSelection();
}

void PoleEmploiPaymentHistoryWindowController::trie(int colonne)
{
    // Column 0 sorts by the row's "Date SQLite" field rather than the shown "Date" text; any other
    // column sorts by amount.
    const QString cleDeTri = colonne == 0 ? QStringLiteral("Date SQLite") : QStringLiteral("Montant");
    prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridPEHistorySortOrder"));
    // Clicking a key already sorted ascending turns it descending; anything else sorts ascending.
    // For example, Montant ascending followed by a click on column 1 gives Montant descending, and
    // a click on column 0 then gives Date SQLite ascending. Only one key is kept.
    const bool croissant = !(tri.value(0).key == cleDeTri && tri.value(0).ascending);
    tri = {{cleDeTri, croissant}};
    prefs::writeSort(QStringLiteral("gridPEHistorySortOrder"), tri);
    appliqueLeTri();
}

void PoleEmploiPaymentHistoryWindowController::appliqueLeTri()
{
    const prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridPEHistorySortOrder"));
    if (tri.isEmpty())
        return;
    const prefs::SortDescriptor d = tri.first();
    // Amounts compare as numbers and other keys as text. Descending order swaps the operands
    // instead of negating them, so the comparison stays strict. The stable sort keeps rows with
    // equal keys in their previous order.
    std::stable_sort(dataSource_.begin(), dataSource_.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        const QVariant va = a.value(d.key);
        const QVariant vb = b.value(d.key);
        const bool avant = d.key == QLatin1String("Montant") ? va.toDouble() < vb.toDouble()
                                                               : va.toString() < vb.toString();
        const bool apres = d.key == QLatin1String("Montant") ? vb.toDouble() < va.toDouble()
                                                               : vb.toString() < va.toString();
        return d.ascending ? avant : apres;
    });
    modele_->setLignes(dataSource_);
    // The arrow goes on column 1 for amounts and on column 0 for every other key.
    list_->horizontalHeader()->setSortIndicator(d.key == QLatin1String("Montant") ? 1 : 0,
                                                d.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void PoleEmploiPaymentHistoryWindowController::selectionneLigne(int ligne)
{
    // With no dossier or an out-of-range row, the form keeps what it held.
    if (file_.isEmpty() || ligne < 0 || ligne >= dataSource_.size())
        return;
    const QVariantMap &row = dataSource_.at(ligne);
    // save uses this id when it changes a payment.
    idSelectedLine_ = row.value(cle("Id")).toInt();
    date_->setDate(Functions::convertionDateSQLiteEnNSDate(row.value(cle("Date SQLite")).toString()));
    // The amount is shown with two decimals.
    amount_->setText(Functions::nombre(row.value(cle("Montant")).toDouble(), 2));
}

void PoleEmploiPaymentHistoryWindowController::selectionChangee()
{
    const QModelIndexList selection = list_->selectionModel()->selectedRows();
    // Both buttons show only when exactly one row is selected; with none or several selected, the
    // form keeps its last content.
    const bool une = selection.size() == 1;
    modifButton_->setVisible(une);
    delSelectedButton_->setVisible(une);
    // Whether by the mouse or the keyboard, the form follows the row chosen.
    if (une)
        selectionneLigne(selection.first().row());
}

void PoleEmploiPaymentHistoryWindowController::showPopOver(QPushButton *sender)
{
    // A new payment starts from today's date and an amount of 0. Clearing the selection first
    // keeps the form from being refilled from a row.
    if (sender == nwButton_) {
        list_->clearSelection();
        date_->setDate(aujourdhui());
        amount_->setText(QStringLiteral("0"));
        etat_ = QStringLiteral("ajout");
    } else {
        // A change needs the single selected row, which selectionChangee has already loaded into
        // the form; otherwise the dialog stays closed.
        if (lignes::rangSeul(list_) < 0)
            return;
        etat_ = QStringLiteral("modif");
    }
    // The size is settled first so that the height used to place the dialog 8 pixels above the
    // button's top-left corner is final.
    addPopOver_->adjustSize();
    const QPoint coin = sender->mapToGlobal(QPoint(0, 0));
    addPopOver_->move(coin.x(), coin.y() - addPopOver_->height() - 8);
    addPopOver_->show();
    addPopOver_->raise();
    addPopOver_->activateWindow();
}

void PoleEmploiPaymentHistoryWindowController::save()
{
    // An invalid date stops the save before anything is read or written.
    if (!ChampDate::valables({date_}))
        return;
    if (file_.isEmpty()) {
        alerte(formulaireperiode::messageSansFichier());
        return;
    }
    QString refus;
    // When the text is not a valid amount, refus receives the reason, which is shown on the field
    // and leaves the dialog open.
    const std::optional<double> montant =
        Functions::lisMontantSaisi(amount_->text(), QStringLiteral("Montant"), &refus);
    if (!montant) {
        champrefuse::alerte(amount_, titreDesAlertes, refus);
        return;
    }
    PoleEmploiVersements versement(file_, date_->date(), *montant);
    // This is created before the write and the new listing so that it can map the earlier rows to
    // their ids; after the listing it selects the changed payment, or gets -1 for a new one.
    const lignes::AvantLEnregistrement avant(
        list_, [this](int rang) { return dataSource_.value(rang).value(cle("Id"), -1).toLongLong(); });
    bool ecrit = true;
    if (etat_ == QLatin1String("ajout"))
        ecrit = versement.enregistrePoleEmploiVersement();
    else if (etat_ == QLatin1String("modif"))
        ecrit = versement.modifiePoleEmploiVersement(idSelectedLine_);
    // On a failed write, the dialog stays open with what was typed.
    if (!ecrit) {
        alerte(messagesdossier::echecEcriture(file_, QStringLiteral("Le versement n'a pas pu être enregistré.")));
        return;
    }
    addPopOver_->hide();
    periodHasChanged(saveButton_);
    avant.placeSurLEnregistrement(etat_ == QLatin1String("modif") ? idSelectedLine_ : -1);
}

void PoleEmploiPaymentHistoryWindowController::deleteSelectedItems()
{
    if (file_.isEmpty())
        return;
    // The rows are gathered and sorted, and each id is read from dataSource_ before the list is
    // refilled, so one deletion does not shift the rows of the others. A failed deletion does not
    // stop the rest; one alert follows the new listing.
    QList<int> lignes;
    for (const QModelIndex &index : list_->selectionModel()->selectedRows())
        lignes.append(index.row());
    std::sort(lignes.begin(), lignes.end());
    bool echec = false;
    for (const int ligne : lignes) {
        PoleEmploiVersements versement(file_);
        if (!versement.supprimePoleEmploiVersement(dataSource_.value(ligne).value(cle("Id")).toInt()))
            echec = true;
    }
    periodHasChanged(delSelectedButton_);
    if (echec)
        alerte(QStringLiteral("Le versement n'a pas pu être supprimé."));
}

void PoleEmploiPaymentHistoryWindowController::exportCSV()
{
    // The window closes before the hand-over; with no delegate set, nothing else happens.
    close();
    if (delegateFiles_)
        delegateFiles_->showCSVExportAssistantForTag(4);
}
