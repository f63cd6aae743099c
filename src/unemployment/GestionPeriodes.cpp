/*
 * Checks and saves the dossier's periods from a form. Dates must be valid and in order, then the
 * three day counts are read in rank order and the first refusal decides the result. ajoute,
 * modifie and creeDepuisAssistant build the same Periodes record. Only the assistant wraps the
 * period write and the profile update in one transaction. The results are enums that the two
 * message overloads turn into user texts. The unreadable-count text is rebuilt by reading the form
 * again.
 */
#include "unemployment/GestionPeriodes.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Periodes.h"
#include "base/Profil.h"
#include "datafile/NombresFinis.h"
#include "rules/TablesLegales.h"

#include <array>

namespace {

bool estArtiste(const QString &emploi) { return emploi == Functions::professions().value(0); }

// The rank fixes each text's meaning: 0 paid leave, 1 salary franchise, 2 waiting delay, matching
// nomDuCompte and the Periodes constructor's argument order.
std::array<const QString *, 3> textesDesComptes(const FormulairePeriode &f)
{
    return {&f.conges, &f.franchiseSalaires, &f.delaiAttente};
}

// The form's three counts, or why the first one refused is (and its rank).
std::optional<GestionPeriodes::Resultat> litLesComptes(const FormulairePeriode &f, std::array<int, 3> &jours,
                                                       int *rangRefuse = nullptr)
{
    const std::array<const QString *, 3> textes = textesDesComptes(f);
    // Stops at the first refused count: earlier ranks are filled in jours, later ones stay
    // untouched.
    for (int rang = 0; rang < 3; ++rang) {
        GestionPeriodes::Resultat pourquoi = GestionPeriodes::Resultat::JoursIllisibles;
        const std::optional<int> lu = GestionPeriodes::litLeCompte(*textes[rang], rang, &pourquoi);
        if (!lu) {
            if (rangRefuse)
                *rangRefuse = rang;
            return pourquoi;
        }
        jours[rang] = *lu;
    }
    return std::nullopt;
}

Periodes periodeDuFormulaire(const QString &path, const FormulairePeriode &f, const std::array<int, 3> &jours)
{
    // The label is always rebuilt from the form's dates, so changing a date changes it.
    return Periodes(path, f.debut, f.fin, GestionPeriodes::libelle(f.debut, f.fin), f.note, jours[0], jours[1],
                    jours[2]);
}

// A one-day period, with fin equal to debut, is accepted.
bool datesValides(const FormulairePeriode &f) { return f.debut.isValid() && f.fin.isValid() && f.fin >= f.debut; }

} // namespace

int GestionPeriodes::longueur(const QString &emploi, const QDate &jour)
{
    // From the switch date every job gets 366 days; before it, 319 for the first job of the list
    // and 304 for the others.
    if (jour >= regles::bascule2016())
        return 366;
    return estArtiste(emploi) ? 319 : 304;
}

QDate GestionPeriodes::finProposee(const QDate &debut, const QString &emploi, const QDate &aujourdhui)
{
    // Today's date, not the start, picks the length. With 366 the proposed end is debut plus 365
    // days.
    return debut.addDays(longueur(emploi, aujourdhui) - 1);
}

QDate GestionPeriodes::finApresChangementDuDebut(const QDate &debut, const QString &emploi)
{
    // Here the start's own date decides, and the span is 365 days, one shorter than finProposee's
    // 366.
    if (debut >= regles::bascule2016())
        return debut.addDays(364);
    return debut.addDays(estArtiste(emploi) ? 318 : 303);
}

QString GestionPeriodes::libelle(const QDate &debut, const QDate &fin)
{
    return QStringLiteral("Période du %1 au %2").arg(Functions::dateAffichee(debut), Functions::dateAffichee(fin));
}

QString GestionPeriodes::nomDuCompte(int rang)
{
    switch (rang) {
    case 0:
        return QStringLiteral("Jours de congés payés");
    case 1:
        return QStringLiteral("Jours de franchise salaires");
    default:
        return QStringLiteral("Délai d'attente");
    }
}

std::optional<int> GestionPeriodes::litLeCompte(const QString &texte, int rang, Resultat *pourquoi, QString *refus)
{
    const QString champ = nomDuCompte(rang);
    Resultat resultat = Resultat::JoursIllisibles;
    QString message;
    // A text lisNombreSaisi rejects leaves jours empty and keeps its message under
    // JoursIllisibles.
    const std::optional<double> jours = Functions::lisNombreSaisi(texte, champ, &message);
    if (jours && (*jours < 0 || *jours > fichiers::compteMaximal)) {
        // More would make the dossier refuse to open.
        resultat = Resultat::JoursHorsBornes;
        // The bounds message does not read the form, so the default form is enough.
        message = GestionPeriodes::message(resultat, QString());
    } else if (jours) {
        // A period counts whole days: the decimals are dropped, as every count field drops them.
        return int(*jours);
    }
    if (pourquoi)
        *pourquoi = resultat;
    if (refus)
        *refus = message;
    return std::nullopt;
}

