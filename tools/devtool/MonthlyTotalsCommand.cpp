// tramelo-devtool monthly-totals DOSSIER --year YYYY [--salaries 0|1|2] [--allowances 0|1] [--today YYYY-MM-DD]
// The twelve rows of the dashboard's monthly totals: salaries gross (0), net
// (1) or net to pay (2); allowances estimated (0) or received (1).
#include "SortieRegles.h"
#include "SortieTableauDeBord.h"

#include "unemployment/CumulsRevenus.h"

namespace {

int run(const devtool::Options &options)
{
    const QString usage = QStringLiteral("usage: tramelo-devtool monthly-totals DOSSIER --year YYYY [--salaries 0|1|2] "
                                         "[--allowances 0|1] [--today YYYY-MM-DD]\n");
    const QDate aujourdhui = devtool::dateOption(options, QStringLiteral("today"), QDate::currentDate());
    bool anneeOk = true;
    bool salairesOk = true;
    bool allocationsOk = true;
    const int annee = options.has(QStringLiteral("year")) ? options.value(QStringLiteral("year")).toInt(&anneeOk)
                                                            : aujourdhui.year();
    const int salaires = options.value(QStringLiteral("salaries"), QStringLiteral("0")).toInt(&salairesOk);
    const int allocations = options.value(QStringLiteral("allowances"), QStringLiteral("0")).toInt(&allocationsOk);
    if (options.positional.size() != 1 || !aujourdhui.isValid() || !anneeOk || annee < 1900 || annee > 9999 ||
        !salairesOk || salaires < 0 || salaires > 2 || !allocationsOk || allocations < 0 || allocations > 1) {
        devtool::err() << usage;
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;

    devtool::out() << "mois\theures\tannexes\tallocations\tae-achat-revente\tae-bic\tae-bnc\tae-charges\ttotal\n";
    for (const CumulMensuel &row : CumulsRevenus::cumulsDesMontantsParMois(path, annee, salaires, allocations)) {
        devtool::out() << row.mois << '\t' << row.heuresAnnexes << '\t' << devtool::amount(row.annexes.value_or(0))
                       << '\t' << devtool::amount(row.allocations) << '\t' << devtool::amount(row.aeAchatRevente)
                       << '\t' << devtool::amount(row.aeBIC) << '\t' << devtool::amount(row.aeBNC) << '\t'
                       << devtool::amount(row.aeCharges) << '\t' << devtool::amount(row.total) << '\n';
    }
    return 0;
}

const devtool::Registration registration(
    {.name = QStringLiteral("monthly-totals"),
     .usage = QStringLiteral("DOSSIER --year YYYY [--salaries 0|1|2] [--allowances 0|1] [--today YYYY-MM-DD]"),
     .run = run,
     .acces = devtool::LitUnDossier,
     .valeurs = {QStringLiteral("year"), QStringLiteral("salaries"), QStringLiteral("allowances")},
     .jours = {{QStringLiteral("today")}}});

} // namespace
