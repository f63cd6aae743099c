/*
 * Exports one table of a dossier to CSV. A fixed description per source gives the header, the SQL
 * query and how each result column is rendered; the row index matches the titles' order. `exporte`
 * first checks the source, the dossier and the destination. It then reads every row into memory
 * through `champ`, `nombre` or plain integers, appends a '#' comment line, and hands the whole
 * text to `fichiers::ecritEnEntier` once `avantDEcrire` has no objection. `refusDeRemplacer` and
 * `porteUnEnTeteSqlite` keep a database or dossier from being taken as the destination.
 */
#include "datafile/CsvExport.h"

#include "base/AppInfo.h"
#include "base/Sqlite.h"
#include "datafile/Chemins.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"

#include <csv.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include <sys/stat.h>

namespace csvexport {

namespace {

// How a result column is rendered: Text through champ, Number through nombre, Integer as the
// digits of its 64-bit value.
enum class Kind { Text, Number, Integer };

// column indexes the query's result columns, not the header; the two orders can differ.
struct Field {
    int column;
    Kind kind;
};

// header and fields run in parallel, so the i-th field fills the cell under the i-th header title.
struct Description {
    QStringList header;
    QString query;
    std::vector<Field> fields;
};

// std::array::at throws for a source outside 0..nombreDeSources-1, so exporte checks the range
// before calling this.
const Description &description(int source)
{
    // For the contracts, the query yields eight columns but only seven are written: column 7 (the
    // employer's name) comes first under "Employeur", and column 6 (c_employeur_id) is read but
    // never written.
    static const std::array<Description, nombreDeSources> descriptions = {{
        {{QStringLiteral("Employeur"), QStringLiteral("Date début"), QStringLiteral("Date fin"),
          QStringLiteral("Heures"), QStringLiteral("Salaire brut"), QStringLiteral("Salaire net"),
          QStringLiteral("Salaire net à payer")},
         QStringLiteral("SELECT c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, c_salaire_net, "
                        "c_salaire_net_a_payer, c_employeur_id, e_raison_sociale FROM contrats JOIN employeurs ON "
                        "c_employeur_id = e_id WHERE c_paye;"),
         {{7, Kind::Text}, {0, Kind::Text}, {1, Kind::Text}, {2, Kind::Integer}, {3, Kind::Number},
          {4, Kind::Number}, {5, Kind::Number}}},
        {{QStringLiteral("Catégorie"), QStringLiteral("Note"), QStringLiteral("Montant"), QStringLiteral("Date"),
          QStringLiteral("Remboursé")},
         QStringLiteral("SELECT ft_type, f_details, f_montant, f_date, f_rembourse FROM frais JOIN fraistypes ON "
                        "f_categorie = ft_id;"),
         {{0, Kind::Text}, {1, Kind::Text}, {2, Kind::Number}, {3, Kind::Text}, {4, Kind::Integer}}},
        {{QStringLiteral("Date"), QStringLiteral("Montant")},
         QStringLiteral("SELECT ch_date, ch_montant FROM congeshistorique;"),
         {{0, Kind::Text}, {1, Kind::Number}}},
        {{QStringLiteral("Date"), QStringLiteral("Montant")},
         QStringLiteral("SELECT fh_date, fh_montant FROM fiscalitehistorique;"),
         {{0, Kind::Text}, {1, Kind::Number}}},
        {{QStringLiteral("Date"), QStringLiteral("Montant")},
         QStringLiteral("SELECT ah_date, ah_montant FROM assedichistorique;"),
         {{0, Kind::Text}, {1, Kind::Number}}},
    }};
    return descriptions.at(std::size_t(source));
}

// Only a comma, a double quote, LF or CR triggers quoting; leading or trailing spaces and
// semicolons are written bare.
bool needsQuotes(const QByteArray &utf8)
{
    for (const char c : utf8)
        if (c == ',' || c == '"' || c == '\n' || c == '\r')
            return true;
    return false;
}

// Cells are joined with commas and the line ends with LF alone; an empty list still adds a bare
// "\n".
void appendLine(QByteArray &out, const QList<QByteArray> &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(fields.at(i));
    }
    out.append('\n');
}

// A failed Resultat: ok stays false and lignes stays 0, so a caller never sees a partial count.
Resultat echec(const QString &message)
{
    Resultat result;
    result.message = message;
    return result;
}

} // namespace

