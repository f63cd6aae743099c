// Compensated days of the current rights, month by month, and the end of rights.
#include "rules/JoursIndemnises.h"

#include "base/Functions.h"
#include "base/Lookups.h"
#include "rules/FiltreContrats.h"
#include "rules/Requetes.h"
#include "rules/TablesLegales.h"

#include <QDebug>

namespace {

// One performed contract as the month counts need it: the day it starts and its hours.
struct ContratEffectue {
    QDate debut;
    int heures = 0;
};

// The performed contracts starting within the days, in one scan.
QList<ContratEffectue> contratsEffectues(const sql::Connection &db, const QDate &debut, const QDate &fin)
{
    QList<ContratEffectue> contrats;
    std::vector<sql::Arg> args;
    // The day bounds are appended to args before the query text is built, so their order matches
    // the "?" marks that entreLesJours puts into the condition. Only contracts flagged
    // c_effectue=1 are read.
    regles::ajouteLesJours(args, debut, fin);
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT c_debut_contrat, c_nbre_heures FROM contrats WHERE (c_effectue=1) AND %1;")
            .arg(regles::entreLesJours("c_debut_contrat")));
    query.bindAll(args);
    while (query.next())
        contrats.append({regles::jour(query.columnText(0)), query.columnInt(1)});
    return contrats;
}

// True only for a valid date in that month of that year, so an invalid opening day or today never
// narrows a month.
bool memeMois(const QDate &date, int mois, int annee)
{
    return date.isValid() && date.month() == mois && date.year() == annee;
}

// Floor of a / b for b > 0, exact on integers.
int divisionParDefaut(qint64 a, qint64 b)
{
    // C++ integer division truncates toward zero, so for a negative a with a remainder the
    // quotient is lowered by one. For example a=-7, b=2 gives -3, then -4; a=7, b=2 stays 3.
    qint64 q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return int(q);
}

struct Dossier {
    QString emploi;
    QDate ouverture;
};

// The user's job and the opening day of the current rights, read once per call. An opening text
// that does not parse gives an invalid date, which then matches no month.
Dossier litLeDossier(const sql::Connection &db)
{
    return {lookups::emploiUtilisateur(db), regles::jour(lookups::dateOuvertureDroitsTexte(db))};
}

// Hours of the performed contracts of a month, with the day condition: from
// the opening day in the opening's month, up to today in the current month.
int heuresDuMois(const QList<ContratEffectue> &contrats, int mois, int annee, const Dossier &dossier,
                 const QDate &aujourdhui)
{
    // 31 fits every month length, so the upper bound only bites in the current month. Because of
    // the else, a month holding both the opening and today is bounded only from the opening day.
    int premier = 1;
    int dernier = 31;
    if (memeMois(dossier.ouverture, mois, annee))
        premier = dossier.ouverture.day();
    else if (memeMois(aujourdhui, mois, annee))
        dernier = aujourdhui.day();
    int heures = 0;
    for (const ContratEffectue &contrat : contrats) {
        if (memeMois(contrat.debut, mois, annee) && contrat.debut.day() >= premier && contrat.debut.day() <= dernier)
            heures += contrat.heures;
    }
    return heures;
}

// Days of the month, less the days before the opening, the days after today and the worked days
// without allowance. For example, a 30-day month opened on the 10th, with today the 20th and 40
// hours for the first profession, gives 30 - 9 - 10 - 5 = 6.
int joursIndemnisesDuMois(int mois, int annee, int heures, const Dossier &dossier, const QDate &aujourdhui)
{
    const int jours = Functions::joursDansLeMois(mois, annee);
    const int avant = memeMois(dossier.ouverture, mois, annee) ? dossier.ouverture.day() - 1 : 0;
    const int apres = memeMois(aujourdhui, mois, annee) ? jours - aujourdhui.day() : 0;
    // Worked hours turn into days without allowance: hours / 10 x 1.3 for a
    // performer, hours / 8 x 1.4 for a worker or technician, in whole days.
    int nonIndemnises = 0;
    // Only the first three entries of Functions::professions() give days without allowance; any
    // other job gives none. For the first, 40 hours give 520 / 100 = 5 days; for the second or
    // third, 80 hours give 560 / 40 = 14 days.
    const QStringList professions = Functions::professions();
    if (dossier.emploi == professions.value(0))
        nonIndemnises = divisionParDefaut(qint64(heures) * 13, 100);
    else if (dossier.emploi == professions.value(1) || dossier.emploi == professions.value(2))
        nonIndemnises = divisionParDefaut(qint64(heures) * 7, 40);
    return jours - avant - apres - nonIndemnises;
}

// Each public call opens its own connection to the file at path and drops it on return.
sql::Connection lecture(const QString &path) { return sql::Connection(path, sql::OpenMode::ReadWrite); }

} // namespace

