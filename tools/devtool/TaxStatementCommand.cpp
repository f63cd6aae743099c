// tramelo-devtool tax-statement DOSSIER (--year Y | --from D --to D) [--round] [--prime-emploi] [--ae-only] [--today D]
// The yearly tax statement as the taxes screen computes it.
#include "Choix.h"
#include "SortieTaxes.h"

#include "base/Functions.h"
#include "base/Saisie.h"
#include "taxes/Fiscalite.h"

namespace {

// Shared by the usage message, the refusals of litAnnee, and the registration.
const char *usage =
    "DOSSIER (--year Y | --from YYYY-MM-DD --to YYYY-MM-DD) [--round] [--prime-emploi] [--ae-only] [--today YYYY-MM-DD]";

// Exits 2 on wrong arguments, 1 when a date or year is refused or the dossier does not open, and 0
// once the statement is printed.
int run(const devtool::Options &options)
{
    ReglagesFiscalite r;
    r.aujourdhui = devtool::isoOption(options, QStringLiteral("today"), QDate::currentDate());
    r.du = devtool::isoOption(options, QStringLiteral("from"));
    r.au = devtool::isoOption(options, QStringLiteral("to"));
    // Exactly one mode is allowed. --year together with --from gives two trues, no mode at all
    // gives two falses, and both cases print the usage.
    const bool parAnnee = options.has(QStringLiteral("year"));
    const bool parDates = options.has(QStringLiteral("from")) || options.has(QStringLiteral("to"));
    // In date mode both ends are needed: a lone --from leaves r.au invalid, which is a usage
    // error.
    if (options.positional.size() != 1 || parAnnee == parDates || !r.aujourdhui.isValid() ||
        (parDates && (!r.du.isValid() || !r.au.isValid()))) {
        devtool::err() << "usage: tramelo-devtool tax-statement " << usage << '\n';
        return 2;
    }
    // Only years and days the screen's date fields can hold: the pop-up offers
    // fewer years, but the statement of an older one stays computable.
    int annee = 0;
    // A refused year ends through devtool::refuse, with the command's name and usage.
    if (const devtool::Refus refus = devtool::litAnnee(options, &annee))
        return devtool::refuse(refus, QStringLiteral("tax-statement"), QString::fromLatin1(usage));
    // "Du" is checked first and "au" only when "Du" passes. Only the first refusal is printed, and
    // the exit code is 1.
    QString refus = parDates ? saisie::refusDeLaDate(QStringLiteral("Du"), r.du) : QString();
    if (refus.isEmpty() && parDates)
        refus = saisie::refusDeLaDate(QStringLiteral("au"), r.au);
    if (!refus.isEmpty()) {
        devtool::err() << refus << '\n';
        return 1;
    }
    const QString path = options.positional.first();
    // Opened only to check that it opens; Fiscalite is given the path.
    if (!devtool::ouvreDossier(path))
        return 1;
    // Year mode sets only annee. Date mode sets indexPeriode to 6 and uses r.du and r.au, which
    // were filled above.
    if (parAnnee)
        r.annee = annee;
    else
        r.indexPeriode = 6;
    r.arrondir = options.has(QStringLiteral("round"));
    r.primeEmploi = options.has(QStringLiteral("prime-emploi"));
    r.aeOnly = options.has(QStringLiteral("ae-only"));

    // declarationFiscale computes the whole statement; every getter below reads its results, so it
    // must be called first.
    Fiscalite f(path);
    f.declarationFiscale(r);
    QTextStream &out = devtool::out();
    // With --prime-emploi the hours line prints 0, whatever the dossier holds.
    out << "type\t" << f.typePeriode() << '\n'
        << "periode:Du\t" << devtool::iso(f.dateDebut()) << '\n'
        << "periode:Au\t" << devtool::iso(f.dateFin()) << '\n'
        << "recherche:Du\t" << devtool::iso(f.dateDebutDeRecherche()) << '\n'
        << "recherche:Au\t" << devtool::iso(f.dateFinDeRecherche()) << '\n'
        << "stats:Journées\t" << f.nombreCachets() << '\n'
        << "stats:Heures\t" << (r.primeEmploi ? 0 : f.nombreHeuresTotal()) << '\n'
        << "stats:Net Imp.\t" << devtool::amount(f.revenusNet()) << '\n'
        << "stats:Montant frais\t" << devtool::amount(f.totalFrais()) << '\n'
        << "stats:IJ Sécurité Sociale\t" << devtool::amount(f.totalIJ()) << '\n'
        << "stats:Pôle Emploi\t" << devtool::amount(f.cumulAssedic()) << '\n'
        << "stats:Congés Spectacles\t" << devtool::amount(f.cumulConges()) << '\n'
        << "stats:Dist. parcourue\t" << devtool::amount(f.totalKm()) << '\n';
    // Employer: hours, net pay, tax withheld at source.
    for (const QVariantMap &row : f.dataSourceTotaux())
        out << "employeur:" << devtool::champ(row.value(QStringLiteral("Employeurs")).toString()) << '\t'
            << devtool::integer(row.value(QStringLiteral("Heures")).toDouble()) << '\t'
            << devtool::amount(row.value(QStringLiteral("Montants")).toDouble()) << '\t'
            << devtool::amount(row.value(QStringLiteral("PAS")).toDouble()) << '\n';
    // Contract: start, end, employer, postcode, job, days, hours, taxable net pay.
    // Days and hours are printed from their numbers, as the totals count them.
    for (const QVariantMap &row : f.dataSource())
        out << "contrat\t"
            << devtool::iso(Functions::convertionDateSQLiteEnNSDate(row.value(QStringLiteral("Du SQLite")).toString()))
            << '\t' << devtool::iso(Functions::dateDepuisAffichage(row.value(QStringLiteral("Au")).toString())) << '\t'
            << devtool::champ(row.value(QStringLiteral("Enseigne")).toString()) << '\t'
            << devtool::champ(row.value(QStringLiteral("CP")).toString()) << '\t'
            << devtool::champ(row.value(QStringLiteral("Emploi")).toString()) << '\t'
            << devtool::integer(row.value(QStringLiteral("Jours")).toDouble()) << '\t'
            << devtool::integer(row.value(QStringLiteral("Heures")).toDouble()) << '\t'
            << devtool::amount(row.value(QStringLiteral("Net imposable")).toDouble()) << '\n';
    // Printed after the contract lines, then one line for each organisation with its amount.
    out << "maxNets\t" << devtool::amount(f.maxNets()) << '\n';
    for (const SommeOrganisme &organisme : f.droitsVoisins())
        out << "organisme:" << devtool::champ(organisme.nom) << '\t' << devtool::amount(organisme.montant) << '\n';
    // When the mileage scale for the year is missing, the line names that year instead of giving
    // an amount.
    out << "Frais réels (km)\t"
        << (f.baremeDisponible() ? devtool::amount(f.fraisReels())
                                 : QStringLiteral("Barème kilométrique %1 non disponible").arg(f.anneeDuBareme()))
        << '\n';
    // A failed write is not reported here: main checks the output after run returns.
    return 0;
}

// "year" takes a value. --from and --to are checked in main as the screen's "Du" and "au" fields,
// and --today under its own option name.
const devtool::Registration registration(
    {.name = QStringLiteral("tax-statement"),
     .usage = QString::fromLatin1(usage),
     .run = run,
     .acces = devtool::LitUnDossier,
     .valeurs = {QStringLiteral("year")},
     .drapeaux = {QStringLiteral("round"), QStringLiteral("prime-emploi"), QStringLiteral("ae-only")},
     .jours = {{QStringLiteral("from"), QStringLiteral("Du")}, {QStringLiteral("to"), QStringLiteral("au")},
               {QStringLiteral("today")}}});

} // namespace
