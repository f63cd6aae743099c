// A full disk for the files of one folder, without privileges: loaded into a
// program with LD_PRELOAD, it makes every write into a file under the folder
// named by TRAMELO_DISQUE_PLEIN fail as a full disk does (ENOSPC). Creating,
// reading and removing files go on as before, and every other file is
// written as usual.
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool dansLeDossierPlein(int descripteur)
{
    const int erreur = errno;
    const char *dossier = getenv("TRAMELO_DISQUE_PLEIN");
    bool plein = false;
    if (dossier && *dossier) {
        char lien[64];
        char chemin[4096];
        snprintf(lien, sizeof lien, "/proc/self/fd/%d", descripteur);
        const ssize_t taille = readlink(lien, chemin, sizeof chemin - 1);
        if (taille > 0) {
            chemin[taille] = '\0';
            const size_t longueur = strlen(dossier);
            plein = strncmp(chemin, dossier, longueur) == 0 && chemin[longueur] == '/';
        }
    }
    errno = erreur;
    return plein;
}

template <typename Fonction> Fonction suivante(const char *nom)
{
    return reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, nom));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *octets, size_t taille)
{
    static const auto vraie = suivante<ssize_t (*)(int, const void *, size_t)>("write");
    if (dansLeDossierPlein(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return vraie(fd, octets, taille);
}

ssize_t pwrite(int fd, const void *octets, size_t taille, off_t position)
{
    static const auto vraie = suivante<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    if (dansLeDossierPlein(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return vraie(fd, octets, taille, position);
}

ssize_t pwrite64(int fd, const void *octets, size_t taille, off64_t position)
{
    static const auto vraie = suivante<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    if (dansLeDossierPlein(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return vraie(fd, octets, taille, position);
}

ssize_t writev(int fd, const struct iovec *morceaux, int nombre)
{
    static const auto vraie = suivante<ssize_t (*)(int, const struct iovec *, int)>("writev");
    if (dansLeDossierPlein(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return vraie(fd, morceaux, nombre);
}

} // extern "C"