namespace regles {

int nombreJoursIndemnisesDansLeMois(int mois, int annee, const QString &path)
{
    return nombreJoursIndemnisesDansLeMois(mois, annee, path, QDate::currentDate());
}

int nombreJoursIndemnisesDansLeMois(int mois, int annee, const QString &path, const QDate &aujourdhui)
{
    // A month or year that makes no valid date returns 0 before the file is opened.
    const QDate premierJour(annee, mois, 1);
    if (!premierJour.isValid())
        return 0;
    const sql::Connection db = lecture(path);
    const Dossier dossier = litLeDossier(db);
    const QList<ContratEffectue> contrats =
        contratsEffectues(db, premierJour, premierJour.addDays(premierJour.daysInMonth() - 1));
    return joursIndemnisesDuMois(mois, annee, heuresDuMois(contrats, mois, annee, dossier, aujourdhui), dossier,
                                 aujourdhui);
}

JoursIndemnises nombreJoursIndemnisesFromStartToNowFromFile(const QString &path)
{
    return nombreJoursIndemnisesFromStartToNowFromFile(path, QDate::currentDate());
}

JoursIndemnises nombreJoursIndemnisesFromStartToNowFromFile(const QString &path, const QDate &aujourdhui)
{
    JoursIndemnises resultat;
    const sql::Connection db = lecture(path);
    const Dossier dossier = litLeDossier(db);
    const QDate ouverture = dossier.ouverture;
    // Without a valid opening day or today, the result keeps 0 days and an invalid end of rights.
    if (!ouverture.isValid() || !aujourdhui.isValid())
        return resultat;
    // Rights opened on or after bascule2016 last 365 days; earlier ones take their length from
    // Functions::nombreJoursARE().
    const bool regles2016 = ouverture >= regles::bascule2016();
    const int droits = regles2016 ? 365 : Functions::nombreJoursARE();
    // When the rights open after today, no day is counted yet, and the end is the opening day plus
    // the length of the rights.
    if (ouverture > aujourdhui) {
        resultat.finDeDroits = ouverture.addDays(droits);
        return resultat;
    }

    // Whole months from the opening to today: the current month is walked
    // only when they reach it.
    int moisEntiers = (aujourdhui.year() - ouverture.year()) * 12 + (aujourdhui.month() - ouverture.month());
    // For example, an opening on the 15th and today on the 10th, two months later, give 2 - 1 = 1,
    // so k walks the opening month and the next one.
    if (aujourdhui.day() < ouverture.day())
        --moisEntiers;

    const QDate premierMois(ouverture.year(), ouverture.month(), 1);
    const QDate dernierMois = premierMois.addMonths(moisEntiers);
    // One query reads every performed contract from the first day of the opening month to the last
    // day of the last month walked.
    const QList<ContratEffectue> contrats =
        contratsEffectues(db, premierMois, dernierMois.addDays(dernierMois.daysInMonth() - 1));

    int total = 0;
    for (int k = 0; k <= moisEntiers; ++k) {
        const QDate mois = premierMois.addMonths(k);
        const int m = mois.month();
        const int a = mois.year();
        // A month with at least one performed contract goes through the hour formula. A month
        // without any counts calendar days.
        bool avecContrats = false;
        for (const ContratEffectue &contrat : contrats) {
            if (memeMois(contrat.debut, m, a)) {
                avecContrats = true;
                break;
            }
        }
        if (avecContrats) {
            total += joursIndemnisesDuMois(m, a, heuresDuMois(contrats, m, a, dossier, aujourdhui), dossier,
                                           aujourdhui);
        } else {
            // The opening day itself is not counted, nor the days after today:
            // both when the rights opened in the current month.
            total += mois.daysInMonth();
            if (memeMois(ouverture, m, a))
                total -= ouverture.day();
            if (memeMois(aujourdhui, m, a))
                total -= mois.daysInMonth() - aujourdhui.day();
        }
        // Once the rights are used up, the end is moved back from the last day of the month by the
        // surplus. For example, with 365 rights and 370 days counted in a 31-day month, the end
        // falls on the 26th.
        if (total >= droits) {
            resultat.finDeDroits = mois.addDays(mois.daysInMonth() - 1).addDays(droits - total);
            break;
        }
        // A provisional end, rewritten each month: under the 2016 rules it stays fixed at the
        // opening day plus the rights; otherwise it is today plus the days still due.
        resultat.finDeDroits = regles2016 ? ouverture.addDays(droits) : aujourdhui.addDays(droits - total);
    }
    resultat.jours = total;
    // The total is printed only in debug mode.
    if (Functions::debug())
        qInfo().noquote() << QStringLiteral("Nombre de jours indemnisés = %1").arg(total);
    return resultat;
}

QDate dateDeFinDeDroitsFromFile(const QString &path)
{
    return nombreJoursIndemnisesFromStartToNowFromFile(path).finDeDroits;
}

// ---------------------------------------------------------------- Compensated days of a run of months

QList<int> nombreJoursIndemnisesParMois(const QDate &premier, const QDate &dernier, const QString &path,
                                        const QDate &aujourdhui)
{
    QList<int> jours;
    // Invalid or reversed bounds give an empty list without opening the file.
    if (!premier.isValid() || !dernier.isValid() || dernier < premier)
        return jours;
    const QDate debut(premier.year(), premier.month(), 1);
    const QDate fin(dernier.year(), dernier.month(), 1);
    const sql::Connection db = lecture(path);
    const Dossier dossier = litLeDossier(db);
    const QList<ContratEffectue> contrats = contratsEffectues(db, debut, fin.addDays(fin.daysInMonth() - 1));
    // Months are walked from their first day, so addMonths(1) never clips a day and the loop ends
    // on the month of `dernier`.
    for (QDate mois = debut; mois <= fin; mois = mois.addMonths(1)) {
        jours.append(joursIndemnisesDuMois(mois.month(), mois.year(),
                                           heuresDuMois(contrats, mois.month(), mois.year(), dossier, aujourdhui),
                                           dossier, aujourdhui));
    }
    return jours;
}

} // namespace regles
