// tramelo-devtool employers PATH
// Every employer as the employers screen lists it, in the order of names:
// "employeur<TAB>id<TAB>name<TAB>postcode<TAB>town<TAB>approved<TAB>contracts".
#include "Devtool.h"

#include "contracts/EmployeursListe.h"

namespace {

// Takes exactly one argument and exits 2 otherwise; it exits 1 when the dossier cannot be opened,
// else 0 after one "employeur" line per row.
int run(const devtool::Options &options)
{
    if (options.positional.size() != 1) {
        devtool::err() << "usage: tramelo-devtool employers PATH\n";
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;
    // Text fields go through champ, while the id, the approved value and the contract count are
    // written as they are; rows keep listeLesEmployeurs' order, and the command adds no sort of
    // its own.
    for (const EmployerListRow &row : employeurs::listeLesEmployeurs(path))
        devtool::out() << "employeur\t" << row.id << '\t' << devtool::champ(row.enseigne) << '\t'
                       << devtool::champ(row.codePostal)
                       << '\t' << devtool::champ(row.commune) << '\t' << row.conventionne << '\t' << row.totalContrats
                       << '\n';
    return 0;
}

const devtool::Registration registration(
    {QStringLiteral("employers"), QStringLiteral("PATH"), run, devtool::LitUnDossier});

} // namespace
