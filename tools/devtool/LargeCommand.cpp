// tramelo-devtool large PATH --years N [--today YYYY-MM-DD] [--seed S] [--password-stdin]
// A big, deterministic dossier for benchmarks, locked with the password given
// (see devtool::MotsDePasse).
#include "Devtool.h"

#include "datafile/LargeDossier.h"

#include <QElapsedTimer>

namespace {

// --years and --seed are optional; when one is absent, the default in LargeDossier::Options stays.
// valid collects every check, for example --years abc leaves ok false, so the command exits 2.
int run(const devtool::Options &options)
{
    LargeDossier::Options large;
    bool valid = options.positional.size() == 1;
    if (options.has(QStringLiteral("years"))) {
        bool ok = false;
        large.annees = options.value(QStringLiteral("years")).toInt(&ok);
        valid = valid && ok;
    }
    // A day main() took: one a date field takes.
    large.aujourdhui = options.jour(QStringLiteral("today"), large.aujourdhui);
    if (options.has(QStringLiteral("seed"))) {
        bool ok = false;
        large.graine = options.value(QStringLiteral("seed")).toULongLong(&ok);
        valid = valid && ok;
    }
    if (!valid) {
        devtool::err() << "usage: tramelo-devtool large PATH --years N [--today YYYY-MM-DD] [--seed S]\n";
        return 2;
    }
    // Passed as an optional, so an empty one makes cree write an unlocked dossier.
    large.motDePasse = devtool::motDePasseDuDossier();
    const QString path = options.positional.first();
    // The timer covers only cree, and its time goes to stderr, so stdout carries just the file
    // name and the table counts.
    QElapsedTimer timer;
    timer.start();
    const Fichiers::Resultat result = LargeDossier::cree(path, large);
    if (!result) {
        devtool::err() << devtool::messageAvecNoms(result.message, {path}) << "\n";
        return 1;
    }
    devtool::fichierEcrit(path);
    devtool::err() << "Dossier écrit en " << timer.elapsed() << " ms.\n";
    devtool::out() << "file\t" << devtool::nom(path) << "\n";
    // Ten tables are reported; a name missing from result.lignes prints the map's default value.
    for (const char *table : {"contrats", "employeurs", "frais", "contrats_frais", "periodes", "assedichistorique",
                              "congeshistorique", "fiscalitehistorique", "securitesociale", "droitsvoisins"})
        devtool::out() << table << "\t" << result.lignes.value(QString::fromLatin1(table)) << "\n";
    return 0;
}

const devtool::Registration
    registration({.name = QStringLiteral("large"),
                  .usage = QStringLiteral("PATH --years N [--today YYYY-MM-DD] [--seed S]"),
                  .run = run,
                  .motsDePasse = devtool::DuDossier,
                  .valeurs = {QStringLiteral("years"), QStringLiteral("seed")},
                  .jours = {{QStringLiteral("today")}}});

} // namespace
