// tramelo-devtool quote DOSSIER --wording W
// One quote's lines ("ligne<TAB>date<TAB>group<TAB>item<TAB>persons<TAB>amount"),
// then its amounts as the editor and the printouts show them: "total", the
// discount taken off ("remise"), the amount to pay ("a_regler") and the
// deposit in whole euros ("acompte").
#include "Devtool.h"

#include "manager/PropositionsLibelles.h"

namespace {

// Exits 2 on wrong arguments, 1 when the dossier does not open or no quote has the wording, and 0
// once the lines and amounts are printed.
int run(const devtool::Options &options)
{
    // Exactly one positional argument, the dossier, and a --wording value are required; anything
    // else is a usage error.
    if (options.positional.size() != 1 || !options.values.contains(QStringLiteral("wording"))) {
        devtool::err() << "usage: tramelo-devtool quote DOSSIER --wording W\n";
        return 2;
    }
    const std::optional<sql::Connection> dossier = devtool::ouvreDossier(options.positional.first());
    if (!dossier)
        return 1;
    const sql::Connection &db = *dossier;
    const PropositionsLibelles propositions(db);
    // idPropositionLibelle gives 0 when no quote carries the wording, and 0 is taken here as not
    // found.
    const int id = propositions.idPourLibelle(options.value(QStringLiteral("wording")));
    if (id == 0) {
        devtool::err() << "Aucune proposition ne porte ce libellé.\n";
        return 1;
    }
    // Not const: its header may be filled in below.
    PropositionLue p = propositions.lis(id);
    for (const LigneDeProposition &ligne : p.lignes)
        devtool::out() << "ligne\t" << ligne.date.toString(Qt::ISODate) << '\t' << devtool::champ(ligne.groupe) << '\t'
                       << devtool::champ(ligne.prestation) << '\t' << ligne.personnes << '\t' << devtool::amount(ligne.montant())
                       << '\n';
    // The header is fetched separately only when lis() left it empty, and it is set before
    // montants() is called on p.
    if (!p.enTete)
        p.enTete = propositions.enTete(id);
    const MontantsProposition m = p.montants();
    devtool::out() << "total\t" << devtool::amount(m.total) << '\n';
    devtool::out() << "remise\t" << devtool::amount(m.remise) << '\n';
    devtool::out() << "a_regler\t" << devtool::amount(m.aRegler) << '\n';
    // The deposit is rounded to whole euros, but amount() still prints it with two decimals, for
    // example 150.00.
    devtool::out() << "acompte\t" << devtool::amount(m.acompteArrondi()) << '\n';
    return 0;
}

// LitUnDossier makes main hold this output until the dossier is known unchanged, and adds
// --password-stdin to the usage; "wording" is a value option, so the next argument is read as its
// value.
const devtool::Registration registration({.name = QStringLiteral("quote"),
                                          .usage = QStringLiteral("DOSSIER --wording W"),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .valeurs = {QStringLiteral("wording")}});

} // namespace
