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
// The invisible marks that turn the order of what follows them on a line
// (bidirectional embeddings, overrides, isolates and marks) or hide a
// character (zero-width space, byte order mark): U+061C, U+200B, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069, U+FEFF.
bool marqueInvisible(char16_t u);
// A name shown on its line as it is, whatever it holds: each control
// character (U+0000 to U+001F, U+007F to U+009F) written "\x1B", each line or
// paragraph separator and invisible mark written "\u202E". No name can then
// start a line of its own, move the cursor of a terminal or turn the text
// that follows it.
QString nomLisible(const QString &nom);
// The bytes shown as far as they read (through nomLisible), each byte that
// does not written "\xFF": "\xFF.tm4".
QString octetsLisibles(const QByteArray &octets);
// The refusal of such a name, shown by octetsLisibles.
QString refusDuNom(const QByteArray &octets);

} // namespace chemins
