/*
 * Builds the twelve monthly income rows of one year from the dossier database. Done contracts are
 * summed by start month. The allowance then comes either from the payments received or from
 * estimation, which charges the daily rate on the days left after the previous month's hours. Each
 * month copies one shared self-employed profile, sets its three turnovers and floors the
 * contributions computed. Months are matched through their "yyyy-MM" key, the same text the
 * queries cut from stored dates with substr(…, 1, 7).
 */
#include "unemployment/CumulsRevenus.h"

#include "base/Functions.h"
#include "base/Lookups.h"
#include "base/Sqlite.h"
#include "rules/FiltreContrats.h"
#include "rules/RVTMAutoEntrepreneur.h"

#include <QDate>
#include <QHash>

#include <cmath>

namespace {

// Map keys come from UTF-8 literals so accented identifiers such as "Allocations Pôle Emploi" keep
// their characters.
QString cle(const char *text) { return QString::fromUtf8(text); }

// "yyyy-MM" of a month.
QString moisCle(int annee, int mois) { return QDate(annee, mois, 1).toString(QStringLiteral("yyyy-MM")); }

// A month without contracts reads as all zeros, since QHash::value returns a default-constructed
// value.
struct SommesDuMois {
    double heures = 0;
    double bruts = 0;
    double nets = 0;
    double netsAPayer = 0;
    double ae100 = 0;
    double ae101 = 0;
    double ae102 = 0;
};

// The contracts done of the year, by month of their start day. The turnover
// of the self-employed kinds 100 to 102 has columns of its own, so it is kept
// out of the salaries and hours; kind 103 has none and stays in them.
QHash<QString, SommesDuMois> sommesDesContrats(const sql::Connection &db, int annee)
{
    QHash<QString, SommesDuMois> sommes;
    std::vector<sql::Arg> args;
    // Year bounds are bound as arguments and matched by the condition built for c_debut_contrat
    // below.
    regles::ajouteLesJours(args, QDate(annee, 1, 1), QDate(annee, 12, 31));
    sql::Statement query = db.prepare(
        QStringLiteral(
            "SELECT substr(c_debut_contrat, 1, 7) AS mois, "
            "SUM(CASE WHEN COALESCE(c_type, 0) IN (100, 101, 102) THEN 0 ELSE c_nbre_heures END), "
            "SUM(CASE WHEN COALESCE(c_type, 0) IN (100, 101, 102) THEN 0 ELSE c_salaire_brut END), "
            "SUM(CASE WHEN COALESCE(c_type, 0) IN (100, 101, 102) THEN 0 ELSE c_salaire_net END), "
            "SUM(CASE WHEN COALESCE(c_type, 0) IN (100, 101, 102) THEN 0 ELSE c_salaire_net_a_payer END), "
            "SUM(CASE WHEN c_type = 100 THEN c_salaire_brut ELSE 0 END), "
            "SUM(CASE WHEN c_type = 101 THEN c_salaire_brut ELSE 0 END), "
            "SUM(CASE WHEN c_type = 102 THEN c_salaire_brut ELSE 0 END) "
            "FROM contrats WHERE c_effectue = 1 AND %1 GROUP BY mois;")
            .arg(regles::entreLesJours("c_debut_contrat")));
    query.bindAll(args);
    while (query.next()) {
        // The month text cut from the start date is the key that moisCle rebuilds later; a month
        // without rows is absent.
        SommesDuMois &s = sommes[query.columnText(0)];
        s.heures = query.columnDouble(1);
        s.bruts = query.columnDouble(2);
        s.nets = query.columnDouble(3);
        s.netsAPayer = query.columnDouble(4);
        s.ae100 = query.columnDouble(5);
        s.ae101 = query.columnDouble(6);
        s.ae102 = query.columnDouble(7);
    }
    return sommes;
}

// Hours of the contracts done with a known deduction, by month, from December
// of the year before to November: the hours each month's estimate reads.
QHash<QString, double> heuresPourEstimation(const sql::Connection &db, int annee)
{
    QHash<QString, double> heures;
    std::vector<sql::Arg> args;
    // Starts a month early because each month's estimate reads the previous month's hours:
    // December of the year before feeds January, November feeds December.
    regles::ajouteLesJours(args, QDate(annee - 1, 12, 1), QDate(annee, 11, 30));
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT substr(c_debut_contrat, 1, 7) AS mois, SUM(c_nbre_heures) FROM contrats "
                                  "JOIN abattements ON c_abattement = a_id WHERE c_effectue = 1 AND %1 GROUP BY mois;")
                       .arg(regles::entreLesJours("c_debut_contrat")));
    query.bindAll(args);
    while (query.next())
        heures.insert(query.columnText(0), query.columnDouble(1));
    return heures;
}

QHash<QString, double> versementsRecus(const sql::Connection &db, int annee)
{
    QHash<QString, double> montants;
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, QDate(annee, 1, 1), QDate(annee, 12, 31));
    // Payments received, summed by the month of ah_date.
    sql::Statement query = db.prepare(QStringLiteral("SELECT substr(ah_date, 1, 7) AS mois, SUM(ah_montant) FROM "
                                                     "assedichistorique WHERE %1 GROUP BY mois;")
                                          .arg(regles::entreLesJours("ah_date")));
    query.bindAll(args);
    while (query.next())
        montants.insert(query.columnText(0), query.columnDouble(1));
    return montants;
}

} // namespace

