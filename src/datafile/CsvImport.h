#pragma once
// CSV import of employers: reading a delimited text file in a chosen encoding
// (through libcsv) into lines of fields, and adding those lines to a dossier as
// employers, in one transaction, by the column mapping the user chose.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace csvimport {

// The encodings of the import window's pop-up, by index. Windows-1252 (the
// Latin-1 of spreadsheets on Linux and Windows) comes after the others, whose
// indexes stay as they were.
enum Encodage { MacOSRoman = 0, UTF8 = 1, UTF16BE = 2, UTF16LE = 3, UTF32BE = 4, UTF32LE = 5, Windows1252 = 6 };
QStringList encodages();

// Characters the reader cannot take as separator.
bool separateurAccepte(QChar separator);

struct Lecture {
    QList<QStringList> lignes;  // every line of the file, the first included
    int colonnes = 0;           // fields of the longest line
    bool ok = true;
    QString message;            // French, for the user, when not ok
};

// Decodes the bytes; false in *ok when they are not text in that encoding.
QString decode(const QByteArray &bytes, int encoding, bool *ok);

// Reads the text: fields separated by the separator, double quotes around a
// field removed and doubled quotes resolved, a backslash making the next
// character literal, spaces kept, no comments, blank lines skipped.
Lecture lisTexte(const QString &text, QChar separator);
// Reads the file in that encoding. A file that is not text in that encoding is
// refused; a quote never closed keeps the lines read before it.
Lecture lis(const QString &path, QChar separator, int encoding);

// The items of each column's header pop-up, the first meaning "do not import".
QStringList entetes();
QString nePasImporter();

struct Resultat {
    bool ok = false;
    int importes = 0;   // employers added
    int ignores = 0;    // lines without a name or a town
    QString titre;      // of the alert
    QString message;    // French: the refusal, the failure or the summary
};

// Checks the mapping (one header title per grid column) and adds the lines to
// the dossier's employers in one transaction: all or nothing. With
// premiereLigneEnTete the first line holds column names and is not imported.
Resultat importeEmployeurs(const QString &dossier, const QList<QStringList> &lignes,
                           const QStringList &entetesDesColonnes, bool premiereLigneEnTete);

} // namespace csvimport
