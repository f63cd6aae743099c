// tramelo-devtool manager-large PATH [--today YYYY-MM-DD] [--seed S]
// Adds the manager module's benchmark rows (quotes, catalogue, employees,
// structures, events) to an existing dossier, such as one made by "large". A
// locked dossier needs its password (see devtool::MotsDePasse).
#include "Devtool.h"

#include "base/Functions.h"
#include "manager/DonneesManagerVolumineuses.h"

namespace {

// Adds rows to a dossier that already exists; only one path argument and an optional numeric seed
// are accepted, otherwise the command exits 2.
int run(const devtool::Options &options)
{
    DonneesManagerVolumineuses::Options donnees;
    bool valid = options.positional.size() == 1;
    // Without --today, the default already in donnees.aujourdhui is kept.
    donnees.aujourdhui = options.jour(QStringLiteral("today"), donnees.aujourdhui);
    if (options.has(QStringLiteral("seed"))) {
        bool ok = false;
        donnees.graine = options.value(QStringLiteral("seed")).toULongLong(&ok);
        valid = valid && ok;
    }
    if (!valid) {
        devtool::err() << "usage: tramelo-devtool manager-large PATH [--today YYYY-MM-DD] [--seed S]\n";
        return 2;
    }
    const QString path = options.positional.first();
    // Checked before ajoute, so a path that is not a writable dossier gets its message and exit 1
    // and is never touched.
    if (!devtool::accepteDEcrireDans(path))
        return 1;
    const ResultatManager resultat = DonneesManagerVolumineuses::ajoute(path, donnees);
    if (!resultat) {
        devtool::err() << devtool::messageAvecNoms(resultat.message, {path}) << '\n';
        return 1;
    }
    // Reached only after ajoute succeeded; a failure leaves without reporting the file as written.
    devtool::fichierEcrit(path);
    // Counts are read back from the file with recordsIn after the write, not taken from resultat,
    // so they include any rows the dossier already held.
    for (const char *table : {"propositionslibelles", "propositions", "prestations", "prestationstypes", "remises",
                              "employes", "structures", "evenements", "evenementspaiements"})
        devtool::out() << table << '\t' << Functions::recordsIn(QString::fromLatin1(table), path) << '\n';
    return 0;
}

// Only the seed is a value option here, and today is a day; there is no --years, unlike large.
const devtool::Registration registration({.name = QStringLiteral("manager-large"),
                                          .usage = QStringLiteral("PATH [--today YYYY-MM-DD] [--seed S]"),
                                          .run = run,
                                          .motsDePasse = devtool::DuDossier,
                                          .valeurs = {QStringLiteral("seed")},
                                          .jours = {{QStringLiteral("today")}}});

} // namespace
