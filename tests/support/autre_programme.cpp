// Another program using a dossier, for the tests (DossierTenuAilleurs): it
// takes SQLite's lock of the file as a program does for its own write or
// read, says "pret" on its standard output (or "echec"), and keeps the lock
// until its standard input gives a line or ends, or for the time given.
//
//   autre_programme PATH exclusif|reserve|lecture [MILLISECONDES]
//
// A program of its own rather than a fork of the test: a copy of a process
// that runs threads may find one of SQLite's locks held by a thread it did
// not inherit, and wait for it forever.

#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

} // namespace

int main(int argc, char **argv)
{
    const char *verrou = argc > 2 ? argv[2] : "";
    const bool lecture = std::strcmp(verrou, "lecture") == 0;
    const bool exclusif = std::strcmp(verrou, "exclusif") == 0;
    if (argc < 3 || argc > 4 || !(lecture || exclusif || std::strcmp(verrou, "reserve") == 0)) {
        std::fprintf(stderr, "usage: autre_programme PATH exclusif|reserve|lecture [MILLISECONDES]\n");
        return 2;
    }
    const char *path = argv[1];
    const int millisecondes = argc > 3 ? std::atoi(argv[3]) : -1;

    sqlite3 *db = nullptr;
    bool tenu = false;
    if (lecture) {
        tenu = verrouDeLecture(path);
    } else {
        tenu = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
               && sqlite3_exec(db, exclusif ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr)
                      == SQLITE_OK;
        if (!tenu)
            std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "out of memory");
    }
    std::puts(tenu ? "pret" : "echec");
    std::fflush(stdout);

    if (tenu) {
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        while (::poll(&entree, 1, millisecondes) < 0 && errno == EINTR) {
        }
    }
    if (db) {
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return tenu ? 0 : 1;
}
