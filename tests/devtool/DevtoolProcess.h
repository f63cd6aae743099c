#pragma once
// tramelo-devtool run as its users run it: a process, its exit code and what
// it writes.

#include <QProcess>
#include <QString>
#include <QStringList>

struct SortieDevtool {
    bool fini = false;  // false: the process did not end in time and was killed
    int code = -1;
    QString texte;       // standard output
    QStringList lignes;  // its lines, the empty ones left out
    QString erreur;      // standard error
};

inline SortieDevtool lanceDevtool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TRAMELO_DEVTOOL), arguments);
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
