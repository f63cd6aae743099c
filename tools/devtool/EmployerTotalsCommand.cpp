// tramelo-devtool employer-totals PATH --employer ID
// The cumulated figures of one employer, as its cumulated grid shows them:
// "Journées", "Heures" (whole numbers), "Salaires bruts", "Salaires nets".
// Sums that cannot be read are said, and nothing is printed (exit 1).
#include "Devtool.h"

#include "contracts/EmployeursListe.h"

namespace {

int run(const devtool::Options &options)
{
    bool nombre = false;
    const int id = options.value(QStringLiteral("employer")).toInt(&nombre);
    if (options.positional.size() != 1 || !nombre) {
        devtool::err() << "usage: tramelo-devtool employer-totals PATH --employer ID\n";
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;
    if (!employeurs::employeur(path, id)) {
        devtool::err() << QStringLiteral("Aucun employeur n'a l'identifiant %1.").arg(id) << '\n';
        return 1;
    }
    const std::optional<CumulsEmployeur> cumuls = employeurs::cumulsPour(path, id);
    if (!cumuls) {
        devtool::err() << QStringLiteral("Les cumuls de l'employeur %1 n'ont pas pu être calculés.").arg(id) << '\n';
        return 1;
    }
    for (const LabelAmountRecord &ligne : employeurs::grilleDesCumuls(cumuls)) {
        const double valeur = ligne.amount.value_or(0);
        devtool::out() << ligne.label << '\t'
                       << (ligne.entier ? devtool::integer(valeur) : devtool::amount(valeur)) << '\n';
    }
    return 0;
}

const devtool::Registration registration({.name = QStringLiteral("employer-totals"),
                                          .usage = QStringLiteral("PATH --employer ID"),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .valeurs = {QStringLiteral("employer")}});

} // namespace
