#pragma once
// A dossier file in a temporary folder of its own, built from SQL by the test.

#include "base/Sqlite.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

class TestDossier {
public:
    // The answers of the start assistant's new-file form (its defaults).
    struct Nouveau {
        int emploiId = 1;
        QDate ouverture = QDate::currentDate();
        int abattementState = 0;
        double taux = 0.0;
        int civiliteId = 1;
        QString prenom = QStringLiteral("");
        QString nom = QStringLiteral("");
        bool autoEntrepreneur = false;
        QString password = QStringLiteral("");
        int locked = 0;
        QDate aujourdhui = QDate::currentDate();
    };
    // The start assistant's example dossier.
    struct Exemple {
        int choix = 0;
        QDate aujourdhui = QDate::currentDate();
    };

    // An empty file (no tables).
    TestDossier();
    // A file holding what the statements create.
    explicit TestDossier(const QString &sql);
    // A real new dossier, written by the creation code with the full schema
    // (created state: the columns added on opening are not there yet).
    explicit TestDossier(const Nouveau &answers);
    // A real example dossier, written by the creation code.
    explicit TestDossier(const Exemple &example);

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
