/*
 * Reads delimited text and imports it as employers. `lis` reads the file's bytes, `decode` turns
 * them into text (own tables for the single-byte encodings, QStringDecoder for the others), and
 * `lisTexte` runs libcsv over the text as UTF-8. Backslash escapes are first swapped for
 * private-use markers so libcsv can't treat them as structure; the `onField` and `onLineEnd`
 * callbacks restore them and collect lines into a `Lecture`. `importeEmployeurs` then validates
 * the user's column mapping and inserts each usable line inside one transaction.
 */
#include "datafile/CsvImport.h"

#include "base/Sqlite.h"

#include <csv.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace csvimport {

namespace {

// Mac OS Roman, bytes 0x80 to 0xFF (0xDB is the euro sign since Mac OS 8.5).
const char16_t macRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Windows-1252, bytes 0x80 to 0x9F; from 0xA0 on it is Latin-1. The five bytes
// it leaves undefined keep their Latin-1 meaning, so that a Latin-1 file is
// read as it is.
const char16_t windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Characters that a backslash makes literal and that the CSV reader would
// otherwise take for structure: they cross the reader as private-use code
// points and are put back in the fields afterwards.
constexpr char32_t markerBase = 0x10FFF0;
// Each marker is markerBase plus its value, one private-use code point per character, in the same
// order as the literal array in restaure.
enum Marker { Backslash = 0, Quote, Separator, LineFeed, CarriageReturn, MarkerCount };

// The code point is above 0xFFFF, so the QString holds it as a surrogate pair.
QString markerText(int marker)
{
    const char32_t code = markerBase + char32_t(marker);
    return QString::fromUcs4(&code, 1);
}

// E.g. with ';', the text a\;b;c becomes a<Separator>b;c, so libcsv sees two fields and restaure
// turns the first back into "a;b".
QString protegeEchappements(const QString &text, QChar separator)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('\\'))
            out.append(markerText(Backslash));
        else if (next == QLatin1Char('"'))
            out.append(markerText(Quote));
        else if (next == separator)
            out.append(markerText(Separator));
        else if (next == QLatin1Char('\n'))
            out.append(markerText(LineFeed));
        else if (next == QLatin1Char('\r'))
            out.append(markerText(CarriageReturn));
        else
            out.append(next);
    }
    return out;
}

// Context handed through libcsv to both callbacks; current holds the fields of the line being
// read, and escapes tells whether markers may need restoring.
struct Parse {
    Lecture *lecture = nullptr;
    QStringList current;
    bool escapes = false;
    QChar separator;
};

// Replaces each marker with the character it stands for; the separator is the one used in the
// read.
QString restaure(const QString &field, QChar separator)
{
    QString out = field;
    const QChar literal[MarkerCount] = {QLatin1Char('\\'), QLatin1Char('"'), separator, QLatin1Char('\n'),
                                        QLatin1Char('\r')};
    for (int m = 0; m < MarkerCount; ++m)
        out.replace(markerText(m), QString(literal[m]));
    return out;
}

// libcsv passes the field's bytes with the enclosing quotes removed and doubled quotes resolved;
// they are UTF-8, since lisTexte encoded the text so.
void onField(void *data, size_t length, void *context)
{
    auto *parse = static_cast<Parse *>(context);
    QString field = QString::fromUtf8(static_cast<const char *>(data), qsizetype(length));
    if (parse->escapes)
        field = restaure(field, parse->separator);
    parse->current.append(field);
}

// Lines keep their own length; colonnes only records the longest, e.g. lines of 3, 5 and 4 fields
// give 5.
void onLineEnd(int, void *context)
{
    auto *parse = static_cast<Parse *>(context);
    parse->lecture->colonnes = std::max(parse->lecture->colonnes, int(parse->current.size()));
    parse->lecture->lignes.append(parse->current);
    parse->current.clear();
}

// Spaces around fields are part of them.
int neverSpace(unsigned char) { return 0; }

// Only n > 1 takes the plural, so 0 and 1 take the singular; the number uses French digit
// grouping.
QString pluriel(int n, const QString &one, const QString &many)
{
    const QString number = QLocale(QLocale::French, QLocale::France).toString(n);
    return (n > 1 ? many : one).arg(number);
}

