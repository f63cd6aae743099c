/*
 * A separate window lists the tax payments and credits of the dossier in file_, with a pop-up form
 * to add or change one and buttons to delete or export. listItems reads the rows through
 * FiscaliteVersements and hands them to the grid, and header clicks come back through sortRows,
 * which sorts with trilignes and stores the order. selectionChanged shows Modifier and Supprimer
 * and copies the highlighted row into the form; save then writes it as an addition or a change,
 * according to etatEditionDonnees_, which showPopOver sets. Nothing is read or written while file_
 * is empty.
 */
#include "taxes/ui/TaxPaymentHistoryWindowController.h"

#include "base/Functions.h"
#include "kit/Protocols.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/CheckImages.h"
#include "taxes/FiscaliteVersements.h"
#include "taxes/Messages.h"
#include "taxes/TriLignes.h"
#include "taxes/ui/GrilleLignes.h"
#include "kit/forms/PopOvers.h"
#include "kit/forms/LignesModel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace taxesui;

namespace {
const QString kTitre = QStringLiteral("Gestion des versements");
const QString kTri = QStringLiteral("gridTaxPaymentsHistorySortOrder");

// A payment takes the colour of amounts across its row, a credit stays black.
QColor couleurDeLigne(const QVariantMap &r)
{
    // Crédit equal to 1 marks a credit; any other value, a missing key included, counts as a
    // payment.
    return r.value(QStringLiteral("Crédit")).toInt() == 1 ? QColor(Qt::black)
                                                           : prefs::readColour(QStringLiteral("couleursMontantsNegatifs"));
}
} // namespace

TaxPaymentHistoryWindowController::TaxPaymentHistoryWindowController(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TaxPaymentHistoryWindowController"));
    setWindowTitle(QStringLiteral("Historique des versements"));

    // A row height of 30, and sortable, so header clicks reach sortRows through triDemande.
    list_ = new GrilleLignes(30, true, this);
    list_->setColonnes(
        {ColonneGrille(QStringLiteral("Date"), QStringLiteral("Date"), 110).avecCouleur(couleurDeLigne),
         ColonneGrille(QStringLiteral("Montant"), QStringLiteral("Montant"), 0, Qt::AlignRight | Qt::AlignVCenter)
             .avecTexte([](const QVariantMap &r) {
                 // Only the shown text is formatted in euros; the row map keeps the number.
                 return Functions::montantEnEuros(r.value(QStringLiteral("Montant")).toDouble());
             })
             .avecCouleur(couleurDeLigne),
         ColonneGrille(QStringLiteral("Crédit"), QStringLiteral("Crédit"), 70, Qt::AlignCenter)
             .avecTexte([](const QVariantMap &r) {
                 return r.value(QStringLiteral("Crédit")).toInt() == 1 ? QStringLiteral("Crédit")
                                                                       : QStringLiteral("Versement");
             })
             .avecIcone([](const QVariantMap &r) {
                 // Credits show the checked image and payments the minus image; the text function
                 // above serves only as the tooltip, since icon columns show no text.
                 return checkimages::icon(r.value(QStringLiteral("Crédit")).toInt() == 1 ? QStringLiteral("CHECKED")
                                                                                         : QStringLiteral("check_moins"));
             })
             .avecCouleur(couleurDeLigne)});
    connect(list_, &GrilleLignes::triDemande, this, &TaxPaymentHistoryWindowController::sortRows);
    // This is connected once; the selection model stays the same because setLignes resets the
    // model rather than replacing it.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TaxPaymentHistoryWindowController::selectionChanged);

    nwButton_ = new QPushButton(QStringLiteral("Nouveau"), this);
    modifButton_ = new QPushButton(QStringLiteral("Modifier"), this);
    delSelectedButton_ = new QPushButton(QStringLiteral("Supprimer"), this);
    exportButton_ = new QPushButton(QStringLiteral("Exporter…"), this);
    exportButton_->setToolTip(QStringLiteral("Exporte l'historique au format CSV"));
    connect(nwButton_, &QPushButton::clicked, this, [this] { showPopOver(nwButton_); });
    connect(modifButton_, &QPushButton::clicked, this, [this] { showPopOver(modifButton_); });
    connect(delSelectedButton_, &QPushButton::clicked, this, [this] { deleteSelectedItems(delSelectedButton_); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportCSV(exportButton_); });
    // Both stay hidden until selectionChanged finds a selection: Modifier needs exactly one row,
    // Supprimer at least one.
    modifButton_->setVisible(false);
    delSelectedButton_->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(nwButton_);
    buttons->addWidget(modifButton_);
    buttons->addWidget(delSelectedButton_);
    buttons->addStretch(1);
    buttons->addWidget(exportButton_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    addPopOver_ = new PopUpPanel(this);
    addPopOver_->setObjectName(QStringLiteral("addPopOver"));
    lignes::rendLeClavierALaListe(addPopOver_, list_);
    date_ = new ChampDate(QStringLiteral("Date"), addPopOver_);
    date_->setDate(QDate::currentDate());
    amount_ = new QLineEdit(addPopOver_);
    amount_->setAlignment(Qt::AlignRight);
    credit_ = new RVSwitch(addPopOver_);
    credit_->setFixedSize(38, 22);
    saveButton_ = new QPushButton(QStringLiteral("Enregistrer"), addPopOver_);
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(saveButton_); });
    auto *form = new QFormLayout(addPopOver_);
    form->setContentsMargins(14, 12, 14, 12);
    // The amount first: the pop-over opens in it, the date being most often today.
    form->addRow(QStringLiteral("Montant :"), amount_);
    form->addRow(QStringLiteral("Date :"), date_);
    form->addRow(QStringLiteral("Crédit :"), credit_);
    form->addRow(saveButton_);

    list_->appliqueLignesVerticales();
    resize(460, 380);
}

