#pragma once
// tramelo-devtool run as its users run it: a process, its exit code and what
// it writes.

#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <grp.h>
#include <unistd.h>

struct SortieDevtool {
    bool fini = false;  // false: the process did not end in time and was killed
    int code = -1;
    QString texte;       // standard output
    QStringList lignes;  // its lines, the empty ones left out
    QString erreur;      // standard error
};

// A command line written as C strings (UTF-8).
inline QStringList mots(std::initializer_list<const char *> liste)
{
    QStringList arguments;
    for (const char *mot : liste)
        arguments.append(QString::fromUtf8(mot));
    return arguments;
}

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

// What a run gets besides its arguments, as a user gives a password without
// putting it on the command line: variables of its environment and its
// standard input. The password variables of the tests' own environment never
// reach it.
struct EntreeDevtool {
    QList<std::pair<QString, QString>> variables;
    QByteArray entree;
};

// A run with a test library loaded first (LD_PRELOAD) and the variables
// that drive it.
inline EntreeDevtool avecBibliotheque(const char *bibliotheque, QList<std::pair<QString, QString>> variables)
{
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    variables.append({QStringLiteral("LD_PRELOAD"), QString::fromUtf8(bibliotheque)});
    // A sanitized build: the runtime need not come first.
    variables.append({QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':'))
                                                          + QStringLiteral("verify_asan_link_order=0")});
    return {variables, {}};
}

inline void demarreDevtool(QProcess &process, const QString &programme, const QStringList &arguments,
                           const EntreeDevtool &entree)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("TRAMELO_MOT_DE_PASSE"));
    environnement.remove(QStringLiteral("TRAMELO_MOT_DE_PASSE_SOURCE"));
    for (const auto &[nom, valeur] : entree.variables)
        environnement.insert(nom, valeur);
    process.setProcessEnvironment(environnement);
    process.start(programme, arguments);
    process.write(entree.entree);
    process.closeWriteChannel();
}

inline SortieDevtool lanceDevtool(const QStringList &arguments, const EntreeDevtool &entree = {})
{
    QProcess process;
    demarreDevtool(process, QStringLiteral(TRAMELO_DEVTOOL), arguments, entree);
    return attendsDevtool(process);
}

// The tool run as an unprivileged user when the tests run as root, whom file
// permissions do not stop. That user may not reach the build folder (a
// checkout in root's home folder): it runs a copy of the tool, which needs
// only the system's libraries, from a temporary folder open to everyone.
inline SortieDevtool lanceDevtoolSansPrivilege(const QStringList &arguments)
{
    if (::geteuid() != 0)
        return lanceDevtool(arguments);
    QTemporaryDir dossier;
    const QString copie = dossier.filePath(QStringLiteral("tramelo-devtool"));
    if (!QFile::copy(QStringLiteral(TRAMELO_DEVTOOL), copie))
        return {};
    const auto lisibleParTous = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(dossier.path(), lisibleParTous);
    QFile::setPermissions(copie, lisibleParTous);
    QProcess process;
    process.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
    });
    demarreDevtool(process, copie, arguments, {});
    return attendsDevtool(process);
}

// Many runs of the tool, a few at a time: the results in the order of the
// commands.
inline QList<SortieDevtool> lanceDevtools(const QList<QStringList> &commandes, const EntreeDevtool &entree = {},
                                          int ensemble = 6)
{
    QList<SortieDevtool> sorties;
    for (qsizetype debut = 0; debut < commandes.size(); debut += ensemble) {
        std::vector<std::unique_ptr<QProcess>> processus;
        for (qsizetype i = debut; i < qMin(debut + ensemble, commandes.size()); ++i) {
            processus.push_back(std::make_unique<QProcess>());
            demarreDevtool(*processus.back(), QStringLiteral(TRAMELO_DEVTOOL), commandes.at(i), entree);
        }
        for (const auto &process : processus)
            sorties.append(attendsDevtool(*process));
    }
    return sorties;
}
