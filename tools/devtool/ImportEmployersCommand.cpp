// tramelo-devtool import-employers PATH SOURCE [--password-stdin] [--source-password-stdin]
// Imports the employers of another dossier ("tm4" or "nv3") that PATH lacks,
// as the employers screen does: "importes<TAB>N", "presents<TAB>M". A locked
// PATH needs its password, as reading it does; a locked source needs its own
// (see devtool::MotsDePasse). A refusal prints its French message and exits 1.
#include "Devtool.h"

#include "contracts/EmployeursImport.h"

namespace {

const QString usage = QStringLiteral("PATH SOURCE [--password-stdin] [--source-password-stdin]");

int run(const devtool::Options &options)
{
    if (options.positional.size() != 2) {
        devtool::err() << "usage: tramelo-devtool import-employers " << usage << "\n";
        return 2;
    }
    const QString path = options.positional.at(0);
    if (!devtool::accepteDEcrireDans(path, QStringLiteral("« %1 »").arg(devtool::nom(path))))
        return 1;
    const QString source = options.positional.at(1);
    const ResultatImport resultat = employeurs::importationDepuis(path, source, devtool::motDePasseDeLaSource());
    // The screen's words for its open dossier; here the dossier is the one named.
    if (resultat.statut == ResultatImport::DejaOuvert) {
        devtool::err() << QStringLiteral("La source « %1 » est le dossier « %2 » lui-même : aucun employeur n'a été "
                                         "importé.")
                              .arg(devtool::nom(source), devtool::nom(path))
                       << '\n';
        return 1;
    }
    if (resultat.statut != ResultatImport::Importe) {
        devtool::err() << devtool::messageAvecNoms(resultat.message, {path, source}) << '\n';
        return 1;
    }
    devtool::fichierEcrit(path);
    devtool::out() << "importes\t" << resultat.importes << '\n' << "presents\t" << resultat.presents << '\n';
    return 0;
}

const devtool::Registration registration({QStringLiteral("import-employers"), usage, run, devtool::Libre,
                                          devtool::DuDossierEtDeLaSource});

} // namespace
