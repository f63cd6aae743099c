#pragma once
// Another program using a dossier: a child process takes SQLite's lock of the
// file, as a program does for its own write or read, and keeps it until the
// object goes, or for the time given.

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class DossierTenuAilleurs {
public:
    enum class Verrou {
        Exclusif,  // BEGIN EXCLUSIVE: nobody else reads or writes
        Reserve,   // BEGIN IMMEDIATE: others still read, nobody else writes
        // A reader: the shared lock, taken without SQLite, so that a journal
        // left beside the file is neither replayed nor rolled back.
        Lecture,
    };

    // Held until the object goes, or for `millisecondes` when not negative.
    explicit DossierTenuAilleurs(const QString &path, Verrou verrou = Verrou::Exclusif, int millisecondes = -1)
    {
        int pret[2];
        int fin[2];
        if (::pipe(pret) != 0 || ::pipe(fin) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pret[0]);
            ::close(fin[1]);
            sqlite3 *db = nullptr;
            const bool tenu = verrou == Verrou::Lecture ? verrouDeLecture(path) : verrouDEcriture(path, verrou, &db);
            const char reponse = tenu ? 'o' : 'n';
            if (::write(pret[1], &reponse, 1) != 1)
                ::_exit(1);
            // Until the parent closes its end, or the time is up.
            struct pollfd attente {fin[0], POLLIN, 0};
            while (::poll(&attente, 1, millisecondes) < 0) {
            }
            if (db) {
                sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            }
            ::_exit(0);
        }
        ::close(pret[1]);
        ::close(fin[0]);
        fin_ = fin[1];
        char reponse = 'n';
        tenu_ = ::read(pret[0], &reponse, 1) == 1 && reponse == 'o';
        ::close(pret[0]);
    }
    ~DossierTenuAilleurs() { libere(); }
    DossierTenuAilleurs(const DossierTenuAilleurs &) = delete;
    DossierTenuAilleurs &operator=(const DossierTenuAilleurs &) = delete;

    // True once the other program holds the lock.
    bool tenu() const { return tenu_; }
    // The other program lets the file go and ends.
    void libere()
    {
        if (pid_ <= 0)
            return;
        ::close(fin_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    static bool verrouDEcriture(const QString &path, Verrou verrou, sqlite3 **db)
    {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
               && sqlite3_exec(*db, verrou == Verrou::Exclusif ? "BEGIN EXCLUSIVE;" : "BEGIN IMMEDIATE;", nullptr,
                               nullptr, nullptr)
                      == SQLITE_OK;
    }
    // The shared range of SQLite's lock bytes, as its readers lock it.
    static bool verrouDeLecture(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        struct flock verrou {};
        verrou.l_type = F_RDLCK;
        verrou.l_whence = SEEK_SET;
        verrou.l_start = 0x40000000 + 2;
        verrou.l_len = 510;
        return fd >= 0 && ::fcntl(fd, F_SETLK, &verrou) == 0;
    }

    pid_t pid_ = -1;
    int fin_ = -1;
    bool tenu_ = false;
};
