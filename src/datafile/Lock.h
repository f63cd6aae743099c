#pragma once
// The lock of a dossier and its password (row 1 of table file): a gate, not
// encryption. The password is stored as a salted Argon2id hash behind the
// marker "$"; the Base64 form of older files is accepted once and rewritten as
// a hash.

#include <QString>

namespace sql {
class Connection;
}

namespace verrou {

// True when f_locked of row 1 is 1; a file that cannot be read is not locked.
// Read-only: a missing file is not created.
bool isFileLocked(const QString &path);
// The same on a record object's own connection.
bool isFileLocked(const sql::Connection &db);
// A salted Argon2id hash behind the marker "$": never taken for Base64.
QString storedFormOfPassword(const QString &password);
// Checks a typed password. An accepted older Base64 form is rewritten as a hash.
bool isPassword(const QString &typed, const QString &path);
// Checks a typed password against the stored form read on the caller's
// connection and writes nothing: an older Base64 form is accepted and left as
// it is. The empty text is refused, whatever is stored. For a dossier that is
// only read, such as the source of an import.
bool isPasswordReadOnly(const QString &typed, const sql::Connection &db);
// True when row 1 of table file holds a password (neither NULL nor '').
bool aUnMotDePasse(const sql::Connection &db);
// The refusal of a dossier marked locked that holds no password, which no
// password opens: "Ce dossier est verrouillé, mais n'a pas de mot de passe :
// ouvrez-le dans Tramelo pour lui en choisir un, puis recommencez."; the
// dossier designated otherwise ("Le dossier « x »") where two are at stake.
QString refusSansMotDePasse(const QString &designation = QString());
// Stores the hashed form of a new password in row 1 of table file.
bool enregistreMotDePasse(const QString &password, const QString &path);

} // namespace verrou
