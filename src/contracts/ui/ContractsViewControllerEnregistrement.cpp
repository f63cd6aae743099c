// The contracts tab: what writes contracts to the dossier, the save of the
// entry form, the copy of the contract it shows and the deletion of the
// contracts highlighted in the list.
#include "contracts/ui/ContractsViewController.h"

#include "base/Functions.h"
#include "contracts/Contrats.h"
#include "contracts/SaisieContrat.h"
#include "contracts/ui/ContratsListeModele.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

// Reads the whole form into one SaisieContrat for the core. Amounts, hours, days and the PAS rate
// stay as typed text, and the core parses them. Ids from the pop-ups are clamped so that an id
// below zero reads as 0. The linked expenses go in as their ids, in the order of the expenses
// list.
SaisieContrat ContractsViewController::saisie() const
{
    SaisieContrat s;
    s.etat = etatEditionDonnees_;
    s.idContrat = idLigneSelectionneeCachets_;
    // The employer is sent both as its id and as the text shown, so the core gets the name even
    // when the id is clamped to 0.
    s.employeurId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpEmployeur_)));
    s.employeur = contratsPopUpEmployeur_->currentText();
    s.emploiId = qMax(0, emploiChoisi());
    s.emploi = nomEmploiChoisi();
    s.typeId = qMax(0, typeChoisi());
    s.type = contratsPopUpType_->currentText();
    s.abattementId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpAbattement_)));
    s.tauxAbattement = tauxAbattementChoisi();
    s.debut = contratsDateDebut_->date();
    s.fin = contratsDateFin_->date();
    s.heures = contratsHeures_->text();
    s.jours = contratsJours_->text();
    s.brut = contratsSalaireBrut_->text();
    s.net = contratsSalaireNet_->text();
    s.netAPayer = contratsSalaireNetAPayer_->text();
    s.pas = pas_->text();
    s.effectue = contratsEffectue_->isOn();
    s.paye = contratsPaye_->isOn();
    s.conges = contratsConges_->isOn();
    s.aemFp = aemFpRecue_->isOn();
    s.note = contratsNote_->text();
    s.fonction = contratsFonction_->text();
    s.lieu = lieu_->text();
    s.datesTravaillees = contratsDatesTravaillees_->text();
    s.anneeEncaissement = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(anneeEncaissement_)));
    for (const FraisLie &f : dataSourceFraisLies())
        s.frais.append(f.id);
    return s;
}

// The save runs through saisie_, and saisie_ runs enregistreLeContrat. The button's result is the
// save's result.
bool ContractsViewController::contratsValider(QObject *) { return saisie_->enregistre(); }

void ContractsViewController::refus(const QString &titre, const QString &message, const QString &champ)
{
    // Maps the field name the core gives with a refusal to the widget that gets the keyboard back.
    // "Salaire brut" and "Montant facturé" both point to the gross field, because the
    // auto-entrepreneur labels rename that row.
    QWidget *refuse = champrefuse::nomme(champ, {{QStringLiteral("Salaire brut"), contratsSalaireBrut_},
                                                 {QStringLiteral("Montant facturé"), contratsSalaireBrut_},
                                                 {QStringLiteral("Salaire net"), contratsSalaireNet_},
                                                 {QStringLiteral("Net à payer"), contratsSalaireNetAPayer_},
                                                 {QStringLiteral("PAS"), pas_},
                                                 {QStringLiteral("Heures"), contratsHeures_},
                                                 {QStringLiteral("Jours"), contratsJours_},
                                                 {QStringLiteral("au"), contratsDateFin_},
                                                 {QStringLiteral("Employeurs"), contratsPopUpEmployeur_}});
    champrefuse::alerte(refuse, titre, message, QStringLiteral("Fermer"), this);
}

bool ContractsViewController::enregistreLeContrat()
{
    // Dates that cannot be read stop the save before the core is asked. Nothing is reset, and the
    // template counts are kept.
    if (!ChampDate::valables({contratsDateDebut_, contratsDateFin_}))
        return false;
    const SaisieContrat s = saisie();
    const ResultatSaisie r = saisiecontrat::contratsValider(file(), s, today());
    // Once the core has read the values, the derived fields show what it read, even when the save
    // is then refused.
    if (r.valeursLues) {
        // Empty amounts read 0 and the derived amounts follow, whatever the
        // outcome; what was typed stays as typed.
        for (QLineEdit *field : {contratsSalaireBrut_, contratsSalaireNet_, contratsSalaireNetAPayer_})
            if (field->text().trimmed().isEmpty())
                field->setText(QStringLiteral("0"));
        // For an auto-entrepreneur, the net follows the billed amount, and the hours are the ones
        // the core derived from it.
        if (s.emploiId == emplois::AutoEntrepreneur)
            contratsSalaireNet_->setText(contratsSalaireBrut_->text());
        contratsBrutApresAbattement_->setText(Functions::montantEnEuros(r.brutApresAbattement));
        if (s.emploiId == emplois::AutoEntrepreneur)
            contratsHeures_->setText(QString::number(r.valeurs.heures));
    }
    // A refusal leaves the form open and moves the keyboard to the field the core named.
    if (r.issue == ResultatSaisie::Issue::Refuse) {
        refus(r.titre, r.message, r.champ);
    } else if (r.ok()) {
        // On success, the list is refreshed first and then the form is reset and closed, so the
        // new or changed contract shows in the list.
        contratsPeriodeChange(this);
        annuleModeEdition();
    }
    // The template applied is forgotten, whether the save went through or not.
    contratModeleActifNbreJours_ = 0;
    contratModeleActifNbreHeures_ = 0;
    return r.ok();
}

// Copies the form's contract as a new one. The form itself stays open, unchanged and in the same
// edit state.
void ContractsViewController::contratsDupliquer(QObject *sender)
{
    if (!ChampDate::valables({contratsDateDebut_, contratsDateFin_}))
        return;
    // The copy is built from the form's current values, not from the recorded row, so unsaved
    // edits go into the copy.
    const ResultatSaisie r = saisiecontrat::contratsDupliquer(file(), saisie());
    if (r.issue == ResultatSaisie::Issue::Refuse) {
        refus(r.titre, r.message, r.champ);
        return;
    }
    // Only a copy that was not refused refreshes the list.
    contratsPeriodeChange(sender);
}

void ContractsViewController::showRemovePopOver(QObject *sender)
{
    // The pop-over is anchored on the button that asked. On confirmation it runs the deletion with
    // itself as the sender.
    removePopOver_->ask(qobject_cast<QWidget *>(sender), [this] { deleteSelectedItems(removePopOver_); });
}

void ContractsViewController::deleteSelectedItems(QObject *sender)
{
    // The highlighted rows are sorted, so the ids are sent in list order and not in the order they
    // were selected. Rows the model no longer has are skipped.
    QList<int> lignes;
    for (const QModelIndex &index : contratsListe_->selectionModel()->selectedRows())
        lignes.append(index.row());
    std::sort(lignes.begin(), lignes.end());
    QList<qint64> ids;
    for (int row : lignes)
        if (const LigneContrat *l = modele_->ligne(row))
            ids.append(l->id);
    // Nothing is sent with no ids or no dossier. A failed deletion is reported, and the list is
    // refreshed and the pop-over hidden in every case.
    if (!ids.isEmpty() && hasFile() && !saisiecontrat::supprimeContrats(file(), ids))
        alerte(saisiecontrat::titreGestion(), saisiecontrat::messageEchec(file()));
    contratsPeriodeChange(sender);
    removePopOver_->hide();
}