void TaxPaymentHistoryWindowController::listItems()
{
    if (!file_.isEmpty()) {
        const FiscaliteVersements ledger(file_);
        QList<QVariantMap> rows =
            ledger.listeLesVersementsSens(prefs::readText(QStringLiteral("FiscaliteHistorique_Sens")));
        // The first listing takes the column order last chosen; later ones the date order.
        if (!premierListage_) {
            premierListage_ = true;
            const prefs::SortDescriptors tri = prefs::readSort(kTri);
            trilignes::trie(rows, tri);
            list_->montreTri(tri);
        } else {
            list_->montreTri({});
        }
        list_->setLignes(rows);
    } else {
        // Without a dossier the grid is emptied.
        list_->setLignes({});
    }
    list_->appliqueLignesVerticales();
    list_->clearSelection();
    // Called directly so that Modifier and Supprimer are hidden again once the selection is
    // cleared.
    selectionChanged();
}

void TaxPaymentHistoryWindowController::sortRows(const prefs::SortDescriptors &tri)
{
    // Sorts a copy of the rows already shown; nothing is read again from the dossier.
    QList<QVariantMap> rows = list_->lignes();
    trilignes::trie(rows, tri);
    list_->setLignes(rows);
    // The order is stored only here, and a window's first listing reads it back.
    prefs::writeSort(kTri, tri);
    selectionChanged();
}

