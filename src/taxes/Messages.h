#pragma once
// Texts the taxes and expenses screens and windows share.

#include "base/MessagesDossier.h"

#include <QString>

namespace messagestaxes {

inline QString aucunFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}
// A write on the dossier at path failed: why, as the user is told.
inline QString echecEcriture(const QString &path) { return messagesdossier::echecEcriture(path); }
inline QString fermer() { return QStringLiteral("Fermer"); }

} // namespace messagestaxes
