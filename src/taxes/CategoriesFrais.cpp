/*
 * Validates a typed category name, writes it through FraisTypes and turns each outcome into either
 * a success carrying the stored name or a refusal. Each refusal carries the alert title of the
 * window or quick form that asked. Deletion judges each id on its own and reports one refusal per
 * category it keeps.
 */
#include "taxes/CategoriesFrais.h"

#include "base/FraisTypes.h"
#include "base/Saisie.h"
#include "taxes/Frais.h"
#include "taxes/Messages.h"

namespace categoriesfrais {

const QString TitreFenetre = QStringLiteral("Gestion des catégories de frais");
const QString TitreRapide = QStringLiteral("Frais professionnels");

namespace {
const QString nomVide = QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie.");

ResultatCategorie refus(const QString &titre, const QString &message) { return {false, titre, message, {}}; }
} // namespace

ResultatCategorie enregistre(const QString &path, bool ajout, int id, const QString &saisi)
{
    const QString nom = saisie::nom(saisi);
    if (nom.isEmpty())
        return refus(TitreFenetre, nomVide);
    FraisTypes categorie(path);
    categorie.setType(nom);
    // With ajout a new row is written; otherwise category id is renamed.
    const bool ok = ajout ? categorie.enregistreFraisType() : categorie.modifieFraisType(id);
    if (!ok)
        return refus(TitreFenetre, messagestaxes::echecEcriture(path));
    return {true, {}, {}, nom};
}

QList<Refus> supprime(const QString &path, const QList<int> &ids)
{
    QList<Refus> refusees;
    FraisTypes categories(path);
    const Frais frais(path);
    for (int id : ids) {
        // Category 1 is always kept. A category still counted by expenses is kept before any
        // delete is tried.
        if (id == 1) {
            refusees.append({id, QStringLiteral("Cette catégorie ne peut pas être supprimée.")});
        } else if (frais.compteLesFraisParCategorie(id) > 0) {
            refusees.append(
                {id, QStringLiteral("Cette catégorie est utilisée par des frais : elle ne peut pas être supprimée.")});
        } else if (!categories.supprimeFraisType(id)) {
            refusees.append({id, messagestaxes::echecEcriture(path)});
        }
    }
    // Every id not named in this list was deleted.
    return refusees;
}

ResultatCategorie ajouteRapidement(const QString &path, const QString &saisi)
{
    const QString nom = saisie::nom(saisi);
    if (nom.isEmpty())
        return refus(TitreRapide, nomVide);
    FraisTypes categorie(path);
    // The duplicate test comes before the write, so an existing name never gets a second row.
    if (categorie.verifieSiCategorieExiste(nom))
        return refus(TitreRapide, QStringLiteral("Cette catégorie existe déjà..."));
    categorie.setType(nom);
    if (!categorie.enregistreFraisType())
        return refus(TitreRapide, messagestaxes::echecEcriture(path));
    return {true, {}, {}, nom};
}

} // namespace categoriesfrais
