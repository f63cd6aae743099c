// detect PATH: the format of a file, "0", "1", "2", "2.5", "3" or "4".
#include "Devtool.h"

#include "datafile/Fichiers.h"

namespace {

int run(const QStringList &args)
{
    if (args.size() != 1) {
        devtool::err() << "usage: tramelo-devtool detect PATH\n";
        return 2;
    }
    Fichiers fichiers;
    devtool::out() << fichiers.checkVersion(args.first()) << '\n';
    return 0;
}

const devtool::Registration registration({QStringLiteral("detect"), QStringLiteral("PATH"), run});

} // namespace
