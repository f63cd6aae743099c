// open PATH: runs the opening of a dossier as the open panel does, answering
// yes to the conversion of a predecessor file, and leaves the preferences
// alone. Prints "path<TAB>..." and "locked<TAB>yes|no"; on failure prints the
// French message and exits 1.
#include "Devtool.h"

#include "datafile/Ouverture.h"

namespace {

int run(const devtool::Options &options)
{
    if (options.positional.size() != 1) {
        devtool::err() << "usage: tramelo-devtool open PATH\n";
        return 2;
    }
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    ouverture.setQuestion([](const QString &, const QString &, const QString &, const QString &) { return true; });
    const ResultatOuverture resultat = ouverture.ouvre(options.positional.first(), OuvertureDossier::Origine::Ouverture);
    if (!resultat.ouvert()) {
        devtool::out() << (resultat.message.isEmpty() ? QStringLiteral("Aucun fichier ouvert.") : resultat.message)
                       << '\n';
        return 1;
    }
    devtool::out() << "path\t" << resultat.chemin << '\n';
    devtool::out() << "locked\t" << (resultat.verrouille ? "yes" : "no") << '\n';
    return 0;
}

const devtool::Registration registration({QStringLiteral("open"), QStringLiteral("PATH"), run});

} // namespace
