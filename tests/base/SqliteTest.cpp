/*
 * Exercises sql::Connection against real SQLite files: values bound to placeholders, the empty
 * answers of the scalar reads, transactions, which open modes may create a file, and the bounded
 * wait on a file another process holds. Each failure is recorded for sql::dernierEchec with its
 * code and file, and messagesdossier turns that record, or a code passed in, into the sentence the
 * user sees. The busy tests hold the dossier through DossierTenuAilleurs while these connections
 * try to read or write.
 */
#include "base/Sqlite.h"

#include "DossierTenuAilleurs.h"
#include "TestDossier.h"
#include "base/MessagesDossier.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <vector>

TEST(Sqlite, BoundValuesAreMatchedAsWritten)
{
    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, label VARCHAR, amount REAL, d DATETIME);"));
    sql::Connection db(dossier.path());
    // Quotes and a semicolon that would break a query built by pasting text; bound as a parameter
    // the label is stored and matched unchanged.
    const QString label = QStringLiteral("L'Atelier \"du\" Théâtre; DROP TABLE t;");
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t (label, amount, d) VALUES (?, ?, ?);"),
                        {label, 52.46, QDate(2016, 8, 1)}));
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT id FROM t WHERE label = ?;"), {label}), 1);
    EXPECT_DOUBLE_EQ(db.scalarDouble(QStringLiteral("SELECT amount FROM t;")), 52.46);
    // A bound QDate is stored as text in the same 'YYYY-MM-DD hh:mm:ss.zzz' form the seeded rows
    // use.
    EXPECT_EQ(db.scalarText(QStringLiteral("SELECT d FROM t;")), QStringLiteral("2016-08-01 00:00:00.000"));
}

TEST(Sqlite, MissValuesWithoutConnectionTableOrRow)
{
    // A connection opened on nothing answers 0 and a null string instead of failing.
    sql::Connection none;
    EXPECT_EQ(none.scalarInt(QStringLiteral("SELECT 1;")), 0);
    EXPECT_TRUE(none.scalarText(QStringLiteral("SELECT 'a';")).isNull());

    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, label VARCHAR);"
                                       "INSERT INTO t (label) VALUES (NULL); INSERT INTO t (label) VALUES ('');"));
    sql::Connection db(dossier.path());
    // A missing table also reads 0, so scalarInt cannot tell a failed query from a zero count;
    // checkedScalarInt, used further down, can.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM missing;")), 0);
    // NULL and a missing row both give a null QString, while the stored '' gives an empty but
    // non-null one; a caller that needs the difference must test isNull.
    EXPECT_TRUE(db.scalarText(QStringLiteral("SELECT label FROM t WHERE id = 1;")).isNull());
    const QString empty = db.scalarText(QStringLiteral("SELECT label FROM t WHERE id = 2;"));
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(db.scalarText(QStringLiteral("SELECT label FROM t WHERE id = 9;")).isNull());
}

