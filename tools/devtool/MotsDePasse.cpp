// The passwords of the dossiers a command names. A password on the command
// line is seen by other users in the process list and kept in the shell's
// history: standard input and the environment keep it off the line.
#include "Devtool.h"

#include "base/Sqlite.h"
#include "datafile/Lock.h"

#include <QFile>

#include <cstdio>

namespace devtool {

namespace {

struct Donnes {
    std::optional<QString> dossier;
    std::optional<QString> source;
};

Donnes &donnes()
{
    static Donnes d;
    return d;
}

std::optional<QString> variable(const char *nom)
{
    const QString valeur = qEnvironmentVariable(nom);
    return valeur.isEmpty() ? std::nullopt : std::optional<QString>(valeur);
}

// One line of standard input, without its end; the empty text at its end.
QString ligneDeLEntree(QFile &entree)
{
    QByteArray ligne = entree.readLine();
    if (ligne.endsWith('\n'))
        ligne.chop(1);
    if (ligne.endsWith('\r'))
        ligne.chop(1);
    return QString::fromUtf8(ligne);
}

} // namespace

QStringList optionsDesMotsDePasse(MotsDePasse quels)
{
    return quels == AucunMotDePasse ? QStringList() : QStringList{QStringLiteral("password")};
}

QStringList drapeauxDesMotsDePasse(MotsDePasse quels)
{
    switch (quels) {
    case AucunMotDePasse:
        return {};
    case DuDossier:
        return {QStringLiteral("password-stdin")};
    case DuDossierEtDeLaSource:
        return {QStringLiteral("password-stdin"), QStringLiteral("source-password-stdin")};
    }
    return {};
}

void retireMotsDePasse(Options &options, MotsDePasse quels)
{
    if (quels == AucunMotDePasse)
        return;
    const bool source = quels == DuDossierEtDeLaSource;
    const bool dossierParEntree = options.flags.removeAll(QStringLiteral("password-stdin")) > 0;
    const bool sourceParEntree = options.flags.removeAll(QStringLiteral("source-password-stdin")) > 0;
    std::optional<QString> option;
    if (options.values.contains(QStringLiteral("password")))
        option = options.values.take(QStringLiteral("password"));
    QFile entree;
    if (dossierParEntree || sourceParEntree)
        entree.open(stdin, QIODevice::ReadOnly);
    Donnes &d = donnes();
    if (dossierParEntree)
        d.dossier = ligneDeLEntree(entree);
    else if (!source && option)
        d.dossier = option;
    else
        d.dossier = variable("TRAMELO_MOT_DE_PASSE");
    if (!source)
        return;
    if (sourceParEntree)
        d.source = ligneDeLEntree(entree);
    else if (option)
        d.source = option;
    else
        d.source = variable("TRAMELO_MOT_DE_PASSE_SOURCE");
}

const std::optional<QString> &motDePasseDuDossier() { return donnes().dossier; }

const std::optional<QString> &motDePasseDeLaSource() { return donnes().source; }

bool deverrouillePourEcrire(const QString &path)
{
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // As for reading: the empty text, as when none is given, unlocks nothing.
    if (!verrou::isFileLocked(db) || verrou::isPasswordReadOnly(motDePasseDuDossier().value_or(QString()), db))
        return true;
    err() << (verrou::aUnMotDePasse(db) ? QStringLiteral("Ce dossier est verrouillé.") : verrou::refusSansMotDePasse())
          << '\n';
    return false;
}

QString usageDesMotsDePasse()
{
    return QStringLiteral(
        "The password of a locked dossier (PATH): --password-stdin reads it from the first line of standard input;\n"
        "  else it is read from the variable TRAMELO_MOT_DE_PASSE. import-employers reads its source's with\n"
        "  --source-password-stdin (the next line) or from TRAMELO_MOT_DE_PASSE_SOURCE. The older --password PW (the\n"
        "  source's for import-employers) still works, but other users see it in the process list and the shell\n"
        "  keeps it in its history.\n");
}

} // namespace devtool
