/*
 * Calculations for the contract form on plain values: credited hours, deductions, self-employed
 * figures and the worked-days calendar. compteDesJours decides the days and hours for a range. A
 * single-day range gets one day and the job's daily hours. A longer range counts the dates it is
 * given, and applies the grouped rule only when it starts before debutRegle2016.
 * calendrierDesJours wraps that count with the unit label, the done flag and the cash-in years.
 * calendrier and joursSelonDates first build the list of dates, written "dd/MM/yyyy" and read back
 * with Functions::dateDepuisAffichage. Counts that feed ints are clamped to
 * fichiers::compteMaximal.
 */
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
    // An invalid bound gives 0, which makes compteDesJours treat the range as a single day. Days 1
    // to 5 give 4, and an end before the start gives a negative count.
    return debut.isValid() && fin.isValid() ? int(debut.daysTo(fin)) : 0;
}

// Every day from the first to the last, as the form writes them.
QStringList joursDeLaPlage(const QDate &debut, const QDate &fin)
{
    QStringList jours;
    // The list is empty when the start is invalid or the end comes before it. The loop also stops
    // if a step yields an invalid day.
    for (QDate jour = debut; jour.isValid() && jour <= fin; jour = jour.addDays(1))
        jours.append(jour.toString(formatJour));
    return jours;
}

bool estLaPlage(const QStringList &dates, const QDate &debut, const QDate &fin)
{
    // The result is true only when the dates are every day from debut to fin, in order. For
    // example, days 1 to 3 need exactly three entries. The size check avoids parsing when the
    // counts already differ.
    if (!debut.isValid() || !fin.isValid() || fin < debut || dates.size() != debut.daysTo(fin) + 1)
        return false;
    for (int i = 0; i < dates.size(); ++i)
        if (Functions::dateDepuisAffichage(dates.at(i)) != debut.addDays(i))
            return false;
    return true;
}

} // namespace

double auCentime(double value) { return Functions::montantAuCentime(value).value_or(0.0); }

QDate debutRegle2016() { return QDate(2016, 8, 1); }

Heures heuresGroupees(int nombreDates, int span, int heuresParJour)
{
    // Five days or more counts 8 hours a date: 3 dates over a span of 6 give 24 hours, drawn
    // grouped. Over a span of 4 with 12 hours a day, 3 dates give 36 hours.
    if (span > 4)
        return {nombreDates * 8, true};
    return {nombreDates * heuresParJour, false};
}

// The rate is a percentage: a gross of 1000 at 20 gives 800.
double brutAbattu(double brut, int taux) { return brut - brut * taux / 100.0; }

double brutAbattuArrondi(double brut, int taux) { return auCentime(brutAbattu(brut, taux)); }

int heuresAP(double jours, bool ap)
{
    // Whole days as the field's integer value reads them, within what a
    // contract holds: the product never wraps.
    const double entiers = std::isfinite(jours) ? std::trunc(jours) : 0.0;
    // A value of 2.9 days is taken as 2, giving 14 hours with AP on and 24 with it off.
    return int(std::clamp(entiers, 0.0, double(fichiers::compteMaximal))) * (ap ? 7 : 12);
}

QString montantFactureTropEleve()
{
    return QStringLiteral("« Montant facturé » est trop élevé : un contrat ne compte pas plus de %1 heures.")
        .arg(Functions::nombre(fichiers::compteMaximal, 0));
}

int tauxAbattementAE(int type)
{
    // Any kind not listed has no deduction, so its turnover equals the invoiced amount.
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
    // For example, 1000 invoiced under PrestationsBIC gives a turnover of 500.
    resultat.chiffreAffaires = montantFacture - montantFacture * taux / 100.0;
    // An amount so large that its turnover is no number counts more hours than any.
    if (!std::isfinite(resultat.chiffreAffaires) && std::isfinite(montantFacture)) {
        resultat.tropDHeures = true;
        resultat.heures = fichiers::compteMaximal;
    }
    // Without a positive minimum wage, or with a turnover that is no number, the hours keep what
    // was set above. Otherwise a turnover of 500 at 11.65 an hour gives 42.9, which rounds to 43.
    // This step also resets tropDHeures.
    if (smicHoraire > 0 && std::isfinite(resultat.chiffreAffaires)) {
        // Halves away from zero, within what a contract holds: no turnover
        // wraps the count, and a refund counts no hour.
        const double heures = std::round(resultat.chiffreAffaires / smicHoraire);
        resultat.tropDHeures = heures > fichiers::compteMaximal;
        resultat.heures = int(std::clamp(heures, 0.0, double(fichiers::compteMaximal)));
    }
    return resultat;
}

