// tramelo-devtool example PATH [--choice 0|1|2] [--password-stdin]
// The start assistant's example dossier (0 artist only, 1 technician only, 2
// both), locked with the password given (see devtool::MotsDePasse).
#include "Choix.h"

#include "datafile/Fichiers.h"

namespace {

// Writes a new dossier instead of reading one: the registration gives no LitUnDossier access, and
// ouvreDossier is never called.
int run(const devtool::Options &options)
{
    if (options.positional.size() != 1) {
        devtool::err() << "usage: tramelo-devtool example PATH [--choice 0|1|2]\n";
        return 2;
    }
    // A profile of the start assistant's pop-up.
    int choice = 0;
    // The profiles are numbered from 0, so --choice 2 picks the third profile; a refused value
    // goes through refuse with this command's name and usage.
    if (const devtool::Refus refus =
            devtool::litChoix(options, QStringLiteral("choice"), QStringLiteral("Profil"),
                              devtool::choixNumerotes(Fichiers::profilsDExemple(), 0), &choice))
        return devtool::refuse(refus, QStringLiteral("example"), QStringLiteral("PATH [--choice 0|1|2]"));
    const QString path = options.positional.first();
    Fichiers fichiers;
    // The lock is set before demoV4 so that the file is written locked; with no password given, it
    // is written unlocked.
    if (const std::optional<QString> &motDePasse = devtool::motDePasseDuDossier())
        fichiers.verrouilleAvec(*motDePasse);
    const Fichiers::Resultat result = fichiers.demoV4(choice, path);
    if (!result) {
        devtool::err() << devtool::messageAvecNoms(result.message, {path}) << "\n";
        return 1;
    }
    // Only reached after demoV4 succeeded, so a failed write never reports a file as written.
    devtool::fichierEcrit(path);
    devtool::out() << "file\t" << devtool::nom(path) << "\n";
    // Row counts for three tables come from result.lignes; a table the map lacks prints the map's
    // default value.
    for (const char *table : {"contrats", "employeurs", "frais"})
        devtool::out() << table << "\t" << result.lignes.value(QString::fromLatin1(table)) << "\n";
    return 0;
}

const devtool::Registration registration({.name = QStringLiteral("example"),
                                          .usage = QStringLiteral("PATH [--choice 0|1|2]"),
                                          .run = run,
                                          .motsDePasse = devtool::DuDossier,
                                          .valeurs = {QStringLiteral("choice")}});

} // namespace
