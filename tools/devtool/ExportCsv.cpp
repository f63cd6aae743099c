// tramelo-devtool export-csv PATH SOURCE OUT [--no-header]: one source of a
// dossier written as the CSV export window writes it.
#include "Devtool.h"

#include "datafile/CsvExport.h"

namespace {

int run(const devtool::Options &options)
{
    if (options.positional.size() != 3) {
        devtool::err() << "usage: tramelo-devtool export-csv PATH SOURCE OUT [--no-header]\n"
                       << "  SOURCE: " << csvexport::nomsCourts().join(QStringLiteral(", ")) << "\n";
        return 2;
    }
    const int source = csvexport::sourceDepuisNomCourt(options.positional.at(1));
    if (source < 0) {
        devtool::err() << QStringLiteral("Source inconnue : %1. Les sources possibles sont : %2.")
                              .arg(options.positional.at(1), csvexport::nomsCourts().join(QStringLiteral(", ")))
                       << '\n';
        return 2;
    }
    if (!devtool::ouvreDossier(options.positional.at(0)))
        return 1;
    const csvexport::Resultat result =
        csvexport::exporte(options.positional.at(0), source, options.positional.at(2), !options.has(QStringLiteral("no-header")));
    if (!result.ok) {
        devtool::err() << result.message << "\n";
        return 1;
    }
    // Through integer(), which says, as every command does, that an amount of
    // the dossier that spells no number was counted (and written) 0.
    devtool::out() << "source\t" << csvexport::titres().at(source) << "\n"
                   << "lines\t" << devtool::integer(result.lignes) << "\n";
    return 0;
}

const devtool::Registration
    registration({.name = QStringLiteral("export-csv"),
                  .usage = QStringLiteral("PATH SOURCE OUT [--no-header]  (SOURCE: contracts, expenses, "
                                          "leave-payments, tax-payments, allowances)"),
                  .run = run,
                  .acces = devtool::LitUnDossier,
                  .drapeaux = {QStringLiteral("no-header")}});

} // namespace
