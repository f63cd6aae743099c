#pragma once
// What the user is told when the dossier cannot be read or written for a
// reason outside it: another program holds it, or it is no longer where it
// was. Every save of a screen tells its failure through echecEcriture.

#include <QString>

namespace messagesdossier {

// "Le dossier <designation> est utilisé par un autre programme. Réessayez
// quand il l'aura libéré." The opening's and the readers' refusal.
QString occupe(const QString &designation);

// A write that failed for want of room on the disk, as every writer says
// it: "Le fichier « <nom> » n'a pas pu être écrit : vérifiez qu'il reste de
// la place sur le disque."
QString manqueDePlace(const QString &nom);

// The message of a write on the dossier at path that failed with SQLite's
// (extended) result code: the dossier gone, held by another program, the
// disk full (manqueDePlace, "Rien n'a été modifié."), or else `sinon`
// ("L'enregistrement a échoué : le dossier n'a pas été modifié." when empty).
QString echecEcriture(int code, const QString &path, const QString &sinon = QString());
// The same from the last failure recorded on this thread
// (sql::dernierEchec), when it concerns that dossier.
QString echecEcriture(const QString &path, const QString &sinon = QString());

} // namespace messagesdossier
