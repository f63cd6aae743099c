#pragma once
// A dossier file in a temporary folder of its own, built from SQL by the test.

#include "base/Sqlite.h"

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

class TestDossier {
public:
    // An empty file (no tables).
    TestDossier();
    // A file holding what the statements create.
    explicit TestDossier(const QString &sql);

    const QString &path() const { return path_; }
    QString folder() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Runs statements on the file, failing the test when they do not run.
    void exec(const QString &sql) const;
    void exec(const QString &sql, std::initializer_list<sql::Arg> values) const;
    int scalarInt(const QString &sql, std::initializer_list<sql::Arg> values = {}) const;
    double scalarDouble(const QString &sql, std::initializer_list<sql::Arg> values = {}) const;
    QString scalarText(const QString &sql, std::initializer_list<sql::Arg> values = {}) const;

private:
    QTemporaryDir dir_;
    QString path_;
};