// The order must follow the Source enum and the description array, since the index is the source;
// the title is also the output file's name.
QStringList titres()
{
    return {QStringLiteral("Contrats payés"), QStringLiteral("Frais"), QStringLiteral("Historique Congés Spectacles"),
            QStringLiteral("Historique Fiscalité"), QStringLiteral("Historique Pôle Emploi")};
}

QStringList nomsCourts()
{
    return {QStringLiteral("contracts"), QStringLiteral("expenses"), QStringLiteral("leave-payments"),
            QStringLiteral("tax-payments"), QStringLiteral("allowances")};
}

// Exact, case-sensitive match; indexOf gives -1 for an unknown title.
int sourceDepuisTitre(const QString &title) { return int(titres().indexOf(title)); }

int sourceDepuisNomCourt(const QString &name) { return int(nomsCourts().indexOf(name)); }

QString cheminDeSortie(const QString &folder, int source)
{
    if (source < 0 || source >= nombreDeSources)
        return QString();
    // E.g. folder "/tmp" and source 1 give "/tmp/Frais.csv".
    return QStringLiteral("%1/%2.csv").arg(folder, titres().at(source));
}

QByteArray champ(const QString &stored)
{
    // A NUL stored in a text would end the cell in most readers of the file.
    QString text = stored;
    text.remove(QChar(u'\0'));
    static const QString formule = QStringLiteral("=+-@\t\r");
    // The apostrophe is added before the quoting test, so "=a,b" becomes 'a quoted "'=a,b"'.
    const QByteArray utf8 = (!text.isEmpty() && formule.contains(text.front()) ? QLatin1Char('\'') + text : text).toUtf8();
    if (!needsQuotes(utf8))
        return utf8;
    // The first call, with no buffer, only measures; the second writes the field between double
    // quotes with each inner quote doubled, e.g. a"b becomes "a""b".
    const std::size_t size = csv_write(nullptr, 0, utf8.constData(), std::size_t(utf8.size()));
    QByteArray quoted(qsizetype(size), Qt::Uninitialized);
    csv_write(quoted.data(), size, utf8.constData(), std::size_t(utf8.size()));
    return quoted;
}

QByteArray nombre(double value)
{
    // Fifteen significant digits, as a spreadsheet shows them: an amount
    // computed as 1500 × 0.78 and stored as 1170.0000000000002 is written
    // 1170. Fixed notation with a point whatever the locale, trailing zeros dropped.
    if (value == 0.0 || !std::isfinite(value))
        return QByteArrayLiteral("0");
    // E.g. 1170.0000000000002: log10 ≈ 3.07, magnitude 3, so 11 decimals give "1170.00000000000",
    // which the trimming below turns into "1170".
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // From magnitude 14 up, no decimals are kept: 1e20 is written with all 21 integer digits.
    const int decimals = std::clamp(14 - magnitude, 0, 330);
    // Fixed notation of the largest double needs 309 integer digits, and at most 330 decimals are
    // asked, so this fits.
    char buffer[700];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QByteArray::number(value, 'g', 15);
    QByteArray text(buffer, qsizetype(result.ptr - buffer));
    // Zeros are stripped only after a point, so "1500" keeps its own.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A negative value that rounds to all zeros would otherwise print as "-0".
    if (text == "-0")
        return QByteArrayLiteral("0");
    return text;
}