// The rate is a percentage: a net of 2000 at 7.5 gives 150.
double montantPAS(double net, double taux) { return net * taux / 100.0; }

double montantPASArrondi(double net, double taux) { return auCentime(montantPAS(net, taux)); }

QString libelleJours(int jours) { return jours <= 1 ? QStringLiteral("jour") : QStringLiteral("jours"); }

QList<int> anneesEncaissement(int annee) { return {annee - 1, annee, annee + 1}; }

namespace {
// What the calendar credits for worked days between a first and a last day.
CompteDeLaPlage compteDesJours(const QDate &debut, const QDate &fin, int joursTravailles, const QString &emploi)
{
    CompteDeLaPlage c;
    const int h = Functions::nombreHeuresParJourPour(emploi);
    const int d = ecart(debut, fin);
    // A zero span covers a one-day range and invalid bounds, and ignores the number of dates
    // given. A negative span falls to the else branch.
    if (d == 0) {
        c.jours = 1;
        c.heures = h;
    } else {
        c.jours = joursTravailles;
        // The grouped rule, with a span of d + 1 days, applies only before debutRegle2016. From
        // that day on, each date earns the job's daily hours and the range is never grouped.
        if (debut < debutRegle2016()) {
            const Heures heures = heuresGroupees(c.jours, d + 1, h);
            c.heures = heures.heures;
            c.groupe = heures.groupe;
        } else {
            c.heures = c.jours * h;
        }
    }
    return c;
}
} // namespace

CompteDeLaPlage compteDeLaPlage(const QDate &premierJour, int intervalleJours, const QString &emploi)
{
    // A negative interval is clamped to a single day. Every day counts as worked, so an interval
    // of 4 gives 5 days.
    const int n = std::max(intervalleJours, 0);
    return compteDesJours(premierJour, premierJour.addDays(n), n + 1, emploi);
}

Calendrier calendrier(const QDate &premierJour, int intervalleJours, const QString &emploi, const QDate &aujourdhui,
                      int modeleJours, int modeleHeures)
{
    const QDate dernierJour = premierJour.addDays(std::max(intervalleJours, 0));
    Calendrier c = calendrierDesJours(joursDeLaPlage(premierJour, dernierJour), premierJour, dernierJour, emploi,
                                      aujourdhui);
    // A template moves the end to at least the template's length and replaces the hours. The
    // cash-in years follow the new end, while the dates, the day count and the label stay those of
    // the listed range.
    if (modeleJours != 0) {
        c.fin = finSelonModele(c.debut, modeleJours, c.fin);
        c.heures = modeleHeures;
        c.anneesEncaissement = anneesEncaissement(c.fin.year());
    }
    return c;
}

Calendrier calendrierDesJours(const QStringList &dates, const QDate &debut, const QDate &fin, const QString &emploi,
                              const QDate &aujourdhui)
{
    Calendrier c;
    c.dates = dates;
    c.debut = debut;
    c.fin = fin;
    const CompteDeLaPlage compte = compteDesJours(debut, fin, int(dates.size()), emploi);
    c.jours = compte.jours;
    c.heures = compte.heures;
    c.groupe = compte.groupe;
    c.libelleJours = libelleJours(c.jours);
    // The contract counts as done unless its start comes after today, so a start of today counts
    // as done.
    c.effectue = effectuePourDebut(c.debut, aujourdhui);
    c.anneesEncaissement = anneesEncaissement(c.fin.year());
    return c;
}

