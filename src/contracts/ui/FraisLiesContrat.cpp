/*
 * Shows the expenses linked to a contract in a three-column table. Its buttons link an existing
 * expense through a picker, create a new one through a popover, or remove the highlighted one.
 * dataSourceFraisLies_ holds the list, and every change redraws the table through
 * afficheFraisLies, which also resets idSelectedLine_. Actions that need the screen's open file
 * first check aucunFichier, which shows an alert and stops. New expenses take their date from the
 * debut_ date field.
 */
#include "contracts/ui/FraisLiesContrat.h"

#include "base/Functions.h"
#include "base/Presenter.h"
#include "contracts/FraisLies.h"
#include "contracts/SaisieContrat.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/Screen.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/LignesModel.h"
#include "kit/platform/ComboBoxPopUp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FraisLiesContrat::FraisLiesContrat(Screen *ecran, contractsProtocol *delegue, const ChampDate *debut, QWidget *parent)
    : QWidget(parent), ecran_(ecran), delegue_(delegue), debut_(debut)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(14, 8, 14, 10);
    // The table is read-only, selects whole rows, and allows one row at a time; the category
    // column takes the spare width.
    listeFraisLies_ = new QTableWidget(0, 3, this);
    listeFraisLies_->setObjectName(QStringLiteral("listeFraisLies"));
    listeFraisLies_->verticalHeader()->hide();
    listeFraisLies_->verticalHeader()->setDefaultSectionSize(24);
    listeFraisLies_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listeFraisLies_->setSelectionMode(QAbstractItemView::SingleSelection);
    listeFraisLies_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listeFraisLies_->setShowGrid(false);
    listeFraisLies_->setHorizontalHeaderLabels({QStringLiteral("Catégorie"), QStringLiteral("Montant"), QStringLiteral("Date")});
    listeFraisLies_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    listeFraisLies_->setColumnWidth(1, 110);
    listeFraisLies_->setColumnWidth(2, 90);
    colonne->addWidget(listeFraisLies_, 1);
    auto *boutons = new QHBoxLayout;
    lierFrais_ = new QPushButton(QStringLiteral("Lier un frais..."), this);
    lierFrais_->setObjectName(QStringLiteral("showPopupFrais"));
    nouveauFraisBouton_ = new QPushButton(QStringLiteral("Nouveau frais..."), this);
    nouveauFraisBouton_->setObjectName(QStringLiteral("showPanelNewFrais"));
    retirerFrais_ = new QPushButton(QStringLiteral("Retirer"), this);
    retirerFrais_->setObjectName(QStringLiteral("supprimeFraisAssocie"));
    boutons->addWidget(lierFrais_);
    boutons->addWidget(nouveauFraisBouton_);
    boutons->addStretch(1);
    boutons->addWidget(retirerFrais_);
    colonne->addLayout(boutons);
    // The new-expense popover is created once here and reused each time it opens.
    nouveauFrais_ = new ContratsNouveauFraisViewController(this);

    connect(lierFrais_, &QPushButton::clicked, this, [this] { showPopupFrais(lierFrais_); });
    connect(nouveauFraisBouton_, &QPushButton::clicked, this, [this] { showPanelNewFrais(nouveauFraisBouton_); });
    // "Retirer" takes the expense highlighted: with none, it is not offered.
    retirerFrais_->setEnabled(false);
    // "Retirer" is enabled only while rangSeul reports a row index of 0 or more.
    lignes::suitLaSelection(listeFraisLies_, this,
                            [this] { retirerFrais_->setEnabled(lignes::rangSeul(listeFraisLies_) >= 0); });
    // A click records the clicked expense's id. The bounds check skips rows that no longer match
    // the list.
    connect(listeFraisLies_, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < dataSourceFraisLies_.size())
            idSelectedLine_ = dataSourceFraisLies_.at(row).id;
    });
    connect(nouveauFrais_->ajouter(), &QPushButton::clicked, this, [this] { ajouteFrais(nouveauFrais_); });
    connect(nouveauFrais_->contratsPopUpFraisType(), &QComboBox::activated, this,
            [this] { contratsPopUpFraisCategorieChange(nouveauFrais_->contratsPopUpFraisType()); });
}

// This returns null until showPopupFrais has created a picker.
ContratsFraisViewController *FraisLiesContrat::contratsFraisViewController() const { return picker_.data(); }
QComboBox *FraisLiesContrat::contratsPopUpFraisType() const { return nouveauFrais_->contratsPopUpFraisType(); }
QLabel *FraisLiesContrat::contratsFraisMontantLbl() const { return nouveauFrais_->contratsFraisMontantLbl(); }
QLineEdit *FraisLiesContrat::contratsFraisMontant() const { return nouveauFrais_->contratsFraisMontant(); }
QLineEdit *FraisLiesContrat::contratsFraisNote() const { return nouveauFrais_->contratsFraisNote(); }

void FraisLiesContrat::remplace(const QList<FraisLie> &frais)
{
    dataSourceFraisLies_ = frais;
    afficheFraisLies();
}

// vide empties the list, selects category id 1 when a file is open, and clears the note. The
// amount is reset only when the popover opens.
void FraisLiesContrat::vide()
{
    remplace({});
    if (ecran_->hasFile())
        ComboBoxPopUp::selectId(contratsPopUpFraisType(), 1);
    contratsFraisNote()->clear();
}

