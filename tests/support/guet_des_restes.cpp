// What happens to the temporary files of a program while it removes them,
// without privileges: loaded with LD_PRELOAD, it watches the files named
// ".<name>.tramelo-tmp-XXXXXX" (and their journals).
//
//   TRAMELO_GUET_JOURNAL=FILE
//     at each removal of such a file, appends to FILE a line "<name> tenu"
//     when the lock its writer takes (flock, on the temporary file a journal
//     goes with) is held at that moment, else "<name> libre".
//   TRAMELO_GUET_REMPLACE=PATH|SOURCE
//     the first time a lock is taken on PATH, SOURCE is then renamed to PATH:
//     another file takes the name while the program holds the first one.
//   TRAMELO_GUET_RETIRE=1
//     the first time the lock a writer takes is asked for on such a file, the
//     file is removed just before, as another writer's clean-up could do.
//     Files are then made as on a file system that cannot make a file
//     without a name first (O_TMPFILE): each has its name as soon as it is
//     made, before its writer holds it.
//   TRAMELO_GUET_SANS_LIEN=TEXT
//     no hard link can be made (link fails as on a file system without
//     them), and just before each rename that must not replace a file,
//     another program creates a file holding TEXT under the new name.
#include <dlfcn.h>
#include <stdarg.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace {

const char *const marque = ".tramelo-tmp-";

template <typename Fonction> Fonction suivante(const char *nom)
{
    return reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, nom));
}

std::string cheminDu(int descripteur)
{
    char lien[64];
    char chemin[4096];
    snprintf(lien, sizeof lien, "/proc/self/fd/%d", descripteur);
    const ssize_t taille = readlink(lien, chemin, sizeof chemin - 1);
    return taille > 0 ? std::string(chemin, size_t(taille)) : std::string();
}

std::string nomDe(const std::string &chemin)
{
    const size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

bool estTemporaire(const std::string &chemin) { return nomDe(chemin).find(marque) != std::string::npos; }

// The temporary file a journal goes with; the file itself otherwise.
std::string porteurDe(std::string chemin)
{
    for (const char *suffixe : {"-journal", "-wal", "-shm"}) {
        const size_t n = strlen(suffixe);
        if (chemin.size() > n && chemin.compare(chemin.size() - n, n, suffixe) == 0)
            return chemin.substr(0, chemin.size() - n);
    }
    return chemin;
}

void note(const char *chemin)
{
    const char *journal = getenv("TRAMELO_GUET_JOURNAL");
    if (!journal || !*journal || !estTemporaire(chemin))
        return;
    const int erreur = errno;
    const int fd = open(porteurDe(chemin).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    const char *etat = "libre";
    static const auto verrou = suivante<int (*)(int, int)>("flock");
    if (fd >= 0) {
        if (verrou(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            etat = "tenu";
        close(fd);
    }
    const std::string ligne = nomDe(chemin) + ' ' + etat + '\n';
    const int sortie = open(journal, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (sortie >= 0) {
        if (write(sortie, ligne.data(), ligne.size()) < 0) {
        }
        close(sortie);
    }
    errno = erreur;
}

bool sansFichierSansNom(int options)
{
    const char *retirer = getenv("TRAMELO_GUET_RETIRE");
    return retirer && *retirer && (options & O_TMPFILE) == O_TMPFILE;
}

mode_t modeDe(int options, va_list arguments)
{
    return (options & O_CREAT) || (options & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

// Files made as on a file system that cannot make a file without a name.
int ouvre(int (*vraie)(const char *, int, ...), const char *chemin, int options, mode_t mode)
{
    if (sansFichierSansNom(options)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return vraie(chemin, options, mode);
}

} // namespace

extern "C" {

int open(const char *chemin, int options, ...)
{
    static const auto vraie = suivante<int (*)(const char *, int, ...)>("open");
    va_list arguments;
    va_start(arguments, options);
    const mode_t mode = modeDe(options, arguments);
    va_end(arguments);
    return ouvre(vraie, chemin, options, mode);
}

int open64(const char *chemin, int options, ...)
{
    static const auto vraie = suivante<int (*)(const char *, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, options);
    const mode_t mode = modeDe(options, arguments);
    va_end(arguments);
    return ouvre(vraie, chemin, options, mode);
}

int link(const char *de, const char *vers)
{
    static const auto vraie = suivante<int (*)(const char *, const char *)>("link");
    const char *sansLien = getenv("TRAMELO_GUET_SANS_LIEN");
    if (sansLien && *sansLien) {
        errno = EPERM;
        return -1;
    }
    return vraie(de, vers);
}

int renameat2(int dossierDe, const char *de, int dossierVers, const char *vers, unsigned int options)
{
    static const auto vraie = suivante<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    const char *sansLien = getenv("TRAMELO_GUET_SANS_LIEN");
    if (sansLien && *sansLien && (options & RENAME_NOREPLACE)) {
        const int fd = openat(dossierVers, vers, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (write(fd, sansLien, strlen(sansLien)) < 0) {
            }
            close(fd);
        }
    }
    return vraie(dossierDe, de, dossierVers, vers, options);
}

int unlink(const char *chemin)
{
    static const auto vraie = suivante<int (*)(const char *)>("unlink");
    note(chemin);
    return vraie(chemin);
}

int unlinkat(int dossier, const char *chemin, int options)
{
    static const auto vraie = suivante<int (*)(int, const char *, int)>("unlinkat");
    if (chemin && chemin[0] == '/')
        note(chemin);
    return vraie(dossier, chemin, options);
}

int flock(int fd, int operation)
{
    static const auto vraie = suivante<int (*)(int, int)>("flock");
    static bool retire = false;
    static bool remplace = false;
    const int erreur = errno;
    const std::string chemin = cheminDu(fd);
    const char *retirer = getenv("TRAMELO_GUET_RETIRE");
    if (!retire && retirer && *retirer && (operation & LOCK_EX) && estTemporaire(chemin)) {
        retire = true;
        static const auto vraieUnlink = suivante<int (*)(const char *)>("unlink");
        vraieUnlink(chemin.c_str());
    }
    errno = erreur;
    const int resultat = vraie(fd, operation);
    const int erreurDuVerrou = errno;
    const char *remplacement = getenv("TRAMELO_GUET_REMPLACE");
    if (!remplace && remplacement && *remplacement) {
        const std::string valeur(remplacement);
        const size_t separation = valeur.find('|');
        if (separation != std::string::npos && chemin == valeur.substr(0, separation)) {
            remplace = true;
            rename(valeur.substr(separation + 1).c_str(), chemin.c_str());
        }
    }
    errno = erreurDuVerrou;
    return resultat;
}

} // extern "C"
