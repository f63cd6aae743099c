#pragma once
// Whether two paths name the same dossier: the one answer the file manager,
// the drop list, backups, exports and the main window controller give, since
// it decides whether a dossier is the open one (and so whether its lock gate
// applies).

#include <QByteArray>
#include <QString>

#include <optional>

namespace chemins {

// The canonical form of a path: links and "." or ".." resolved. A file that
// does not exist yet keeps its name under its folder's canonical form; "" for "".
QString canonique(const QString &path);

// True when both paths name the same file: the same canonical form (also for
// a file not created yet), or, for existing files, the same device and inode
// (a hard link). False when either path is empty.
bool memeFichier(const QString &first, const QString &second);

// The text of a name handed over in bytes (a program's argument), decoded as
// the system decodes file names; nothing when those bytes do not come back
// from that text (a name that is not UTF-8): the text would name another
// file, whose invalid bytes became U+FFFD.
std::optional<QString> nomDesOctets(const QByteArray &octets);
// The bytes shown as far as they read (through caracteres::echappe), each
// byte that does not written "\xFF": "\xFF.tm4".
QString octetsLisibles(const QByteArray &octets);
// The refusal of such a name, shown by octetsLisibles.
QString refusDuNom(const QByteArray &octets);

} // namespace chemins
