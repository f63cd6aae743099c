/*
 * Reads command-line options the way the screens read their inputs, and builds the lists of items
 * that those options are checked against. Each reader follows one pattern. An absent option gives
 * an empty Refus and leaves the output untouched. Text that does not read gives code 2. A value
 * the screen refuses gives the screen's own message with code 1. refuse prints a Refus and turns
 * it into the exit code. The item lists come from a list of titles, from an in-memory database
 * built once with the dossier schema, or from a screen's filler function.
 */
#include "Choix.h"

#include "base/Functions.h"
#include "base/Saisie.h"
#include "base/Sqlite.h"
#include "datafile/Fichiers.h"

#include <QRegularExpression>

namespace devtool {

int refuse(const Refus &refus, const QString &commande, const QString &usage)
{
    err() << refus.message << '\n';
    if (refus.code == 2)
        err() << "usage: tramelo-devtool " << commande << ' ' << usage << '\n';
    return refus.code;
}

// Both tests must pass. The pattern allows only an optional sign and digits. toInt rejects values
// past the int range, so "99999999999" matches the pattern yet gives nothing.
std::optional<int> entier(const QString &texte)
{
    // \z and not $, which would also match before a line break ending the text.
    static const QRegularExpression forme(QStringLiteral("^[+-]?[0-9]+\\z"));
    bool ok = false;
    const int valeur = texte.toInt(&ok);
    if (!ok || !forme.match(texte).hasMatch())
        return std::nullopt;
    return valeur;
}

namespace {
Refus pasUnEntier(const QString &nom, const QString &texte)
{
    return {QStringLiteral("L'option --%1 attend un nombre entier : « %2 » n'en est pas un.").arg(nom, devtool::nom(texte)),
            2};
}
} // namespace

// Code 2 when the text is not a whole number. Code 1 when saisie::refusDuChoix words a refusal for
// the number. Otherwise the number is stored.
Refus litChoix(const Options &options, const QString &nom, const QString &champ, const PopUpMenu &choix, int *valeur)
{
    if (!options.has(nom))
        return {};
    const std::optional<int> lu = entier(options.value(nom));
    if (!lu)
        return pasUnEntier(nom, options.value(nom));
    if (const QString refus = saisie::refusDuChoix(champ, *lu, choix); !refus.isEmpty())
        return {refus, 1};
    *valeur = *lu;
    return {};
}

Refus litAnnee(const Options &options, int *annee)
{
    const QString nom = QStringLiteral("year");
    if (!options.has(nom))
        return {};
    const std::optional<int> lu = entier(options.value(nom));
    if (!lu)
        return pasUnEntier(nom, options.value(nom));
    if (const QString refus = saisie::refusDeLAnnee(*lu); !refus.isEmpty())
        return {refus, 1};
    *annee = *lu;
    return {};
}

Refus litNombre(const Options &options, const QString &nom, const QString &champ, double *valeur,
                const Lecteur &lecteur)
{
    if (!options.has(nom))
        return {};
    QString refus;
    // An empty lecteur falls back to Functions::lisMontantSaisi.
    const std::optional<double> lu =
        lecteur ? lecteur(options.value(nom), champ, &refus) : Functions::lisMontantSaisi(options.value(nom), champ, &refus);
    if (!lu)
        return {refus, refus == Functions::pasUnNombre(champ) ? 2 : 1};
    *valeur = *lu;
    return {};
}

// Titles {"A", "B"} with premier 1 give A the id 1 and B the id 2.
PopUpList choixNumerotes(const QStringList &titres, int premier)
{
    PopUpList choix;
    for (int i = 0; i < titres.size(); ++i)
        choix.addItemWithTitle(titres.at(i), premier + i);
    return choix;
}

PopUpList choixDUnDossierNeuf(const QString &requete)
{
    // The tables of a new dossier, in memory: nothing is written anywhere.
    static const sql::Connection neuf = [] {
        sql::Connection db(QStringLiteral(":memory:"), sql::OpenMode::ReadWriteCreate);
        Fichiers::executeSchema(db);
        return db;
    }();
    PopUpList choix;
    sql::Statement q = neuf.prepare(requete);
    while (q.next())
        choix.addItemWithTitle(q.columnText(1), q.columnInt64(0));
    return choix;
}

PopUpList choixDuDossier(void (*remplit)(PopUpMenu &, const QString &), const QString &path)
{
    PopUpList choix;
    remplit(choix, path);
    return choix;
}

} // namespace devtool