// Unlike vide, ferme also removes the category pop-up's items and closes the picker and popover.
void FraisLiesContrat::ferme()
{
    contratsPopUpFraisType()->clear();
    remplace({});
    if (picker_)
        picker_->close();
    nouveauFrais_->hide();
}

void FraisLiesContrat::afficheFraisLies()
{
    // The row count follows the list, and each cell is replaced by a new item. idSelectedLine_
    // returns to 0 because the rows have been rebuilt.
    listeFraisLies_->setRowCount(int(dataSourceFraisLies_.size()));
    for (int i = 0; i < dataSourceFraisLies_.size(); ++i) {
        const FraisLie &f = dataSourceFraisLies_.at(i);
        listeFraisLies_->setItem(i, 0, new QTableWidgetItem(f.categorie));
        auto *m = new QTableWidgetItem(fraislies::montantAffiche(f));
        m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        listeFraisLies_->setItem(i, 1, m);
        listeFraisLies_->setItem(i, 2, new QTableWidgetItem(Functions::dateAffichee(f.date)));
    }
    idSelectedLine_ = 0;
}

void FraisLiesContrat::showPopupFrais(QObject *sender)
{
    if (aucunFichier())
        return;
    // Each opening builds a new picker. The old one is deleted later through deleteLater, not
    // immediately. The ids of expenses already linked go to setFiltre before listItems runs, and
    // the picker opens anchored on the clicked button.
    if (picker_)
        picker_->deleteLater();
    picker_ = new ContratsFraisViewController(this);
    QList<qint64> exclus;
    for (const FraisLie &f : dataSourceFraisLies_)
        exclus.append(f.id);
    picker_->setFile(ecran_->file());
    picker_->setFiltre(exclus);
    picker_->setDelegate(delegue_);
    picker_->listItems();
    picker_->ouvreSur(qobject_cast<QWidget *>(sender));
}

void FraisLiesContrat::ajouteFraisALier(qint64 fraisId)
{
    // The expense is appended only when one comes back, but the picker and popover are hidden
    // either way.
    if (const std::optional<FraisLie> f = fraislies::ajouteFraisALier(ecran_->file(), fraisId)) {
        dataSourceFraisLies_.append(*f);
        afficheFraisLies();
    }
    if (picker_)
        picker_->hide();
    nouveauFrais_->hide();
}

void FraisLiesContrat::showPanelNewFrais(QObject *sender)
{
    if (aucunFichier())
        return;
    // The amount label is refreshed for the current category, and the popover opens with an amount
    // of "0" and an empty note.
    contratsPopUpFraisCategorieChange(sender);
    contratsFraisMontant()->setText(QStringLiteral("0"));
    contratsFraisNote()->clear();
    nouveauFrais_->ouvreSur(qobject_cast<QWidget *>(sender));
}

void FraisLiesContrat::contratsPopUpFraisCategorieChange(QObject *)
{
    // Without a file, the label is left as it is and no alert is shown.
    if (!ecran_->hasFile())
        return;
    contratsFraisMontantLbl()->setText(
        fraislies::libelleMontant(int(ComboBoxPopUp::selectedIdOf(contratsPopUpFraisType()))));
}

void FraisLiesContrat::ajouteFrais(QObject *)
{
    fraislies::NouveauFrais nouveau;
    // A negative category id is clamped to 0, and the amount is passed as typed text for
    // fraislies::ajouteFrais to check.
    nouveau.categorieId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpFraisType())));
    nouveau.details = contratsFraisNote()->text();
    nouveau.montant = contratsFraisMontant()->text();
    nouveau.date = debut_->date();
    const fraislies::ResultatFrais r = fraislies::ajouteFrais(ecran_->file(), nouveau);
    // On refusal the popover stays open. When r.champ is set, the alert is attached to the amount
    // field; otherwise it appears as a dialog.
    if (!r.frais) {
        if (!r.champ.isEmpty())
            champrefuse::alerte(contratsFraisMontant(), fraislies::titre(), r.message);
        else
            alerte(r.message);
        return;
    }
    dataSourceFraisLies_.append(*r.frais);
    afficheFraisLies();
    nouveauFrais_->hide();
}

void FraisLiesContrat::supprimeFraisAssocie(const QString &etat, qint64 contratId)
{
    if (aucunFichier())
        return;
    // The expense highlighted, never the list's current row.
    const int row = lignes::rangSeul(listeFraisLies_);
    if (row < 0 || row >= dataSourceFraisLies_.size())
        return;
    // The row leaves the list and the table before the store is updated; a failed removal only
    // shows the file's failure message.
    const qint64 fraisId = dataSourceFraisLies_.at(row).id;
    dataSourceFraisLies_.removeAt(row);
    afficheFraisLies();
    if (!fraislies::supprimeFraisAssocie(ecran_->file(), etat, contratId, fraisId))
        alerte(saisiecontrat::messageEchec(ecran_->file()));
}

// Every warning on this panel uses fraislies::titre as its title, has a single "Fermer" button,
// and is shown over the screen.
void FraisLiesContrat::alerte(const QString &message)
{
    Functions::alerteAvecTitre(fraislies::titre(), message, QStringLiteral("Fermer"), QString(), Presenter::Warning,
                               ecran_);
}

// This returns true after showing the no-file alert, and callers then return immediately.
bool FraisLiesContrat::aucunFichier()
{
    if (ecran_->hasFile())
        return false;
    alerte(saisiecontrat::messageAucunFichier());
    return true;
}