// Carries the alert's title and message with ok false and both counts at 0.
Resultat refus(const QString &titre, const QString &message)
{
    Resultat result;
    result.titre = titre;
    result.message = message;
    return result;
}

const QString titreImportation = QStringLiteral("Importation CSV");

} // namespace

// The index in this list is the Encodage value; lis uses it to name the encoding in its message.
QStringList encodages()
{
    return {QStringLiteral("Mac OS Roman"), QStringLiteral("UTF-8"), QStringLiteral("UTF-16 (big-endian)"),
            QStringLiteral("UTF-16 (little-endian)"), QStringLiteral("UTF-32 (big-endian)"),
            QStringLiteral("UTF-32 (little-endian)"), QStringLiteral("Windows-1252 (Latin-1)")};
}

// ASCII only, because libcsv takes one byte as delimiter; the quote, the line ends and the
// backslash already mean something to this reader.
bool separateurAccepte(QChar separator)
{
    return separator.unicode() > 0 && separator.unicode() < 0x80 && separator != QLatin1Char('\n') &&
           separator != QLatin1Char('\r') && separator != QLatin1Char('"') && separator != QLatin1Char('#') &&
           separator != QLatin1Char('\\');
}

QString decode(const QByteArray &bytes, int encoding, bool *ok)
{
    *ok = true;
    // In these two encodings every byte maps to a character, so decoding can't fail.
    if (encoding == MacOSRoman || encoding == Windows1252) {
        // Every byte is a character.
        QString text;
        text.reserve(bytes.size());
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            if (b < 0x80)
                text.append(QChar(b));
            else if (encoding == MacOSRoman)
                text.append(QChar(macRoman[b - 0x80]));
            else
                text.append(b < 0xA0 ? QChar(windows1252[b - 0x80]) : QChar(b));
        }
        return text;
    }
    QStringConverter::Encoding qtEncoding = QStringConverter::Utf8;
    qsizetype unit = 1;
    switch (encoding) {
    case UTF8: qtEncoding = QStringConverter::Utf8; break;
    case UTF16BE: qtEncoding = QStringConverter::Utf16BE; unit = 2; break;
    case UTF16LE: qtEncoding = QStringConverter::Utf16LE; unit = 2; break;
    case UTF32BE: qtEncoding = QStringConverter::Utf32BE; unit = 4; break;
    case UTF32LE: qtEncoding = QStringConverter::Utf32LE; unit = 4; break;
    default: *ok = false; return QString();
    }
    // Checked before decoding: e.g. 7 bytes read as UTF-16 are refused.
    if (bytes.size() % unit != 0) {
        *ok = false;
        return QString();
    }
    // hasError reports any malformed sequence found while decoding.
    QStringDecoder decoder(qtEncoding);
    QString text = decoder.decode(bytes);
    // A NUL character is no part of a text file: the bytes were of another encoding.
    if (decoder.hasError() || text.contains(QChar(0))) {
        *ok = false;
        return QString();
    }
    return text;
}

Lecture lisTexte(const QString &text, QChar separator)
{
    Lecture lecture;
    if (!separateurAccepte(separator)) {
        lecture.ok = false;
        lecture.message = QStringLiteral("Le caractère « %1 » ne peut pas servir de séparateur.").arg(separator);
        return lecture;
    }
    Parse parse;
    parse.lecture = &lecture;
    parse.separator = separator;
    // This is the same test protegeEchappements uses, so restaure runs only when markers may be
    // present.
    parse.escapes = text.contains(QLatin1Char('\\'));
    const QByteArray utf8 = protegeEchappements(text, separator).toUtf8();

    csv_parser parser {};
    if (csv_init(&parser, 0) != 0) {
        lecture.ok = false;
        lecture.message = QStringLiteral("Le fichier n'a pas pu être lu : mémoire insuffisante.");
        return lecture;
    }
    // toLatin1 is exact here, since separateurAccepte allows ASCII only.
    csv_set_delim(&parser, static_cast<unsigned char>(separator.toLatin1()));
    csv_set_space_func(&parser, neverSpace);
    // csv_parse returns the bytes it consumed; fewer than all means it stopped partway.
    const size_t parsed = csv_parse(&parser, utf8.constData(), size_t(utf8.size()), onField, onLineEnd, &parse);
    const bool complete = parsed == size_t(utf8.size());
    // Strict at the end only: a quote never closed is an error (and its field
    // is dropped), while a stray quote inside a field is read as it is.
    csv_set_opts(&parser, CSV_STRICT | CSV_STRICT_FINI);
    // csv_fini also emits the last field and line when the text doesn't end with a line break.
    const int finished = csv_fini(&parser, onField, onLineEnd, &parse);
    csv_free(&parser);
    // Whatever lines were collected before the failure stay in lecture.lignes next to the message.
    if (!complete || finished != 0) {
        lecture.ok = false;
        lecture.message = complete ? QStringLiteral("Le fichier contient un guillemet qui n'est jamais refermé : seules "
                                                    "les lignes qui le précèdent sont lues.")
                                   : QStringLiteral("Le fichier n'a pas pu être lu en entier : seules les premières "
                                                    "lignes sont lues.");
    }
    return lecture;
}

