// Another program using a dossier, for the tests: a program of its own rather
// than a fork of the test. A copy of a process that runs threads may find a
// lock (SQLite's, Qt's, the allocator's) held by a thread it did not inherit,
// and wait for it forever.
//
//   autre_programme PATH exclusif|reserve|lecture [MILLISECONDES]
//     takes SQLite's lock of the file as a program does for its own write or
//     read (DossierTenuAilleurs), says "pret" (or "echec"), and keeps the lock
//     until its standard input gives a line or ends, or for the time given.
//   autre_programme PATH ecriture INSTRUCTIONS
//     runs the statements in a transaction whose tiny cache spills their pages
//     into the file, says "pret" (or "echec"), and waits to be killed: the
//     file and its journal as a crash leaves them.
//   autre_programme PATH mise-a-niveau
//     Tramelo's upgrade pass, stopped when it is about to commit: "pret", then
//     it waits to be killed.
//   autre_programme PATH temporaire
//     Tramelo's writing of the file at PATH stopped half-way: its temporary
//     file opened beside PATH and partly written, "pret", then it waits to be
//     killed, leaving that file as a crash leaves it.
//   autre_programme PATH ouverture
//   autre_programme PATH fichier TEXTE
//     Tramelo's opening of the dossier, or its writing of the text into the
//     file, as the user "nobody" when run by root, whom file permissions do
//     not stop: "ouvert", "annule" or "echec" (or "ok" or "echec"), then the
//     message.
//
// Left waiting, it ends with its standard input, so that it never outlives
// the test that started it; its write is then rolled back.

#include "base/Sqlite.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/Ouverture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void dit(const char *mot)
{
    std::puts(mot);
    std::fflush(stdout);
}

// Until the standard input gives a line or ends, or for the time given when not negative.
void attendsLEntree(int millisecondes = -1)
{
    pollfd entree{STDIN_FILENO, POLLIN, 0};
    while (::poll(&entree, 1, millisecondes) < 0 && errno == EINTR) {
    }
}

// The shared range of SQLite's lock bytes, as its readers lock it, taken
// without SQLite, so that a journal left beside the file is neither replayed
// nor rolled back.
bool verrouDeLecture(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct flock verrou {};
    verrou.l_type = F_RDLCK;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = 0x40000000 + 2;
    verrou.l_len = 510;
    return fd >= 0 && ::fcntl(fd, F_SETLK, &verrou) == 0;
}

int tientLeFichier(const char *path, std::string_view verrou, int millisecondes)
{
    sqlite3 *db = nullptr;
    bool tenu = false;
    if (verrou == "lecture") {
        tenu = verrouDeLecture(path);
    } else {
        tenu = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
               && sqlite3_exec(db, verrou == "exclusif" ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;", nullptr, nullptr,
                               nullptr)
                      == SQLITE_OK;
        if (!tenu)
            std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "out of memory");
    }
    dit(tenu ? "pret" : "echec");
    if (tenu)
        attendsLEntree(millisecondes);
    if (db) {
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return tenu ? 0 : 1;
}

int ecritSansFinir(const char *path, const char *instructions)
{
    sqlite3 *db = nullptr;
    const std::string transaction = std::string("PRAGMA cache_size = 2; BEGIN; ") + instructions;
    const bool ecrit = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                       && sqlite3_exec(db, transaction.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ecrit)
        std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "out of memory");
    dit(ecrit ? "pret" : "echec");
    if (ecrit)
        attendsLEntree();
    sqlite3_close_v2(db);
    return ecrit ? 0 : 1;
}

int metANiveauSansFinir(const QString &path)
{
    Fichiers fichiers;
    if (!fichiers.db().open(path, sql::OpenMode::ReadWrite)) {
        dit("echec");
        return 1;
    }
    // The pass has written everything and is about to commit.
    sqlite3_commit_hook(
        fichiers.db().handle(),
        [](void *) {
            dit("pret");
            attendsLEntree();
            return 1;
        },
        nullptr);
    fichiers.nouveautesVerif();
    dit("echec");
    return 1;
}

bool sansPrivilege()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

int ouvre(const QString &path)
{
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    const ResultatOuverture r = ouverture.ouvre(path, OuvertureDossier::Origine::ParChemin);
    dit(r.etat == ResultatOuverture::Etat::Ouvert    ? "ouvert"
        : r.etat == ResultatOuverture::Etat::Annule ? "annule"
                                                    : "echec");
    std::fputs(r.message.toUtf8().constData(), stdout);
    return 0;
}

int ecritLeFichier(const QString &path, const char *texte)
{
    QString erreur;
    dit(fichiers::ecritEnEntier(path, texte, &erreur) ? "ok" : "echec");
    std::fputs(erreur.toUtf8().constData(), stdout);
    return 0;
}

int ecritSansNommer(const QString &path)
{
    QTemporaryFile temporaire;
    temporaire.setAutoRemove(false);
    const bool ouvert = fichiers::ouvreTemporaire(temporaire, path) && temporaire.write("en cours") > 0
                        && temporaire.flush();
    dit(ouvert ? "pret" : "echec");
    if (ouvert)
        attendsLEntree();
    return ouvert ? 0 : 1;
}

int usage()
{
    std::fputs("usage: autre_programme PATH exclusif|reserve|lecture [MILLISECONDES]\n"
               "       autre_programme PATH ecriture INSTRUCTIONS\n"
               "       autre_programme PATH mise-a-niveau|temporaire|ouverture\n"
               "       autre_programme PATH fichier TEXTE\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    const char *path = argv[1];
    const std::string_view mode = argv[2];
    if (mode == "exclusif" || mode == "reserve" || mode == "lecture") {
        if (argc > 4)
            return usage();
        return tientLeFichier(path, mode, argc > 3 ? std::atoi(argv[3]) : -1);
    }
    if (mode == "ecriture")
        return argc == 4 ? ecritSansFinir(path, argv[3]) : usage();
    if (mode == "temporaire")
        return argc == 3 ? ecritSansNommer(QFile::decodeName(path)) : usage();
    if (!(mode == "mise-a-niveau" || mode == "ouverture" || mode == "fichier") || argc != (mode == "fichier" ? 4 : 3))
        return usage();

    // Before anything is opened: nothing of the program reaches the file as root.
    if (mode != "mise-a-niveau" && !sansPrivilege()) {
        std::perror("autre_programme: sans privilège");
        return 3;
    }
    // Tramelo's code as it runs in the program; the arguments are not Qt's.
    int argcQt = 1;
    QCoreApplication application(argcQt, argv);
    const QString chemin = QFile::decodeName(path);
    if (mode == "mise-a-niveau")
        return metANiveauSansFinir(chemin);
    if (mode == "ouverture")
        return ouvre(chemin);
    return ecritLeFichier(chemin, argv[3]);
}
