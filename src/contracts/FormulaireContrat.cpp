/*
 * Computes what the contract form fills in from the dossier and from a selected contract row: the
 * kinds menu for a job, the kind and deduction a job or kind change selects, the employer a new
 * contract starts with, and the derived figures of a loaded contract. Dossier reads open it
 * read-only, and every function taking a path returns early when it is empty.
 */
#include "contracts/FormulaireContrat.h"

#include "base/Functions.h"
#include "base/PopUpMenu.h"
#include "contracts/Contrats.h"
#include "contracts/ListeContrats.h"
#include "contracts/ReglesContrats.h"

#include <algorithm>

namespace formulairecontrat {

void rempliTypesPourEmploi(PopUpMenu &menu, const QString &path, int emploiId, bool parLibelle)
{
    // The menu is emptied first, so an empty path leaves it with no items.
    menu.removeAllItems();
    if (path.isEmpty())
        return;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    const QString texte =
        emploiId == emplois::AutoEntrepreneur
            ? (parLibelle ? QStringLiteral("SELECT ae_id, ae_type FROM autoentrepreneurtypes ORDER BY ae_type ASC;")
                          : QStringLiteral("SELECT ae_id, ae_type FROM autoentrepreneurtypes ORDER BY ae_id ASC;"))
            : QStringLiteral("SELECT ct_id, ct_type FROM contratstypes ORDER BY ct_id ASC;");
    sql::Statement query = db.prepare(texte);
    while (query.next())
        menu.addItemWithTitle(query.columnText(1), query.columnInt64(0));
}

int typeParDefaut(int emploiId, const PopUpMenu &types)
{
    // The menu must already be filled for this job; its first item is the first kind in the order
    // rempliTypesPourEmploi used.
    if (emploiId == emplois::AutoEntrepreneur)
        return int(types.idOfItemAtIndex(0));
    return emploiId == emplois::RegimeGeneral ? typescontrat::RegimeGeneral : typescontrat::Prestations;
}

int abattementIdPourType(int type, int abattementIdUtilisateur)
{
    return type == typescontrat::Prestations ? abattementIdUtilisateur : 1;
}

EmployeurParDefaut employeurParDefaut(const QString &path, bool memoriser, int idMemorise)
{
    EmployeurParDefaut r;
    if (!memoriser || path.isEmpty())
        return r;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // An employer deleted since it was remembered, or an id beyond the number
    // of employers, falls back to employer 1.
    if (idMemorise > 0 && idMemorise <= db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;"))
        && db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_id = ?;"), {idMemorise}) == 1) {
        r.id = idMemorise;
        return r;
    }
    r.corrige = idMemorise != 1;
    return r;
}

int emploiIdUtilisateur(const QString &path)
{
    return path.isEmpty() ? 0 : Functions::retrouveEmploiId(Functions::retrouveEmploiUtilisateurFromFile(path), path);
}

int abattementIdUtilisateur(const QString &path)
{
    return path.isEmpty() ? 0 : Functions::retrouveAbattementIdUtilisateurFromFile(path);
}

ContratCharge chargeContrat(const LigneContrat &l, int tauxAbattement, const QString &emploiUtilisateur,
                            const QDate &aujourdhui)
{
    ContratCharge c;
    c.dates = reglescontrats::datesTravailleesDepuisTexte(l.datesTravaillees);
    c.libelleJours = reglescontrats::libelleJours(l.jours);
    // Only a performer's own contracts show the grouped colour when loaded.
    c.changeCouleur = emploiUtilisateur == QStringLiteral("Artiste");
    c.couleurGroupee = reglescontrats::couleurGroupeeAuChargement(emploiUtilisateur, l.debut, l.fin);
    c.heures = l.heures;
    // For the self-employed job, calculsContratAE derives both the turnover and the hours from the
    // gross, the kind and the hourly minimum wage in force today. Other jobs keep the row's hours
    // and apply the deduction rate to the gross.
    if (l.emploiId == emplois::AutoEntrepreneur) {
        const reglescontrats::ChiffreAE ae =
            reglescontrats::calculsContratAE(l.brut, l.type, Functions::smicHoraireEnCours(aujourdhui));
        c.brutApresAbattement = ae.chiffreAffaires;
        c.heures = ae.heures;
    } else {
        c.brutApresAbattement = reglescontrats::brutAbattuArrondi(l.brut, tauxAbattement);
    }
    c.montantPAS = reglescontrats::montantPASArrondi(l.net, l.pas);
    // When the start date is invalid, the years offered are based on today's year instead.
    c.anneesEncaissement = reglescontrats::anneesEncaissement(l.debut.isValid() ? l.debut.year() : aujourdhui.year());
    c.anneeEncaissement = l.anneeEncaissement;
    // A year chosen away from the start (a contract across the new year, a
    // start changed by hand) stays on offer: a modification must not change it.
    if (l.anneeEncaissement > 0 && !c.anneesEncaissement.contains(l.anneeEncaissement)) {
        // lower_bound puts the row's year at its sorted place, so an ascending list stays
        // ascending: 2021 added to 2023, 2024, 2025 goes first.
        const auto place = std::lower_bound(c.anneesEncaissement.begin(), c.anneesEncaissement.end(),
                                            l.anneeEncaissement);
        c.anneesEncaissement.insert(place, l.anneeEncaissement);
    }
    return c;
}

} // namespace formulairecontrat
