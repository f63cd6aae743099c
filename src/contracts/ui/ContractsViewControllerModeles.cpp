// The contracts tab: the templates of the contract form, the templates menu
// that starts a new contract from one, the employer whose own template fills
// the form when it is chosen, and the templates window.
#include "contracts/ui/ContractsViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "contracts/ApplicationModele.h"
#include "contracts/ContratsModeles.h"
#include "contracts/FraisLies.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

void ContractsViewController::contratsPopUpEmployeurClick(QObject *)
{
    const int employeurId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(contratsPopUpEmployeur_)));
    if (hasFile()) {
        if (const std::optional<ApplicationModele> a = applicationmodele::modeleDeLEmployeur(
                file(), employeurId, contratsDateDebut_->date(), tauxAbattementChoisi(), today(),
                dernierJourTravaille())) {
            ComboBoxPopUp::selectId(contratsPopUpEmploi_, a->modele.emploiId);
            ComboBoxPopUp::selectId(contratsPopUpType_, a->modele.typeId);
            // Only the end moves: the worked days picked one by one stay.
            afficheDates(QDate(), a->fin);
            afficheHeures(a->heures, false);
            contratsSalaireBrut_->setText(Functions::nombre(a->brut, 2));
            contratsSalaireNet_->setText(Functions::nombre(a->net, 2));
            contratsBrutApresAbattement_->setText(Functions::montantEnEuros(a->brutApresAbattement));
        }
    }
    prefs::writeInt(QStringLiteral("Contrats_EmployeurParDefaut"), employeurId);
}

void ContractsViewController::initialisePopupMenuContratsModeles()
{
    contratsPopUpNouveauxModeles_->clear();
    contratsPopUpNouveauxModeles_->addItem(QStringLiteral("Modèles"));
    contratsPopUpNouveauxModeles_->addItem(QStringLiteral("Gérer les modèles..."));
    if (hasFile() && Functions::recordsIn(QStringLiteral("contratsmodeles"), file()) > 0) {
        ContratsModeles modeles;
        modeles.db().open(file(), sql::OpenMode::ReadOnly);
        const QStringList noms = modeles.tousLesModeles();
        contratsPopUpNouveauxModeles_->insertSeparator(2);
        contratsPopUpNouveauxModeles_->addItems(noms);
    }
    contratsPopUpNouveauxModeles_->setCurrentIndex(0);
}

void ContractsViewController::contratsPopupContratsModelesClick(const QString &titre)
{
    if (titre == QStringLiteral("Modèles") || titre.isEmpty())
        return;
    if (titre == QStringLiteral("Gérer les modèles...")) {
        afficheFenetreContratsModeles(contratsPopUpNouveauxModeles_);
        return;
    }
    // The template turns the form into a new contract: a contract being
    // modified is left, so its changes are asked about first. A new contract
    // keeps what was typed and only takes the template's fields.
    if (etatEditionDonnees_ == FormHeader::Modif && !saisie_->confirmeDepart())
        return;
    // The form is not blanked: its worked days and their count stay with it,
    // although entering "ajout" resets the count shown (a form that never
    // showed a count holds its one worked day, as that reset says).
    const QString jours = contratsJours_->text();
    const QString libelleJours = contratsJoursLbl_->text();
    basculeEnModeEdition(QStringLiteral("contrats"), contratsPopUpNouveauxModeles_);
    if (!jours.trimmed().isEmpty()) {
        contratsJours_->setText(jours);
        contratsJoursLbl_->setText(libelleJours);
    }
    contratTabs_->setCurrentIndex(0);
    const std::optional<ApplicationModele> a = applicationmodele::contratsPopupContratsModelesClick(
        file(), titre, contratsDateDebut_->date(), tauxAbattementChoisi(), today(), dernierJourTravaille());
    if (!a)
        return;
    contratModeleActifNbreJours_ = a->modele.jours;
    contratModeleActifNbreHeures_ = a->modele.heures;
    afficheDates(QDate(), a->fin);
    ComboBoxPopUp::selectId(contratsPopUpEmploi_, a->modele.emploiId);
    afficheLesTypesPourEmploi(a->modele.emploiId, false, a->modele.typeId);
    afficheHeures(a->heures, false);
    contratsSalaireBrut_->setText(Functions::nombre(a->brut, 2));
    contratsSalaireNet_->setText(Functions::nombre(a->net, 2));
    contratsSalaireNetAPayer_->setText(Functions::nombre(a->netAPayer, 2));
    contratsBrutApresAbattement_->setText(Functions::montantEnEuros(a->brutApresAbattement));
    selectionneEmployeur(a->modele.employeur);
    // The template's expense, when it makes one, is the form's only linked expense.
    fraisLies_->remplace(a->fraisLies);
    if (!a->message.isEmpty())
        alerte(fraislies::titre(), a->message);
}

void ContractsViewController::afficheFenetreContratsModeles(QObject *)
{
    ContractsModelsManagementWindowController *fenetre = ContractsModelsManagementWindowController::shared();
    closesWithDossier(fenetre);
    fenetre->setDelegate(this);
    fenetre->setFile(hasFile() ? file() : QString());
    fenetre->showWindow(window());
}
