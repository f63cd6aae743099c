/*
 * Decides whether a linked file may be opened from the application and builds the alert text for
 * when it may not. etat first checks that the file exists. It then rejects anything that is not a
 * regular file, has an executable bit, or carries a launcher or script extension on either the
 * link or its target. message turns the resulting state into the alert line.
 */
#include "taxes/FichierLie.h"

#include <QFileInfo>
#include <QSet>

namespace fichierlie {

namespace {
// Launchers, scripts and programs of the desktops Tramelo runs on.
const QSet<QString> &extensionsExecutables()
{
    static const QSet<QString> extensions = {
        QStringLiteral("desktop"), QStringLiteral("sh"),      QStringLiteral("bash"),   QStringLiteral("zsh"),
        QStringLiteral("csh"),     QStringLiteral("ksh"),     QStringLiteral("fish"),   QStringLiteral("command"),
        QStringLiteral("tool"),    QStringLiteral("run"),     QStringLiteral("bin"),    QStringLiteral("appimage"),
        QStringLiteral("app"),     QStringLiteral("exe"),     QStringLiteral("com"),    QStringLiteral("bat"),
        QStringLiteral("cmd"),     QStringLiteral("msi"),     QStringLiteral("jar"),    QStringLiteral("py"),
        QStringLiteral("pl"),      QStringLiteral("rb"),      QStringLiteral("scpt"),   QStringLiteral("vbs"),
        QStringLiteral("ps1"),     QStringLiteral("deb"),     QStringLiteral("rpm"),    QStringLiteral("flatpakref"),
        QStringLiteral("snap"),    QStringLiteral("lnk"),     QStringLiteral("url"),    QStringLiteral("webloc"),
    };
    return extensions;
}
} // namespace

Etat etat(const QString &path)
{
    // An empty path is reported as not found rather than handed to QFileInfo.
    if (path.isEmpty())
        return Etat::Introuvable;
    const QFileInfo info(path);
    if (!info.exists())
        return Etat::Introuvable;
    // A link is judged by what it points to.
    const QFileInfo cible(info.canonicalFilePath());
    // Directories and other non-regular targets are refused, as is any file marked executable.
    if (!cible.isFile() || cible.isExecutable())
        return Etat::Interdit;
    // Extensions are compared in lower case, so "SH" and "sh" are refused alike.
    if (extensionsExecutables().contains(info.suffix().toLower()) ||
        extensionsExecutables().contains(cible.suffix().toLower()))
        return Etat::Interdit;
    return Etat::Ouvrable;
}

QString titre() { return QStringLiteral("Fichier lié"); }

QString message(Etat etat, const QString &path)
{
    switch (etat) {
    case Etat::Introuvable:
        return QStringLiteral("Le fichier %1 est introuvable !").arg(path);
    case Etat::Interdit:
        return QStringLiteral("Le fichier %1 ne peut pas être ouvert depuis Tramelo.").arg(path);
    default:
        // An openable file yields an empty message.
        return {};
    }
}

} // namespace fichierlie
