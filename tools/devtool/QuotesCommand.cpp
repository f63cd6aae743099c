// tramelo-devtool quotes DOSSIER
// Every quote as the quotes list shows it: wording, status code and amount to pay.
#include "Devtool.h"

#include "manager/PropositionsLibelles.h"

namespace {

int run(const devtool::Options &options)
{
    if (options.positional.size() != 1) {
        devtool::err() << "usage: tramelo-devtool quotes DOSSIER\n";
        return 2;
    }
    const std::optional<sql::Connection> dossier = devtool::ouvreDossier(options.positional.first());
    if (!dossier)
        return 1;
    const sql::Connection &db = *dossier;
    for (const LigneDeListeDePropositions &ligne : PropositionsLibelles(db).liste())
        devtool::out() << devtool::champ(ligne.libelle) << '\t' << ligne.statut << '\t' << devtool::amount(ligne.montant) << '\n';
    return 0;
}

const devtool::Registration registration(
    {QStringLiteral("quotes"), QStringLiteral("DOSSIER"), run, devtool::LitUnDossier});

} // namespace
