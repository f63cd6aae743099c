/*
 * Compares and describes file paths. canonique gives a comparable form even for a file not created
 * yet; memeFichier uses it, then falls back on device and inode. The byte functions check that a
 * name given as bytes decodes and encodes back unchanged, and spell out the bytes that do not.
 */
#include "datafile/Chemins.h"

#include "base/Caracteres.h"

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
    // Only the folder is resolved for a file not created yet; when the folder is missing too, the
    // path is only cleaned lexically, so links stay.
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
    // Distinct canonical forms may still be one file through a hard link; a path that cannot be
    // stat'ed, such as a file not created yet, gives false.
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
            texte += caracteres::echappe(QString::fromUtf8(sequence));
            i += longueur;
        } else {
            texte += QStringLiteral("\\x") + QString::number(octet, 16).toUpper().rightJustified(2, QLatin1Char('0'));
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
