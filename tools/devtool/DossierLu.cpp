// The dossier a reading command reads is one file from start to end. The
// cores open it by name, once per record object or query: a dossier replaced
// by a rename during the run (as cloud-folder clients replace files), or
// written by another program, would give figures from two files. The file
// opened at the start is held by its descriptor; at the end, what is under
// the name is compared with it.
#include "Devtool.h"

#include "datafile/Ecriture.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace devtool {

namespace {

struct DossierLu {
    bool suivi = false;
    QString path;
    int descripteur = -1;  // -1: no regular file could be held at the start
    fichiers::EtatDuFichier etat;
};

DossierLu &dossierLu()
{
    static DossierLu d;
    return d;
}

} // namespace

void tiensLeDossierLu(const QString &path)
{
    DossierLu &d = dossierLu();
    d.suivi = true;
    d.path = path;
    // Never blocks on a pipe, which the checks refuse.
    const int descripteur =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descripteur < 0)
        return;
    d.etat = fichiers::etatDuFichier(descripteur);
    if (!d.etat.ordinaire) {
        ::close(descripteur);
        return;
    }
    d.descripteur = descripteur;
}

namespace {
bool compare()
{
    const DossierLu &d = dossierLu();
    if (!d.suivi)
        return false;
    const fichiers::EtatDuFichier sousLeNom = fichiers::etatDuFichier(d.path);
    // Nothing was held: only a file that has since appeared was read.
    if (d.descripteur < 0)
        return sousLeNom.present && sousLeNom.ordinaire;
    // Written in place, or another file under the name.
    return !fichiers::memeEtat(d.etat, fichiers::etatDuFichier(d.descripteur))
           || !fichiers::memeEtat(d.etat, sousLeNom);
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
