// Names in the tool's messages: a path or a text from the command line is
// shown on its line as it is, whatever characters it holds.
#include "Devtool.h"

#include "base/Caracteres.h"
#include "datafile/Chemins.h"
#include "datafile/Ecriture.h"

#include <QFileInfo>

#include <algorithm>

namespace devtool {

QString nom(const QString &texte) { return caracteres::echappe(texte); }

QString messageAvecNoms(const QString &texte, const QStringList &noms)
{
    // The core names a file as it was given, by its canonical or absolute
    // path, by the path a link leads to, or by its file or folder name: each
    // is made of the components of those paths. It also names files it
    // derives from one ("x.tm4" and "V4_x.tm4" of "x.nv3", "x.tm4-journal"),
    // which all hold the name without its extension.
    QStringList composants;
    const auto retiens = [&composants](const QString &composant) {
        if (nom(composant) != composant && !composants.contains(composant))
            composants.append(composant);
    };
    for (const QString &n : noms) {
        for (const QString &chemin :
             {n, chemins::canonique(n), fichiers::cheminAtteint(n), QFileInfo(n).absoluteFilePath()}) {
            for (const QString &composant : chemin.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
                retiens(composant);
                retiens(QFileInfo(composant).completeBaseName());
            }
        }
    }
    // The longest first: a component may hold a shorter one.
    std::sort(composants.begin(), composants.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString message = texte;
    for (const QString &composant : composants)
        message.replace(composant, nom(composant));
    // What is left is the message's own text: its line breaks are kept.
    QStringList lignes = message.split(QLatin1Char('\n'));
    for (QString &ligne : lignes)
        ligne = nom(ligne);
    return lignes.join(QLatin1Char('\n'));
}

} // namespace devtool