QVariantMap CumulMensuel::toMap() const
{
    QVariantMap row{{cle("Mois"), mois},
                    {cle("Heures Annexes"), heuresAnnexes},
                    {cle("Allocations Pôle Emploi"), allocations},
                    {cle("AE - Achat Revente"), aeAchatRevente},
                    {cle("AE - BIC"), aeBIC},
                    {cle("AE - BNC"), aeBNC},
                    {cle("AE - Charges"), aeCharges},
                    {cle("Total"), total}};
    // Without a salary segment the "Annexes" key is left out entirely rather than stored as zero.
    if (annexes)
        row.insert(cle("Annexes"), *annexes);
    return row;
}

int CumulsRevenus::joursNonIndemnises(double heures, const QString &emploi)
{
    // Example: 100 hours give 13 days for the first job of the list (100 x 1.3 / 10) and 17.5,
    // floored to 17, for any other (100 x 1.4 / 8).
    const double x = emploi == Functions::professions().value(0) ? heures * 1.3 / 10 : heures * 1.4 / 8;
    // Read back from its two-decimal form first: 62.99999999999999 is 63.00, so 63.
    return int(std::floor(QString::asprintf("%2.2f", x).toDouble()));
}

double CumulsRevenus::estimation(double heuresDuMoisPrecedent, int jours, const QString &emploi, double tauxJournalier)
{
    const int d = joursNonIndemnises(heuresDuMoisPrecedent, emploi);
    // More unpaid days than the month has yields 0. Example: 31 days, 10 unpaid and a rate of 40
    // give 21 x 40 = 840.
    if (d > jours)
        return 0;
    return std::max(0.0, (jours - d) * tauxJournalier);
}

QStringList CumulsRevenus::titresDesSalaires()
{
    return {QStringLiteral("Bruts"), QStringLiteral("Nets"), QStringLiteral("Nets à payer")};
}

QStringList CumulsRevenus::titresDesAllocations() { return {QStringLiteral("Estimées"), QStringLiteral("Reçues")}; }

QList<CumulMensuel> CumulsRevenus::cumulsDesMontantsParMois(const QString &path, int annee, int segmentSalaires,
                                                            int segmentAllocations)
{
    QList<CumulMensuel> rows;
    // No rows without a file or for a year QDate cannot hold.
    if (path.isEmpty() || !QDate(annee, 1, 1).isValid())
        return rows;

    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    const QHash<QString, SommesDuMois> contrats = sommesDesContrats(db, annee);
    // Only one allowance source is loaded: received payments for Recues, otherwise the hours and
    // the daily rate for the estimate.
    const bool recues = segmentAllocations == Recues;
    const QHash<QString, double> versements = recues ? versementsRecus(db, annee) : QHash<QString, double>();
    const QHash<QString, double> heuresEstimation =
        recues ? QHash<QString, double>() : heuresPourEstimation(db, annee);
    const QString emploi = lookups::emploiUtilisateur(db);
    const double taux = recues ? 0.0 : Functions::retrouveTauxValideUtilisateurFromFile(path);

    // The profile's self-employed settings do not change from month to month.
    RVTMAutoEntrepreneur profil;
    profil.setIsPrelevementLiberatoire(Functions::isPrelevementLiberatoireFromFile(path));
    profil.setIsAlsace(Functions::isAlsaceWithFile(path));
    profil.setIsMoselle(Functions::isMoselleWithFile(path));
    profil.setIdCategoriePro(Functions::retrouveAECategorieProFromFile(path));
    profil.setIdActivite(Functions::retrouveAEActiviteFromFile(path));

    const QStringList noms = Functions::mois();
    for (int m = 1; m <= 12; ++m) {
        const QDate premier(annee, m, 1);
        const SommesDuMois s = contrats.value(moisCle(annee, m));
        CumulMensuel row;
        row.mois = noms.value(m - 1);
        // Truncated toward zero, so 7.5 hours show as 7.
        row.heuresAnnexes = int(s.heures);
        // A segment outside 0 to 2 matches no branch and leaves annexes empty.
        if (segmentSalaires == Bruts)
            row.annexes = s.bruts;
        else if (segmentSalaires == Nets)
            row.annexes = s.nets;
        else if (segmentSalaires == NetsAPayer)
            row.annexes = s.netsAPayer;

        if (recues) {
            row.allocations = versements.value(moisCle(annee, m));
        } else {
            // January reads December of the year before, which heuresPourEstimation already
            // loaded.
            const QDate precedent = premier.addMonths(-1);
            row.allocations = estimation(heuresEstimation.value(moisCle(precedent.year(), precedent.month())),
                                         premier.daysInMonth(), emploi, taux);
        }

        row.aeAchatRevente = s.ae100;
        row.aeBIC = s.ae101;
        row.aeBNC = s.ae102;
        RVTMAutoEntrepreneur calculateur = profil;
        calculateur.setCaVentesDeMarchandisesBIC(s.ae100);
        calculateur.setCaPrestationsDeServicesBIC(s.ae101);
        calculateur.setCaPrestationsDeServicesBNC(s.ae102);
        calculateur.setAnnee(annee);
        // Contributions are floored to whole euros before they enter the total.
        row.aeCharges = std::floor(calculateur.calculeLesCharges());

        // Example: salaries 1000, allowance 840, turnovers 200, 0 and 0, contributions 25 give
        // 1000 + 840 + 200 - 25 = 2015.
        row.total = row.annexes.value_or(0.0) + row.allocations + row.aeAchatRevente + row.aeBIC + row.aeBNC -
                    row.aeCharges;
        rows.append(row);
    }
    return rows;
}
