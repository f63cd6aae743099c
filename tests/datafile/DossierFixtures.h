#pragma once
// Helpers of the data-file tests: the bytes of a file, a dossier that refuses
// writes, a check run as an unprivileged user.

#include "base/Sqlite.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// The bytes of a file, to check that it was left as it was.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a dossier refuse writes while it lives. As a user, its mode is made
// read-only; as root, which writes through any mode, another connection holds
// the write lock instead (readers still read).
class UnwritableDossier {
public:
    explicit UnwritableDossier(const QString &path) : path_(path)
    {
        if (::geteuid() != 0) {
            permissions_ = QFile::permissions(path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        } else {
            lock_.open(path, sql::OpenMode::ReadWrite);
            lock_.exec(QStringLiteral("BEGIN IMMEDIATE;"));
        }
    }
    ~UnwritableDossier()
    {
        if (lock_.isOpen())
            lock_.exec(QStringLiteral("ROLLBACK;"));
        else
            QFile::setPermissions(path_, permissions_);
    }
    UnwritableDossier(const UnwritableDossier &) = delete;
    UnwritableDossier &operator=(const UnwritableDossier &) = delete;

private:
    QString path_;
    QFile::Permissions permissions_;
    sql::Connection lock_;
};

// Runs `verifie` as an unprivileged user, in a child process when the tests
// run as root, whom file permissions do not stop. Its result, or 3 when the
// child could not drop its privileges.
inline int sansPrivilege(const std::function<int()> &verifie)
{
    if (::geteuid() != 0)
        return verifie();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(verifie());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