void TaxPaymentHistoryWindowController::selectionChanged()
{
    const QList<int> rows = list_->lignesSelectionnees();
    delSelectedButton_->setVisible(!rows.isEmpty());
    modifButton_->setVisible(rows.size() == 1);
    // With no dossier the buttons still update, but the form keeps its values.
    if (rows.isEmpty() || file_.isEmpty())
        return;
    // The highlighted row last selected fills the form.
    const QVariantMap &ligne = list_->lignes().at(lignes::rangMontre(list_));
    // This id is the one a later "modif" save changes.
    idSelectedLine_ = ligne.value(QStringLiteral("Id")).toLongLong();
    date_->setDate(Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Date SQLite")).toString()));
    amount_->setText(Functions::nombre(ligne.value(QStringLiteral("Montant")).toDouble(), 2));
    credit_->setState(ligne.value(QStringLiteral("Crédit")).toInt() == 1);
}

void TaxPaymentHistoryWindowController::showPopOver(QObject *sender)
{
    // The date is most often today's: the keyboard goes to the amount, selected.
    const auto ouvreSur = [this](QWidget *anchor) {
        addPopOver_->ouvreSur(anchor);
        amount_->setFocus();
        amount_->selectAll();
    };
    if (sender == nwButton_) {
        // Clearing the selection hides Modifier and Supprimer, and the form resets to today and 0.
        list_->clearSelection();
        date_->setDate(QDate::currentDate());
        amount_->setText(QStringLiteral("0"));
        etatEditionDonnees_ = QStringLiteral("ajout");
        ouvreSur(nwButton_);
    } else if (sender == modifButton_) {
        etatEditionDonnees_ = QStringLiteral("modif");
        // The form opens only when a row is selected; selectionChanged has already filled its
        // fields.
        if (!list_->lignesSelectionnees().isEmpty())
            ouvreSur(modifButton_);
    }
}

void TaxPaymentHistoryWindowController::save(QObject *)
{
    if (!ChampDate::valables({date_}))
        return;
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(kTitre, messagestaxes::aucunFichier(), messagestaxes::fermer(), QString(), 0, this);
        return;
    }
    QString refus;
    // When the amount is refused, refus holds the reason, which is shown against the field.
    const std::optional<double> montant =
        Functions::lisMontantSaisi(amount_->text(), QStringLiteral("Montant"), &refus);
    if (!montant) {
        champrefuse::alerte(amount_, kTitre, refus, messagestaxes::fermer());
        return;
    }
    FiscaliteVersements versement(file_, date_->date(), *montant, credit_->isOn() ? 1 : 0);
    // Taken before the write from the current grid, with a function that gives a row's Id, or -1
    // when there is none.
    const lignes::AvantLEnregistrement avant(
        list_, [this](int rang) { return list_->lignes().value(rang).value(QStringLiteral("Id"), -1).toLongLong(); });
    bool ok = false;
    if (etatEditionDonnees_ == QLatin1String("ajout"))
        ok = versement.enregistreFiscaliteVersement();
    else if (etatEditionDonnees_ == QLatin1String("modif"))
        ok = versement.modifieFiscaliteVersement(idSelectedLine_);
    else
        return;
    if (!ok) {
        Functions::alerteAvecTitre(kTitre, messagestaxes::echecEcriture(file_), messagestaxes::fermer(), QString(), 0,
                                   this);
        return;
    }
    listItems();
    // A change passes its own id; an addition passes -1, since its new id is not known here.
    avant.placeSurLEnregistrement(etatEditionDonnees_ == QLatin1String("modif") ? idSelectedLine_ : -1);
    // The form hides only after a successful write; on failure it stays open with the entry.
    addPopOver_->hide();
}

void TaxPaymentHistoryWindowController::deleteSelectedItems(QObject *)
{
    if (file_.isEmpty())
        return;
    QList<qint64> ids;
    // Ids are collected before any deletion. Each one then opens its own FiscaliteVersements, a
    // failure doesn't stop the rest, and one message follows the relisting.
    for (int row : list_->lignesSelectionnees())
        ids.append(list_->lignes().at(row).value(QStringLiteral("Id")).toLongLong());
    QString echec;
    for (qint64 id : ids)
        if (!FiscaliteVersements(file_).supprimeFiscaliteVersement(id))
            echec = messagestaxes::echecEcriture(file_);
    listItems();
    if (!echec.isEmpty())
        Functions::alerteAvecTitre(kTitre, echec, messagestaxes::fermer(), QString(), 0, this);
}

void TaxPaymentHistoryWindowController::exportCSV(QObject *)
{
    // The window closes first; the export assistant for tag 3 opens only when delegateFiles_ is
    // set.
    close();
    if (delegateFiles_)
        delegateFiles_->showCSVExportAssistantForTag(3);
}
