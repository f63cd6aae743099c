// tramelo-devtool event DOSSIER --id N
// One event's employees to pay ("salaries"), those paid as stored ("payes")
// and those not yet paid ("non_payes"), each a comma-joined id list.
#include "Devtool.h"

#include "manager/Evenements.h"

namespace {

// An --id that does not parse as an integer gives the usage message and exit 2, just like a wrong
// number of arguments.
int run(const devtool::Options &options)
{
    bool ok = false;
    const int id = options.value(QStringLiteral("id")).toInt(&ok);
    if (options.positional.size() != 1 || !ok) {
        devtool::err() << "usage: tramelo-devtool event DOSSIER --id N\n";
        return 2;
    }
    // The connection is kept here, unlike the commands that only test ouvreDossier, because
    // Evenements reads through db; the optional has to stay alive while evenements is used.
    const std::optional<sql::Connection> dossier = devtool::ouvreDossier(options.positional.first());
    if (!dossier)
        return 1;
    const sql::Connection &db = *dossier;
    const Evenements evenements(db);
    // An unknown id is refused with exit 1 before the lists are asked for, so it cannot be
    // mistaken for an event whose three lists are all empty.
    if (!evenements.evenement(id)) {
        devtool::err() << "Aucun événement ne porte ce numéro.\n";
        return 1;
    }
    const ListesDEvenement listes = evenements.listes(id);
    // An empty list joins to an empty string, so its line is just the label followed by a tab.
    devtool::out() << "salaries\t" << devtool::champ(listes.salaries.join(QLatin1Char(','))) << '\n';
    devtool::out() << "payes\t" << devtool::champ(listes.payes.join(QLatin1Char(','))) << '\n';
    devtool::out() << "non_payes\t" << devtool::champ(listes.nonPayes.join(QLatin1Char(','))) << '\n';
    return 0;
}

const devtool::Registration registration({.name = QStringLiteral("event"),
                                          .usage = QStringLiteral("DOSSIER --id N"),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .valeurs = {QStringLiteral("id")}});

} // namespace
