// tramelo-devtool import-employers PATH SOURCE [--password PW]
// Imports the employers of another dossier ("tm4" or "nv3") that PATH lacks,
// as the employers screen does: "importes<TAB>N", "presents<TAB>M". A locked
// source needs --password. A refusal prints its French message and exits 1.
#include "EmployeursOutils.h"

#include "contracts/EmployeursImport.h"

namespace {

int run(const QStringList &args)
{
    const devtool::Options options = devtool::parse(args, {QStringLiteral("password")});
    if (options.positional.size() != 2) {
        devtool::err() << "usage: tramelo-devtool import-employers PATH SOURCE [--password PW]\n";
        return 2;
    }
    const QString path = options.positional.at(0);
    if (!devtool::estUnDossierModifiable(path))
        return 1;
    std::optional<QString> motDePasse;
    if (options.values.contains(QStringLiteral("password")))
        motDePasse = options.value(QStringLiteral("password"));
    const ResultatImport resultat = employeurs::importationDepuis(path, options.positional.at(1), motDePasse);
    if (resultat.statut != ResultatImport::Importe) {
        devtool::err() << resultat.message << '\n';
        return 1;
    }
    devtool::out() << "importes\t" << resultat.importes << '\n' << "presents\t" << resultat.presents << '\n';
    return 0;
}

const devtool::Registration registration({QStringLiteral("import-employers"),
                                          QStringLiteral("PATH SOURCE [--password PW]"), run});

} // namespace