Lecture lis(const QString &path, QChar separator, int encoding)
{
    Lecture lecture;
    QFile file(path);
    // isFile rejects a directory or a missing path before opening.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        lecture.ok = false;
        lecture.message = QStringLiteral("Le fichier « %1 » n'a pas pu être ouvert.").arg(path);
        return lecture;
    }
    const QByteArray bytes = file.readAll();
    // readAll alone doesn't tell a partial read from a short file; error() does.
    if (file.error() != QFileDevice::NoError) {
        lecture.ok = false;
        lecture.message = QStringLiteral("Le fichier « %1 » n'a pas pu être lu.").arg(path);
        return lecture;
    }
    bool decoded = false;
    const QString text = decode(bytes, encoding, &decoded);
    if (!decoded) {
        lecture.ok = false;
        lecture.message = QStringLiteral("Le fichier « %1 » n'est pas un texte en %2. Choisissez dans la liste "
                                         "l'encodage dans lequel il a été enregistré.")
                              .arg(QFileInfo(path).fileName(), encodages().value(encoding));
        return lecture;
    }
    // lisTexte's result replaces the whole Lecture, partial lines included; only the message gets
    // the file's name in front.
    lecture = lisTexte(text, separator);
    if (!lecture.ok)
        lecture.message = QStringLiteral("« %1 » : %2").arg(QFileInfo(path).fileName(), lecture.message);
    return lecture;
}

QString nePasImporter() { return QStringLiteral("- Ne pas importer -"); }

// After the first item, the order must match the INSERT's first eight parameters, from
// e_raison_sociale to e_fax.
QStringList entetes()
{
    return {nePasImporter(),
            QStringLiteral("Raison Sociale"),
            QStringLiteral("Adresse"),
            QStringLiteral("Code Postal"),
            QStringLiteral("Commune"),
            QStringLiteral("E-mail"),
            QStringLiteral("Interlocuteur"),
            QStringLiteral("Téléphone"),
            QStringLiteral("Fax")};
}

