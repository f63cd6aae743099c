// tramelo-devtool simulate PATH --from YYYY-MM-DD --to YYYY-MM-DD [--contracts all|done|planned]
//                          [--date YYYY-MM-DD] [--securite-sociale] [--transitoire]
// A simulation over a window of dates, run and shown as the screen runs it; the
// dossier is only read (the screen also remembers the window in it).
#include "SortieRegles.h"

namespace {

// Shared by the usage message and the registration, so both always show the same text.
const char *usage = "PATH --from YYYY-MM-DD --to YYYY-MM-DD [--contracts all|done|planned] [--date YYYY-MM-DD] "
                    "[--securite-sociale] [--transitoire]";

// Every argument is checked before the dossier is opened. Exits 2 on wrong arguments and 1 when
// the dossier does not open or the run finds no file; otherwise it exits 0.
int run(const devtool::Options &options)
{
    ReglagesPoleEmploi reglages;
    reglages.periodFrom = devtool::dateOption(options, QStringLiteral("from"));
    reglages.periodTo = devtool::dateOption(options, QStringLiteral("to"));
    // Without --date the day is today. A --date that does not read gives an invalid date, which
    // makes the arguments invalid.
    reglages.aujourdhui = devtool::dateOption(options, QStringLiteral("date"), QDate::currentDate());
    const QString contrats = options.value(QStringLiteral("contracts"), QStringLiteral("all"));
    // valide gathers every check: one path and three valid dates. An unknown --contracts word also
    // sets it false, and a missing one counts as "all".
    bool valide = options.positional.size() == 1 && reglages.periodFrom.isValid() && reglages.periodTo.isValid()
                  && reglages.aujourdhui.isValid();
    if (contrats == QStringLiteral("all"))
        reglages.contracts = TriContrats::Tous;
    else if (contrats == QStringLiteral("done"))
        reglages.contracts = TriContrats::Effectues;
    else if (contrats == QStringLiteral("planned"))
        reglages.contracts = TriContrats::NonEffectues;
    else
        valide = false;
    if (!valide) {
        devtool::err() << "usage: tramelo-devtool simulate " << usage << "\n";
        return 2;
    }
    // The dossier is opened only to check that it opens; the connection is dropped, and the
    // simulation gets the path instead.
    if (!devtool::ouvreDossier(options.positional.first()))
        return 1;
    reglages.file = options.positional.first();
    // Unlike the screen, the run does not store its window in the dossier, so the dossier is only
    // read.
    reglages.retientFenetre = false;
    reglages.securiteSociale = options.has(QStringLiteral("securite-sociale"));
    reglages.allocationTransitoire = options.has(QStringLiteral("transitoire"));
    EcranPoleEmploi ecran;
    const RunPoleEmploi resultat = PoleEmploiRuns::lanceSimulation(reglages, ecran);
    devtool::imprimeEcran(resultat, ecran);
    // Only AucunFichier fails. Every other outcome, AucunContrat included, prints the screen and
    // exits 0.
    return resultat == RunPoleEmploi::AucunFichier ? 1 : 0;
}

// main checks --from and --to as the screen's "Du" and "au" fields, and --date under its own
// option name.
const devtool::Registration registration(
    {.name = QStringLiteral("simulate"),
     .usage = QString::fromLatin1(usage),
     .run = run,
     .acces = devtool::LitUnDossier,
     .valeurs = {QStringLiteral("contracts")},
     .drapeaux = {QStringLiteral("securite-sociale"), QStringLiteral("transitoire")},
     .jours = {{QStringLiteral("from"), QStringLiteral("Du")}, {QStringLiteral("to"), QStringLiteral("au")},
               {QStringLiteral("date")}}});

} // namespace
