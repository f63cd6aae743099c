/*
 * Builds the three popover panels of the contract form: the quick employer form, the new-expense
 * form and the picker of expenses linked to no contract. The first two are layouts of fields with
 * a default button, read from outside through their accessors. The picker loads its rows with
 * listItems from file_, leaving out the ids given to setFiltre, keeps the highlighted row's id in
 * idSelectedLine_, and lierFrais hands that id to the delegate. The selection, a double click and
 * the "Lier au contrat" button all pass through selectionne, so the id and the button's state
 * always change together.
 */
#include "contracts/ui/PopOversContrats.h"

#include "base/Functions.h"
#include "contracts/FraisLies.h"
#include "kit/Protocols.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/LignesModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each field gets an object name and a minimum width of 220 px.
QLineEdit *champ(QWidget *parent, const char *nom)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(nom));
    field->setMinimumWidth(220);
    return field;
}

} // namespace

EmployeurRapidePopOver::EmployeurRapidePopOver(QWidget *parent) : PopUpPanel(parent)
{
    setObjectName(QStringLiteral("popOver"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 12, 16, 12);
    auto *titre = new QLabel(QStringLiteral("Nouvel employeur"), this);
    QFont police = titre->font();
    police.setBold(true);
    titre->setFont(police);
    colonne->addWidget(titre);
    auto *formulaire = new QFormLayout;
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sign_ = champ(this, "sign");
    postalAddress_ = champ(this, "postalAddress");
    zipCode_ = champ(this, "zipCode");
    town_ = champ(this, "town");
    email_ = champ(this, "email");
    interlocutor_ = champ(this, "interlocutor");
    phone_ = champ(this, "phone");
    fax_ = champ(this, "fax");
    isConventionne_ = new RVSwitch(this);
    isConventionne_->setObjectName(QStringLiteral("isConventionne"));
    // The approved switch starts on; vide leaves it alone, so a second employer added in the same
    // panel inherits the previous state.
    isConventionne_->setOn(true);
    formulaire->addRow(QStringLiteral("Nom :"), sign_);
    formulaire->addRow(QStringLiteral("Adresse :"), postalAddress_);
    formulaire->addRow(QStringLiteral("Code postal :"), zipCode_);
    formulaire->addRow(QStringLiteral("Commune :"), town_);
    formulaire->addRow(QStringLiteral("E-mail :"), email_);
    formulaire->addRow(QStringLiteral("Interlocuteur :"), interlocutor_);
    formulaire->addRow(QStringLiteral("Téléphone :"), phone_);
    formulaire->addRow(QStringLiteral("Fax :"), fax_);
    formulaire->addRow(QStringLiteral("Conventionné :"), isConventionne_);
    colonne->addLayout(formulaire);
    enregistrer_ = new QPushButton(QStringLiteral("Ajouter"), this);
    enregistrer_->setObjectName(QStringLiteral("saveNewEmployer"));
    // The default button is the one Return or Enter presses through the keyboard handling declared
    // in the header.
    enregistrer_->setDefault(true);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(enregistrer_);
    colonne->addLayout(bas);
}

void EmployeurRapidePopOver::vide()
{
    // A braced list of the eight line edits; the switch is not part of it.
    for (QLineEdit *field : {sign_, postalAddress_, zipCode_, town_, email_, interlocutor_, phone_, fax_})
        field->clear();
}

ContratsNouveauFraisViewController::ContratsNouveauFraisViewController(QWidget *parent) : PopUpPanel(parent)
{
    setObjectName(QStringLiteral("popoverNouveauFrais"));
    setMinimumWidth(320);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 12, 16, 12);
    auto *formulaire = new QFormLayout;
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contratsPopUpFraisType_ = new QComboBox(this);
    contratsPopUpFraisType_->setObjectName(QStringLiteral("contratsPopUpFraisType"));
    // The amount label starts as "Km :", the unit of a distance.
    contratsFraisMontantLbl_ = new QLabel(QStringLiteral("Km :"), this);
    contratsFraisMontantLbl_->setObjectName(QStringLiteral("contratsFraisMontantLbl"));
    contratsFraisMontant_ = champ(this, "contratsFraisMontant");
    contratsFraisNote_ = champ(this, "contratsFraisNote");
    formulaire->addRow(QStringLiteral("Catégorie :"), contratsPopUpFraisType_);
    formulaire->addRow(contratsFraisMontantLbl_, contratsFraisMontant_);
    formulaire->addRow(QStringLiteral("Détails :"), contratsFraisNote_);
    colonne->addLayout(formulaire);
    ajouter_ = new QPushButton(QStringLiteral("Ajouter le frais"), this);
    ajouter_->setObjectName(QStringLiteral("ajouteFrais"));
    ajouter_->setDefault(true);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(ajouter_);
    colonne->addLayout(bas);
}

