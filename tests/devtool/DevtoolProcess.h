#pragma once
// tramelo-devtool run as its users run it: a process, its exit code and what
// it writes.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct SortieDevtool {
    bool fini = false;  // false: the process did not end in time and was killed
    int code = -1;
    QString texte;       // standard output
    QStringList lignes;  // its lines, the empty ones left out
    QString erreur;      // standard error
};

inline SortieDevtool attendsDevtool(QProcess &process)
{
    SortieDevtool sortie;
    sortie.fini = process.waitForFinished(20000);
    if (!sortie.fini) {
        process.kill();
        process.waitForFinished();
        return sortie;
    }
    sortie.code = process.exitCode();
    sortie.texte = QString::fromUtf8(process.readAllStandardOutput());
    sortie.lignes = sortie.texte.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    sortie.erreur = QString::fromUtf8(process.readAllStandardError());
    return sortie;
}

// `avantLancement` runs in the child process before the tool starts (to
// become another user, say).
inline SortieDevtool lanceDevtool(const QStringList &arguments, const std::function<void()> &avantLancement = {})
{
    QProcess process;
    if (avantLancement)
        process.setChildProcessModifier(avantLancement);
    process.start(QStringLiteral(TRAMELO_DEVTOOL), arguments);
    return attendsDevtool(process);
}

// Many runs of the tool, a few at a time: the results in the order of the
// commands.
inline QList<SortieDevtool> lanceDevtools(const QList<QStringList> &commandes, int ensemble = 6)
{
    QList<SortieDevtool> sorties;
    for (qsizetype debut = 0; debut < commandes.size(); debut += ensemble) {
        std::vector<std::unique_ptr<QProcess>> processus;
        for (qsizetype i = debut; i < qMin(debut + ensemble, commandes.size()); ++i) {
            processus.push_back(std::make_unique<QProcess>());
            processus.back()->start(QStringLiteral(TRAMELO_DEVTOOL), commandes.at(i));
        }
        for (const auto &process : processus)
            sorties.append(attendsDevtool(*process));
    }
    return sorties;
}
