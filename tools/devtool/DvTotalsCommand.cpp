// tramelo-devtool dv-totals DOSSIER
// The neighbouring rights received from each collecting body, in id order,
// then their total.
#include "Devtool.h"

#include "protection/DroitsVoisins.h"

namespace {

// Exit 2 for a wrong argument count, 1 when ouvreDossier refuses the path, and 0 once every row
// and the total line are printed.
int run(const devtool::Options &options)
{
    if (options.positional.size() != 1) {
        devtool::err() << "usage: tramelo-devtool dv-totals DOSSIER\n";
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;
    // The rows are printed in the order stats returns them, and the final total comes from
    // totalGeneral over this same list, not from a second read of the dossier.
    const QList<QVariantMap> totaux = droitsvoisins::stats(path);
    for (const QVariantMap &ligne : totaux) {
        devtool::out() << devtool::champ(ligne.value(QStringLiteral("Name")).toString()) << '\t'
                       << devtool::amount(ligne.value(QStringLiteral("Amount")).toDouble()) << '\n';
    }
    devtool::out() << "total\t" << devtool::amount(droitsvoisins::totalGeneral(totaux)) << '\n';
    return 0;
}

const devtool::Registration registration(
    {QStringLiteral("dv-totals"), QStringLiteral("DOSSIER"), run, devtool::LitUnDossier});

} // namespace