namespace {

// SQLite's file header: its first sixteen bytes, or, should those be damaged,
// the fixed fields after them (page size, versions, payload fractions), which
// no text file holds.
bool porteUnEnTeteSqlite(const QString &path)
{
    // stat comes first so that only a regular file is opened; a directory, a FIFO or a missing
    // path gives false. stat follows links.
    struct stat etat {};
    if (::stat(QFile::encodeName(path).constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return false;
    QFile fichier(path);
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 24 bytes can still match the 16-byte signature.
    const QByteArray entete = fichier.read(24);
    if (entete.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return true;
    if (entete.size() < 24)
        return false;
    const auto octet = [&](int i) { return unsigned(quint8(entete.at(i))); };
    // The page size is big-endian at offsets 16–17; e.g. bytes 0x10 0x00 give 4096, accepted,
    // while 1000 is refused as not a power of two.
    const unsigned page = octet(16) << 8 | octet(17);
    const bool pageValable = page == 1 || (page >= 512 && page <= 32768 && (page & (page - 1)) == 0);
    const auto version = [&](int i) { return octet(i) == 1 || octet(i) == 2; };
    return pageValable && version(18) && version(19) && octet(21) == 64 && octet(22) == 32 && octet(23) == 32;
}

} // namespace

// Checks a readable database first, then a bare SQLite header, then the name alone; the first one
// that matches picks the sentence.
QString refusDeRemplacer(const QString &outputPath)
{
    // Two arguments swapped, or a name picked in haste, must not cost a
    // dossier, even one whose header is damaged and could be mended.
    const QString atteint = fichiers::cheminAtteint(outputPath);
    const QString nom = QFileInfo(atteint).fileName();
    const bool nomDeDossier = fichiers::porteUnNomDeDossier(outputPath) || fichiers::porteUnNomDeDossier(atteint);
    if (Fichiers::estUneBaseSqlite(outputPath)) {
        // A database whose version check answers something other than "0", or whose write was
        // interrupted, is named a dossier; any other is a plain database.
        if (Fichiers().checkVersion(outputPath) != QLatin1String("0") || fichiers::ecritureInterrompue(outputPath))
            return QStringLiteral("Le fichier %1 est un dossier : l'export ne le remplacera pas.").arg(nom);
        return QStringLiteral("Le fichier %1 est une base de données : l'export ne la remplacera pas.").arg(nom);
    }
    // This catches files that the database test rejected, e.g. with a damaged header; the name
    // decides the wording.
    if (porteUnEnTeteSqlite(outputPath))
        return nomDeDossier
                   ? QStringLiteral("Le fichier %1 est un dossier : l'export ne le remplacera pas.").arg(nom)
                   : QStringLiteral("Le fichier %1 est une base de données : l'export ne la remplacera pas.").arg(nom);
    // The name that is a dossier's: the one given, else the one its link reaches.
    if (nomDeDossier)
        return QStringLiteral("Le nom %1 est celui d'un dossier : l'export n'écrira rien sous ce nom.")
            .arg(fichiers::porteUnNomDeDossier(outputPath) ? QFileInfo(outputPath).fileName() : nom);
    return QString();
}

Resultat exporte(const QString &dossier, int source, const QString &outputPath, bool addHeader,
                 const std::function<QString()> &avantDEcrire)
{
    // Checked before titres().at and description(), which both index by source.
    if (source < 0 || source >= nombreDeSources)
        return echec(QStringLiteral("Cette source de données ne peut pas être exportée."));
    const QString title = titres().at(source);
    // The dossier must exist as a regular file (isFile follows links).
    if (dossier.isEmpty() || !QFileInfo(dossier).isFile())
        return echec(QStringLiteral("Le dossier « %1 » est introuvable : aucun fichier n'a été écrit.").arg(dossier));
    // memeFichier keeps the export from overwriting the dossier it reads, even under another
    // spelling of its path.
    if (outputPath.isEmpty() || chemins::memeFichier(dossier, outputPath))
        return echec(QStringLiteral("Le fichier « %1 » ne peut pas recevoir l'export : aucun fichier n'a été écrit.")
                         .arg(outputPath));
    // The name first: a journal is refused as one, whatever it holds. A
    // dossier or a database is told as such, also one whose interrupted
    // write left its journal beside it.
    QString refus = fichiers::refusDeDestination(outputPath);
    if (refus.isEmpty() || refus == fichiers::refusDuJournal(outputPath)) {
        if (const QString remplace = refusDeRemplacer(outputPath); !remplace.isEmpty())
            refus = remplace;
    }
    if (!refus.isEmpty())
        return echec(refus);

    // The whole CSV is built in memory, so the output path is untouched until every row has been
    // read.
    const Description &what = description(source);
    QByteArray content;
    if (addHeader) {
        QList<QByteArray> header;
        for (const QString &name : what.header)
            header.append(champ(name));
        appendLine(content, header);
    }

    const QString unreadable =
        QStringLiteral("Les données « %1 » n'ont pas pu être lues dans le dossier « %2 » : aucun fichier n'a été écrit.")
            .arg(title, dossier);
    sql::Connection db(dossier, sql::OpenMode::ReadOnly);
    if (!db.isOpen())
        return echec(unreadable);
    sql::Statement query = db.prepare(what.query);
    if (!query.isValid())
        return echec(unreadable);

    Resultat result;
    QList<QByteArray> line;
    line.reserve(qsizetype(what.fields.size()));
    // Rows are written in the order the query returns them; none of the queries has an ORDER BY.
    while (query.next()) {
        line.clear();
        for (std::size_t i = 0; i < what.fields.size(); ++i) {
            const Field &field = what.fields.at(i);
            // A number that is not one is damage, not a figure to hand on.
            if (field.kind != Kind::Text && !std::isfinite(query.columnDouble(field.column)))
                return echec(QStringLiteral("Le dossier « %1 » contient dans « %2 » une valeur infinie, qui n'est pas "
                                            "un nombre valable : aucun fichier n'a été écrit.")
                                 .arg(dossier, what.header.at(qsizetype(i))));
            switch (field.kind) {
            case Kind::Text:
                line.append(champ(query.columnText(field.column)));
                break;
            case Kind::Number:
                line.append(nombre(query.columnDouble(field.column)));
                break;
            case Kind::Integer:
                line.append(QByteArray::number(query.columnInt64(field.column)));
                break;
            }
        }
        appendLine(content, line);
        ++result.lignes;
    }
    // next() stops at the end or on an error; only SQLITE_DONE counts as the end, and anything
    // else refuses the whole export.
    if (query.lastResult() != SQLITE_DONE)
        return echec(unreadable);
    // The statement and the connection are released before anything is written.
    query.finalize();
    db.close();

    // The product's site is a setting; whatever it holds stays on the comment line.
    QString site = appinfo::webSite();
    // Control characters, line breaks included, become spaces, so the site can't start a line that
    // a reader would take for data.
    site.replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")), QStringLiteral(" "));
    // The comment line is written last, with or without the header, and isn't counted in lignes.
    content.append('#');
    content.append((site.isEmpty() ? QStringLiteral("Généré par Tramelo")
                                   : QStringLiteral("Généré par Tramelo (%1)").arg(site))
                       .toUtf8());
    content.append('\n');

    // Asked only after every row is read and before writing; a refusal leaves the destination as
    // it was.
    if (avantDEcrire) {
        if (const QString refus = avantDEcrire(); !refus.isEmpty())
            return echec(refus);
    }
    // The export holds the dossier's figures: readable by its owner only, like the dossier.
    QString erreur;
    // On failure, the sentence that ecritEnEntier fills becomes the user's message.
    if (!fichiers::ecritEnEntier(outputPath, content, &erreur))
        return echec(erreur);
    // lignes counts data rows only, not the header or the comment line.
    result.ok = true;
    return result;
}

} // namespace csvexport