int GestionPeriodes::compteRefuse(const FormulairePeriode &f)
{
    // Stays -1 when all three counts read.
    std::array<int, 3> jours{};
    int rang = -1;
    litLesComptes(f, jours, &rang);
    return rang;
}

GestionPeriodes::Resultat GestionPeriodes::creeDepuisAssistant(const QString &path, const FormulairePeriode &f,
                                                               bool majProfil, double srj, double taux)
{
    // Dates are checked first, so a form with bad dates and bad counts reports the dates.
    if (!datesValides(f))
        return Resultat::FinAvantDebut;
    std::array<int, 3> jours{};
    if (const std::optional<Resultat> refus = litLesComptes(f, jours))
        return *refus;
    // The period and the profile's new start stand together: the estimates
    // must never follow a profile whose period was not written, nor the reverse.
    Periodes periode = periodeDuFormulaire(path, f, jours);
    sql::Transaction transaction(periode.db());
    if (!transaction.isActive())
        return Resultat::Echec;
    Resultat resultat = Resultat::Enregistree;
    // Existe is not a failure here: nothing is written for the period, yet the profile may still
    // be updated and committed.
    if (periode.isPeriodeExiste())
        resultat = Resultat::Existe;
    else if (!periode.enregistrePeriode())
        return Resultat::Echec;
    // Returns before commit, so the period written above is not committed either.
    if (majProfil && !Profil::majNouvellePeriodeDu(periode.db(), f.debut, srj, taux))
        return Resultat::EchecProfil;
    // A failed commit reports Echec even when the period already existed.
    return transaction.commit() ? resultat : Resultat::Echec;
}

GestionPeriodes::Resultat GestionPeriodes::ajoute(const QString &path, const FormulairePeriode &f)
{
    if (!datesValides(f))
        return Resultat::FinAvantDebut;
    std::array<int, 3> jours{};
    if (const std::optional<Resultat> refus = litLesComptes(f, jours))
        return *refus;
    Periodes periode = periodeDuFormulaire(path, f, jours);
    // Unlike the assistant, an existing period writes nothing here.
    if (periode.isPeriodeExiste())
        return Resultat::Existe;
    return periode.enregistrePeriode() ? Resultat::Enregistree : Resultat::Echec;
}

GestionPeriodes::Resultat GestionPeriodes::modifie(const QString &path, int id, const FormulairePeriode &f)
{
    if (!datesValides(f))
        return Resultat::FinAvantDebut;
    std::array<int, 3> jours{};
    if (const std::optional<Resultat> refus = litLesComptes(f, jours))
        return *refus;
    Periodes periode = periodeDuFormulaire(path, f, jours);
    // No duplicate check on modification: the period with this id is overwritten.
    return periode.modifiePeriode(id) ? Resultat::Enregistree : Resultat::Echec;
}

GestionPeriodes::Suppression GestionPeriodes::supprime(const QString &path, int id)
{
    Periodes periodes(path);
    // The period in use is refused first, so it wins when it is also the only one.
    if (id == periodes.idPeriodeEnCours())
        return Suppression::EnCours;
    // The last remaining period is never removed.
    if (periodes.nombreDePeriodes() == 1)
        return Suppression::Derniere;
    return periodes.supprimePeriode(id) ? Suppression::Supprimee : Suppression::Echec;
}

QString GestionPeriodes::message(Resultat resultat, const QString &path, const FormulairePeriode &formulaire)
{
    switch (resultat) {
    case Resultat::Enregistree:
        return QString();
    case Resultat::Existe:
        return QStringLiteral("Cette période existe déjà.");
    case Resultat::FinAvantDebut:
        return QStringLiteral("La date de fin doit être postérieure ou égale à la date de début.");
    case Resultat::JoursHorsBornes:
        return QStringLiteral("Les jours de congés payés, les jours de franchise salaires et le délai d'attente "
                              "doivent être compris entre 0 et %1.")
            .arg(Functions::nombre(fichiers::compteMaximal, 0));
    case Resultat::JoursIllisibles: {
        QString refus;
        // Re-reads the form to find the refused count and return its own message; empty when every
        // count now reads.
        if (const int rang = compteRefuse(formulaire); rang >= 0)
            litLeCompte(*textesDesComptes(formulaire)[rang], rang, nullptr, &refus);
        return refus;
    }
    case Resultat::Echec:
        return messagesdossier::echecEcriture(path, QStringLiteral("La période n'a pas pu être enregistrée."));
    case Resultat::EchecProfil:
        return messagesdossier::echecEcriture(
            path, QStringLiteral("Le profil n'a pas pu être mis à jour : rien n'a été enregistré."));
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString GestionPeriodes::message(Suppression suppression, const QString &path)
{
    switch (suppression) {
    case Suppression::Supprimee:
        return QString();
    case Suppression::EnCours:
        return QStringLiteral("Cette période est en cours d'utilisation, vous ne pouvez pas la supprimer.");
    case Suppression::Derniere:
        return QStringLiteral("Au moins une période doit être active.");
    case Suppression::Echec:
        return messagesdossier::echecEcriture(path, QStringLiteral("La période n'a pas pu être supprimée."));
    }
    // Reached only for a value outside the enum.
    return QString();
}
