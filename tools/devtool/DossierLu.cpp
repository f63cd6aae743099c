// The dossier a reading command reads is one file from start to end. The
// cores open it by name, once per record object or query: a dossier replaced
// by a rename during the run (as cloud-folder clients replace files), or
// written by another program, would give figures from two files. The file
// opened at the start is held by its descriptor; at the end, what is under
// the name is compared with it.
#include "Devtool.h"

#include <QFile>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devtool {

namespace {

struct DossierLu {
    bool suivi = false;
    QString path;
    int descripteur = -1;  // -1: no regular file could be held at the start
    struct stat etat {};
    std::optional<quint32> compteur;
};

DossierLu &dossierLu()
{
    static DossierLu d;
    return d;
}

// SQLite's file change counter (offset 24 of the header), which every write
// of a dossier increments.
std::optional<quint32> compteurDesChangements(int descripteur)
{
    unsigned char octets[4];
    if (::pread(descripteur, octets, sizeof octets, 24) != sizeof octets)
        return std::nullopt;
    return quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8 | quint32(octets[3]);
}

int ouvre(const QString &path)
{
    // Never blocks on a pipe, which the checks refuse.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

bool memeEtat(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

void tiensLeDossierLu(const QString &path)
{
    DossierLu &d = dossierLu();
    d.suivi = true;
    d.path = path;
    const int descripteur = ouvre(path);
    if (descripteur < 0)
        return;
    if (::fstat(descripteur, &d.etat) != 0 || !S_ISREG(d.etat.st_mode)) {
        ::close(descripteur);
        return;
    }
    d.descripteur = descripteur;
    d.compteur = compteurDesChangements(descripteur);
}

namespace {
bool compare()
{
    const DossierLu &d = dossierLu();
    if (!d.suivi)
        return false;
    struct stat sousLeNom {};
    const bool present = ::stat(QFile::encodeName(d.path).constData(), &sousLeNom) == 0;
    // Nothing was held: only a file that has since appeared was read.
    if (d.descripteur < 0)
        return present && S_ISREG(sousLeNom.st_mode);
    struct stat tenu {};
    if (!present || ::fstat(d.descripteur, &tenu) != 0 || !memeEtat(tenu, d.etat) || !memeEtat(sousLeNom, d.etat)
        || compteurDesChangements(d.descripteur) != d.compteur)
        return true;
    // Through the name as well, where a file system gives no stable inode.
    const int parLeNom = ouvre(d.path);
    if (parLeNom < 0)
        return true;
    const bool memeCompteur = compteurDesChangements(parLeNom) == d.compteur;
    ::close(parLeNom);
    return !memeCompteur;
}
} // namespace

bool dossierLuAChange()
{
    // What was read before the first call is all that is given.
    static const bool change = compare();
    return change;
}

QString refusDuChangement()
{
    return QStringLiteral("Le dossier %1 a été remplacé ou modifié pendant sa lecture : rien n'en est donné, pour ne "
                          "pas mêler deux versions du dossier. Relancez la commande.")
        .arg(nom(dossierLu().path));
}

} // namespace devtool
