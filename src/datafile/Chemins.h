#pragma once
// Whether two paths name the same dossier: the one answer the file manager,
// the drop list, backups, exports and the main window controller give, since
// it decides whether a dossier is the open one (and so whether its lock gate
// applies).

#include <QString>

namespace chemins {

// The canonical form of a path: links and "." or ".." resolved. A file that
// does not exist yet keeps its name under its folder's canonical form; "" for "".
QString canonique(const QString &path);

// True when both paths name the same file: the same canonical form (also for
// a file not created yet), or, for existing files, the same device and inode
// (a hard link). False when either path is empty.
bool memeFichier(const QString &first, const QString &second);

} // namespace chemins
