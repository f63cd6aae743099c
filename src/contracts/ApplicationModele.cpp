/*
 * Builds what a contract form shows when the user picks a contract template, either by its label
 * or as the one an employer points to. Both paths read the template through a read-only connection
 * and return nothing for an empty path or a template not found. Both hand the result to
 * completeLeFormulaire for the end date and amounts. Only the label path may write: when the
 * template asks for a linked expense, it adds one to the same file.
 */
#include "contracts/ApplicationModele.h"

#include "base/Functions.h"
#include "contracts/Contrats.h"
#include "contracts/FraisLies.h"
#include "contracts/ReglesContrats.h"

#include <algorithm>

namespace applicationmodele {

namespace {

// The end date and amounts that follow from the template.
void completeLeFormulaire(ApplicationModele &a, const QDate &debut, int tauxAbattement, const QDate &aujourdhui,
                          const QDate &dernierJourTravaille)
{
    const ModeleContrat &m = a.modele;
    // A template of no day still ends on the start day, never before it.
    a.fin = reglescontrats::finSelonModele(debut, std::max(m.jours, 1), dernierJourTravaille);
    a.heures = m.heures;
    a.brut = m.brut;
    a.net = m.net;
    // For an auto-entrepreneur, the deducted gross is the turnover and the hours are worked out
    // again. Both come from the gross, the contract type and the hourly minimum wage of today, not
    // of the start day.
    if (m.emploiId == emplois::AutoEntrepreneur) {
        const reglescontrats::ChiffreAE ae =
            reglescontrats::calculsContratAE(m.brut, m.typeId, Functions::smicHoraireEnCours(aujourdhui));
        a.brutApresAbattement = ae.chiffreAffaires;
        a.heures = ae.heures;
    } else {
        a.brutApresAbattement = reglescontrats::brutAbattuArrondi(m.brut, tauxAbattement);
    }
}

} // namespace

std::optional<ApplicationModele> contratsPopupContratsModelesClick(const QString &path, const QString &libelle,
                                                                   const QDate &debut, int tauxAbattement,
                                                                   const QDate &aujourdhui,
                                                                   const QDate &dernierJourTravaille)
{
    if (path.isEmpty())
        return std::nullopt;
    std::optional<ModeleContrat> modele;
    {
        ContratsModeles modeles;
        modeles.db().open(path, sql::OpenMode::ReadOnly);
        modele = modeles.modeleNomme(libelle);
    }
    if (!modele)
        return std::nullopt;
    ApplicationModele a;
    a.modele = *modele;
    a.netAPayer = modele->netAPayer;
    completeLeFormulaire(a, debut, tauxAbattement, aujourdhui, dernierJourTravaille);
    if (modele->associerFrais == 1) {
        fraislies::NouveauFrais frais;
        frais.categorieId = modele->fraisTypeId;
        frais.details = modele->fraisDetails;
        // Seventeen significant digits let the text give back the exact double.
        frais.montant = QString::number(modele->fraisMontant, 'g', 17);
        frais.date = debut;
        const fraislies::ResultatFrais cree = fraislies::ajouteFrais(path, frais);
        if (cree.frais)
            a.fraisLies.append(*cree.frais);
        // The message is kept whether or not an expense was created.
        a.message = cree.message;
    }
    return a;
}

std::optional<ApplicationModele> modeleDeLEmployeur(const QString &path, int employeurId, const QDate &debut,
                                                    int tauxAbattement, const QDate &aujourdhui,
                                                    const QDate &dernierJourTravaille)
{
    if (path.isEmpty())
        return std::nullopt;
    ContratsModeles modeles;
    modeles.db().open(path, sql::OpenMode::ReadOnly);
    // By id: two employers may share a name.
    if (modeles.db().scalarInt(QStringLiteral("SELECT COUNT(cm_id) FROM contratsmodeles JOIN employeurs "
                                              "ON e_contratmodele_id = cm_id WHERE e_id = ?;"),
                               {employeurId})
        == 0)
        return std::nullopt;
    const ContenuModele contenu = modeles.contenuDuModeleDepuisEmployeurId(unsigned(employeurId));
    ApplicationModele a;
    a.modele.emploiId = contenu.emploiId;
    a.modele.typeId = contenu.typeId;
    a.modele.jours = contenu.jours;
    a.modele.heures = contenu.heures;
    // The form shows the amounts in euros and cents, and the save reads that
    // text back: the deduction is worked out on what it shows.
    a.modele.brut = Functions::montantADeuxDecimales(contenu.brut).value_or(0.0);
    a.modele.net = Functions::montantADeuxDecimales(contenu.net).value_or(0.0);
    a.modele.employeur = employeurId;
    completeLeFormulaire(a, debut, tauxAbattement, aujourdhui, dernierJourTravaille);
    // This path keeps the template's hours as they are.
    a.heures = contenu.heures;
    return a;
}

} // namespace applicationmodele
