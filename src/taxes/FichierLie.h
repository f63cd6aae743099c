#pragma once
// Whether the file attached to an expense may be opened from the application:
// only an existing regular file that is neither executable nor a launcher or
// script, so that a stored path never starts a program.

#include <QString>

namespace fichierlie {

enum class Etat { Ouvrable, Introuvable, Interdit };

Etat etat(const QString &path);
// The alert for a file that is not opened: "Fichier lié" and its message.
QString titre();
QString message(Etat etat, const QString &path);

} // namespace fichierlie
