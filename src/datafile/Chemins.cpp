#include "datafile/Chemins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace chemins {

QString canonique(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

bool memeFichier(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    if (canonique(first) == canonique(second))
        return true;
    struct stat a {};
    struct stat b {};
    if (::stat(QFile::encodeName(first).constData(), &a) != 0 || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<QString> nomDesOctets(const QByteArray &octets)
{
    const QString texte = QFile::decodeName(octets);
    if (QFile::encodeName(texte) != octets)
        return std::nullopt;
    return texte;
}

namespace {
// "\x1B" for a code below 0x100 (a byte, or a control character), else "\u202E".
QString echappement(unsigned code)
{
    const bool octet = code < 0x100;
    return (octet ? QStringLiteral("\\x") : QStringLiteral("\\u"))
           + QString::number(code, 16).toUpper().rightJustified(octet ? 2 : 4, QLatin1Char('0'));
}
} // namespace

bool marqueInvisible(char16_t u)
{
    return u == 0x061c || u == 0x200b || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e)
        || (u >= 0x2066 && u <= 0x2069) || u == 0xfeff;
}

QString nomLisible(const QString &nom)
{
    QString lisible;
    lisible.reserve(nom.size());
    for (const QChar c : nom) {
        const char16_t u = c.unicode();
        const bool controle = u < 0x20 || (u >= 0x7f && u <= 0x9f);
        if (controle || u == 0x2028 || u == 0x2029 || marqueInvisible(u))
            lisible += echappement(u);
        else
            lisible += c;
    }
    return lisible;
}

QString octetsLisibles(const QByteArray &octets)
{
    QString texte;
    qsizetype i = 0;
    while (i < octets.size()) {
        const auto octet = static_cast<unsigned char>(octets.at(i));
        // The longest sequence from i that is UTF-8 by itself.
        const qsizetype longueur = octet < 0x80 ? 1 : octet >= 0xf0 ? 4 : octet >= 0xe0 ? 3 : octet >= 0xc2 ? 2 : 0;
        const QByteArray sequence = octets.mid(i, longueur);
        if (longueur > 0 && sequence.size() == longueur && nomDesOctets(sequence)) {
            texte += nomLisible(QString::fromUtf8(sequence));
            i += longueur;
        } else {
            texte += echappement(octet);
            ++i;
        }
    }
    return texte;
}

QString refusDuNom(const QByteArray &octets)
{
    return QStringLiteral("Le nom « %1 » ne peut pas être lu tel quel : il n'est pas écrit en UTF-8, et désignerait un "
                          "autre fichier. Renommez le fichier ou donnez un autre nom.")
        .arg(octetsLisibles(octets));
}

} // namespace chemins
