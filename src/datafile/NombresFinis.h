#pragma once
// Numbers a dossier must not hold. SQLite stores an infinite real (1e309 and
// beyond), and a text such as '1e309' in a number column reads as one; every
// sum, rounding and integer taken from it is then meaningless (inf, nan, a
// wrapped integer). So are counts and rates that nothing real holds: negative
// hours, days, persons or children, more than any contract, period or show
// has, counts whose total no sum of the program can carry (SQLite's sum fails
// past 2^63, and the counts are read as 32-bit integers), percentages outside
// 0 to 100 (a deduction, a discount, the rate of tax withheld), a negative
// fixed discount, an amount past what the forms take (Functions::
// montantMaximal: at 1e300 the readers printed 300-digit figures, and one
// that saturates its sum disagreed with the others), a position off the
// globe (the map page printed a latitude of 1e300 with 301 digits). So is a text that
// starts with a number and goes on ('12abc', read as 12 while the screens
// show the text), and a blob, which no form writes. Such a value is damage: the openings refuse the
// file and the import of employers refuses the source, naming where the value
// lies. A text that holds no number at all ('', 'NaN', 'abc') is read 0 by
// every reader, as older dossiers hold it: it is only said.

#include "base/Sqlite.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace fichiers {

// The largest number of hours, or of days, one contract, template or rights
// period holds (eleven years round the clock, far above any real contract),
// and of persons on one line of a quote. The forms refuse more.
constexpr int compteMaximal = 100000;
// The largest total of a column of hours or days over its table: a sum of
// a few such totals, some of them multiplied by the hours of a day, stays
// within a 32-bit integer.
constexpr qint64 totalMaximal = 100000000;
// The largest daily allowance the agency validates, in euros (the real ones
// stay far below a thousand), of dependent children, and of a vehicle's
// fiscal horsepower (the scales stop at 7, "7 and more"). A quote's validity
// delay, in days or months, is bound by compteMaximal.
constexpr int allocationMaximale = 10000;
constexpr int enfantsMaximum = 100;
constexpr int puissanceMaximale = 1000;
// A position on the globe, in degrees: a latitude from -90 to 90, a
// longitude from -180 to 180.
constexpr int latitudeMaximale = 90;
constexpr int longitudeMaximale = 180;

struct NombreNonFini {
    enum class Nature {
        Infini,       // a value that reads as an infinite number
        Compte,       // hours or days below 0 or above their bound
        Personnes,    // persons below 0 or above compteMaximal
        Pourcentage,  // a percentage below 0 or above 100
        Total,        // hours or days whose total is past totalMaximal
        Allocation,   // a daily allowance below 0 or above allocationMaximale
        Enfants,      // children below 0 or above enfantsMaximum
        Puissance,    // a vehicle's power below 0 or above puissanceMaximale
        Delai,        // a quote's validity delay below 0 or above compteMaximal
        Latitude,     // a latitude past latitudeMaximale, below or above zero
        Longitude,    // a longitude past longitudeMaximale, below or above zero
        Remise,       // a fixed discount below 0
        Montant,      // an amount past Functions::montantMaximal, below or above zero
        Texte,        // a text that starts with a number and goes on
        Binaire,      // a blob
    };
    QString table;
    QString colonne;
    Nature nature = Nature::Infini;
};

struct ExamenDesNombres {
    // The first damaged number (see premierNombreNonFini).
    std::optional<NombreNonFini> abime;
    // A text that holds no number ('', blanks, 'NaN', 'inf', 'abc'): every
    // reader of the dossier counts it 0.
    bool texteCompteZero = false;
};

// One pass over the columns this program computes figures from (amounts,
// rates, coordinates, hours, days, counts, years), table by table in schema
// order; only the given tables when the list is not empty. Columns and
// tables the file lacks are skipped. Nothing is found when the file cannot
// be read (the other checks of an opening tell that). A sound dossier is
// read once, in one statement; only a table that may hold damage is read
// again to tell where.
ExamenDesNombres examineLesNombres(const sql::Connection &db, const QStringList &tables = {});
// Lower-case table name -> lower-case names of its columns.
using ColonnesDesTables = QHash<QString, QSet<QString>>;
// The same pass over every table, with the file's columns already read.
ExamenDesNombres examineLesNombres(const sql::Connection &db, const ColonnesDesTables &colonnes);

// The first of those columns holding a damaged number, in the first table
// that holds one: a value that reads as infinite first, then a count, a rate
// or a percentage out of its bounds, then a number followed by a text, then a
// blob, then a total past its bound. Nothing when every number is sound.
std::optional<NombreNonFini> premierNombreNonFini(const sql::Connection &db, const QStringList &tables = {});

// "la colonne « c_salaire_brut » de la table « contrats » contient une
// valeur infinie, qui n'est pas un nombre valable"
QString descriptionNombreNonFini(const NombreNonFini &nombre);

// The forms' refusals of a count the openings would refuse:
// "« Heures » ne peut pas dépasser 100 000." and
// "« Heures » ne peut pas être négatif."
QString depassement(const QString &champ, qint64 maximum = compteMaximal);
QString negatif(const QString &champ);
// The one of them that a value below 0 or above maximum gets; empty within.
QString refusHorsBornes(const QString &champ, double valeur, qint64 maximum);
// The refusal of a count whose total over a table would pass totalMaximal,
// each row within its bounds: "Le total des « Heures » de tous les contrats
// ne peut pas dépasser 100 000 000." (ensemble: "tous les contrats").
QString depassementDuTotal(const QString &champ, const QString &ensemble);

// The openings' refusal of the file nom holding such a value, naming where
// the value lies.
QString refusNombreNonFini(const NombreNonFini &nombre, const QString &nom);

} // namespace fichiers