TEST(Sqlite, TransactionRollsBackUnlessCommitted)
{
    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    sql::Connection db(dossier.path());
    {
        // Leaving the scope without commit rolls the insert back.
        sql::Transaction transaction(db);
        db.exec(QStringLiteral("INSERT INTO t DEFAULT VALUES;"));
    }
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM t;")), 0);
    {
        sql::Transaction transaction(db);
        db.exec(QStringLiteral("INSERT INTO t DEFAULT VALUES;"));
        // commit returns true on success, and the rows then survive the destructor.
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM t;")), 1);
}

TEST(Sqlite, OnlyAnOpeningThatAsksToCreateMakesAMissingFile)
{
    TestDossier dossier;
    struct Cas {
        const char *name;
        std::function<bool(const QString &)> open;
        bool creates;
    };
    const std::vector<Cas> cases = {
        {"constructor default", [](const QString &p) { return sql::Connection(p).isOpen(); }, false},
        {"open() default", [](const QString &p) { return sql::Connection().open(p); }, false},
        {"read-write", [](const QString &p) { return sql::Connection(p, sql::OpenMode::ReadWrite).isOpen(); }, false},
        {"read-only", [](const QString &p) { return sql::Connection(p, sql::OpenMode::ReadOnly).isOpen(); }, false},
        {"untrusted", [](const QString &p) { return sql::Connection(p, sql::OpenMode::Untrusted).isOpen(); }, false},
        {"create", [](const QString &p) { return sql::Connection(p, sql::OpenMode::ReadWriteCreate).isOpen(); }, true},
    };
    for (const Cas &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file name, so a file made by one case cannot hide the result of a
        // later one.
        const QString missing = dossier.filePath(QStringLiteral("%1.tm4").arg(QString::fromUtf8(c.name)));
        // Only ReadWriteCreate opens and creates; every other mode, the defaults included, fails
        // and leaves no file behind.
        EXPECT_EQ(c.open(missing), c.creates);
        EXPECT_EQ(QFile::exists(missing), c.creates);
    }
    // The default still opens an existing file for writing.
    sql::Connection db(dossier.path());
    EXPECT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (id INTEGER);")));
}

// Another program writing to the dossier: a short write is waited for, a long
// one fails as busy in a bounded time, once per connection, and the failure
// stays known, with its file, for the message the user is shown.
TEST(Sqlite, AFileHeldElsewhereIsWaitedForABoundedTimeThenToldAsBusy)
{
    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    const sql::Connection db(dossier.path());
    const auto compte = [&db] { return db.checkedScalarInt(QStringLiteral("SELECT COUNT(*) FROM t;")); };
    {
        // The read is expected to get through this short exclusive hold and count 0 rows rather
        // than fail as busy.
        const DossierTenuAilleurs courte(dossier.path(), DossierTenuAilleurs::Verrou::Exclusif, 400);
        ASSERT_TRUE(courte.tenu());
        EXPECT_EQ(compte(), 0);
    }

    DossierTenuAilleurs longue(dossier.path());
    ASSERT_TRUE(longue.tenu());
    QElapsedTimer temps;
    temps.start();
    EXPECT_FALSE(compte().has_value());
    // The failed read took at least the wait minus 100 and less than twice the wait, so its length
    // is set by sql::attenteFichierOccupe.
    EXPECT_GE(temps.elapsed(), sql::attenteFichierOccupe - 100);
    EXPECT_LT(temps.elapsed(), 2 * sql::attenteFichierOccupe);
    const sql::Echec echec = sql::dernierEchec();
    EXPECT_TRUE(sql::estOccupe(echec.code)) << echec.code;
    EXPECT_EQ(QFileInfo(echec.fichier).canonicalFilePath(), QFileInfo(dossier.path()).canonicalFilePath());
    // The rest of the same action, on this connection or another, does not
    // make the user wait again.
    temps.restart();
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO t (id) VALUES (1);"), {}));
    // A fresh connection also fails fast, so the remembered busy state outlives the connection it
    // was met on.
    EXPECT_FALSE(sql::Connection(dossier.path()).exec(QStringLiteral("INSERT INTO t (id) VALUES (1);"), {}));
    EXPECT_LT(temps.elapsed(), sql::attenteFichierOccupe / 3);
    EXPECT_TRUE(sql::estOccupe(sql::dernierEchec().code));

    // Free again, the file is waited for again.
    longue.libere();
    EXPECT_EQ(compte(), 0);
    // A new short hold after the release is again outlasted, so the write succeeds.
    const DossierTenuAilleurs encore(dossier.path(), DossierTenuAilleurs::Verrou::Exclusif, 400);
    ASSERT_TRUE(encore.tenu());
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO t (id) VALUES (1);"), {}));
}

TEST(Sqlite, AWriteThatFailedIsKnownByItsCauseAfterItsRollback)
{
    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    const sql::Connection db(dossier.path());
    // A successful opening starts afresh.
    EXPECT_EQ(sql::dernierEchec().code, 0);
    {
        sql::Transaction transaction(db);
        ASSERT_TRUE(transaction.isActive());
        // One INSERT with the same key twice fails on its second row; the transaction then rolls
        // back as the scope ends, and the recorded code stays the extended
        // SQLITE_CONSTRAINT_PRIMARYKEY.
        EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO t (id) VALUES (1), (1);"), {}));
    }
    EXPECT_EQ(sql::dernierEchec().code, SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_FALSE(sql::estOccupe(sql::dernierEchec().code));
    // A query that cannot run is no count of 0; a row that is not there reads 0.
    EXPECT_FALSE(db.checkedScalarInt(QStringLiteral("SELECT COUNT(*) FROM absente;")).has_value());
    EXPECT_EQ(db.checkedScalarInt(QStringLiteral("SELECT id FROM t WHERE id = 9;")), 0);

    // A dossier that is no longer there: the opening fails, and says which file.
    const QString parti = dossier.filePath(QStringLiteral("parti.tm4"));
    EXPECT_FALSE(sql::Connection(parti).isOpen());
    // Extended result codes carry the primary code in their low 8 bits, so masking with 0xff
    // compares against SQLITE_CANTOPEN whatever the extension.
    EXPECT_EQ(sql::dernierEchec().code & 0xff, SQLITE_CANTOPEN);
    EXPECT_EQ(sql::dernierEchec().fichier, parti);
    EXPECT_FALSE(QFileInfo::exists(parti));
}

TEST(MessagesDossier, AFailedWriteIsToldByItsCause)
{
    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    const QString parti = dossier.filePath(QStringLiteral("parti.tm4"));
    const QString occupe = QStringLiteral(
        "L'enregistrement a échoué : le dossier est utilisé par un autre programme. Rien n'a été modifié.");
    const QString introuvable =
        QStringLiteral("Le dossier parti.tm4 est introuvable : il a été déplacé ou supprimé. Rien n'a été enregistré.");
    const QString autre = QStringLiteral("L'enregistrement a échoué : le dossier n'a pas été modifié.");
    // The full-disk sentence names only the file name of the dossier, not its directory.
    const QString plein = QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : vérifiez qu'il reste de la place "
                                         "sur le disque. Rien n'a été modifié.")
                              .arg(QFileInfo(dossier.path()).fileName());
    // Rules the table expects: a missing file wins over any code; busy, busy-snapshot and locked
    // give the busy sentence even with a fallback; a full disk names the file; any other code
    // gives the fallback sentence when one is passed, else the generic one.
    const struct {
        int code;
        QString path;
        QString sinon;
        QString message;
    } cas[] = {
        {SQLITE_BUSY, dossier.path(), {}, occupe},
        {SQLITE_BUSY_SNAPSHOT, dossier.path(), {}, occupe},
        {SQLITE_LOCKED, dossier.path(), {}, occupe},
        {SQLITE_IOERR_WRITE, dossier.path(), {}, autre},
        {SQLITE_FULL, dossier.path(), {}, plein},
        {SQLITE_FULL, dossier.path(), QStringLiteral("La période n'a pas pu être enregistrée."), plein},
        {0, dossier.path(), {}, autre},
        {SQLITE_CANTOPEN, parti, {}, introuvable},
        {0, parti, {}, introuvable},
        {SQLITE_BUSY, parti, {}, introuvable},
        {SQLITE_BUSY, dossier.path(), QStringLiteral("La période n'a pas pu être enregistrée."), occupe},
        {SQLITE_READONLY, dossier.path(), QStringLiteral("La période n'a pas pu être enregistrée."),
         QStringLiteral("La période n'a pas pu être enregistrée.")},
    };
    for (const auto &c : cas)
        EXPECT_EQ(messagesdossier::echecEcriture(c.code, c.path, c.sinon), c.message) << c.code;

    // occupe puts the name it is given into the sentence as it stands.
    EXPECT_EQ(messagesdossier::occupe(QStringLiteral("test.tm4")),
              QStringLiteral("Le dossier test.tm4 est utilisé par un autre programme. Réessayez quand il l'aura "
                             "libéré."));

    // The failure recorded tells the message of its own dossier only.
    const DossierTenuAilleurs autreProgramme(dossier.path());
    ASSERT_TRUE(autreProgramme.tenu());
    EXPECT_FALSE(sql::Connection(dossier.path()).exec(QStringLiteral("INSERT INTO t (id) VALUES (1);"), {}));
    // With one argument the message comes from the recorded failure, but only when that failure's
    // file is the dossier asked about; another dossier gets the generic sentence.
    EXPECT_EQ(messagesdossier::echecEcriture(dossier.path()), occupe);
    TestDossier ailleurs(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    EXPECT_EQ(messagesdossier::echecEcriture(ailleurs.path()), autre);
}
