/*
 * Computes the transitional-allowance button and the simulation window it sets. Both bouton and
 * fenetre derive dates from the dossier's rights opening date. Both name the window through
 * titrePour, which compares the window's last day with regles::bascule2007().
 */
#include "unemployment/AllocationTransitoire.h"

#include "base/Functions.h"
#include "base/Ruvedovazavu.h"
#include "rules/TablesLegales.h"

namespace {

// 365 days of transitional allowance, both ends counted.
constexpr int dureeTransitoire = 365;

} // namespace

QString AllocationTransitoire::titrePour(const QDate &fin)
{
    return fin >= regles::bascule2007() ? QStringLiteral("Allocation transitoire") : QStringLiteral("Fond transitoire");
}

BoutonAllocationTransitoire AllocationTransitoire::bouton(const QString &path, const QDate &aujourdhui)
{
    BoutonAllocationTransitoire bouton;
    // Hidden when there is no file or from the cut-off date onward. The default value has visible
    // false and an empty title.
    if (path.isEmpty() || aujourdhui >= QDate(2008, 1, 1))
        return bouton;
    bouton.visible = true;
    const QDate ouverture = Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(path);
    // The title follows the window's last day: opening day plus 364 days, so 365 days counting
    // both ends.
    bouton.titre = titrePour(ouverture.addDays(dureeTransitoire - 1));
    return bouton;
}

FenetreTransitoire AllocationTransitoire::fenetre(const QString &path, bool active, const QDate &du, const QDate &au)
{
    // Switching off makes the dates editable. du and au stay as passed unless the rule below
    // replaces them.
    FenetreTransitoire f{du, au, !active, QString()};
    if (path.isEmpty())
        return f;
    const Ruvedovazavu dossier(path);
    const QDate ouverture = dossier.retrouveDateOuvertureDroitsUtilisateur();
    if (active) {
        const QDate dernierJour = dossier.dernierJourDuDernierContrat();
        if (dernierJour.isValid() && dernierJour >= regles::bascule2007()) {
            f.au = dernierJour;
            // Ends on the last contract day, e.g. a last day of 31 December in a non-leap year
            // gives du = 1 January.
            f.du = dernierJour.addDays(-(dureeTransitoire - 1));
        } else {
            f.du = ouverture;
            f.au = ouverture.addDays(dureeTransitoire - 1);
        }
        f.titre = titrePour(f.au);
        return f;
    }
    f.du = ouverture;
    const QString emploi = dossier.retrouveEmploiUtilisateur();
    const QStringList professions = Functions::professions();
    // Only the first three jobs of the list move au; any other job keeps the au passed in.
    if (emploi == professions.value(0))
        f.au = ouverture.addDays(319 - 1);
    else if (emploi == professions.value(1) || emploi == professions.value(2))
        f.au = ouverture.addDays(304 - 1);
    return f;
}