std::optional<Calendrier> joursSelonDates(const JoursAvantCorrection &avant, const QDate &debut, const QDate &fin,
                                          const QString &emploi, const QDate &aujourdhui)
{
    // A range no contract holds would list days by the million.
    if (!debut.isValid() || !fin.isValid() || fin < debut || debut.daysTo(fin) >= fichiers::compteMaximal)
        return std::nullopt;
    QStringList jours;
    // Dates that were the whole former range, for example days 1 to 3, become the whole new range,
    // say days 1 to 5. Dates picked one by one, for example days 2 and 4, keep only those inside
    // the new range: for days 3 to 10 that leaves day 4. The same filtering applies when the
    // former range was invalid.
    if (!estLaPlage(avant.dates, avant.debut, avant.fin)) {
        for (const QString &texte : avant.dates) {
            const QDate jour = Functions::dateDepuisAffichage(texte);
            if (jour.isValid() && jour >= debut && jour <= fin)
                jours.append(texte);
        }
    }
    // When no former day falls inside the new range, the whole range is listed.
    if (jours.isEmpty())
        jours = joursDeLaPlage(debut, fin);
    return calendrierDesJours(jours, debut, fin, emploi, aujourdhui);
}

JoursRestants supprimeJoursTravailles(const QStringList &dates, const QList<int> &selection, const QDate &debut,
                                      const QDate &fin, const QString &emploi)
{
    JoursRestants r;
    r.dates = dates;
    // With no rows or a single row, the dates come back unchanged and modifie stays false.
    if (dates.size() <= 1)
        return r;
    QList<int> indexes = selection;
    // Indexes are sorted in descending order and deduplicated, so each removal leaves the indexes
    // still to remove in place. For example, {1, 3, 1} removes 3, then 1. Indexes out of range are
    // skipped.
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int index : indexes)
        if (index >= 0 && index < r.dates.size())
            r.dates.removeAt(index);

    const int h = Functions::nombreHeuresParJourPour(emploi);
    const int d = ecart(debut, fin);
    // The dates are already trimmed here, but modifie stays false.
    if (d < 0)
        return r;
    r.modifie = true;
    // A one-day contract keeps one day and the daily hours, whatever rows remain.
    if (d == 0) {
        r.jours = 1;
        r.heures = h;
        r.libelleJours = QStringLiteral("jour");
        return r;
    }
    r.jours = int(r.dates.size());
    // One row left over a span of days still reads "1 jour".
    r.libelleJours = libelleJours(r.jours);
    // Unlike compteDesJours, this applies the grouped rule whatever the start date: 3 rows over a
    // span of 6 give 24 hours, drawn grouped.
    const Heures heures = heuresGroupees(r.jours, d + 1, h);
    r.heures = heures.heures;
    r.groupe = heures.groupe;
    return r;
}

QString texteDatesTravaillees(const QStringList &dates) { return dates.join(QLatin1Char(',')); }

QStringList datesTravailleesDepuisTexte(const QString &texte)
{
    // An empty text gives an empty list rather than a list holding one empty entry, which is what
    // split would return.
    if (texte.isEmpty())
        return {};
    return texte.split(QLatin1Char(','));
}

QDate finSelonModele(const QDate &debut, int joursModele, const QDate &dernierJourTravaille)
{
    // A 5-day template starting on day 1 ends on day 5. If the last worked day is day 7, the end
    // is day 7.
    const QDate fin = debut.addDays(joursModele - 1);
    return dernierJourTravaille.isValid() && dernierJourTravaille > fin ? dernierJourTravaille : fin;
}

BornesJoursTravailles bornesJoursTravailles(const QStringList &dates)
{
    BornesJoursTravailles b;
    for (const QString &texte : dates) {
        const QDate jour = Functions::dateDepuisAffichage(texte);
        // Entries that do not read as a day are skipped. With no readable entry, both bounds stay
        // invalid.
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
    // The self-employed job gets 0 hours and no grouped colour.
    if (emploiId == emplois::AutoEntrepreneur)
        return {};
    return heuresGroupees(nombreDates, ecart(debut, fin) + 1, Functions::nombreHeuresParJourPour(emploi));
}

bool couleurGroupeeAuChargement(const QString &emploiUtilisateur, const QDate &debut, const QDate &fin)
{
    // The span counts both ends, so a contract from day 1 to day 5 is grouped.
    return emploiUtilisateur == QStringLiteral("Artiste") && ecart(debut, fin) + 1 > 4;
}

bool effectuePourDebut(const QDate &debut, const QDate &aujourdhui) { return !(debut > aujourdhui); }

} // namespace reglescontrats
