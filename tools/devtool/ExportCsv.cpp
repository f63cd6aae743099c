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
                              .arg(devtool::nom(options.positional.at(1)),
                                   csvexport::nomsCourts().join(QStringLiteral(", ")))
                       << '\n';
        return 2;
    }
    const QString &dossier = options.positional.at(0);
    const QString &sortie = options.positional.at(2);
    if (!devtool::ouvreDossier(dossier))
        return 1;
    // Rows read from another file than the one checked are not written.
    const csvexport::Resultat result =
        csvexport::exporte(dossier, source, sortie, !options.has(QStringLiteral("no-header")), [] {
            return devtool::dossierLuAChange() ? devtool::refusDuChangement() : QString();
        });
    if (!result.ok) {
        devtool::err() << devtool::messageAvecNoms(result.message, {dossier, sortie}) << "\n";
        return 1;
    }
    devtool::fichierEcrit(sortie);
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
