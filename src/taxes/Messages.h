#pragma once
// Texts the taxes and expenses screens and windows share.

#include <QString>

namespace messagestaxes {

inline QString aucunFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}
inline QString echecEcriture() { return QStringLiteral("L'enregistrement a échoué : le dossier n'a pas été modifié."); }
inline QString fermer() { return QStringLiteral("Fermer"); }

} // namespace messagestaxes
