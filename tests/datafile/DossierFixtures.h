#pragma once
// Helpers of the data-file tests: the bytes of a file, a dossier that refuses
// writes.

#include "base/Sqlite.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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
