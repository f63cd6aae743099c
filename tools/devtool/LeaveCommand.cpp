// tramelo-devtool leave DOSSIER [--today YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD]
// The paid-leave estimate of the leave year holding the day (today by
// default) or of the dates given: the counted contracts, then the grid.
#include "Devtool.h"
#include "SortieRegles.h"

#include "base/Functions.h"
#include "protection/CongesSpectacles.h"

namespace {

const char *usage = "DOSSIER [--today YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD]";

// Today falls back to the current date; periode is true as soon as either --from or --to is given,
// even when only one of them is.
int run(const devtool::Options &options)
{
    const QDate aujourdhui = devtool::dateOption(options, QStringLiteral("today"), QDate::currentDate());
    const bool periode = options.has(QStringLiteral("from")) || options.has(QStringLiteral("to"));
    const QDate du = devtool::dateOption(options, QStringLiteral("from"));
    const QDate au = devtool::dateOption(options, QStringLiteral("to"));
    // Refuses an invalid today, a period with a missing or bad date, and a period combined with
    // --today; for example, --from 2024-04-01 alone leaves au invalid and exits 2.
    if (options.positional.size() != 1 || !aujourdhui.isValid()
        || (periode && (!du.isValid() || !au.isValid() || options.has(QStringLiteral("today"))))) {
        devtool::err() << "usage: tramelo-devtool leave " << usage << "\n";
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;
    // "PERIODE" uses du and au, and "COMPLET" uses the leave year holding aujourdhui; du and au
    // are passed in both cases, and they are invalid dates when no period was given.
    const conges::Estimation estimation = conges::congesSpectacles(
        path, periode ? QStringLiteral("PERIODE") : QStringLiteral("COMPLET"), du, au, aujourdhui);
    // One line per counted contract; the stored SQLite dates are converted to ISO so they match
    // the grid's Du and Au lines.
    for (const QVariantMap &ligne : estimation.contrats) {
        devtool::out() << "contrat\t"
                       << Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Du SQLite")).toString())
                              .toString(Qt::ISODate)
                       << '\t'
                       << Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Au SQLite")).toString())
                              .toString(Qt::ISODate)
                       << '\t' << devtool::champ(ligne.value(QStringLiteral("Enseigne")).toString()) << '\t'
                       << ligne.value(QStringLiteral("Jours")).toInt() << '\t'
                       << devtool::amount(ligne.value(QStringLiteral("Salaire brut")).toDouble()) << '\n';
    }
    const auto jour = [](const QDate &date) { return date.toString(Qt::ISODate); };
    // When calculee is false, every grid label is still printed with an empty value, so the grid
    // always has seven lines after the contracts.
    const bool f = estimation.calculee;
    devtool::out() << "Du\t" << (f ? jour(estimation.periode.du) : QString()) << '\n'
                   << "Au\t" << (f ? jour(estimation.periode.au) : QString()) << '\n'
                   << "Salaires bruts\t" << (f ? devtool::amount(estimation.brutTotal) : QString()) << '\n'
                   << "Journées retenues\t" << (f ? QString::number(estimation.joursRetenus) : QString()) << '\n'
                   << "Journées acquises\t" << (f ? Functions::chiffres(estimation.joursAcquis, 0) : QString())
                   << '\n'
                   << "Indemnité brute\t" << (f ? devtool::amount(estimation.indemniteBrute) : QString()) << '\n'
                   << "Indemnité nette estimée\t" << (f ? devtool::amount(estimation.indemniteNette) : QString())
                   << '\n';
    return 0;
}

// All three date options are registered as days; the Du and au labels go with the period bounds.
const devtool::Registration
    registration({.name = QStringLiteral("leave"),
                  .usage = QString::fromLatin1(usage),
                  .run = run,
                  .acces = devtool::LitUnDossier,
                  .jours = {{QStringLiteral("today")}, {QStringLiteral("from"), QStringLiteral("Du")},
                            {QStringLiteral("to"), QStringLiteral("au")}}});

} // namespace
