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

// A password given as bytes: its text, or nothing when the bytes are not
// UTF-8. Read otherwise, every wrong byte would become U+FFFD, and two
// different passwords one and the same.
std::optional<QString> texteDe(const QByteArray &octets, bool &illisible)
{
    const QString texte = QString::fromUtf8(octets);
    if (texte.toUtf8() != octets) {
        illisible = true;
        return std::nullopt;
    }
    return texte;
}

std::optional<QString> variable(const char *nom, bool &illisible)
{
    const QByteArray valeur = qgetenv(nom);
    return valeur.isEmpty() ? std::nullopt : texteDe(valeur, illisible);
}

// One line of standard input, without its end; the empty text at its end.
std::optional<QString> ligneDeLEntree(QFile &entree, bool &illisible)
{
    QByteArray ligne = entree.readLine();
    if (ligne.endsWith('\n'))
        ligne.chop(1);
    if (ligne.endsWith('\r'))
        ligne.chop(1);
    return texteDe(ligne, illisible);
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

QString retireMotsDePasse(Options &options, MotsDePasse quels)
{
    if (quels == AucunMotDePasse)
        return QString();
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
    bool illisible = false;
    if (dossierParEntree)
        d.dossier = ligneDeLEntree(entree, illisible);
    else if (!source && option)
        d.dossier = option;
    else
        d.dossier = variable("TRAMELO_MOT_DE_PASSE", illisible);
    if (source) {
        if (sourceParEntree)
            d.source = ligneDeLEntree(entree, illisible);
        else if (option)
            d.source = option;
        else
            d.source = variable("TRAMELO_MOT_DE_PASSE_SOURCE", illisible);
    }
    return illisible ? refusDuMotDePasse() : QString();
}

QString refusDuMotDePasse()
{
    return QStringLiteral("Le mot de passe donné n'est pas écrit en UTF-8 : il ne peut pas être lu tel quel.");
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
        "Le mot de passe d'un dossier verrouillé (PATH) : --password-stdin le lit sur la première ligne de l'entrée\n"
        "  standard ; sinon, il est lu dans la variable TRAMELO_MOT_DE_PASSE. import-employers lit celui de sa source\n"
        "  avec --source-password-stdin (la ligne suivante) ou dans TRAMELO_MOT_DE_PASSE_SOURCE. L'ancienne option\n"
        "  --password MDP (celui de la source pour import-employers) fonctionne encore, mais les autres utilisateurs\n"
        "  la voient dans la liste des processus, et le shell la garde dans son historique.\n");
}

} // namespace devtool
