#include "kit/web/DemarrageMoteur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

#include <cerrno>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString programmeDuMoteur = QStringLiteral("QtWebEngineProcess");

// The engine's own options: QTWEBENGINE_CHROMIUM_FLAGS, and the program's
// arguments after --webEngineArgs.
bool optionDuMoteur(const QString &option)
{
    const QStringList drapeaux =
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (drapeaux.contains(option))
        return true;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype debut = arguments.indexOf(QStringLiteral("--webEngineArgs"));
    return debut >= 0 && arguments.mid(debut + 1).contains(option);
}

// The engine's test: a child process that enters a user namespace of its own.
bool espaceUtilisateurPossible()
{
    const pid_t enfant = fork();
    if (enfant < 0)
        return false;
    if (enfant == 0)
        _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int etat = 0;
    while (waitpid(enfant, &etat, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// The setuid helper the engine uses when the namespaces are refused: beside
// the program, or named by CHROME_DEVEL_SANDBOX.
bool assistantSetuid()
{
    return QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("chrome-sandbox")))
           || !qEnvironmentVariableIsEmpty("CHROME_DEVEL_SANDBOX");
}

// Where the engine looks for its helper program: only the path named by
// QTWEBENGINEPROCESS_PATH when it is set, else Qt's program folder and the
// program's own.
bool processusDuMoteurTrouve()
{
    if (!qEnvironmentVariableIsEmpty("QTWEBENGINEPROCESS_PATH"))
        return QFileInfo(qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")).isFile();
    for (const QString &dossier : {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath),
                                   QCoreApplication::applicationDirPath()})
        if (QFileInfo(QDir(dossier).filePath(programmeDuMoteur)).isFile())
            return true;
    return false;
}

} // namespace

namespace demarragemoteur {

Conditions conditionsDuSysteme()
{
    Conditions c;
    // The engine asks the real user, as here.
    c.administrateur = getuid() == 0;
    // Set, even empty, the variable turns the sandbox off.
    c.bacASableDesactive = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
                           || optionDuMoteur(QStringLiteral("--no-sandbox"));
    if (!c.administrateur && !c.bacASableDesactive)
        c.isolementPossible = espaceUtilisateurPossible() || assistantSetuid();
    c.processusDuMoteur = processusDuMoteurTrouve();
    return c;
}

QString empechement(const Conditions &c)
{
    const QString debut = QStringLiteral("La page ne peut pas être affichée : ");
    if (!c.processusDuMoteur)
        return debut + QStringLiteral("le composant web de Tramelo est incomplet (le programme %1 est introuvable).")
                           .arg(programmeDuMoteur);
    if (c.bacASableDesactive)
        return QString();
    if (c.administrateur)
        return debut + QStringLiteral("le composant web de Tramelo ne démarre pas quand Tramelo est lancé par "
                                      "l'administrateur du système (root). Lancez Tramelo depuis votre compte "
                                      "habituel.");
    if (!c.isolementPossible)
        return debut + QStringLiteral("ce système ne permet pas au composant web de Tramelo d'isoler les pages "
                                      "qu'il affiche, et il ne démarre pas sans cela.");
    return QString();
}

} // namespace demarragemoteur
