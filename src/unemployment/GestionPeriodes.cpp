#include "unemployment/GestionPeriodes.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Periodes.h"
#include "base/Profil.h"
#include "datafile/NombresFinis.h"
#include "rules/TablesLegales.h"

#include <limits>

namespace {

bool estArtiste(const QString &emploi) { return emploi == Functions::professions().value(0); }

Periodes periodeDuFormulaire(const QString &path, const FormulairePeriode &f)
{
    return Periodes(path, f.debut, f.fin, GestionPeriodes::libelle(f.debut, f.fin), f.note,
                    GestionPeriodes::valeurEntiere(f.conges), GestionPeriodes::valeurEntiere(f.franchiseSalaires),
                    GestionPeriodes::valeurEntiere(f.delaiAttente));
}

bool datesValides(const FormulairePeriode &f) { return f.debut.isValid() && f.fin.isValid() && f.fin >= f.debut; }

bool joursValides(const FormulairePeriode &f) { return GestionPeriodes::jourHorsBornes(f) < 0; }

} // namespace

int GestionPeriodes::longueur(const QString &emploi, const QDate &jour)
{
    if (jour >= regles::bascule2016())
        return 366;
    return estArtiste(emploi) ? 319 : 304;
}

QDate GestionPeriodes::finProposee(const QDate &debut, const QString &emploi, const QDate &aujourdhui)
{
    return debut.addDays(longueur(emploi, aujourdhui) - 1);
}

QDate GestionPeriodes::finApresChangementDuDebut(const QDate &debut, const QString &emploi)
{
    if (debut >= regles::bascule2016())
        return debut.addDays(364);
    return debut.addDays(estArtiste(emploi) ? 318 : 303);
}

QString GestionPeriodes::libelle(const QDate &debut, const QDate &fin)
{
    return QStringLiteral("Période du %1 au %2").arg(Functions::dateAffichee(debut), Functions::dateAffichee(fin));
}

int GestionPeriodes::jourHorsBornes(const FormulairePeriode &f)
{
    // More would make the dossier refuse to open.
    const QString *textes[] = {&f.conges, &f.franchiseSalaires, &f.delaiAttente};
    for (int rang = 0; rang < 3; ++rang) {
        const int jours = valeurEntiere(*textes[rang]);
        if (jours < 0 || jours > fichiers::compteMaximal)
            return rang;
    }
    return -1;
}

int GestionPeriodes::valeurEntiere(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negatif = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negatif = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 valeur = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        valeur = valeur * 10 + text.at(i).digitValue();
        if (valeur > std::numeric_limits<int>::max())
            return negatif ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negatif ? -valeur : valeur);
}

GestionPeriodes::Resultat GestionPeriodes::creeDepuisAssistant(const QString &path, const FormulairePeriode &f,
                                                               bool majProfil, double srj, double taux)
{
    if (!datesValides(f))
        return Resultat::FinAvantDebut;
    if (!joursValides(f))
        return Resultat::JoursHorsBornes;
    // The period and the profile's new start stand together: the estimates
    // must never follow a profile whose period was not written, nor the reverse.
    Periodes periode = periodeDuFormulaire(path, f);
    sql::Transaction transaction(periode.db());
    if (!transaction.isActive())
        return Resultat::Echec;
    Resultat resultat = Resultat::Enregistree;
    if (periode.isPeriodeExiste())
        resultat = Resultat::Existe;
    else if (!periode.enregistrePeriode())
        return Resultat::Echec;
    if (majProfil && !Profil::majNouvellePeriodeDu(periode.db(), f.debut, srj, taux))
        return Resultat::EchecProfil;
    return transaction.commit() ? resultat : Resultat::Echec;
}

GestionPeriodes::Resultat GestionPeriodes::ajoute(const QString &path, const FormulairePeriode &f)
{
    if (!datesValides(f))
        return Resultat::FinAvantDebut;
    if (!joursValides(f))
        return Resultat::JoursHorsBornes;
    Periodes periode = periodeDuFormulaire(path, f);
    if (periode.isPeriodeExiste())
        return Resultat::Existe;
    return periode.enregistrePeriode() ? Resultat::Enregistree : Resultat::Echec;
}

GestionPeriodes::Resultat GestionPeriodes::modifie(const QString &path, int id, const FormulairePeriode &f)
{
    if (!datesValides(f))
        return Resultat::FinAvantDebut;
    if (!joursValides(f))
        return Resultat::JoursHorsBornes;
    Periodes periode = periodeDuFormulaire(path, f);
    return periode.modifiePeriode(id) ? Resultat::Enregistree : Resultat::Echec;
}

GestionPeriodes::Suppression GestionPeriodes::supprime(const QString &path, int id)
{
    Periodes periodes(path);
    if (id == periodes.idPeriodeEnCours())
        return Suppression::EnCours;
    if (periodes.nombreDePeriodes() == 1)
        return Suppression::Derniere;
    return periodes.supprimePeriode(id) ? Suppression::Supprimee : Suppression::Echec;
}

QString GestionPeriodes::message(Resultat resultat, const QString &path)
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
    case Resultat::Echec:
        return messagesdossier::echecEcriture(path, QStringLiteral("La période n'a pas pu être enregistrée."));
    case Resultat::EchecProfil:
        return messagesdossier::echecEcriture(
            path, QStringLiteral("Le profil n'a pas pu être mis à jour : rien n'a été enregistré."));
    }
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
    return QString();
}
