#pragma once
// Numbers a dossier must not hold. SQLite stores an infinite real (1e309 and
// beyond), and a text such as '1e309' in a number column reads as one; every
// sum, rounding and integer taken from it is then meaningless (inf, nan, a
// wrapped integer). Such a value is damage: the openings refuse the file and
// the import of employers refuses the source, naming where the value lies.

#include "base/Sqlite.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace fichiers {

struct NombreNonFini {
    QString table;
    QString colonne;
};

// The first of the columns this program computes figures from (amounts,
// rates, coordinates, hours, days, counts, years) holding a value that reads
// as an infinite number, table by table in schema order; only the given
// tables when the list is not empty. Columns and tables the file lacks are
// skipped. Nothing when every number is finite, or when the file cannot be
// read (the other checks of an opening tell that).
std::optional<NombreNonFini> premierNombreNonFini(const sql::Connection &db, const QStringList &tables = {});

// "la colonne « c_salaire_brut » de la table « contrats » contient une
// valeur infinie, qui n'est pas un nombre valable"
QString descriptionNombreNonFini(const NombreNonFini &nombre);

// The openings' refusal of a file holding such a value, naming the file and
// where the value lies; empty when every number is finite.
QString refusNombreNonFini(const sql::Connection &db, const QString &nom);
QString refusNombreNonFini(const QString &path, const QString &nom);

} // namespace fichiers