Resultat importeEmployeurs(const QString &dossier, const QList<QStringList> &lignes,
                           const QStringList &entetesDesColonnes, bool premiereLigneEnTete)
{
    // The checks come before anything is written: one column per field,
    QStringList distinct;
    int ignored = 0;
    for (const QString &title : entetesDesColonnes) {
        if (title == nePasImporter())
            ++ignored;
        else if (!distinct.contains(title))
            distinct.append(title);
    }
    // A repeated title makes the sum fall short: "Raison Sociale", "Commune", "Commune" give 2
    // distinct + 0 ignored < 3, so the mapping is refused.
    if (distinct.size() + ignored < entetesDesColonnes.size())
        return refus(titreImportation,
                     QStringLiteral("Veuillez choisir une en-tête DIFFERENTE pour chacune des colonnes à importer."));
    // a name and a town,
    const QString raisonSociale = QStringLiteral("Raison Sociale");
    const QString commune = QStringLiteral("Commune");
    // After the duplicate check each title appears at most once, so a sum of 2 means both are
    // mapped.
    if (entetesDesColonnes.count(raisonSociale) + entetesDesColonnes.count(commune) < 2)
        return refus(titreImportation, QStringLiteral("Pour importer des employeurs, vous devez sélectionner au moins "
                                                      "une Raison Sociale et une Commune."));
    // something to import,
    const qsizetype first = premiereLigneEnTete ? 1 : 0;
    if (lignes.size() <= first)
        return refus(titreImportation, QStringLiteral("Aucune donnée à importer..."));
    // and a dossier.
    if (dossier.isEmpty())
        return refus(QStringLiteral("Export PDF"), QStringLiteral("Avant toute nouvelle opération, il est nécessaire "
                                                                  "de créer un nouveau fichier, ou d'en ouvrir un."));
    if (!QFileInfo(dossier).isFile())
        return refus(titreImportation,
                     QStringLiteral("Le dossier « %1 » est introuvable : aucun employeur n'a été importé.").arg(dossier));

    const QString failed =
        QStringLiteral("L'importation a échoué : aucun employeur n'a été ajouté au dossier « %1 ».").arg(dossier);
    sql::Connection db(dossier, sql::OpenMode::ReadWrite);
    // A file without an employeurs table is refused before anything is prepared.
    if (!db.isOpen() || !db.hasTable(QStringLiteral("employeurs")))
        return refus(titreImportation, failed);

    // Column of each employer field, in the order of the INSERT's parameters.
    const QStringList fieldTitles = entetes().mid(1);
    QList<int> columnOf;
    for (const QString &title : fieldTitles)
        columnOf.append(int(entetesDesColonnes.indexOf(title)));
    // With the entetes order, nameField is 0 and townField is 3.
    const int nameField = int(fieldTitles.indexOf(raisonSociale));
    const int townField = int(fieldTitles.indexOf(commune));

    // Every insert runs inside this transaction; returning before commit leaves none of this run's
    // rows committed.
    sql::Transaction transaction(db);
    sql::Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, e_interlocuteur, "
        "e_telephone, e_fax, e_contratmodele_id, e_conventionne) VALUES (:e_raison_sociale, :e_adresse, "
        ":e_codepostal, :e_commune, :e_email, :e_interlocuteur, :e_telephone, :e_fax, :e_contratmodele_id, "
        ":e_conventionne);"));
    if (!transaction.isActive() || !insert.isValid())
        return refus(titreImportation, failed);

    Resultat result;
    result.titre = titreImportation;
    for (qsizetype row = first; row < lignes.size(); ++row) {
        const QStringList &line = lignes.at(row);
        QList<QString> values;
        for (const int column : columnOf) {
            // An unmapped field gets an empty, non-null string, unlike a mapped column the line is
            // too short to hold.
            if (column < 0)
                values.append(QStringLiteral(""));
            else if (column < line.size())
                values.append(line.at(column));
            else
                values.append(QString());  // bound as NULL
        }
        // A name or a town made only of spaces counts as missing, and the line is only counted as
        // ignored.
        if (values.at(nameField).trimmed().isEmpty() || values.at(townField).trimmed().isEmpty()) {
            ++result.ignores;
            continue;
        }
        // reset comes before binding so the statement can run again for each line.
        insert.reset();
        for (int i = 0; i < values.size(); ++i)
            insert.bind(i + 1, values.at(i));
        // Parameters 9 and 10 (e_contratmodele_id, e_conventionne) are 0 for every imported
        // employer.
        insert.bind(9, 0).bind(10, 0);
        // One failed insert refuses the whole import, including the lines already inserted.
        if (!insert.exec())
            return refus(titreImportation, failed);
        ++result.importes;
    }
    insert.finalize();
    if (!transaction.commit())
        return refus(titreImportation, failed);

    result.ok = true;
    // E.g. 3 imported and 1 ignored give "3 employeurs ont été importés. 1 ligne a été ignorée :
    // …".
    QString summary = result.importes == 0
                          ? QStringLiteral("Aucun employeur n'a été importé.")
                          : pluriel(result.importes, QStringLiteral("%1 employeur a été importé."),
                                    QStringLiteral("%1 employeurs ont été importés."));
    if (result.ignores > 0)
        summary += QLatin1Char(' ') +
                   pluriel(result.ignores,
                           QStringLiteral("%1 ligne a été ignorée : il lui manque la raison sociale ou la commune."),
                           QStringLiteral("%1 lignes ont été ignorées : il leur manque la raison sociale ou la commune."));
    result.message = summary;
    return result;
}

} // namespace csvimport
