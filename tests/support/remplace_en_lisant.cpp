// Another program changing a file while a program reads it, at a chosen
// point rather than by a race: loaded into a program with LD_PRELOAD, it
// counts the openings of the file named by TRAMELO_REMPLACE_NOM, and just
// before the one numbered TRAMELO_REMPLACE_A (from 1) it either renames the
// file named by TRAMELO_REMPLACE_PAR over it, as cloud-folder clients
// replace a file; or links the file named by TRAMELO_REMPLACE_JOURNAL in
// beside it as its journal ("<name>-journal"); or, as TRAMELO_REMPLACE_FAIT
// says, "touche" changes only its time of last change, as `touch` does,
// "allonge" adds a page of zeros at its end, the header left as it was;
// without any of these, it writes into the file in place as SQLite's writes
// do (the change counter of its header, offset 24, incremented). Every other
// opening goes on as usual.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

template <typename Fonction> Fonction suivante(const char *nom)
{
    return reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, nom));
}

using Open = int (*)(const char *, int, ...);

void ecritSurPlace(const char *nom)
{
    static const auto vraie = suivante<Open>("open");
    const int descripteur = vraie(nom, O_RDWR | O_CLOEXEC);
    if (descripteur < 0)
        return;
    unsigned char compteur[4];
    if (pread(descripteur, compteur, sizeof compteur, 24) == sizeof compteur) {
        for (int i = 3; i >= 0 && ++compteur[i] == 0; --i) {
        }
        if (pwrite(descripteur, compteur, sizeof compteur, 24) != sizeof compteur)
            perror("remplace_en_lisant");
    }
    close(descripteur);
}

void allonge(const char *nom)
{
    static const auto vraie = suivante<Open>("open");
    const int descripteur = vraie(nom, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descripteur < 0)
        return;
    static const char zeros[4096] = {};
    if (write(descripteur, zeros, sizeof zeros) != sizeof zeros)
        perror("remplace_en_lisant");
    close(descripteur);
}

void touche(const char *nom)
{
    struct stat etat {};
    if (stat(nom, &etat) != 0)
        return;
    // Another time than the one it had, whatever the clock's resolution.
    const struct timespec temps[2] = {{0, UTIME_OMIT}, {etat.st_mtim.tv_sec + 3600, 0}};
    if (utimensat(AT_FDCWD, nom, temps, 0) != 0)
        perror("remplace_en_lisant");
}

void ajouteLeJournal(const char *nom, const char *journal)
{
    const size_t longueur = strlen(nom);
    char *lien = static_cast<char *>(malloc(longueur + sizeof "-journal"));
    memcpy(lien, nom, longueur);
    memcpy(lien + longueur, "-journal", sizeof "-journal");
    if (link(journal, lien) != 0)
        perror("remplace_en_lisant");
    free(lien);
}

// Called with the name of every file about to be opened.
void avantDOuvrir(const char *chemin)
{
    const int erreur = errno;
    const char *nom = getenv("TRAMELO_REMPLACE_NOM");
    const char *a = getenv("TRAMELO_REMPLACE_A");
    static int ouvertures = 0;
    if (chemin && nom && a && strcmp(chemin, nom) == 0 && ++ouvertures == atoi(a)) {
        const char *par = getenv("TRAMELO_REMPLACE_PAR");
        const char *journal = getenv("TRAMELO_REMPLACE_JOURNAL");
        const char *fait = getenv("TRAMELO_REMPLACE_FAIT");
        if (par && *par) {
            if (rename(par, nom) != 0)
                perror("remplace_en_lisant");
        } else if (journal && *journal) {
            ajouteLeJournal(nom, journal);
        } else if (fait && strcmp(fait, "touche") == 0) {
            touche(nom);
        } else if (fait && strcmp(fait, "allonge") == 0) {
            allonge(nom);
        } else {
            ecritSurPlace(nom);
        }
    }
    errno = erreur;
}

mode_t modeDe(int drapeaux, va_list arguments)
{
    return (drapeaux & O_CREAT) || (drapeaux & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

#define TRAMELO_OUVERTURE(fonction)                                                                                  \
    int fonction(const char *chemin, int drapeaux, ...)                                                              \
    {                                                                                                                \
        static const auto vraie = suivante<Open>(#fonction);                                                         \
        va_list arguments;                                                                                           \
        va_start(arguments, drapeaux);                                                                               \
        const mode_t mode = modeDe(drapeaux, arguments);                                                             \
        va_end(arguments);                                                                                           \
        avantDOuvrir(chemin);                                                                                        \
        return vraie(chemin, drapeaux, mode);                                                                        \
    }

#define TRAMELO_OUVERTURE_A(fonction)                                                                                \
    int fonction(int dossier, const char *chemin, int drapeaux, ...)                                                 \
    {                                                                                                                \
        static const auto vraie = suivante<int (*)(int, const char *, int, ...)>(#fonction);                         \
        va_list arguments;                                                                                           \
        va_start(arguments, drapeaux);                                                                               \
        const mode_t mode = modeDe(drapeaux, arguments);                                                             \
        va_end(arguments);                                                                                           \
        avantDOuvrir(chemin);                                                                                        \
        return vraie(dossier, chemin, drapeaux, mode);                                                               \
    }

TRAMELO_OUVERTURE(open)
TRAMELO_OUVERTURE(open64)
TRAMELO_OUVERTURE_A(openat)
TRAMELO_OUVERTURE_A(openat64)

// The forms a build with _FORTIFY_SOURCE calls.
int __open_2(const char *chemin, int drapeaux)
{
    static const auto vraie = suivante<int (*)(const char *, int)>("__open_2");
    avantDOuvrir(chemin);
    return vraie(chemin, drapeaux);
}

int __open64_2(const char *chemin, int drapeaux)
{
    static const auto vraie = suivante<int (*)(const char *, int)>("__open64_2");
    avantDOuvrir(chemin);
    return vraie(chemin, drapeaux);
}

} // extern "C"