ContratsFraisViewController::ContratsFraisViewController(QWidget *parent) : PopUpPanel(parent)
{
    setObjectName(QStringLiteral("ContratsFraisViewController"));
    // A fixed 400 by 260 panel; the table takes the height left over by the title and the button
    // row.
    setFixedSize(400, 260);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(10, 10, 10, 10);
    auto *titre = new QLabel(QStringLiteral("Frais non liés à un contrat"), this);
    QFont police = titre->font();
    police.setBold(true);
    titre->setFont(police);
    colonne->addWidget(titre);
    // Three columns, category, amount and date, in the order listItems fills them.
    list_ = new QTableWidget(0, 3, this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Catégorie"), QStringLiteral("Montant"), QStringLiteral("Date")});
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(30);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->setColumnWidth(1, 100);
    list_->setColumnWidth(2, 90);
    list_->setShowGrid(false);
    colonne->addWidget(list_, 1);
    lier_ = new QPushButton(QStringLiteral("Lier au contrat"), this);
    lier_->setObjectName(QStringLiteral("lierFrais"));
    lier_->setDefault(true);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(lier_);
    colonne->addLayout(bas);
    // The expense linked is the one highlighted, chosen by the mouse or the
    // keyboard; with none, "Lier au contrat" links nothing and is not offered.
    lier_->setEnabled(false);
    // On each selection change, selectionne receives the row that lignes::rangSeul gives; any row
    // outside the list becomes id 0.
    lignes::suitLaSelection(list_, this, [this] { selectionne(lignes::rangSeul(list_)); });
    // A double click selects the row and links it at once, without the button.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        selectionne(row);
        lierFrais();
    });
    connect(lier_, &QPushButton::clicked, this, &ContratsFraisViewController::lierFrais);
}

void ContratsFraisViewController::listItems()
{
    // The list is replaced on every call, so ids excluded by setFiltre since the last call
    // disappear from it.
    datasource_ = fraislies::fraisNonLies(file_, exclus_);
    // Rows are sized before setItem fills them; the table takes ownership of each item.
    list_->setRowCount(int(datasource_.size()));
    for (int row = 0; row < datasource_.size(); ++row) {
        const FraisLie &f = datasource_.at(row);
        auto *categorie = new QTableWidgetItem(f.categorie);
        auto *montant = new QTableWidgetItem(fraislies::montantAffiche(f));
        montant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *date = new QTableWidgetItem(Functions::dateAffichee(f.date));
        list_->setItem(row, 0, categorie);
        list_->setItem(row, 1, montant);
        list_->setItem(row, 2, date);
    }
    // The selection is read again after the reload, so idSelectedLine_ and the button never point
    // to a row of the previous list.
    selectionne(lignes::rangSeul(list_));
}

void ContratsFraisViewController::selectionne(int row)
{
    // Example: with 3 rows, a row of 3 or -1 yields id 0 and disables the button; a row of 1
    // yields the id of the second expense.
    idSelectedLine_ = row >= 0 && row < datasource_.size() ? datasource_.at(row).id : 0;
    lier_->setEnabled(idSelectedLine_ != 0);
}

void ContratsFraisViewController::lierFrais()
{
    // No row chosen: nothing to link.
    if (idSelectedLine_ == 0 || !delegate_)
        return;
    // The delegate decides what linking does with the id.
    delegate_->ajouteFraisALier(idSelectedLine_);
}
