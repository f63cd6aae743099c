// tramelo-devtool analyse PATH [--date YYYY-MM-DD] [--securite-sociale]
// The analysis of the rights in progress, as on the day given (today by default).
#include "SortieRegles.h"

namespace {

// Needs exactly one path and a readable --date, which defaults to today. It opens the dossier,
// runs the analyses, which fill ecran, and prints the result with the screen.
int run(const devtool::Options &options)
{
    ReglagesPoleEmploi reglages;
    reglages.aujourdhui = devtool::dateOption(options, QStringLiteral("date"), QDate::currentDate());
    if (options.positional.size() != 1 || !reglages.aujourdhui.isValid()) {
        devtool::err() << "usage: tramelo-devtool analyse PATH [--date YYYY-MM-DD] [--securite-sociale]\n";
        return 2;
    }
    if (!devtool::ouvreDossier(options.positional.first()))
        return 1;
    // Set only after ouvreDossier has succeeded on the same path.
    reglages.file = options.positional.first();
    reglages.securiteSociale = options.has(QStringLiteral("securite-sociale"));
    EcranPoleEmploi ecran;
    const RunPoleEmploi resultat = PoleEmploiRuns::analyses(reglages, ecran);
    devtool::imprimeEcran(resultat, ecran);
    // Only AucunFichier gives exit 1. Every other result exits 0 after printing.
    return resultat == RunPoleEmploi::AucunFichier ? 1 : 0;
}

// Declares read access to one dossier, the --securite-sociale flag and --date as a day.
const devtool::Registration registration({.name = QStringLiteral("analyse"),
                                          .usage = QStringLiteral("PATH [--date YYYY-MM-DD] [--securite-sociale]"),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .drapeaux = {QStringLiteral("securite-sociale")},
                                          .jours = {{QStringLiteral("date")}}});

} // namespace
