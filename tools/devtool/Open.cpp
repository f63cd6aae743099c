// open PATH: runs the opening of a dossier as the open panel does, answering
// yes to the conversion of a predecessor file, and leaves the preferences
// alone. Prints "path<TAB>..." and "locked<TAB>yes|no"; on failure prints the
// French message and exits 1.
#include "Devtool.h"

#include "datafile/Ouverture.h"

#include <QFileInfo>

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
    const QString &path = options.positional.first();
    // A predecessor's "x.nv3" is opened as its copy "x.tm4", made when none is there.
    const QString copie = path.endsWith(QStringLiteral(".nv3"), Qt::CaseInsensitive)
                              ? path.chopped(4) + QStringLiteral(".tm4")
                              : QString();
    const bool copieAbsente = !copie.isEmpty() && !QFileInfo::exists(copie);
    const ResultatOuverture resultat = ouverture.ouvre(path, OuvertureDossier::Origine::Ouverture);
    // The new dossier a conversion or a copy wrote, which only this output would name.
    if (!resultat.fichierConverti.isEmpty())
        devtool::fichierEcrit(resultat.fichierConverti);
    else if (copieAbsente && QFileInfo::exists(copie))
        devtool::fichierEcrit(copie);
    if (!resultat.ouvert()) {
        devtool::out() << (resultat.message.isEmpty() ? QStringLiteral("Aucun fichier ouvert.")
                                                      : devtool::messageAvecNoms(resultat.message, {path}))
                       << '\n';
        return 1;
    }
    devtool::out() << "path\t" << devtool::nom(resultat.chemin) << '\n';
    devtool::out() << "locked\t" << (resultat.verrouille ? "yes" : "no") << '\n';
    return 0;
}

const devtool::Registration registration({QStringLiteral("open"), QStringLiteral("PATH"), run});

} // namespace
