#pragma once
// CSV export of one table of a dossier: the paid contracts, the expenses or one
// of the three payment histories. The dossier is only read; the text file is
// written through libcsv's quoting and replaces the file named as a whole, or
// is left as it was when the export fails.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace csvexport {

// The sources, in the order of the export window's pop-up (the index is the tag
// that the screens pass).
enum Source { ContratsPayes = 0, Frais = 1, HistoriqueCongesSpectacles = 2, HistoriqueFiscalite = 3,
              HistoriquePoleEmploi = 4 };
constexpr int nombreDeSources = 5;

// "Contrats payés", "Frais", ...: the pop-up's items, also the file names.
QStringList titres();
// Stable short names for the command line: contracts, expenses,
// leave-payments, tax-payments, allowances.
QStringList nomsCourts();
int sourceDepuisTitre(const QString &title);    // -1 when none
int sourceDepuisNomCourt(const QString &name);  // -1 when none
// "<folder>/<title>.csv"
QString cheminDeSortie(const QString &folder, int source);

// One text field as written: its NUL characters dropped, a text that a
// spreadsheet would take for a formula (it starts with "=", "+", "-", "@", a
// tab or a carriage return) gets a leading apostrophe; then between double
// quotes, each inner double quote doubled, when it holds a comma, a double
// quote or a line break.
QByteArray champ(const QString &text);
// A number as written: plain decimal with a point, at most fifteen
// significant digits, no trailing zeros (1500, 121.85); "0" for a value that
// is not finite (exporte refuses a source holding one).
QByteArray nombre(double value);

struct Resultat {
    bool ok = false;
    int lignes = 0;    // data lines written
    QString message;   // French, for the user, when the export failed
};

// Why the export must not write to that path: an existing file that is a
// dossier (of any format) or another database of SQLite, which the export
// would replace, also one whose header is damaged; or the name of a dossier
// (".tm4", ".nv3", ".nvw", in any case), given or reached through a link,
// whatever is there. A French sentence naming the file; empty when it may.
QString refusDeRemplacer(const QString &outputPath);

// Writes the source's header line (when asked), one line per row in the order
// the query returns them, then the comment line; refuses a path that
// refusDeRemplacer or fichiers::refusDeDestination refuses, and writes
// nothing then. `avantDEcrire`, when given, is asked once the rows are read:
// a sentence from it refuses the export, and nothing is written.
Resultat exporte(const QString &dossier, int source, const QString &outputPath, bool addHeader,
                 const std::function<QString()> &avantDEcrire = {});

} // namespace csvexport
