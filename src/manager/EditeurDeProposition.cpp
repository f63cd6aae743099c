/*
 * Keeps the quote editor's table lines and turns them into what the window shows and what gets
 * saved. Lines come either one at a time from the add-line popover (ajouteLigne) or all at once
 * from a quote read back (charge). totaux feeds their amounts to calculeMontants, and aEnregistrer
 * copies them into the header to save.
 */
#include "manager/EditeurDeProposition.h"

#include "base/Functions.h"
#include "datafile/NombresFinis.h"
#include "manager/ResultatManager.h"

namespace {

QString affichee(const QDate &date)
{
    const QString texte = Functions::dateAffichee(date);
    // A date that Functions::dateAffichee cannot show gives a null text; it is stored as an empty,
    // non-null one.
    return texte.isNull() ? QStringLiteral("") : texte;
}

} // namespace

double EditeurDeProposition::totalDeLigne(const Prestation &prestation, int personnes)
{
    return montantDeLigne(prestation.montant, prestation.parPersonne, personnes);
}

std::optional<int> EditeurDeProposition::lisPersonnes(const QString &texte, QString *message)
{
    // An untouched field counts as one person rather than a refusal.
    if (texte.trimmed().isEmpty())
        return 1;
    const QString champ = QStringLiteral("Nombre de personnes");
    QString refus;
    // In the reader's words for a text that is no number or one too large.
    const std::optional<double> nombre = Functions::lisNombreSaisi(texte, champ, &refus);
    if (nombre && *nombre < 0)
        refus = fichiers::negatif(champ);
    // More would make the dossier refuse to open.
    else if (nombre && *nombre > fichiers::compteMaximal)
        refus = fichiers::depassement(champ);
    // Reached with a number when no check found fault; each refusal case leaves the field's
    // message in refus.
    if (refus.isEmpty())
        return int(*nombre);
    if (message)
        *message = refus;
    return std::nullopt;
}

void EditeurDeProposition::ajouteLigne(const Prestation &prestation, const QString &groupe, const QDate &date,
                                       int personnes)
{
    QuoteLineRow ligne;
    ligne.date = affichee(date);
    ligne.group = groupe;
    ligne.performance = prestation.libelle;
    // The item's note plus the count, for example "Durée 2 h (3 personnes)".
    ligne.details = prestation.note + QStringLiteral(" (")
                    + Functions::compte(personnes, QStringLiteral("personne"), QStringLiteral("personnes"))
                    + QLatin1Char(')');
    ligne.amount = totalDeLigne(prestation, personnes);
    ligne.numberOf = personnes;
    ligne.nsDate = date;
    ligne.prestationId = prestation.id;
    lignes_.append(ligne);
}

void EditeurDeProposition::supprimeLigne(int index)
{
    if (index >= 0 && index < lignes_.size())
        lignes_.removeAt(index);
}

void EditeurDeProposition::charge(const PropositionLue &proposition)
{
    // Replaces any lines already held, so loading never mixes two quotes.
    lignes_.clear();
    for (const LigneDeProposition &l : proposition.lignes) {
        QuoteLineRow ligne;
        ligne.date = affichee(l.date);
        ligne.group = l.groupe;
        ligne.performance = l.prestation;
        ligne.details = l.note.isNull() ? QStringLiteral("") : l.note;
        ligne.amount = l.montant();
        ligne.numberOf = l.personnes;
        ligne.nsDate = l.date;
        ligne.prestationId = l.prestationId;
        lignes_.append(ligne);
    }
}

TotauxEditeur EditeurDeProposition::totaux(double charges, bool chargesAjoutees,
                                           const std::optional<RemiseAppliquee> &remise) const
{
    QList<double> montants;
    for (const QuoteLineRow &ligne : lignes_)
        montants.append(ligne.amount);
    // A missing discount becomes a default RemiseAppliquee, which takes nothing off.
    const MontantsProposition m = calculeMontants(montants, charges, chargesAjoutees, remise.value_or(RemiseAppliquee{}));
    return {m.total, m.aRegler, m.remiseExcedeTotal};
}

PropositionAEnregistrer EditeurDeProposition::aEnregistrer(PropositionAEnregistrer entete) const
{
    // The header's own lines are discarded, so the table is the only source of the saved lines.
    entete.lignes.clear();
    for (const QuoteLineRow &ligne : lignes_)
        entete.lignes.append({ligne.prestationId, ligne.nsDate, ligne.numberOf});
    return entete;
}
