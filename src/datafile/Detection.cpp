// Which format a file holds. The file may belong to anyone: it is opened
// read-only and defensively, never created, and only its table names are read.
#include "datafile/Controle.h"
#include "datafile/Fichiers.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace {

// A count read from column 0 of its single row; a query that cannot run counts 0.
int compte(const sql::Connection &db, const QString &name)
{
    return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?;"), {name});
}

// The tables every predecessor file holds, from the oldest format on. One
// of these names alone is common in other applications' databases.
bool aLesTablesDuPredecesseur(const sql::Connection &db)
{
    return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                       "('utilisateur', 'etablissements', 'declarations', 'frais');")) == 4;
}

} // namespace

QString Fichiers::detecte(const QString &path, bool sondePropositions)
{
    QString resultat = QStringLiteral("0");
    // A folder, or a path that is not there, is no dossier; SQLite would
    // otherwise create an empty file at a missing path.
    if (QFileInfo(path).isFile()) {
        sql::Connection db(path, sql::OpenMode::Untrusted);
        if (db.scalarInt(QStringLiteral("SELECT COUNT(*) AS compteur FROM sqlite_master;")) == 0)
            resultat = QStringLiteral("0");
        // A current dossier is known by the whole set of its tables too: the
        // name of one is no dossier.
        else if (sondePropositions && compte(db, QStringLiteral("propositions")) != 0)
            resultat = fichiers::aLesTablesDUnDossier(db) ? QStringLiteral("4") : QStringLiteral("0");
        else if (compte(db, QStringLiteral("securitesociale")) != 0)
            resultat = QStringLiteral("3");
        // The predecessor formats are known by the whole set of their
        // tables: an SQLite file of another application is no file to convert.
        else if (!aLesTablesDuPredecesseur(db))
            resultat = QStringLiteral("0");
        else if (compte(db, QStringLiteral("cachets_planifies")) != 0)
            resultat = compte(db, QStringLiteral("QLP_SchemaTable")) != 0 ? QStringLiteral("2") : QStringLiteral("2.5");
        else
            resultat = QStringLiteral("1");
    }
    versionNuvra_ = resultat;
    return resultat;
}

QString Fichiers::checkVersion(const QString &path) { return detecte(path, true); }

QString Fichiers::version(const QString &path) { return detecte(path, false); }

bool Fichiers::estUneBaseSqlite(const QString &path)
{
    const QFileInfo fichier(path);
    if (!fichier.isFile() || fichier.size() == 0)
        return false;
    const sql::Connection db(path, sql::OpenMode::Untrusted);
    if (!db.isOpen())
        return false;
    sql::Statement lecture = db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
    if (lecture.isValid() && lecture.next())
        return true;
    const int code = sqlite3_extended_errcode(db.handle()) & 0xff;
    return code != SQLITE_NOTADB && code != SQLITE_CANTOPEN;
}
