#include "contracts/ReglesContrats.h"

#include "base/Functions.h"
#include "contracts/Contrats.h"
#include "datafile/NombresFinis.h"

#include <algorithm>
#include <cmath>

namespace reglescontrats {

namespace {

const QString formatJour = QStringLiteral("dd/MM/yyyy");

// Whole days from the first day to the last, by the calendar.
int ecart(const QDate &debut, const QDate &fin)
{
    return debut.isValid() && fin.isValid() ? int(debut.daysTo(fin)) : 0;
}

} // namespace

double auCentime(double value) { return Functions::montantAuCentime(value).value_or(0.0); }

QDate debutRegle2016() { return QDate(2016, 8, 1); }

Heures heuresGroupees(int nombreDates, int span, int heuresParJour)
{
    if (span > 4)
        return {nombreDates * 8, true};
    return {nombreDates * heuresParJour, false};
}

double brutAbattu(double brut, int taux) { return brut - brut * taux / 100.0; }

double brutAbattuArrondi(double brut, int taux) { return auCentime(brutAbattu(brut, taux)); }

int heuresAP(double jours, bool ap)
{
    // Whole days as the field's integer value reads them, within what a
    // contract holds: the product never wraps.
    const double entiers = std::isfinite(jours) ? std::trunc(jours) : 0.0;
    return int(std::clamp(entiers, 0.0, double(fichiers::compteMaximal))) * (ap ? 7 : 12);
}

QString depassementDuCompte(const QString &champ)
{
    return fichiers::depassement(champ);
}

int tauxAbattementAE(int type)
{
    switch (type) {
    case typescontrat::VentesMarchandises:
        return 71;
    case typescontrat::PrestationsBIC:
        return 50;
    case typescontrat::PrestationsBNC:
    case typescontrat::ActivitesLiberales:
        return 34;
    default:
        return 0;
    }
}

ChiffreAE calculsContratAE(double montantFacture, int type, double smicHoraire)
{
    ChiffreAE resultat;
    const int taux = tauxAbattementAE(type);
    resultat.chiffreAffaires = montantFacture - montantFacture * taux / 100.0;
    if (smicHoraire > 0 && std::isfinite(resultat.chiffreAffaires)) {
        // Halves away from zero, within what a contract holds: no turnover
        // wraps the count, and a refund counts no hour.
        const double heures = std::round(resultat.chiffreAffaires / smicHoraire);
        resultat.tropDHeures = heures > fichiers::compteMaximal;
        resultat.heures = int(std::clamp(heures, 0.0, double(fichiers::compteMaximal)));
    }
    return resultat;
}

double montantPAS(double net, double taux) { return net * taux / 100.0; }

double montantPASArrondi(double net, double taux) { return auCentime(montantPAS(net, taux)); }

QString libelleJours(int jours) { return jours <= 1 ? QStringLiteral("jour") : QStringLiteral("jours"); }

QList<int> anneesEncaissement(int annee) { return {annee - 1, annee, annee + 1}; }

Calendrier calendrier(const QDate &premierJour, int intervalleJours, const QString &emploi, const QDate &aujourdhui,
                      int modeleJours, int modeleHeures)
{
    Calendrier c;
    const int n = std::max(intervalleJours, 0);
    for (int i = 0; i <= n; ++i)
        c.dates.append(premierJour.addDays(i).toString(formatJour));
    c.debut = premierJour;
    c.fin = premierJour.addDays(n);

    const int h = Functions::nombreHeuresParJourPour(emploi);
    const int d = ecart(c.debut, c.fin);
    if (d == 0) {
        c.jours = 1;
        c.heures = h;
    } else {
        c.jours = int(c.dates.size());
        if (c.debut < debutRegle2016()) {
            const Heures heures = heuresGroupees(c.jours, d + 1, h);
            c.heures = heures.heures;
            c.groupe = heures.groupe;
        } else {
            c.heures = c.jours * h;
        }
    }
    c.libelleJours = d == 0 ? QStringLiteral("jour") : QStringLiteral("jours");
    c.effectue = effectuePourDebut(c.debut, aujourdhui);
    if (modeleJours != 0) {
        c.fin = finSelonModele(c.debut, modeleJours, c.fin);
        c.heures = modeleHeures;
    }
    c.anneesEncaissement = anneesEncaissement(c.fin.year());
    return c;
}

JoursRestants supprimeJoursTravailles(const QStringList &dates, const QList<int> &selection, const QDate &debut,
                                      const QDate &fin, const QString &emploi)
{
    JoursRestants r;
    r.dates = dates;
    if (dates.size() <= 1)
        return r;
    QList<int> indexes = selection;
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int index : indexes)
        if (index >= 0 && index < r.dates.size())
            r.dates.removeAt(index);

    const int h = Functions::nombreHeuresParJourPour(emploi);
    const int d = ecart(debut, fin);
    if (d < 0)
        return r;
    r.modifie = true;
    if (d == 0) {
        r.jours = 1;
        r.heures = h;
        r.libelleJours = QStringLiteral("jour");
        return r;
    }
    r.jours = int(r.dates.size());
    // One row left over a span of days still reads "1 jour".
    r.libelleJours = libelleJours(r.jours);
    const Heures heures = heuresGroupees(r.jours, d + 1, h);
    r.heures = heures.heures;
    r.groupe = heures.groupe;
    return r;
}

QString texteDatesTravaillees(const QStringList &dates) { return dates.join(QLatin1Char(',')); }

QStringList datesTravailleesDepuisTexte(const QString &texte)
{
    if (texte.isEmpty())
        return {};
    return texte.split(QLatin1Char(','));
}

QDate finSelonModele(const QDate &debut, int joursModele, const QDate &dernierJourTravaille)
{
    const QDate fin = debut.addDays(joursModele - 1);
    return dernierJourTravaille.isValid() && dernierJourTravaille > fin ? dernierJourTravaille : fin;
}

BornesJoursTravailles bornesJoursTravailles(const QStringList &dates)
{
    BornesJoursTravailles b;
    for (const QString &texte : dates) {
        const QDate jour = Functions::dateDepuisAffichage(texte);
        if (!jour.isValid())
            continue;
        if (!b.premier.isValid() || jour < b.premier)
            b.premier = jour;
        if (!b.dernier.isValid() || jour > b.dernier)
            b.dernier = jour;
    }
    return b;
}

Heures heuresChangementEmploi(int emploiId, const QString &emploi, int nombreDates, const QDate &debut,
                              const QDate &fin)
{
    if (emploiId == emplois::AutoEntrepreneur)
        return {};
    return heuresGroupees(nombreDates, ecart(debut, fin) + 1, Functions::nombreHeuresParJourPour(emploi));
}

bool couleurGroupeeAuChargement(const QString &emploiUtilisateur, const QDate &debut, const QDate &fin)
{
    return emploiUtilisateur == QStringLiteral("Artiste") && ecart(debut, fin) + 1 > 4;
}

bool effectuePourDebut(const QDate &debut, const QDate &aujourdhui) { return !(debut > aujourdhui); }

} // namespace reglescontrats
