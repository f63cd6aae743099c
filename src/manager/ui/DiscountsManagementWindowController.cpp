/*
 * Builds the discounts window: a combo of the dossier's discounts with the chosen one's note, a
 * delete button and a new button, and a pop-over where an amount, a unit and a note are typed.
 * Each handler opens its own sql::Connection on file_ and works through Remises, and nothing is
 * read while file_ is empty. Showing the window refills the unit combo and the list. A successful
 * add or delete refills the list again. refill always ends by reading the chosen discount's note.
 */
#include "manager/ui/DiscountsManagementWindowController.h"

#include "base/Functions.h"
#include "base/Sqlite.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "manager/Remises.h"
#include "manager/ui/ManagerUi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The title of this window's alerts, also passed to Remises::ajoute for its refusals.
const QString titreRemises = QStringLiteral("Gestion des remises");
}

DiscountsManagementWindowController::DiscountsManagementWindowController(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DiscountsManagementWindowController"));
    setWindowTitle(QStringLiteral("Gestion des remises"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(12);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    remises_ = new QComboBox(this);
    remises_->setObjectName(QStringLiteral("remises"));
    remises_->setMinimumWidth(200);
    note_ = new QLabel(this);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    form->addRow(QStringLiteral("Remise :"), remises_);
    form->addRow(QStringLiteral("Note :"), note_);
    colonne->addLayout(form);
    colonne->addStretch(1);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    deleteButton_ = managerui::bouton(QStringLiteral("Supprimer"), this);
    newButton_ = managerui::bouton(QStringLiteral("Nouvelle remise…"), this);
    boutons->addWidget(deleteButton_);
    boutons->addWidget(newButton_);
    colonne->addLayout(boutons);

    popOver_ = new PopOver(QStringLiteral("Nouvelle remise"), this);
    // addDiscount puts the amount back to "0" after each attempt, unless the amount itself was
    // refused.
    montant_ = new QLineEdit(QStringLiteral("0"), popOver_);
    unite_ = new QComboBox(popOver_);
    nouvelleNote_ = new QLineEdit(popOver_);
    nouvelleNote_->setMinimumWidth(220);
    auto *ligneMontant = new QHBoxLayout;
    ligneMontant->addWidget(montant_, 1);
    ligneMontant->addWidget(unite_);
    popOver_->form()->addRow(QStringLiteral("Montant :"), ligneMontant);
    popOver_->form()->addRow(QStringLiteral("Note :"), nouvelleNote_);
    QPushButton *ajoute = popOver_->addValidation(QStringLiteral("Ajouter"));

    // activated is emitted only when the user makes a choice, not when refill selects a row, so
    // refill calls changeDiscount itself.
    connect(remises_, &QComboBox::activated, this, [this] { changeDiscount(remises_); });
    connect(newButton_, &QPushButton::clicked, this, [this] { showPopOver(newButton_); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteDiscount(deleteButton_); });
    connect(ajoute, &QPushButton::clicked, this, [this, ajoute] { addDiscount(ajoute); });
    resize(520, 260);
}

void DiscountsManagementWindowController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    windowDidBecomeKey();
}

void DiscountsManagementWindowController::closeEvent(QCloseEvent *event)
{
    // Closing the window also closes a pop-over left open.
    popOver_->ferme();
    QWidget::closeEvent(event);
}

void DiscountsManagementWindowController::windowDidBecomeKey()
{
    // Units are added in the order of their types, so a unit's index is its type: "%" at 0, "€" at
    // 1. Without a dossier the combo stays empty.
    unite_->clear();
    if (!file_.isEmpty()) {
        unite_->addItem(QStringLiteral("%"), 0);
        unite_->addItem(QStringLiteral("€"), 1);
    }
    // -1 asks for no particular id, so the note shown is that of whatever the combo holds as
    // current.
    refill(-1);
}

void DiscountsManagementWindowController::refill(qint64 selectedId)
{
    ComboBoxPopUp menu(remises_);
    menu.removeAllItems();
    if (!file_.isEmpty()) {
        sql::Connection db(file_);
        for (const Remise &r : Remises(db).liste())
            menu.addItemWithTitle(r.titreFenetre(), r.id);
    }
    if (selectedId > 0)
        ComboBoxPopUp::selectId(remises_, selectedId);
    // nullptr is passed because no control sent this call; changeDiscount ignores its argument.
    changeDiscount(nullptr);
}

void DiscountsManagementWindowController::changeDiscount(QObject *)
{
    QString note;
    // The note stays empty when there is no dossier, no discount is listed, or the row has gone.
    if (!file_.isEmpty() && remises_->currentIndex() >= 0) {
        sql::Connection db(file_);
        if (const std::optional<Remise> r = Remises(db).remise(int(ComboBoxPopUp::selectedIdOf(remises_))))
            note = r->note;
    }
    note_->setText(note);
}

void DiscountsManagementWindowController::showPopOver(QObject *sender)
{
    // A new discount's own values, not what the last one left or had refused.
    if (popOver_->isHidden())
        managerui::nouvelleRemise(montant_, nouvelleNote_);
    popOver_->ouvreSur(qobject_cast<QWidget *>(sender));
    // Focus goes to the amount with its text selected, so the first key typed replaces it.
    montant_->setFocus();
    montant_->selectAll();
}

void DiscountsManagementWindowController::addDiscount(QObject *)
{
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(titreRemises, textesmanager::aucunFichier(), QStringLiteral("Fermer"), QString(), 0,
                                   this);
        return;
    }
    QString message;
    // An unreadable text gives nullopt, with the reason put in message.
    const std::optional<double> montant =
        Functions::lisMontantSaisi(montant_->text(), QStringLiteral("Montant"), &message);
    if (!montant) {
        // Amounts typed anywhere in the module are refused under the same title.
        champrefuse::alerte(montant_, QStringLiteral("Proposition"), message);
        return;
    }
    sql::Connection db(file_);
    const ResultatManager r =
        Remises(db).ajoute(*montant, std::max(0, unite_->currentIndex()), nouvelleNote_->text(), titreRemises);
    // This covers only refusals that name the amount; a duplicate or a failed write has no field,
    // so the form is emptied for those too.
    const bool montantRefuse = r.champ == ResultatManager::Champ::Montant;
    // A refused amount stays as typed, to be mended.
    if (!montantRefuse) {
        montant_->setText(QStringLiteral("0"));
        nouvelleNote_->clear();
    }
    if (!r) {
        // montant_ is passed only when the refusal is about the amount.
        managerui::signale(r, this, montantRefuse ? montant_ : nullptr);
        return;
    }
    // Refilling with the new row's id selects the discount just added and shows its note.
    refill(r.id);
    popOver_->ferme();
}

void DiscountsManagementWindowController::deleteDiscount(QObject *)
{
    // There is nothing to delete without a dossier or with an empty list.
    if (file_.isEmpty() || remises_->currentIndex() < 0)
        return;
    sql::Connection db(file_);
    const ResultatManager r = Remises(db).supprime(int(ComboBoxPopUp::selectedIdOf(remises_)));
    managerui::signale(r, this);
    // Only a success rereads the list; afterwards no discount is chosen by id.
    if (r)
        refill(-1);
}
