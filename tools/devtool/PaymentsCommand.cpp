// tramelo-devtool payments DOSSIER --mode tous|periode_reference|annee|periode
//                          [--from YYYY-MM-DD --to YYYY-MM-DD] [--today YYYY-MM-DD]
// The allowances received of a span, in the order of the history window, then their total.
#include "SortieRegles.h"
#include "SortieTableauDeBord.h"

#include "unemployment/PoleEmploiVersements.h"

namespace {

int run(const devtool::Options &options)
{
    const QString usage = QStringLiteral("usage: tramelo-devtool payments DOSSIER --mode tous|periode_reference|annee|"
                                         "periode [--from YYYY-MM-DD --to YYYY-MM-DD] [--today YYYY-MM-DD]\n");
    // An absent or unknown --mode gives no value and is answered with the usage.
    const std::optional<PoleEmploiVersements::Mode> mode =
        PoleEmploiVersements::modeDepuisTexte(options.value(QStringLiteral("mode")));
    const QDate aujourdhui = devtool::dateOption(options, QStringLiteral("today"), QDate::currentDate());
    // --from and --to default to invalid dates; only the periode mode requires both to be valid,
    // and other modes receive them as they are.
    const QDate du = devtool::dateOption(options, QStringLiteral("from"));
    const QDate au = devtool::dateOption(options, QStringLiteral("to"));
    // The optional compares equal only when it holds Periode, so no mode gives false.
    const bool periode = mode == PoleEmploiVersements::Mode::Periode;
    if (options.positional.size() != 1 || !mode || !aujourdhui.isValid() || (periode && (!du.isValid() || !au.isValid()))) {
        devtool::err() << usage;
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;

    PoleEmploiVersements versements(path);
    // --today is passed on before the listing, so the listing is built with that day.
    versements.setAujourdhui(aujourdhui);
    for (const QVariantMap &row : versements.listeLesVersementsDu(du, au, mode)) {
        // A row missing Date or Montant gives an empty text or 0.0, as QVariantMap returns an
        // invalid value for an absent key.
        devtool::out() << devtool::dateIso(row.value(QStringLiteral("Date")).toString()) << '\t'
                       << devtool::amount(row.value(QStringLiteral("Montant")).toDouble()) << '\n';
    }
    // The total is asked of the same object after the listing.
    devtool::out() << "total\t" << devtool::amount(versements.cumulAssedic()) << '\n';
    return 0;
}

const devtool::Registration registration(
    {.name = QStringLiteral("payments"),
     .usage = QStringLiteral("DOSSIER --mode tous|periode_reference|annee|periode [--from YYYY-MM-DD --to YYYY-MM-DD] "
                             "[--today YYYY-MM-DD]"),
     .run = run,
     .acces = devtool::LitUnDossier,
     .valeurs = {QStringLiteral("mode")},
     .jours = {{QStringLiteral("from"), QStringLiteral("Du")}, {QStringLiteral("to"), QStringLiteral("au")},
               {QStringLiteral("today")}}});

} // namespace
