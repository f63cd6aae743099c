// tramelo-devtool monthly-totals DOSSIER --year YYYY [--salaries 0|1|2] [--allowances 0|1] [--today YYYY-MM-DD]
// The twelve rows of the dashboard's monthly totals: salaries gross (0), net
// (1) or net to pay (2); allowances estimated (0) or received (1).
#include "Choix.h"
#include "SortieRegles.h"
#include "SortieTableauDeBord.h"

#include "unemployment/CumulsRevenus.h"

namespace {

const char *usage = "DOSSIER --year YYYY [--salaries 0|1|2] [--allowances 0|1] [--today YYYY-MM-DD]";

// Returns 2 for a malformed command line or a refused option, 1 when the dossier cannot be opened,
// and 0 after printing a header and one tab-separated row per month.
int run(const devtool::Options &options)
{
    // --today defaults to the current date; a text that does not parse leaves an invalid date,
    // which the check below answers with the usage and exit code 2.
    const QDate aujourdhui = devtool::dateOption(options, QStringLiteral("today"), QDate::currentDate());
    if (options.positional.size() != 1 || !aujourdhui.isValid()) {
        devtool::err() << "usage: tramelo-devtool monthly-totals " << usage << '\n';
        return 2;
    }
    // The year, and the segments of the two controls beside it.
    int annee = aujourdhui.year();
    // Without --salaries or --allowances, gross salaries and estimated allowances are used, the
    // segments numbered 0 in the usage.
    int salaires = CumulsRevenus::Bruts;
    int allocations = CumulsRevenus::Estimees;
    // The year defaults to that of --today. The braced list is built before the loop starts, so
    // all three readers run; the first non-empty refusal, in the order year, salaries, allowances,
    // is the one reported.
    for (const devtool::Refus &refus :
         {devtool::litAnnee(options, &annee),
          devtool::litChoix(options, QStringLiteral("salaries"), QStringLiteral("Salaires"),
                            devtool::choixNumerotes(CumulsRevenus::titresDesSalaires(), 0), &salaires),
          devtool::litChoix(options, QStringLiteral("allowances"), QStringLiteral("Allocations"),
                            devtool::choixNumerotes(CumulsRevenus::titresDesAllocations(), 0), &allocations)})
        if (refus)
            return devtool::refuse(refus, QStringLiteral("monthly-totals"), QString::fromLatin1(usage));
    const QString path = options.positional.first();
    // The dossier is examined and its lock checked before anything reads it; the connection
    // returned is dropped, since the totals are read from the path.
    if (!devtool::ouvreDossier(path))
        return 1;

    // The header's nine columns match, in order, the nine fields written for each row.
    devtool::out() << "mois\theures\tannexes\tallocations\tae-achat-revente\tae-bic\tae-bnc\tae-charges\ttotal\n";
    for (const CumulMensuel &row : CumulsRevenus::cumulsDesMontantsParMois(path, annee, salaires, allocations)) {
        // An absent annexes amount is printed as 0, while the hours are printed as they come.
        devtool::out() << row.mois << '\t' << row.heuresAnnexes << '\t' << devtool::amount(row.annexes.value_or(0))
                       << '\t' << devtool::amount(row.allocations) << '\t' << devtool::amount(row.aeAchatRevente)
                       << '\t' << devtool::amount(row.aeBIC) << '\t' << devtool::amount(row.aeBNC) << '\t'
                       << devtool::amount(row.aeCharges) << '\t' << devtool::amount(row.total) << '\n';
    }
    return 0;
}

// The command reads one dossier; year, salaries and allowances take a value, and today takes a
// date.
const devtool::Registration registration(
    {.name = QStringLiteral("monthly-totals"),
     .usage = QString::fromLatin1(usage),
     .run = run,
     .acces = devtool::LitUnDossier,
     .valeurs = {QStringLiteral("year"), QStringLiteral("salaries"), QStringLiteral("allowances")},
     .jours = {{QStringLiteral("today")}}});

} // namespace
