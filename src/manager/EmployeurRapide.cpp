/*
 * Creates an employer from the quote editor's quick form. It checks that a name (blanks around it
 * ignored) and a town are given, asks the employer record whether a match already exists, writes
 * it, and returns the new row's id.
 */
#include "manager/EmployeurRapide.h"

#include "base/Saisie.h"
#include "contracts/Employeurs.h"

ResultatManager EmployeurRapide::enregistre(const QString &path) const
{
    const QString titre = QStringLiteral("Gestion des employeurs");
    // The name is checked after trimming, the town as typed, so a town of blanks passes.
    if (saisie::nom(raisonSociale).isEmpty() || commune.isEmpty())
        return ResultatManager::alerte(titre, QStringLiteral("Veuillez renseigner le nom et la commune."));
    Employeurs employeur(path, raisonSociale, adresse, codePostal, commune, email, interlocuteur, telephone, fax, 0,
                         conventionne);
    if (employeur.existanceEmployeur())
        return ResultatManager::alerte(titre, QStringLiteral("Cet établissement existe déjà..."));
    if (!employeur.enregistreEmployeur())
        return ResultatManager::alerte(titre, textesmanager::echecEcriture(path));
    // The id is read from the employer's own connection right after its write, before anything
    // else can insert.
    return ResultatManager::fait(employeur.db().lastInsertRowId());
}
