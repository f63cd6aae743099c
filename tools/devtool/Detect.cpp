// detect PATH: the format of a file, "1", "2", "2.5", "3" or "4". A file that
// holds none (missing, not a plain file, waiting for its interrupted write to
// be replayed, damaged, of another program) prints why on stderr and exits 1;
// so does a dossier with a page that cannot be read, as the opening refuses it.
#include "Devtool.h"

#include "base/MessagesDossier.h"
#include "datafile/Controle.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"

#include <QFileInfo>

namespace {

int run(const devtool::Options &options)
{
    if (options.positional.size() != 1) {
        devtool::err() << "usage: tramelo-devtool detect PATH\n";
        return 2;
    }
    // Detection only reads: nothing is created beside the file.
    sql::setReadOnlyEverywhere(true);
    const QString &path = options.positional.first();
    const QString illisible = devtool::refusDeLecture(path);
    if (!illisible.isEmpty()) {
        devtool::err() << illisible << '\n';
        return 1;
    }
    const QString chemin = QFileInfo(path).canonicalFilePath();
    const QString version = Fichiers().checkVersion(chemin);
    // A damaged file may still show its tables: its pages are read as the opening reads them.
    const fichiers::Controle controle = fichiers::controleDossier(chemin, version);
    if (controle.refus == fichiers::Controle::Refus::Endommage) {
        devtool::err() << (fichiers::occupe(chemin) ? messagesdossier::occupe(devtool::nom(path))
                                                    : devtool::messageAvecNoms(controle.message, {path}))
                       << '\n';
        return 1;
    }
    if (version == QLatin1String("0")) {
        devtool::err() << QStringLiteral("Le fichier %1 n'est pas reconnu : ce n'est pas un dossier Tramelo, ni un "
                                         "fichier de Nuvra.")
                              .arg(devtool::nom(path))
                       << '\n';
        return 1;
    }
    devtool::out() << version << '\n';
    return 0;
}

const devtool::Registration registration({QStringLiteral("detect"), QStringLiteral("PATH"), run});

} // namespace
