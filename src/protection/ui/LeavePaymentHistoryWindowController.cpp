/*
 * A window listing the paid-leave payments of file_ (date, amount, cashed flag) read through
 * CongesVersements, with a pop-over to add or modify one, deletion, a toggle of the cashed flag by
 * clicking its column, and a hand-off of CSV export to delegateFiles_. Selecting a row copies that
 * payment into the pop-over fields and idSelectedLine_. save sends those fields, with etat_
 * "ajout" or "modif", to versements::save. Every write is followed by listItems, which reloads the
 * rows and clears the selection, so the buttons hide again.
 */
#include "protection/ui/LeavePaymentHistoryWindowController.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"
#include "kit/Protocols.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "protection/CongesVersements.h"
#include "protection/ui/Habillage.h"
#include "protection/ui/Lignes.h"
#include "kit/forms/PopOvers.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

LeavePaymentHistoryWindowController::LeavePaymentHistoryWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("LeavePaymentHistoryWindowController"));
    setWindowTitle(QStringLiteral("Versements des Congés Spectacles"));
    resize(520, 440);

    // Besides these columns, each line carries "Id" and "Date SQLite", which selectionChanged
    // reads.
    model_ = protectionui::modele({{QStringLiteral("Date"), QStringLiteral("Date"), ColonneLignes::Texte, 130},
                              {QStringLiteral("Montant"), QStringLiteral("Montant"), ColonneLignes::Montant, 150},
                              {QStringLiteral("Encaissé"), QStringLiteral("Encaissé"), ColonneLignes::Drapeau, 90}},
                             this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("list"));
    lignes::configure(list_, model_, 30, true);

    nwButton_ = new QPushButton(QStringLiteral("Nouveau"), this);
    nwButton_->setObjectName(QStringLiteral("nwButton"));
    editButton_ = new QPushButton(QStringLiteral("Modifier"), this);
    editButton_->setObjectName(QStringLiteral("editButton"));
    delSelectedButton_ = new QPushButton(QStringLiteral("Supprimer"), this);
    delSelectedButton_->setObjectName(QStringLiteral("delSelectedButton"));
    exportButton_ = new QPushButton(QStringLiteral("Exporter en CSV…"), this);
    exportButton_->setObjectName(QStringLiteral("exportButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(nwButton_);
    buttons->addWidget(editButton_);
    buttons->addWidget(delSelectedButton_);
    buttons->addStretch();
    buttons->addWidget(exportButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    addPopOver_ = new PopOverPanel(this);
    addPopOver_->setObjectName(QStringLiteral("addPopOver"));
    lignes::rendLeClavierALaListe(addPopOver_, list_);
    date_ = new ChampDate(QStringLiteral("Date"), addPopOver_);
    date_->setObjectName(QStringLiteral("date"));
    habillage::largeurDesDates({date_});
    date_->setDate(QDate::currentDate());
    amount_ = new QLineEdit(addPopOver_);
    amount_->setObjectName(QStringLiteral("amount"));
    amount_->setAlignment(Qt::AlignRight);
    amount_->setPlaceholderText(QStringLiteral("0,00"));
    cashed_ = new RVSwitch(addPopOver_);
    cashed_->setObjectName(QStringLiteral("cashed"));
    // The switch starts on. Later additions keep whatever a selection or the user last left in it,
    // since showPopOver resets only the date and the amount.
    cashed_->setOn(true);
    saveButton_ = new QPushButton(QStringLiteral("Enregistrer"), addPopOver_);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setDefault(true);
    // The amount first: the pop-over opens in it, the date being most often today.
    addPopOver_->form()->addRow(QStringLiteral("Montant (€) :"), amount_);
    addPopOver_->form()->addRow(QStringLiteral("Date :"), date_);
    addPopOver_->form()->addRow(QStringLiteral("Encaissé :"), cashed_);
    addPopOver_->buttons()->addWidget(saveButton_);
    addPopOver_->setMinimumWidth(280);

    // Both stay hidden until exactly one row is selected.
    editButton_->hide();
    delSelectedButton_->hide();

    connect(nwButton_, &QPushButton::clicked, this, [this] { showPopOver(nwButton_); });
    connect(editButton_, &QPushButton::clicked, this, [this] { showPopOver(editButton_); });
    connect(delSelectedButton_, &QPushButton::clicked, this, [this] { deleteSelectedItems(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportCSV(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    // A single click acts only in the cashed column: cellClicked toggles the flag there.
    connect(list_, &QTableView::clicked, this, [this](const QModelIndex &index) { cellClicked(index); });
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // Nothing is edited in place: another column leaves the payment as it is.
        if (model_->identifiant(index.column()) != QStringLiteral("Encaissé")) {
            // The reload clears the selection, so the edit and delete buttons disappear.
            date_->setFocus();
            listItems();
        }
    });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    // A sort drops the selection without a word: the buttons follow it all the same.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectionChanged(); });
    // Stored under the key listItems reads on the first fill.
    connect(model_, &LignesModel::triChange, this, [](const prefs::SortDescriptors &tri) {
        prefs::writeSort(QStringLiteral("gridCongesSpectaclesSortOrder"), tri);
    });
}

void LeavePaymentHistoryWindowController::listItems()
{
    QList<QVariantMap> rows;
    // An empty file_ gives an empty list, and no CongesVersements is made.
    if (!file_.isEmpty())
        rows = CongesVersements(file_).listeLesVersements();
    model_->setLignes(rows);
    if (!triApplique_) {
        // The user's column sort applies once, when the window is first filled.
        triApplique_ = true;
        const prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridCongesSpectaclesSortOrder"));
        model_->trie(tri);
        lignes::montreLeTri(list_, model_, tri);
    }
    // With nothing selected, clearSelection emits no signal, so selectionChanged is called
    // directly.
    list_->clearSelection();
    selectionChanged();
}

void LeavePaymentHistoryWindowController::selectionChanged()
{
    const QList<int> rangs = lignes::rangsSelectionnes(list_);
    // Fields are written only when a row is selected. The date comes from the "Date SQLite"
    // string, the amount is shown with two decimals, and any nonzero "Encaissé" turns the switch
    // on.
    if (!rangs.isEmpty()) {
        const QVariantMap ligne = model_->ligne(lignes::rangMontre(list_));
        idSelectedLine_ = ligne.value(QStringLiteral("Id")).toInt();
        date_->setDate(Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Date SQLite")).toString()));
        amount_->setText(Functions::nombre(ligne.value(QStringLiteral("Montant")).toDouble(), 2));
        cashed_->setOn(ligne.value(QStringLiteral("Encaissé")).toInt() != 0);
    }
    editButton_->setVisible(rangs.size() == 1);
    // Two selected rows hide delete as well, so the button deletes one payment at a time.
    delSelectedButton_->setVisible(rangs.size() == 1);
    // The keyboard leaves the buttons gone with the selection, not a list that has it.
    if (rangs.isEmpty() && !list_->hasFocus())
        date_->setFocus();
}

void LeavePaymentHistoryWindowController::showPopOver(QPushButton *sender)
{
    if (sender == nwButton_) {
        // For a new payment the selection is cleared first, so no row stays highlighted while it
        // is typed. The amount starts at "0" and is selected, so the first keystroke replaces it.
        list_->clearSelection();
        date_->setDate(QDate::currentDate());
        amount_->setText(QStringLiteral("0"));
        etat_ = QStringLiteral("ajout");
        addPopOver_->ouvreSur(sender);
        amount_->setFocus();
        amount_->selectAll();
    } else if (sender == editButton_) {
        etat_ = QStringLiteral("modif");
        // etat_ becomes "modif" before the check. The pop-over opens only with a selection, on the
        // values selectionChanged loaded.
        if (!lignes::rangsSelectionnes(list_).isEmpty()) {
            addPopOver_->ouvreSur(sender);
            amount_->setFocus();
        }
    }
}

void LeavePaymentHistoryWindowController::save()
{
    // Returns without writing when valables refuses the date.
    if (!ChampDate::valables({date_}))
        return;
    const lignes::AvantLEnregistrement avant(
        list_, [this](int rang) { return model_->ligne(rang).value(QStringLiteral("Id"), -1).toLongLong(); });
    // The amount goes as typed text, and the core decides whether it is acceptable.
    const versements::Resultat r =
        versements::save(file_, etat_, idSelectedLine_, date_->date(), amount_->text(), cashed_->isOn());
    if (!r.ecrit) {
        if (!r.message.isEmpty())
            habillage::alerte(r.titre, r.message, this, r.champ.isEmpty() ? nullptr : amount_);
        return;
    }
    listItems();
    // A modification goes back to the same id. An addition passes -1.
    avant.placeSurLEnregistrement(etat_ == QLatin1String("modif") ? idSelectedLine_ : -1);
    date_->setFocus();
    // The pop-over closes only after a successful write.
    addPopOver_->ferme();
}

void LeavePaymentHistoryWindowController::deleteSelectedItems()
{
    QList<int> ids;
    for (int rang : lignes::rangsSelectionnes(list_))
        ids.append(model_->ligne(rang).value(QStringLiteral("Id")).toInt());
    // With no selection nothing is written and the list is not reloaded.
    if (ids.isEmpty())
        return;
    // The list is reloaded after a failure too, so it shows what was actually deleted.
    if (!versements::deleteSelectedItems(file_, ids))
        Functions::alerteAvecTitre(QStringLiteral("Gestion des versements"),
                                   messagesdossier::echecEcriture(file_), QStringLiteral("Fermer"), QString(), 0,
                                   this);
    listItems();
}

void LeavePaymentHistoryWindowController::closeEvent(QCloseEvent *event)
{
    // A form left open would come back with another opening's values.
    addPopOver_->ferme();
    QWidget::closeEvent(event);
}

void LeavePaymentHistoryWindowController::exportCSV()
{
    // Closing first also closes the pop-over through closeEvent, and only then is the delegate's
    // export assistant asked for.
    close();
    if (delegateFiles_)
        delegateFiles_->showCSVExportAssistantForTag(2);
}

void LeavePaymentHistoryWindowController::cellClicked(const QModelIndex &index)
{
    // Clicks outside the cashed column, or on no cell, are ignored.
    if (!index.isValid() || model_->identifiant(index.column()) != QStringLiteral("Encaissé"))
        return;
    const QVariantMap ligne = model_->ligne(index.row());
    // The current flag is passed with the id, and a negative result means the write failed. The
    // reload then shows the flag as stored.
    if (versements::basculeEncaisse(file_, ligne.value(QStringLiteral("Id")).toInt(),
                                    ligne.value(QStringLiteral("Encaissé")).toInt())
        < 0)
        Functions::alerteAvecTitre(QStringLiteral("Gestion des versements"),
                                   messagesdossier::echecEcriture(file_), QStringLiteral("Fermer"), QString(), 0,
                                   this);
    date_->setFocus();
    listItems();
}
