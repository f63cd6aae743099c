#pragma once
// Helpers of the data-file tests: the bytes of a file, the files of the
// predecessors, a dossier that refuses writes.

#include "Predecessors.h"

#include "base/Sqlite.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

// The bytes of a file, to check that it was left as it was.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files the writers of dossiers read, in the folder: "a.nvw", a
// predecessor's file to convert, and "b.nv3", one to copy.
inline void fichiersDesPredecesseurs(const QDir &dir)
{
    sql::Connection nvw(dir.filePath(QStringLiteral("a.nvw")), sql::OpenMode::ReadWriteCreate);
    ASSERT_TRUE(nvw.exec(predecessors::version2(false)));
    sql::Connection nv3(dir.filePath(QStringLiteral("b.nv3")), sql::OpenMode::ReadWriteCreate);
    ASSERT_TRUE(nv3.exec(predecessors::version3()));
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
